// Signed reward images: the storage path form, the signing request, link
// rewriting, the bare download, the picture checks and the FIFO cache.

#include "account_test_support.h"
#include "member/reward_image_decoder.h"

#include <QBuffer>

using namespace account_test;

// Lets a scripted answer be used as a column type in the data tables below.
Q_DECLARE_METATYPE(tilvora::test::ScriptedAnswer)

namespace {

// The signing request and the download share one path and differ only in the method. Tests that
// hold or count just one of them use the constants with a method in front.
const QString SIGN_ROUTE = u"/storage/v1/object/sign/tilvora-media/*"_s;
const QString GET_ROUTE = u"GET /storage/v1/object/sign/tilvora-media/*"_s;
const QString SIGN_POSTS = u"POST /storage/v1/object/sign/tilvora-media/*"_s;

// Pads n with zeros to the 12 digits of the last UUID group. For example, 21 gives
// gift/00000000-0000-4000-8000-000000000021.webp, so different numbers give different, well-formed
// paths.
QString image_path(int n, const QString &folder = u"gift"_s) {
    // 36 characters of lower-case hex digits and "-", like a UUID.
    return folder + u"/" + u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')) + u".webp";
}

// Encodes a plain picture in memory. Without a plugin for the format, save() writes no picture,
// which initTestCase() detects for WebP.
QByteArray encoded(int width, int height, const char *format = "WEBP") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 10);
    return bytes;
}

} // namespace

// Every test has its own Harness and therefore an empty cache and an empty log. Most follow one
// path: the service asks for a signed link, checks it, downloads the picture, decodes it and
// caches it by storage path.
class TestAccountRewardImages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fetches_through_a_bare_signed_download();
    void storage_path_form_data();
    void storage_path_form();
    void signed_out_sends_nothing();
    void link_rewriting_data();
    void link_rewriting();
    void download_answers_data();
    void download_answers();
    void refused_signing_is_not_retried();
    void cache_drops_the_first_inserted();
    void clearing_during_a_held_request_data();
    void clearing_during_a_held_request();
    void cleanupTestCase();

private:
    // Encoded once in initTestCase(). Qt Test runs all slots on the same object, so the bytes stay
    // available to every test.
    QByteArray small_webp_;
};

void TestAccountRewardImages::initTestCase() {
    small_webp_ = encoded(12, 8);
    // A WebP file starts with the RIFF container mark. If this check fails, Qt Test skips the
    // remaining tests, so a missing plugin shows up as one clear message.
    QVERIFY2(small_webp_.startsWith("RIFF"), "the WebP image plugin is missing");
}

void TestAccountRewardImages::fetches_through_a_bare_signed_download() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    const QString path = image_path(1);
    h.server.put_object(path, small_webp_);

    const QImage image = finish(h.service.reward_image(path));
    QCOMPARE(image.size(), QSize(12, 8));
    // One request signs the path and one downloads the picture. The requests of the earlier
    // sign-in are not part of this count.
    QCOMPARE(h.server.request_count(), 2);

    const LoggedRequest &sign = h.server.requests().at(0);
    QCOMPARE(sign.method, QByteArray("POST"));
    QCOMPARE(sign.path(), u"/storage/v1/object/sign/tilvora-media/"_s + path);
    // The body is compared byte by byte, so the lifetime of 120 seconds and the compact JSON form
    // are both fixed here.
    QCOMPARE(sign.body, QByteArray(R"({"expiresIn":120})"));
    QCOMPARE(sign.bearer(), h.server.last_access_token());

    const LoggedRequest &get = h.server.requests().at(1);
    QCOMPARE(get.method, QByteArray("GET"));
    QCOMPARE(get.path(), sign.path());
    // The token in the link is what authorises the download. The API key, the access token and
    // cookies must therefore stay out of this request.
    QVERIFY(!get.query_item(u"token"_s).isEmpty());
    for (const char *header : {"apikey", "Authorization", "Content-Type", "Cookie"})
        QVERIFY2(!get.has_header(header), header);
    QVERIFY(get.body.isEmpty());

    // A hit costs no request.
    QCOMPARE(finish(h.service.reward_image(path)).size(), QSize(12, 8));
    QCOMPARE(h.server.request_count(), 2);
    QCOMPARE(h.service.media_cache_size(), 1);
}

