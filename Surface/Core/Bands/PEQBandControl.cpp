/*
 * Ties one rotary to one PEQ parameter of the channel selector. The index fixes the control's
 * kind, first range and methods through the kControls table, and CreateAssignments links the value
 * and, where the table names them, the range and band type. Messages on those links update the
 * members and then the rows, while a turn of the rotary goes out through the value link. The band
 * type decides whether the control means anything, so GetRotaryState and SurfaceRotaryValue both
 * ask BandIsRelevantToBandType first.
 */
#include "Surface/Core/Bands/PEQBandControl.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"

#include <cstdio>
#include <string>

namespace
{
enum eKind : UBYTE
{
    KIND_GAIN,
    KIND_WIDTH,
    KIND_FREQUENCY,
};

// Marks a method the control does not have; CreateAssignments makes no link for it.
constexpr UWORD kNone = 0;

// One control: its kind, initial range and the channel selector's value, range and band-type methods.
struct sControl
{
    eKind mKind;
    UWORD mMinimum;
    UWORD mMaximum;
    UWORD mValue;
    UWORD mRange;
    UWORD mBandType;
};

// The gain range is even about 0x8000: 0xF00 below it and 0xF00 above.
constexpr UWORD kGainMinimum = 0x7100;
constexpr UWORD kGainMaximum = 0x8F00;
constexpr UWORD kWidthMaximum = 6144;

// Four bands of three controls, in eKind order: index 5 is the frequency of the second band. Only
// the frequencies have a range method, and only the first and last bands have a band type method.
constexpr sControl kControls[cPEQBandControl::kNumberOfControls] = {
    {KIND_GAIN, kGainMinimum, kGainMaximum, 4152, kNone, 4171},
    {KIND_WIDTH, 0, kWidthMaximum, 4150, kNone, 4171},
    {KIND_FREQUENCY, 10699, 26007, 4151, 4153, 4171},
    {KIND_GAIN, kGainMinimum, kGainMaximum, 4157, kNone, kNone},
    {KIND_WIDTH, 0, kWidthMaximum, 4155, kNone, kNone},
    {KIND_FREQUENCY, 14420, 36707, 4156, 4158, kNone},
    {KIND_GAIN, kGainMinimum, kGainMaximum, 4162, kNone, kNone},
    {KIND_WIDTH, 0, kWidthMaximum, 4160, kNone, kNone},
    {KIND_FREQUENCY, 32098, 54709, 4161, 4163, kNone},
    {KIND_GAIN, kGainMinimum, kGainMaximum, 4167, kNone, 4172},
    {KIND_WIDTH, 0, kWidthMaximum, 4165, kNone, 4172},
    {KIND_FREQUENCY, 41314, 56622, 4166, 4168, 4172},
};

// This array and kColours are indexed by eKind and must keep its order.
constexpr nChannelLCD::eChannelRotaryType kDisplayTypes[] = {nChannelLCD::ROTARY_TYPE_PEQ_BAND_GAIN,
                                                             nChannelLCD::ROTARY_TYPE_PEQ_BAND_WIDTH,
                                                             nChannelLCD::ROTARY_TYPE_PEQ_BAND_FREQUENCY};
constexpr eRGBLEDColours kColours[] = {RGB_LED_RED, RGB_LED_YELLOW, RGB_LED_GREEN};

// Falls back to row 0 just as the constructor does for mIndex, so the starting range and the index
// agree.
const sControl& Control(UBYTE index)
{
    return kControls[index < cPEQBandControl::kNumberOfControls ? index : 0];
}
} // namespace

cPEQBandControl::cPEQBandControl(const char* name, UBYTE selector, UBYTE index, cBankSwitcherManager* manager)
    : cNetObject(name, kNumberOfParameters), mManager(manager),
      mIndex(index < kNumberOfControls ? index : UBYTE(0)), mMinimum(Control(index).mMinimum),
      mMaximum(Control(index).mMaximum), mValue(Control(index).mMinimum), mSelector(selector)
{
    if (index >= kNumberOfControls)
    {
        DEBUG_ERR_TRACE("%s: no PEQ control %d, control 0 taken", GetName(), index);
    }
}

cPEQBandControl::~cPEQBandControl()
{
    Unregister();
}

