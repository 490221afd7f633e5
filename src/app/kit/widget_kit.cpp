// The widget kit: the builders every page and dialog is made of. Each
// builder translates the caption it is given when it builds the widget; a
// text set on the widget afterwards is shown as set.

#include "app/kit/busy_overlay.h"
#include "app/kit/text_input.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "artwork/asset_paths.h"
#include "artwork/marked_svg.h"
#include "artwork/svg_raster.h"
#include "locale/localization.h"
#include "member/account_service.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>

namespace {

// Translated captions go through here before they enter rich text, so an ampersand or angle
// bracket in a translation shows as itself and cannot break the markup.
QString html_escaped(const QString &text) {
    return text.toHtmlEscaped();
}

// "assets/x.svg" -> the compiled-in resource.
QString resource_for(const QString &name) {
    // Only a leading prefix is cut: "assets/eye.svg" is looked up as "eye.svg", and a name without
    // the prefix is looked up unchanged.
    const QString prefix = QStringLiteral("assets/");
    return tilvora::asset_path(name.startsWith(prefix) ? name.mid(prefix.size()) : name);
}

// Gives "#rrggbb" for style sheets and HTML. Alpha is dropped, so a translucent colour would come
// out opaque.
QString colour_name(const QColor &colour) {
    return colour.name(QColor::HexRgb);
}

// Walks up from the parent, so a scroll area passed in is not its own answer. The nearest
// enclosing area wins when areas are nested.
QScrollArea *scroll_area_around(QWidget *widget) {
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            return area;
    }
    // Reached when the widget has no parent or stands outside a scroll area; reveal_feedback then
    // leaves the page where it is.
    return nullptr;
}

// Scrolls the page so the shown feedback line is in view. Its place is
// known only once the page has laid out its new text: the layouts from the
// line up to the window are settled here, and the area then sizes its
// scrolled column, before the line is brought on screen.
void reveal_feedback(TextLabel *line) {
    // The call is deferred by note(), so the line may have been freed or hidden in the meantime.
    if (!line || line->isHidden())
        return;
    QScrollArea *area = scroll_area_around(line);
    if (!area)
        return;
    // Goes from the innermost layout outwards, so each outer layout is settled after the ones it
    // contains have taken in the new text.
    for (QWidget *up = line->parentWidget(); up; up = up->parentWidget()) {
        if (QLayout *layout = up->layout())
            layout->activate();
    }
    // Sent rather than posted: the area handles the request before sendEvent returns. A posted
    // event would wait for the event loop, and the next call would scroll by the old column size.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &request);
    area->ensureWidgetVisible(line);
}

} // namespace

