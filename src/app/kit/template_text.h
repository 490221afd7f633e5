#pragma once

// Fills a translated template: each "%s" or "%d" takes the next value in
// order and "%%" stands for one "%". Values go in as given, never translated.

#include <QString>
#include <QStringList>

inline QString fill_template(const QString &pattern, const QStringList &values) {
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype next = 0;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        const QChar c = pattern.at(at);
        if (c != u'%' || at + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar kind = pattern.at(at + 1);
        if (kind == u'%') {
            out += u'%';
            ++at;
        } else if (kind == u's' || kind == u'd') {
            out += next < values.size() ? values.at(next) : QString();
            ++next;
            ++at;
        } else {
            out += c;
        }
    }
    return out;
}
