/*
 * Finds texts that do not show properly by laying each one out again and comparing the result with
 * the room its widget has. shown_texts() picks a helper by widget type; the helper lays the text
 * out with the widget's font and width, collects split words and lets place() position the lines
 * and report clipping. check() then follows each widget up to the root to find what sticks out,
 * and compares the visible lines of different texts for overlap. Boxes start relative to the text,
 * become widget coordinates in place() and root coordinates in visible_part().
 */
#include "layout_check.h"

#include "app/kit/kit_widgets.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace LayoutCheck {

// All three values go in with one arg() call, so a "%1" inside the quoted text stays as it is.
QString Fault::describe() const {
    return QStringLiteral("%1: \"%2\" %3").arg(kind, text, detail);
}

namespace {

// Rounding of fractional advances and positions.
constexpr qreal TOLERANCE = 1.0;
// Smaller shared areas are two boxes touching, not texts on each other.
constexpr qreal OVERLAP_MIN = 2.0;

// One laid-out line: where it starts in the text and its box relative to the
// text's top left corner.
struct Line {
    // An index into Layout::text, which for rich text is the plain text without its tags.
    int start = 0;
    QRectF box;
};

struct Layout {
    QString text; // as laid out: line breaks as the layout's separators
    QList<Line> lines;
    // Includes the spacing between lines; place() needs it to centre the text or set it at the
    // bottom.
    qreal height = 0;
};

// A text as it shows: its widget, where its lines are drawn (widget
// coordinates) and the faults of its own layout.
struct Shown {
    QWidget *widget = nullptr;
    QString text;
    // Not cut to the widget, so lines that need too much room still show where they would lie.
    QList<QRectF> lines;
    QList<Fault> faults;
};

QString layout_form(QString text) {
    // QTextLayout treats its text as one paragraph and breaks at a line separator, not at a
    // newline. One character replaces one, so indexes stay the same.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

Layout lay_out(const QString &text, const QFont &font, qreal width, QTextOption::WrapMode mode,
               int line_spacing = 0) {
    Layout result;
    result.text = layout_form(text);
    QTextLayout layout(result.text, font);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The room can be 0 or negative, for instance when a button's image takes all of it; the
        // text is then laid out at width 1 and shows up as a fault.
        line.setLineWidth(std::max<qreal>(1, width));
        // Spacing goes between lines, not before the first: three lines of height 20 with spacing
        // 4 start at 0, 24 and 48, and the height is 68.
        if (!result.lines.isEmpty())
            y += line_spacing;
        line.setPosition(QPointF(0, y));
        // The natural width is what the text itself takes up, not the width offered, so the later
        // checks compare text and not empty space.
        result.lines << Line{line.textStart(),
                             QRectF(0, y, line.naturalTextWidth(), line.height())};
        y += line.height();
    }
    layout.endLayout();
    result.height = y;
    return result;
}

// The rich text of a label laid out as the label does it.
Layout lay_out_rich(const QLabel *label, qreal width) {
    QTextDocument document;
    document.setDefaultFont(label->font());
    // A document has a margin of its own by default, which would shift the lines and narrow the
    // room.
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    document.setDefaultTextOption(option);
    document.setHtml(label->text());
    // A width of -1 sets no limit, so without word wrap lines end only at breaks in the text.
    document.setTextWidth(label->wordWrap() ? width : -1);
    Layout result;
    result.text = document.toPlainText();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF at = document.documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Positions count through the whole document, with one character between blocks: after
            // a first block "Abc" the second starts at 4, as it does in toPlainText().
            result.lines << Line{block.position() + line.textStart(),
                                 QRectF(at.left() + line.x(), at.top() + line.y(),
                                        line.naturalTextWidth(), line.height())};
        }
    }
    result.height = document.size().height();
    return result;
}

// "Benachrichtigungs|einstellungen": the word around a break.
QString word_around(const QString &text, int at) {
    // Walks outwards to the nearest spaces: in "ab cdef" with a break at 5, `from` stops at 3 and
    // `to` at 7, which gives "cd|ef".
    int from = at;
    while (from > 0 && !text.at(from - 1).isSpace())
        --from;
    int to = at;
    while (to < text.size() && !text.at(to).isSpace())
        ++to;
    return text.mid(from, at - from) + QLatin1Char('|') + text.mid(at, to - at);
}

