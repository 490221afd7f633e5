/*
 * Paints the kit's panels, texts, buttons, check boxes and pictures by hand. Measuring and drawing
 * of text share one line-breaking routine, so the height a widget reports through heightForWidth
 * fits the lines its paintEvent later draws at that width. Boxes are painted by StyleBox, for
 * panels and for the states of a button alike. A panel whose texture carries marks first collects
 * the areas of its children and then hides the marks that would touch them. Setters call update()
 * when only the look changes and updateGeometry() when the wanted size may change too; whatever is
 * cached must be dropped in the same step.
 */
#include "app/kit/kit_widgets.h"

#include "artwork/nine_patch.h"
#include "artwork/svg_raster.h"
#include "artwork/tint.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int IMAGE_GAP = Style::IMAGE_GAP;

// Walks the outline clockwise from the top left; the radii come in the order top left, top right,
// bottom right, bottom left. Each is limited to half the shorter side so that neighbouring arcs
// can't overlap: a radius of 16 in a 100x20 box becomes 10.
QPainterPath rounded_path(const QRectF &r, const std::array<int, 4> &radius) {
    const auto clamp = [&](int value) {
        return std::min<qreal>(value, std::min(r.width(), r.height()) / 2.0);
    };
    const qreal tl = clamp(radius[0]), tr = clamp(radius[1]), br = clamp(radius[2]),
                bl = clamp(radius[3]);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // With a zero radius the line has already reached the corner, so no arc is needed. The
    // negative sweep turns clockwise.
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// Lays text out into lines of at most `width`; returns the height used.
qreal layout_text(QTextLayout &layout, int width, int line_spacing) {
    QTextOption option;
    // A word longer than the line is broken inside rather than running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    bool first = true;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Margins or an image may leave no width at all; one pixel is the least a line gets.
        line.setLineWidth(std::max(1, width));
        // The extra spacing goes between lines only: three lines of 20 with a spacing of 4 use 68,
        // not 72.
        if (!first)
            y += line_spacing;
        line.setPosition(QPointF(0, y));
        y += line.height();
        first = false;
    }
    layout.endLayout();
    return y;
}

// Where `draw` puts each laid-out line: the top left corner of line i.
QList<QPointF> line_origins(const QTextLayout &layout, qreal used, const QRect &rect,
                            Qt::Alignment alignment) {
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - used) / 2.0;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - used;
    QList<QPointF> origins;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal left = rect.left();
        if (alignment & Qt::AlignHCenter)
            left += (rect.width() - line.naturalTextWidth()) / 2.0;
        else if (alignment & Qt::AlignRight)
            left += rect.width() - line.naturalTextWidth();
        // The y is the top of the whole block for each line. QTextLine::draw adds the line's own
        // position, so adding the line's y here would count it twice.
        origins.append(QPointF(left, top));
    }
    return origins;
}

// The margin a pattern keeps around the boxes it stays clear of.
constexpr int PATTERN_CLEARANCE = 3;

// Line breaks in the text become the layout's own separators.
QString layout_form(const QString &text) {
    QString copy = text;
    copy.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return copy;
}

} // namespace

// --- StyleBox ---

void StyleBox::paint(QPainter &painter, const QRectF &rect) const {
    // The texture modes ignore the fill and the border: with a null texture nothing is drawn.
    if (texture_mode == Texture::nine_part) {
        if (!texture.isNull())
            tilvora::NinePatch(texture, texture_border).paint(painter, rect);
        return;
    }
    if (texture_mode == Texture::stretched) {
        if (!texture.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(rect, texture);
        }
        return;
    }
    if (fill.alpha() == 0 && !has_border())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    if (has_border()) {
        // A one-pixel pen is centred on its path, so the path moves in by half a pixel. In a box
        // 100 wide it runs from 0.5 to 99.5 and the line fills the outermost pixels without being
        // cut off.
        const QRectF inset = rect.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawPath(rounded_path(inset, radius));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(rounded_path(rect, radius));
    }
}

