/*
 * Maps program numbers to effect types, panel identities and names, scales panel rectangles, and
 * names FX parameters. Geometry calls end in NearestInteger or ScaleAxis; the overloads without a
 * factor first fetch the current one from cScreenScaling. Parameter calls look at the sub-type
 * before the type, because the sub-type decides which name or visibility table applies. Nothing
 * here keeps state between calls.
 */
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"

#include "Common/TouchScreen/FXUnits/FXParameterNameTables.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <cstring>
#include <iterator>

namespace
{
// By program number: several programs share one panel.
constexpr eFXUnitType kEffectOfProgram[] = {
    FX_UNIT_EMPTY_RACK,         FX_UNIT_EMPTY_RACK,            FX_UNIT_SMR,
    FX_UNIT_SMR,                FX_UNIT_SMR,                   FX_UNIT_SMR,
    FX_UNIT_FLANGER,            FX_UNIT_CHORUS,                FX_UNIT_DOUBLER,
    FX_UNIT_SYMPHONIC,          FX_UNIT_SUB_HARMONIC_SYNTH,    FX_UNIT_GATED_VERB,
    FX_UNIT_PHASER,             FX_UNIT_DE_ESSER,              FX_UNIT_VOCAL_SHIFT,
    FX_UNIT_PITCH_DOUBLER,      FX_UNIT_ROTATOR,               FX_UNIT_DYNAMIC_EQ4,
    FX_UNIT_MULTI_BAND_COMP_FOUR, FX_UNIT_MULTI_BAND_COMP_THREE, FX_UNIT_TRANSIENT,
    FX_UNIT_BUCKET_BRIGADE,     FX_UNIT_STEREO_TAP_DELAY,      FX_UNIT_ECHO,
    FX_UNIT_DIMENSION,          FX_UNIT_EMPTY_RACK,            FX_UNIT_EMPTY_RACK,
    FX_UNIT_SDRAM_TEST,         FX_UNIT_EMPTY_RACK,
};
// The array takes its length from its rows, so a dropped or extra row stops the build; row order
// is not checked and must follow the program numbers.
static_assert(std::size(kEffectOfProgram) == cFXGUIIdentity::kNumberOfPrograms, "one effect per program");

// One axis: one pixel more (or fewer) for every d design pixels from the panel's origin.
void ScaleAxis(int designSize, double factor, int& position, int& size)
{
    // The whole panel length is rounded first, and its change is what gets spread: at 1.5, 1118
    // becomes 1677, so 559 pixels are added.
    const int scaled = cFXGUIIdentity::NearestInteger(designSize * factor);
    if (scaled == designSize)
    {
        return;
    }
    const double p = position;
    const double end = double(position) + double(size);
    if (scaled > designSize)
    {
        // With 559 pixels to add, d is 1118 / 560, about 1.996. A start of 100 and a size of 50
        // give edges int(150.09) = 150 and int(225.13) = 225, so the size becomes 75.
        const double d = designSize / ((scaled - designSize) + 1.0);
        // Before the first added pixel the start stays put and only the size grows. At 1.01 d is
        // about 93.2, so 50 and 100 become 50 and 101.
        if (d > p)
        {
            size = int(end / d + size);
            return;
        }
        const int newPosition = int(p / d + p);
        // The size is the distance between the two moved edges, so rectangles that touch in the
        // design still touch when enlarged.
        size = int(end / d + end) - newPosition;
        position = newPosition;
        return;
    }
    // Shrinking takes a pixel out every d instead: at 0.5 a start of 100 and a size of 50 become
    // 49 and 25.
    const double d = designSize / ((designSize - scaled) + 1.0);
    if (d > p)
    {
        size = int(size - end / d);
        return;
    }
    const int newPosition = int(p - p / d);
    size = int(end - end / d) - newPosition;
    position = newPosition;
}
} // namespace

eFXUnitType cFXGUIIdentity::GetEffectTypeOfProgram(ULONG program)
{
    return program < kNumberOfPrograms ? kEffectOfProgram[program] : FX_UNIT_EMPTY_RACK;
}

