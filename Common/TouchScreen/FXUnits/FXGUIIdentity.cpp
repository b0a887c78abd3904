#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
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
static_assert(std::size(kEffectOfProgram) == cFXGUIIdentity::kNumberOfPrograms, "one effect per program");

// One axis: one pixel more (or fewer) for every d design pixels from the panel's origin.
void ScaleAxis(int designSize, double factor, int& position, int& size)
{
    const int scaled = cFXGUIIdentity::NearestInteger(designSize * factor);
    if (scaled == designSize)
    {
        return;
    }
    const double p = position;
    const double end = double(position) + double(size);
    if (scaled > designSize)
    {
        const double d = designSize / ((scaled - designSize) + 1.0);
        if (d > p)
        {
            size = int(end / d + size);
            return;
        }
        const int newPosition = int(p / d + p);
        size = int(end / d + end) - newPosition;
        position = newPosition;
        return;
    }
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
    const size_t length = strnlen(record.mName, sizeof(record.mName));
    return QString::fromLocal8Bit(record.mName, int(length)).left(19);
}

int cFXGUIIdentity::NearestInteger(double value)
{
    if (value >= 0.0)
    {
        return int(value + 0.5);
    }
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
