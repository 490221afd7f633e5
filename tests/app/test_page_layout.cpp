// Every page, signed out and with the richest member, and the dialogs and the
// busy overlay over a page, in every language at the two narrowest phone
// widths: each visible text keeps its words whole, is not clipped and lies on
// no other text.

#include "app_harness.h"
#include "layout_check.h"

#include "app/dialogs/reward_dialog.h"
#include "app/dialogs/welcome_dialog.h"
#include "locale/localization.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// Each width multiplies the rows of every_page_data by both members and every language. The height
// is Style::PHONE_SIZE's in every row, so only the width varies.
const QList<int> WIDTHS = {360, 390};

// Puts into the app state what a page shows, as the way to it would.
using Prepare = std::function<void(MainApp &)>;

// Default for Page::prepare. every_page calls prepare without testing it, and calling an empty
// std::function would throw.
void no_preparation(MainApp &) {}

// The old code is cleared before the search, so with no unused coupon the page is laid out with an
// empty code instead of one left from an earlier choice.
void first_coupon(MainApp &app) {
    app.selected_coupon_code.clear();
    for (const CouponRecord &coupon : app.rewards.coupons) {
        if (!coupon.used) {
            app.selected_coupon_code = coupon.code;
            break;
        }
    }
}

// The factories return lambdas that hold their argument by value, because PAGES keeps them long
// after the factory has returned.
Prepare coupon_history(bool used) {
    return [used](MainApp &app) { app.used_filter = used; };
}

// show_screen is given nothing but a destination name, so the chosen item and the origin have to
// be in the app state before it runs.
Prepare news_item(int index) {
    return [index](MainApp &app) {
        app.selected_news = index;
        app.news_origin = QStringLiteral("news");
    };
}

// Same scheme as news_item. In PAGES index 0 stands for the welcome coupon and 1 to 3 for the
// rewards.
Prepare reward_banner(int index) {
    return [index](MainApp &app) {
        app.selected_reward_banner = index;
        app.reward_banner_origin = QStringLiteral("coupons");
    };
}

// app.verified is read when the page is prepared, not when PAGES is built, because one table
// serves the signed-out and the signed-in rows. Signed out, the id is dropped and both support
// entries show the page without a thread.
Prepare support_thread(const QString &id) {
    return [id](MainApp &app) { app.selected_support_id = app.verified ? id : QString(); };
}

// The list may be empty, and first() must not be called on an empty list; the key is then empty
// too.
void first_store(MainApp &app) {
    const QList<StoreRecord> stores = app.current_store_records();
    app.contact_store = stores.isEmpty() ? QString() : stores.first().store_key;
}

// One page to lay out. every_page runs prepare, then shows destination. An entry without a prepare
// in PAGES gets no_preparation through the member default.
struct Page {
    QString destination;
    QString variant; // names a second state of one destination
    Prepare prepare = no_preparation;
};

// Every destination at least once; the pages whose content depends on a
// choice once per choice.
const QList<Page> PAGES = {
    {"welcome", {}},
    {"register", {}},
    {"account_pending", {}},
    {"password_recovery", {}},
    {"login", {}},
    {"reset", {}},
    {"support", "new message", support_thread({})},
    {"support", "thread", support_thread(tilvora::test::fixture_id(31))}, // the rich member's
    {"home", {}},
    {"news", {}},
    {"news_detail", "first", news_item(0)},
    {"news_detail", "second", news_item(1)},
    {"card", {}},
    {"levels", {}},
    {"checkout", {}},
    {"coupons", "available", coupon_history(false)},
    {"coupons", "history", coupon_history(true)},
    {"coupon_detail", {}, first_coupon},
    {"reward_rules", "welcome coupon", reward_banner(0)},
    {"reward_rules", "first reward", reward_banner(1)},
    {"reward_rules", "second reward", reward_banner(2)},
    {"reward_rules", "third reward", reward_banner(3)},
    {"gift", {}},
    {"profile", {}},
    {"notifications", {}},
    {"settings", {}},
    {"language", {}},
    {"personal", {}},
    {"stores", {}},
    {"store_contact", {}, first_store},
    {"delete", {}},
    {"terms", {}},
    {"privacy", {}},
    {"help", {}},
};

