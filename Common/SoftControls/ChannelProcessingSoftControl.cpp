/*
 * Switches one processing block of a channel on the engine and shows its state on the key's LED.
 * The table kModes holds what differs between modes; the constructor adjusts the channel key, and
 * MakeLinks builds the object name from the mode's row and the channel number and links to it.
 * From then on 0x1000 brings the block's state and 0x1001 its validity, and the LED follows both.
 * A press flips the state and sends it, provided the block is valid.
 */
#include "Common/SoftControls/ChannelProcessingSoftControl.h"

#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"

#include <cstdio>
#include <string>

namespace
{
using tSetting = cChannelProcessingSoftSetting;

// The engine intermediate of each mode: its state parameter, whether it reports validity on parameter 0,
// whether its LED shows the inverse of the state, and its object for an input and for a mix.
struct sModeRow
{
    tSetting::eChannelProcessingMode mMode;
    UWORD mParameter;
    bool mHasValidity;
    bool mLitWhenOff;
    const char* mInput;
    const char* mMix;
};

// Row indexes this table by the mode's value, so the rows must stand in the order of the enum; the
// assertion below checks only their number. A name takes the channel number through its %02d.
constexpr sModeRow kModes[] = {
    {tSetting::INACTIVE_MODE, 0, false, false, "", ""},
    {tSetting::PREAMP_MODEL_IN, 1, true, false, "Preamp Model Input Channel %02d - Intermediate", ""},
    {tSetting::LPF_IN, 0, false, true, "Lowpass Filter Input Channel %02d - Intermediate", ""},
    {tSetting::HPF_IN, 0, false, true, "Highpass Filter Input Channel %02d - Intermediate", ""},
    {tSetting::GATE_IN, 9, false, false, "Gate, Input Channel %02d - Intermediate", ""},
    {tSetting::INSERT_1_IN, 1, true, true, "Insert 1, Input Channel %02d - Intermediate",
     "Insert, Mix Channel %02d - Intermediate"},
    {tSetting::INSERT_2_IN, 1, true, true, "Insert 2, Input Channel %02d - Intermediate", ""},
    {tSetting::COMP_IN, 7, false, false, "Compressor, Input Channel %02d - Intermediate",
     "Compressor, Mix Channel %02d - Intermediate"},
    {tSetting::PEQ_IN, 0, false, true, "Parametric EQ, Input Channel %02d - Intermediate",
     "Parametric EQ, Mix Channel %02d - Intermediate"},
    {tSetting::GEQ_IN, 0, false, true, "", "Graphic EQ, Mix Channel %02d - Intermediate"},
};
static_assert(sizeof(kModes) / sizeof(kModes[0]) == tSetting::NUMBER_OF_CHANNEL_PROCESSING_MODES,
              "one row per mode");

constexpr const char* kFXReturnPEQ = "Parametric EQ, FX Return %02d - Intermediate";

const sModeRow* Row(tSetting::eChannelProcessingMode mode)
{
    return mode < tSetting::NUMBER_OF_CHANNEL_PROCESSING_MODES ? &kModes[mode] : nullptr;
}

bool IsMixType(eChannelStripType type)
{
    // Relies on the enum keeping the mix types together: a type inserted between these two bounds
    // counts as a mix.
    return type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
}
} // namespace

cChannelProcessingSoftControl::cChannelProcessingSoftControl(const char* name,
                                                             const cChannelProcessingSoftSetting* setting,
                                                             UWORD index, bool isLED, cSoftLEDCallback* callback,
                                                             cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 2, setting, index, isLED, callback), mHelpers(helpers),
      mKey(setting != nullptr ? setting->GetChannelStripKey() : sChannelStripKey{})
{
    CheckFunction(GetSetting() != nullptr && GetSetting()->GetFunction() == nSoftKey::CHANNEL_PROCESSING_FUNCTION);
    // MakeLinks and ChannelNumber use mHelpers without a test, so they must not run when it is
    // null; such a key keeps the setting's own channel and gets no links.
    if (mHelpers == nullptr)
    {
        return;
    }
    mKey = mHelpers->AdjustChannelStripKey(mKey);
    MakeLinks();
}

cChannelProcessingSoftControl::~cChannelProcessingSoftControl()
{
    UnregisterControl();
}

cChannelProcessingSoftControl::eMode cChannelProcessingSoftControl::Mode() const
{
    // A null setting or one of another type fails the cast and counts as inactive, for which
    // MakeLinks makes no link.
    const auto* setting = dynamic_cast<const cChannelProcessingSoftSetting*>(GetSetting());
    return setting != nullptr ? setting->GetMode() : tSetting::INACTIVE_MODE;
}

// Numbers in object names start at 1, which leaves 0 free to mean a channel type without one. FX
// return 3 becomes 4 and is printed as 04.
int cChannelProcessingSoftControl::ChannelNumber() const
{
    if (mKey.mChannelStripType == INPUT_CHANNEL)
    {
        return mHelpers->AdjustInputNumber(mKey.mChannelStripTypeNumber) + 1;
    }
    if (IsMixType(mKey.mChannelStripType))
    {
        return mHelpers->GetMixerConfiguration().GetNumberOfMixChannel(mKey) + 1;
    }
    if (mKey.mChannelStripType == FX_RETURN_CHANNEL)
    {
        return mKey.mChannelStripTypeNumber + 1;
    }
    return 0;
}

