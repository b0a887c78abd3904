/*
 * Keeps sixteen port settings, their stored images and the controls built from them in step, all
 * indexed by one slot number. Settings arrive from storage, single-port messages or scene
 * statuses. A new one is stored at once, but its control is only marked, and ActionTick rebuilds
 * marked controls later. Switch messages go from the unit through OnSwitchState to an input's
 * control; output controls call back into SetLEDState, which publishes the colour to the unit.
 * Configuration and short FX changes also end in marked slots.
 */
#include "Common/SoftControls/GPIOUnitManager.h"

#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftSettings/IPCtlrLayerData.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>
#include <utility>

using namespace nSoftKey;

namespace
{
constexpr UWORD kPorts = cGPIOUnitManager::kNumberOfPorts;
constexpr UWORD kSlots = cGPIOUnitManager::kNumberOfSlots;

// Slots 0 to 7 are inputs and 8 to 15 outputs, so slot 11 is output port 3.
bool IsOutput(UWORD slot)
{
    return slot >= kPorts;
}

UWORD PortOf(UWORD slot)
{
    return UWORD(slot % kPorts);
}

// The assignment helpers as the layer data's channel check asks for them.
class cShownCheck : public cIPCtlrLayerChannelCheck
{
public:
    explicit cShownCheck(const cSoftControlAssignmentHelpers* helpers) : mHelpers(helpers) {}
    bool ChannelIsNotHidden(sChannelStripKey key) const override
    {
        // Without helpers no channel counts as shown.
        return mHelpers != nullptr && mHelpers->ChannelIsNotHidden(key);
    }

private:
    const cSoftControlAssignmentHelpers* mHelpers;
};

} // namespace

// The parameter count is raised to at least 37 because the last output setting sits at
// PARAMETER_BASE + 29 + 7, which is offset 36. The body's order matters: the placeholder and the
// settings must exist before MakeControl uses them.
cGPIOUnitManager::cGPIOUnitManager(const char* name, const char* prefix, eIPControllerManagerType managerType,
                                   UWORD index, bool inhibit, cNonVolatileStorageManager& storage,
                                   UWORD numberOfParameters, cSoftControlAssignmentHelpers* helpers,
                                   cIPCtlrSoftControlFactory* controlFactory,
                                   const cSoftSettingFactoryBase* settingFactory,
                                   const sGPIOControllerSceneSafeRecallFilter& recallFilter,
                                   const sGPIOControllerSceneSafeRecallFilter& updateFilter)
    : cIPCtlrManagerBase(name, managerType, index, inhibit, storage,
                         numberOfParameters < kNumberOfParameters ? kNumberOfParameters : numberOfParameters),
      mHelpers(helpers),
      mControlFactory(controlFactory),
      mSettingFactory(settingFactory),
      mRecallFilter(recallFilter),
      mUpdateFilter(updateFilter)
{
    // From here short FX changes reach CheckControlsValidity through the listener interface.
    if (mHelpers != nullptr)
    {
        mHelpers->AddShortFXListener(this);
    }
    // The index counts from 0 and the shown number from 1, so index 0 reads "GPIO - 1". A long
    // prefix is cut to fit the buffer.
    snprintf(mDisplayPrefix, sizeof(mDisplayPrefix), "%s %s %d", prefix != nullptr ? prefix : "", "GPIO -",
             int(index) + 1);
    mInvalidPlaceholder = std::make_unique<cUnusedSoftSetting>();
    TakeStorage(storage);
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        MakeControl(slot);
    }
}

cGPIOUnitManager::~cGPIOUnitManager()
{
    // The listener goes first, so that no short FX change calls into a manager whose controls are
    // being destroyed.
    if (mHelpers != nullptr)
    {
        mHelpers->RemoveShortFXListener(this);
    }
    // A lit output's control switches its LED off through this manager, which must still be whole.
    for (std::unique_ptr<cSoftControl>& control : mControls)
    {
        control.reset();
    }
    Unregister();
}

UBYTE* cGPIOUnitManager::Image(UWORD slot)
{
    // The storage block has one part for inputs and one for outputs; slot 9 is image 1 of the
    // second part.
    return IsOutput(slot) ? mStorage.Get<1>().mImage[PortOf(slot)] : mStorage.Get<0>().mImage[PortOf(slot)];
}