sFXUnitType cFXGUIIdentity::GetSFXUnitTypeOfProgram(ULONG program)
{
    return nFXUnitTypes::Of(GetEffectTypeOfProgram(program));
}

sFXUnitType cFXGUIIdentity::GetSFXUnitType(eFXUnitType type)
{
    return nFXUnitTypes::Of(type);
}

QString cFXGUIIdentity::GetNameAsQString(ULONG program)
{
    const sJVFXProgramType record =
        cFXProgramDefine::GetFXProgramType(eJVFXProgramType(program < kNumberOfPrograms ? program : 0));
    // strnlen stops at the end of the array, so a name that fills mName without a terminator is
    // still read within bounds.
    const size_t length = strnlen(record.mName, sizeof(record.mName));
    return QString::fromLocal8Bit(record.mName, int(length)).left(19);
}

int cFXGUIIdentity::NearestInteger(double value)
{
    if (value >= 0.0)
    {
        return int(value + 0.5);
    }
    // The cast cuts towards zero, so one is taken off first to land at or below the value. For
    // -2.5 whole is -3, int(-2.5 + 3 + 0.5) is 1, and the result is -2.
    const int whole = int(value - 1.0);
    return whole + int(value - whole + 0.5);
}

QSize cFXGUIIdentity::GetFXSize(double factor)
{
    return QSize(NearestInteger(kDesignWidth * factor), NearestInteger(kDesignHeight * factor));
}

QRect cFXGUIIdentity::GetResizedRect(int x, int y, int width, int height, double factor)
{
    ScaleAxis(kDesignWidth, factor, x, width);
    ScaleAxis(kDesignHeight, factor, y, height);
    return QRect(x, y, width, height);
}

QRect cFXGUIIdentity::FXZentrelUpscale(int x, int y, int width, int height, double factor)
{
    // Start and size are each cut to whole pixels before the UI scaling: horizontally 2 and 2 stay
    // 2 and 2, ending at 4 although 4 * 1.405 is 5.62.
    return GetResizedRect(int(x * kZentrelHorizontal), int(y * kZentrelVertical), int(width * kZentrelHorizontal),
                          int(height * kZentrelVertical), factor);
}

QSize cFXGUIIdentity::GetFXSize()
{
    return GetFXSize(cScreenScaling::GetScalingFactor());
}

QRect cFXGUIIdentity::GetResizedRect(int x, int y, int width, int height)
{
    return GetResizedRect(x, y, width, height, cScreenScaling::GetScalingFactor());
}

QRect cFXGUIIdentity::FXZentrelUpscale(int x, int y, int width, int height)
{
    return FXZentrelUpscale(x, y, width, height, cScreenScaling::GetScalingFactor());
}

namespace
{
using namespace nFXParameterNames;

template <class tArray>
bool Contains(const tArray& values, int value)
{
    for (const int entry : values)
    {
        if (entry == value)
        {
            return true;
        }
    }
    return false;
}

// Sub-types compare unsigned, so a negative one is beyond every table.
bool InSubTypeRange(eJVFXParameterSubType subType, int first, int last)
{
    const ULONG value = ULONG(subType);
    return value >= ULONG(first) && value <= ULONG(last);
}
} // namespace

const char* cFXGUIIdentity::GetParameterSubTypeName(eJVFXParameterSubType subType)
{
    const ULONG index = ULONG(subType);
    return index < ULONG(kNumberOfSubTypes) ? kSubTypeNames[index] : kUnhandledSubType;
}

QString cFXGUIIdentity::GetParameterTypeNameAsQString(eJVFXParameterType type)
{
    const sJVFXParameterType& descriptor = cFXProgramDefine::GetParameterType(type);
    return QString::fromLocal8Bit(descriptor.mName, int(strnlen(descriptor.mName, sizeof(descriptor.mName))));
}

