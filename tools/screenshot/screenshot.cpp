// Renders destinations of the app to PNG files, so every page can be looked
// at without a phone. It runs the app in the offscreen platform against the
// local test backend with a fixture member.
//
//   tilvora_screenshot [--out DIR] [--member signed_out|new|rich]
//                      [--languages sk,zh|all] [--screens home,card|all]
//                      [--whole] [--width PX]
//
// Files are named <member>-<language>-<screen>.png; with --whole, the whole
// scrolling content of each page, as far as it reaches below the window,
// goes to <member>-<language>-<screen>-whole.png as well.

#include "app_harness.h"

#include "app/screens/intro_emblem.h"
#include "locale/localization.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QTextStream>

namespace {

// An exact "all" returns the whole list. Otherwise the chosen items keep the order and repeats of
// the value, and names not in the list are dropped without a message. Items are not trimmed: "sk,
// zh" yields only "sk", because " zh" with its space matches no code.
QStringList list_option(const QString &value, const QStringList &all) {
    if (value == QLatin1String("all"))
        return all;
    QStringList chosen;
    for (const QString &item : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (all.contains(item))
            chosen << item;
    }
    return chosen;
}

// Scenes beyond the plain destinations: a page in a state that a member
// reaches by acting on it.
struct Scene {
    // Serves both as the value accepted by --screens and as the screen part of the file name.
    const char *name;
    const char *destination;
    // Runs once the destination has been shown and flushed. It is a plain function pointer, so the
    // lambdas in SCENES can't capture anything and get all they need through ui.
    void (*act)(UiHarness &ui);
};

// Accepts null, so a scene can pass on a lookup that found nothing; the page then stays where it
// is.
void scroll_to(UiHarness &ui, QWidget *widget) {
    if (widget)
        ui.scroll_into_view(widget);
}

const Scene SCENES[] = {
    {"register_hints", "register",
     [](UiHarness &ui) {
         ui.replace_text(ui.find<QLineEdit>(QStringLiteral("RegisterPassword")),
                         QStringLiteral("heslo"));
         // 31 April doesn't exist, though each of the three numbers is plausible by itself; the
         // scene then scrolls to the hint about the birth date.
         ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_day")), QStringLiteral("31"));
         ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_month")), QStringLiteral("4"));
         ui.replace_text(ui.find<QLineEdit>(QStringLiteral("Birth_year")), QStringLiteral("1990"));
         scroll_to(ui, ui.find<QWidget>(QStringLiteral("BirthDateHint")));
     }},
    {"register_end", "register",
     [](UiHarness &ui) {
         // The button is looked up by its Slovak label. Of several matches the last is taken, and
         // an empty result becomes null, since last() must not be called on an empty list.
         const QList<QWidget *> buttons = ui.find_all_text(QStringLiteral("Vytvoriť účet"));
         scroll_to(ui, buttons.isEmpty() ? nullptr : buttons.last());
     }},
    {"welcome_dialog", "home",
     [](UiHarness &ui) {
         ui.app().welcome_shown = false;
         ui.app().show_registration_welcome();
         // The picture is taken right after act returns, with no further flush in main, so the
         // scene flushes the dialog itself.
         ui.flush();
     }},
};

QStringList scene_names() {
    QStringList names;
    for (const Scene &scene : SCENES)
        names << QString::fromLatin1(scene.name);
    return names;
}

// Null means that the name is a plain destination. Otherwise the pointer leads into the static
// SCENES table and stays valid for the whole run.
const Scene *find_scene(const QString &name) {
    for (const Scene &scene : SCENES) {
        if (name == QLatin1String(scene.name))
            return &scene;
    }
    return nullptr;
}

} // namespace

