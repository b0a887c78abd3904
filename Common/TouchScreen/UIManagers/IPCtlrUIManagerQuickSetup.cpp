// The controller UI manager's strip operations: a strip given a channel (or cleared) and the layer
// keys that follow the number of layers in use. GUI thread; every change goes through the set
// operations, so it reaches the copy and the surface alike.
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"

#include "Common/SoftSettings/IPCtlrLayerSoftSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIUtility.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr UWORD kLevelMinGain = 0x4500;
constexpr UWORD kLevelMaxGain = 0x8A00;
constexpr UWORD kLayerKeys = 6;
} // namespace

void cIPCtlrUIManager::ChannelStripAssigned(UBYTE layer, UWORD strip, sChannelStripKey channel, sChannelStripKey mix)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr)
    {
        return;
    }
    if (layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex: %d >= mMaxNumOfLayers: %d,  mNumberOfLayers: %d", int(layer),
                        int(settings->GetMaximumLayers()), int(settings->GetNumberOfLayers()));
        return;
    }
    const eIPControllerManagerType type = mCurrentType.load();
    if (type == GPIO_UNIT)
    {
        return;
    }
    using namespace nIPCtlrContinuousController;
    const eFunction level = cIPCtlrUIUtility::GetChannelLevelFunctionType(channel, mix);
    const cIPCtlrContinuousControllerSetting blank;
    const cIPCtlrContinuousControllerSetting levelSetting(level, channel, mix, kLevelMinGain, kLevelMaxGain, true, 0,
                                                          true);
    SetContinuousControllerSetting(layer, strip, level != UNUSED ? &levelSetting : &blank);
    // The shift function of the rotary is left unused here; the pan default comes with the rest of
    // the quick set-up.
    if (type == CY6_CONTROLLER)
    {
        SetContinuousControllerSetting(layer, UWORD(strip + 6), &blank);
    }
    else if (type == CY1_CONTROLLER)
    {
        SetContinuousControllerSetting(layer, UWORD(strip + 1), &blank);
    }
    if (type == CY6_CONTROLLER || type == CY8_CONTROLLER)
    {
        const UWORD lower = UWORD(strip + (type == CY6_CONTROLLER ? 6 : 8));
        const std::unique_ptr<cSoftSetting> upper(
            cIPCtlrUIUtility::CreateSoftSetting(mDefaultUpperFunction, channel, mix, mPAFLNumber));
        SetSoftSwitchAndLEDSetting(layer, strip, upper.get());
        const std::unique_ptr<cSoftSetting> lowerSetting(
            cIPCtlrUIUtility::CreateSoftSetting(mDefaultLowerFunction, channel, mix, mPAFLNumber));
        SetSoftSwitchAndLEDSetting(layer, lower, lowerSetting.get());
    }
}

void cIPCtlrUIManager::SetLayerKeys()
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr)
    {
        return;
    }
    const UWORD first = mCurrentType.load() == CY6_CONTROLLER ? 12 : 16;
    const cUnusedSoftSetting unused(RGB_LED_OFF);
    for (UBYTE layer = 0; layer < settings->GetMaximumLayers(); ++layer)
    {
        for (UWORD key = first; key < first + kLayerKeys; ++key)
        {
            if (GetSoftSwitchSettingFunction(layer, key) == nSoftKey::LAYER_CHANGE_FUNCTION)
            {
                SetSoftSwitchAndLEDSetting(layer, key, &unused);
            }
        }
    }
    const UBYTE layers = settings->GetNumberOfLayers();
    if (layers < 2)
    {
        return;
    }
    for (UBYTE select = 0; select < layers && select < kLayerKeys; ++select)
    {
        const cIPCtlrLayerSoftSetting layerKey(nSoftKey::LAYER_CHANGE_FUNCTION, select, RGB_LED_GREEN);
        for (UBYTE layer = 0; layer < layers && layer < settings->GetMaximumLayers(); ++layer)
        {
            SetSoftSwitchAndLEDSetting(layer, UWORD(first + select), &layerKey);
        }
    }
}
