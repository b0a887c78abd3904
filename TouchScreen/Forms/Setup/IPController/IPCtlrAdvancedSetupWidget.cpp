/*
 * Turns the selected unit's settings into the colours and texts of the controls on one model's
 * page. Each path ends in one of three slots, for a switch, an LED or a continuous controller: the
 * manager's signals call them for single changes, and RefreshControls calls them for everything. A
 * slot checks that the unit shown is of this model, finds the control from the layer and index,
 * and reads a fresh copy of the setting. Single changes arrive only after ListenToSignals has been
 * turned on, while selection and configuration changes are followed for the widget's whole life.
 */
#include "TouchScreen/Forms/Setup/IPController/IPCtlrAdvancedSetupWidget.h"

#include "Common/SoftSettings/SoftSetting.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "Common/TouchScreen/IPCtlrUIUtility.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrControlDescriptions.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

namespace
{
constexpr const char* kPage = "Controller advanced page";

// Null when the holder, its channel manager or the channel itself is not there, so callers need
// only one test.
cChannel* FindChannel(sChannelStripKey key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}
} // namespace

cIPCtlrAdvancedSetupWidget::cIPCtlrAdvancedSetupWidget(cIPCtlrUIManager* manager, eIPControllerManagerType model,
                                                       const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mManager(manager), mModel(model),
      mLayers(new QQmlObjectListModel<cIPCtlrLayerBackend>(this))
{
    // An unknown model keeps the default layout of no switches and no controllers, and
    // GetMaxLayers gives it no layers, so the page is simply empty. Indexing kLayouts with it
    // would read past the table.
    if (model < NUMBER_OF_MANAGER_TYPES)
    {
        mLayout = kLayouts[model];
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid sim type: %d", int(model));
    }
    for (int layer = 0; layer < GetMaxLayers(); ++layer)
    {
        // The layers must exist before the first RefreshControls below, which walks this list.
        mLayers->append(new cIPCtlrLayerBackend(model, UBYTE(layer), manager, this));
    }
    if (mManager != nullptr)
    {
        // These two connections are not kept in mListenConnections, so turning listening off
        // leaves them in place.
        ConnectFromSyscallThread(mManager, QMetaMethod::fromSignal(&cIPCtlrUIManager::SelectedUnitChanged), this,
                                 "SelectionChangedSlot()");
        ConnectFromSyscallThread(mManager, QMetaMethod::fromSignal(&cIPCtlrUIManager::CCSettingChanged), this,
                                 "StripSettingChangedSlot(UBYTE,UWORD)");
        // The settings of every type are followed, not just this model's, because the selected
        // unit can be of another type by the time a count changes.
        for (int type = 0; type < NUMBER_OF_MANAGER_TYPES; ++type)
        {
            if (cIPCtlrSettings* const settings = mManager->GetSettingsOfType(eIPControllerManagerType(type)))
            {
                connect(settings, &cIPCtlrSettings::numberOfLayersChanged, this, [this, settings] {
                    // Tested when the signal arrives, not when connecting, since the current
                    // settings change with the selection.
                    if (settings == mManager->GetCurrentSettings())
                    {
                        emit numberOfLayersChanged(GetNumberOfLayers());
                    }
                });
            }
        }
    }
    // Fills the controls once without listening; it does nothing while a unit of another model is
    // selected.
    RefreshControls();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cIPCtlrAdvancedSetupWidget::MixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cIPCtlrAdvancedSetupWidget::InputConfigurationChanged);
    }
    nIPCtlrPermission::Follow(this, nPermissions::IP_CONTROLLER_SETUP, [this] { emit setupAllowedChanged(); });
}

cIPCtlrAdvancedSetupWidget::~cIPCtlrAdvancedSetupWidget() = default;