// Lines that begin where the text allows no break: a word split without a
// hyphen.
QList<Fault> broken_words(const Layout &layout, const QString &shown) {
    QList<Fault> faults;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, layout.text);
    // Starts at the second line, since the first one follows no break.
    for (qsizetype i = 1; i < layout.lines.size(); ++i) {
        const int at = layout.lines.at(i).start;
        // A line after a forced break cannot split a word, and an empty last line starts at the
        // end of the text, where there is no word to split.
        if (at <= 0 || at >= layout.text.size() || layout.text.at(at - 1) == QChar::LineSeparator ||
            layout.text.at(at - 1) == QChar::ParagraphSeparator)
            continue;
        // The finder knows where lines may break by the Unicode rules, so a line starting after a
        // space or hyphen passes, while one starting between two letters of a word is a fault.
        finder.setPosition(at);
        if (!finder.isAtBoundary())
            faults << Fault{
                QStringLiteral("broken word"), shown,
                QStringLiteral("breaks inside \"%1\"").arg(word_around(layout.text, at))};
    }
    return faults;
}

QRectF bounds_of(const QList<QRectF> &lines) {
    // Starts as a null rectangle, which united() ignores, so the origin is not drawn into the
    // result.
    QRectF all;
    for (const QRectF &line : lines)
        all = all.united(line);
    return all;
}

qreal widest_line(const Layout &layout) {
    qreal widest = 0;
    for (const Line &line : layout.lines)
        widest = std::max(widest, line.box.width());
    return widest;
}

QString size_text(const QSizeF &size) {
    // Rounded up so that a need is not reported smaller than it is: 80.2 by 19.5 reads "81×20".
    return QStringLiteral("%1×%2").arg(std::ceil(size.width())).arg(std::ceil(size.height()));
}

// Lines placed into `area` by the alignment; faults when they need more room
// than the widget shows.
void place(Shown &shown, const Layout &layout, const QRectF &area, Qt::Alignment alignment) {
    if (layout.lines.isEmpty())
        return;
    // A text taller than its area is spread over both ends when centred: height 30 in an area of
    // 20 from 0 starts at -5, which the check against `room` below then catches.
    qreal top = area.top();
    if (alignment & Qt::AlignVCenter)
        top += (area.height() - layout.height) / 2.0;
    else if (alignment & Qt::AlignBottom)
        top += area.height() - layout.height;
    for (const Line &line : layout.lines) {
        // A line's own left offset is kept, as rich text can indent its lines.
        qreal left = area.left() + line.box.left();
        if (alignment & Qt::AlignHCenter)
            left += (area.width() - line.box.width()) / 2.0;
        else if (alignment & Qt::AlignRight)
            left += area.width() - line.box.width();
        shown.lines << QRectF(left, top + line.box.top(), line.box.width(), line.box.height());
    }
    const QRectF needed = bounds_of(shown.lines);
    // Lines may run into the widget's padding, so the outer limit is the whole widget, with a
    // pixel to spare.
    const QRectF room =
        QRectF(shown.widget->rect()).adjusted(-TOLERANCE, -TOLERANCE, TOLERANCE, TOLERANCE);
    const qreal widest = widest_line(layout);
    // The width is also held against the text area alone. A line of 120 in an area of 100 may
    // still lie inside a widget 140 wide, yet it does not fit its place.
    if (!room.contains(needed) || widest > area.width() + TOLERANCE)
        shown.faults << Fault{QStringLiteral("clipped"), shown.text,
                              QStringLiteral("needs %1 at width %2, the %3 shows %4")
                                  .arg(size_text(QSizeF(widest, layout.height)))
                                  .arg(area.width())
                                  .arg(QString::fromLatin1(shown.widget->metaObject()->className()),
                                       size_text(shown.widget->size()))};
}

Shown text_label(TextLabel *label) {
    Shown shown{label, label->text(), {}, {}};
    const QRect area = label->contentsRect();
    // This wrap mode splits a word only when it is wider than the line, and such a split is what
    // broken_words() looks for.
    const Layout layout = lay_out(label->text(), label->font(), area.width(),
                                  QTextOption::WrapAtWordBoundaryOrAnywhere, label->line_spacing());
    shown.faults = broken_words(layout, shown.text);
    place(shown, layout, area, label->alignment());
    return shown;
}

