// The IP-controller manager's keys: their controls made from the current
// layer, remade from their rebuild marks in the tick, the layer switch that
// waits for the old links to go, key LEDs, screens and configuration changes.
// Everything here runs on the syscall thread or under the message-poll lock.
#include "Common/SoftControls/IPCtlrManager.h"

#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftControls/SoftControl.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

using namespace nIPCtlrModel;
using namespace nIPCtlrContinuousController;

namespace
{
constexpr UBYTE kTakeLinksDown = 255;
}

// ---------------------------------------------------------------- settings in use

const cSoftSetting* cIPCtlrManager::SwitchSettingInUse(UWORD key)
{
    const cIPCtlrLayerData* const layer = GetLayerData(mCurrentLayer);
    if (layer == nullptr)
    {
        return nullptr;
    }
    const bool valid = layer->IsSoftSwitchSettingValid(key);
    if (key < mSwitchValid.size())
    {
        mSwitchValid[key] = valid ? 1 : 0;
    }
    return valid ? layer->GetSoftSwitchSetting(key) : layer->GetInvalidSoftSwitchSetting();
}

const cSoftSetting* cIPCtlrManager::LEDSettingInUse(UWORD key)
{
    const cIPCtlrLayerData* const layer = GetLayerData(mCurrentLayer);
    if (layer == nullptr)
    {
        return nullptr;
    }
    const bool valid = layer->IsSoftLEDSettingValid(key);
    if (key < mLEDValid.size())
    {
        mLEDValid[key] = valid ? 1 : 0;
    }
    return valid ? layer->GetSoftLEDSetting(key) : layer->GetInvalidSoftLEDSetting();
}

// ---------------------------------------------------------------- key controls

void cIPCtlrManager::InitSoftControls()
{
    MakeScreens();
    for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
    {
        UpdateSoftSwitchToSetting(key);
    }
    for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
    {
        UpdateSoftLEDToSetting(key);
    }
}

void cIPCtlrManager::UpdateSoftSwitchToSetting(UWORD key)
{
    if (key >= mNumberOfKeySwitches)
    {
        DEBUG_ERR_TRACE("%s: key switch %d out of bounds", GetName(), key);
        return;
    }
    std::unique_ptr<cSoftControl>& control = mSoftSwitchControls[key];
    control.reset();
    mSwitchMarks[key] = false;
    const cSoftSetting* const setting = SwitchSettingInUse(key);
    if (setting != nullptr && mSoftControlFactory != nullptr)
    {
        control.reset(mSoftControlFactory->IPCtlrFromSoftSetting(setting, key, false, nullptr, mDisplayPrefix,
                                                                 mAssignmentHelpers, GetName()));
    }
    TellScreensOfSwitch(key, control.get());
}

void cIPCtlrManager::UpdateSoftLEDToSetting(UWORD key)
{
    if (key >= mNumberOfKeyLEDs)
    {
        DEBUG_ERR_TRACE("%s: key LED %d out of bounds", GetName(), key);
        return;
    }
    std::unique_ptr<cSoftControl>& control = mSoftLEDControls[key];
    control.reset();
    mLEDMarks[key] = false;
    const cSoftSetting* const setting = LEDSettingInUse(key);
    if (setting != nullptr && mSoftControlFactory != nullptr)
    {
        control.reset(mSoftControlFactory->IPCtlrFromSoftSetting(setting, key, true, this, mDisplayPrefix,
                                                                 mAssignmentHelpers, GetName()));
    }
}

void cIPCtlrManager::TellScreensOfSwitch(UWORD key, const cSoftControl* control)
{
    // The first row of keys sits above the screens, the second below them.
    if (key < mNumberOfScreens)
    {
        if (cIPCtlrLCDScreenManager* const screen = GetScreen(key))
        {
            screen->UpperSwitchSoftControlFunctionChanged(control);
        }
    }
    else if (key < 2 * mNumberOfScreens)
    {
        if (cIPCtlrLCDScreenManager* const screen = GetScreen(UWORD(key - mNumberOfScreens)))
        {
            screen->LowerSwitchSoftControlFunctionChanged(control);
        }
    }
}

const cSoftControl* cIPCtlrManager::GetSoftSwitchControl(UWORD key) const
{
    return key < mSoftSwitchControls.size() ? mSoftSwitchControls[key].get() : nullptr;
}

const cSoftControl* cIPCtlrManager::GetSoftLEDControl(UWORD key) const
{
    return key < mSoftLEDControls.size() ? mSoftLEDControls[key].get() : nullptr;
}

