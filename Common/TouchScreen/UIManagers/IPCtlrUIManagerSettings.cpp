// The controller UI manager's copy of the unit's settings: the copies the pages read, the edits
// they make, the messages that publish them and the messages that bring the surface's changes.
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"

#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

bool cIPCtlrUIManager::LayerBelongsToCurrentType(const cIPCtlrSettings* settings) const
{
    // While a switch-over to another type is pending, the copy still holds the previous type's layers.
    return settings != nullptr && settings->GetType() == mCurrentType.load();
}

std::unique_ptr<cSoftSetting> cIPCtlrUIManager::GetSoftSwitchSettingCopy(UBYTE layer, UWORD index)
{
    QMutexLocker lock(&mMutex);
    const cIPCtlrSettings* const settings = mCurrentSettings.load();
    const cIPCtlrUILayerData* const data = settings != nullptr ? settings->GetLayer(layer) : nullptr;
    return data != nullptr ? data->GetSoftSwitchSetting(index, mCurrentType.load()) : nullptr;
}

std::unique_ptr<cSoftSetting> cIPCtlrUIManager::GetSoftLEDSettingCopy(UBYTE layer, UWORD index)
{
    QMutexLocker lock(&mMutex);
    const cIPCtlrSettings* const settings = mCurrentSettings.load();
    const cIPCtlrUILayerData* const data = settings != nullptr ? settings->GetLayer(layer) : nullptr;
    return data != nullptr ? data->GetSoftLEDSetting(index, mCurrentType.load()) : nullptr;
}

std::unique_ptr<cIPCtlrContinuousControllerSetting>
cIPCtlrUIManager::GetSoftContinuousControllerSettingCopy(UBYTE layer, UWORD index)
{
    if (mCurrentType.load() == GPIO_UNIT)
    {
        return nullptr;
    }
    QMutexLocker lock(&mMutex);
    const cIPCtlrSettings* const settings = mCurrentSettings.load();
    const cIPCtlrUILayerData* const data = settings != nullptr ? settings->GetLayer(layer) : nullptr;
    return data != nullptr ? data->GetContinuousCtlrSetting(index, mCurrentType.load()) : nullptr;
}

nSoftKey::eFunction cIPCtlrUIManager::GetSoftSwitchSettingFunction(UBYTE layer, UWORD index)
{
    const std::unique_ptr<cSoftSetting> copy = GetSoftSwitchSettingCopy(layer, index);
    return copy != nullptr ? copy->GetFunction() : nSoftKey::NO_FUNCTION;
}

void cIPCtlrUIManager::SetSoftSwitchSetting(UBYTE layer, UWORD index, const cSoftSetting* setting)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (setting == nullptr || settings == nullptr)
    {
        return;
    }
    if (index >= settings->GetSwitchesPerLayer())
    {
        DEBUG_ERR_TRACE("Soft switch index %d greater than total number of soft switches %d", int(index),
                        int(settings->GetSwitchesPerLayer()));
        return;
    }
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr)
        {
            changed = *data->GetSoftSwitchSetting(index, mCurrentType.load()) != *setting;
            if (changed)
            {
                data->NewSwitchSetting(*setting, index, mCurrentType.load());
            }
        }
    }
    if (changed)
    {
        SendSoftSwitchSettingMessage(layer, index);
    }
    emit SwitchSettingChanged(layer, index);
}

void cIPCtlrUIManager::SetSoftLEDSetting(UBYTE layer, UWORD index, const cSoftSetting* setting)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (setting == nullptr || settings == nullptr)
    {
        return;
    }
    if (index >= settings->GetLEDsPerLayer())
    {
        DEBUG_ERR_TRACE("Soft LED index %d greater than total number of soft switches %d", int(index),
                        int(settings->GetLEDsPerLayer()));
        return;
    }
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr)
        {
            changed = *data->GetSoftLEDSetting(index, mCurrentType.load()) != *setting;
            if (changed)
            {
                data->NewLEDSetting(*setting, index, mCurrentType.load());
            }
        }
    }
    if (changed)
    {
        SendSoftLEDSettingMessage(layer, index);
    }
    emit LEDSettingChanged(layer, index);
}

void cIPCtlrUIManager::SetSoftSwitchAndLEDSetting(UBYTE layer, UWORD index, const cSoftSetting* setting)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (setting == nullptr || settings == nullptr)
    {
        return;
    }
    if (index >= settings->GetSwitchesPerLayer() || index >= settings->GetLEDsPerLayer())
    {
        DEBUG_ERR_TRACE("Soft index %d greater than total number of soft switches or LEDs %d / %d", int(index),
                        int(settings->GetSwitchesPerLayer()), int(settings->GetLEDsPerLayer()));
        return;
    }
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr)
        {
            const eIPControllerManagerType type = mCurrentType.load();
            changed = *data->GetSoftSwitchSetting(index, type) != *setting ||
                      *data->GetSoftLEDSetting(index, type) != *setting;
            if (changed)
            {
                data->NewSwitchSetting(*setting, index, type);
                data->NewLEDSetting(*setting, index, type);
            }
        }
    }
    if (changed)
    {
        SendSoftSwitchSettingMessage(layer, index);
        SendSoftLEDSettingMessage(layer, index);
    }
    emit SwitchSettingChanged(layer, index);
    emit LEDSettingChanged(layer, index);
}

