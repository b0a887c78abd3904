/*
 * Turns two link settings into one of three operating modes and back. A setting that arrives in
 * EntrypointMessage is stored, and UpdateMode searches kModes for the pair now held; a mode that
 * arrives goes the other way, through ModeReceived, which stores and sends out both settings of
 * its record. Both paths end in ModeChanged, the first only when a record matches. The constructor
 * starts mode and settings from the same record, so they agree before the first message.
 */
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"

#include "Common/RUVOptionCard.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

namespace
{
// In mode order: the settings of each mode, which UpdateMode reads in this order.
constexpr sRUVModeInfo kModes[] = {
    {RUV_MODE_REDUNDANCY_ON, true, 0, "1- Redundancy On",
     "Used for two cable redundant backup\nAuto switches between 1&2 on cable error\n\n"
     "Link 1&2 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)"},
    {RUV_MODE_REDUNDANCY_OFF_LINK_1, false, 0, "2- Redundancy Off: In1-64 from Link1",
     "Link 1 (inputs 1-64) Example:\n- 64 channel split (e.g. FOH/Monitor)\n"
     "Link 2 (no inputs) Example:\n- Daisy chain 64 outputs to another RUV card"},
    {RUV_MODE_REDUNDANCY_OFF_SPLIT, false, 1, "3- Redundancy Off: In1-32 Link1, 33-64 Link2",
     "Link 1 (inputs 1-32):\n- 32 input channels\nPlus 64 output channels\n\n"
     "Link 2 (inputs 33-64):\n- 32 input channels\nPlus 64 output channels (same as Link 1)"},
};
// A mode's value is its index into kModes, so a record added or moved without its enumerator would
// give a mode another's settings.
static_assert(sizeof(kModes) / sizeof(kModes[0]) == size_t(cRUVOptionCard::kNumberOfModes), "one record a mode");
static_assert(kModes[0].mMode == 0 && kModes[1].mMode == 1 && kModes[2].mMode == 2, "records in mode order");

// The routing modes the status object knows.
constexpr SLONG kLastInputRoutingMode = 1;

// Takes the wide signed type so that a message byte and an eRUVMode can both be tested unchanged:
// 2 passes, 3 and -1 do not.
bool IsMode(SLONG mode)
{
    return mode >= 0 && mode < cRUVOptionCard::kNumberOfModes;
}
} // namespace

cRUVOptionCard::cRUVOptionCard(UBYTE cardID, UBYTE port, const char* name)
    : cOptionCard(nOptionCard::RUV, cardID, name, kNumberOfParameters, false), mPort(port),
      mEnableRedundant(kModes[kInitialMode].mEnableRedundant), mInputRoutingMode(kModes[kInitialMode].mInputRoutingMode)
{
    // A queued ModeChanged connection can carry the mode only once its type is registered.
    qRegisterMetaType<eRUVMode>("eRUVMode");
    CreateStaticAssignments();
}

void cRUVOptionCard::CreateStaticAssignments()
{
    const std::string status = StatusObjectName(cRUVOptionCardStatus::kNameFormat, mPort);
    // Linked both ways because ModeReceived relies on these links to get its settings to the
    // status object.
    LinkToStatus(status, kStatusEnableRedundantParameter, M_RUV_OPTION_CARD_ENABLE_REDUNDANT, true);
    LinkToStatus(status, kStatusInputRoutingModeParameter, M_RUV_OPTION_CARD_INPUT_ROUTING_MODE, true);
}

sRUVModeInfo cRUVOptionCard::GetModeInfo(eRUVMode mode)
{
    if (!IsMode(mode))
    {
        DEBUG_ERR_TRACE("RUV mode %d has no record", int(mode));
        return kModes[kInitialMode];
    }
    return kModes[mode];
}

void cRUVOptionCard::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // One range test covers all three parameters because their numbers are consecutive; a new one
    // must extend it, or its messages go to the base class.
    if (method < M_RUV_OPTION_CARD_ENABLE_REDUNDANT || method > M_RUV_OPTION_CARD_MODE)
    {
        cOptionCard::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    switch (method)
    {
    case M_RUV_OPTION_CARD_ENABLE_REDUNDANT:
        mEnableRedundant = UBYTEToBool(value);
        UpdateMode();
        break;
    case M_RUV_OPTION_CARD_INPUT_ROUTING_MODE:
        if (value > kLastInputRoutingMode)
        {
            // No mode has it, and the status object refuses it: kept, it would hide the next good one.
            DEBUG_ERR_TRACE("%s: input routing mode %d refused", GetName(), int(value));
            return;
        }
        mInputRoutingMode = value;
        UpdateMode();
        break;
    default:
        ModeReceived(message);
        break;
    }
}

void cRUVOptionCard::ModeReceived(cJVNetMessage& message)
{
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (!IsMode(value))
    {
        DEBUG_ERR_TRACE("%s: RUV mode %d has no record, ignored", GetName(), int(value));
        return;
    }
    const sRUVModeInfo& mode = kModes[value];
    mMode = mode.mMode;
    // Both settings are stored before either is sent, so a message that brings one of them back
    // finds the other in place and UpdateMode arrives at the same mode.
    mEnableRedundant = mode.mEnableRedundant;
    mInputRoutingMode = mode.mInputRoutingMode;
    // The status object takes both settings before anyone hears of the mode.
    InformParameterUBYTE(M_RUV_OPTION_CARD_ENABLE_REDUNDANT, BoolToUBYTE(mode.mEnableRedundant));
    InformParameterUBYTE(M_RUV_OPTION_CARD_INPUT_ROUTING_MODE, UBYTE(mode.mInputRoutingMode));
    emit ModeChanged(mode.mMode);
}

// The settings arrive in separate messages, so a change of both can pass through a pair that no
// mode has. Going from split (off, 1) to redundancy on (on, 0), the first message may leave (on,
// 1): no record matches, the old mode stays and nobody is told. The second makes (on, 0) and the
// mode changes.
void cRUVOptionCard::UpdateMode()
{
    const bool redundant = mEnableRedundant.load();
    const SLONG routing = mInputRoutingMode.load();
    for (const sRUVModeInfo& mode : kModes)
    {
        if (mode.mEnableRedundant == redundant && mode.mInputRoutingMode == routing)
        {
            mMode = mode.mMode;
            InformOthersOfNewMode();
            return;
        }
    }
}

void cRUVOptionCard::InformOthersOfNewMode()
{
    // Read once, so the parameter and the signal carry the same mode even if another thread stores
    // a new one in between.
    const eRUVMode mode = mMode.load();
    InformParameterUBYTE(M_RUV_OPTION_CARD_MODE, UBYTE(mode));
    emit ModeChanged(mode);
}

void cRUVOptionCard::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case M_RUV_OPTION_CARD_MODE:
        SendUBYTE(connectionId, handle, destinationMethod, UBYTE(mMode.load()));
        break;
    case M_RUV_OPTION_CARD_INPUT_ROUTING_MODE:
        // The status object holds these; the card only mirrors them.
        DEBUG_ERR_TRACE("Cannot sync to source on M_RUV_OPTION_CARD_INPUT_ROUTING_MODE");
        break;
    case M_RUV_OPTION_CARD_ENABLE_REDUNDANT:
        DEBUG_ERR_TRACE("Cannot sync to source on M_RUV_OPTION_CARD_ENABLE_REDUNDANT");
        break;
    default:
        cOptionCard::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}
