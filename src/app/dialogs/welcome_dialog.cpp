/*
 * Shows the welcome popup: a framed panel with scrolling content and two actions, plus a speech
 * bubble, a mascot and a close button. Nothing is built until enter_screen(), which creates the
 * parts once and then places them. lay_out() derives all geometry from the window size and runs
 * again after a resize or when the panel or bubble asks for a new layout. Texts, content and
 * destinations come from virtual methods, so a derived dialog can replace them and keep the rest.
 * Both actions report their choice through finished().
 */
#include "app/dialogs/welcome_dialog.h"

#include "app/kit/kit_widgets.h"
#include "app/shell/app_fonts.h"
#include "app/shell/main_app.h"
#include "artwork/mipmapped_image.h"
#include "artwork/vector_icons.h"
#include "locale/localization.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Frame limits and part positions. Everything from PANEL_TOP on is measured inside the frame, not
// the window.
constexpr int FRAME_MAX_WIDTH = 366;
constexpr int FRAME_MAX_HEIGHT = 620;
constexpr int WINDOW_INSET = 16;
constexpr int PANEL_TOP = 100;
// Starts 8 pixels above the frame's top and ends at 142, so the mascot overlaps the panel, which
// starts at 100.
constexpr QRect MASCOT_RECT{34, -8, 190, 150};
// The two fractions add up to 1, so the bubble ends at the frame's right edge.
constexpr double BUBBLE_LEFT = 0.47;
constexpr double BUBBLE_WIDTH = 0.53;
constexpr int BUBBLE_HEIGHT = 94;
constexpr int CLOSE_SIZE = 44;
// Distance from the frame's right edge to the button's left edge: with a button 44 wide, 6 pixels
// remain on the right.
constexpr int CLOSE_RIGHT = 50;
constexpr int CLOSE_TOP = 104;

constexpr int PANEL_RADIUS = 26;
constexpr int PANEL_SIDE_MARGIN = 20;
constexpr int PANEL_BOTTOM_MARGIN = 14;
constexpr int PANEL_SPACING = 8;
constexpr int PRIMARY_MIN_HEIGHT = 48;
constexpr int PRIMARY_RADIUS = 24;
constexpr int SECONDARY_MIN_HEIGHT = 38;
constexpr int SECONDARY_TEXT_SIZE = 14;
constexpr int FOOTER_SIZE = 11;
constexpr int ICON_SIZE = 26;
constexpr int BUBBLE_TAIL = 10;
constexpr int BUBBLE_RADIUS = 22;
constexpr int PILL_RADIUS = 999; // cut to half the height: a pill
constexpr int SLOVAK_BUBBLE_SIZE = 25;
constexpr int OTHER_BUBBLE_SIZE = 19;

const QColor PALE_PINK{0xff, 0xe4, 0xec};
const QString MASCOT = QStringLiteral("assets/welcome-mascot.png");

// The speech bubble: a rounded pale pink panel with a small tail at its
// lower left edge, pointing at the mascot.
class SpeechBubble : public QWidget {
public:
    explicit SpeechBubble(QWidget *parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("WelcomeBubble"));
        auto *layout = new QVBoxLayout(this);
        // The lower margin includes the tail, which keeps the text centred in the rounded body
        // above it.
        layout->setContentsMargins(10, 3, 10, 3 + BUBBLE_TAIL);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PALE_PINK);
        const QRectF body(0, 0, width(), height() - BUBBLE_TAIL);
        QPainterPath path;
        path.addRoundedRect(body, BUBBLE_RADIUS, BUBBLE_RADIUS);
        QPainterPath tail;
        tail.moveTo(body.left() + 18, body.bottom() - 6);
        tail.lineTo(body.left() + 4, height());
        tail.lineTo(body.left() + 40, body.bottom() - 2);
        tail.closeSubpath();
        // The tail overlaps the body. Uniting them gives one outline, whereas two overlapping
        // shapes in one path would leave the overlap unfilled under Qt's default fill rule.
        painter.drawPath(path.united(tail));
    }
};

