#pragma once

// A rotary or fader value as a strip LCD shows it: what the value is, its raw
// range and the raw value, with the formatting hints the pages need (fraction
// of the range, value type, decimal places, delta). A plain value (a QML
// gadget), copied across threads by value; no lock.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "TouchScreen/Core/ChannelLCD.h"

#include <QMetaType>
#include <QObject>
#include <QVariant>

class cDisplayValue
{
    Q_GADGET
    Q_PROPERTY(int rotaryType READ GetRotaryType)
    Q_PROPERTY(UWORD rawValue READ GetRawValue)
    Q_PROPERTY(float normalisedValue READ GetNormalisedValue)
    Q_PROPERTY(QVariant ccType READ GetCCType)
    Q_PROPERTY(cJVCCFormat::eJVCCTypeDecimalPlaces numberOfDecimalPlaces READ GetNumberOfDecimalPlaces)
    Q_PROPERTY(bool delta READ IsDelta)
public:
    cDisplayValue() = default;
    cDisplayValue(nChannelLCD::eChannelRotaryType type, UWORD minimum, UWORD maximum, UWORD value)
        : mRotaryType(type), mMinimum(minimum), mMaximum(maximum), mRawValue(value)
    {
    }

    // (value - minimum) / (maximum - minimum); 0 for an empty range or a value below the minimum.
    static float CCValueToFloat(UWORD minimum, UWORD maximum, UWORD value);
    // The value type a rotary type is shown in: an eJVCCType or an eProjectCCType number.
    static int CCTypeOf(SLONG rotaryType);
    static cJVCCFormat::eJVCCTypeDecimalPlaces DecimalPlacesOf(SLONG rotaryType);
    static bool IsDeltaType(SLONG rotaryType);

    int GetRotaryType() const { return int(mRotaryType); }
    nChannelLCD::eChannelRotaryType GetType() const { return mRotaryType; }
    UWORD GetMinimum() const { return mMinimum; }
    UWORD GetMaximum() const { return mMaximum; }
    UWORD GetRawValue() const { return mRawValue; }
    float GetNormalisedValue() const { return CCValueToFloat(mMinimum, mMaximum, mRawValue); }
    QVariant GetCCType() const;
    cJVCCFormat::eJVCCTypeDecimalPlaces GetNumberOfDecimalPlaces() const { return DecimalPlacesOf(mRotaryType); }
    bool IsDelta() const { return IsDeltaType(mRotaryType); }

    void SetType(nChannelLCD::eChannelRotaryType type) { mRotaryType = type; }
    void SetRawValue(UWORD value) { mRawValue = value; }

    bool operator==(const cDisplayValue& other) const
    {
        return mRotaryType == other.mRotaryType && mMinimum == other.mMinimum && mMaximum == other.mMaximum &&
               mRawValue == other.mRawValue;
    }
    bool operator!=(const cDisplayValue& other) const { return !(*this == other); }

private:
    nChannelLCD::eChannelRotaryType mRotaryType = nChannelLCD::ROTARY_TYPE_NONE;
    UWORD mMinimum = 0;
    UWORD mMaximum = 0;
    UWORD mRawValue = 0;
};

Q_DECLARE_METATYPE(cDisplayValue)
