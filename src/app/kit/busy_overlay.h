#pragma once

// The veil over the whole window while a member operation waits for the
// backend, with its message as a plain-text label. It lies above the page and takes every tap; it
// also keeps the keyboard, so that a button focused before it came cannot be pressed with Space or
// Enter behind it.

#include <QFont>
#include <QString>
#include <QWidget>

class TextLabel;

class BusyOverlay : public QWidget {
    Q_OBJECT
public:
    BusyOverlay(QString message, QFont font, QWidget *parent = nullptr);
    // The translated text its plain-text label shows.
    QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    TextLabel *label_;
};