// A circle of the given colour with an icon drawn in its middle.
class BenefitDisc : public QWidget {
public:
    // The icon is looked up once and is not deleted here. When there is none, the disc is painted
    // empty.
    BenefitDisc(const QString &icon, int diameter, QWidget *parent)
        : QWidget(parent)
        , icon_(tilvora::VectorIcons::get_icon(icon)) {
        setFixedSize(diameter, diameter);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PALE_PINK);
        painter.drawEllipse(rect());
        if (!icon_)
            return;
        // 26 high, as wide as the icon's own aspect asks (at least 26).
        const QSize own = icon_->size();
        // A 48 by 24 icon becomes 26 * 48 / 24 = 52 wide, while a 24 by 48 one would be 13 and is
        // raised to 26. The height test avoids a division by zero.
        const int icon_width = own.height() > 0
                                   ? std::max(ICON_SIZE, ICON_SIZE * own.width() / own.height())
                                   : ICON_SIZE;
        const QSize logical(icon_width, ICON_SIZE);
        // Asked for at the screen's pixel ratio but drawn into a rectangle in logical pixels, so
        // it stays sharp on dense displays.
        const QPixmap picture = icon_->pixmap(logical, devicePixelRatioF());
        const QRect target(QPoint((width() - logical.width()) / 2, (height() - ICON_SIZE) / 2),
                           logical);
        painter.drawPixmap(target, picture);
    }

private:
    const tilvora::MipmappedImage *icon_;
};

} // namespace

// The numbers follow the field order of Metrics, so a field added or moved there must be matched
// in both rows. Each compact value is smaller than its normal counterpart.
const WelcomeDialog::Metrics WelcomeDialog::NORMAL{48, 16, 13, 16, 14, 70, 58, 3, 17, 14, 16};
const WelcomeDialog::Metrics WelcomeDialog::COMPACT{44, 6, 11, 13, 10, 64, 48, 1, 15, 12, 14};

// The compact choice is made once, from the language current at construction. Nothing is built
// yet, because virtual calls from a constructor would not reach a derived dialog's texts.
WelcomeDialog::WelcomeDialog(MainApp &owner, QWidget *parent)
    : DialogLayer(ManualFrame{}, parent)
    , app(owner)
    , compact_(AppLocale::current_code() == QLatin1String("hu")) {
    setObjectName(QStringLiteral("RegistrationWelcome"));
}

// Computes the places from the window size alone, without touching a widget. A 360 by 640 window
// gives a frame of 328 by 608 at (16, 16), a panel 508 high, a bubble from about x = 154 and a
// close button at x = 278. A 1000 by 800 window reaches both limits: 366 by 620 at (317, 90).
WelcomeDialog::Placement WelcomeDialog::placement_for(QSize window) {
    const int w = std::min(FRAME_MAX_WIDTH, window.width() - 2 * WINDOW_INSET);
    const int h = std::min(FRAME_MAX_HEIGHT, window.height() - 2 * WINDOW_INSET);
    Placement placement;
    placement.frame = QRect((window.width() - w) / 2, (window.height() - h) / 2, w, h);
    placement.panel = QRect(0, PANEL_TOP, w, h - PANEL_TOP);
    placement.mascot = MASCOT_RECT;
    placement.bubble = QRectF(BUBBLE_LEFT * w, 0, BUBBLE_WIDTH * w, BUBBLE_HEIGHT);
    placement.close_button = QRect(w - CLOSE_RIGHT, CLOSE_TOP, CLOSE_SIZE, CLOSE_SIZE);
    return placement;
}

// Builds the parts on the first call; later calls return at once, so no widget is made twice.
void WelcomeDialog::enter_screen() {
    if (built_)
        return;
    built_ = true;
    // Drawing order inside the frame: panel, bubble, mascot, close button.
    build_panel();
    build_bubble();

    auto *mascot = new ImageView(frame());
    mascot->setObjectName(QStringLiteral("WelcomeMascot"));
    mascot->set_image(MainApp::asset_image(MASCOT));
    mascot->setAttribute(Qt::WA_TransparentForMouseEvents);
    mascot_ = mascot;

    // The guarded pointer turns a click that arrives after the dialog is gone into a no-op.
    close_button_ = app.button(
        frame(), QString(),
        [self = QPointer<WelcomeDialog>(this)] {
            if (self)
                self->request_close();
        },
        false);
    close_button_->setObjectName(QStringLiteral("CloseWelcome"));
    close_button_->setFixedSize(CLOSE_SIZE, CLOSE_SIZE);
    // The image is loaded at twice the size it is shown at, which leaves detail for dense screens.
    const QSize icon(Style::BUTTON_ICON_SIZE, Style::BUTTON_ICON_SIZE);
    close_button_->set_image(MainApp::asset_image(QStringLiteral("assets/close.svg"), icon * 2),
                             icon);
    // The same transparent box serves idle, hover and pressed, so just the icon shows. Zero
    // margins leave the whole fixed size to it.
    StyleBox invisible = app.style(Style::TRANSPARENT);
    invisible.margins = QMargins();
    close_button_->idle_box = close_button_->hover_box = close_button_->pressed_box = invisible;
    close_button_->focus_box.margins = QMargins();
    close_button_->setToolTip(QStringLiteral("Zavrieť privítanie"));
    // Comes after the boxes are changed, so that the button takes on the new look.
    close_button_->refresh_look();

    panel_->installEventFilter(this);
    bubble_->installEventFilter(this);
    // lay_out() tests just panel_, so the bubble, mascot and close button must all exist before
    // this first call.
    lay_out();
    QPointer<WelcomeDialog> self = this;
    // Repeats the layout once control is back in the event loop, when the new widgets can report
    // settled sizes. The focus waits for the same moment because focus_primary() needs a visible
    // button.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->lay_out();
            self->focus_primary();
        },
        Qt::QueuedConnection);
}

