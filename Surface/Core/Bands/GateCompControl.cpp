/*
 * Runs one rotary that edits whichever gate or compressor parameter its position stands for under
 * the current types. A type message has UpdateControlDetails pick the control from the tables,
 * move the value link to its selector method and reset the value; the rows are then refreshed.
 * Values travel both ways: a turn goes through SurfaceRotaryValue to the selector, and a value
 * message goes through StageBoxGateCompControlValue to the rows. For a control with a lookup,
 * mValue is a table index while messages carry the table's entry. mDetails describes the link in
 * place, so it changes only between unlinking and linking.
 */
#include "Surface/Core/Bands/GateCompControl.h"

#include "Common/GateTypes.h"
#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "Common/StageBox/PeakLimiter76AttackLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Common/StageBox/PeakLimiter76OutputLookup.h"
#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"

#include <cstdio>
#include <string>

using namespace nGateComp;

namespace
{
constexpr UBYTE kPositionsPerSide = 6;

// Indexed by gate type, then by position 0 to 5. The first column is NO_CONTROL here and in the
// compressor table, so positions 0 and 6 edit nothing. The first two rows are equal, so a change
// between those gate types leaves the controls and their links as they are.
constexpr eControlType kGateControls[nGate::NUMBER_OF_GATE_TYPES][kPositionsPerSide] = {
    {NO_CONTROL, GATE_THRESHOLD, GATE_DEPTH, GATE_ATTACK, GATE_HOLD, GATE_RELEASE},
    {NO_CONTROL, GATE_THRESHOLD, GATE_DEPTH, GATE_ATTACK, GATE_HOLD, GATE_RELEASE},
    {NO_CONTROL, GATE_UPPER_THRESHOLD, GATE_LOWER_THRESHOLD, GATE_DEPTH, GATE_ATTACK, GATE_RELEASE},
    {NO_CONTROL, GATE_SE_THRESHOLD, GATE_DEPTH, NO_CONTROL, NO_CONTROL, NO_CONTROL},
};

// Indexed by compressor type in eCompressType order, then by position less 6. Position 8 under
// COMP_OPTO reads column 2 of the third row and gives COMP_OPTO_RATIO.
constexpr eControlType kCompControls[NUMBER_OF_COMPRESS_TYPES][kPositionsPerSide] = {
    {NO_CONTROL, COMP_THRESHOLD, COMP_RATIO, COMP_GAIN_0_18, COMP_ATTACK, COMP_RELEASE},
    {NO_CONTROL, COMP_THRESHOLD, COMP_RATIO, COMP_GAIN_0_18, COMP_ATTACK, COMP_RELEASE},
    {NO_CONTROL, COMP_THRESHOLD, COMP_OPTO_RATIO, COMP_GAIN_18_18, NO_CONTROL, NO_CONTROL},
    {NO_CONTROL, COMP_16T_THRESHOLD, COMP_16T_RATIO, COMP_16T_GAIN, NO_CONTROL, NO_CONTROL},
    {NO_CONTROL, COMP_THRESHOLD, COMP_16VU_RATIO, COMP_GAIN_18_18, NO_CONTROL, NO_CONTROL},
    {NO_CONTROL, COMP_THRESHOLD, COMP_DEPTH, COMP_ATTACK, COMP_HOLD, COMP_RELEASE},
    {NO_CONTROL, COMP_A76_INPUT, NO_CONTROL, COMP_A76_OUTPUT, COMP_A76_ATTACK, COMP_A76_RELEASE},
    {NO_CONTROL, COMP_MIGHTY_THRESHOLD, COMP_MIGHTY_RELEASE, COMP_GAIN_18_18, NO_CONTROL, NO_CONTROL},
    {NO_CONTROL, COMP_LEVEL_AMP_GAIN, COMP_LEVEL_AMP_R37, COMP_LEVEL_AMP_PEAK, NO_CONTROL, NO_CONTROL},
    {NO_CONTROL, COMP_BUS_THRESHOLD, COMP_BUS_RATIO, COMP_BUS_ATTACK, COMP_BUS_RELEASE, COMP_BUS_GAIN},
};

enum eLookup : UBYTE
{
    LOOKUP_NONE,
    LOOKUP_A76_INPUT,
    LOOKUP_A76_OUTPUT,
    LOOKUP_A76_ATTACK,
    LOOKUP_A76_RELEASE,
    LOOKUP_MIGHTY_IN_GAIN,
    LOOKUP_MIGHTY_RELEASE,
};

// The expander limits are gains; the selector carries them as message words.
constexpr UWORD Word(GAIN gain)
{
    // The offset keeps the order of the gains in an unsigned word: gain 0 becomes 0x8000 and gain
    // -0x45D4 becomes 0x3A2C.
    return UWORD(gain + 0x8000);
}
constexpr UWORD kUpperThresholdMinimum = Word(cGateExpanderLimits::DUAL_EXPANDER_UPPER_THRESHOLD_MINIMUM);
constexpr UWORD kMaximumThreshold = Word(cGateExpanderLimits::DUAL_EXPANDER_UPPER_THRESHOLD_MAXIMUM);
constexpr UWORD kMinimumThreshold = Word(cGateExpanderLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MINIMUM);
constexpr UWORD kLowerThresholdMaximum = Word(cGateExpanderLimits::DUAL_EXPANDER_LOWER_THRESHOLD_MAXIMUM);
constexpr UWORD kSourceThresholdMinimum = Word(cGateExpanderLimits::SOURCE_EXPANDER_THRESHOLD_MINIMUM);
static_assert(kUpperThresholdMinimum == 0x3A2C && kMaximumThreshold == 0x8C00, "upper threshold range");
static_assert(kMinimumThreshold == 0x3800 && kLowerThresholdMaximum == 0x89D4, "lower threshold range");
static_assert(kSourceThresholdMinimum == 0x4800, "source expander threshold minimum");

// A row of the details table; a lookup's maximum is its last index, filled in from the lookup.
struct sRow
{
    // The selector's method for the parameter. Rows may share one, as the four ratio controls
    // share 0x1058.
    UWORD mMethod;
    UWORD mMinimum;
    UWORD mMaximum;
    eRGBLEDColours mColour;
    bool mDiscrete;
    eLookup mLookup;
};

constexpr UWORD kLookupEnd = 0;

// Row n describes the eControlType of value n, so a new control type needs its row at the same
// place: GATE_THRESHOLD is 4 and reads the fifth row. Rows missing at the end would be zero-filled
// without a compile error.
constexpr sRow kDetails[NUMBER_OF_CONTROL_TYPES] = {
    {0, 0, 0xFFFF, RGB_LED_OFF, false, LOOKUP_NONE},
    {0x1022, 0x278B, 0x7F79, RGB_LED_MAGENTA, false, LOOKUP_NONE},
    {0x1023, 0x5D18, 0x8BA3, RGB_LED_GREEN, false, LOOKUP_NONE},
    {0x1028, 0x5D18, 0x9BE8, RGB_LED_CYAN, false, LOOKUP_NONE},
    {0x1024, 0x3800, 0x8C00, RGB_LED_YELLOW, false, LOOKUP_NONE},
    {0x1027, 0x8000, 0xBC00, RGB_LED_RED, false, LOOKUP_NONE},
    {0x1025, kUpperThresholdMinimum, kMaximumThreshold, RGB_LED_CYAN, false, LOOKUP_NONE},
    {0x1026, kMinimumThreshold, kLowerThresholdMaximum, RGB_LED_BLUE, false, LOOKUP_NONE},
    {0x1025, kSourceThresholdMinimum, kMaximumThreshold, RGB_LED_CYAN, false, LOOKUP_NONE},
    {0x1051, 0x2261, 0x7F79, RGB_LED_MAGENTA, false, LOOKUP_NONE},
    {0x1052, 0x6D5C, 0x92A5, RGB_LED_YELLOW, false, LOOKUP_NONE},
    {0x1058, 0, 40, RGB_LED_CYAN, true, LOOKUP_NONE},
    {0x1058, 0, 40, RGB_LED_CYAN, true, LOOKUP_NONE},
    {0x1058, 0, 40, RGB_LED_BLUE, true, LOOKUP_NONE},
    {0x1058, 0, 40, RGB_LED_CYAN, true, LOOKUP_NONE},
    {0x1056, 0x5200, 0x9200, RGB_LED_GREEN, false, LOOKUP_NONE},
    {0x105A, 0x8000, 0x9200, RGB_LED_RED, false, LOOKUP_NONE},
    {0x105A, 0x6E00, 0x9200, RGB_LED_RED, false, LOOKUP_NONE},
    {0x1063, 0x5D18, 0x9BE8, RGB_LED_CYAN, false, LOOKUP_NONE},
    {0x1062, 0x8000, 0xBC00, RGB_LED_RED, false, LOOKUP_NONE},
    {0x1056, 0x5200, 0x9200, RGB_LED_RED, false, LOOKUP_NONE},
    {0x105A, 0x6E00, 0x9200, RGB_LED_GREEN, false, LOOKUP_NONE},
    {0x1068, 0, kLookupEnd, RGB_LED_YELLOW, false, LOOKUP_A76_INPUT},
    {0x1069, 0, kLookupEnd, RGB_LED_RED, false, LOOKUP_A76_OUTPUT},
    {0x1065, 0, kLookupEnd, RGB_LED_MAGENTA, false, LOOKUP_A76_ATTACK},
    {0x1066, 0, kLookupEnd, RGB_LED_YELLOW, false, LOOKUP_A76_RELEASE},
    {0x106B, 0, kLookupEnd, RGB_LED_GREEN, false, LOOKUP_MIGHTY_IN_GAIN},
    {0x106C, 0, kLookupEnd, RGB_LED_YELLOW, false, LOOKUP_MIGHTY_RELEASE},
    {0x1070, 0, 100, RGB_LED_RED, false, LOOKUP_NONE},
    {0x106F, 0, 100, RGB_LED_GREEN, false, LOOKUP_NONE},
    {0x106D, 0, 31, RGB_LED_CYAN, false, LOOKUP_NONE},
    {0x1071, 0, 120, RGB_LED_RED, false, LOOKUP_NONE},
    {0x1074, 0, 3, RGB_LED_CYAN, true, LOOKUP_NONE},
    {0x1072, 0, 5, RGB_LED_MAGENTA, true, LOOKUP_NONE},
    {0x1073, 0, 4, RGB_LED_YELLOW, true, LOOKUP_NONE},
    {0x105A, 0x7B00, 0x8F00, RGB_LED_GREEN, false, LOOKUP_NONE},
};

// Built once, on first use; they never change after, so every control shares them.
const cNonLinearLookup* Lookup(eLookup lookup)
{
    // All six tables are built at the first call, even one for LOOKUP_NONE. Being static they
    // outlive the call, so sControlDetails can hold a plain pointer without owning it.
    static const cPeakLimiter76InputLookup a76Input;
    static const cPeakLimiter76OutputLookup a76Output;
    static const cPeakLimiter76AttackLookup a76Attack;
    static const cPeakLimiter76ReleaseLookup a76Release;
    static const cMightyCompInGainLookup mightyInGain;
    static const cMightyCompReleaseLookup mightyRelease;
    switch (lookup)
    {
    case LOOKUP_A76_INPUT: return &a76Input;
    case LOOKUP_A76_OUTPUT: return &a76Output;
    case LOOKUP_A76_ATTACK: return &a76Attack;
    case LOOKUP_A76_RELEASE: return &a76Release;
    case LOOKUP_MIGHTY_IN_GAIN: return &mightyInGain;
    case LOOKUP_MIGHTY_RELEASE: return &mightyRelease;
    default: return nullptr;
    }
}
} // namespace

