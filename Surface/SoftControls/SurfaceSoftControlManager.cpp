/*
 * Holds a setting and a control for the switch and the LED of each soft key, the LED entries
 * starting at kMaximumKeys. Switch states go straight to the controls, while new settings and
 * recalled statuses wait in queues until ActionTick finds the system builder idle. Configuration
 * changes update the helpers at once and raise flags, and the tick then rebuilds or informs the
 * controls. LED controls report through SetLEDState, which passes the colour on to linked objects.
 * The settings are also kept in non-volatile storage between two sentinels, from which the
 * constructor restores them.
 */
#include "Surface/SoftControls/SurfaceSoftControlManager.h"

#include "Common/Discovery.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
constexpr const char* kMeteringRepeaterName = "Metering Repeater";
constexpr const char* kMIDIManagerName = "Surface MIDI Manager";
constexpr const char* kSceneManagerName = "Surface Scene Manager";

// Queues a one-way link with the system builder and does nothing when there is no builder. Paths
// too long for the command's buffers are cut short.
void QueueLink(const char* source, UWORD sourceParameter, const char* destination, UWORD destinationParameter)
{
    if (gSystemBuilder == nullptr)
    {
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceParameter;
    command.mDestinationParameter = destinationParameter;
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source);
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination);
    command.mSync = true;
    command.mRemove = false;
    command.mBidirectional = false;
    gSystemBuilder->AddLinkCommandToList(command, false);
}

cStageBoxDiscoveryObjectBase* ProcessStageBox()
{
    // The cast gives null when the discovery object is of another class, so callers have to check
    // the result.
    return dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
}
} // namespace

cSurfaceSoftControlManager::cSurfaceSoftControlManager(const char* namePrefix, cNonVolatileStorageManager& storage,
                                                       cSurfaceSoftKeyStoreFilter* storeFilter, UBYTE numberOfKeys,
                                                       eUnitType unitType, cStageBoxDiscoveryObjectBase* stageBox,
                                                       std::function<UBYTE()> currentRole)
    : cNetObject(kName, 4 * kMaximumKeys, true), mNumberOfKeys(std::min(numberOfKeys, kMaximumKeys)),
      mStageBox(stageBox), mStoreFilter(storeFilter)
{
    snprintf(mNamePrefix, sizeof(mNamePrefix), "%s", namePrefix != nullptr ? namePrefix : "");
    // Without an engine the helpers start with an empty host prefix and default configurations.
    cStageBoxDiscoveryObjectBase* const engine = StageBox();
    // The helpers and both factories must exist before the first RebuildControl, because the
    // control factory refuses null helpers and would leave the entry without a control.
    mHelpers = std::make_unique<cSoftControlAssignmentHelpers>(
        kHelpersName, mNamePrefix, engine != nullptr ? engine->GetHostPrefix() : "", kMeteringRepeaterName,
        kMIDIManagerName, kSceneManagerName,
        engine != nullptr ? engine->GetMixerConfiguration() : sMixerConfigurationSettings(),
        engine != nullptr ? engine->GetInputConfiguration() : sInputConfigurationSettings(), unitType);
    mControlFactory = std::make_unique<cSurfaceSoftControlFactory>(std::move(currentRole));
    mSettingFactory = std::make_unique<cSurfaceSoftSettingFactory>();
    for (UWORD index = 0; index < kNumberOfSettings; ++index)
    {
        // Every entry gets an unused setting first, so that there is something to build from and
        // to write out when the storage holds nothing usable.
        mSettings[index] = std::make_unique<cUnusedSoftSetting>(RGB_LED_OFF);
        RebuildControl(index);
    }
    CreateOutboundAssignments();
    LoadFromNonVolatileStorage(storage);
    // Queued last, after the controls have been built from the stored settings, so that presses
    // are not linked in while the keys are still being set up.
    CreateInboundAssignments();
}