// Builds the panel from top to bottom: scrolling content, main button, text link, footer. The
// column layout comes first because the parts are placed in it.
void WelcomeDialog::build_panel() {
    const Metrics &m = metrics();
    panel_ = new BoxPanel(frame());
    panel_->setObjectName(QStringLiteral("WelcomePanel"));
    StyleBox box = app.style(Style::WHITE);
    box.set_radius(PANEL_RADIUS);
    box.margins =
        QMargins(PANEL_SIDE_MARGIN, m.panel_top_margin, PANEL_SIDE_MARGIN, PANEL_BOTTOM_MARGIN);
    panel_->set_box(box);
    auto *shadow = new QGraphicsDropShadowEffect(panel_);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 60));
    // The panel takes ownership of the effect.
    panel_->setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0); // the box's margins are the panel's own
    column->setSpacing(PANEL_SPACING);

    auto *area = new QScrollArea(panel_);
    area->setObjectName(QStringLiteral("WelcomeBenefits"));
    area->setFrameShape(QFrame::NoFrame);
    // The content follows the area's width and so wraps its texts instead of scrolling sideways.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    // With the vertical policy ignored, the area demands no height of its own. Long content then
    // scrolls instead of raising the panel's minimum size and pushing the buttons down.
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("WelcomeBenefitsContent"));
    auto *content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(m.content_spacing);
    area->setWidget(content);
    // Must follow setWidget(), which switches the background fill on; set earlier, it would be
    // undone and the content would cover the panel's fill.
    content->setAutoFillBackground(false);
    column->addWidget(area, 1);
    build_content(content);
    // Added after build_content(), so spare height gathers below the content, whichever class
    // supplied it.
    content_layout->addStretch(1);
    app.allow_touch_scroll(content);

    QPointer<WelcomeDialog> self = this;
    primary_ = app.button(panel_, primary_caption(), [self] {
        if (self)
            self->primary_pressed();
    });
    primary_->setObjectName(QStringLiteral("WelcomeCoupon"));
    primary_->setMinimumHeight(PRIMARY_MIN_HEIGHT);
    primary_->setFont(AppFonts::sized(app.bold_font, m.primary_text_size));
    primary_->idle_box.set_radius(PRIMARY_RADIUS);
    // Takes its fill from the idle box, so it has to be set after that box has its final colour.
    primary_->focus_box = app.style(primary_->idle_box.fill, Style::INK);
    primary_->focus_box.set_radius(PRIMARY_RADIUS);
    primary_->hover_box.set_radius(PRIMARY_RADIUS);
    primary_->pressed_box.set_radius(PRIMARY_RADIUS);
    primary_->refresh_look();

    // The button's own caption stays empty because the label laid over it shows the text;
    // otherwise the text would be drawn twice.
    secondary_ = app.button(
        panel_, QString(),
        [self] {
            if (self)
                self->secondary_pressed();
        },
        false);
    secondary_->setObjectName(QStringLiteral("WelcomeCard"));
    secondary_->setMinimumHeight(SECONDARY_MIN_HEIGHT);
    secondary_->idle_box = app.style(Style::TRANSPARENT);
    secondary_->setToolTip(secondary_caption());
    // The caption lies over the button as an underlined text link and lets
    // the pointer through to it.
    auto *over = new QVBoxLayout(secondary_);
    over->setContentsMargins(0, 0, 0, 0);
    // Made without a parent; adding it to the layout below makes it a child of the button.
    TextLabel *link = app.text(nullptr, secondary_caption(), SECONDARY_TEXT_SIZE);
    QFont link_font = AppFonts::sized(app.medium_font, SECONDARY_TEXT_SIZE);
    link_font.setUnderline(true);
    link->setFont(link_font);
    link->set_alignment(Qt::AlignCenter);
    link->setObjectName(QStringLiteral("WelcomeCardText"));
    over->addWidget(link);
    app.ignore_pointer(link);
    secondary_->refresh_look();

    TextLabel *footer = app.text(panel_, footer_text(), FOOTER_SIZE, Style::MUTED);
    footer->setObjectName(QStringLiteral("WelcomeFooter"));
    footer->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
}

