/*
 * Draws a staggered grid of one picture across the parent widget. An event filter on the parent
 * keeps the geometry equal to the parent's, and painting computes the tiles afresh from the
 * parent's current size. No tile list is stored, so there is nothing to invalidate.
 */
#include "app/dialogs/panda_pattern.h"

#include "artwork/asset_paths.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

namespace {

// Loaded at the first paint and shared by all patterns. If loading fails the image stays null and
// nothing is painted.
const QImage &mascot_texture() {
    static const QImage texture(tilvora::asset_path(QStringLiteral("panda-shopping-2d.png")));
    return texture;
}

int rounded_up_division(int value, int step) {
    return value <= 0 ? 0 : (value + step - 1) / step;
}

} // namespace

PandaPattern::PandaPattern(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PandaPattern"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    lower();
}

// A 300 by 200 panel gives 3 rows and 3 columns to try. The third column ends at 238 + 86 = 324,
// past 290, and the third row at 156 + 58 = 214, past 190, so four tiles remain.
QList<QRect> PandaPattern::tiles(QSize panel) {
    QList<QRect> result;
    const int rows = rounded_up_division(panel.height(), STEP_Y);
    const int columns = rounded_up_division(panel.width(), STEP_X);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = ORIGIN.x() + STEP_X * column + (row % 2 ? ODD_ROW_SHIFT : 0);
            const int y = ORIGIN.y() + STEP_Y * row;
            if (x + TILE.width() <= panel.width() - INSET &&
                y + TILE.height() <= panel.height() - INSET)
                result.append(QRect(QPoint(x, y), TILE));
        }
    }
    return result;
}

bool PandaPattern::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void PandaPattern::paintEvent(QPaintEvent *) {
    const QImage &texture = mascot_texture();
    if (texture.isNull() || !parentWidget())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(OPACITY);
    for (const QRect &tile : tiles(parentWidget()->size()))
        painter.drawImage(tile, texture);
}