// Names the page in fault lines: "coupons" with variant "history" becomes "coupons (history)", and
// "home" stays "home". Without the variant, faults of the two coupon pages could not be told
// apart.
QString page_name(const Page &page) {
    return page.variant.isEmpty() ? page.destination
                                  : QStringLiteral("%1 (%2)").arg(page.destination, page.variant);
}

// A popup would lie over the page; the dialogs are checked by themselves.
void hold_back_popups(MainApp &app) {
    // Works on the notices present at the call, so every_page calls it after the sign-in and
    // before the first page.
    for (const NoticeRecord &notice : app.member_notices)
        app.reward_popups_shown.insert(notice.id);
}

// Lowers the flag before asking for the dialog, so an earlier showing is not on record. A null
// welcome_dialog is reported by every_page as not opened.
QWidget *registration_welcome(MainApp &app) {
    app.welcome_shown = false;
    app.show_registration_welcome();
    return app.welcome_dialog;
}

// Shared by the coupon, gift and message popups. The dialog is built directly from the record, and
// app.reward_dialog points to it before it is added to the app.
DialogLayer *popup(MainApp &app, RewardDialog::Reward reward, const QString &kind) {
    auto *dialog = new RewardDialog(app, std::move(reward), kind, QStringLiteral("layout"));
    app.reward_dialog = dialog;
    app.add_dialog(dialog);
    return dialog;
}

QWidget *coupon_popup(MainApp &app) {
    for (const CouponRecord &coupon : app.rewards.coupons) {
        // A welcome coupon is passed over even when unused; the first other unused coupon is
        // opened.
        if (!coupon.used && coupon.kind != QLatin1String("welcome"))
            return popup(app, coupon, QStringLiteral("coupon"));
    }
    // every_page turns a null into a "not opened" fault, so the rich member's data must keep such
    // a coupon or the row fails.
    return nullptr;
}

QWidget *gift_popup(MainApp &app) {
    if (app.personal_gifts.isEmpty())
        return nullptr;
    return popup(app, app.personal_gifts.first(), QStringLiteral("gift"));
}

QWidget *message_popup(MainApp &app) {
    for (const NoticeRecord &notice : app.member_notices) {
        // Notices of other kinds are skipped; the first message gives its id, title and body to
        // the popup.
        if (notice.kind == QLatin1String("message"))
            return popup(app, MessageReward{notice.id, notice.title, notice.body},
                         QStringLiteral("message"));
    }
    return nullptr;
}

// The busy state stays on after this returns, because the overlay must be there while it is
// checked. every_page switches it off afterwards.
QWidget *busy_overlay(MainApp &app) {
    app.set_account_busy(true);
    return app.busy_overlay();
}

// open returns the widget to check, or null when it could not be opened. With verified_only left
// at true a layer is skipped signed out, so those rows check the busy overlay alone.
struct Layer {
    QString name;
    std::function<QWidget *(MainApp &)> open;
    bool verified_only = true;
};

// What lies over a page, opened over the home page.
const QList<Layer> LAYERS = {
    {"welcome dialog", registration_welcome},
    {"coupon popup", coupon_popup},
    {"gift popup", gift_popup},
    {"message popup", message_popup},
    {"busy overlay", busy_overlay, false},
};

} // namespace

// every_page does the real work on the rows of every_page_data. The other two tests guard it: one
// fails when PAGES misses a destination, the other when the checker no longer sees known faults,
// in which case every_page would pass without proving anything.
class PageLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once after the last test function, when the harness of each row is already
    // destroyed.
    void cleanupTestCase() { QVERIFY(tilvora::test::network_threads_ended()); }
    void every_destination_is_checked();
    void every_page_data();
    void every_page();
    void checker_finds_faults();
};