QString cFXGUIIdentity::GetParameterNameAsQString(sJVFXCCParameter parameter)
{
    const eJVFXParameterSubType subType = parameter.mSubType;
    if (subType == JVFX_SUB_TYPE_NONE)
    {
        return GetParameterTypeNameAsQString(parameter.mType);
    }
    // The range follows the length of kTechnicalPrefixes: n rows end at the first sub-type plus n
    // - 1. The rows must stay in sub-type order.
    constexpr int kLastPrefixedSubType = kFirstPrefixedSubType + int(std::size(kTechnicalPrefixes)) - 1;
    if (InSubTypeRange(subType, kFirstPrefixedSubType, kLastPrefixedSubType))
    {
        return QString::fromLatin1(kTechnicalPrefixes[subType - kFirstPrefixedSubType]) +
               GetParameterTypeNameAsQString(parameter.mType);
    }
    return QString::fromLatin1(GetParameterSubTypeName(subType));
}

// The first matching rule wins, so the order of the tests matters: high sub-types leave at once,
// then come names by type alone, names by sub-type alone, and last the pairs of both.
QString cFXGUIIdentity::GetUIParameterNameAsQString(eJVFXProgramType program, sJVFXCCParameter parameter)
{
    const eJVFXParameterSubType subType = parameter.mSubType;
    const int type = int(parameter.mType);
    if (ULONG(subType) >= ULONG(kFirstNamedBySubTypeAlone))
    {
        return QString::fromLatin1(GetParameterSubTypeName(subType));
    }
    if (subType == JVFX_SUB_TYPE_NONE)
    {
        for (const sTypeName& entry : kUINamesOfSubTypeNone)
        {
            if (entry.mType == type)
            {
                return QString::fromLatin1(entry.mName);
            }
        }
        return GetParameterTypeNameAsQString(parameter.mType);
    }
    for (const sSubTypeName& entry : kUINamesBySubType)
    {
        if (entry.mSubType == int(subType))
        {
            return QString::fromLatin1(entry.mName);
        }
    }
    if (InSubTypeRange(subType, kFirstSidedSubType, kLastSidedSubType))
    {
        // The pair table has no column for the program, so this exception must be tested before
        // the table is searched.
        if (subType == 51 && type == 95 && program == eJVFXProgramType(kThreeBandCompressorProgram))
        {
            return QString::fromLatin1(kThreeBandCompressorLastBand);
        }
        for (const sSidedName& entry : kUINamesBySidedSubType)
        {
            if (entry.mSubType == int(subType) && entry.mType == type)
            {
                return QString::fromLatin1(entry.mName);
            }
        }
        // The subtraction relies on the range test around it, which keeps the index from going
        // below zero.
        DEBUG_ERR_TRACE("%s Unahndled Type: %d", kSidedSubTypeIdentifiers[subType - kFirstSidedSubType], type);
        return QString::fromLatin1(kNotYetImplemented);
    }
    return QString::fromLatin1(GetParameterSubTypeName(subType));
}

// A value is shown unless a table hides it, so a parameter no table lists is visible.
bool cFXGUIIdentity::IsUIParameterValueVisible(sJVFXCCParameter parameter)
{
    const int subType = int(parameter.mSubType);
    const int type = int(parameter.mType);
    if (subType == JVFX_SUB_TYPE_NONE)
    {
        return !Contains(kHiddenTypesOfSubTypeNone, type);
    }
    if (Contains(kHiddenSubTypes, subType))
    {
        return false;
    }
    if (subType == kDeEsserFirstChannel || subType == kDeEsserSecondChannel)
    {
        if (Contains(kDeEsserHiddenTypes, type))
        {
            return false;
        }
        // A type in neither list is traced but still falls through to true.
        if (!Contains(kDeEsserVisibleTypes, type))
        {
            DEBUG_ERR_TRACE("%s Unahndled Type: %d", kSidedSubTypeIdentifiers[subType - kFirstSidedSubType], type);
        }
    }
    return true;
}