void cIPCtlrManager::SetLEDState(UWORD index, eRGBLEDColours colour)
{
    if (index >= mNumberOfKeyLEDs)
    {
        DEBUG_ERR_TRACE("LEDIndex %d out of bounds", index);
        return;
    }
    InformParameterUBYTE(UWORD(mParameterPoints[LED_STATE] + index), UBYTE(colour));
    if (index < mNumberOfScreens)
    {
        if (cIPCtlrLCDScreenManager* const screen = GetScreen(index))
        {
            screen->UpperLEDStateChanged(colour);
        }
    }
    else if (index < 2 * mNumberOfScreens)
    {
        if (cIPCtlrLCDScreenManager* const screen = GetScreen(UWORD(index - mNumberOfScreens)))
        {
            screen->LowerLEDStateChanged(colour);
        }
    }
}

// ---------------------------------------------------------------- screens

void cIPCtlrManager::MakeScreens()
{
    if (mScreens.size() == mNumberOfScreens)
    {
        return;
    }
    mScreens.clear();
    for (UWORD screen = 0; screen < mNumberOfScreens; ++screen)
    {
        const std::string name = cIPCtlrLCDScreenManager::ManagerName(mDisplayPrefix, UBYTE(screen));
        mScreens.push_back(std::make_unique<cIPCtlrLCDScreenManager>(name.c_str(), this));
    }
}

void cIPCtlrManager::DeleteControllersAndScreens()
{
    mCCSettingManagers.clear();
    mScreens.clear();
}

cIPCtlrLCDScreenManager* cIPCtlrManager::GetScreen(UWORD screen) const
{
    return screen < mScreens.size() ? mScreens[screen].get() : nullptr;
}

bool cIPCtlrManager::ChannelExists(sChannelStripKey key) const
{
    return mAssignmentHelpers != nullptr && mAssignmentHelpers->ChannelExists(key);
}

void cIPCtlrManager::ScreenViewChanged(UWORD screen, ULONG view)
{
    if (cIPCtlrLCDScreenManager* const manager = GetScreen(screen))
    {
        manager->CurrentViewChanged(UBYTE(view));
    }
}

void cIPCtlrManager::LinkScreenToUnit(UWORD screen)
{
    cIPCtlrLCDScreenManager* const manager = GetScreen(screen);
    if (manager == nullptr)
    {
        return;
    }
    char path[sParameterLinkingCommand::kPathLength];
    snprintf(path, sizeof(path), "%s/%s", GetTargetHostName(),
             cIPCtlrLCDScreenManager::UnitScreenName(UBYTE(screen)).c_str());
    manager->LinkToLCDScreen(path);
}

// ---------------------------------------------------------------- the tick and layer switches

void cIPCtlrManager::ControlsTick()
{
    // Links asked for now would be mixed into those the builder is still making or taking down.
    if (gSystemBuilder != nullptr && gSystemBuilder->IsBusy())
    {
        return;
    }
    if (mRequestedLayer != mCurrentLayer && !CompareLayersForSwitch())
    {
        return;
    }
    UpdateDirtyControls();
}

bool cIPCtlrManager::MarkIfLayerDiffers(std::unique_ptr<cSoftControl>& control, std::vector<bool>& marks,
                                        UWORD key, bool differs)
{
    if (!differs)
    {
        return false;
    }
    if (control && control->GetAssignmentsMade())
    {
        control->CreateAssignments(kTakeLinksDown);
        return true;
    }
    marks[key] = true;
    mControlsDirty = true;
    return false;
}

bool cIPCtlrManager::CompareLayersForSwitch()
{
    const cIPCtlrLayerData* const current = GetLayerData(mCurrentLayer);
    const cIPCtlrLayerData* const requested = GetLayerData(mRequestedLayer);
    if (current == nullptr || requested == nullptr)
    {
        mCurrentLayer = mRequestedLayer;
        return true;
    }
    bool waiting = false;
    for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
    {
        if (!mSwitchMarks[key])
        {
            const bool differs = *current->GetSoftSwitchSetting(key) != *requested->GetSoftSwitchSetting(key);
            waiting = MarkIfLayerDiffers(mSoftSwitchControls[key], mSwitchMarks, key, differs) || waiting;
        }
    }
    for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
    {
        if (!mLEDMarks[key])
        {
            const bool differs = *current->GetSoftLEDSetting(key) != *requested->GetSoftLEDSetting(key);
            waiting = MarkIfLayerDiffers(mSoftLEDControls[key], mLEDMarks, key, differs) || waiting;
        }
    }
    for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
    {
        if (!mControllerMarks[controller] &&
            *current->GetContinuousControllerSetting(UBYTE(controller)) !=
                *requested->GetContinuousControllerSetting(UBYTE(controller)))
        {
            mControllerMarks[controller] = true;
            mControlsDirty = true;
        }
    }
    if (waiting)
    {
        return false;
    }
    mCurrentLayer = mRequestedLayer;
    return true;
}

