#pragma once

// How the program starts the app, shared with the start-up benchmark so that
// both measure and run the same thing.

class MainApp;

namespace AppStart {

// The application's names (they place its data folder) and the settings file
// of this run, from the command line or the environment. After the
// QApplication exists, before the window is made. A settings file that
// cannot be read gives one line on the standard error and false: the program
// then ends without a window. Settings that turn the member backend on but
// leave it off by the configuration rule give one warning line.
bool prepare();

// Titles, shows and starts the window.
void show(MainApp &app);

} // namespace AppStart
