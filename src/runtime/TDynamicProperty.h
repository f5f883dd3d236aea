// The dynamic properties a host sets on its widgets (vellmark/Runtime.h).
#pragma once

#include <QObject>
#include <QVariant>

// The dynamic property name of object, or an invalid QVariant when it has
// none of that name. Looked up among the object's dynamic properties alone:
// QObject::property() first searches every property its classes declare, by
// name, for each control of each call.
inline QVariant dynamicProperty(const QObject* object, const char* name)
{
    return object->dynamicPropertyNames().contains(name) ? object->property(name) : QVariant();
}
