/*
 * Stores an integer and announces a change both before and after it happens.
 */
#include "TouchScreen/Core/IntProperty.h"

#include "JVNet/Core/Trace.h"

cIntProperty::cIntProperty(const QString& name, int value, QObject* parent, int minimum, int maximum)
    : cProperty(Int, name, parent, true), mValue(value), mMinimum(minimum), mMaximum(maximum)
{
}

void cIntProperty::setValue(const QVariant& value)
{
    bool converted = false;
    const int number = value.toInt(&converted);
    SetIntValue(converted ? number : 0);
    if (!converted)
    {
        DEBUG_ERR_TRACE("%s", kConversionTrace);
    }
}

void cIntProperty::SetIntValue(int value)
{
    if (value == mValue)
    {
        return;
    }
    // Receivers still read the old value here and the new one at valueChanged; setting an equal
    // value emits neither.
    emit ValueAboutToChange();
    mValue = value;
    emit valueChanged();
}