void StyleBox::paint_clear_of(QPainter &painter, const QRectF &rect,
                              const QList<QRect> &keep_clear) const {
    paint(painter, rect);
    // Marks can be hidden only where the texture is stretched as a whole and a ground picture
    // exists to put in their place; otherwise the plain painting above is the result.
    if (texture_mode != Texture::stretched || texture.isNull() || ground_texture.isNull() ||
        keep_clear.isEmpty())
        return;
    // Maps texture pixels to the box, scaling first and then moving. A 200x100 texture in a
    // 400x300 box at the origin scales by 2 and 3, so a mark at (10, 10) of 20x20 lands at (20,
    // 30) with 40x60.
    const QTransform to_box =
        QTransform::fromTranslate(rect.left(), rect.top())
            .scale(rect.width() / texture.width(), rect.height() / texture.height());
    QPainterPath covered;
    for (const QRectF &mark : texture_marks) {
        const QRectF placed = to_box.mapRect(mark);
        for (const QRect &box : keep_clear) {
            // One touched box is enough, and the mark is covered whole, so no cut-off piece of it
            // remains beside the text.
            if (placed.intersects(box)) {
                covered.addRect(placed);
                break;
            }
        }
    }
    if (covered.isEmpty())
        return;
    painter.save();
    // Intersecting keeps a clip the painter already has; save and restore stop this one from
    // reaching later drawing.
    painter.setClipPath(covered.simplified(), Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The ground under the marks is the same picture's: drawn over them,
    // it shows the card as if they were not there.
    painter.drawImage(rect, ground_texture);
    painter.restore();
}

namespace {

// The panel a widget stands on: its nearest ancestor that is a BoxPanel.
const QWidget *panel_under(const QWidget *widget) {
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const BoxPanel *>(up))
            return up;
    }
    return nullptr;
}

} // namespace

// Returns the areas in the panel's own coordinates, each widened by the clearance. A 40x10 box at
// (10, 20) becomes 46x16 at (7, 17). A null panel gives an empty list.
QList<QRect> pattern_clear_boxes(const QWidget *panel) {
    QList<QRect> boxes;
    if (!panel)
        return boxes;
    const auto add = [&](const QWidget *item, const QRect &own) {
        // A label without text has an empty text box and mustn't clear a spot.
        if (own.isEmpty())
            return;
        const QRect placed(item->mapTo(panel, own.topLeft()), own.size());
        boxes.append(placed.adjusted(-PATTERN_CLEARANCE, -PATTERN_CLEARANCE, PATTERN_CLEARANCE,
                                     PATTERN_CLEARANCE));
    };
    for (const QWidget *item : panel->findChildren<QWidget *>()) {
        // findChildren also goes into nested panels. Their content is skipped, since it stands on
        // the inner panel, but the inner panel itself counts. isVisibleTo lets children count even
        // while the panel itself isn't shown yet.
        if (!item->isVisibleTo(panel) || panel_under(item) != panel)
            continue;
        // A label counts with the area of its lines only, so the pattern may stay in the empty
        // part of a wide label.
        if (const auto *label = qobject_cast<const TextLabel *>(item))
            add(label, label->text_box());
        else if (qobject_cast<const BoxPanel *>(item) ||
                 qobject_cast<const QAbstractButton *>(item) ||
                 qobject_cast<const ImageView *>(item))
            add(item, item->rect());
    }
    return boxes;
}

QString StyleBox::style_sheet(const QString &selector) const {
    const int line = has_border() ? 1 : 0;
    const auto colour = [](const QColor &c) {
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue())
            .arg(c.alpha());
    };
    // Each later arg call fills the lowest placeholder number left, so the calls must keep the
    // order of the numbers.
    return QStringLiteral("%1 { background: %2; border: %3px solid %4;"
                          " border-top-left-radius: %5px; border-top-right-radius: %6px;"
                          " border-bottom-right-radius: %7px; border-bottom-left-radius: %8px;"
                          " padding: %9px %10px %11px %12px; }")
        .arg(selector, colour(fill), QString::number(line), colour(border))
        .arg(radius[0])
        .arg(radius[1])
        .arg(radius[2])
        .arg(radius[3])
        .arg(margins.top() - line)
        .arg(margins.right() - line)
        .arg(margins.bottom() - line)
        .arg(margins.left() - line);
}

// --- BoxPanel ---

BoxPanel::BoxPanel(QWidget *parent)
    : QWidget(parent) {
    set_box(StyleBox{});
}

void BoxPanel::set_box(StyleBox box) {
    box_ = std::move(box);
    // A layout on the panel reads its margins from here, so a new box also moves the content.
    setContentsMargins(box_.margins);
    update();
}

void BoxPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The children are searched again at each paint, so their current places count; a box without
    // marks skips that search.
    if (box_.texture_marks.isEmpty())
        box_.paint(painter, rect());
    else
        box_.paint_clear_of(painter, rect(), pattern_clear_boxes(this));
}

// --- WrappedText ---

namespace WrappedText {

// An empty text still takes one line's height, so clearing a label doesn't collapse its row. The
// sum is rounded up, as rounding down could cut the last line.
int height(const QString &text, const QFont &font, int width, int line_spacing) {
    if (text.isEmpty())
        return QFontMetrics(font).height();
    QTextLayout layout(layout_form(text), font);
    return int(std::ceil(layout_text(layout, width, line_spacing)));
}

int natural_width(const QString &text, const QFont &font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    // Lines are measured one by one because the widest decides, not the sum of all.
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // Fractional advances may add up to a little more when laid out.
    return widest + 3;
}

void draw(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
          const QColor &colour, Qt::Alignment alignment, int line_spacing) {
    if (text.isEmpty())
        return;
    QTextLayout layout(layout_form(text), font);
    // The width and the spacing must be those the height was measured with, or the lines break
    // differently from the space reserved for them.
    const qreal used = layout_text(layout, rect.width(), line_spacing);
    const QList<QPointF> origins = line_origins(layout, used, rect, alignment);
    painter.setPen(colour);
    for (int i = 0; i < layout.lineCount(); ++i)
        layout.lineAt(i).draw(&painter, origins[i]);
}

// Repeats the steps of draw without painting, so the result matches the drawn lines. It must
// change together with draw. An empty text gives a null rectangle.
QRectF bounds(const QRect &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
              int line_spacing) {
    if (text.isEmpty())
        return {};
    QTextLayout layout(layout_form(text), font);
    const qreal used = layout_text(layout, rect.width(), line_spacing);
    const QList<QPointF> origins = line_origins(layout, used, rect, alignment);
    QRectF result;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        result |=
            QRectF(origins[i] + line.position(), QSizeF(line.naturalTextWidth(), line.height()));
    }
    return result;
}

} // namespace WrappedText

// --- TextLabel ---

TextLabel::TextLabel(QWidget *parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout wouldn't ask heightForWidth, and wrapped lines would get no room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    forget_measures();
}

// Drops the cached sizes. They depend on text, font and line spacing, so a change to one of these
// must come through here, while colour and alignment needn't. -1 means not measured.
void TextLabel::forget_measures() {
    heights_.fill({-1, 0});
    natural_width_ = -1;
}

void TextLabel::setText(const QString &text) {
    if (text == text_)
        return;
    text_ = text;
    forget_measures();
    updateGeometry();
    update();
}

void TextLabel::set_color(const QColor &color) {
    color_ = color;
    update();
}

void TextLabel::set_alignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void TextLabel::set_line_spacing(int extra) {
    line_spacing_ = extra;
    forget_measures();
    updateGeometry();
}

int TextLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right();
    // Layouts tend to ask for the same few widths repeatedly, and breaking lines is costly. The
    // key is the width without margins, so changed margins can't bring back a wrong height.
    for (const auto &[known, height] : heights_) {
        if (known == inner)
            return height + m.top() + m.bottom();
    }
    const int height = WrappedText::height(text_, font(), inner, line_spacing_);
    heights_[size_t(next_height_slot_)] = {inner, height};
    // The slots are reused in turn, so the oldest entry gives way when all are full.
    next_height_slot_ = (next_height_slot_ + 1) % int(heights_.size());
    return height + m.top() + m.bottom();
}

QSize TextLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    if (natural_width_ < 0)
        natural_width_ = WrappedText::natural_width(text_, font());
    const int width = natural_width_ + m.left() + m.right();
    return QSize(width, heightForWidth(width));
}

// One average character by one line: a layout may squeeze the label far below its natural width,
// and the text then wraps.
QSize TextLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return QSize(QFontMetrics(font()).averageCharWidth() + m.left() + m.right(),
                 QFontMetrics(font()).height() + m.top() + m.bottom());
}

