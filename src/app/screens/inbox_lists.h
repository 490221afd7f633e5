#pragma once

// The four lists of the member's inbox that a refresh compares: the coupons,
// the personal gifts, the notices and the stores. Any difference in any
// field of any record, in their number or their order, is a change; the
// rest of the member state (identity, preferences, rules, purchase count) is
// not part of it.

#include "member/member_records.h"

#include <QList>

class MainApp;

struct InboxLists {
    QList<CouponRecord> coupons;
    QList<GiftRecord> gifts;
    QList<NoticeRecord> notices;
    QList<StoreRecord> stores;

    // A copy of the app's lists as they are now (the lists are shared until
    // either side changes, so taking it costs nothing).
    static InboxLists of(const MainApp &app);

    bool operator==(const InboxLists &) const = default;
};
