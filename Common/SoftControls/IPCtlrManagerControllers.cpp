// The IP-controller manager's faders and rotaries: their setting managers,
// values between the unit and the mixer (through the fader law where the
// setting asks for it), controllers that follow one another, ranges, and the
// rotary push switches. Everything here runs on the syscall thread or under
// the message-poll lock.
#include "Common/SoftControls/IPCtlrManager.h"

#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

using namespace nIPCtlrModel;
using namespace nIPCtlrContinuousController;

namespace
{
// The unit reports an 8-bit position; the mixer works on the fader law's values.
const cFaderLookup kUnitFaderLookup(UBYTE(kFaderLawSize - 1));

bool IsSelection(eFunction function) { return function == ZONE_CONTROL_SOURCE || function == SCENE_SELECT; }

bool IsSendFunction(eFunction function)
{
    switch (function)
    {
    case AUX_SEND_LEVEL:
    case FX_SEND_LEVEL:
    case MATRIX_SEND_LEVEL:
    case AUX_SEND_PAN:
    case FX_SEND_PAN:
    case MATRIX_SEND_PAN:
        return true;
    default:
        return false;
    }
}

bool IsChannelFunction(eFunction function)
{
    return function == INPUT_LEVEL || function == MIX_LEVEL || function == DCA_LEVEL || function == CHANNEL_PAN;
}
} // namespace

// ---------------------------------------------------------------- settings in use

const cIPCtlrContinuousControllerSetting* cIPCtlrManager::ControllerSettingInUse(UWORD controller)
{
    const cIPCtlrLayerData* const layer = GetLayerData(mCurrentLayer);
    if (layer != nullptr && controller < mControllerValid.size())
    {
        mControllerValid[controller] = layer->IsContinuousControllerSettingValid(UBYTE(controller)) ? 1 : 0;
    }
    return StoredControllerSetting(controller);
}

const cIPCtlrContinuousControllerSetting* cIPCtlrManager::StoredControllerSetting(UWORD controller) const
{
    const cIPCtlrLayerData* const layer = GetLayerData(mCurrentLayer);
    if (layer != nullptr && controller < mControllerValid.size() && mControllerValid[controller] == 0)
    {
        return layer->GetInvalidContinuousControllerSetting();
    }
    return CurrentControllerSetting(controller);
}

bool cIPCtlrManager::IsLowerController(UWORD controller) const
{
    const eIPControllerManagerType type = GetManagerType();
    return (type == CY6_CONTROLLER || type == CY1_CONTROLLER) && controller >= mNumberOfScreens;
}

cIPCtlrLCDScreenManager* cIPCtlrManager::ScreenOfController(UWORD controller) const
{
    return mNumberOfScreens != 0 ? GetScreen(UWORD(controller % mNumberOfScreens)) : nullptr;
}

cIPCtlrSoftCCSettingManager* cIPCtlrManager::GetCCSettingManager(UWORD controller) const
{
    return controller < mCCSettingManagers.size() ? mCCSettingManagers[controller].get() : nullptr;
}

// ---------------------------------------------------------------- setting managers

void cIPCtlrManager::InitSoftContinuousControllers()
{
    MakeScreens();
    for (const auto& manager : mCCSettingManagers)
    {
        if (manager)
        {
            manager->ConfigureFromSetting(1);
        }
    }
    mCCSettingManagers.clear();
    for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
    {
        const cIPCtlrContinuousControllerSetting* const setting = ControllerSettingInUse(controller);
        char name[sParameterLinkingCommand::kPathLength];
        snprintf(name, sizeof(name), "%s Continuous Controller Manager %02d", mDisplayPrefix, int(controller) + 1);
        mCCSettingManagers.push_back(std::make_unique<cIPCtlrSoftCCSettingManager>(
            name, *setting, GetName(), UWORD(mParameterPoints[CONTROLLER_ECHO] + controller), mDisplayPrefix, this,
            UBYTE(GetManagerType()), UBYTE(GetManagerIndex()), UBYTE(controller), mAssignmentHelpers));
        if (cIPCtlrLCDScreenManager* const screen = ScreenOfController(controller))
        {
            screen->ContinuousControllerFunctionChanged(*setting, IsLowerController(controller));
        }
    }
}