QRect TextLabel::text_box() const {
    // toAlignedRect rounds outwards, so no part of a line falls outside the box.
    return WrappedText::bounds(contentsRect(), text_, font(), alignment_, line_spacing_)
        .toAlignedRect();
}

void TextLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    WrappedText::draw(painter, contentsRect(), text_, font(), color_, alignment_, line_spacing_);
}

void TextLabel::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        // The cached sizes belong to the old font.
        forget_measures();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

// --- KitButton ---

KitButton::KitButton(QWidget *parent)
    : QAbstractButton(parent) {
    // Makes Qt send the hover events that event() answers with a repaint.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    // Preferred, not Fixed: a fixed height would stop a wrapped caption from
    // taking the lines it needs.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Being pressed comes before hovering, since the pointer is usually over a pressed button too. A
// disabled button shows no hover look.
KitButton::Look KitButton::look() const {
    if (isDown())
        return Look::pressed;
    if (underMouse() && isEnabled())
        return Look::hovered;
    return Look::idle;
}

const StyleBox &KitButton::current_box() const {
    switch (look()) {
    case Look::pressed:
        return pressed_box;
    case Look::hovered:
        return hover_box;
    case Look::idle:
        break;
    }
    return idle_box;
}

void KitButton::set_text_color(const QColor &color) {
    text_color_ = color;
    update();
}

void KitButton::set_content_alignment(Qt::Alignment alignment) {
    content_alignment_ = alignment;
    update();
}

void KitButton::set_image(const QImage &image, QSize size) {
    image_ = image;
    image_size_ = size;
    updateGeometry();
    update();
}

void KitButton::refresh_look() {
    // The margins of idle_box are part of the size hints, so a changed box can need a new layout
    // as well as a repaint.
    updateGeometry();
    update();
}

QRect KitButton::inner_rect(const QRect &outer) const {
    // The idle margins hold in every state, so the content doesn't shift when the hover or pressed
    // box is painted.
    return outer.marginsRemoved(idle_box.margins);
}

// Text and image stand side by side: the image and its gap narrow the text, and the taller of the
// two sets the height. A text of 40 beside an image of 24, with margins of 10 above and below,
// gives 60.
int KitButton::content_height(int width) const {
    const QMargins m = idle_box.margins;
    int inner = width - m.left() - m.right();
    if (!image_.isNull())
        inner -= image_size_.width() + (text().isEmpty() ? 0 : IMAGE_GAP);
    int height = text().isEmpty() ? 0 : WrappedText::height(text(), font(), inner);
    if (!image_.isNull())
        height = std::max(height, image_size_.height());
    return height + m.top() + m.bottom();
}

int KitButton::heightForWidth(int width) const {
    int height = std::max(minimumHeight(), content_height(width));
    // Content laid over the button (a menu row's icon, caption and arrow)
    // gets the lines it needs.
    if (QLayout *over = layout(); over && over->hasHeightForWidth())
        height = std::max(height, over->totalHeightForWidth(width));
    return height;
}

QSize KitButton::sizeHint() const {
    const QMargins m = idle_box.margins;
    int width = m.left() + m.right();
    if (!text().isEmpty())
        width += WrappedText::natural_width(text(), font());
    if (!image_.isNull())
        width += image_size_.width() + (text().isEmpty() ? 0 : IMAGE_GAP);
    return QSize(width, heightForWidth(width));
}

// An image can't shrink, so it counts in full; a caption can wrap, so it needs only one character
// and counts only without an image.
QSize KitButton::minimumSizeHint() const {
    const QMargins m = idle_box.margins;
    int width = m.left() + m.right();
    if (!image_.isNull())
        width += image_size_.width();
    else if (!text().isEmpty())
        width += QFontMetrics(font()).averageCharWidth();
    return QSize(width, minimumHeight());
}

void KitButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    current_box().paint(painter, rect());
    // Drawn over the state's box but under the content, so it adds to the look instead of
    // replacing it.
    if (shows_focus())
        focus_box.paint(painter, rect());

    const QRect inner = inner_rect(rect());
    int text_width = inner.width();
    if (!image_.isNull())
        text_width -= image_size_.width() + (text().isEmpty() ? 0 : IMAGE_GAP);
    int used_text_width = 0;
    // A short caption takes only its natural width, so that image and caption can be centred as
    // one group; a long one is held to the space left and wraps.
    if (!text().isEmpty())
        used_text_width = std::min(text_width, WrappedText::natural_width(text(), font()));
    int group = used_text_width;
    if (!image_.isNull())
        group += image_size_.width() + (text().isEmpty() ? 0 : IMAGE_GAP);

    int left = inner.left();
    // A group wider than the inner area starts at the left margin instead of before it.
    if (content_alignment_ & Qt::AlignHCenter)
        left += std::max(0, (inner.width() - group) / 2);
    if (!image_.isNull()) {
        // QRect's integer centre lies half a pixel high for an even height, hence the 1. In an
        // inner height of 40 the centre is 19, so an image of 24 starts at 19 - 12 + 1 = 8 and
        // leaves 8 below.
        const QRect image_rect(left, inner.center().y() - image_size_.height() / 2 + 1,
                               image_size_.width(), image_size_.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(image_rect, image_);
        left += image_size_.width() + IMAGE_GAP;
    }
    if (!text().isEmpty()) {
        const QRect text_rect(left, inner.top(), std::max(used_text_width, 1), inner.height());
        const Qt::Alignment lines = (content_alignment_ & Qt::AlignHCenter)
                                        ? Qt::AlignHCenter | Qt::AlignVCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter;
        WrappedText::draw(painter, text_rect, text(), font(), text_color_, lines);
    }
}

// Remembers whether the focus came by keyboard or the app, or by another way such as a mouse
// press. When a window or popup hands it back, the earlier answer stays.
void KitButton::focusInEvent(QFocusEvent *event) {
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // the focus comes back as it was
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: // the app's own, e.g. a dialog focusing its main action
        keyboard_focus_ = true;
        break;
    default:
        keyboard_focus_ = false;
        break;
    }
    QAbstractButton::focusInEvent(event);
}