QMetaObject::Connection cIPCtlrAdvancedSetupWidget::ConnectFromSyscallThread(const QObject* sender,
                                                                            const QMetaMethod& signal,
                                                                            const QObject* receiver, const char* slot)
{
    // The queued call copies its arguments by the type names the signal is declared with.
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<UWORD>("UWORD");
    const QMetaObject* const meta = receiver->metaObject();
    // Normalising makes the text match the form Qt stores, so spaces in the given signature do not
    // matter. The lookup finds slots only; the name of a signal or plain method gives -1.
    const int index = meta->indexOfSlot(QMetaObject::normalizedSignature(slot).constData());
    if (index < 0)
    {
        DEBUG_ERR_TRACE("%s has no slot %s", meta->className(), slot);
        return {};
    }
    // The default connection type decides at each emit: raised on another thread the call is
    // queued to the receiver's thread, raised on the receiver's own thread the slot runs at once.
    return connect(sender, signal, receiver, meta->method(index));
}

// Fixed by the model, and also the number of layer backends the constructor makes; the selected
// unit may use fewer, which is what GetNumberOfLayers tells.
int cIPCtlrAdvancedSetupWidget::GetMaxLayers() const
{
    switch (mModel)
    {
    case CY6_CONTROLLER:
    case CY8_CONTROLLER:
        return 6;
    case CY1_CONTROLLER:
    case GPIO_UNIT:
        return 1;
    default:
        DEBUG_ERR_TRACE("Invalid app type: %d", int(mModel));
        return 0;
    }
}

int cIPCtlrAdvancedSetupWidget::GetNumberOfLayers() const
{
    const cIPCtlrSettings* const settings = mManager != nullptr ? mManager->GetCurrentSettings() : nullptr;
    // This is the count of the selected unit whatever its model; 1 stands in while there are no
    // settings.
    return settings != nullptr ? int(settings->GetNumberOfLayers()) : 1;
}

bool cIPCtlrAdvancedSetupWidget::IsSetupAllowed() const
{
    return nIPCtlrPermission::Allowed(nPermissions::IP_CONTROLLER_SETUP);
}

void cIPCtlrAdvancedSetupWidget::setNumberOfLayers(int numberOfLayers)
{
    if (mManager == nullptr ||
        !nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, kPage, "a change of layers"))
    {
        return;
    }
    cIPCtlrSettings* const settings = mManager->GetCurrentSettings();
    const UBYTE layers = UBYTE(numberOfLayers & 0xFF);
    // A count the unit cannot have would clear its layer keys while the surface keeps its own count.
    if (settings != nullptr && !settings->IsValidNumberOfLayers(layers))
    {
        DEBUG_ERR_TRACE("Number of layers %d refused: 1 to %d", numberOfLayers, int(settings->GetMaximumLayers()));
        // Announces the count still in force, so that a page control already showing the refused
        // number goes back to it.
        emit numberOfLayersChanged(int(settings->GetNumberOfLayers()));
        return;
    }
    // The number goes into the copy first: the manager publishes what the copy holds, and the
    // copy's own announcement makes it do so.
    if (settings != nullptr)
    {
        settings->StoreNumberOfLayers(layers);
    }
    emit numberOfLayersChanged(numberOfLayers);
}

bool cIPCtlrAdvancedSetupWidget::requestKeySetup(int switchIndex)
{
    // Asked again on each request, so a page that still shows the key as available after the
    // permission has gone is refused as well.
    if (!nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, kPage, "the soft-key pop-up"))
    {
        return false;
    }
    emit keySetupRequested(switchIndex);
    return true;
}

bool cIPCtlrAdvancedSetupWidget::requestControllerSetup(int controllerIndex, int pairedIndex)
{
    if (!nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, kPage, "the fader pop-up"))
    {
        return false;
    }
    // Directly connected receivers have already run when true is returned.
    emit controllerSetupRequested(controllerIndex, pairedIndex);
    return true;
}