namespace {

// Loads SVG and raster assets alike, fitting them into pixel_size with their aspect kept. An
// invalid or empty size means no fitting is done here. The result is a null image when the file is
// missing or cannot be decoded.
QImage load_asset_image(const QString &name, QSize pixel_size) {
    const QString path = resource_for(name);
    if (!QFile::exists(path))
        return {}; // a missing image leaves its place empty, silently
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        if (pixel_size.isValid() && !pixel_size.isEmpty()) {
            // Keep the picture's own aspect inside the asked box.
            const QSize own = tilvora::svg_own_size(path);
            // A picture of 100 by 50 asked for at 48 by 48 is rendered at 48 by 24. A picture
            // without a size of its own is rendered at the size asked for.
            if (!own.isEmpty())
                pixel_size = own.scaled(pixel_size, Qt::KeepAspectRatio);
        }
        return tilvora::render_svg(path, pixel_size);
    }
    QImage image(path);
    // Small rasters are enlarged to the box as well as large ones reduced, since scaled() works in
    // both directions.
    if (!image.isNull() && pixel_size.isValid() && !pixel_size.isEmpty())
        image = image.scaled(pixel_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

// Every kit image given as a QImage by asset name comes through here. SVG names go straight to the
// loader, raster names through a table that lives as long as the program and is not trimmed.
QImage MainApp::asset_image(const QString &name, QSize pixel_size) {
    // SVG renders are already kept, within a bound, by render_svg.
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return load_asset_image(name, pixel_size);
    // Pages are rebuilt at every visit; each raster asset is decoded and
    // scaled once per size and shared from then on (QImage copies share
    // their pixels).
    static QHash<QString, QImage> rendered;
    // The size is part of the key, so one asset asked for at two sizes takes two entries, such as
    // "assets/a.png@44x44" and "assets/a.png@88x88".
    const QString key = name + u'@' + QString::number(pixel_size.width()) + u'x' +
                        QString::number(pixel_size.height());
    const auto found = rendered.constFind(key);
    if (found != rendered.constEnd())
        return *found;
    QImage image = load_asset_image(name, pixel_size);
    // Failures are not kept: a missing or undecodable file is tried again at the next call.
    if (!image.isNull())
        rendered.insert(key, image);
    return image;
}

// Adds widget at the end of parent's box layout. With a null parent nothing happens and the caller
// still owns the widget. When the parent has no box layout the widget is not placed in one, though
// it keeps the parent it was built with.
void MainApp::append(QWidget *parent, QWidget *widget) {
    if (!parent)
        return;
    if (auto *layout = qobject_cast<QBoxLayout *>(parent->layout()))
        layout->addWidget(widget);
}

namespace {

// A bare container whose items stand `spacing` apart, appended to parent.
template <typename Layout> QWidget *lined_up(QWidget *parent, int spacing) {
    auto *widget = new QWidget(parent);
    // Passing the widget to the constructor installs the layout on it, which is what lets append()
    // find it for the items added later.
    auto *layout = new Layout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    MainApp::append(parent, widget);
    return widget;
}

} // namespace

// Items stack from top to bottom. The returned widget is meant to be the parent argument of the
// other builders, which append to its layout.
QWidget *MainApp::column(QWidget *parent, int spacing) {
    return lined_up<QVBoxLayout>(parent, spacing);
}

// Items stand side by side. button() recognises the horizontal layout made here and sizes its
// buttons differently inside it.
QWidget *MainApp::row(QWidget *parent, int spacing) {
    return lined_up<QHBoxLayout>(parent, spacing);
}

// Sets fill and border only; the other members of the box keep their defaults until a caller such
// as patterned_card or field changes them.
StyleBox MainApp::style(const QColor &fill, const QColor &border) const {
    StyleBox box;
    box.fill = fill;
    box.border = border;
    return box;
}

TextLabel *MainApp::text(QWidget *parent, const QString &value, int size, const QColor &colour) {
    auto *label = new TextLabel(parent);
    // The size alone picks the face: a field label at 14 is regular, a title at 30 is bold, and 22
    // is the first bold size.
    label->setFont(AppFonts::sized(size >= Style::BOLD_FROM_SIZE ? bold_font : regular_font, size));
    label->set_color(colour);
    label->setText(AppLocale::t(value));
    append(parent, label);
    return label;
}

// Builds the button, gives it one box per state, and wires the action. An empty caption marks an
// image-only button, as the eye button in field() is. An empty action leaves the click
// unconnected, so a caller can connect its own.
KitButton *MainApp::button(QWidget *parent, const QString &caption, std::function<void()> action,
                           bool primary) {
    auto *widget = new KitButton(parent);
    widget->setText(AppLocale::t(caption));
    widget->setFont(AppFonts::sized(medium_font, Style::BUTTON_TEXT_SIZE));
    widget->set_text_color(Style::INK);
    widget->setMinimumHeight(Style::BUTTON_MIN_HEIGHT);
    widget->idle_box = primary ? style(Style::AQUA) : style(Style::WHITE, Style::LINE);
    widget->hover_box = style(Style::PALE, Style::AQUA);
    widget->pressed_box = style(Style::pressed_aqua());
    widget->focus_box = style(Style::PALE, Style::INK);
    // Tested before the button is appended, because it decides the size policy here and the
    // stretch factor further down.
    const bool in_row = parent && qobject_cast<QHBoxLayout *>(parent->layout());
    if (in_row) {
        // In a row a caption shares the free width; an image-only button
        // keeps its own.
        QSizePolicy policy(caption.isEmpty() ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                           QSizePolicy::Preferred);
        // A new QSizePolicy starts with this flag off, so it is set before the policy replaces the
        // button's own.
        policy.setHeightForWidth(true);
        widget->setSizePolicy(policy);
    }
    if (action) {
        // Queued: the action may rebuild the page, which frees this button.
        connect(widget, &QAbstractButton::clicked, this, [this, action = std::move(action)] {
            // The action is copied into the queued call, so it no longer depends on the button
            // once posted. With MainApp as the context object, the call is dropped if MainApp is
            // destroyed first.
            QMetaObject::invokeMethod(this, action, Qt::QueuedConnection);
        });
    }
    widget->refresh_look();
    append(parent, widget);
    if (in_row && !caption.isEmpty()) {
        // The cast needs no check, since in_row has already established that the parent holds a
        // horizontal box layout.
        auto *layout = static_cast<QBoxLayout *>(parent->layout());
        // Each captioned button gets factor 1: two of them share the free width evenly, while an
        // image-only button beside them keeps factor 0.
        layout->setStretch(layout->indexOf(widget), 1);
    }
    return widget;
}

// Builds one sentence of rich text with one or two links. The href values are short target names,
// not web addresses; a click hands the name to open_information.
LegalTextLabel *MainApp::legal_text(QWidget *parent, bool both_links) {
    auto *label = new LegalTextLabel(parent);
    label->setFont(AppFonts::sized(regular_font, Style::LEGAL_SIZE));
    const QFont link_font = AppFonts::legal_link_font(Style::LEGAL_SIZE);
    const auto link = [&](const QString &target, const QString &caption) {
        // The five values are filled in by a single arg() call, so a percent sign inside a
        // translated caption is not taken for another placeholder.
        return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none; "
                              "font-family:'%3'; font-weight:%4;\">%5</a>")
            .arg(target, colour_name(Style::INK), link_font.family(),
                 QString::number(Style::LEGAL_LINK_WEIGHT), html_escaped(AppLocale::t(caption)));
    };
    QString html = QStringLiteral("<span style=\"color:%1;\">").arg(colour_name(Style::MUTED)) +
                   html_escaped(AppLocale::t(QStringLiteral("Prečítajte si"))) +
                   QStringLiteral(" ") +
                   link(QStringLiteral("privacy"), QStringLiteral("Ochranu osobných údajov"));
    if (both_links)
        html += QStringLiteral(" · ") +
                link(QStringLiteral("terms"), QStringLiteral("Podmienky členstva"));
    html += QStringLiteral(".</span>");
    label->setText(html);
    connect(label, &LegalTextLabel::target_opened, this, [this](const QString &target) {
        // Queued, as in button(), so the page is not changed while the label is still delivering
        // its signal. The target is copied because the reference ends with the signal.
        QMetaObject::invokeMethod(
            this, [this, target] { open_information(target); }, Qt::QueuedConnection);
    });
    append(parent, label);
    return label;
}

LegalTextLabel *MainApp::privacy_link(QWidget *parent) {
    return legal_text(parent, false);
}

void MainApp::legal_links() {
    legal_text(body, true);
}

// Expects the content column that card() returns, whose parent is the panel. For a null column or
// one with another kind of parent nothing changes.
void MainApp::patterned_card(QWidget *column, const QString &variant) {
    if (!column)
        return;
    auto *panel = qobject_cast<BoxPanel *>(column->parentWidget());
    if (!panel)
        return;
    // Works on a copy and hands it back through set_box, so the fill and border chosen in card()
    // stay while texture and margins are replaced.
    StyleBox box = panel->box();
    box.texture_mode = StyleBox::Texture::nine_part;
    box.texture_border = Style::NINE_PART_BORDER;
    box.margins = Style::BOX_MARGINS;
    const QString name = QStringLiteral("assets/pattern-%1.svg").arg(variant);
    // Rendered at twice the border per side so the corners stay sharp.
    box.texture = asset_image(name);
    // Changing the ratio detaches this QImage from others sharing its pixels, so a kept copy
    // elsewhere is not altered.
    if (!box.texture.isNull())
        box.texture.setDevicePixelRatio(1.0);
    panel->set_box(box);
}

StyleBox MainApp::tier_style(int level) const {
    static const char *const TEXTURES[] = {"assets/pattern-rose.svg", "assets/tier-silver.svg",
                                           "assets/tier-gold.svg", "assets/tier-platina.svg",
                                           "assets/tier-diamond.svg"};
    StyleBox box;
    box.texture_mode = StyleBox::Texture::stretched;
    // Levels outside the table are pulled to its ends: -1 takes the first texture and 7 takes the
    // last.
    const QString path = resource_for(QString::fromLatin1(TEXTURES[std::clamp(level, 0, 4)]));
    // Without the file the box keeps its margins but has no texture, so the card's texts stay in
    // the same place.
    if (QFile::exists(path)) {
        // The marks make way for the card's texts: the panel draws the
        // ground alone where a mark would meet one.
        const tilvora::MarkedPicture picture = tilvora::render_marked_svg(path);
        box.texture = picture.picture;
        box.ground_texture = picture.ground;
        box.texture_marks = picture.marks;
    }
    box.margins = Style::BOX_MARGINS;
    return box;
}

// The caller places the input: with a null parent, as field() calls it, the widget has no owner
// until it is put into a page.
QLineEdit *make_text_input(const QFont &font, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setFont(AppFonts::sized(font, Style::FIELD_TEXT_SIZE));
    edit->setMinimumHeight(Style::FIELD_MIN_HEIGHT);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Style::INK);
    palette.setColor(QPalette::PlaceholderText, Style::MUTED);
    palette.setColor(QPalette::Highlight, Style::AQUA);
    palette.setColor(QPalette::HighlightedText, Style::INK);
    edit->setPalette(palette);
    // The focus rule comes second and changes only background and border colour. The rest,
    // including the 16 pixel side padding, carries over from the first rule, so text does not
    // shift when the input gains focus.
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: %3px;"
                       " padding: 0 %4px; color: %5; selection-background-color: %6;"
                       " selection-color: %5; lineedit-password-character: 8226; }"
                       "QLineEdit:focus { background: %7; border-color: %6; }")
            .arg(colour_name(Style::FIELD_IDLE), colour_name(Style::LINE),
                 QString::number(Style::RADIUS), QString::number(Style::BOX_MARGINS.left()),
                 colour_name(Style::INK), colour_name(Style::AQUA), colour_name(Style::WHITE)));
    return edit;
}