// The refused rows each depart from the accepted form, most of them in a single point, so a
// failing row points to the rule that was lost.
void TestAccountRewardImages::storage_path_form_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");

    const QString id = u"0123abcd-ef45-6789-abcd-ef0123456789"_s;
    QTest::newRow("gift") << u"gift/"_s + id + u".webp" << true;
    QTest::newRow("coupon") << u"coupon/"_s + id + u".webp" << true;
    QTest::newRow("banner") << u"banner/"_s + id + u".webp" << true;
    // In many regular expression dialects "$" also matches before a final line break. This row
    // fails if the check relies on that instead of the true end of the text.
    QTest::newRow("trailing line break") << u"gift/"_s + id + u".webp\n" << false;
    QTest::newRow("capital letter") << u"gift/0123ABCD-ef45-6789-abcd-ef0123456789.webp"_s << false;
    // The id has 36 characters. This row cuts it to 35 and the next extends it to 37, so the
    // length is bounded on both sides.
    QTest::newRow("35 characters") << u"gift/"_s + id.left(35) + u".webp" << false;
    QTest::newRow("37 characters") << u"gift/"_s + id + u"0.webp" << false;
    QTest::newRow("folder gifts") << u"gifts/"_s + id + u".webp" << false;
    QTest::newRow("png") << u"gift/"_s + id + u".png" << false;
    QTest::newRow("leading slash") << u"/gift/"_s + id + u".webp" << false;
    QTest::newRow("climbing out") << u"gift/../../../../auth/v1/user/"_s + id.left(15) + u".webp"
                                  << false;
    QTest::newRow("letter beyond f")
        << u"gift/0123abcd-ef45-6789-abcd-ef012345678g.webp"_s << false;
}

void TestAccountRewardImages::storage_path_form() {
    QFETCH(QString, path);
    QFETCH(bool, accepted);

    QCOMPARE(AccountService::is_storage_path(path), accepted);
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    // The object is stored even under a malformed path, so a missing picture is due to the path
    // check and not to a missing object.
    h.server.put_object(path, small_webp_);
    const QImage image = finish(h.service.reward_image(path));
    QCOMPARE(!image.isNull(), accepted);
    // A refused path must be stopped before the signing request, hence 0 requests and not 1.
    QCOMPARE(h.server.request_count(), accepted ? 2 : 0);
}

void TestAccountRewardImages::signed_out_sends_nothing() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(finish(h.service.reward_image(image_path(1))).isNull());
    QCOMPARE(h.server.request_count(), 0);
}

void TestAccountRewardImages::link_rewriting_data() {
    // {base}: base_url, {path}: the storage path, {foreign}: a foreign server
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("downloads");

    // This form lacks the /storage/v1 prefix and the next one has it. The service has to turn both
    // into the same download target.
    QTest::newRow("object path") << u"/object/sign/tilvora-media/{path}?token=t1"_s << true;
    QTest::newRow("storage path") << u"/storage/v1/object/sign/tilvora-media/{path}?token=t1"_s
                                  << true;
    QTest::newRow("absolute, own backend")
        << u"{base}/storage/v1/object/sign/tilvora-media/{path}?token=t1"_s << true;
    QTest::newRow("absolute, foreign address")
        << u"{foreign}/storage/v1/object/sign/tilvora-media/{path}?token=t1"_s << false;
    QTest::newRow("another bucket") << u"/object/sign/other-bucket/{path}?token=t1"_s << false;
    QTest::newRow("public object path") << u"/object/public/tilvora-media/{path}"_s << false;
    // The same host is not enough for a link to count as the service's own backend.
    QTest::newRow("own host, other port")
        << u"https://127.0.0.1:1/storage/v1/object/sign/tilvora-media/{path}?token=t1"_s << false;
    QTest::newRow("empty") << QString() << false;
    // Dot segments would lead the download elsewhere on the backend.
    QTest::newRow("climbing out") << u"/object/sign/tilvora-media/../../../auth/v1/user?token=t1"_s
                                  << false;
    // %2e and %2E both stand for a dot, so a check on the raw text alone would miss these
    // segments.
    QTest::newRow("climbing out, percent-encoded")
        << u"/object/sign/tilvora-media/%2e%2e/%2E%2E/other-bucket/{path}?token=t1"_s << false;
    // %2F stands for a slash and %5C, in the next row, for a backslash. Once decoded, both can
    // split a name into further segments.
    QTest::newRow("climbing out, encoded slashes")
        << u"/object/sign/tilvora-media/gift%2F..%2F..%2Fother-bucket/{path}?token=t1"_s << false;
    QTest::newRow("climbing out, backslashes")
        << u"/object/sign/tilvora-media/gift%5C..%5C..%5Cother-bucket/{path}?token=t1"_s << false;
    // A single dot would not leave the folder, but it is refused too, which keeps the rule simple:
    // no dot segments at all.
    QTest::newRow("single dot segment")
        << u"/object/sign/tilvora-media/./{path}?token=t1"_s << false;
    QTest::newRow("dot segment at the end")
        << u"/storage/v1/object/sign/tilvora-media/{path}/..?token=t1"_s << false;
    QTest::newRow("absolute, climbing out")
        << u"{base}/storage/v1/object/sign/tilvora-media/%2e./{path}?token=t1"_s << false;
}

