// The controller UI manager's copy of the unit's settings: the copies the pages read, the edits
// they make, the messages that publish them and the messages that bring the surface's changes.
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"

#include "Common/SoftSettings/SoftSettingFactory.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

// False for null settings too. Callers make this test under mMutex, in the same locked section as
// the write it guards.
bool cIPCtlrUIManager::LayerBelongsToCurrentType(const cIPCtlrSettings* settings) const
{
    // While a switch-over to another type is pending, the copy still holds the previous type's layers.
    // An edit then changes nothing and sends nothing: the layer's blank, packed in the previous
    // type's block, would reach that unit while its links are still being removed.
    return settings != nullptr && settings->GetType() == mCurrentType.load();
}

// The copy is made under the lock and belongs to the caller, who can use it after the lock is gone
// while messages go on changing the original. Null means no settings or no such layer.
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
    // A GPIO unit is answered with null before the settings are touched; SwapThrough takes null as
    // nothing to do.
    if (mCurrentType.load() == GPIO_UNIT)
    {
        return nullptr;
    }
    QMutexLocker lock(&mMutex);
    const cIPCtlrSettings* const settings = mCurrentSettings.load();
    const cIPCtlrUILayerData* const data = settings != nullptr ? settings->GetLayer(layer) : nullptr;
    return data != nullptr ? data->GetContinuousCtlrSetting(index, mCurrentType.load()) : nullptr;
}

// A missing setting reads as NO_FUNCTION, so SetLayerKeys can compare the result without a null
// test.
nSoftKey::eFunction cIPCtlrUIManager::GetSoftSwitchSettingFunction(UBYTE layer, UWORD index)
{
    const std::unique_ptr<cSoftSetting> copy = GetSoftSwitchSettingCopy(layer, index);
    return copy != nullptr ? copy->GetFunction() : nSoftKey::NO_FUNCTION;
}

// An edit is compared, stored and packed under the lock, then sent and signalled after it. The
// index is checked here against the settings, while a layer that does not exist shows up as null
// data below.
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
    cJVNetMessage message;
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr && LayerBelongsToCurrentType(settings))
        {
            // An edit equal to the copy is not stored or published, so callers may repeat a
            // setting without causing traffic.
            changed = *data->GetSoftSwitchSetting(index, mCurrentType.load()) != *setting;
            if (changed)
            {
                data->NewSwitchSetting(*setting, index, mCurrentType.load());
                // Packed under the same lock as the store, so the message holds just what was
                // stored. The result replaces the flag: if nothing was packed, nothing is sent.
                changed = PackOwnSetting(kSwitches, *settings, layer, index, message);
            }
        }
    }
    if (changed)
    {
        // Sent once the lock is released, since the published message comes back through
        // SwitchSettingFromMessage, which takes mMutex itself.
        SendCountedToSelf(message);
    }
    // Raised also when the edit changed nothing or the layer was not the current type's, so a page
    // that rereads on this signal shows what the copy really holds.
    emit SwitchSettingChanged(layer, index);
}

// Follows the same steps as SetSoftSwitchSetting, with the LED block's own count, message numbers
// and signal.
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
    cJVNetMessage message;
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr && LayerBelongsToCurrentType(settings))
        {
            changed = *data->GetSoftLEDSetting(index, mCurrentType.load()) != *setting;
            if (changed)
            {
                data->NewLEDSetting(*setting, index, mCurrentType.load());
                changed = PackOwnSetting(kLEDs, *settings, layer, index, message);
            }
        }
    }
    if (changed)
    {
        SendCountedToSelf(message);
    }
    emit LEDSettingChanged(layer, index);
}

// Stores both halves of a key under one lock, so a reader that takes mMutex cannot get the new
// switch with the old LED. Two separate calls would leave a gap between them.
void cIPCtlrUIManager::SetSoftSwitchAndLEDSetting(UBYTE layer, UWORD index, const cSoftSetting* setting)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (setting == nullptr || settings == nullptr)
    {
        return;
    }
    // The index has to fit both blocks, otherwise neither half is set.
    if (index >= settings->GetSwitchesPerLayer() || index >= settings->GetLEDsPerLayer())
    {
        DEBUG_ERR_TRACE("Soft index %d greater than total number of soft switches or LEDs %d / %d", int(index),
                        int(settings->GetSwitchesPerLayer()), int(settings->GetLEDsPerLayer()));
        return;
    }
    bool changed = false;
    bool switchPacked = false;
    bool ledPacked = false;
    cJVNetMessage switchMessage;
    cJVNetMessage ledMessage;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr && LayerBelongsToCurrentType(settings))
        {
            const eIPControllerManagerType type = mCurrentType.load();
            // A difference in either half rewrites and packs both. If the switch already matches
            // but the LED does not, two messages still go out.
            changed = *data->GetSoftSwitchSetting(index, type) != *setting ||
                      *data->GetSoftLEDSetting(index, type) != *setting;
            if (changed)
            {
                data->NewSwitchSetting(*setting, index, type);
                data->NewLEDSetting(*setting, index, type);
                switchPacked = PackOwnSetting(kSwitches, *settings, layer, index, switchMessage);
                ledPacked = PackOwnSetting(kLEDs, *settings, layer, index, ledMessage);
            }
        }
    }
    // Switch and LED are separate messages with their own numbers, so each has its own flag and is
    // sent only if it was packed.
    if (switchPacked)
    {
        SendCountedToSelf(switchMessage);
    }
    if (ledPacked)
    {
        SendCountedToSelf(ledMessage);
    }
    emit SwitchSettingChanged(layer, index);
    emit LEDSettingChanged(layer, index);
}