// The position picks the table and column, the type picks the row. Both types are checked against
// their table's size because StageBoxType stores whatever byte arrives.
eControlType nGateComp::ControlTypeFor(UBYTE position, UBYTE gateType, UBYTE compressType)
{
    if (position < kPositionsPerSide)
    {
        return gateType < nGate::NUMBER_OF_GATE_TYPES ? kGateControls[gateType][position] : NO_CONTROL;
    }
    if (position < 2 * kPositionsPerSide)
    {
        return compressType < NUMBER_OF_COMPRESS_TYPES ? kCompControls[compressType][position - kPositionsPerSide]
                                                       : NO_CONTROL;
    }
    return NO_CONTROL;
}

cGateCompControl::cGateCompControl(const char* name, UBYTE selector, UBYTE position, cBankSwitcherManager* manager)
    : cNetObject(name, kNumberOfParameters), mManager(manager),
      mPosition(position < kNumberOfControls ? position : UBYTE(0)), mSelector(selector)
{
    // Position 0 has no control under any gate type, so a control built with a bad position edits
    // nothing.
    if (position >= kNumberOfControls)
    {
        DEBUG_ERR_TRACE("%s: no gate/comp position %d, position 0 taken", GetName(), position);
    }
    // With both types still 0 this already picks a control and queues its value link: position 1
    // starts as GATE_THRESHOLD.
    UpdateControlDetails();
}