void cIPCtlrAdvancedSetupWidget::ListenToSignals(cIPCtlrSettings*, bool listen)
{
    // Old connections are cut in every case, so turning listening on twice still leaves one of
    // each and no slot runs twice for one change.
    for (const QMetaObject::Connection& connection : mListenConnections)
    {
        disconnect(connection);
    }
    mListenConnections.clear();
    if (!listen || mManager == nullptr)
    {
        return;
    }
    mListenConnections << ConnectFromSyscallThread(
        mManager, QMetaMethod::fromSignal(&cIPCtlrUIManager::SwitchSettingChanged), this,
        "SwitchSettingChangedSlot(UBYTE,UWORD)");
    // Only the GPIO unit shows LED settings as controls of their own: its outputs.
    if (mModel == GPIO_UNIT)
    {
        mListenConnections << ConnectFromSyscallThread(
            mManager, QMetaMethod::fromSignal(&cIPCtlrUIManager::LEDSettingChanged), this,
            "LEDSettingChangedSlot(UBYTE,UWORD)");
    }
    mListenConnections << ConnectFromSyscallThread(mManager,
                                                   QMetaMethod::fromSignal(&cIPCtlrUIManager::CCSettingChanged),
                                                   this, "CCSettingChangedSlot(UBYTE,UWORD)");
    // Refreshed after connecting: a change made in between is then announced as well, whereas the
    // other order could lose it. It also catches up with what changed while nobody listened.
    RefreshControls();
}

// Both the target's type and the type of the current settings must match; if only one does, the
// unit counts as not shown. Without this, indexes would be read against the wrong layout: switch
// 20 exists on a CY 8 with its 23 switches, but not on a CY 6 with 19.
bool cIPCtlrAdvancedSetupWidget::ShowsTargetModel() const
{
    return mManager != nullptr && mManager->GetTargetManagerType() == mModel &&
           mManager->GetCurrentSettings() != nullptr && mManager->GetCurrentSettings()->GetType() == mModel;
}

void cIPCtlrAdvancedSetupWidget::RefreshControls()
{
    if (!ShowsTargetModel())
    {
        // The controls keep what they last showed; nothing is cleared for a unit of another model.
        return;
    }
    // Covers all layers the model can have, not just those in use. For a CY 6 that is 6 layers of
    // 19 switches and 12 controllers, 186 settings in all.
    for (int layer = 0; layer < mLayers->count(); ++layer)
    {
        for (UWORD i = 0; i < mLayout.mSwitches; ++i)
        {
            SwitchSettingChangedSlot(UBYTE(layer), i);
        }
        if (mModel == GPIO_UNIT)
        {
            for (UWORD i = 0; i < mLayout.mSwitches; ++i)
            {
                // LED indexes start at 0 here; the slot adds 8 to reach the output's control.
                LEDSettingChangedSlot(UBYTE(layer), i);
            }
        }
        for (UWORD i = 0; i < mLayout.mContinuousControllers; ++i)
        {
            CCSettingChangedSlot(UBYTE(layer), i);
        }
    }
}

// Splits the model's flat switch numbering into strip and item. On a CY 6 (lower keys from 6,
// layer keys from 12, view key 18), switch 3 is item 0 of strip 3, switch 8 is item 1 of strip 2,
// and switch 14 is item 2 of the utility strip. Switch 19 matches no range and gives null.
cColourAndTextObject* cIPCtlrAdvancedSetupWidget::FindSwitchItem(UBYTE layer, UWORD switchIndex) const
{
    const cIPCtlrLayerBackend* const layerBackend = mLayers->at(layer);
    cIPCtlrStripBackend* strip = nullptr;
    int item = 0;
    if (layerBackend != nullptr)
    {
        if (switchIndex < mLayout.mLowerKeyStart)
        {
            strip = layerBackend->GetChannelStrip(switchIndex);
        }
        else if (switchIndex < mLayout.mLayerKeyStart)
        {
            // Lower keys; on the GPIO unit, the outputs after the inputs.
            strip = layerBackend->GetChannelStrip(switchIndex - mLayout.mLowerKeyStart);
            item = 1;
        }
        else if (mLayout.mViewKey != kNone && switchIndex <= mLayout.mViewKey)
        {
            strip = layerBackend->GetUtilityStrip();
            item = switchIndex - mLayout.mLayerKeyStart;
        }
    }
    return strip != nullptr ? strip->GetItem(item) : nullptr;
}

