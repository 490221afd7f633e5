#pragma once

// Checks every visible text under a root widget as it is laid out now:
// - no word broken in the middle: where the widget's wrapping puts a line
//   break, the text must allow one (a space, a hyphen, between two Chinese
//   characters, a line break of the text itself);
// - nothing clipped: the size the text needs at the widget's width fits the
//   widget's shown rectangle, and the widget lies inside its visible
//   ancestors (a scrolling area only bounds the directions it cannot
//   scroll);
// - no two texts overlapping where they are drawn.
// Line breaks are found with Qt's own text layout on the widget's font and
// width with the widget's wrap mode; break opportunities come from
// QTextBoundaryFinder.

#include <QList>
#include <QString>

class QWidget;

namespace LayoutCheck {

struct Fault {
    QString kind; // "broken word", "clipped", "outside", "overlap"
    QString text;
    QString detail;
    QString describe() const;
};

// The texts of `part` (all of root's by default), bounded by root.
QList<Fault> check(QWidget *root, QWidget *part = nullptr);

} // namespace LayoutCheck