// Adds the caption and the input to the body. A secret input shares a row with a button that shows
// or hides it. The caption is translated, while value is shown as given; the returned input is
// owned by the page.
QLineEdit *MainApp::field(const QString &caption, const QString &value, bool secret) {
    text(body, caption, Style::FIELD_LABEL_SIZE);
    QLineEdit *edit = make_text_input(regular_font);
    edit->setText(value);
    if (secret)
        edit->setEchoMode(QLineEdit::Password);
    if (!secret) {
        edit->setParent(body);
        append(body, edit);
        return edit;
    }
    QWidget *line = row(body, Style::SECRET_ROW_SPACING);
    edit->setParent(line);
    append(line, edit);
    // The input is the row's first item, so index 0 takes the free width and the eye button keeps
    // its fixed size.
    static_cast<QBoxLayout *>(line->layout())->setStretch(0, 1);
    // button() runs its action later from the event queue, when the page with this input may
    // already be gone; the guarded pointer then reads null.
    QPointer<QLineEdit> target = edit;
    KitButton *eye = button(
        line, QString(),
        [target] {
            if (target)
                target->setEchoMode(target->echoMode() == QLineEdit::Password
                                        ? QLineEdit::Normal
                                        : QLineEdit::Password);
        },
        false);
    eye->setObjectName(QStringLiteral("EyeButton"));
    eye->setFixedSize(Style::EYE_BUTTON_SIZE, Style::EYE_BUTTON_SIZE);
    const QSize eye_icon(Style::EYE_ICON_SIZE, Style::EYE_ICON_SIZE);
    // The artwork is rendered at 44 by 44 pixels and shown at 22 by 22, which keeps it sharp on
    // dense screens.
    eye->set_image(asset_image(QStringLiteral("assets/eye.svg"), eye_icon * 2), eye_icon);
    // With no margins in any state, the full 48 by 48 square is available to the icon.
    for (StyleBox *box : {&eye->idle_box, &eye->hover_box, &eye->pressed_box, &eye->focus_box})
        box->margins = QMargins(0, 0, 0, 0);
    eye->setToolTip(QStringLiteral("Zobraziť alebo skryť heslo"));
    // button() has already refreshed the look once, before the margins changed, so it is done
    // again here.
    eye->refresh_look();
    return edit;
}