void PageLayoutTest::every_destination_is_checked() {
    QStringList checked;
    for (const Page &page : PAGES) {
        // A destination with several variants counts once, at its first place: the two "support"
        // entries give one name.
        if (!checked.contains(page.destination))
            checked << page.destination;
    }
    // Lists are compared element by element, so PAGES must also keep the order of
    // MainApp::DESTINATIONS. A new destination goes in at the same position.
    QCOMPARE(checked, MainApp::DESTINATIONS);
}

void PageLayoutTest::every_page_data() {
    QTest::addColumn<QString>("member"); // "" for signed out
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    for (const QString &member : {QString(), QStringLiteral("rich")}) {
        for (QStringView code : AppLocale::CODES) {
            for (int width : WIDTHS) {
                const QString row =
                    QStringLiteral("%1 %2 %3")
                        .arg(member.isEmpty() ? QStringLiteral("signed out") : member)
                        .arg(code)
                        .arg(width);
                // The row name, such as "rich de 390", tells which combination failed.
                QTest::newRow(qPrintable(row)) << member << code.toString() << width;
            }
        }
    }
}

// Each page is built once per member, language and width, and all of its
// texts are checked in one pass; every fault of the row is reported.
void PageLayoutTest::every_page() {
    QFETCH(QString, member);
    QFETCH(QString, language);
    QFETCH(int, width);

    UiHarness::Options options;
    // Language and size go in through the options, so the app starts with them instead of being
    // switched later.
    options.saved_language = language;
    options.window_size = QSize(width, Style::PHONE_SIZE.height());
    UiHarness ui(options);
    // A fixed day: the home page's name-day line follows the date.
    ui.set_now(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    if (!member.isEmpty())
        QVERIFY(ui.sign_in_member(member));
    // The sign-in must not have changed the language, or the row would check another one under
    // this row's name.
    QCOMPARE(AppLocale::current_code(), language);
    MainApp &app = ui.app();
    // A window cannot shrink below its minimum size. Content that forced it wider would otherwise
    // hide the very faults looked for.
    QCOMPARE(app.width(), width);
    hold_back_popups(app);

    QStringList faults;
    // Pictures and loads from the backend take their place first.
    const auto check = [&](const QString &name, QWidget *part) {
        // The result is ignored on purpose of the flow: after 3000 ms the check runs on whatever
        // stands there.
        ui.wait_until([&] { return app.waits_in_flight() == 0; }, 3000);
        ui.flush();
        // For a page the second argument is the app itself, for a layer the widget laid over it.
        for (const LayoutCheck::Fault &fault : LayoutCheck::check(&app, part))
            faults << QStringLiteral("%1 [%2, %3 px]: %4")
                          .arg(name, language)
                          .arg(width)
                          .arg(fault.describe());
    };
    for (const Page &page : PAGES) {
        // The state must be set before show_screen, which builds the page from it.
        page.prepare(app);
        app.show_screen(page.destination);
        check(page_name(page), &app);
    }
    for (const Layer &layer : LAYERS) {
        if (layer.verified_only && member.isEmpty())
            continue;
        // Home is shown anew for each layer, so none is opened over the last page of PAGES.
        app.show_screen(QStringLiteral("home"));
        ui.flush();
        QPointer<QWidget> shown = layer.open(app);
        // A layer that failed to open becomes a fault line, and the remaining layers are still
        // checked.
        if (shown)
            check(layer.name, shown);
        else
            faults << QStringLiteral("%1: not opened").arg(layer.name);
        // Takes back what busy_overlay switched on, before the next layer opens.
        app.set_account_busy(false);
    }
    if (!faults.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1 layout faults:\n").arg(faults.size()) +
                         faults.join(QLatin1Char('\n'))));
}