void cGPIOUnitManager::TakeStorage(cNonVolatileStorageManager& storage)
{
    // When the stored block is not kept, each slot gets an unused setting that is also written to
    // its image, so that the images match the settings in memory.
    const bool kept = mStorage.Take(storage, kStartSentinel, kEndSentinel, "GPIO unit manager");
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        cSoftSetting* read = nullptr;
        if (kept && mSettingFactory != nullptr)
        {
            bool complete = false;
            read = mSettingFactory->FromBBSRAM(Image(slot), &complete);
            // An incomplete read may still have produced an object, so it is deleted here before
            // the unused setting takes its place.
            if (!complete)
            {
                DEBUG_ERR_TRACE("%s: stored setting of port %d unreadable, unused instead", GetName(), int(slot));
                delete read;
                read = nullptr;
            }
        }
        // Covers a missing factory, a failed read and fresh storage alike. After this loop each
        // slot holds a setting, which the other methods rely on when they dereference mSettings
        // without a test.
        mSettings[slot].reset(read != nullptr ? read : new cUnusedSoftSetting());
        if (!kept)
        {
            UWORD offset = 0;
            mSettings[slot]->WriteToBBSRAM(Image(slot), offset, cSoftSetting::kSlotSize);
        }
    }
    if (!kept)
    {
        // The guards are written only after the images hold whole settings.
        mStorage.WriteGuards();
    }
}

// ---------------------------------------------------------------- controls

bool cGPIOUnitManager::SoftSettingChannelsAreValid(const cSoftSetting& setting) const
{
    // These functions are refused whatever channels they name, so a port set to one of them gets
    // the placeholder's control.
    switch (setting.GetFunction())
    {
    // The unit has no layers, screens, spills or surface PAFL, and selects no strip.
    case LAYER_CHANGE_FUNCTION:
    case LCD_VIEW_CHANGE_FUNCTION:
    case SPILL_ACTIVE_FUNCTION:
    case SURFACE_PAFL_NUMBER_FUNCTION:
    case SEL_FUNCTION:
        return false;
    default:
        break;
    }
    const cShownCheck check(mHelpers);
    // Function codes beyond the last one handled are refused before the channel check looks at the
    // setting.
    return setting.GetFunction() <= CHANNEL_PROCESSING_FUNCTION &&
           cIPCtlrLayerData::SettingChannelsShown(setting, &check);
}

void cGPIOUnitManager::MakeControl(UWORD slot)
{
    const cSoftSetting& setting = *mSettings[slot];
    const bool valid = SoftSettingChannelsAreValid(setting);
    // Records the validity this control was built with; CheckControlsValidity compares against it
    // to find slots whose answer has changed.
    mValid[slot] = valid ? 1 : 0;
    // Cleared here, so each path that builds a control also takes the slot off the rebuild list,
    // even when there is no factory.
    mRebuild[slot] = false;
    if (mControlFactory == nullptr)
    {
        return;
    }
    const bool isLED = IsOutput(slot);
    // The placeholder stands in for the control only: the user's setting stays in mSettings and in
    // storage, so it takes effect again once its channels are shown. Only outputs get this manager
    // as LED callback. The index handed over is the port, not the slot, and comes back as the port
    // in SetLEDState.
    mControls[slot].reset(mControlFactory->IPCtlrFromSoftSetting(valid ? &setting : mInvalidPlaceholder.get(),
                                                                 PortOf(slot), isLED, isLED ? this : nullptr,
                                                                 mDisplayPrefix, mHelpers, GetName()));
}

void cGPIOUnitManager::RemakeControl(UWORD slot)
{
    // Catches a port number that is too high for an output: port 8 becomes slot 16.
    if (slot >= kSlots)
    {
        DEBUG_ERR_TRACE("%s: no port %d to rebuild", GetName(), int(slot));
        return;
    }
    // The old control goes first: the new one takes its name and links.
    mControls[slot].reset();
    MakeControl(slot);
}

void cGPIOUnitManager::UpdateDirtyControls()
{
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        // RemakeControl clears the mark through MakeControl, so the loop need not.
        if (mRebuild[slot])
        {
            RemakeControl(slot);
        }
    }
}

void cGPIOUnitManager::CheckControlsValidity()
{
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        // Slots already marked are skipped, since their rebuild works out the validity afresh. For
        // the others only a change of answer counts: a setting that was hidden and still is keeps
        // its placeholder control.
        if (!mRebuild[slot] && SoftSettingChannelsAreValid(*mSettings[slot]) != (mValid[slot] != 0))
        {
            mRebuild[slot] = true;
            mControlsDirty = true;
        }
    }
}

// Marks controls by what they depend on, whether or not their validity changes.
// MixerConfigurationChanged later adds the slots whose validity did change.
void cGPIOUnitManager::MixerConfigurationChanging()
{
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        if (mControls[slot] && mControls[slot]->MixerConfigurationDependent())
        {
            mRebuild[slot] = true;
            mControlsDirty = true;
        }
    }
}

