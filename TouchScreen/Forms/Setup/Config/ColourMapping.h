#pragma once

// One of the eight channel colours as the name-and-colour page draws it: the
// colour's value and how it looks. A plain value, copied freely; any thread.
#include "Common/StageBox/RGBLEDColours.h"

#include <QColor>
#include <QMetaType>
#include <QObject>

class cColourMapping
{
    Q_GADGET
    Q_PROPERTY(int enumValue READ GetEnumValue CONSTANT)
    Q_PROPERTY(QColor colour READ GetColour CONSTANT)
public:
    cColourMapping() = default;
    cColourMapping(eRGBLEDColours value, const QColor& colour) : mValue(value), mColour(colour) {}

    int GetEnumValue() const { return int(mValue); }
    const QColor& GetColour() const { return mColour; }

private:
    eRGBLEDColours mValue = eRGBLEDColours(0);
    QColor mColour;
};

Q_DECLARE_METATYPE(cColourMapping)