Shown kit_button(KitButton *button) {
    Shown shown{button, button->text(), {}, {}};
    const QRect inner = button->rect().marginsRemoved(button->idle_box.margins);
    const bool has_image = !button->image().isNull();
    // The image and its gap come off the width before the text is measured.
    const int image_part = has_image ? button->image_size().width() + Style::IMAGE_GAP : 0;
    const int room = inner.width() - image_part;
    // Laid out at the width the button draws it in: its natural width when
    // that is less than the room.
    const Layout natural = lay_out(button->text(), button->font(), 1e6, QTextOption::NoWrap);
    const int natural_width = int(std::ceil(widest_line(natural))) + 3;
    // A natural width of 81.2 gives 82 + 3 = 85. With a room of 120 the caption is laid out at 85;
    // with a room of 60 it wraps at 60.
    const int width = std::min(room, natural_width);
    const Layout layout =
        lay_out(button->text(), button->font(), width, QTextOption::WrapAtWordBoundaryOrAnywhere);
    shown.faults = broken_words(layout, shown.text);
    const bool centred = button->content_alignment() & Qt::AlignHCenter;
    int left = inner.left() + image_part;
    // Centres the caption in the space beside the image: a room of 120 and a width of 85 shift it
    // by 17.
    if (centred)
        left += std::max(0, (inner.width() - image_part - width) / 2);
    place(shown, layout, QRectF(left, inner.top(), std::max(width, 1), inner.height()),
          (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return shown;
}

Shown kit_checkbox(KitCheckBox *box) {
    Shown shown{box, box->text(), {}, {}};
    const int left = Style::CHECK_MARK_SIZE + Style::IMAGE_GAP;
    // The caption has what is left to the right of the mark, over the full height.
    const QRect area(left, 0, box->width() - left, box->height());
    const Layout layout =
        lay_out(box->text(), box->font(), area.width(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    shown.faults = broken_words(layout, shown.text);
    place(shown, layout, area, Qt::AlignLeft | Qt::AlignVCenter);
    return shown;
}

Shown label(QLabel *label) {
    Shown shown{label, label->text(), {}, {}};
    const QRect area = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    // With AutoText a QLabel decides by the same mightBeRichText() test, so the text is measured
    // in the form in which it is drawn.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    const Layout layout =
        rich ? lay_out_rich(label, area.width())
             : lay_out(label->text(), label->font(), area.width(),
                       label->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    // Replaces the label's source, so that faults quote the words a reader sees and not their
    // tags.
    shown.text = layout.text;
    shown.faults = broken_words(layout, shown.text);
    place(shown, layout, area, label->alignment());
    return shown;
}

// A field's placeholder, which the field elides when it does not fit.
Shown placeholder(QLineEdit *edit) {
    Shown shown{edit, edit->placeholderText(), {}, {}};
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    // Set before the contents rectangle is asked for, because the style takes the frame's width
    // from it.
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    QRect area = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    area = area.marginsRemoved(edit->textMargins());
    constexpr int FIELD_TEXT_MARGIN = 2; // the field's own inset of its text line
    area.adjust(FIELD_TEXT_MARGIN, 0, -FIELD_TEXT_MARGIN, 0);
    // Laid out without a limit to learn the full width; place() then reports a placeholder wider
    // than the area, which is one the field would shorten.
    const Layout layout = lay_out(shown.text, edit->font(), 1e6, QTextOption::NoWrap);
    place(shown, layout, area, Qt::AlignLeft | Qt::AlignVCenter);
    return shown;
}

// Any other button with a caption: one line in its rectangle.
Shown plain_button(QAbstractButton *button) {
    Shown shown{button, button->text(), {}, {}};
    const Layout layout = lay_out(shown.text, button->font(), 1e6, QTextOption::NoWrap);
    place(shown, layout, button->rect(), Qt::AlignCenter);
    return shown;
}

QList<Shown> shown_texts(QWidget *root, QWidget *part) {
    QList<Shown> texts;
    // Takes descendants only, so `part` itself is not measured.
    for (QWidget *widget : part->findChildren<QWidget *>()) {
        // Judged relative to the root, so the check also works while the root itself is not shown.
        if (!widget->isVisibleTo(root))
            continue;
        // The first matching type decides, so the kit's widgets, with their own margins and
        // wrapping, come before the general QLabel and QAbstractButton cases.
        if (auto *text = qobject_cast<TextLabel *>(widget)) {
            if (!text->text().isEmpty())
                texts << text_label(text);
        } else if (auto *button = qobject_cast<KitButton *>(widget)) {
            if (!button->text().isEmpty())
                texts << kit_button(button);
        } else if (auto *box = qobject_cast<KitCheckBox *>(widget)) {
            if (!box->text().isEmpty())
                texts << kit_checkbox(box);
        } else if (auto *other = qobject_cast<QLabel *>(widget)) {
            if (!other->text().isEmpty())
                texts << label(other);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // The placeholder shows only in an empty field. Typed text is left out.
            if (edit->text().isEmpty() && !edit->placeholderText().isEmpty())
                texts << placeholder(edit);
        } else if (auto *plain = qobject_cast<QAbstractButton *>(widget)) {
            if (!plain->text().isEmpty())
                texts << plain_button(plain);
        }
    }
    return texts;
}

// The scrolling directions of a widget that is a scrolling area's viewport.
// The app's areas without scroll bars scroll vertically on drags.
Qt::Orientations scrolls(const QWidget *widget) {
    const auto *area = qobject_cast<const QScrollArea *>(widget->parentWidget());
    // Content sits inside the viewport, so other children of the area, such as its scroll bars,
    // give no direction.
    if (!area || area->viewport() != widget)
        return {};
    Qt::Orientations directions;
    if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        directions |= Qt::Horizontal;
    // With both bars off the result is vertical alone; with only the vertical bar off it is
    // horizontal alone.
    if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
        area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        directions |= Qt::Vertical;
    return directions;
}

QString name_of(const QWidget *widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Maps a rectangle of `widget` to the root, cut to every ancestor on the
// way. With `outside`, names the first ancestor that the rectangle leaves
// in a direction that the ancestor does not scroll.
QRectF visible_part(const QWidget *widget, QRectF rect, const QWidget *root,
                    QString *outside = nullptr) {
    // Starts with the parent, so the rectangle is not cut to `widget` itself. It stops once
    // nothing is left: content scrolled fully out of view is not held against ancestors further
    // up.
    for (const QWidget *child = widget; child != root && !rect.isEmpty();
         child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        if (!parent)
            break;
        rect.translate(child->pos());
        // Sticking out by up to a pixel is not named, though the cut below is exact.
        const QRectF bound =
            QRectF(parent->rect()).adjusted(-TOLERANCE, -TOLERANCE, TOLERANCE, TOLERANCE);
        const Qt::Orientations free = scrolls(parent);
        const bool across = rect.left() < bound.left() || rect.right() > bound.right();
        const bool down = rect.top() < bound.top() || rect.bottom() > bound.bottom();
        // Must be tested before the cut, after which the rectangle can no longer stick out. A
        // rectangle reaching to 130 in a parent 120 wide leaves it, unless the parent scrolls
        // sideways.
        if (outside && outside->isEmpty() &&
            ((across && !(free & Qt::Horizontal)) || (down && !(free & Qt::Vertical))))
            *outside = name_of(parent);
        rect = rect.intersected(parent->rect());
    }
    return rect;
}

} // namespace

QList<Fault> check(QWidget *root, QWidget *part) {
    QList<Fault> faults;
    QList<Shown> texts = shown_texts(root, part ? part : root);
    QList<QList<QRectF>> drawn;
    for (Shown &shown : texts) {
        faults << shown.faults;
        QString outside;
        // Only the name matters here; the whole widget is followed, not just its lines.
        visible_part(shown.widget, shown.widget->rect(), root, &outside);
        // Tested first, because visible_part() stops at once for an empty rectangle and would name
        // nothing.
        if (shown.widget->width() <= 0 || shown.widget->height() <= 0)
            faults << Fault{QStringLiteral("clipped"), shown.text,
                            QStringLiteral("its %1 has no room")
                                .arg(QString::fromLatin1(shown.widget->metaObject()->className()))};
        else if (!outside.isEmpty())
            faults << Fault{QStringLiteral("outside"), shown.text,
                            QStringLiteral("reaches out of %1").arg(outside)};
        QList<QRectF> visible;
        for (const QRectF &line : shown.lines) {
            const QRectF part = visible_part(shown.widget, line, root);
            if (part.width() > 0 && part.height() > 0)
                visible << part;
        }
        // Added even when no line is visible, so that drawn and texts keep the same indexes.
        drawn << visible;
    }
    for (qsizetype a = 0; a < texts.size(); ++a) {
        // Starting at a + 1 compares each pair once and no text with itself.
        for (qsizetype b = a + 1; b < texts.size(); ++b) {
            bool overlap = false;
            for (const QRectF &one : drawn.at(a)) {
                for (const QRectF &other : drawn.at(b)) {
                    const QRectF shared = one.intersected(other);
                    // Both sides must exceed the limit: a shared strip of 40 by 1.5 is ignored,
                    // one of 40 by 3 is not. However many lines meet, a pair gives one fault.
                    overlap =
                        overlap || (shared.width() > OVERLAP_MIN && shared.height() > OVERLAP_MIN);
                }
            }
            if (overlap)
                faults << Fault{QStringLiteral("overlap"), texts.at(a).text,
                                QStringLiteral("lies on \"%1\"").arg(texts.at(b).text)};
        }
    }
    return faults;
}

} // namespace LayoutCheck
