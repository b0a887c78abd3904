/*
 * Turns a rotary type number and a raw value into what a strip LCD needs to draw it. The type
 * selects the value type, the decimal places and the delta flag from constant tables, while the
 * fraction of the range comes from the raw numbers alone. Nothing is cached, so a changed type or
 * raw value shows in the next read.
 */
#include "TouchScreen/Core/DisplayValue.h"

#include "QtGUIComponents/ProjectCCFormat.h"

#include <array>

namespace
{
// Rotary types first..last and the value type they are shown in; a type in no row is not shown.
struct sCCTypeRange
{
    // Both ends are inclusive.
    SLONG mFirst;
    SLONG mLast;
    qint32 mCCType;
};
// The rows ascend without overlap, so a type matches one row at most. Types 43 to 45 are in none
// and fall to the suppressed output.
constexpr sCCTypeRange kCCTypes[] = {
    {0, 0, cJVCCFormat::DONT_INTERPRET},
    {1, 2, cJVCCFormat::GAIN_OFFSET_DB},
    {3, 4, cProjectCCFormat::PAN},
    {5, 5, cJVCCFormat::GAIN_OFFSET_DB},
    {6, 6, cJVCCFormat::FREQ_HZ},
    {7, 10, cJVCCFormat::GAIN_OFFSET_DB},
    {11, 11, cJVCCFormat::DONT_INTERPRET},
    {12, 12, cJVCCFormat::GAIN_OFFSET_DB},
    {13, 13, cProjectCCFormat::FILTER_WIDTH},
    {14, 14, cJVCCFormat::FREQ_HZ},
    {15, 15, cJVCCFormat::DONT_INTERPRET},
    {16, 18, cJVCCFormat::TIME_SEC},
    {19, 23, cJVCCFormat::GAIN_OFFSET_DB},
    {24, 25, cJVCCFormat::TIME_SEC},
    {26, 26, cProjectCCFormat::STANDARD_COMPRESSOR_RATIO},
    {27, 27, cProjectCCFormat::OPTO_COMPRESSOR_RATIO},
    {28, 28, cProjectCCFormat::SIXTEEN_T_COMPRESSOR_RATIO},
    {29, 29, cProjectCCFormat::SIXTEEN_VU_COMPRESSOR_RATIO},
    {30, 32, cJVCCFormat::GAIN_OFFSET_DB},
    {33, 33, cJVCCFormat::TIME_SEC},
    {34, 36, cJVCCFormat::GAIN_OFFSET_DB},
    {37, 38, cProjectCCFormat::COMP_1176_INPUT_OUTPUT},
    {39, 40, cProjectCCFormat::COMP_1176_ATTACK_RELEASE},
    {41, 41, cProjectCCFormat::MIGHTY_THRESHOLD},
    {42, 42, cProjectCCFormat::MIGHTY_RELEASE},
    {46, 46, cProjectCCFormat::COMP_BUS_THRESHOLD},
    {47, 47, cProjectCCFormat::COMP_BUS_RATIO},
    {48, 48, cProjectCCFormat::COMP_BUS_ATTACK},
    {49, 49, cProjectCCFormat::COMP_BUS_RELEASE},
    {50, 50, cJVCCFormat::GAIN_OFFSET_DB},
    {51, 51, cProjectCCFormat::DIVERGENCE_PERCENTAGE},
    {52, 52, cProjectCCFormat::MIDI_FADER},
};

// Decimal places of rotary types 2 to 12; every other type has none.
constexpr SLONG kFirstTypeWithPlaces = 2;
// Indexed by type minus 2: type 5 reads entry 3, which is 1.
constexpr std::array<UBYTE, 11> kDecimalPlaces = {1, 0, 0, 1, 0, 1, 1, 1, 1, 0, 1};

// The compressor ratio types step by detents: the surface sends them as deltas.
constexpr SLONG kDeltaTypes[] = {26, 27, 28, 29, 47, 48, 49};
} // namespace

// The result is not clamped at the top: in the range 100 to 300, 150 gives 50 / 200 = 0.25, but
// 400 gives 1.5.
float cDisplayValue::CCValueToFloat(UWORD minimum, UWORD maximum, UWORD value)
{
    // Equal limits would divide by zero below.
    if (maximum == minimum || value < minimum)
    {
        return 0.0f;
    }
    return float(int(value) - int(minimum)) / float(int(maximum) - int(minimum));
}

int cDisplayValue::CCTypeOf(SLONG rotaryType)
{
    for (const sCCTypeRange& range : kCCTypes)
    {
        if (rotaryType >= range.mFirst && rotaryType <= range.mLast)
        {
            return range.mCCType;
        }
    }
    return cProjectCCFormat::SUPPRESS_VALUE_OUPUT;
}

cJVCCFormat::eJVCCTypeDecimalPlaces cDisplayValue::DecimalPlacesOf(SLONG rotaryType)
{
    // Signed, so that types 0 and 1 give a negative index and are turned away; type 13 gives 11,
    // one past the table.
    const SLONG index = rotaryType - kFirstTypeWithPlaces;
    if (index < 0 || index >= SLONG(kDecimalPlaces.size()))
    {
        return cJVCCFormat::NO_DECIMAL_PLACES;
    }
    return cJVCCFormat::eJVCCTypeDecimalPlaces(kDecimalPlaces[size_t(index)]);
}

bool cDisplayValue::IsDeltaType(SLONG rotaryType)
{
    for (SLONG type : kDeltaTypes)
    {
        if (type == rotaryType)
        {
            return true;
        }
    }
    return false;
}

QVariant cDisplayValue::GetCCType() const
{
    // The number alone decides which enum the variant carries, so FILTER_WIDTH has to stay the
    // lowest of the project types used in the table.
    const int type = CCTypeOf(mRotaryType);
    // The project's own types follow the base ones.
    if (type < cProjectCCFormat::FILTER_WIDTH)
    {
        return QVariant::fromValue(cJVCCFormat::eJVCCType(type));
    }
    return QVariant::fromValue(cProjectCCFormat::eProjectCCType(type));
}
