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

void LocalizedBanner::layout_copy() {
    const int shown_width = width();
    if (shown_width <= 0 || source_size_.width() <= 0)
        return;
    const qreal scale = qreal(shown_width) / source_size_.width();
    setMinimumHeight(fitted_height(shown_width, source_size_));
    starting_sizes_.clear();
    slot_rects_.clear();
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        const Slot &slot = slots_.at(i);
        QLabel *label = labels_.at(i);
        if (slot.text.isEmpty()) {
            label->hide();
            label->setGeometry(QRect());
            starting_sizes_ << 0;
            slot_rects_ << QRectF();
            continue;
        }
        const QRectF box(slot.rect.x() * scale, slot.rect.y() * scale, slot.rect.width() * scale,
                         slot.rect.height() * scale);
        const int start =
            std::max(SMALLEST_SIZE, int(qint64(slot.size) * shown_width / source_size_.width()));
        QFont font = AppFonts::sized(slot.bold ? app.bold_font : app.regular_font, start);
        for (int size = start;; --size) {
            font.setPixelSize(size);
            const QSize needed = QFontMetrics(font).size(0, slot.text);
            if ((needed.width() <= box.width() && needed.height() <= box.height()) ||
                size <= SMALLEST_SIZE)
                break;
        }
        if (label->font() != font)
            label->setFont(font);
        label->setGeometry(box.toRect());
        label->show();
        starting_sizes_ << start;
        slot_rects_ << box;
    }
}
