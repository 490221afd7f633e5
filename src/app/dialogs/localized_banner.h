#pragma once

// The text-free banner artwork with its copy laid over it in the current
// language: one unwrapped label per text slot at fixed coordinates of the
// artwork, scaled with the widget's width, each label's font lowered until
// its text fits its slot (never below 6 pixels). The labels let every tap
// through to the banner. The news and the reward banner differ only in
// their tables (see LocalizedNewsBanner and LocalizedRewardBanner).

#include "app/dialogs/banner_picture.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QStringList>

#include <functional>

class MainApp;
class QLabel;

class LocalizedBanner : public BannerPicture {
    Q_OBJECT
public:
    static constexpr int SMALLEST_SIZE = 6;

    // One text slot of the artwork.
    struct Slot {
        QRect rect;   // in the artwork's pixels
        int size = 0; // font size at the artwork's full size
        bool bold = false;
        QColor colour;
        bool centred = false;
        QString text; // as shown (already translated); empty: hidden
    };

    int index() const { return index_; }
    const QList<QLabel *> &labels() const { return labels_; }
    QSize source_size() const override { return source_size_; }

    // Places the labels and sizes their fonts for the current width.
    void layout_copy();

    // What the last layout_copy() started from and placed, per slot.
    const QList<int> &starting_sizes() const { return starting_sizes_; }
    const QList<QRectF> &slot_rects() const { return slot_rects_; }
    // Where each text is drawn: centred in its slot, or beyond it when it
    // runs over.
    const QList<QRectF> &copy_rects() const { return copy_rects_; }

protected:
    LocalizedBanner(MainApp &app, int index, const QImage &picture, QSize source_size,
                    std::function<void()> action);
    // Makes the labels; called once by the derived constructor.
    void make_labels(const QString &name_prefix, const QList<Slot> &entries);
    void resizeEvent(QResizeEvent *event) override;

    MainApp &app;

private:
    int index_;
    QSize source_size_;
    QList<Slot> slots_;
    QList<QLabel *> labels_;
    QList<int> starting_sizes_;
    QList<QRectF> slot_rects_;
    QList<QRectF> copy_rects_;
};