// The checker itself on widgets made to fail: a compound split for want of
// width, a label cut short, and two labels on each other.
void PageLayoutTest::checker_finds_faults() {
    // The children belong to root, which deletes them when the test returns.
    QWidget root;
    root.resize(300, 300);
    QFont font;
    font.setPixelSize(30);
    // Text and place are explicit for each label, so each fault below follows from the numbers
    // alone.
    const auto label = [&font](QWidget *parent, const QString &text, QRect rect) {
        auto *made = new TextLabel(parent);
        made->setFont(font);
        made->setText(text);
        made->setGeometry(rect);
        return made;
    };
    // Thirty letters in 200 px leave under 7 px a letter, too little at a 30 px font, so the
    // single word has to break.
    TextLabel *narrow =
        label(&root, QStringLiteral("Benachrichtigungseinstellungen"), QRect(0, 0, 200, 200));
    // A box 20 px high cannot hold a line of a 30 px font.
    TextLabel *short_label =
        label(&root, QStringLiteral("eins zwei drei vier"), QRect(0, 210, 120, 20));
    // Covers y 205 to 244 and so lies across the label above it, which takes y 210 to 229 at the
    // same x.
    TextLabel *on_top = label(&root, QStringLiteral("drei"), QRect(0, 205, 120, 40));
    // The control: it fits and touches nothing, and the loop below fails if it is reported.
    label(&root, QStringLiteral("Gut"), QRect(200, 250, 100, 40));
    auto *panel = new QWidget(&root);
    panel->setGeometry(200, 0, 100, 100);
    // Starts at 60 in a panel 100 wide and is 80 wide, so 40 px stick out on the right.
    label(panel, QStringLiteral("Rand"), QRect(60, 0, 80, 40));

    auto *edit = new QLineEdit(&root);
    edit->setPlaceholderText(QStringLiteral("Eine sehr lange Vorgabe für ein kleines Feld"));
    // A placeholder is no label, so this shows that the checker looks into input fields as well.
    edit->setGeometry(200, 110, 90, 40);
    root.show();

    QStringList kinds;
    for (const LayoutCheck::Fault &fault : LayoutCheck::check(&root)) {
        kinds << fault.kind + QLatin1Char(' ') + fault.text;
        QVERIFY2(fault.text != QLatin1String("Gut"), qPrintable(fault.describe()));
    }
    QVERIFY2(kinds.contains(QStringLiteral("broken word Benachrichtigungseinstellungen")),
             qPrintable(kinds.join(QLatin1Char('\n'))));
    QVERIFY2(kinds.contains(QStringLiteral("clipped eins zwei drei vier")),
             qPrintable(kinds.join(QLatin1Char('\n'))));
    QVERIFY2(kinds.contains(QStringLiteral("overlap eins zwei drei vier")),
             qPrintable(kinds.join(QLatin1Char('\n'))));
    QVERIFY2(kinds.contains(QStringLiteral("outside Rand")),
             qPrintable(kinds.join(QLatin1Char('\n'))));
    QVERIFY2(kinds.contains(QStringLiteral("clipped Eine sehr lange Vorgabe für ein kleines Feld")),
             qPrintable(kinds.join(QLatin1Char('\n'))));

    // Wrapped at a blank or at a soft hyphen, which shows a hyphen: no fault.
    short_label->hide();
    // With the faulty widgets hidden, just narrow and the control label stay visible, and any
    // fault left comes from the wrapping.
    on_top->hide();
    panel->hide();
    edit->hide();
    for (const QString &text : {QStringLiteral("Benachrichtigung und Einstellung"),
                                QStringLiteral("Benachrichtigungs\u00adeinstellungen")}) {
        narrow->setText(text);
        // Ends above y 200, clear of the control label at y 250.
        narrow->setGeometry(0, 0, 300, 200);
        // Proves that the text really wraps at 300 px; on one line, the absence of faults would
        // say nothing.
        QCOMPARE(narrow->heightForWidth(300) > QFontMetrics(font).height(), true);
        const QList<LayoutCheck::Fault> none = LayoutCheck::check(&root);
        QVERIFY2(none.isEmpty(), qPrintable(none.isEmpty() ? QString() : none.first().describe()));
    }
}

QTEST_MAIN(PageLayoutTest)
#include "test_page_layout.moc"