void cGPIOUnitManager::InputConfigurationChanging()
{
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        if (!mControls[slot])
        {
            continue;
        }
        if (mControls[slot]->InputConfigurationDependent())
        {
            mRebuild[slot] = true;
            mControlsDirty = true;
        }
        else
        {
            // A control that does not depend on the inputs stays in place and is only told of the
            // change.
            mControls[slot]->InputConfigurationChanged();
        }
    }
}

void cGPIOUnitManager::ActionTick()
{
    // A true result from the base's tick ends this one too. The dirty flag then stays set, so the
    // rebuild waits for a later tick.
    if (ActionTickBase() || !mControlsDirty)
    {
        return;
    }
    // Rebuilt controls make and take down links: only while the builder is idle.
    if (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        return;
    }
    UpdateDirtyControls();
    // Reached only after the rebuild; the early returns above leave the flag set and so cause a
    // retry.
    mControlsDirty = false;
}

void cGPIOUnitManager::SetLEDState(UWORD port, eRGBLEDColours colour)
{
    if (port >= kPorts)
    {
        return;
    }
    // Each output has its own parameter: port 2 is published as PARAMETER_BASE + 15, which
    // CreateAssignments links to the unit's third LED.
    InformParameterUBYTE(UWORD(M_OUTPUT_STATE + port), UBYTE(colour));
}

// The two loops link in opposite directions: the unit's switches are sources for the manager's
// input states, and the manager's output states are sources for the unit's LEDs. Object names
// count from 1, so port 0 is "IP Controller Soft Switch 01".
void cGPIOUnitManager::CreateAssignments()
{
    const char* const host = GetTargetHostName();
    char unitObject[nIPCtlrMessages::kMaximumNameLength + 64];
    // Room for the host name, the slash, the object name and the terminator.
    char path[sizeof(unitObject) + nIPCtlrMessages::kMaximumNameLength + 2];
    for (UWORD port = 0; port < kPorts; ++port)
    {
        snprintf(unitObject, sizeof(unitObject), kUnitSwitchFormat, int(port) + 1);
        snprintf(path, sizeof(path), "%s/%s", host, unitObject);
        // The unit's switches and the manager's LED states are taken over at once.
        cSoftControl::Link(path, PARAMETER_BASE, GetName(), UWORD(M_INPUT_STATE + port), false, true);
    }
    for (UWORD port = 0; port < kPorts; ++port)
    {
        snprintf(unitObject, sizeof(unitObject), kUnitLEDFormat, int(port) + 1);
        snprintf(path, sizeof(path), "%s/%s", host, unitObject);
        cSoftControl::Link(GetName(), UWORD(M_OUTPUT_STATE + port), path, PARAMETER_BASE, false, true);
    }
}

// ---------------------------------------------------------------- settings

void cGPIOUnitManager::TakeSetting(UWORD slot, std::unique_ptr<cSoftSetting> setting)
{
    // Single-port messages, direct calls and scene recalls all come through here, so memory,
    // storage, rebuild mark and change record cannot drift apart. The caller passes a valid slot
    // and a setting that is not null, as it is used straight away.
    mSettings[slot] = std::move(setting);
    UWORD offset = 0;
    mSettings[slot]->WriteToBBSRAM(Image(slot), offset, cSoftSetting::kSlotSize);
    mRebuild[slot] = true;
    // Noted whether or not changes are being tracked; SetTrackingChanges clears the record when a
    // tracking message arrives.
    mChangeRecord.mFlags[slot] = true;
    mControlsDirty = true;
}

bool cGPIOUnitManager::SettingFromMessage(UWORD slot, const cJVNetMessage& message)
{
    if (mSettingFactory == nullptr)
    {
        return false;
    }
    bool complete = false;
    std::unique_ptr<cSoftSetting> read(mSettingFactory->FromJVNetMessage(message, &complete));
    // A partly read setting is freed on return, and the port keeps its present one.
    if (!complete)
    {
        DEBUG_ERR_TRACE("%s: setting of port %d refused, %d bytes", GetName(), int(slot), int(message.GetLength()));
        return false;
    }
    TakeSetting(slot, std::move(read));
    return true;
}

bool cGPIOUnitManager::SwitchSettingFromMessage(UWORD port, const cJVNetMessage& message)
{
    return port < kPorts && SettingFromMessage(port, message);
}

