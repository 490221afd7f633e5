#pragma once

// A modal layer above the page: a backdrop over the whole window and a
// framed panel in it. A tap on the backdrop or the cancel key asks the layer
// to close; the panel itself stops every press so that nothing reaches the
// backdrop through it. The app's dialogs are made of it.

#include <QString>
#include <QWidget>

class BoxPanel;

class DialogLayer : public QWidget {
    Q_OBJECT
public:
    explicit DialogLayer(QWidget *parent = nullptr);

    // The framed panel; a dialog builds its content into its layout.
    BoxPanel *frame() const { return frame_; }

    // The dialog's close button, the backdrop and the cancel key end here; a
    // dialog may replace what a close means.
    virtual void request_close();

    // The notice a reward or message popup shows; empty for other dialogs.
    QString notice_id;

signals:
    // The dialog ends; destination says where the app should go ("" for a
    // plain close).
    void finished(const QString &destination);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BoxPanel *frame_;
};
