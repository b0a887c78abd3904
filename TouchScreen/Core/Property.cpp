/*
 * Keeps a property's visible flag and emits visibleChanged only when the value differs; text
 * reaching the base class is dropped.
 */
#include "TouchScreen/Core/Property.h"

cProperty::cProperty(ePropertyType type, const QString& name, QObject* parent, bool editable)
    : QObject(parent), mType(type), mName(name), mVisible(true), mEditable(editable)
{
}

void cProperty::setVisible(bool visible)
{
    if (visible != mVisible)
    {
        mVisible = visible;
        emit visibleChanged(visible);
    }
}

void cProperty::setStringValue(const QString&) {}
