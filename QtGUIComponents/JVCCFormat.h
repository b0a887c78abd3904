#pragma once

// A value format: how a raw 16-bit controller value reads as a value text and
// a units text. The formats of the project derive from it; DONT_INTERPRET
// gives no text. Formats are constant once made; any thread may read them.
#include "JVNet/Core/Types.h"

#include <QPair>
#include <QString>

class cJVCCFormat
{
public:
    enum eJVCCType
    {
        NUMBER = 0,
        DONT_INTERPRET = 15,
    };

    explicit cJVCCFormat(eJVCCType type = NUMBER, QString units = QString()) : mType(type), mUnits(std::move(units))
    {
    }
    virtual ~cJVCCFormat() = default;

    eJVCCType GetType() const { return mType; }
    // (value text, units text); the plain format shows the value in decimal.
    virtual QPair<QString, QString> InterpretValue(UWORD value, double exponent) const
    {
        return qMakePair(QString::number(double(value) * exponent), mUnits);
    }

private:
    eJVCCType mType;
    QString mUnits;
};