KitCheckBox *MainApp::checkbox(const QString &caption, bool ticked) {
    auto *box = new KitCheckBox(body);
    box->setText(AppLocale::t(caption));
    box->setFont(AppFonts::sized(regular_font, Style::CHECKBOX_TEXT_SIZE));
    box->setChecked(ticked);
    // Marks are rendered at 48 pixels, twice their nominal 24, as with the eye icon.
    const QSize mark(Style::CHECK_MARK_SIZE * 2, Style::CHECK_MARK_SIZE * 2);
    box->set_marks(asset_image(QStringLiteral("assets/checkbox-checked.svg"), mark),
                   asset_image(QStringLiteral("assets/checkbox-unchecked.svg"), mark));
    append(body, box);
    return box;
}

// Returns the inner column, not the panel. Callers add their items to it, and patterned_card
// reaches the panel as its parent, so no further widget may be put between the two.
QWidget *MainApp::card(const QColor &fill) {
    auto *panel = new BoxPanel(body);
    panel->setObjectName(QStringLiteral("Card"));
    const bool white = fill == Style::WHITE;
    // Only a white card gets a visible outline; on any other fill the border colour is fully
    // transparent.
    panel->set_box(style(fill, white ? Style::LINE : Style::TRANSPARENT));
    auto *panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(0, 0, 0, 0); // the box's margins are the panel's own
    auto *content = new QWidget(panel);
    auto *content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(Style::CARD_SPACING);
    panel_layout->addWidget(content);
    append(body, panel);
    return content;
}