cSurfaceSoftControlManager::~cSurfaceSoftControlManager()
{
    Unregister();
    // The controls go before the helpers they name; an LED they switch off reaches nobody now.
    for (std::unique_ptr<cSoftControl>& control : mControls)
    {
        control.reset();
    }
    mHelpers.reset();
}

// The stage box given at construction wins. Otherwise the process-wide one is looked up on each
// call, so one that turns up later is still found. The result may be null.
cStageBoxDiscoveryObjectBase* cSurfaceSoftControlManager::StageBox() const
{
    return mStageBox != nullptr ? mStageBox : ProcessStageBox();
}

// ---------------------------------------------------------------- controls and links

void cSurfaceSoftControlManager::RebuildControl(UWORD index)
{
    // The old control goes first: its replacement may carry the same name, which is made from the
    // prefix, type, index and function code, and the two must not be registered together.
    mControls[index].reset();
    const bool isLED = IsLEDType(index);
    // Only LED entries get the manager as their callback, and the index passed is the one within
    // the type, which is why SetLEDState counts LEDs from 0.
    mControls[index].reset(mControlFactory->FromSoftSetting(mSettings[index].get(), GetTypeIndex(index), isLED,
                                                            isLED ? this : nullptr, mControlName, mHelpers.get()));
}

void cSurfaceSoftControlManager::CreateOutboundAssignments()
{
    char key[96];
    for (UBYTE k = 0; k < mNumberOfKeys; ++k)
    {
        // The name is made in two steps: prefix and format are joined, then the key number is
        // filled in. Names count from 1 and methods from 0, so k = 0 links kLEDColourMethod to the
        // LED numbered 1.
        snprintf(key, sizeof(key), "%s%s", mNamePrefix, kLEDFormat);
        char name[96];
        snprintf(name, sizeof(name), key, k + 1);
        QueueLink(GetName()[0] != '\0' ? GetName() : kName, UWORD(kLEDColourMethod + k), name, 0x1000);
    }
}

// The opposite direction to the LEDs: each physical switch is the source, and its state arrives at
// kSwitchStateMethod + k.
void cSurfaceSoftControlManager::CreateInboundAssignments()
{
    char key[96];
    for (UBYTE k = 0; k < mNumberOfKeys; ++k)
    {
        snprintf(key, sizeof(key), "%s%s", mNamePrefix, kSwitchFormat);
        char name[96];
        snprintf(name, sizeof(name), key, k + 1);
        QueueLink(name, 0x1000, GetName()[0] != '\0' ? GetName() : kName, UWORD(kSwitchStateMethod + k));
    }
}

// ---------------------------------------------------------------- storage

UBYTE* cSurfaceSoftControlManager::Slot(UWORD index) const
{
    // Slots have a fixed size whatever setting they hold, so entry 3 starts 3 * kSlotSize bytes
    // into the block. The block must not be null.
    return mSettingsBlock + size_t(index) * cSoftSetting::kSlotSize;
}

void cSurfaceSoftControlManager::WriteSlot(UWORD index)
{
    if (mSettingsBlock == nullptr)
    {
        return;
    }
    UWORD offset = 0;
    mSettings[index]->WriteToBBSRAM(Slot(index), offset, cSoftSetting::kSlotSize);
}

