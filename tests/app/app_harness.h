#pragma once

// The UI test harness: a MainApp at phone size in the offscreen platform,
// with its account service configured for the member backend test server.
// Widgets are found by their Slovak source text (in whatever language is
// shown) or by object name, and are clicked, typed into and dragged through
// the window, so the pointer rules and the page's layers decide what is hit,
// as on a phone. Frames are advanced by a given duration; flush() runs the
// work queued for the end of the frame and frees what was released.

#include "app/shell/main_app.h"
#include "backend/backend_server.h"
#include "backend/member_fixtures.h"

#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class AccountService;
class QLineEdit;

class UiHarness {
public:
    struct Options {
        // Start with the account service configured for the test server.
        bool configured = true;
        // Make the service a top-level object named TilvoraAccounts before
        // the app starts, as another part of the program would.
        bool preexisting_service = false;
        // The language saved on the device before the start ("" for none).
        QString saved_language;
        bool start = true;
        // The setting tilvora/accounts/email_flows_enabled: registration and
        // recovery e-mails can be sent from the start.
        bool email_flows = true;
        // The window's size (a phone held upright by default).
        QSize window_size = Style::PHONE_SIZE;
    };

    UiHarness();
    explicit UiHarness(Options options);
    ~UiHarness();
    UiHarness(const UiHarness &) = delete;
    UiHarness &operator=(const UiHarness &) = delete;

    tilvora::test::BackendServer &server() { return *server_; }
    MainApp &app() { return *app_; }
    AccountService *accounts() const;
    QString settings_path() const { return settings_path_; }

    // Runs the app's start-up and the end of its first frame.
    void start();

    // Signs a fixture member in through the app's own sign-in flow, which
    // applies the snapshot the backend answers; the member lands on "home",
    // registered and verified. The fixture's stored language is the one the
    // app shows, so the sign-in keeps it. False when the app refused.
    bool sign_in_member(const QString &fixture = QStringLiteral("new"));
    // The same with a snapshot the test gives, stored for the fixture's
    // account and answered as it is.
    bool sign_in_with_snapshot(const QJsonObject &snapshot);
    // Runs the app's sign-in flow to its end with these credentials.
    void run_login(const QString &email, const QString &password);

    // --- finding ---
    // Visible widgets showing the source text in the current language (or
    // exactly as given, for texts shown untranslated).
    QList<QWidget *> find_all_text(const QString &source) const;
    QWidget *find_text(const QString &source) const;
    template <typename T> T *find(const QString &object_name) const {
        return app_->findChild<T *>(object_name);
    }
    // The text field that the kit's `field` built under this caption.
    QLineEdit *field(const QString &caption) const;
    // Text of a text label, button or check box; "" for others.
    static QString text_of(const QWidget *widget);

    // --- acting ---
    // A tap at the widget's centre, hit-tested through the window.
    void click(QWidget *widget);
    bool click_text(const QString &source);
    // Types text at the end of the field as a member would (any script; the
    // edit signals fire); replace_text replaces what the field holds.
    void type(QLineEdit *field, const QString &text);
    void replace_text(QLineEdit *field, const QString &text);
    // Scrolls every scroll area around the widget until it is on screen.
    void scroll_into_view(QWidget *widget);
    // Presses at the widget's centre, moves by `delta` in steps and lets go.
    void drag(QWidget *widget, QPoint delta);
    void press_back();
    void press_cancel();
    // The application loses and regains its focus, as the platform reports
    // a member who comes back to the app.
    void regain_focus();

    // --- time ---
    // Frames of `step` seconds until `seconds` have passed; each frame's
    // end-of-frame work runs.
    void advance(double seconds, double step = 1.0 / 60.0);
    void flush();
    // Spins the event loop (for backend answers) until done() or timeout.
    bool wait_until(const std::function<bool()> &done, int timeout_ms = 5000);

    // The app's clock stands at `now` until set again (the system clock
    // before the first call).
    void set_now(const QDateTime &now);

    // Outside links the app opened (maps, tel:, mailto:), in order; with
    // fail_links(true) every opening reports failure.
    const QList<QUrl> &opened_links() const { return opened_links_; }
    void fail_links(bool fail);

    QImage screenshot();

private:
    void write_settings();

    QTemporaryDir dir_;
    QString settings_path_;
    std::unique_ptr<tilvora::test::BackendServer> server_;
    std::unique_ptr<MainApp> app_;
    Options options_;
    QDateTime now_;
    QList<QUrl> opened_links_;
    bool links_fail_ = false;
};
