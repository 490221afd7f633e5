#pragma once

// Shared pieces of the account service tests: a service wired to the local
// test backend with an injected clock, and a way to finish a coroutine from a
// test function with a bounded wait.

#include "backend/backend_server.h"
#include "member/account_service.h"

#include <QCoro/QCoroTask>
#include <QTest>

#include <memory>
#include <optional>

namespace account_test {

using namespace Qt::StringLiterals;
using tilvora::test::BackendServer;
using tilvora::test::LoggedRequest;
using tilvora::test::network_threads_ended;
using tilvora::test::ScriptedAnswer;

inline constexpr qint64 START_TIME = 1'800'000'000;
inline const QString MEMBER_EMAIL = u"jana@example.sk"_s;
inline const QString MEMBER_PASSWORD = u"Heslo123"_s;

template <typename T>
QCoro::Task<void> deliver(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await task;
}

// A coroutine already started; wait() spins the event loop until it ends.
template <typename T> class Pending {
public:
    explicit Pending(QCoro::Task<T> task)
        : out_(std::make_shared<std::optional<T>>()) {
        deliver(std::move(task), out_);
    }
    bool done() const { return out_->has_value(); }
    T wait(int timeout_ms = 10000) {
        if (!QTest::qWaitFor([this] { return done(); }, timeout_ms)) {
            QTest::qFail("the operation did not end in time", __FILE__, __LINE__);
            return T{};
        }
        return **out_;
    }

private:
    std::shared_ptr<std::optional<T>> out_;
};

template <typename T> T finish(QCoro::Task<T> task) {
    return Pending<T>(std::move(task)).wait();
}

// Configures the service for the started server; true when it took it.
inline bool connect_to(AccountService &service, const BackendServer &server,
                       bool email_flows = true) {
    service.set_tls_configuration(BackendServer::client_tls_configuration());
    service.configure({{u"enabled"_s, true},
                       {u"supabase_url"_s, server.base_url()},
                       {u"publishable_key"_s, BackendServer::default_publishable_key()},
                       {u"email_flows_enabled"_s, email_flows}});
    return service.is_configured();
}

struct Harness {
    BackendServer server;
    AccountService service;
    qint64 now = START_TIME;

    // The server's clock (mail waits, refresh reuse) is the service's.
    Harness() {
        service.set_clock([this] { return now; });
        server.set_clock([this] { return now; });
    }

    // Starts the server and configures the service for it.
    bool start(bool email_flows = true) {
        return server.start() && connect_to(service, server, email_flows);
    }

    // A confirmed member signed in; the log is cleared afterwards.
    bool sign_in() {
        server.add_account(MEMBER_EMAIL, MEMBER_PASSWORD);
        const ServiceResult result = finish(service.sign_in(MEMBER_EMAIL, MEMBER_PASSWORD));
        server.clear_log();
        return result.ok && service.is_signed_in();
    }

    QStringList targets() const {
        QStringList list;
        for (const LoggedRequest &request : server.requests())
            list << QString::fromLatin1(request.method + ' ' + request.target);
        return list;
    }
};

} // namespace account_test
