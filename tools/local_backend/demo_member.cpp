#include "demo_member.h"

#include "backend/member_fixtures.h"

using namespace tilvora::test;

void add_demo_member(BackendServer &server) {
    MemberAccount &member = add_fixture_member(server, QStringLiteral("rich"));
    // The fixture holds welcome and purchase coupons; the shop's extra one
    // completes the kinds a member can have.
    const QString customer_id = member.snapshot.value(QStringLiteral("customer_id")).toString();
    member.append_to(QStringLiteral("coupons"),
                     fixture_coupon(fixture_id(4), QStringLiteral("30") + customer_id, 20,
                                    QStringLiteral("extra"), 0));
}