bool cGPIOUnitManager::LEDSettingFromMessage(UWORD port, const cJVNetMessage& message)
{
    // Output port 2 becomes slot 10. The port is tested before the addition, so the slot stays
    // below 16.
    return port < kPorts && SettingFromMessage(UWORD(kPorts + port), message);
}

void cGPIOUnitManager::NewSoftSwitchSetting(const cSoftSetting& setting, UWORD port)
{
    if (port < kPorts)
    {
        // The port owns its setting, so it takes a copy and the caller keeps the original.
        TakeSetting(port, std::unique_ptr<cSoftSetting>(setting.CreateNewCopy()));
    }
}

void cGPIOUnitManager::NewSoftLEDSetting(const cSoftSetting& setting, UWORD port)
{
    if (port < kPorts)
    {
        TakeSetting(UWORD(kPorts + port), std::unique_ptr<cSoftSetting>(setting.CreateNewCopy()));
    }
}

void cGPIOUnitManager::InformSetting(UWORD slot)
{
    // One sum serves both kinds of port, because the output settings directly follow the inputs':
    // slot 8 gives offset 21 + 8 = 29, which is M_OUTPUT_SETTING.
    const UWORD method = UWORD(M_INPUT_SETTING + slot);
    // Saves packing a message that nobody would receive.
    if (!HasSubscribers(method))
    {
        return;
    }
    mSettings[slot]->SetLengthAndPackMessage(mReplyMessage);
    // The reply message is a shared member, so its address fields are set again for each use.
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

// ---------------------------------------------------------------- status

void cGPIOUnitManager::GetStatus(const cJVNetMessage& message, const tSettings& settings)
{
    // Counts the version byte first, then the settings. The sum is held in a size_t so that it can
    // be compared with the message limit before it is narrowed to a UWORD.
    size_t length = 1;
    for (const std::unique_ptr<cSoftSetting>& setting : settings)
    {
        length += setting->GetSizeofData();
    }
    cJVNetMessage reply;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    if (length > cJVNetMessage::kMaximumLength)
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes does not fit a message", GetName(), int(length));
        // A status that does not fit is not sent at all, not even in part.
        return;
    }
    reply.SetLength(UWORD(length));
    reply.SetDataBufferUBYTE(kStatusVersion, 0);
    // Packing starts after the version byte, and each setting moves the offset on to where the
    // next begins.
    UWORD offset = 1;
    for (const std::unique_ptr<cSoftSetting>& setting : settings)
    {
        setting->PackMessage(reply, offset);
    }
    SyscallSendMessage(reply);
}

// On false the array may hold some settings already read, so the caller must discard it.
bool cGPIOUnitManager::ReadStatus(const cJVNetMessage& message, tSettings& read) const
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty status refused", GetName());
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Version number mismatch, Version  = %d", int(version));
        return false;
    }
    if (mSettingFactory == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no setting factory to read a status", GetName());
        return false;
    }
    UWORD offset = 1;
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        bool complete = false;
        // Settings have no fixed length here: each read starts where the one before it ended, so
        // one bad setting makes the rest unreadable.
        read[slot].reset(mSettingFactory->FromJVNetMessage(message, offset, &complete));
        if (!complete)
        {
            // A status cut short would put blanks over the ports that follow.
            DEBUG_ERR_TRACE("%s: status of %d bytes ends at port %d, refused", GetName(), int(message.GetLength()),
                            int(slot));
            return false;
        }
    }
    return true;
}

bool cGPIOUnitManager::SetStatus(const cJVNetMessage& message, tSettings& settings, bool intoCopies,
                                 bool ignoreFilter)
{
    // The whole record is read into a local array first, so a refused one leaves the ports
    // untouched.
    tSettings read;
    if (!ReadStatus(message, read))
    {
        return false;
    }
    const sGPIOControllerSceneSafeRecallFilter& filter = GetGPIOControllerSceneSafeRecallFilter(intoCopies);
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        // A set filter bit protects its slot, unless the caller ignores the filter. An equal
        // setting is skipped as well, which spares a storage write, a control rebuild and a change
        // mark.
        if ((!ignoreFilter && filter.IsSet(slot)) || *read[slot] == *settings[slot])
        {
            continue;
        }
        if (intoCopies)
        {
            settings[slot].reset(read[slot]->CreateNewCopy());
            continue;
        }
        // Here the settings are the manager's own. The new one must be in place before
        // InformSetting, which packs it from mSettings.
        TakeSetting(slot, std::unique_ptr<cSoftSetting>(read[slot]->CreateNewCopy()));
        InformSetting(slot);
    }
    return true;
}