void TestAccountRewardImages::link_rewriting() {
    QFETCH(QString, link);
    QFETCH(bool, downloads);

    Harness h;
    QVERIFY(h.start());
    // The foreign server really runs, so a count of 0 means that the service sent it nothing, not
    // that a connection failed.
    BackendServer foreign;
    QVERIFY(foreign.start());
    QVERIFY(h.sign_in());
    const QString path = image_path(3);
    const QString signed_url = QString(link)
                                   .replace(u"{base}"_s, h.server.base_url())
                                   .replace(u"{path}"_s, path)
                                   .replace(u"{foreign}"_s, foreign.base_url());
    h.server.enqueue(SIGN_ROUTE,
                     ScriptedAnswer::json(200, QJsonObject{{u"signedURL"_s, signed_url}}));
    // A valid picture waits for every row, so where no image comes back the reason is the refused
    // link.
    h.server.enqueue(GET_ROUTE, ScriptedAnswer::raw(200, small_webp_, "image/webp"));

    const QImage image = finish(h.service.reward_image(path));
    QCOMPARE(!image.isNull(), downloads);
    QCOMPARE(foreign.request_count(), 0);
    const QList<LoggedRequest> gets = h.server.requests_to(GET_ROUTE);
    QCOMPARE(gets.size(), downloads ? 1 : 0);
    QCOMPARE(h.server.request_count(), downloads ? 2 : 1); // a refused link is never fetched
    // Whichever accepted form the link had, the request line must be the same, with the token
    // kept.
    if (downloads)
        QCOMPARE(QString::fromLatin1(gets.at(0).target),
                 u"/storage/v1/object/sign/tilvora-media/"_s + path + u"?token=t1");
}

void TestAccountRewardImages::download_answers_data() {
    QTest::addColumn<ScriptedAnswer>("answer");
    QTest::addColumn<QSize>("size"); // 0 x 0: no image

    // 1200 x 800 is the largest size accepted. The next two rows exceed one side each by a single
    // pixel, so both limits are tested separately.
    QTest::newRow("largest accepted")
        << ScriptedAnswer::raw(200, encoded(1200, 800), "image/webp") << QSize(1200, 800);
    QTest::newRow("one pixel too wide")
        << ScriptedAnswer::raw(200, encoded(1201, 800), "image/webp") << QSize(0, 0);
    QTest::newRow("one pixel too high")
        << ScriptedAnswer::raw(200, encoded(1200, 801), "image/webp") << QSize(0, 0);
    // The content type claims WebP but the bytes are PNG. The bytes decide, so there is no image.
    QTest::newRow("png") << ScriptedAnswer::raw(200, encoded(12, 8, "PNG"), "image/webp")
                         << QSize(0, 0);
    // The length 16 is given because the text contains zero bytes. Without it the QByteArray would
    // end after "RIFF".
    QTest::newRow("not an image") << ScriptedAnswer::raw(
                                         200, QByteArray("RIFF\0\0\0\0WEBPjunk", 16), "image/webp")
                                  << QSize(0, 0);
    // The picture itself is valid here, so the row shows that a status other than 200 is refused
    // on its own account.
    QTest::newRow("status 201") << ScriptedAnswer::raw(201, encoded(12, 8), "image/webp")
                                << QSize(0, 0);
    QTest::newRow("redirect not followed")
        << ScriptedAnswer::redirect(302, u"/storage/v1/object/sign/tilvora-media/elsewhere"_s)
        << QSize(0, 0);
    QTest::newRow("over 2 MiB") << ScriptedAnswer::sized_json(200,
                                                              AccountService::MAX_ANSWER_BYTES + 1)
                                << QSize(0, 0);
}

