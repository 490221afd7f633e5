#include "app/dialogs/localized_banner.h"

#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMetaObject>
#include <QResizeEvent>

#include <algorithm>

LocalizedBanner::LocalizedBanner(MainApp &owner, int index, const QImage &picture,
                                 QSize source_size, std::function<void()> action)
    : BannerPicture(picture)
    , app(owner)
    , index_(index)
    , source_size_(source_size) {
    if (action) {
        // Queued: the action may rebuild the page, which frees this banner.
        connect(this, &QAbstractButton::clicked, &app, [target = &app, action] {
            QMetaObject::invokeMethod(target, action, Qt::QueuedConnection);
        });
    }
    // Laid out at the end of the frame in which the banner enters its page.
    QMetaObject::invokeMethod(this, &LocalizedBanner::layout_copy, Qt::QueuedConnection);
}

void LocalizedBanner::make_labels(const QString &name_prefix, const QList<Slot> &entries) {
    slots_ = entries;
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        const Slot &slot = slots_.at(i);
        auto *label = new QLabel(this);
        label->setObjectName(name_prefix + QString::number(i));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        label->setMargin(0);
        label->setIndent(0);
        label->setContentsMargins(0, 0, 0, 0);
        label->setAlignment((slot.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, slot.colour);
        label->setPalette(palette);
        label->setFont(
            AppFonts::sized(slot.bold ? app.bold_font : app.regular_font, SMALLEST_SIZE));
        label->setText(slot.text);
        label->setVisible(!slot.text.isEmpty());
        labels_ << label;
    }
}

void LocalizedBanner::resizeEvent(QResizeEvent *event) {
    BannerPicture::resizeEvent(event);
    layout_copy();
}

namespace {

// Where a text of `needed` size is drawn in `box` by a label's alignment;
// it may reach out of the box.
QRectF text_rect(const QRectF &box, QSizeF needed, Qt::Alignment alignment) {
    const qreal left =
        (alignment & Qt::AlignHCenter) ? box.center().x() - needed.width() / 2 : box.left();
    return QRectF(QPointF(left, box.center().y() - needed.height() / 2), needed);
}

} // namespace

void LocalizedBanner::layout_copy() {
    const int shown_width = width();
    if (shown_width <= 0 || source_size_.width() <= 0)
        return;
    const qreal scale = qreal(shown_width) / source_size_.width();
    setMinimumHeight(fitted_height(shown_width, source_size_));
    const qsizetype count = slots_.size();
    starting_sizes_ = QList<int>(count, 0);
    slot_rects_ = QList<QRectF>(count);
    copy_rects_ = QList<QRectF>(count);
    QList<QFont> fonts(count);
    QList<int> largest(count, 0); // the size a text may start from
    for (qsizetype i = 0; i < count; ++i) {
        const Slot &slot = slots_.at(i);
        if (slot.text.isEmpty())
            continue;
        slot_rects_[i] = QRectF(slot.rect.x() * scale, slot.rect.y() * scale,
                                slot.rect.width() * scale, slot.rect.height() * scale);
        starting_sizes_[i] = largest[i] =
            std::max(SMALLEST_SIZE, int(qint64(slot.size) * shown_width / source_size_.width()));
        fonts[i] = AppFonts::sized(slot.bold ? app.bold_font : app.regular_font, largest[i]);
    }
    // The artwork's slots overlap the ones above them: each text, in slot
    // order, gets smaller until it fits its slot and touches no text before
    // it. One that still touches at the smallest size makes the text it
    // touches smaller instead, and the texts from there on are sized again.
    const auto touched = [&](qsizetype slot) -> qsizetype {
        for (qsizetype before = slot - 1; before >= 0; --before) {
            if (!copy_rects_.at(before).isEmpty() &&
                copy_rects_.at(before).intersects(copy_rects_.at(slot)))
                return before;
        }
        return -1;
    };
    for (qsizetype i = 0; i < count;) {
        if (slots_.at(i).text.isEmpty()) {
            ++i;
            continue;
        }
        const QRectF &box = slot_rects_.at(i);
        for (int size = largest.at(i);; --size) {
            fonts[i].setPixelSize(size);
            const QSize needed = QFontMetrics(fonts.at(i)).size(0, slots_.at(i).text);
            copy_rects_[i] = text_rect(box, needed, labels_.at(i)->alignment());
            const bool fits = needed.width() <= box.width() && needed.height() <= box.height();
            if ((fits && touched(i) < 0) || size <= SMALLEST_SIZE)
                break;
        }
        const qsizetype under = touched(i);
        if (under >= 0 && fonts.at(under).pixelSize() > SMALLEST_SIZE) {
            largest[under] = fonts.at(under).pixelSize() - 1;
            i = under;
            continue;
        }
        ++i;
    }
    for (qsizetype i = 0; i < count; ++i) {
        QLabel *label = labels_.at(i);
        if (slots_.at(i).text.isEmpty()) {
            label->hide();
            label->setGeometry(QRect());
            continue;
        }
        if (label->font() != fonts.at(i))
            label->setFont(fonts.at(i));
        // A text that does not fit even at the smallest size runs over its
        // slot instead of being cut off.
        label->setGeometry(slot_rects_.at(i).united(copy_rects_.at(i)).toAlignedRect());
        label->show();
    }
}