// Merges the status in the message with the present settings and sends the result back, leaving
// the ports as they are. While tracking, the change record is the filter: if only slot 3 has
// changed, the reply has slot 3 as it is now and the other fifteen from the message.
void cGPIOUnitManager::UpdateCurrentStore(const cJVNetMessage& message)
{
    // With tracking on and nothing changed there is nothing to merge, so the sender gets a failure
    // reply instead of a status.
    if (mTrackingChanges && !mChangeRecord.AreAnyFiltersSet())
    {
        cJVNetMessage reply;
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_FAIL;
        SyscallSendMessage(reply);
        return;
    }
    tSettings copies;
    for (UWORD slot = 0; slot < kSlots; ++slot)
    {
        copies[slot].reset(mSettings[slot]->CreateNewCopy());
    }
    SetStatus(message, copies, true, false);
    GetStatus(message, copies);
}

void cGPIOUnitManager::SetTrackingChanges(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: tracking message without data refused", GetName());
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Both switching on and switching off start with an empty record, so it covers only changes
    // made since the last tracking message.
    mChangeRecord.Reset();
}

const sGPIOControllerSceneSafeRecallFilter& cGPIOUnitManager::GetGPIOControllerSceneSafeRecallFilter(
    bool update) const
{
    if (!update)
    {
        return mRecallFilter;
    }
    // The change record replaces the filter handed to the constructor for as long as tracking is
    // on.
    return mTrackingChanges ? mChangeRecord : mUpdateFilter;
}

// ---------------------------------------------------------------- messages

void cGPIOUnitManager::EntrypointMessage(cJVNetMessage& message)
{
    // The base sees only messages that neither handler claims. A claimed message counts as handled
    // even if its content was refused.
    if (HandleSceneMessage(message) || HandlePortMessage(message))
    {
        return;
    }
    cIPCtlrManagerBase::EntrypointMessage(message);
}

bool cGPIOUnitManager::HandleSceneMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        // Applies the status to all slots; the "if not safed" form below differs only in honouring
        // the recall filter.
        SetStatus(message, mSettings, false, true);
        return true;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message, mSettings);
        return true;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message, mSettings, false, false);
        return true;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return true;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return true;
    default:
        return false;
    }
}

bool cGPIOUnitManager::HandlePortMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= M_INPUT_STATE && method < M_INPUT_STATE + kPorts)
    {
        OnSwitchState(message);
        return true;
    }
    // Covers inputs and outputs in one range, offsets 21 to 36, so the difference is the slot
    // itself.
    if (method >= M_INPUT_SETTING && method < M_INPUT_SETTING + kSlots)
    {
        const UWORD slot = UWORD(method - M_INPUT_SETTING);
        // Without a factory the setting is only passed on; a setting that cannot be read is not.
        if (mSettingFactory == nullptr || SettingFromMessage(slot, message))
        {
            InformOtherObjects(message);
        }
        return true;
    }
    return false;
}

void cGPIOUnitManager::OnSwitchState(cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: switch state %X without data refused", GetName(), message.mMethod);
        return;
    }
    // HandlePortMessage has checked the range, so this is 0 to 7 and an input's slot number too.
    const UWORD port = UWORD(message.mMethod - M_INPUT_STATE);
    if (mControls[port])
    {
        mControls[port]->SwitchStateChanged(message.GetDataBufferUBYTE(0) != 0);
    }
    // Subscribers hear of the switch even when the port has no control.
    InformOtherObjects(message);
}

// Gives a new subscriber the present value of an LED state or a setting, under the method it asked
// for. Other parameters, the input states among them, are left to the base.
void cGPIOUnitManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                       UWORD sourceMethod)
{
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    if (sourceMethod >= M_OUTPUT_STATE && sourceMethod < M_OUTPUT_STATE + kPorts)
    {
        // Output states map to the upper half of the controls: offset 15 is output 2, so control
        // 10.
        const cSoftControl* const control = mControls[kPorts + sourceMethod - M_OUTPUT_STATE].get();
        const bool lit = control != nullptr && control->GetLEDState();
        // A missing control and an unlit one both report 0, and the colour is read only when the
        // control exists and is lit.
        message.AppendDataBufferUBYTE(lit ? UBYTE(control->GetLEDColour()) : UBYTE(0));
        SyscallSendMessage(message);
        return;
    }
    if (sourceMethod >= M_INPUT_SETTING && sourceMethod < M_INPUT_SETTING + kSlots)
    {
        mSettings[sourceMethod - M_INPUT_SETTING]->SetLengthAndPackMessage(message);
        SyscallSendMessage(message);
        return;
    }
    cIPCtlrManagerBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}
