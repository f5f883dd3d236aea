/*
 * Turns column values into JSON scalars and back, and into JSON text and back. toText and same
 * both go through toJson, so the text written for a value and the test for equality follow the
 * same type rules. fromJson and fromText lead the other way, to a value to bind and to a JSON
 * value.
 */
#include "TDesignValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace TDesignValue {

QJsonValue toJson(const QVariant& value)
{
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (value.metaType().id()) {
    // A flag becomes 1 or 0, so it equals the same flag that another driver hands over as an
    // integer.
    case QMetaType::Bool: return qint64(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong: return qint64(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: return value.toDouble();
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        // Milliseconds appear only when they are not zero: 10:00:00.000 gives "10:00:00".
        return time.toString(time.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default: break;
    }
    return value.toString();
}

QVariant fromJson(const QJsonValue& json)
{
    if (json.isNull() || json.isUndefined())
        return QVariant(QMetaType::fromType<QString>());
    if (json.isDouble()) {
        const qint64 integer = json.toInteger();
        // 42.0 comes back as the integer 42; for 1.5 toInteger gives 0, which differs, so the
        // double is kept.
        return double(integer) == json.toDouble() ? QVariant(integer) : QVariant(json.toDouble());
    }
    if (json.isBool())
        return qint64(json.toBool() ? 1 : 0);
    return json.toString();
}

QString toText(const QVariant& value)
{
    // A JSON document holds an array or an object, so the scalar travels in an array and loses the
    // brackets after: "[42]" gives "42".
    QByteArray text = QJsonDocument(QJsonArray{toJson(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

bool fromText(const QString& text, QJsonValue& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return false;
    json = document.array().at(0);
    return true;
}

bool same(const QVariant& a, const QVariant& b)
{
    return toJson(a) == toJson(b);
}

} // namespace TDesignValue