// Only asks for a repaint or a new layout; each event still goes to the base class, which does the
// button's real work.
bool KitButton::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    case QEvent::FontChange:
        updateGeometry();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

// --- KitCheckBox ---

KitCheckBox::KitCheckBox(QWidget *parent)
    : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(Style::CHECKBOX_MIN_HEIGHT);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void KitCheckBox::set_marks(const QImage &checked, const QImage &unchecked) {
    checked_ = checked;
    unchecked_ = unchecked;
    update();
}

int KitCheckBox::heightForWidth(int width) const {
    const int text_width = width - Style::CHECK_MARK_SIZE - IMAGE_GAP;
    // The 8 leaves 4 pixels above and 4 below the text, which is centred vertically. A text of 40
    // asks for 48, unless the minimum height is larger.
    return std::max(minimumHeight(), WrappedText::height(text(), font(), text_width) + 8);
}

QSize KitCheckBox::sizeHint() const {
    const int width =
        Style::CHECK_MARK_SIZE + IMAGE_GAP + WrappedText::natural_width(text(), font());
    return QSize(width, heightForWidth(width));
}

QSize KitCheckBox::minimumSizeHint() const {
    return QSize(Style::CHECK_MARK_SIZE + IMAGE_GAP + QFontMetrics(font()).averageCharWidth(),
                 minimumHeight());
}

void KitCheckBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage &mark = isChecked() ? checked_ : unchecked_;
    const QRect mark_rect(0, (height() - Style::CHECK_MARK_SIZE) / 2, Style::CHECK_MARK_SIZE,
                          Style::CHECK_MARK_SIZE);
    if (!mark.isNull())
        painter.drawImage(mark_rect, mark);
    if (hasFocus()) {
        painter.setPen(QPen(Style::INK, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(mark_rect).adjusted(-2.5, -2.5, 2.5, 2.5), 6, 6);
    }
    // QRect::right() is the last pixel inside the mark, so the 1 leads to the first one after it.
    const QRect text_rect(mark_rect.right() + 1 + IMAGE_GAP, 0,
                          width() - mark_rect.width() - IMAGE_GAP, height());
    WrappedText::draw(painter, text_rect, text(), font(), Style::INK,
                      Qt::AlignLeft | Qt::AlignVCenter);
}

// --- ImageView ---