cGateCompControl::~cGateCompControl()
{
    // Done in this destructor's body, while the EntrypointMessage override is still the one in
    // force.
    Unregister();
}

// Turns a table row into details. NO_CONTROL or a value past the table gets the defaults: no
// method, no lookup, LED off.
sControlDetails cGateCompControl::GetControlDetails(eControlType type)
{
    sControlDetails details;
    if (type == NO_CONTROL || type >= NUMBER_OF_CONTROL_TYPES)
    {
        return details;
    }
    const sRow& row = kDetails[type];
    details.mLookup = Lookup(row.mLookup);
    details.mControlType = type;
    details.mMinimum = row.mMinimum;
    // With a lookup, the rotary's range is the indices from 0 to the last one, not the words the
    // selector understands.
    details.mMaximum = details.mLookup != nullptr ? UWORD(details.mLookup->GetLastIndex()) : row.mMaximum;
    details.mMethod = row.mMethod;
    details.mColour = row.mColour;
    details.mDiscrete = row.mDiscrete;
    details.mInitialValue = row.mMinimum;
    return details;
}

eControlType cGateCompControl::WorkOutControlType() const
{
    return ControlTypeFor(mPosition, mGateType, mCompressType);
}

void cGateCompControl::UpdateControlDetails()
{
    const eControlType type = WorkOutControlType();
    // Compares the type, not the method: COMP_RATIO and COMP_OPTO_RATIO both use 0x1058, yet a
    // change between them relinks and resets the value. An unchanged type keeps both link and
    // value.
    if (type == mDetails.mControlType)
    {
        return;
    }
    // Link works from mDetails, so the old link has to go before mDetails is replaced. At position
    // 7, a change from COMP_MANUAL_PEAK to COMP_AMPLIFIER_76 unlinks 0x1056, then links 0x1068 and
    // starts the value at 0.
    Link(true);
    mDetails = GetControlDetails(type);
    mValue = mDetails.mInitialValue;
    Link(false);
}