void cChannelProcessingSoftControl::MakeLinks()
{
    const eMode mode = Mode();
    const char* format = GetModeNetObjectName(mKey, mode);
    const UWORD parameter = GetChannelProcessingParameter(mode);
    if (!mHelpers->ChannelExists(mKey) || format[0] == '\0' || parameter == 0)
    {
        return;
    }
    const int number = ChannelNumber();
    if (number == 0)
    {
        return;
    }
    char bare[cSoftControlAssignmentHelpersBase::kNameLength];
    snprintf(bare, sizeof(bare), format, number);
    const std::string whole = std::string(mHelpers->GetEnginePrefix()) + bare;
    char object[cSoftControlAssignmentHelpersBase::kNameLength];
    snprintf(object, sizeof(object), "%s", whole.c_str());
    // The numbers cross over here: for INSERT_1_IN the engine has the state on 0x1001 and the
    // validity on 0x1000, while this object receives the state on 0x1000 and the validity on
    // 0x1001.
    Link(object, parameter, GetName(), 0x1000, true, true);
    Link(object, GetChannelProcessingValidityParameter(mode), GetName(), 0x1001, true, true);
}

UWORD cChannelProcessingSoftControl::GetChannelProcessingParameter(eMode mode)
{
    const sModeRow* row = Row(mode);
    // The gate, with 9 in its row, gives 0x1009. The inactive mode is singled out because the 0 in
    // its row would otherwise become 0x1000, a real parameter in other modes.
    return row != nullptr && mode != tSetting::INACTIVE_MODE ? UWORD(0x1000 + row->mParameter) : 0;
}

UWORD cChannelProcessingSoftControl::GetChannelProcessingValidityParameter(eMode mode)
{
    const sModeRow* row = Row(mode);
    return row != nullptr && row->mHasValidity ? 0x1000 : 0;
}

const char* cChannelProcessingSoftControl::GetModeNetObjectName(sChannelStripKey key, eMode mode)
{
    const sModeRow* row = Row(mode);
    if (row == nullptr)
    {
        return "";
    }
    if (key.mChannelStripType == INPUT_CHANNEL)
    {
        return row->mInput;
    }
    if (IsMixType(key.mChannelStripType))
    {
        return row->mMix;
    }
    if (key.mChannelStripType == FX_RETURN_CHANNEL && mode == tSetting::PEQ_IN)
    {
        return kFXReturnPEQ;
    }
    return "";
}

// The preamp model takes any nonzero byte as valid, and the inserts leave the reading to
// UBYTEToBool. The other modes count as valid whatever the byte.
bool cChannelProcessingSoftControl::ReadValidity(eMode mode, const cJVNetMessage& message)
{
    const UBYTE byte = message.GetDataBufferUBYTE(0);
    switch (mode)
    {
    case tSetting::INSERT_1_IN:
    case tSetting::INSERT_2_IN:
        return UBYTEToBool(byte);
    case tSetting::PREAMP_MODEL_IN:
        return byte != 0;
    default:
        return true;
    }
}

bool cChannelProcessingSoftControl::ProcessModeStateForLED(eMode mode, bool state)
{
    const sModeRow* row = Row(mode);
    if (row == nullptr)
    {
        return false;
    }
    return row->mLitWhenOff ? !state : state;
}

void cChannelProcessingSoftControl::SetChannelProcessingLEDState()
{
    // Validity is applied after the inversion, so an invalid insert stays dark even though its off
    // state would light the key.
    SetLEDState(mValid && ProcessModeStateForLED(Mode(), mProcessingState));
}

bool cChannelProcessingSoftControl::InputConfigurationDependent() const
{
    return mKey.mChannelStripType == INPUT_CHANNEL;
}

void cChannelProcessingSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case 0x1000:
        if (ReadBool(message, mProcessingState))
        {
            SetChannelProcessingLEDState();
        }
        return;
    case 0x1001:
    {
        UBYTE ignored = 0;
        // Serves only to reject a message that cannot be read; ReadValidity takes the byte again
        // by the rule of the mode.
        if (!ReadByte(message, ignored))
        {
            return;
        }
        mValid = ReadValidity(Mode(), message);
        if (GetChannelProcessingValidityParameter(Mode()) != 0 && !mValid)
        {
            // mProcessingState is kept, so the LED can show it again once the block becomes valid.
            SetLEDState(false);
            return;
        }
        SetChannelProcessingLEDState();
        return;
    }
    default:
        cSoftControl::EntrypointMessage(message);
        return;
    }
}

void cChannelProcessingSoftControl::SwitchStateChangedAction(bool pressed)
{
    // A block that cannot be switched keeps its state, so the key stays in step with the engine.
    if (!pressed || !mValid)
    {
        return;
    }
    // The LED is not touched here; it follows when a state arrives on 0x1000.
    mProcessingState = !mProcessingState;
    SendBool(0, mProcessingState);
}