void cIPCtlrManager::UpdateDirtyControls()
{
    if (!mControlsDirty)
    {
        return;
    }
    for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
    {
        if (mControllerMarks[controller])
        {
            UpdateContinuousControllerToSetting(controller);
        }
    }
    for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
    {
        if (mSwitchMarks[key])
        {
            UpdateSoftSwitchToSetting(key);
        }
    }
    for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
    {
        if (mLEDMarks[key])
        {
            UpdateSoftLEDToSetting(key);
        }
    }
    mControlsDirty = false;
}

void cIPCtlrManager::CheckControlsValidity()
{
    const cIPCtlrLayerData* const layer = GetLayerData(mCurrentLayer);
    if (layer == nullptr)
    {
        return;
    }
    const auto check = [this](std::vector<bool>& marks, const std::vector<UBYTE>& stored, UWORD index, bool valid)
    {
        if (!marks[index] && valid != (stored[index] != 0))
        {
            marks[index] = true;
            mControlsDirty = true;
        }
    };
    for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
    {
        check(mSwitchMarks, mSwitchValid, key, layer->IsSoftSwitchSettingValid(key));
    }
    for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
    {
        check(mLEDMarks, mLEDValid, key, layer->IsSoftLEDSettingValid(key));
    }
    for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
    {
        check(mControllerMarks, mControllerValid, controller,
              layer->IsContinuousControllerSettingValid(UBYTE(controller)));
    }
}

// ---------------------------------------------------------------- configuration changes

void cIPCtlrManager::MixerConfigurationChanging() { ConfigurationChanging(true); }

void cIPCtlrManager::InputConfigurationChanging() { ConfigurationChanging(false); }

void cIPCtlrManager::MixerConfigurationChanged()
{
    ConfigurationChanged(true);
    const sChannelStripKey mix = GetDefaultMixChannel();
    const bool exists =
        mAssignmentHelpers != nullptr && mAssignmentHelpers->GetMixerConfiguration().DoesMixChannelExist(mix);
    if (mix.mChannelStripType != NO_CHANNEL && !exists)
    {
        SetAndInformDefaultMixChannel(0, 0);
    }
    CheckControlsValidity();
}

void cIPCtlrManager::InputConfigurationChanged()
{
    ConfigurationChanged(false);
    CheckControlsValidity();
}

bool cIPCtlrManager::DependsOn(const cIPCtlrSoftCCSettingManager& manager, bool mixer) const
{
    return mixer ? manager.MixerConfigurationDependent() : manager.InputConfigurationDependent();
}

void cIPCtlrManager::ConfigurationChanging(bool mixer)
{
    for (const auto& manager : mCCSettingManagers)
    {
        if (manager && DependsOn(*manager, mixer))
        {
            manager->ConfigureFromSetting(1);
        }
    }
    const auto markDependent = [this, mixer](std::vector<std::unique_ptr<cSoftControl>>& controls,
                                             std::vector<bool>& marks)
    {
        for (size_t key = 0; key < controls.size(); ++key)
        {
            cSoftControl* const control = controls[key].get();
            if (control == nullptr)
            {
                continue;
            }
            if (mixer ? control->MixerConfigurationDependent() : control->InputConfigurationDependent())
            {
                marks[key] = true;
                mControlsDirty = true;
            }
            else if (!mixer)
            {
                control->InputConfigurationChanged();
            }
        }
    };
    markDependent(mSoftSwitchControls, mSwitchMarks);
    markDependent(mSoftLEDControls, mLEDMarks);
}

void cIPCtlrManager::ConfigurationChanged(bool mixer)
{
    for (UWORD controller = 0; controller < mCCSettingManagers.size(); ++controller)
    {
        cIPCtlrSoftCCSettingManager* const manager = mCCSettingManagers[controller].get();
        if (manager != nullptr && DependsOn(*manager, mixer))
        {
            manager->ConfigureFromSetting(0);
            TellScreenOfController(controller);
        }
    }
}