void cIPCtlrManager::UpdateContinuousControllerToSetting(UWORD controller)
{
    if (controller >= mNumberOfControllers)
    {
        DEBUG_ERR_TRACE("%s: controller %d out of bounds", GetName(), controller);
        return;
    }
    const cIPCtlrContinuousControllerSetting* const setting = ControllerSettingInUse(controller);
    mControllerMarks[controller] = false;
    cIPCtlrSoftCCSettingManager* const manager = GetCCSettingManager(controller);
    if (manager == nullptr)
    {
        return;
    }
    manager->NewSetting(*setting);
    TellScreenOfController(controller);
}

void cIPCtlrManager::TellScreenOfController(UWORD controller)
{
    const cIPCtlrContinuousControllerSetting& setting = *StoredControllerSetting(controller);
    if (IsLowerController(controller))
    {
        const UWORD position = UWORD(controller - mNumberOfScreens);
        if (position < mMultiControllerSwitchCount)
        {
            SetContinuousControllerLatching(position, IsSelection(setting.GetFunction()));
        }
        if (cIPCtlrLCDScreenManager* const screen = GetScreen(position))
        {
            screen->ContinuousControllerFunctionChanged(setting, true);
        }
        return;
    }
    if (cIPCtlrLCDScreenManager* const screen = GetScreen(controller))
    {
        screen->ContinuousControllerFunctionChanged(setting, false);
    }
}

// ---------------------------------------------------------------- values

void cIPCtlrManager::ContinuousControllerValueChanged(UWORD controller, cJVNetMessage& message)
{
    if (!HasLength(message, 2) || controller >= mNumberOfControllers)
    {
        return;
    }
    const UWORD value = message.GetDataBufferUWORD(0);
    SetControllerValue(controller, value);
    const cIPCtlrContinuousControllerSetting* const setting = ControllerSettingInUse(controller);
    const UWORD mixerValue = setting->GetAudioTaper() ? kFaderLaw.mEntries[value % kFaderLawSize] : value;
    if (IsSelection(setting->GetFunction()))
    {
        ShowSelection(controller, value);
    }
    else if (cIPCtlrLCDScreenManager* const screen = ScreenOfController(controller))
    {
        const bool fromUnit = message.mConnectionId == GetUnitConnectionId();
        screen->ContinuousControllerValueChanged(mixerValue, fromUnit, IsLowerController(controller));
    }
    InformParameterUWORD(UWORD(mParameterPoints[CONTROLLER_ECHO] + controller), mixerValue);
    UpdateFollowers(controller, mixerValue);
    InformOtherObjects(message);
}

void cIPCtlrManager::ContinuousControllerEchoValueChanged(UWORD controller, cJVNetMessage& message)
{
    if (!HasLength(message, 2) || controller >= mNumberOfControllers)
    {
        return;
    }
    const UWORD echo = message.GetDataBufferUWORD(0);
    const cIPCtlrContinuousControllerSetting* const setting = ControllerSettingInUse(controller);
    const UWORD stored = setting->GetAudioTaper() ? kUnitFaderLookup.GetIndex(echo) : echo;
    SetControllerValue(controller, stored);
    if (IsSelection(setting->GetFunction()))
    {
        ShowSelection(controller, stored);
    }
    else if (cIPCtlrLCDScreenManager* const screen = ScreenOfController(controller))
    {
        const bool fromUnit = message.mConnectionId == GetUnitConnectionId();
        screen->ContinuousControllerValueChanged(echo, fromUnit, IsLowerController(controller));
    }
    // The echo is not passed on: its subscriber is the mixer parameter it came from.
    SetContinuousControllerValue(controller, stored);
}