std::string cGateCompControl::SelectorName() const
{
    const std::string prefix = mManager != nullptr ? mManager->GetEnginePrefix() : std::string();
    char selector[96];
    // Selector 1 gives "01" at the end of the name. A name too long for the buffer would be cut,
    // not overrun it.
    snprintf(selector, sizeof(selector), "%sControl Surface Channel Selector %02d", prefix.c_str(), int(mSelector));
    return selector;
}

void cGateCompControl::Link(bool remove)
{
    if (mDetails.mControlType == NO_CONTROL)
    {
        return;
    }
    cAudioDriver::QueueLinkCommand(SelectorName().c_str(), mDetails.mMethod, GetName(), VALUE_PARAMETER, remove,
                                   true, true);
}

// Links the two type parameters alone. The value link depends on the types, so
// UpdateControlDetails looks after it through Link.
void cGateCompControl::CreateAssignments()
{
    const std::string selector = SelectorName();
    cAudioDriver::QueueLinkCommand(selector.c_str(), kSelectorGateTypeMethod, GetName(), GATE_TYPE_PARAMETER, false,
                                   true, false);
    cAudioDriver::QueueLinkCommand(selector.c_str(), kSelectorCompTypeMethod, GetName(), COMP_TYPE_PARAMETER, false,
                                   true, false);
}

