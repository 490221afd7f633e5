#pragma once

// The veil over the whole window while a member operation waits for the
// backend. It lies above the page and takes every tap; it also keeps the
// keyboard, so that a button focused before it came cannot be pressed with
// Space or Enter behind it.

#include <QFont>
#include <QString>
#include <QWidget>

class BusyOverlay : public QWidget {
    Q_OBJECT
public:
    BusyOverlay(QString message, QFont font, QWidget *parent = nullptr);
    QString message() const { return message_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QString message_;
};