void cIPCtlrUIManager::SetContinuousControllerSetting(UBYTE layer, UWORD index,
                                                      const cIPCtlrContinuousControllerSetting* setting)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (setting == nullptr || settings == nullptr)
    {
        return;
    }
    if (index >= settings->GetContinuousControllersPerLayer())
    {
        DEBUG_ERR_TRACE("ContinuousCtlr index %d greater than total number of ContinuousCtlrs %d", int(index),
                        int(settings->GetContinuousControllersPerLayer()));
        return;
    }
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr)
        {
            changed = *data->GetContinuousCtlrSetting(index, mCurrentType.load()) != *setting;
            if (changed)
            {
                data->NewContinuousControllerSetting(*setting, index, mCurrentType.load());
            }
        }
    }
    // CCSettingChanged follows when the published message comes back through the entry point.
    if (changed)
    {
        SendContinuousCtlrSettingMessage(layer, index);
    }
}

void cIPCtlrUIManager::SendSoftSwitchSettingMessage(UBYTE layer, UWORD index)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || settings->GetLayer(layer) == nullptr)
    {
        return;
    }
    cJVNetMessage message;
    {
        QMutexLocker lock(&mMutex);
        settings->GetLayer(layer)->GetSoftSwitchSetting(index, mCurrentType.load())->SetLengthAndPackMessage(message);
    }
    SendToSelf(message, UWORD(mFirstSwitch.load() + layer * settings->GetSwitchesPerLayer() + index));
}

void cIPCtlrUIManager::SendSoftLEDSettingMessage(UBYTE layer, UWORD index)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || settings->GetLayer(layer) == nullptr)
    {
        return;
    }
    cJVNetMessage message;
    {
        QMutexLocker lock(&mMutex);
        settings->GetLayer(layer)->GetSoftLEDSetting(index, mCurrentType.load())->SetLengthAndPackMessage(message);
    }
    SendToSelf(message, UWORD(mFirstLED.load() + layer * settings->GetLEDsPerLayer() + index));
}

void cIPCtlrUIManager::SendContinuousCtlrSettingMessage(UBYTE layer, UWORD index)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || settings->GetLayer(layer) == nullptr || mFirstContinuousController.load() == 0)
    {
        return;
    }
    cJVNetMessage message;
    {
        QMutexLocker lock(&mMutex);
        settings->GetLayer(layer)
            ->GetContinuousCtlrSetting(index, mCurrentType.load())
            ->SetLengthAndPackMessage(message);
    }
    SendToSelf(message,
               UWORD(mFirstContinuousController.load() + layer * settings->GetContinuousControllersPerLayer() + index));
}

void cIPCtlrUIManager::SwitchSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message, bool store)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex %d out of bounds", int(layer));
        return;
    }
    if (index >= settings->GetSwitchesPerLayer())
    {
        DEBUG_ERR_TRACE("SwitchSettingIndex %d out of bounds", int(index));
        return;
    }
    if (!mFactory)
    {
        return;
    }
    UWORD offset = 0;
    const std::unique_ptr<cSoftSetting> setting(mFactory->FromJVNetMessage(message, offset));
    {
        QMutexLocker lock(&mMutex);
        if (store && LayerBelongsToCurrentType(settings))
        {
            settings->GetLayer(layer)->NewSwitchSetting(*setting, index, mCurrentType.load());
        }
    }
    emit SwitchSettingChanged(layer, index);
}

void cIPCtlrUIManager::LEDSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message, bool store)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex %d out of bounds", int(layer));
        return;
    }
    if (index >= settings->GetLEDsPerLayer())
    {
        DEBUG_ERR_TRACE("LEDSettingIndex %d out of bounds", int(index));
        return;
    }
    if (!mFactory)
    {
        return;
    }
    UWORD offset = 0;
    const std::unique_ptr<cSoftSetting> setting(mFactory->FromJVNetMessage(message, offset));
    {
        QMutexLocker lock(&mMutex);
        if (store && LayerBelongsToCurrentType(settings))
        {
            settings->GetLayer(layer)->NewLEDSetting(*setting, index, mCurrentType.load());
        }
    }
    emit LEDSettingChanged(layer, index);
}

void cIPCtlrUIManager::ContinuousControllerSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message,
                                                              bool store)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex %d out of bounds", int(layer));
        return;
    }
    if (index >= settings->GetContinuousControllersPerLayer())
    {
        DEBUG_ERR_TRACE("ContCtlrSettingIndex %d out of bounds", int(index));
        return;
    }
    UWORD offset = 0;
    const std::unique_ptr<cIPCtlrContinuousControllerSetting> setting(
        cIPCtlrCCSettingUtility::FromJVNetMessage(message, offset));
    if (setting == nullptr)
    {
        // Refused (and traced) by the reader; the copy keeps what it held.
        return;
    }
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (store && LayerBelongsToCurrentType(settings) &&
            *data->GetContinuousCtlrSetting(index, mCurrentType.load()) != *setting)
        {
            data->NewContinuousControllerSetting(*setting, index, mCurrentType.load());
        }
    }
    emit CCSettingChanged(layer, index);
}