// Creates the bubble and its one label. The label's object name is also how a derived dialog finds
// it to change the font.
void WelcomeDialog::build_bubble() {
    bubble_ = new SpeechBubble(frame());
    // The language decides the size: 25 for Slovak, 19 for every other.
    const bool slovak = AppLocale::current_code() == QLatin1String("sk");
    TextLabel *speech =
        app.text(bubble_, bubble_text(), slovak ? SLOVAK_BUBBLE_SIZE : OTHER_BUBBLE_SIZE);
    speech->setObjectName(QStringLiteral("WelcomeSpeech"));
    speech->set_alignment(Qt::AlignCenter);
}

// The default content, added from top to bottom. An override receives the same empty column and
// needs to add no stretch of its own.
void WelcomeDialog::build_content(QWidget *content) {
    heading_pill(content, QStringLiteral("VITAJTE V TILVORA"));
    intro(content, QStringLiteral("Kartu máte. Teraz z nej niečo vyťažte."));
    benefit(content, QStringLiteral("gift"), QStringLiteral("−15 % na privítanie"),
            QStringLiteral("Váš prvý kupón už čaká v aplikácii."));
    benefit(content, QStringLiteral("welcome-coins"), QStringLiteral("Odmeny za vaše nákupy"),
            QStringLiteral("Za nákupy nad 20 € zbierate ďalšie kupóny."));
    benefit(content, QStringLiteral("welcome-phone"), QStringLiteral("Karta vždy poruke"),
            QStringLiteral("Pri pokladni stačí ukázať telefón."));
}

QString WelcomeDialog::bubble_text() const {
    return QStringLiteral("Tak,\na ste naši.");
}

QString WelcomeDialog::primary_caption() const {
    return QStringLiteral("Pozrieť môj kupón →");
}

// This string is what listeners of finished() receive, so it is an identifier and not a text to
// translate.
QString WelcomeDialog::primary_destination() const {
    return QStringLiteral("coupon");
}

QString WelcomeDialog::secondary_caption() const {
    return QStringLiteral("Najprv si pozriem kartu");
}

QString WelcomeDialog::secondary_destination() const {
    return QStringLiteral("card");
}

// Reports the choice and does not close the dialog itself.
void WelcomeDialog::primary_pressed() {
    emit finished(primary_destination());
}

void WelcomeDialog::secondary_pressed() {
    emit finished(secondary_destination());
}

QString WelcomeDialog::footer_text() const {
    return QStringLiteral("Jednorazové kupóny · Podmienky v aplikácii");
}

// Wraps the heading in a panel of its own whose box supplies the fill and the padding, hence the
// zero layout margins. The label is returned, not the pill, so a caller can adjust the text.
TextLabel *WelcomeDialog::heading_pill(QWidget *parent, const QString &heading) {
    auto *pill = new BoxPanel(parent);
    pill->setObjectName(QStringLiteral("WelcomePill"));
    StyleBox box = app.style(Style::AQUA);
    box.set_radius(PILL_RADIUS);
    box.margins = QMargins(14, 6, 14, 6);
    pill->set_box(box);
    auto *layout = new QVBoxLayout(pill);
    layout->setContentsMargins(0, 0, 0, 0);
    TextLabel *label = app.text(pill, heading, metrics().heading_size);
    label->setObjectName(QStringLiteral("WelcomeHeading"));
    label->setFont(AppFonts::sized(app.bold_font, metrics().heading_size));
    label->set_alignment(Qt::AlignCenter);
    MainApp::append(parent, pill);
    return label;
}