void cSurfaceSoftControlManager::LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage)
{
    // The order of these three allocations is part of the stored layout: changing it, or a size,
    // would make existing storage be read from the wrong places.
    mStartSentinel = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
    mSettingsBlock = storage.AllocateBBSRAM(kNumberOfSettings * cSoftSetting::kSlotSize);
    mEndSentinel = reinterpret_cast<UWORD*>(storage.AllocateBBSRAM(sizeof(UWORD)));
    if (mStartSentinel == nullptr || mSettingsBlock == nullptr || mEndSentinel == nullptr)
    {
        DEBUG_ERR_TRACE("No storage for %s", kName);
        // If any of the three allocations fails, a null block turns WriteSlot into a no-op: the
        // keys go on working with their unused settings, but nothing is stored.
        mSettingsBlock = nullptr;
        return;
    }
    // Storage without both sentinels is treated as never written: it is stamped and filled with
    // the current unused settings, so the next start finds valid slots.
    if (!storage.AreSentinelsCorrect(mStartSentinel, kStartSentinel, mEndSentinel, kEndSentinel, kName))
    {
        *mStartSentinel = kStartSentinel;
        *mEndSentinel = kEndSentinel;
        for (UWORD index = 0; index < kNumberOfSettings; ++index)
        {
            WriteSlot(index);
        }
        return;
    }
    for (UWORD index = 0; index < kNumberOfSettings; ++index)
    {
        // The control was built on a pointer to its setting, so it has to go before the setting is
        // replaced.
        mControls[index].reset();
        mSettings[index].reset(mSettingFactory->FromBBSRAM(Slot(index)));
        RebuildControl(index);
    }
}

// ---------------------------------------------------------------- messages

void cSurfaceSoftControlManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    switch (method)
    {
    case M_ALL_SET_CURRENT_STORE:
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // The two methods differ only in the flag: M_ALL_SET_CURRENT_STORE queues true, which
        // SetStatus later receives as the wish to ignore the safes.
        mStatusQueue.push_back(sQueuedStatus{message, method == M_ALL_SET_CURRENT_STORE});
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(mSettings, message);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    default:
        break;
    }
    // The four method ranges are tested in ascending order and the offset within a range is the
    // key, so kSwitchStateMethod + 4 is key 4, the fifth one.
    if (method >= kSwitchStateMethod && method < kLEDColourMethod)
    {
        SwitchStateMessage(UWORD(method - kSwitchStateMethod), message);
    }
    else if (method >= kLEDColourMethod && method < kSwitchSettingMethod)
    {
        // The colours only go out.
    }
    else if (method >= kSwitchSettingMethod && method < kLEDSettingMethod)
    {
        QueueSetting(mSwitchQueue, UWORD(method - kSwitchSettingMethod), message);
    }
    else if (method >= kLEDSettingMethod && method < kLEDSettingMethod + kMaximumKeys)
    {
        QueueSetting(mLEDQueue, UWORD(method - kLEDSettingMethod), message);
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

void cSurfaceSoftControlManager::SwitchStateMessage(UWORD key, const cJVNetMessage& message)
{
    if (key >= mNumberOfKeys)
    {
        DEBUG_ERR_TRACE("Received message from invalid Softkey");
        return;
    }
    // An empty message has no byte 0 to read, so it must be turned away before the state is taken.
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: the switch state of key %d is empty", kName, int(key) + 1);
        return;
    }
    if (mControls[key] != nullptr)
    {
        mControls[key]->SwitchStateChanged(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    }
}

void cSurfaceSoftControlManager::QueueSetting(std::deque<tQueuedSetting>& queue, UWORD key, cJVNetMessage& message)
{
    queue.emplace_back(key, message);
    // Other objects hear of the setting at once, before it has been applied here.
    InformOtherObjects(message);
}

bool cSurfaceSoftControlManager::ApplySettingMessage(UWORD index, const cJVNetMessage& message)
{
    bool complete = false;
    const std::unique_ptr<cSoftSetting> setting(mSettingFactory->FromJVNetMessage(message, &complete));
    // A message that ends too early still yields an object, but it is thrown away so that a
    // half-read setting never replaces a whole one.
    if (!complete)
    {
        DEBUG_ERR_TRACE("%s: the setting for entry %d is cut short and is not applied", kName, int(index));
        return false;
    }
    return UpdateSoftSettingIfDifferent(mSettings, *setting, index);
}

// A key changed since tracking began stays changed when an equal setting follows.
void cSurfaceSoftControlManager::SwitchSettingMessage(UWORD key, const cJVNetMessage& message)
{
    if (key < kMaximumKeys)
    {
        // The call has to stand left of the ||. The other way round, a key already marked as
        // changed would skip the call and its new setting would be lost.
        mChanged[key] = ApplySettingMessage(key, message) || mChanged[key];
    }
}

void cSurfaceSoftControlManager::LEDSettingMessage(UWORD key, const cJVNetMessage& message)
{
    if (key < kMaximumKeys)
    {
        // LED entries follow the switch entries, so key 2 is entry kMaximumKeys + 2. Its change is
        // recorded under the same mChanged flag as the key's switch.
        mChanged[key] = ApplySettingMessage(UWORD(kMaximumKeys + key), message) || mChanged[key];
    }
}

// Takes at most one entry from each queue per call, status first, so that the links made by
// applying it can be worked off before the next tick goes on. Three waiting switch settings
// therefore need three idle ticks.
void cSurfaceSoftControlManager::ApplyQueues()
{
    if (!mStatusQueue.empty())
    {
        // The entry is moved out and popped before it is applied, so it no longer depends on the
        // queue while controls are being rebuilt.
        const sQueuedStatus status = std::move(mStatusQueue.front());
        mStatusQueue.pop_front();
        SetStatus(mSettings, status.mMessage, status.mIgnoreSafes);
    }
    if (!mSwitchQueue.empty())
    {
        const tQueuedSetting entry = std::move(mSwitchQueue.front());
        mSwitchQueue.pop_front();
        SwitchSettingMessage(entry.first, entry.second);
    }
    if (!mLEDQueue.empty())
    {
        const tQueuedSetting entry = std::move(mLEDQueue.front());
        mLEDQueue.pop_front();
        LEDSettingMessage(entry.first, entry.second);
    }
}

void cSurfaceSoftControlManager::ActionTick()
{
    // Applying rebuilds controls, which make and remove links: only while the builder is idle.
    if (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        return;
    }
    ApplyQueues();
    if (mRebuildForMixer)
    {
        // The queues have been served by now, so a rebuild already sees the new settings. The flag
        // is cleared first, so a change reported during the rebuild is kept for the next tick.
        mRebuildForMixer = false;
        RebuildForConfiguration(true);
    }
    if (mRebuildForInput)
    {
        mRebuildForInput = false;
        RebuildForConfiguration(false);
    }
}

void cSurfaceSoftControlManager::RebuildForConfiguration(bool mixer)
{
    for (UWORD index = 0; index < kNumberOfSettings; ++index)
    {
        cSoftControl* const control = mControls[index].get();
        if (control == nullptr)
        {
            continue;
        }
        // A control that depends on the changed configuration is built anew from the updated
        // helpers; the others are only told. After RebuildControl the local pointer is dangling
        // and must not be used.
        if (mixer ? control->MixerConfigurationDependent() : control->InputConfigurationDependent())
        {
            RebuildControl(index);
        }
        else if (mixer)
        {
            control->MixerConfigurationChanged();
        }
        else
        {
            control->InputConfigurationChanged();
        }
    }
}

void cSurfaceSoftControlManager::SendSetting(cJVNetMessage& answer, UWORD index) const
{
    mSettings[index]->SetLengthAndPackMessage(answer);
}

// Answers a newly linked object with the current value of the method it linked to. Switch states
// get no answer, as they only come in.
void cSurfaceSoftControlManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                 UWORD sourceMethod)
{
    cJVNetMessage answer;
    if (sourceMethod >= kSwitchStateMethod && sourceMethod < kLEDColourMethod)
    {
        return;
    }
    if (sourceMethod >= kLEDColourMethod && sourceMethod < kSwitchSettingMethod)
    {
        const UWORD key = UWORD(sourceMethod - kLEDColourMethod);
        if (key >= mNumberOfKeys)
        {
            DEBUG_ERR_TRACE("Received update new object from invalid Soft LED - Index %d No.Softkeys %d",
                            int(kMaximumKeys + key), int(mNumberOfKeys));
            return;
        }
        const cSoftControl* const led = mControls[kMaximumKeys + key].get();
        // An LED that is off, or has no control, is reported as 0 and not as its configured
        // colour.
        answer.AppendDataBufferUBYTE(led != nullptr && led->GetLEDState() ? UBYTE(led->GetLEDColour()) : 0);
    }
    else if (sourceMethod >= kSwitchSettingMethod && sourceMethod < kLEDSettingMethod + kMaximumKeys)
    {
        // One subtraction serves both setting ranges, which relies on kLEDSettingMethod lying
        // exactly kMaximumKeys above kSwitchSettingMethod: LED key 0 then becomes entry
        // kMaximumKeys.
        SendSetting(answer, UWORD(sourceMethod - kSwitchSettingMethod));
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    SyscallSendMessage(answer);
}

void cSurfaceSoftControlManager::SetLEDState(UWORD index, eRGBLEDColours colour)
{
    if (index >= kMaximumKeys)
    {
        DEBUG_ERR_TRACE("LED %d out of range. Number of soft LEDs %d", int(index), int(mNumberOfKeys));
        return;
    }
    // Controls exist for all kMaximumKeys entries, so an LED beyond the unit's own keys is dropped
    // silently. So is a colour reported while the manager is not registered, as during
    // destruction.
    if (index >= mNumberOfKeys || !IsRegistered())
    {
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mMethod = UWORD(kLEDColourMethod + index);
    message.AppendDataBufferUBYTE(UBYTE(colour));
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- role and configurations

void cSurfaceSoftControlManager::RoleChanged()
{
    // The role is handed to a control when it is built, so the controls must be built again to
    // take up the new one.
    for (UWORD index = 0; index < kNumberOfSettings; ++index)
    {
        RebuildControl(index);
    }
}

void cSurfaceSoftControlManager::MixerConfigurationChanged(bool showRecall)
{
    // During a show recall the change is only noted, and InputConfigurationChanged completes it. A
    // call without a recall clears the note and takes effect itself.
    mMixerChangeHeld = showRecall;
    if (showRecall)
    {
        return;
    }
    if (cStageBoxDiscoveryObjectBase* const engine = StageBox())
    {
        mHelpers->MixerConfigurationChanged(engine->GetMixerConfiguration());
    }
    mRebuildForMixer = true;
}

void cSurfaceSoftControlManager::InputConfigurationChanged()
{
    cStageBoxDiscoveryObjectBase* const engine = StageBox();
    if (engine != nullptr)
    {
        mHelpers->InputConfigurationChanged(engine->GetInputConfiguration());
    }
    // Completes a held mixer change: the helpers get both configurations here, and the next idle
    // tick rebuilds for the mixer first and then for the inputs.
    if (mMixerChangeHeld)
    {
        mMixerChangeHeld = false;
        if (engine != nullptr)
        {
            mHelpers->MixerConfigurationChanged(engine->GetMixerConfiguration());
        }
        mRebuildForMixer = true;
    }
    mRebuildForInput = true;
}

void cSurfaceSoftControlManager::SetRecallSafe(UBYTE key, bool safe)
{
    if (key < kMaximumKeys)
    {
        mRecallSafes[key] = safe;
    }
}

// ---------------------------------------------------------------- the application's maker

tSurfaceSoftKeysMaker nSurfaceSoftControls::SoftKeysMaker()
{
    // The return type is spelled out because make_unique alone would make the lambda return a
    // pointer to the manager instead of to cSurfaceSoftKeys.
    return [](const sSurfaceSoftKeysArguments& arguments) -> std::unique_ptr<cSurfaceSoftKeys> {
        return std::make_unique<cSurfaceSoftControlManager>(arguments.mNamePrefix, arguments.mStorage,
                                                            arguments.mStoreFilter, arguments.mNumberOfKeys,
                                                            arguments.mUnitType, arguments.mStageBox);
    };
}