void cPEQBandControl::CreateAssignments()
{
    const std::string prefix = mManager != nullptr ? mManager->GetEnginePrefix() : std::string();
    char selector[96];
    snprintf(selector, sizeof(selector), "%sControl Surface Channel Selector %02d", prefix.c_str(), int(mSelector));
    const sControl& control = Control(mIndex);
    // The middle bands skip this, so their mBandType keeps its bell default unless a message sets
    // it, and their gain and width stay relevant.
    if (control.mBandType != kNone)
    {
        cAudioDriver::QueueLinkCommand(selector, control.mBandType, GetName(), BAND_TYPE_PARAMETER, false, true, false);
    }
    if (control.mRange != kNone)
    {
        cAudioDriver::QueueLinkCommand(selector, control.mRange, GetName(), RANGE_PARAMETER, false, true, false);
    }
    cAudioDriver::QueueLinkCommand(selector, control.mValue, GetName(), VALUE_PARAMETER, false, true, true);
}

// Type 0 leaves all three kinds relevant, type 3 or 4 only the frequency, and type 5 the gain and
// frequency but not the width.
bool cPEQBandControl::BandIsRelevantToBandType() const
{
    switch (Control(mIndex).mKind)
    {
    case KIND_GAIN: return mBandType != kLowPassType && mBandType != kHighPassType;
    case KIND_WIDTH: return mBandType == kBellType;
    default: return true;
    }
}

bool cPEQBandControl::IsPEQRow(UBYTE row) const
{
    return mManager != nullptr && mManager->GetRotaryMode(row) == nRotaryMode::PEQ_CONTROLS;
}

tRotaryState cPEQBandControl::GetRotaryState(UBYTE row) const
{
    if (!IsPEQRow(row) || !BandIsRelevantToBandType())
    {
        return std::nullopt;
    }
    const eKind kind = Control(mIndex).mKind;
    return sRotaryState{mMinimum, mMaximum, mValue, false, false, kColours[kind], kDisplayTypes[kind]};
}

// Goes by the row's function alone, so a control that the band type makes irrelevant still has a
// colour here while GetRotaryState gives nothing.
std::optional<eRGBLEDColours> cPEQBandControl::GetRotaryColour(UBYTE row) const
{
    if (!IsPEQRow(row))
    {
        return std::nullopt;
    }
    return kColours[Control(mIndex).mKind];
}

void cPEQBandControl::NewRotaryMode(UBYTE row)
{
    UpdateRotaryState(nullptr, row, GetRotaryState(row));
}

void cPEQBandControl::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    if (!IsPEQRow(row) || !BandIsRelevantToBandType())
    {
        return;
    }
    // Stored before InformPEQControl, which sends mValue.
    mValue = value;
    // Through the two-way link the channel selector takes it as the PEQ parameter.
    InformPEQControl();
    UpdateRotaryValue(origin, row, value);
}

void cPEQBandControl::InformPEQControl()
{
    InformParameterUWORD(VALUE_PARAMETER, mValue);
}

void cPEQBandControl::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case VALUE_PARAMETER: StageBoxPEQControlValue(message); return;
    case RANGE_PARAMETER: StageBoxPEQControlRange(message); return;
    case BAND_TYPE_PARAMETER: StageBoxPEQControlBandType(message); return;
    default: cNetObject::EntrypointMessage(message); return;
    }
}

void cPEQBandControl::StageBoxPEQControlValue(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    // As received: the selector owns the value's limits.
    mValue = message.GetDataBufferUWORD(0);
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        if (IsPEQRow(row))
        {
            UpdateRotaryValue(nullptr, row, mValue);
        }
    }
}

void cPEQBandControl::StageBoxPEQControlRange(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 4, GetName()))
    {
        return;
    }
    // Four bytes: the minimum in the first word, the maximum in the second.
    const UWORD minimum = message.GetDataBufferUWORD(0);
    const UWORD maximum = message.GetDataBufferUWORD(2);
    // Equal limits are accepted. A refused range leaves the earlier one in force, and an accepted
    // one does not move mValue.
    if (minimum > maximum)
    {
        DEBUG_ERR_TRACE("%s: range %d to %d refused, from handle %d on connection %d", GetName(), minimum, maximum,
                        message.mSource, message.mConnectionId);
        return;
    }
    mMinimum = minimum;
    mMaximum = maximum;
    RefreshRows();
}

void cPEQBandControl::StageBoxPEQControlBandType(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE type = message.GetDataBufferUBYTE(0);
    // Types 0 to 7 are taken; a refused one leaves the earlier type and the rows as they were.
    if (type > kLastBandType)
    {
        DEBUG_ERR_TRACE("%s: band type %d refused, from handle %d on connection %d", GetName(), type,
                        message.mSource, message.mConnectionId);
        return;
    }
    mBandType = type;
    RefreshRows();
}

// Sends the whole state, not just the value, because the range or the relevance has changed. Rows
// with another function, or a control without meaning now, get std::nullopt.
void cPEQBandControl::RefreshRows()
{
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        UpdateRotaryState(nullptr, row, GetRotaryState(row));
    }
}
