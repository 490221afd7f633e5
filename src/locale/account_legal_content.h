#pragma once

#include "locale/legal_content.h"

#include <QList>
#include <QString>

// Membership terms and privacy notice of the closed pilot with server accounts, used while the
// account server is configured, and the consent version sent with the acceptance of the terms and
// with every change of a notification or marketing choice.
class AccountLegalContent {
public:
    static const QString VERSION;
    // Five sections; each heading is also a catalog key.
    static const QList<LegalSection> PRIVACY;
    // Four sections.
    static const QList<LegalSection> TERMS;
};
