// A stored column value as a JSON scalar and back, the same on every backend:
// NULL as null, integers as integers (exact to 64 bits), other numbers as
// numbers, times as "yyyy-MM-dd HH:mm:ss" texts, everything else as text.
// The history keeps values this way and the design files are written so.
#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

namespace TDesignValue {

QJsonValue toJson(const QVariant& value);
// The value to bind for json: a null of a type every driver binds, or the
// integer, number or text.
QVariant fromJson(const QJsonValue& json);

// A value as one JSON scalar in text ("null", "42", "\"text\""), and back;
// false when text is not one JSON scalar.
QString toText(const QVariant& value);
bool fromText(const QString& text, QJsonValue& json);

// Whether two stored values are the same value, whatever type a driver gave each.
bool same(const QVariant& a, const QVariant& b);

} // namespace TDesignValue