void cIPCtlrManager::ShowSelection(UWORD controller, UWORD value)
{
    if (cIPCtlrSoftCCSettingManager* const manager = GetCCSettingManager(controller))
    {
        manager->CCValueChanged(value);
    }
}

sChannelStripKey cIPCtlrManager::ZoneKeyOf(UWORD controller) const
{
    const cIPCtlrSoftCCSettingManager* const manager = GetCCSettingManager(controller);
    return manager != nullptr ? manager->GetZoneOutputChannel() : sChannelStripKey();
}

bool cIPCtlrManager::Follows(UWORD controller, UWORD other) const
{
    const cIPCtlrContinuousControllerSetting& mine = *StoredControllerSetting(controller);
    const cIPCtlrContinuousControllerSetting& theirs = *StoredControllerSetting(other);
    const eFunction function = mine.GetFunction();
    if (IsSendFunction(function))
    {
        return theirs.GetFunction() == function && IsSameStripKey(theirs.GetChannelStripKey(), mine.GetChannelStripKey()) &&
               IsSameStripKey(theirs.GetToChannelStripKey(), mine.GetToChannelStripKey());
    }
    if (IsChannelFunction(function))
    {
        return (theirs.GetFunction() == function && IsSameStripKey(theirs.GetChannelStripKey(), mine.GetChannelStripKey())) ||
               (theirs.GetFunction() == ZONE_CONTROL_LEVEL && IsSameStripKey(ZoneKeyOf(other), mine.GetChannelStripKey()));
    }
    if (function == ZONE_CONTROL_LEVEL)
    {
        // A zone that has no output channel yet moves nothing else.
        const sChannelStripKey zone = ZoneKeyOf(controller);
        if (zone.mChannelStripType == NO_CHANNEL)
        {
            return false;
        }
        return IsSameStripKey(zone, theirs.GetFunction() == ZONE_CONTROL_LEVEL ? ZoneKeyOf(other)
                                                                        : theirs.GetChannelStripKey());
    }
    return false;
}

void cIPCtlrManager::UpdateFollowers(UWORD controller, UWORD value)
{
    for (UWORD other = 0; other < mNumberOfControllers; ++other)
    {
        if (other == controller || !Follows(controller, other))
        {
            continue;
        }
        if (other < mNumberOfScreens)
        {
            if (cIPCtlrLCDScreenManager* const screen = GetScreen(other))
            {
                screen->ContinuousControllerValueChanged(value, false, false);
            }
        }
        const bool taper = StoredControllerSetting(other)->GetAudioTaper();
        const UWORD stored = taper ? kUnitFaderLookup.GetIndex(value) : value;
        SetControllerValue(other, stored);
        SetContinuousControllerValue(other, stored);
    }
}

void cIPCtlrManager::GetControllerRange(UWORD controller, UWORD& minimum, UWORD& maximum, bool& levelType) const
{
    const cIPCtlrContinuousControllerSetting* const setting = StoredControllerSetting(controller);
    minimum = 0;
    levelType = setting->GetLevelType();
    if (setting->GetFunction() == ZONE_CONTROL_SOURCE)
    {
        const cIPCtlrSoftCCSettingManager* const manager = GetCCSettingManager(controller);
        const UWORD sources = manager != nullptr ? manager->GetNumberOfSources() : 0;
        // A zone without sources yet has nothing to turn through.
        maximum = sources != 0 ? UWORD(sources * 256 - 1) : 0;
        levelType = false;
        return;
    }
    if (setting->GetAudioTaper())
    {
        maximum = kFaderLawSize - 1;
        return;
    }
    minimum = setting->GetMinGain();
    maximum = setting->GetMaxGain();
}