cColourAndTextObject* cIPCtlrAdvancedSetupWidget::FindControllerItem(UBYTE layer, UWORD controller) const
{
    const cIPCtlrLayerBackend* const layerBackend = mLayers->at(layer);
    if (layerBackend == nullptr)
    {
        return nullptr;
    }
    int strip = 0;
    int item = 0;
    switch (mModel)
    {
    case CY6_CONTROLLER:
        // A CY 6 strip carries two controllers, numbered 6 apart: controller 2 is item 2 of strip
        // 2, and controller 8 is item 3 of the same strip.
        strip = controller < 6 ? controller : controller - 6;
        item = controller < 6 ? 2 : 3;
        break;
    case CY8_CONTROLLER:
        strip = controller;
        item = 2;
        break;
    case CY1_CONTROLLER:
        // The CY 1 has a single strip, so the controller number picks the item: 0 or 1.
        item = controller;
        break;
    default:
        // A GPIO unit has no controllers, so this is an ordinary answer and leaves no trace.
        return nullptr;
    }
    const cIPCtlrStripBackend* const stripBackend = layerBackend->GetChannelStrip(strip);
    if (stripBackend == nullptr)
    {
        DEBUG_ERR_TRACE("Strip is NULL for StripIndex %d", strip);
        return nullptr;
    }
    cColourAndTextObject* const found = stripBackend->GetItem(item);
    if (found == nullptr)
    {
        DEBUG_ERR_TRACE("cColourAndTextObject is NULL");
    }
    return found;
}

void cIPCtlrAdvancedSetupWidget::ShowSwitchSetting(cColourAndTextObject* item, const cSoftSetting* setting)
{
    // A missing setting and one whose channels are not to be seen look the same: no colour and no
    // text.
    if (setting != nullptr && cIPCtlrUIUtility::ChannelsAreVisibleInSoftSetting(setting))
    {
        // An LED that is off is shown as no fill rather than converted to a colour.
        item->SetColour(setting->GetLEDColour() == RGB_LED_OFF ? QColor(Qt::transparent)
                                                               : cIPCtlrUIUtility::GetQColour(setting->GetLEDColour()));
        item->SetText1(cIPCtlrControlDescriptions::BuildSwitchDescriptionText1(setting));
        item->SetText2(cIPCtlrControlDescriptions::BuildSwitchDescriptionText2(setting));
    }
    else
    {
        item->SetColour(Qt::transparent);
        item->SetText1(QString());
        item->SetText2(QString());
    }
}

void cIPCtlrAdvancedSetupWidget::SwitchSettingChangedSlot(UBYTE LayerIndex, UWORD SwitchIndex)
{
    // A queued call can arrive after another unit was selected, so the model is checked here each
    // time. The signal carries only indexes; the value is read now, so a late call still shows the
    // present setting.
    if (!ShowsTargetModel())
    {
        return;
    }
    cColourAndTextObject* const item = FindSwitchItem(LayerIndex, SwitchIndex);
    if (item == nullptr)
    {
        DEBUG_ERR_TRACE("\tColourAndTextObject is NULL");
        return;
    }
    // On the GPIO unit, indexes 8 to 15 are its outputs, whose settings are kept as LEDs 0 to 7:
    // index 11 reads LED 3.
    const bool output = mModel == GPIO_UNIT && SwitchIndex >= 8 && SwitchIndex < 16;
    const std::unique_ptr<cSoftSetting> setting =
        output ? mManager->GetSoftLEDSettingCopy(LayerIndex, UWORD(SwitchIndex - 8))
               : mManager->GetSoftSwitchSettingCopy(LayerIndex, SwitchIndex);
    // The copy belongs to this function and is gone on return, so the control takes over colour
    // and text, not the setting.
    ShowSwitchSetting(item, setting.get());
}

