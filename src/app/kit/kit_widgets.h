#pragma once

// The small widgets the kit builds pages from. Every text is plain text
// (never guessed as markup) and wraps at word boundaries, breaking a word
// that is longer than the line; image views keep their picture's aspect and
// never take their size from it.

#include "app/kit/style.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QPainter;

// A box drawn behind a panel or a button: a flat fill with an optional
// 1-pixel border and rounded corners, or a texture drawn in nine tiled parts
// or stretched over the whole box. A stretched texture may come with its
// ground alone and the boxes of its marks: `paint_clear_of` then leaves out
// whole every mark that would meet one of the given boxes. Value type; the
// kit's `style` makes one.
struct StyleBox {
    enum class Texture { none, nine_part, stretched };

    QColor fill = Style::WHITE;
    QColor border = Style::TRANSPARENT;
    std::array<int, 4> radius{Style::RADIUS, Style::RADIUS, Style::RADIUS,
                              Style::RADIUS}; // top-left, top-right, bottom-right, bottom-left
    QMargins margins = Style::BOX_MARGINS;
    Texture texture_mode = Texture::none;
    QImage texture;
    int texture_border = Style::NINE_PART_BORDER;
    QImage ground_texture;       // the stretched texture without its marks
    QList<QRectF> texture_marks; // in the texture's pixels

    bool has_border() const { return border.alpha() > 0; }
    void set_radius(int all) { radius = {all, all, all, all}; }
    void paint(QPainter &painter, const QRectF &rect) const;
    void paint_clear_of(QPainter &painter, const QRectF &rect,
                        const QList<QRect> &keep_clear) const;
    // A flat box as one style sheet rule for `selector`, for the toolkit's
    // own widgets that draw their frame themselves (a text editor): the same
    // fill, border, corners and inner margins, counted from the outer edge.
    QString style_sheet(const QString &selector) const;
};

// The boxes on a panel that its pattern keeps clear of: the own boxes of the
// texts that stand on it, and the items drawn over it (nested panels,
// buttons, pictures), each widened by a small margin; in the panel's
// coordinates. Texts inside a nested panel stand on that panel's fill.
QList<QRect> pattern_clear_boxes(const QWidget *panel);

// A panel that paints a StyleBox behind its children and takes the box's
// inner margins as its contents margins.
class BoxPanel : public QWidget {
    Q_OBJECT
public:
    explicit BoxPanel(QWidget *parent = nullptr);
    const StyleBox &box() const { return box_; }
    void set_box(StyleBox box);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StyleBox box_;
};

// A plain-text label that wraps at word boundaries and breaks a word longer
// than the line.
class TextLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit TextLabel(QWidget *parent = nullptr);
    QString text() const { return text_; }
    void setText(const QString &text);
    QColor color() const { return color_; }
    void set_color(const QColor &color);
    Qt::Alignment alignment() const { return alignment_; }
    void set_alignment(Qt::Alignment alignment);
    // Extra pixels between lines.
    void set_line_spacing(int extra);
    int line_spacing() const { return line_spacing_; }
    // The box of the laid-out lines, in the label's own coordinates; empty
    // without text.
    QRect text_box() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Layouts ask for the same widths many times while a page is built;
    // measured heights are kept until the text, font or spacing changes.
    void forget_measures();

    QString text_;
    QColor color_ = Style::INK;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    int line_spacing_ = 0;
    mutable std::array<std::pair<int, int>, 4> heights_{}; // width -> height; width -1: none
    mutable int next_height_slot_ = 0;
    mutable int natural_width_ = -1;
};

// The kit's button: a wrapping caption with an optional image before it, and
// one StyleBox per state (idle, hovered, pressed) with the focus box drawn
// over the state's box while it has keyboard focus.
class KitButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { idle, hovered, pressed };

    explicit KitButton(QWidget *parent = nullptr);

    StyleBox idle_box;
    StyleBox hover_box;
    StyleBox pressed_box;
    StyleBox focus_box;

    Look look() const;
    const StyleBox &current_box() const;
    // Focus that came from the keyboard or that the app gave shows; a tap's
    // focus does not.
    bool shows_focus() const { return hasFocus() && keyboard_focus_; }
    QColor text_color() const { return text_color_; }
    void set_text_color(const QColor &color);
    // Where the image and caption sit: centred (default) or at the left.
    void set_content_alignment(Qt::Alignment alignment);
    Qt::Alignment content_alignment() const { return content_alignment_; }
    void set_image(const QImage &image, QSize size);
    QImage image() const { return image_; }
    // The size the image is drawn at.
    QSize image_size() const { return image_size_; }
    // Called after a box was changed from outside.
    void refresh_look();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int content_height(int width) const;
    bool keyboard_focus_ = false;
    QRect inner_rect(const QRect &outer) const;

    QColor text_color_ = Style::INK;
    Qt::Alignment content_alignment_ = Qt::AlignCenter;
    QImage image_;
    QSize image_size_;
};

// A check box with a wrapping caption and the kit's two marks.
class KitCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit KitCheckBox(QWidget *parent = nullptr);
    void set_marks(const QImage &checked, const QImage &unchecked);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage checked_;
    QImage unchecked_;
};

// Shows a picture scaled to fit its box with its aspect kept, centred unless
// told otherwise. The box does not take its size from the picture. An SVG source is rendered
// anew at the size it is drawn at.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    void set_image(const QImage &image);
    // An SVG asset, rendered sharp at whatever size the view has.
    void set_svg(const QString &path);
    // Paints the picture in one colour, keeping its alpha.
    void set_tint(const QColor &colour);
    // Where the fitted picture stands in a box wider or higher than it.
    void set_alignment(Qt::Alignment alignment);
    QImage image() const { return image_; }
    bool has_picture() const { return !image_.isNull() || !svg_path_.isEmpty(); }
    // The rectangle the picture is drawn into.
    QRectF picture_rect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF picture_size() const;

    QImage image_;
    QString svg_path_;
    QSizeF svg_size_;
    QColor tint_;
    Qt::Alignment alignment_ = Qt::AlignCenter;
    mutable QImage rendered_;
};

// A frame whose height follows its width times a ratio; its one child
// fills it.
class AspectFrame : public QWidget {
    Q_OBJECT
public:
    AspectFrame(double height_to_width, QWidget *parent = nullptr);
    double ratio() const { return ratio_; }
    ImageView *view() const { return view_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double ratio_;
    ImageView *view_;
};

// The legal line: rich text whose pieces are escaped, and whose links accept
// only the two targets "privacy" and "terms".
class LegalTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit LegalTextLabel(QWidget *parent = nullptr);
    static bool accepts_target(const QString &target);

signals:
    void target_opened(const QString &target);
};

// Paints text wrapped as TextLabel does; shared by the kit's widgets.
namespace WrappedText {
int height(const QString &text, const QFont &font, int width, int line_spacing = 0);
int natural_width(const QString &text, const QFont &font);
void draw(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
          const QColor &colour, Qt::Alignment alignment, int line_spacing = 0);
// The box that `draw` fills with the lines of the text.
QRectF bounds(const QRect &rect, const QString &text, const QFont &font, Qt::Alignment alignment,
              int line_spacing = 0);
} // namespace WrappedText