ImageView::ImageView(QWidget *parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The SVG path must go, since paintEvent would otherwise prefer it to the new image.
void ImageView::set_image(const QImage &image) {
    image_ = image;
    svg_path_.clear();
    rendered_ = {};
    update();
}

// The image must go, since picture_size would otherwise answer with its size instead of the SVG's.
void ImageView::set_svg(const QString &path) {
    svg_path_ = path;
    svg_size_ = tilvora::svg_own_size(path);
    image_ = {};
    rendered_ = {};
    update();
}

void ImageView::set_tint(const QColor &colour) {
    tint_ = colour;
    // The cached picture already has the old tint in it. A new alignment only moves the picture
    // and can keep the cache.
    rendered_ = {};
    update();
}

void ImageView::set_alignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSizeF ImageView::picture_size() const {
    if (!image_.isNull())
        return image_.deviceIndependentSize();
    return svg_size_;
}

// Scales the picture up or down to the largest size that fits with its aspect kept. A 100x50
// picture in a 200x200 area becomes 200x100, at y = 50 when centred. Without a picture size it
// returns an empty rectangle, and paintEvent then draws nothing.
QRectF ImageView::picture_rect() const {
    const QSizeF own = picture_size();
    if (own.isEmpty())
        return {};
    const QSizeF fitted = own.scaled(QSizeF(contentsRect().size()), Qt::KeepAspectRatio);
    const QRectF area(contentsRect());
    qreal x = area.center().x() - fitted.width() / 2;
    if (alignment_ & Qt::AlignLeft)
        x = area.left();
    else if (alignment_ & Qt::AlignRight)
        x = area.right() + 1 - fitted.width();
    qreal y = area.center().y() - fitted.height() / 2;
    if (alignment_ & Qt::AlignTop)
        y = area.top();
    else if (alignment_ & Qt::AlignBottom)
        y = area.bottom() + 1 - fitted.height();
    return QRectF(QPointF(x, y), fitted);
}

QSize ImageView::sizeHint() const {
    // The picture's own size has no say in the layout; the minimum set from outside does.
    return QSize(minimumWidth(), minimumHeight());
}

QSize ImageView::minimumSizeHint() const {
    return QSize(0, 0);
}

void ImageView::paintEvent(QPaintEvent *) {
    const QRectF target = picture_rect();
    if (target.isEmpty())
        return;
    const qreal dpr = devicePixelRatioF();
    // Counts device pixels: a 50x50 target at a ratio of 2 renders the SVG at 100x100, so it stays
    // sharp.
    const QSize pixels = (target.size() * dpr).toSize();
    if (rendered_.isNull() || rendered_.size() != pixels) {
        // Only an SVG is rendered at the target's size. An image keeps its own pixels and is
        // scaled by drawImage below.
        QImage source = svg_path_.isEmpty() ? image_ : tilvora::render_svg(svg_path_, pixels);
        if (!source.isNull() && tint_.isValid())
            source = tilvora::tinted(source, tint_);
        rendered_ = source;
    }
    if (rendered_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, rendered_);
}

// --- AspectFrame ---

AspectFrame::AspectFrame(double height_to_width, QWidget *parent)
    : QWidget(parent)
    , ratio_(height_to_width)
    , view_(new ImageView(this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // No layout: a layout's own height would stand in for the ratio.
    view_->setGeometry(rect());
}

void AspectFrame::resizeEvent(QResizeEvent *event) {
    // With no layout here, the view has to be resized by hand.
    view_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

int AspectFrame::heightForWidth(int width) const {
    // With a ratio of 0.5625 a width of 320 gives a height of 180.
    return int(std::lround(width * ratio_));
}

QSize AspectFrame::sizeHint() const {
    // 200 is just a starting width; the layout's real width decides the height.
    return QSize(200, heightForWidth(200));
}

// --- LegalTextLabel ---

LegalTextLabel::LegalTextLabel(QWidget *parent)
    : QLabel(parent) {
    setObjectName(QStringLiteral("LegalText"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    // Keeps Qt from opening links itself, so that a click arrives at linkActivated and passes the
    // check below.
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(this, &QLabel::linkActivated, this, [this](const QString &target) {
        if (accepts_target(target))
            emit target_opened(target);
    });
}

// Compares the whole target, case included, so "Privacy" or a web address is refused. A new kind
// of link in the text has to be added here, or a click on it does nothing.
bool LegalTextLabel::accepts_target(const QString &target) {
    return target == QLatin1String("privacy") || target == QLatin1String("terms");
}
