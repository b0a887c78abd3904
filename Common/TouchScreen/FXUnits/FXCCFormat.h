#pragma once

// The value formats of the effects' parameters, numbered after the general types: offsets in
// sixteenths, half-decibel steps, frequencies and gains that read "Off" at their ends, delay
// times at 48 kHz and the global tap tempo. The static InterpretValue is pure and may run on any
// thread; a format object is set on the GUI thread and carries no lock, like its base.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "QtGUIComponents/JVCCFormat.h"

class cFXCCFormat : public cJVCCFormat
{
    Q_OBJECT
public:
    // Continues eJVCCType, whose 27 is DERIVED_TYPE.
    enum eFXCCType : qint32
    {
        FX_NULL = 27,
        FX_LINEAR_TIME_MS = 28,
        FX_LINEAR_4_FIGURES = 29,
        FX_LINEAR_OFFSET = 30,
        FX_LINEAR_OFFSET_TIME_MS = 31,
        FX_LINEAR_OFFSET_PLUS = 32,
        FX_LINEAR_OFFSET_RAW_PLUS = 33,
        FX_LINEAR_OFFSET_SMALL_HALF_DP_DB = 34,
        FX_OFFSET_SMALL_1_DP_DB = 35,
        FX_LINEAR_OFFSET_DOUBLED = 36,
        FX_JV_TIME_S = 37,
        FX_FREQ_L15HZ_OFF = 38,
        FX_FREQ_L20HZ_OFF = 39,
        FX_FREQ_G20KHZ_OFF = 40,
        FX_FREQ_K_ONLY = 41,
        FX_GAIN_M40DB_OFF = 42,
        FX_GAIN_M40DB_OFF_REVERSED = 43,
        FX_REVERSE_NORMALISED_SQUARE = 44,
        FX_DELAY_TIME_MS = 45,
        FX_DELAY_TIME_MS_NO_UNITS = 46,
        FX_GLOBAL_TAP = 47,
        FX_GLOBAL_TAP_MS_AS_BPM = 48,
        FX_GLOBAL_TAP_MS_AS_BPM_UNITS = 49,
        FX_SECONDS_LEFT_SHIFT_DP = 50,
        FX_SUPPRESS_UNITS_AND_VALUES = 51,
    };
    Q_ENUM(eFXCCType)

    // The base type is DERIVED_TYPE: the FX type decides.
    explicit cFXCCFormat(eFXCCType type, eJVCCTypeDecimalPlaces places = NO_DECIMAL_PLACES, bool compressUnits = false,
                         QObject* parent = nullptr);

    // The texts of value in type with places decimals; compressUnits drops the space before the
    // units. A type outside 27..51 is traced and written as the plain number.
    static cValueUnitStrings InterpretValue(UWORD value, eFXCCType type, eJVCCTypeDecimalPlaces places,
                                            bool compressUnits);
    // The same (value text, units text) without the QObject, for callers that only read them.
    static QPair<QString, QString> Texts(UWORD value, eFXCCType type, eJVCCTypeDecimalPlaces places,
                                         bool compressUnits);

    // The shared formatter of a parameter display format, made on first use and kept for the
    // program's life: an FX formatter, or a general one for the formats the general types cover
    // and the plain number for 1 and any format beyond the table. Never freed by the caller; any
    // thread may ask, the GUI thread formats with it.
    static const cJVCCFormat* GetJVCCFormat(eJVFXParameterFormat format);
    static constexpr int kNumberOfDisplayFormats = 30;

    eFXCCType GetFXType() const { return mFXCCType; }

    // The FX type, seen through the base's type.
    eJVCCType GetFormatType() const override;
    // The static InterpretValue with this object's type, places and compress flag; the exponent
    // is not used.
    QPair<QString, QString> InterpretValue(UWORD value, double exponent) const override;

private:
    eFXCCType mFXCCType;
};
