#pragma once

// JSON fixtures written as literals and parsed the way the backend's answers
// are, so that numbers carry the representation QJsonDocument gives them.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QtGlobal>

// One JSON value; the word absent stands for a key that is not there.
inline QJsonValue json(const QByteArray &literal) {
    if (literal == "absent")
        return QJsonValue(QJsonValue::Undefined);
    const QJsonDocument document = QJsonDocument::fromJson("[" + literal + "]");
    if (!document.isArray() || document.array().size() != 1)
        qFatal("malformed JSON fixture");
    return document.array().first();
}

// A fixture that must be a record.
inline QJsonObject json_record(const QByteArray &literal) {
    const QJsonValue value = json(literal);
    if (!value.isObject())
        qFatal("JSON fixture is not a record");
    return value.toObject();
}
