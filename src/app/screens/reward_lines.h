#pragma once

// Lines that the coupon, gift and notice pages share.

#include "app/shell/main_app.h"
#include "locale/localization.h"
#include "member/member_inbox.h"

#include <QJsonValue>

// "Platí do: " and the shown time of `expires_at`, muted; nothing when the
// record has no expiry (null or absent). An empty text is a time the
// backend did not record and shows as such.
inline void valid_until_line(MainApp &app, QWidget *column, const QJsonValue &expires_at,
                             int size) {
    if (expires_at.isNull() || expires_at.isUndefined())
        return;
    TextLabel *line = app.text(column, QString(), size, Style::MUTED);
    line->setObjectName(QStringLiteral("ValidUntil"));
    line->setText(AppLocale::t(QStringLiteral("Platí do: ")) +
                  AppLocale::t(MemberInbox::display_time(expires_at)));
}