// For pictures already in memory. A null texture still leaves a view that holds the given minimum
// height.
ImageView *MainApp::illustration(QWidget *parent, const QImage &texture, int height) {
    auto *view = new ImageView(parent);
    view->set_image(texture);
    view->setMinimumHeight(height);
    append(parent, view);
    return view;
}

// An SVG is handed over as a path rather than as pixels. A raster file is read afresh at its own
// size, without the table in asset_image.
ImageView *MainApp::illustration(QWidget *parent, const QString &asset, int height) {
    auto *view = new ImageView(parent);
    const QString path = resource_for(asset);
    if (!QFile::exists(path))
        view->set_image(QImage());
    else if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        view->set_svg(path);
    else
        view->set_image(QImage(path));
    view->setMinimumHeight(height);
    append(parent, view);
    return view;
}

void MainApp::reward_image(QWidget *column, const QString &image_path, double ratio) {
    if (!column || image_path.isEmpty())
        return;
    auto *frame = new AspectFrame(ratio, column);
    frame->setObjectName(QStringLiteral("RewardImage"));
    // The frame takes its place in the column before the load starts, so the picture arrives in a
    // position already laid out.
    append(column, frame);
    load_reward_image(frame, image_path);
}

// Both arguments are taken by value because the coroutine goes on after reward_image has returned.
// It is started and not awaited, so every outcome is dealt with in here.
QCoro::Task<> MainApp::load_reward_image(QPointer<AspectFrame> frame, QString path) {
    QPointer<MainApp> self = this;
    const InFlight in_flight(this);
    QPointer<AccountService> service = accounts;
    if (!service) {
        if (frame)
            frame->hide();
        co_return;
    }
    // Remembered before the wait: if the session changes while the picture is on its way, the two
    // epochs differ and the picture is not shown.
    const qint64 epoch = service->session_epoch();
    const QImage picture = co_await service->reward_image(path);
    // Must come first after the wait, since MainApp and the frame can both be destroyed during it.
    if (!self || !frame)
        co_return; // the page was rebuilt or left meanwhile
    if (picture.isNull() || !service || service->session_epoch() != epoch) {
        frame->hide();
        // Deletion waits for the event loop; hiding the frame first closes the gap in the column
        // right away.
        frame->deleteLater();
        co_return;
    }
    frame->view()->set_image(picture);
}

