/*
 * Keeps a value text and its units text, where a setter stores and signals a text only if it
 * differs, so a binding that writes the same text back ends there.
 */
#include "QtGUIComponents/ValueUnitStrings.h"

#include <utility>

cValueUnitStrings::cValueUnitStrings(QObject* parent) : QObject(parent)
{
}

cValueUnitStrings::cValueUnitStrings(QString value, QString units, QObject* parent)
    : QObject(parent), mValue(std::move(value)), mUnits(std::move(units))
{
}

void cValueUnitStrings::setValue(const QString& value)
{
    if (value != mValue)
    {
        mValue = value;
        emit valueChanged();
    }
}

void cValueUnitStrings::setUnits(const QString& units)
{
    if (units != mUnits)
    {
        mUnits = units;
        emit unitsChanged();
    }
}
