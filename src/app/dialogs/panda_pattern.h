#pragma once

// A faint grid of the shop's mascot over the fill of one panel. It covers its
// parent, takes no input and no place in the parent's layout, and paints
// only: add it as the parent's first child so the panel's content lies above
// it. Every tile is drawn at OPACITY, under the panel's texts too, so faint
// that the content reads over it. Each size change of the parent repaints
// the grid for the new size.

#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

class PandaPattern : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize TILE{86, 58};
    static constexpr int STEP_X = 112;
    static constexpr int STEP_Y = 72;
    static constexpr QPoint ORIGIN{14, 12};
    static constexpr int ODD_ROW_SHIFT = 30;
    static constexpr int INSET = 10;
    static constexpr double OPACITY = 0.1;

    // Made on the parent panel, under everything the panel already holds.
    explicit PandaPattern(QWidget *parent);

    // The tiles of a panel of this size: each lies whole within the inset
    // from the right and bottom edges; a tile that would cross it is left out.
    static QList<QRect> tiles(QSize panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