void MainApp::brand(QWidget *parent, bool emblem_only) {
    if (emblem_only) {
        illustration(parent, QStringLiteral("assets/smile.svg"), Style::EMBLEM_ONLY_HEIGHT);
        return;
    }
    QWidget *line = row(parent, Style::BRAND_SPACING);
    line->setObjectName(QStringLiteral("Brand"));
    line->setMinimumHeight(Style::BRAND_ROW_MIN_HEIGHT);
    // Maximum makes the size hint the row's upper width, so emblem and wordmark stay together
    // instead of spreading across the page.
    line->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // row() has already added the line to the parent's layout, which setAlignment needs in order
    // to find it.
    if (auto *layout = qobject_cast<QBoxLayout *>(parent ? parent->layout() : nullptr))
        layout->setAlignment(line, Qt::AlignLeft);
    ImageView *emblem =
        illustration(line, QStringLiteral("assets/smile.svg"), Style::BRAND_EMBLEM_HEIGHT);
    emblem->setObjectName(QStringLiteral("BrandEmblem"));
    emblem->setFixedHeight(Style::BRAND_EMBLEM_HEIGHT);
    emblem->setMinimumWidth(Style::BRAND_EMBLEM_HEIGHT);
    emblem->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The white artwork shows in ink; its letters start at the view's left
    // edge, so the drawn wordmark stands the row's gap after the emblem.
    ImageView *wordmark = illustration(line, QStringLiteral("assets/wordmark-white.svg"),
                                       Style::BRAND_WORDMARK_HEIGHT);
    wordmark->setObjectName(QStringLiteral("BrandWordmark"));
    wordmark->setFixedHeight(Style::BRAND_WORDMARK_HEIGHT);
    wordmark->setMinimumWidth(Style::BRAND_WORDMARK_MIN_WIDTH);
    wordmark->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    wordmark->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    wordmark->set_tint(Style::INK);
    auto *layout = static_cast<QBoxLayout *>(line->layout());
    layout->setAlignment(emblem, Qt::AlignVCenter);
    layout->setAlignment(wordmark, Qt::AlignVCenter);
}

// Shows a message on the current page. A caller that also changes the page has to do so first, as
// reset_online does, or the message lands on the page being left.
void MainApp::note(const QString &message) {
    // Pages without a feedback line (the checkout card) show nothing.
    if (!feedback)
        return;
    feedback->setText(AppLocale::t(message));
    feedback->show();
    // The line is the body's last item, often below the fold; the page
    // scrolls to it at the end of the frame, when its layout has settled.
    defer([line = QPointer<TextLabel>(feedback)] { reveal_feedback(line); });
}

void MainApp::title(const QString &value) {
    text(body, value, Style::TITLE_SIZE);
}

void MainApp::set_account_busy(bool on) {
    account_busy = on;
    // An overlay left from an earlier call is removed in both directions, so switching on twice
    // does not stack two of them.
    if (QWidget *overlay = busy_overlay()) {
        overlay->hide();
        // Detached at once because deleteLater only frees it when control returns to the event
        // loop.
        overlay->setParent(nullptr);
        overlay->deleteLater();
    }
    if (!on)
        return;
    auto *overlay = new BusyOverlay(AppLocale::t(QStringLiteral("Pripájam sa k vášmu účtu…")),
                                    AppFonts::sized(regular_font, Style::BUSY_TEXT_SIZE));
    layer(overlay);
    overlay->raise();
    // Moves keyboard focus off the page, so typing no longer reaches the input that had it while
    // the overlay is up.
    overlay->setFocus(Qt::OtherFocusReason);
}
