/*
 * Holds one colour for the property system; every setter ends in setColourValue, which drops
 * invalid or unchanged colours.
 */
#include "TouchScreen/Core/ColourProperty.h"

cColourProperty::cColourProperty(const QString& name, const QColor& value, QObject* parent, bool editable)
    : cProperty(Colour, name, parent, editable), mValue(value)
{
}

void cColourProperty::setValue(const QVariant& value)
{
    if (value.userType() == QMetaType::QColor)
    {
        setColourValue(value.value<QColor>());
        return;
    }
    // Converts a copy, since convert works in place; a failed conversion passes on an invalid
    // QColor, which changes nothing.
    QVariant converted = value;
    setColourValue(converted.convert(QMetaType::QColor) ? converted.value<QColor>() : QColor());
}

QString cColourProperty::stringValue() const
{
    return QVariant(mValue).toString();
}

void cColourProperty::setStringValue(const QString& text)
{
    QColor colour;
    colour.setNamedColor(text);
    setColourValue(colour);
}

void cColourProperty::setColourValue(const QColor& colour)
{
    if (!colour.isValid() || colour == mValue)
    {
        return;
    }
    // Sent before the store, so listeners can still read the old colour.
    emit ValueAboutToChange();
    mValue = colour;
    emit valueChanged();
}
