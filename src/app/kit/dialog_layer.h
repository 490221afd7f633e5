#pragma once

// A modal layer above the page: a dimmed backdrop over the whole window and
// a frame above it. A press on the backdrop (pointer or touch) or the cancel
// key asks the layer to close; the frame stops every press, so that nothing
// reaches the backdrop through it. Whatever asks, and however often, the
// layer reports a plain close once. The app's dialogs are made of it.

#include <QString>
#include <QWidget>

class BoxPanel;

class DialogLayer : public QWidget {
    Q_OBJECT
public:
    // A layer whose frame is a panel centred in it, sized by its content.
    explicit DialogLayer(QWidget *parent = nullptr);

    // The frame; a dialog builds its content into it.
    BoxPanel *frame() const { return frame_; }
    // The dimmed rectangle under the frame.
    QWidget *backdrop() const { return backdrop_; }

    // Builds the dialog's content as it enters the screen; MainApp's
    // add_dialog calls it once, before the dialog is shown.
    virtual void enter_screen() {}

    // The close button, the backdrop and the cancel key end here. The first
    // call reports finished("") and every later one does nothing.
    virtual void request_close();
    // True once request_close has reported.
    bool dismissing() const { return dismissing_; }

    // The notice a reward or message popup shows; empty for other dialogs.
    QString notice_id;

signals:
    // The dialog ends; destination says where the app should go ("" for a
    // plain close).
    void finished(const QString &destination);

protected:
    // A layer whose derived dialog places the frame itself: the frame is a
    // transparent area without a layout.
    struct ManualFrame {};
    DialogLayer(ManualFrame, QWidget *parent);

    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_backdrop();

    QWidget *backdrop_ = nullptr;
    BoxPanel *frame_ = nullptr;
    bool dismissing_ = false;
};