// Exits with 0 when at least one file was written, 1 when a sign-in failed or nothing was written,
// and 2 when an argument or the output folder is unusable.
int main(int argc, char *argv[]) {
    // Has to come before QApplication is constructed, which is when Qt picks its platform plugin.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders app pages to PNG files."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder for the files."),
                      QStringLiteral("dir"), QStringLiteral("screenshots")});
    parser.addOption({QStringLiteral("member"),
                      QStringLiteral("signed_out, or a member fixture: ") +
                          tilvora::test::member_fixture_names().join(QStringLiteral(", ")),
                      QStringLiteral("name"), QStringLiteral("new")});
    parser.addOption({QStringLiteral("languages"), QStringLiteral("Codes, or all."),
                      QStringLiteral("codes"), QStringLiteral("sk")});
    parser.addOption({QStringLiteral("screens"),
                      QStringLiteral("Destinations or scenes (") + scene_names().join(", ") +
                          QStringLiteral("), or all."),
                      QStringLiteral("names"), QStringLiteral("all")});
    parser.addOption({QStringLiteral("width"),
                      QStringLiteral("Window width in pixels (the phone's width by default)."),
                      QStringLiteral("px"), QString::number(Style::PHONE_SIZE.width())});
    parser.addOption({QStringLiteral("whole"),
                      QStringLiteral("Also writes the whole scrolling content of each page.")});
    // Ends the program itself on --help or an unknown option.
    parser.process(application);
    const bool whole = parser.isSet(QStringLiteral("whole"));
    // toInt gives 0 for text that isn't a number, so "abc" is refused below just like "0" or "-5".
    const int width = parser.value(QStringLiteral("width")).toInt();
    if (width <= 0) {
        QTextStream(stderr) << "the width must be a positive number of pixels\n";
        return 2;
    }

    QStringList codes;
    for (QStringView code : AppLocale::CODES)
        codes << code.toString();
    const QStringList languages = list_option(parser.value(QStringLiteral("languages")), codes);
    // Scene names come after the destinations, so "all" renders the plain pages first and the
    // altered states last.
    const QStringList screens =
        list_option(parser.value(QStringLiteral("screens")), MainApp::DESTINATIONS + scene_names());
    const QString member = parser.value(QStringLiteral("member"));
    const bool signed_out = member == QLatin1String("signed_out");
    if (!signed_out && !tilvora::test::is_member_fixture(member)) {
        QTextStream(stderr) << "unknown member: " << member << '\n';
        return 2;
    }
    const QDir out(parser.value(QStringLiteral("out")));
    // Creates the folder together with any missing parents, and also succeeds when it already
    // exists.
    if (!out.mkpath(QStringLiteral(".")))
        return 2;

    int written = 0;
    for (const QString &language : languages) {
        UiHarness::Options options;
        options.saved_language = language;
        options.window_size = QSize(width, Style::PHONE_SIZE.height());
        // Each language gets a fresh harness and its own sign-in, while the screens of one
        // language share it, so what a scene changes can still be in place for the next screen.
        UiHarness ui(options);
        if (!signed_out && !ui.sign_in_member(member)) {
            QTextStream(stderr) << "sign-in of the fixture member failed\n";
            return 1;
        }
        for (const QString &screen : screens) {
            // A scene opens the destination it is based on, but its files carry the scene's own
            // name: register_hints shows "register" and is saved as new-sk-register_hints.png.
            const Scene *scene = find_scene(screen);
            ui.app().show_screen(scene ? QString::fromLatin1(scene->destination) : screen);
            ui.flush();
            if (scene)
                scene->act(ui);
            // The welcome page's intro at its end, as a member sees it after a moment.
            if (auto *emblem = ui.find<IntroEmblem>(QStringLiteral("IntroEmblem"));
                emblem && emblem->intro())
                emblem->intro()->setCurrentTime(emblem->intro()->duration());
            const QString file =
                out.filePath(QStringLiteral("%1-%2-%3.png").arg(member, language, screen));
            // A failed save doesn't stop the run; the file is just missing from the count.
            if (ui.screenshot().save(file))
                ++written;
            auto *content = ui.find<QWidget>(QStringLiteral("Scrolled"));
            if (whole && content) {
                const QString whole_file = out.filePath(
                    QStringLiteral("%1-%2-%3-whole.png").arg(member, language, screen));
                // Grabbing the content widget rather than the window renders it at its full size,
                // including what the window cuts off. This file counts separately, so one page can
                // add two to the total.
                if (content->grab().save(whole_file))
                    ++written;
            }
        }
    }
    QTextStream(stdout) << written << " files written to " << out.absolutePath() << '\n';
    return written > 0 ? 0 : 1;
}