TextLabel *WelcomeDialog::intro(QWidget *parent, const QString &value) {
    TextLabel *label = app.text(parent, value, metrics().intro_size);
    label->setObjectName(QStringLiteral("WelcomeIntro"));
    label->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// One row with the disc at its natural width on the left and the two texts sharing the rest, both
// centred vertically. The row has a minimum height but no maximum, so a longer translation can
// wrap and make it taller.
void WelcomeDialog::benefit(QWidget *parent, const QString &icon, const QString &heading,
                            const QString &description) {
    const Metrics &m = metrics();
    QWidget *line = app.row(parent, m.benefit_spacing);
    line->setObjectName(QStringLiteral("WelcomeBenefit"));
    line->setMinimumHeight(m.benefit_min_height);
    auto *disc = new BenefitDisc(icon, m.disc_diameter, line);
    auto *layout = static_cast<QBoxLayout *>(line->layout());
    layout->addWidget(disc, 0, Qt::AlignVCenter);
    QWidget *texts = app.column(line, m.benefit_text_spacing);
    // Relies on app.column() having put the texts into the row's layout, since indexOf() finds
    // nothing otherwise.
    layout->setStretch(layout->indexOf(texts), 1);
    layout->setAlignment(texts, Qt::AlignVCenter);
    TextLabel *title = app.text(texts, heading, m.benefit_heading_size);
    title->setFont(AppFonts::sized(app.bold_font, m.benefit_heading_size));
    app.text(texts, description, m.benefit_description_size, Style::MUTED);
}

// Places every part from the placement rule and then lets the panel and bubble grow where their
// content needs more. It can be called any number of times, as it starts from the rule each time
// and not from the last geometry.
void WelcomeDialog::lay_out() {
    // A resize can arrive before enter_screen() has built anything.
    if (!panel_)
        return;
    const Placement rule = placement_for(app.size());
    frame()->setGeometry(rule.frame);
    // A part whose content needs more room than the rule gives takes it.
    QRect panel = rule.panel;
    // Grows to the right and downwards, since the top left corner stays. If the rule gives 508
    // high and the content needs 530, the panel becomes 530.
    panel.setSize(panel.size().expandedTo(panel_->minimumSizeHint()));
    panel_->setGeometry(panel);
    // Rounded to whole pixels first, then widened if needed, and the height is asked for last
    // because wrapping depends on the final width. When the text needs 110 at that width, the
    // rule's 94 gives way to 110.
    QRect bubble = rule.bubble.toRect();
    bubble.setSize(bubble.size().expandedTo(bubble_->minimumSizeHint()));
    // A wrapped speech text needs more lines at the bubble's width than its
    // minimum size tells.
    bubble.setHeight(std::max(bubble.height(), bubble_->heightForWidth(bubble.width())));
    bubble_->setGeometry(bubble);
    mascot_->setGeometry(rule.mascot);
    close_button_->setGeometry(rule.close_button);
    // The order matters: the close button is raised last and so stays clickable above the mascot.
    mascot_->raise();
    close_button_->raise();
}

// Does nothing while the dialog or the button is hidden, as a queued call may come after the
// dialog has been hidden.
void WelcomeDialog::focus_primary() {
    if (isVisible() && primary_ && primary_->isVisible())
        primary_->setFocus(Qt::OtherFocusReason);
}

bool WelcomeDialog::focusNextPrevChild(bool next) {
    // Close button -> primary -> secondary -> close button, and back; an
    // action a derived dialog hides or takes out of the focus is passed over.
    QList<QWidget *> order;
    // The buttons are null until they are built, hence the first test.
    for (QWidget *widget : {static_cast<QWidget *>(close_button_), static_cast<QWidget *>(primary_),
                            static_cast<QWidget *>(secondary_)}) {
        if (widget && widget->isVisible() && widget->focusPolicy() != Qt::NoFocus)
            order << widget;
    }
    // Returning true without a target holds the focus here instead of letting it move to widgets
    // behind the dialog.
    if (order.isEmpty())
        return true;
    // Steps through the list with wrap-around. With three entries, forward from 2 gives (2 + 1) %
    // 3 = 0 and backward from 0 gives (0 + 2) % 3 = 2. Adding count - 1 instead of subtracting 1
    // avoids a negative remainder. If the focus is elsewhere, the index is -1 and the walk starts
    // at the first or last entry.
    const qsizetype at = order.indexOf(focusWidget());
    const qsizetype count = order.size();
    const qsizetype target =
        at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    order[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void WelcomeDialog::resizeEvent(QResizeEvent *event) {
    // The base handles the resize first, and the parts are then placed for the new size.
    DialogLayer::resizeEvent(event);
    lay_out();
}

bool WelcomeDialog::eventFilter(QObject *watched, QEvent *event) {
    if ((watched == panel_ || watched == bubble_) && event->type() == QEvent::LayoutRequest) {
        // A new minimum size of the panel or the bubble places the parts anew.
        QPointer<WelcomeDialog> self = this;
        // Queued because a filter sees the request before the widget itself does. Laying out at
        // once would read the old minimum size.
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self)
                    self->lay_out();
            },
            Qt::QueuedConnection);
    }
    // The event is passed on in every case, so the panel and the bubble still process their own
    // layout request.
    return DialogLayer::eventFilter(watched, event);
}