void cIPCtlrAdvancedSetupWidget::LEDSettingChangedSlot(UBYTE LayerIndex, UWORD LEDIndex)
{
    if (!ShowsTargetModel() || mModel != GPIO_UNIT)
    {
        return;
    }
    // The inverse of the shift in SwitchSettingChangedSlot: LED 2 becomes index 10, which is item
    // 1 of strip 2.
    cColourAndTextObject* const item = FindSwitchItem(LayerIndex, UWORD(LEDIndex + 8));
    if (item == nullptr)
    {
        DEBUG_ERR_TRACE("ColourAndTextObject is NULL");
        return;
    }
    const std::unique_ptr<cSoftSetting> setting = mManager->GetSoftLEDSettingCopy(LayerIndex, LEDIndex);
    ShowSwitchSetting(item, setting.get());
}

void cIPCtlrAdvancedSetupWidget::CCSettingChangedSlot(UBYTE LayerIndex, UWORD CCIndex)
{
    if (!ShowsTargetModel())
    {
        return;
    }
    cColourAndTextObject* const item = FindControllerItem(LayerIndex, CCIndex);
    if (item == nullptr)
    {
        return;
    }
    const std::unique_ptr<cIPCtlrContinuousControllerSetting> setting =
        mManager->GetSoftContinuousControllerSettingCopy(LayerIndex, CCIndex);
    if (setting == nullptr)
    {
        DEBUG_ERR_TRACE("Unable to get CC settings for LayerIndex %d and CCIndex %d", int(LayerIndex), int(CCIndex));
        return;
    }
    using namespace nIPCtlrContinuousController;
    const eFunction function = setting->GetFunction();
    // These functions are drawn in plain white instead of following a channel's colour.
    if (function == ZONE_CONTROL_LEVEL || function == ZONE_CONTROL_SOURCE || function == SCENE_SELECT)
    {
        item->ConnectToChannel(nullptr, setting->GetChannelStripKey(), nullptr);
        // Must come after ConnectToChannel, which sets the colour to transparent when there is no
        // channel.
        item->SetColour(QColor(255, 255, 255));
        item->SetText1(cIPCtlrControlDescriptions::BuildCCDescriptionText1(setting.get()));
        item->SetText2(cIPCtlrControlDescriptions::BuildCCDescriptionText2(setting.get()));
        return;
    }
    if (function != UNUSED && cIPCtlrUIUtility::ChannelsAreVisibleInCCSetting(setting.get()))
    {
        cChannel* const channel = FindChannel(setting->GetChannelStripKey());
        if (channel != nullptr)
        {
            // This sets the colour and keeps it up to date, so only the texts are left to fill in.
            // The second channel may be null.
            item->ConnectToChannel(channel, setting->GetChannelStripKey(),
                                   FindChannel(setting->GetToChannelStripKey()));
            item->SetText1(cIPCtlrControlDescriptions::BuildCCDescriptionText1(setting.get()));
            item->SetText2(cIPCtlrControlDescriptions::BuildCCDescriptionText2(setting.get()));
        }
        return;
    }
    // Reached for an unused controller or one whose channels are not to be seen. Detaching already
    // makes the colour transparent, and it stops the former channel from recolouring the control.
    item->ConnectToChannel(nullptr, setting->GetChannelStripKey(), nullptr);
    item->SetText1(QString());
    item->SetText2(QString());
}

// Which channels exist or may be shown can depend on the configuration, so every control is worked
// out again, not just those of one channel.
void cIPCtlrAdvancedSetupWidget::MixerConfigurationChanged()
{
    RefreshControls();
}

void cIPCtlrAdvancedSetupWidget::InputConfigurationChanged()
{
    RefreshControls();
}

void cIPCtlrAdvancedSetupWidget::SelectionChangedSlot()
{
    RefreshControls();
    // Sent even when the new unit is of another model and the refresh did nothing, because the
    // count always describes the selected unit.
    emit numberOfLayersChanged(GetNumberOfLayers());
}

void cIPCtlrAdvancedSetupWidget::StripSettingChangedSlot(UBYTE, UWORD)
{
    const eIPControllerManagerType type = mManager != nullptr ? mManager->GetTargetManagerType() : NUMBER_OF_MANAGER_TYPES;
    if (type >= NUMBER_OF_MANAGER_TYPES)
    {
        DEBUG_ERR_TRACE("Unhandled Type: %d", int(type));
    }
}
