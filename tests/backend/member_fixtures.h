#pragma once

// Named member states for the UI tests and the screenshot tool: each adds an
// account to the test backend whose snapshot, support threads and storage
// hold what the screens of such a member show.

#include "backend/backend_server.h"

#include <QString>
#include <QStringList>

namespace tilvora::test {

// "new": a member who has just confirmed the registration (the welcome
// coupon only). "rich": a member with counted purchases, coupons available
// and used, gifts, read and unread notices with popups, a store list from
// the backend and a support thread with an answer. "rewards": "rich" with a
// coupon of every look (extra, titled without expiry, expired welcome, used
// and expired), a gift without expiry and a pending message popup.
QStringList member_fixture_names();
bool is_member_fixture(const QString &name);

inline const QString FIXTURE_EMAIL = QStringLiteral("zuzana.kovacova@example.com");
inline const QString FIXTURE_PASSWORD = QStringLiteral("Tilvora2026");

// Adds (or replaces) the fixture's account; an unknown name gives "new".
MemberAccount &add_fixture_member(BackendServer &server, const QString &fixture,
                                  const QString &email = FIXTURE_EMAIL,
                                  const QString &password = FIXTURE_PASSWORD);

// Pieces the fixtures are made of, for tests that need one more of them.
QJsonObject fixture_coupon(const QString &id, const QString &code, int percent, const QString &kind,
                           int milestone, bool used = false);
QJsonObject fixture_gift(const QString &id, const QString &title);
QJsonObject fixture_notice(const QString &id, const QString &kind, const QString &title,
                           const QString &target_id = {}, bool popup = true, bool read = false);
QJsonObject fixture_store(const QString &key, const QString &name, const QString &palette,
                          int sort_order);
// A 36-character id made of a number, in the backend's id form.
QString fixture_id(int number);

} // namespace tilvora::test