void cIPCtlrManager::SetContinuousControllerValue(UWORD controller, UWORD value)
{
    if (controller < mNumberOfControllers)
    {
        InformParameterUWORD(UWORD(mParameterPoints[CONTROLLER_VALUE] + controller), value);
    }
}

void cIPCtlrManager::SetContinuousControllerRange(UWORD controller, UWORD minimum, UWORD maximum, bool levelType)
{
    const UWORD method = UWORD(mParameterPoints[CONTROLLER_RANGE] + controller);
    if (controller >= mNumberOfControllers || !HasSubscribers(method))
    {
        return;
    }
    mReplyMessage.SetLength(0);
    mReplyMessage.AppendDataBufferUWORD(minimum);
    mReplyMessage.AppendDataBufferUWORD(maximum);
    mReplyMessage.AppendDataBufferUBYTE(levelType ? 1 : 0);
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

void cIPCtlrManager::SetContinuousControllerLatching(UWORD switchIndex, bool on)
{
    if (switchIndex < mMultiControllerSwitchCount)
    {
        InformParameterUBYTE(UWORD(mParameterPoints[LATCHING_SWITCH] + switchIndex), on ? 1 : 0);
    }
}

// ---------------------------------------------------------------- push switches

void cIPCtlrManager::MultiCCSwitchStateChanged(UWORD switchIndex, cJVNetMessage& message)
{
    if (!HasLength(message, 1))
    {
        return;
    }
    const bool on = message.GetDataBufferUBYTE(0) != 0;
    if (cIPCtlrLCDScreenManager* const screen = GetScreen(switchIndex))
    {
        screen->RotarySwitchStateChanged(on);
    }
    cIPCtlrSoftCCSettingManager* const upper = GetCCSettingManager(switchIndex);
    cIPCtlrSoftCCSettingManager* const lower = GetCCSettingManager(UWORD(switchIndex + mNumberOfScreens));
    if (upper != nullptr)
    {
        upper->RotarySwitchStateChanged(on, false);
    }
    if (lower != nullptr)
    {
        lower->RotarySwitchStateChanged(on, false);
    }
    // A mirror's scene browse stays its own: the linking manager recalls.
    if (!GetLocalDeviceLinking() && lower != nullptr && lower->GetFunction() == SCENE_SELECT)
    {
        return;
    }
    InformOtherObjects(message);
}

void cIPCtlrManager::SetCCSwitchState(UBYTE controller, bool on)
{
    if (mNumberOfScreens == 0)
    {
        return;
    }
    const UWORD switchIndex = UWORD(controller % mNumberOfScreens);
    if (switchIndex < mMultiControllerSwitchCount)
    {
        InformParameterUBYTE(UWORD(mParameterPoints[MULTI_CC_SWITCH] + switchIndex), on ? 1 : 0);
    }
    for (const UWORD index : {switchIndex, UWORD(switchIndex + mNumberOfScreens)})
    {
        if (cIPCtlrSoftCCSettingManager* const manager = GetCCSettingManager(index))
        {
            manager->RotarySwitchStateChanged(on, true);
        }
    }
}

bool cIPCtlrManager::GetMultiCCSwitchState(UWORD switchIndex) const
{
    const cIPCtlrSoftCCSettingManager* const manager = GetCCSettingManager(switchIndex);
    return manager != nullptr && manager->GetPushSwitchState();
}

// ---------------------------------------------------------------- what a subclass answers

bool cIPCtlrManager::GetSceneName(UWORD scene, char* name, size_t size) const
{
    (void)scene;
    if (name != nullptr && size != 0)
    {
        name[0] = '\0';
    }
    return false;
}

bool cIPCtlrManager::GetCurrentUserPermission(nPermissions::eUserPermissions permission) const
{
    (void)permission;
    return false;
}

void cIPCtlrManager::NotifyPermissionBlocked() { DEBUG_TRACE("%s: scene recall refused by permissions", GetName()); }
