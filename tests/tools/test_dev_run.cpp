// tools/dev run with the local backend, ended every way it can end: Ctrl+C
// (INT for its process group), TERM, the app ending by itself, the backend
// failing to start. The script runs stand-ins for the two programs; each
// ending must stop both, remove the run's folder and give its own status.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Takes --settings-out FILE; writes FILE and sleeps, or fails at once.
const QByteArray BACKEND_STAND_IN = R"(#!/bin/sh
echo $$ > "$STAND_IN_DIR/backend.pid"
echo "$2" > "$STAND_IN_DIR/settings.path"
[ -n "$STAND_IN_BACKEND_FAILS" ] && exit 1
: > "$2"
exec sleep 600
)";
// Runs until stopped, or ends at once with STAND_IN_APP_STATUS.
const QByteArray APP_STAND_IN = R"(#!/bin/sh
echo $$ > "$STAND_IN_DIR/app.pid"
[ -n "$STAND_IN_APP_STATUS" ] && exit "$STAND_IN_APP_STATUS"
exec sleep 600
)";

enum class Ending { Interrupt, Terminate, AppEnds, BackendFails };

bool write_program(const QString &path, const QByteArray &text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The process id a stand-in wrote, or 0.
pid_t pid_in(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? pid_t(file.readAll().trimmed().toInt()) : 0;
}

bool is_running(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH);
}

} // namespace

class TestDevRun : public QObject {
    Q_OBJECT
private slots:
    void every_ending_cleans_up_data();
    void every_ending_cleans_up();
};

void TestDevRun::every_ending_cleans_up_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("status");
    QTest::newRow("Ctrl+C") << Ending::Interrupt << 130;
    QTest::newRow("TERM") << Ending::Terminate << 143;
    QTest::newRow("the app ends by itself") << Ending::AppEnds << 3;
    QTest::newRow("the backend does not start") << Ending::BackendFails << 1;
}

void TestDevRun::every_ending_cleans_up() {
    QFETCH(Ending, ending);
    QFETCH(int, status);
    QTemporaryDir stand_ins;
    QVERIFY(stand_ins.isValid());
    const QString backend = stand_ins.filePath(u"backend"_s);
    const QString app = stand_ins.filePath(u"app"_s);
    QVERIFY(write_program(backend, BACKEND_STAND_IN));
    QVERIFY(write_program(app, APP_STAND_IN));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"TILVORA_SETTINGS"_s);
    environment.insert(u"TILVORA_DEV_APP"_s, app);
    environment.insert(u"TILVORA_DEV_BACKEND"_s, backend);
    environment.insert(u"TMPDIR"_s, stand_ins.path());
    environment.insert(u"STAND_IN_DIR"_s, stand_ins.path());
    if (ending == Ending::AppEnds)
        environment.insert(u"STAND_IN_APP_STATUS"_s, QString::number(status));
    if (ending == Ending::BackendFails)
        environment.insert(u"STAND_IN_BACKEND_FAILS"_s, u"1"_s);

    QProcess script;
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A process group of its own, as a terminal gives a command, so that the
    // signal reaches the script and everything it started.
    script.setChildProcessModifier([] {
        ::setpgid(0, 0);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    });
    script.start(u"bash"_s, {QStringLiteral(TILVORA_DEV_SCRIPT), u"run"_s});
    QVERIFY(script.waitForStarted());
    const QString app_pid_file = stand_ins.filePath(u"app.pid"_s);
    if (ending == Ending::Interrupt || ending == Ending::Terminate) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app_pid_file), 30000);
        QCOMPARE(::kill(-pid_t(script.processId()), ending == Ending::Interrupt ? SIGINT : SIGTERM),
                 0);
    }
    QVERIFY(script.waitForFinished(30000));

    const pid_t backend_pid = pid_in(stand_ins.filePath(u"backend.pid"_s));
    const pid_t app_pid = pid_in(app_pid_file);
    const bool backend_left = is_running(backend_pid);
    const bool app_left = is_running(app_pid);
    for (pid_t left : {backend_pid, app_pid})
        if (is_running(left))
            ::kill(left, SIGKILL);

    QCOMPARE(script.exitStatus(), QProcess::NormalExit);
    QCOMPARE(script.exitCode(), status);
    QVERIFY(backend_pid > 0);
    QCOMPARE(app_pid > 0, ending != Ending::BackendFails);
    QVERIFY(!backend_left);
    QVERIFY(!app_left);
    QFile settings_path(stand_ins.filePath(u"settings.path"_s));
    QVERIFY(settings_path.open(QIODevice::ReadOnly));
    const QFileInfo run_folder(
        QFileInfo(QString::fromLocal8Bit(settings_path.readAll().trimmed())).path());
    QCOMPARE(run_folder.absolutePath(), stand_ins.path());
    QVERIFY2(!run_folder.exists(), qPrintable(run_folder.filePath()));
}

QTEST_GUILESS_MAIN(TestDevRun)
#include "test_dev_run.moc"