bool cGateCompControl::IsGateCompRow(UBYTE row) const
{
    return mManager != nullptr && mManager->GetRotaryMode(row) == nRotaryMode::GATE_COMP_CONTROLS;
}

tRotaryState cGateCompControl::GetRotaryState(UBYTE row) const
{
    const eControlType type = WorkOutControlType();
    if (!IsGateCompRow(row) || type == NO_CONTROL)
    {
        return std::nullopt;
    }
    // The display types have to run in eControlType order from ROTARY_TYPE_GATE_COMP_FIRST:
    // GATE_HOLD, value 3, shows as that first type plus 3.
    return sRotaryState{mDetails.mMinimum,
                        mDetails.mMaximum,
                        mValue,
                        false,
                        mDetails.mDiscrete,
                        mDetails.mColour,
                        nChannelLCD::eChannelRotaryType(nChannelLCD::ROTARY_TYPE_GATE_COMP_FIRST + type)};
}

// Unlike GetRotaryState, this answers on a gate/compressor row even when the position has no
// control; the colour is then RGB_LED_OFF.
std::optional<eRGBLEDColours> cGateCompControl::GetRotaryColour(UBYTE row) const
{
    if (!IsGateCompRow(row))
    {
        return std::nullopt;
    }
    return mDetails.mColour;
}

void cGateCompControl::NewRotaryMode(UBYTE row)
{
    UpdateRotaryState(nullptr, row, GetRotaryState(row));
}

void cGateCompControl::SurfaceRotaryValue(UBYTE row, UWORD value, cStripListenerRotary* origin)
{
    if (!IsGateCompRow(row))
    {
        return;
    }
    if (mDetails.mLookup != nullptr && value > mDetails.mLookup->GetLastIndex())
    {
        // Past the lookup's table there is no entry to send.
        value = mDetails.mLookup->GetLastIndex();
    }
    // Stored first, as InformGateCompControl sends from mValue. The rows are given the index, not
    // the table's entry.
    mValue = value;
    InformGateCompControl();
    UpdateRotaryValue(origin, row, mValue);
}

void cGateCompControl::InformGateCompControl()
{
    const UWORD value = mDetails.mLookup != nullptr ? mDetails.mLookup->GetEntry(UBYTE(mValue)) : mValue;
    InformParameterUWORD(VALUE_PARAMETER, value);
}

void cGateCompControl::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case VALUE_PARAMETER: StageBoxGateCompControlValue(message); return;
    case GATE_TYPE_PARAMETER: StageBoxType(message, mGateType); return;
    case COMP_TYPE_PARAMETER: StageBoxType(message, mCompressType); return;
    default: cNetObject::EntrypointMessage(message); return;
    }
}

void cGateCompControl::StageBoxGateCompControlValue(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD value = message.GetDataBufferUWORD(0);
    // The reverse of the step in InformGateCompControl: the received word is turned back into an
    // index. Nothing is sent back to the selector from here.
    mValue = mDetails.mLookup != nullptr ? UWORD(mDetails.mLookup->GetIndex(value)) : value;
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        if (IsGateCompRow(row))
        {
            UpdateRotaryValue(nullptr, row, mValue);
        }
    }
}

// The caller passes mGateType or mCompressType as type, so one method serves both messages. An
// unknown type is stored as well; ControlTypeFor then gives NO_CONTROL to the positions on that
// side.
void cGateCompControl::StageBoxType(const cJVNetMessage& message, UBYTE& type)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    type = message.GetDataBufferUBYTE(0);
    // Has to come before the loop: GetRotaryState works out the control type afresh but takes
    // range, value and colour from mDetails, and the two must agree.
    UpdateControlDetails();
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        UpdateRotaryState(nullptr, row, GetRotaryState(row));
    }
}
