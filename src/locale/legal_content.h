#pragma once

#include <QList>
#include <QString>

// One section of a legal text: a one-line heading and a one-paragraph body, both Slovak.
struct LegalSection {
    QString heading;
    QString body;
    bool operator==(const LegalSection &) const = default;
};

// Membership terms and privacy notice of the app while no account server is configured: a test
// version with nothing behind it. Also the operator's identity block, which the help screen shows
// in every mode.
class LegalContent {
public:
    // Five lines joined by line feeds: legal name; registered address; "IČO: " and "DIČ: "
    // joined by " · "; "IČ DPH: "; the commercial-register entry.
    static const QString COMPANY;
    // Nine sections; the first body is COMPANY, a line feed and one sentence.
    static const QList<LegalSection> PRIVACY;
    // Seven sections; the first body is exactly COMPANY.
    static const QList<LegalSection> TERMS;
};