void TestAccountRewardImages::download_answers() {
    QFETCH(ScriptedAnswer, answer);
    QFETCH(QSize, size);

    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    const QString path = image_path(4);
    h.server.put_object(path, small_webp_);
    // The scripted answer takes the place of one download only. A second attempt would get the
    // valid stored picture, and the size and request checks would both notice it.
    h.server.enqueue(GET_ROUTE, answer);
    const QImage image = finish(h.service.reward_image(path));
    QCOMPARE(image.size(), size);
    QCOMPARE(h.server.requests_to(GET_ROUTE).size(), 1); // nothing followed, nothing retried
    // Only a decoded picture enters the cache. A failed one leaves it empty, so it does not block
    // a later attempt.
    QCOMPARE(h.service.media_cache_size(), size.isEmpty() ? 0 : 1);
    // The row with status 201 is left out because its body is a proper picture, which the decoder
    // accepts when it does not see the status.
    if (answer.status != 201) // the decoder alone, without a socket
        QCOMPARE(decode_reward_image(answer.body).size(), size);
}

void TestAccountRewardImages::refused_signing_is_not_retried() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    const QString path = image_path(5);
    h.server.put_object(path, small_webp_);
    // Only the first signing request is refused and the picture does exist, so a hidden retry
    // would return an image and fail the check below.
    h.server.enqueue(SIGN_ROUTE, ScriptedAnswer::jwt_expired());
    QVERIFY(finish(h.service.reward_image(path)).isNull());
    QCOMPARE(h.targets(), (QStringList{u"POST /storage/v1/object/sign/tilvora-media/"_s + path}));
    QVERIFY(h.service.is_signed_in()); // a failed picture changes no session
}

// The cache holds 20 pictures and the 21st pushes out the one inserted first, even if that one was
// used most recently.
void TestAccountRewardImages::cache_drops_the_first_inserted() {
    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    for (int n = 1; n <= 21; ++n)
        h.server.put_object(image_path(n), small_webp_);
    for (int n = 1; n <= 20; ++n)
        QVERIFY(!finish(h.service.reward_image(image_path(n))).isNull());
    QVERIFY(!finish(h.service.reward_image(image_path(1))).isNull()); // a hit does not move it
    // The repeated call for picture 1 came from the cache, so there are still 20 signing requests
    // after 21 calls.
    QCOMPARE(h.server.requests_to(SIGN_POSTS).size(), 20);

    // Picture 1 was used last but is the oldest entry, so it is the one that goes. A cache ordered
    // by last use would drop picture 2 instead.
    QVERIFY(!finish(h.service.reward_image(image_path(21))).isNull());
    QCOMPARE(h.service.media_cache_size(), 20);
    h.server.clear_log();
    // Picture 2 has to be asked for before picture 1. Loading picture 1 again inserts it into a
    // full cache, which pushes out picture 2.
    QVERIFY(!finish(h.service.reward_image(image_path(2))).isNull());
    QCOMPARE(h.server.request_count(), 0);
    QVERIFY(!finish(h.service.reward_image(image_path(1))).isNull());
    QCOMPARE(h.server.requests_to(SIGN_POSTS).size(), 1); // the first was dropped
}

// The rows stop the service at each of its two waits: for the signed link and for the picture
// itself.
void TestAccountRewardImages::clearing_during_a_held_request_data() {
    QTest::addColumn<QString>("held_route");
    QTest::newRow("link request") << SIGN_POSTS;
    QTest::newRow("download") << GET_ROUTE;
}

void TestAccountRewardImages::clearing_during_a_held_request() {
    QFETCH(QString, held_route);

    Harness h;
    QVERIFY(h.start());
    QVERIFY(h.sign_in());
    h.server.put_object(image_path(1), small_webp_);
    h.server.put_object(image_path(2), small_webp_);
    // Loading one picture first fills the cache, so the later size of 0 shows that clearing
    // emptied it. The hold comes afterwards, otherwise this call would be the one to wait.
    QVERIFY(!finish(h.service.reward_image(image_path(1))).isNull());
    h.server.hold(held_route);

    Pending<QImage> call(h.service.reward_image(image_path(2)));
    QVERIFY(h.server.wait_for_held(1));
    h.service.clear_session();
    QCOMPARE(h.service.media_cache_size(), 0);
    h.server.release_all();
    QVERIFY(call.wait().isNull());
    // Checked again after the release, because the late answer must not put a picture into the
    // cache of a session that has ended.
    QCOMPARE(h.service.media_cache_size(), 0);
}

// The last network manager's thread must be gone before the process exits.
void TestAccountRewardImages::cleanupTestCase() {
    QVERIFY(network_threads_ended());
}

// Decoding into QImage needs no window system, so a QCoreApplication is enough for these tests as
// well.
QTEST_GUILESS_MAIN(TestAccountRewardImages)
#include "test_account_reward_images.moc"