// Raises no signal itself, unlike the switch and LED setters. An edit equal to the copy therefore
// ends here with neither a message nor a signal.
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
    cJVNetMessage message;
    bool changed = false;
    {
        QMutexLocker lock(&mMutex);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        if (data != nullptr && LayerBelongsToCurrentType(settings))
        {
            changed = *data->GetContinuousCtlrSetting(index, mCurrentType.load()) != *setting;
            if (changed)
            {
                data->NewContinuousControllerSetting(*setting, index, mCurrentType.load());
                // This can be false even after the store: without a controller block to publish
                // to, the copy is changed but nothing is sent.
                changed = PackOwnSetting(kControllers, *settings, layer, index, message);
            }
        }
    }
    // CCSettingChanged follows when the published message comes back through the entry point.
    if (changed)
    {
        SendCountedToSelf(message);
    }
}

// Packs what the copy holds now, not the caller's setting, and counts the message as the manager's
// own. Call it with mMutex held and send the message whenever it returns true, because the count
// is taken back only when the message returns.
bool cIPCtlrUIManager::PackOwnSetting(eBlock block, const cIPCtlrSettings& settings, UBYTE layer, UWORD index,
                                      cJVNetMessage& message)
{
    const cIPCtlrUILayerData* const data = settings.GetLayer(layer);
    if (data == nullptr)
    {
        return false;
    }
    const eIPControllerManagerType type = mCurrentType.load();
    UWORD method = 0;
    switch (block)
    {
    case kSwitches:
        data->GetSoftSwitchSetting(index, type)->SetLengthAndPackMessage(message);
        // Each block is numbered layer by layer from its first method. If the first were 100 with
        // 20 switches a layer, layer 2, index 5 would be 100 + 2 x 20 + 5 = 145.
        method = UWORD(mFirstSwitch.load() + layer * settings.GetSwitchesPerLayer() + index);
        break;
    case kLEDs:
        data->GetSoftLEDSetting(index, type)->SetLengthAndPackMessage(message);
        method = UWORD(mFirstLED.load() + layer * settings.GetLEDsPerLayer() + index);
        break;
    case kControllers:
        // A first method of 0 stands for no controller block. Leaving before CountOwnMessage
        // matters: a count for a message that is never sent would not be taken back.
        if (mFirstContinuousController.load() == 0)
        {
            return false;
        }
        data->GetContinuousCtlrSetting(index, type)->SetLengthAndPackMessage(message);
        method = UWORD(mFirstContinuousController.load() + layer * settings.GetContinuousControllersPerLayer() + index);
        break;
    }
    // Counted before the message is sent, so the count is already there when it comes back.
    CountOwnMessage(method);
    message.mMethod = method;
    return true;
}

// Publishes a setting again as the copy holds it, with no comparison and no change to the copy. A
// missing layer is caught while packing; the index is the caller's to keep within the block.
void cIPCtlrUIManager::SendOwnSetting(eBlock block, UBYTE layer, UWORD index)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr)
    {
        return;
    }
    cJVNetMessage message;
    bool packed = false;
    {
        QMutexLocker lock(&mMutex);
        packed = PackOwnSetting(block, *settings, layer, index, message);
    }
    if (packed)
    {
        SendCountedToSelf(message);
    }
}

void cIPCtlrUIManager::SendSoftSwitchSettingMessage(UBYTE layer, UWORD index)
{
    SendOwnSetting(kSwitches, layer, index);
}

void cIPCtlrUIManager::SendSoftLEDSettingMessage(UBYTE layer, UWORD index)
{
    SendOwnSetting(kLEDs, layer, index);
}

void cIPCtlrUIManager::SendContinuousCtlrSettingMessage(UBYTE layer, UWORD index)
{
    SendOwnSetting(kControllers, layer, index);
}

// The result is false in both cases, so a caller can return it directly. An own message must be
// taken off the count even when it is refused, or the count would stay ahead of the messages still
// to come back.
bool cIPCtlrUIManager::RefuseFromMessage(bool own, UWORD method)
{
    if (own)
    {
        TakeOwnMessage(method);
    }
    return false;
}

