#pragma once

// What one of the touch screen's six assignable soft rotaries controls: a
// soft-rotary block, with its message form (8 bytes, the low byte of each
// field) and its storage image (32 bytes in host order). Plain values; the
// namespace is known to Qt's meta-object system so the enumerator names are
// known at run time.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/RGBLEDColours.h"
#include "JVNet/Core/Types.h"

#include <QObject>

class cJVNetMessage;

namespace nSoftRotary
{
Q_NAMESPACE

enum eControlType : int
{
    SRCT_UNUSED = 0,
    SRCT_GATE_ATTACK,
    SRCT_GATE_RELEASE,
    SRCT_GATE_HOLD,
    SRCT_GATE_THRESHOLD,
    SRCT_GATE_DEPTH,
    SRCT_COMP_ATTACK,
    SRCT_COMP_RELEASE,
    SRCT_COMP_RATIO,
    SRCT_COMP_THRESHOLD,
    SRCT_COMP_GAIN,
    SRCT_FX_NOTUSED,
    SRCT_SEND_LEVELS,
    SRCT_COMP_HOLD,
    SRCT_COMP_DEPTH,
    SRCT_COMP_A76_INPUT,
    SRCT_COMP_A76_OUTPUT,
    SRCT_COMP_A76_ATTACK,
    SRCT_COMP_A76_RELEASE,
    SRCT_COMP_MIGHTY_THRESHOLD,
    SRCT_COMP_MIGHTY_RELEASE,
    SRCT_COMP_LEVEL_AMP_GAIN,
    SRCT_COMP_LEVEL_AMP_PEAK,
    SRCT_COMP_LEVEL_AMP_R37,
    SRCT_COMP_BUS_THRESHOLD,
    SRCT_COMP_BUS_RATIO,
    SRCT_COMP_BUS_ATTACK,
    SRCT_COMP_BUS_RELEASE,
    SRCT_PRE_GAIN,
    SRCT_PRE_TRIM,
    SRCT_PRE_WIDTH,
    SRCT_HPF_FREQ,
    SRCT_LPF_FREQ,
    SRCT_GATE_LPF,
    SRCT_GATE_HPF,
    SRCT_GATE_BANDP,
    SRCT_COMP_LPF,
    SRCT_COMP_HPF,
    SRCT_COMP_BANDP,
    SRCT_COMP_DRY,
    SRCT_COMP_WET,
    SRCT_DIRECT_OUT,
    SRCT_AMM_PRIORITY,
    SRCT_MON_IEM,
    SRCT_MON_WEDGE,
    SRCT_COMP_16T_RATIO,
    SRCT_COMP_16T_THRESHOLD,
    SRCT_COMP_16T_GAIN,
    SRCT_FX_PARAMETER_0,
    SRCT_FX_PARAMETER_1,
    SRCT_FX_PARAMETER_2,
    SRCT_FX_PARAMETER_3,
    SRCT_FX_PARAMETER_4,
    SRCT_FX_PARAMETER_5,
};
Q_ENUM_NS(eControlType)
static_assert(SRCT_FX_PARAMETER_5 == 53, "54 control types");

enum eBlockBehaviour : int
{
    SRBB_LOCKED = 0,
    SRBB_FOLLOW_SEL = 1,
    SRBB_FOLLOW_MIX = 2,
    SRBB_NO_BEHAVIOUR = 3,
};
Q_ENUM_NS(eBlockBehaviour)

constexpr int kNumberOfRotaries = 6;
// The message form of one block, and of all six.
constexpr UWORD kBlockMessageLength = 8;
constexpr UWORD kBlocksMessageLength = kNumberOfRotaries * kBlockMessageLength;
// The storage image of one block.
constexpr size_t kBlockImageLength = 32;
} // namespace nSoftRotary

// One soft rotary. The values are kept as they come, never interpreted here.
struct sSoftControlBlock
{
    nSoftRotary::eControlType mControlType = nSoftRotary::SRCT_UNUSED;
    nSoftRotary::eBlockBehaviour mBehaviour = nSoftRotary::SRBB_LOCKED;
    sChannelStripKey mSource;
    UBYTE mFXUnit = 0;
    sChannelStripKey mDestination;
    eRGBLEDColours mColour = RGB_LED_OFF;

    bool operator==(const sSoftControlBlock& other) const;
    bool operator!=(const sSoftControlBlock& other) const { return !(*this == other); }
};

using tSoftControlBlocks = sSoftControlBlock[nSoftRotary::kNumberOfRotaries];

// The 8-byte message form at position, which then moves past it. Unpack needs the 8 bytes there
// (the caller checks the length first).
void PackSoftControlBlock(cJVNetMessage& message, const sSoftControlBlock& block);
sSoftControlBlock UnpackSoftControlBlock(const cJVNetMessage& message, UWORD& position);

// The 32-byte storage image: control type at 0, behaviour at 4, source type at 8 and number at 12,
// FX unit at 16, destination type at 20 and number at 24, colour at 28; the rest is zero.
void WriteSoftControlBlockImage(UBYTE* image, const sSoftControlBlock& block);
sSoftControlBlock ReadSoftControlBlockImage(const UBYTE* image);
