#pragma once

// Whether a card's pattern keeps out from under its texts: with the texts
// painted clear, every pixel inside a text's box must differ from the card's
// own fill there by at most 16 in each channel.

#include "app/kit/kit_widgets.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdlib>

namespace tilvora::test {

// The fill of a card that stretches an SVG picture: the picture's element
// "ground" alone, stretched over the card. Null when the picture has none.
inline QImage svg_ground(const QString &path, QSize size) {
    QSvgRenderer renderer(path);
    if (!renderer.elementExists(QStringLiteral("ground")))
        return {};
    const QRectF view = renderer.viewBoxF();
    const qreal sx = size.width() / view.width(), sy = size.height() / view.height();
    const QRectF own = renderer.boundsOnElement(QStringLiteral("ground"));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QStringLiteral("ground"),
                    QRectF((own.left() - view.left()) * sx, (own.top() - view.top()) * sy,
                           own.width() * sx, own.height() * sy));
    return image;
}

inline QImage flat_fill(const QColor &colour, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The texts standing on the card itself (not on a panel nested in it).
inline QList<TextLabel *> texts_on(QWidget *card) {
    QList<TextLabel *> result;
    for (TextLabel *label : card->findChildren<TextLabel *>()) {
        QWidget *under = label->parentWidget();
        while (under && !qobject_cast<BoxPanel *>(under))
            under = under->parentWidget();
        if (under == card && label->isVisibleTo(card) && !label->text().isEmpty())
            result.append(label);
    }
    return result;
}

// The first place where the card's pattern shows inside a text's box, or
// an empty text when it shows nowhere there. `fill` is the card's size.
inline QString pattern_under_texts(QWidget *card, const QImage &fill) {
    const QList<TextLabel *> labels = texts_on(card);
    QList<QColor> colours;
    for (TextLabel *label : labels) {
        colours.append(label->color());
        label->set_color(Qt::transparent);
    }
    const QImage shot = card->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    for (qsizetype i = 0; i < labels.size(); ++i)
        labels[i]->set_color(colours[i]);
    const QImage ground = fill.convertToFormat(QImage::Format_ARGB32);
    for (TextLabel *label : labels) {
        const QRect own = label->text_box();
        const QRect box =
            QRect(label->mapTo(card, own.topLeft()), own.size()) & shot.rect() & ground.rect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb a = shot.pixel(x, y), b = ground.pixel(x, y);
                const int difference =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                if (difference > 16)
                    return QStringLiteral("under \"%1\" at %2,%3: %4, fill %5")
                        .arg(label->text())
                        .arg(x)
                        .arg(y)
                        .arg(QColor(a).name(), QColor(b).name());
            }
    }
    return {};
}

} // namespace tilvora::test
