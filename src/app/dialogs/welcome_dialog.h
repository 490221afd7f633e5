#pragma once

// The modal dialog that greets a member whose registration has just been
// completed: a mascot with a speech bubble above a white panel with a
// heading, three benefits and two ways on (the welcome coupon, the card), or
// a plain close. It sends nothing and changes no member state; it reports
// where the member wants to go through `finished`.
//
// A derived dialog (the reward popup) keeps the backdrop, the frame with its
// layout rule, the mascot, the bubble, the actions, the close paths, the
// focus order and the once-only report, and replaces the content and the
// texts through the protected hooks below.

#include "app/kit/dialog_layer.h"

#include <QPointer>
#include <QString>

class BoxPanel;
class KitButton;
class MainApp;
class QScrollArea;
class TextLabel;

class WelcomeDialog : public DialogLayer {
    Q_OBJECT
public:
    // Sizes of the normal and the compact (Hungarian) layout.
    struct Metrics {
        int panel_top_margin;
        int content_spacing;
        int heading_size;
        int intro_size;
        int benefit_spacing;
        int benefit_min_height;
        int disc_diameter;
        int benefit_text_spacing;
        int benefit_heading_size;
        int benefit_description_size;
        int primary_text_size;
    };
    static const Metrics NORMAL;
    static const Metrics COMPACT;

    explicit WelcomeDialog(MainApp &app, QWidget *parent = nullptr);

    // Builds every widget; MainApp::add_dialog calls it once as the dialog
    // enters the screen. Lays out once and queues a second layout and the
    // focus for the end of the frame.
    void enter_screen() override;
    // Places frame, panel, mascot, bubble and close button by the window's size.
    void lay_out();
    // Gives the focus to the primary action while both are still shown.
    void focus_primary();

    bool compact_layout() const { return compact_; }
    const Metrics &metrics() const { return compact_ ? COMPACT : NORMAL; }
    BoxPanel *panel() const { return panel_; }
    QWidget *bubble() const { return bubble_; }
    QWidget *mascot() const { return mascot_; }
    KitButton *close_button() const { return close_button_; }
    KitButton *primary() const { return primary_; }
    KitButton *secondary() const { return secondary_; }

    // The rule's numbers for a window of `window` size, frame-relative
    // except the frame itself.
    struct Placement {
        QRect frame;
        QRect panel;
        QRect mascot;
        QRectF bubble;
        QRect close_button;
    };
    static Placement placement_for(QSize window);

protected:
    // --- hooks of a derived dialog ---
    // Fills the scrolling content column (WelcomeBenefitsContent).
    virtual void build_content(QWidget *content);
    virtual QString bubble_text() const;
    virtual QString primary_caption() const;
    virtual QString primary_destination() const;
    virtual QString secondary_caption() const;
    virtual QString secondary_destination() const;
    virtual QString footer_text() const;
    // What a press of an action does: by default each reports its
    // destination directly, not through request_close.
    virtual void primary_pressed();
    virtual void secondary_pressed();

    // --- builders for the content ---
    // The pill in the primary colour with a bold, centred heading.
    TextLabel *heading_pill(QWidget *parent, const QString &heading);
    // A centred intro line.
    TextLabel *intro(QWidget *parent, const QString &value);
    // One benefit row: a pale disc with the icon of `icon` (a key of the
    // icon cache), the heading and under it the description.
    void benefit(QWidget *parent, const QString &icon, const QString &heading,
                 const QString &description);

    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    MainApp &app;

private:
    void build_panel();
    void build_bubble();

    bool compact_ = false;
    bool built_ = false;
    BoxPanel *panel_ = nullptr;
    QWidget *bubble_ = nullptr;
    QWidget *mascot_ = nullptr;
    KitButton *close_button_ = nullptr;
    KitButton *primary_ = nullptr;
    KitButton *secondary_ = nullptr;
};