// Checks layer, index, factory and content in that order, and each refusal goes through
// RefuseFromMessage so that the count stays right. Returns true once the message was readable,
// even if the copy was left as it was.
bool cIPCtlrUIManager::SwitchSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message, bool own)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    // This range test also covers the use of GetLayer further down, which is made without a null
    // test.
    if (settings == nullptr || layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex %d out of bounds", int(layer));
        return RefuseFromMessage(own, message.mMethod);
    }
    if (index >= settings->GetSwitchesPerLayer())
    {
        DEBUG_ERR_TRACE("SwitchSettingIndex %d out of bounds", int(index));
        return RefuseFromMessage(own, message.mMethod);
    }
    if (!mFactory)
    {
        return RefuseFromMessage(own, message.mMethod);
    }
    UWORD offset = 0;
    bool complete = false;
    const std::unique_ptr<cSoftSetting> setting(mFactory->FromJVNetMessage(message, offset, &complete));
    // A setting that was not read completely is dropped whole, so the copy keeps its old value
    // rather than a partly filled one.
    if (!complete)
    {
        DEBUG_ERR_TRACE("Switch setting %X of %d bytes refused", message.mMethod, int(message.GetLength()));
        return RefuseFromMessage(own, message.mMethod);
    }
    {
        QMutexLocker lock(&mMutex);
        // A message from elsewhere is stored without touching the count; an own one is stored only
        // if TakeOwnMessage agrees. This is decided apart from the type test below, so the count
        // is taken even while the layers belong to another type.
        const bool store = !own || TakeOwnMessage(message.mMethod);
        if (store && LayerBelongsToCurrentType(settings))
        {
            settings->GetLayer(layer)->NewSwitchSetting(*setting, index, mCurrentType.load());
        }
    }
    // Emitted after the lock is released, so a slot can fetch the new setting through
    // GetSoftSwitchSettingCopy, which takes mMutex.
    emit SwitchSettingChanged(layer, index);
    return true;
}

// The LED counterpart of SwitchSettingFromMessage, with the same order of checks and the same
// handling of own messages. The index is measured against the LEDs, whose number per layer is held
// separately.
bool cIPCtlrUIManager::LEDSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message, bool own)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex %d out of bounds", int(layer));
        return RefuseFromMessage(own, message.mMethod);
    }
    if (index >= settings->GetLEDsPerLayer())
    {
        DEBUG_ERR_TRACE("LEDSettingIndex %d out of bounds", int(index));
        return RefuseFromMessage(own, message.mMethod);
    }
    if (!mFactory)
    {
        return RefuseFromMessage(own, message.mMethod);
    }
    UWORD offset = 0;
    bool complete = false;
    const std::unique_ptr<cSoftSetting> setting(mFactory->FromJVNetMessage(message, offset, &complete));
    if (!complete)
    {
        DEBUG_ERR_TRACE("LED setting %X of %d bytes refused", message.mMethod, int(message.GetLength()));
        return RefuseFromMessage(own, message.mMethod);
    }
    {
        QMutexLocker lock(&mMutex);
        // TakeOwnMessage is called here or in RefuseFromMessage, never both, so an own message is
        // taken off the count once on each path.
        const bool store = !own || TakeOwnMessage(message.mMethod);
        if (store && LayerBelongsToCurrentType(settings))
        {
            settings->GetLayer(layer)->NewLEDSetting(*setting, index, mCurrentType.load());
        }
    }
    emit LEDSettingChanged(layer, index);
    return true;
}

// Needs no factory, as there is one kind of controller setting. The reader reports a bad message
// with null instead of a separate flag.
bool cIPCtlrUIManager::ContinuousControllerSettingFromMessage(UBYTE layer, UWORD index, cJVNetMessage& message,
                                                              bool own)
{
    cIPCtlrSettings* const settings = mCurrentSettings.load();
    if (settings == nullptr || layer >= settings->GetMaximumLayers())
    {
        DEBUG_ERR_TRACE("LayerIndex %d out of bounds", int(layer));
        return RefuseFromMessage(own, message.mMethod);
    }
    if (index >= settings->GetContinuousControllersPerLayer())
    {
        DEBUG_ERR_TRACE("ContCtlrSettingIndex %d out of bounds", int(index));
        return RefuseFromMessage(own, message.mMethod);
    }
    UWORD offset = 0;
    const std::unique_ptr<cIPCtlrContinuousControllerSetting> setting(
        cIPCtlrCCSettingUtility::FromJVNetMessage(message, offset));
    if (setting == nullptr)
    {
        // Refused (and traced) by the reader; the copy keeps what it held.
        return RefuseFromMessage(own, message.mMethod);
    }
    {
        QMutexLocker lock(&mMutex);
        const bool store = !own || TakeOwnMessage(message.mMethod);
        cIPCtlrUILayerData* const data = settings->GetLayer(layer);
        // The type test stands before the comparison, which reads the layer by the current type. A
        // setting equal to the copy is not written again.
        if (store && LayerBelongsToCurrentType(settings) &&
            *data->GetContinuousCtlrSetting(index, mCurrentType.load()) != *setting)
        {
            data->NewContinuousControllerSetting(*setting, index, mCurrentType.load());
        }
    }
    // For an edit made through SetContinuousControllerSetting this is where the pages are told. It
    // is raised even if the copy already held the value, which is the usual case for such an edit.
    emit CCSettingChanged(layer, index);
    return true;
}
