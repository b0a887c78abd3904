/*
 * Turns messages into changes of the layers' settings, the guarded block and the rebuild marks,
 * and informs the other net objects of values it takes. The constructor looks up the model first,
 * since the counts, array sizes and parameter points come from it. EntrypointMessage tries the
 * status methods, then the fixed parameters, then the model's groups, and only then the base. A
 * new setting goes into its layer at once, while its control is merely marked, and a requested
 * layer is kept apart from the current one. Messages sent out share mReplyMessage, which each
 * sender fills anew.
 */
#include "Common/SoftControls/IPCtlrManager.h"

#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

using namespace nIPCtlrModel;
using namespace nIPCtlrContinuousController;

cIPCtlrManager::cIPCtlrManager(const char* name, const char* prefix, const char* enginePrefix,
                               eIPControllerManagerType managerType, UWORD index, bool inhibit,
                               cNonVolatileStorageManager& storage, UWORD numberOfParameters)
    : cIPCtlrManagerBase(name, managerType, index, inhibit, storage, numberOfParameters), mChannelCheck(*this)
{
    // A null prefix becomes an empty one, and a longer one is cut to 63 characters and its NUL.
    snprintf(mEnginePrefix, sizeof(mEnginePrefix), "%s", enginePrefix != nullptr ? enginePrefix : "");
    // This comes before the two steps that rely on it: the block's layer count is checked against
    // mMaximumLayers, and the arrays are sized by the model's counts.
    InitMemberData(managerType);
    LoadFromNonVolatileStorage(storage);
    MakeDisplayPrefix(prefix, managerType, index);
    InitArrays();
    SetupDynamicParameterPoints(managerType);
}

cIPCtlrManager::~cIPCtlrManager()
{
    Unregister();
    // The controls' destructors put their LEDs out through this manager's screens, which go last.
    DeleteSoftControls();
    DeleteControllersAndScreens();
}

void cIPCtlrManager::InitMemberData(eIPControllerManagerType managerType)
{
    mModel = FindModel(managerType);
    // For an unknown type the counts keep their initial zeros, so the arrays are empty and the
    // bounds checks refuse every key, controller and screen.
    if (mModel == nullptr)
    {
        return;
    }
    mNumberOfKeySwitches = mModel->mKeySwitches;
    mNumberOfKeyLEDs = mModel->mKeyLEDs;
    mNumberOfControllers = mModel->mControllers;
    mNumberOfScreens = mModel->mLCDScreens;
    mMultiControllerSwitchCount = mModel->mMultiCCSwitches;
    mMaximumLayers = mModel->mMaximumLayers;
    mLCDViewKeyIndex = mModel->mLCDViewKeyIndex;
}

void cIPCtlrManager::LoadFromNonVolatileStorage(cNonVolatileStorageManager& storage)
{
    const bool kept = mSettings.Take(storage, kStartSentinel, kEndSentinel, "IP controller settings");
    if (!kept)
    {
        mSettings.Get<kLayers>() = 1;
        mSettings.Get<kMixType>() = 0;
        mSettings.Get<kMixNumber>() = 0;
        mSettings.Get<kBrightness>() = kMaximumBrightness;
        // The guards are written once every field holds its default, so they enclose a complete
        // block.
        mSettings.WriteGuards();
        return;
    }
    // A block from an older or damaged file may hold counts this model cannot show.
    if (mMaximumLayers != 0 && (GetNumberOfLayers() == 0 || GetNumberOfLayers() > mMaximumLayers))
    {
        // With a maximum of 6, a stored 0 or 7 becomes 1 and a stored 6 stands. A model maximum of
        // 0, as for an unknown type, skips the test and leaves the stored number alone.
        DEBUG_ERR_TRACE("%s: stored number of layers %d out of range; 1 taken", GetName(), GetNumberOfLayers());
        mSettings.Get<kLayers>() = 1;
    }
    if (GetBrightness() > kMaximumBrightness)
    {
        // Only the top is checked: the value is unsigned and 0 is a valid step.
        mSettings.Get<kBrightness>() = kMaximumBrightness;
    }
}

void cIPCtlrManager::MakeDisplayPrefix(const char* prefix, eIPControllerManagerType managerType, UWORD index)
{
    // The type indexes kModels below, so it has to be within the table first. An unknown type gets
    // an empty display prefix.
    if (UBYTE(managerType) >= NUMBER_OF_MODELS)
    {
        DEBUG_ERR_TRACE("Unknown IP Type");
        mDisplayPrefix[0] = '\0';
        return;
    }
    // The number shown counts from 1 with at least two digits: index 0 gives 01 and index 11 gives
    // 12.
    snprintf(mDisplayPrefix, sizeof(mDisplayPrefix), "%s %s %02d", prefix != nullptr ? prefix : "",
             kModels[managerType].mModelText, int(index) + 1);
}

void cIPCtlrManager::InitArrays()
{
    // The slots start as null pointers, which is why SwitchStateChanged tests a slot before it
    // calls the control.
    mSoftSwitchControls.resize(mNumberOfKeySwitches);
    mSoftLEDControls.resize(mNumberOfKeyLEDs);
    mSwitchValid.assign(mNumberOfKeySwitches, 0);
    mLEDValid.assign(mNumberOfKeyLEDs, 0);
    mControllerValid.assign(mNumberOfControllers, 0);
    mSwitchMarks.assign(mNumberOfKeySwitches, false);
    mLEDMarks.assign(mNumberOfKeyLEDs, false);
    mControllerMarks.assign(mNumberOfControllers, false);
    mControllerValues.assign(mNumberOfControllers, 0);
    mCurrentView = 0;
    mCurrentLayer = 0;
    // Current and requested layer start equal, so no layer switch is waiting.
    mRequestedLayer = 0;
}

void cIPCtlrManager::SetupDynamicParameterPoints(eIPControllerManagerType managerType)
{
    // Without a model the points keep their zeros, which is what GetParameterPoint then returns
    // for each group.
    if (mModel == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown Manager Type %d", int(managerType));
        return;
    }
    for (int group = 0; group < NUMBER_OF_GROUPS; ++group)
    {
        mParameterPoints[size_t(group)] = mModel->mGroupStart[group];
    }
}

UWORD cIPCtlrManager::GetParameterPoint(eParameterGroup group) const
{
    return group < NUMBER_OF_GROUPS ? mParameterPoints[size_t(group)] : 0;
}

void cIPCtlrManager::SetHelpersAndFactories(cSoftControlAssignmentHelpers* helpers,
                                            cIPCtlrSoftControlFactory* controls,
                                            const cSoftSettingFactoryBase* settings)
{
    // The three pointers are only borrowed. Until the setting factory is set, key and LED settings
    // arriving by message are dropped.
    mAssignmentHelpers = helpers;
    mSoftControlFactory = controls;
    mSoftSettingFactory = settings;
}

void cIPCtlrManager::SetupLayers(cNonVolatileStorageManager& storage)
{
    // This only traces: the layers are still made, with the counts of the model chosen below.
    if (GetManagerType() > CY1_CONTROLLER)
    {
        DEBUG_ERR_TRACE("Invalid Manager type %d", int(GetManagerType()));
    }
    // An unknown type takes the first model's blocks, so that the storage order stays the same.
    const sModel& model = mModel != nullptr ? *mModel : kModels[CY6];
    for (auto& layer : mLayerData)
    {
        // Each layer is given the storage as it is constructed, so the order of this loop decides
        // which stored part becomes which layer. The setting factory is passed on here too, so it
        // has to be set beforehand.
        layer = std::make_unique<cIPCtlrLayerData>(model.mKeySwitches, model.mKeyLEDs, model.mControllers, storage,
                                                   &mChannelCheck, mSoftSettingFactory, mLCDViewKeyIndex);
    }
}

bool cIPCtlrManager::cChannelCheck::ChannelIsNotHidden(sChannelStripKey key) const
{
    // Before the helpers are set, every channel counts as hidden.
    return mOwner.mAssignmentHelpers != nullptr && mOwner.mAssignmentHelpers->ChannelIsNotHidden(key);
}

void cIPCtlrManager::DeleteSoftControls()
{
    // Only the controls go. The vectors keep their size, so a key's index still finds its slot,
    // now empty.
    for (auto& control : mSoftSwitchControls)
    {
        control.reset();
    }
    for (auto& control : mSoftLEDControls)
    {
        control.reset();
    }
}

// ---------------------------------------------------------------- messages

void cIPCtlrManager::EntrypointMessage(cJVNetMessage& message)
{
    // The first handler that knows the method ends the search. A message refused for its length or
    // content also counts as handled, so it does not go on to the base.
    if (HandleStatusMessage(message) || HandleFixedParameter(message) || HandleGroupMessage(message))
    {
        return;
    }
    cIPCtlrManagerBase::EntrypointMessage(message);
}

bool cIPCtlrManager::HasLength(const cJVNetMessage& message, UWORD length) const
{
    // This is a minimum: extra bytes are accepted. Callers test it before they read data bytes, so
    // that a short message is not read past its end.
    if (message.GetLength() >= length)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: message %X of %d bytes refused, %d needed", GetName(), message.mMethod,
                    message.GetLength(), length);
    return false;
}

bool cIPCtlrManager::HandleStatusMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return true;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message);
        return true;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFiltered)
        {
            SetStatus(message);
        }
        // True even when the filter held the status back, so the base does not get the message
        // instead.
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

bool cIPCtlrManager::HandleFixedParameter(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_LCD_VIEW_SWITCH:
        if (HasLength(message, 1))
        {
            LCDViewSwitchPressed(message);
            InformOtherObjects(message);
        }
        return true;
    case M_BRIGHTNESS_SWITCH:
        if (HasLength(message, 1))
        {
            // The key message itself is not passed on. Listeners hear the resulting brightness
            // through M_BRIGHTNESS.
            BrightnessSwitchPressed(message.GetDataBufferUBYTE(0) != 0);
        }
        return true;
    case M_NUMBER_OF_LAYERS:
        if (HasLength(message, 1))
        {
            SetNumberOfLayers(message.GetDataBufferUBYTE(0));
            InformOtherObjects(message);
        }
        return true;
    case M_DEFAULT_MIX_CHANNEL:
        OnDefaultMixChannel(message);
        return true;
    // No length test here, because LayerChanged makes its own and a subclass may replace it.
    case M_CURRENT_LAYER:
        LayerChanged(message);
        return true;
    default:
        return false;
    }
}

void cIPCtlrManager::OnDefaultMixChannel(cJVNetMessage& message)
{
    if (!HasLength(message, 2))
    {
        return;
    }
    // The first byte is the channel strip type, the second its number.
    SetDefaultMixChannel(message.GetDataBufferUBYTE(0), message.GetDataBufferUBYTE(1));
    InformOtherObjects(message);
}

bool cIPCtlrManager::HandleGroupMessage(cJVNetMessage& message)
{
    sParameterPlace place;
    // A match gives the group and the offset of the method within it. A manager of an unknown type
    // has no groups, so the message is left to the base. The handlers called below use *mModel
    // without a test and depend on this one.
    if (mModel == nullptr || !FindParameterGroup(*mModel, message.mMethod, place))
    {
        return false;
    }
    switch (place.mGroup)
    {
    case SWITCH_STATE:
        SwitchStateChanged(place.mOffset, message);
        return true;
    case SWITCH_SETTINGS:
        SwitchSettingFromMessage(place.mOffset, message);
        return true;
    case LED_SETTINGS:
        LEDSettingFromMessage(place.mOffset, message);
        return true;
    case MULTI_CC_SWITCH:
        MultiCCSwitchStateChanged(place.mOffset, message);
        return true;
    case CONTROLLER_VALUE:
        ContinuousControllerValueChanged(place.mOffset, message);
        return true;
    case CONTROLLER_ECHO:
        ContinuousControllerEchoValueChanged(place.mOffset, message);
        return true;
    case CONTROLLER_RANGE:
        DEBUG_ERR_TRACE("Mgr is master of ranges - should not get this message");
        // The message is used up here, so neither the base nor any listener sees a range set from
        // outside.
        return true;
    case CONTROLLER_SETTINGS:
        OnControllerSetting(place.mOffset, message);
        return true;
    default:
        // The LED state and latching groups are the manager's to inform, never to take.
        return false;
    }
}

void cIPCtlrManager::OnControllerSetting(UWORD offset, cJVNetMessage& message)
{
    UBYTE layer = 0;
    UWORD controller = 0;
    // Undoes the numbering used by InformOtherObjectsOfNewCCSetting, where the offset is the layer
    // times the number of controllers plus the controller.
    if (!SplitLayerOffset(*mModel, CONTROLLER_SETTINGS, offset, layer, controller))
    {
        return;
    }
    cIPCtlrContinuousControllerSetting setting;
    UWORD position = 0;
    // Unpacking goes into a local setting, so a refused message leaves the layer's stored one
    // untouched.
    if (!setting.UnpackMessage(message, position))
    {
        DEBUG_ERR_TRACE("%s: controller setting %X refused", GetName(), message.mMethod);
        return;
    }
    NewContinuousControllerSetting(setting, layer, controller);
    InformOtherObjects(message);
}

void cIPCtlrManager::ActionTick()
{
    // When the base's part returns true this tick ends here, and the controls wait for a later
    // one.
    if (ActionTickBase())
    {
        return;
    }
    ControlsTick();
}

// ---------------------------------------------------------------- the controls' defaults

void cIPCtlrManager::LayerChanged(cJVNetMessage& message)
{
    if (!HasLength(message, 1))
    {
        return;
    }
    const UBYTE layer = message.GetDataBufferUBYTE(0);
    // With 3 layers in use, 2 is taken and 3 is refused, even if the model allows more.
    if (layer >= GetNumberOfLayers())
    {
        DEBUG_ERR_TRACE("%s: layer %d refused, %d layers", GetName(), layer, GetNumberOfLayers());
        // The sender is told the layer that stands.
        InformParameterUBYTE(M_CURRENT_LAYER, mRequestedLayer);
        return;
    }
    // Only the request is noted. mCurrentLayer stays, so settings arriving meanwhile are still
    // marked against the layer whose controls exist.
    mRequestedLayer = layer;
    InformOtherObjects(message);
}

void cIPCtlrManager::SwitchStateChanged(UWORD key, cJVNetMessage& message)
{
    if (!HasLength(message, 1))
    {
        return;
    }
    // The state of a key without a control is still passed on below. The size test has to come
    // before the slot is read.
    if (key < mSoftSwitchControls.size() && mSoftSwitchControls[key])
    {
        mSoftSwitchControls[key]->SwitchStateChanged(message.GetDataBufferUBYTE(0) != 0);
    }
    InformOtherObjects(message);
}

void cIPCtlrManager::SwitchSettingFromMessage(UWORD offset, cJVNetMessage& message)
{
    UBYTE layer = 0;
    UWORD key = 0;
    if (mSoftSettingFactory == nullptr || !SplitLayerOffset(*mModel, SWITCH_SETTINGS, offset, layer, key))
    {
        return;
    }
    bool complete = false;
    // The setting made from the message is owned here and deleted on return, also when it is
    // refused. Whether to take it is decided by the complete flag alone.
    const std::unique_ptr<cSoftSetting> setting(mSoftSettingFactory->FromJVNetMessage(message, &complete));
    if (!complete)
    {
        DEBUG_ERR_TRACE("%s: key setting %X refused", GetName(), message.mMethod);
        return;
    }
    NewSoftSwitchSetting(*setting, layer, key);
    InformOtherObjects(message);
}

void cIPCtlrManager::LEDSettingFromMessage(UWORD offset, cJVNetMessage& message)
{
    UBYTE layer = 0;
    UWORD key = 0;
    if (mSoftSettingFactory == nullptr || !SplitLayerOffset(*mModel, LED_SETTINGS, offset, layer, key))
    {
        return;
    }
    bool complete = false;
    // The same steps as for a key's switch, but the offset is split by the LED group, whose count
    // per layer may differ from that of the switches.
    const std::unique_ptr<cSoftSetting> setting(mSoftSettingFactory->FromJVNetMessage(message, &complete));
    if (!complete)
    {
        DEBUG_ERR_TRACE("%s: LED setting %X refused", GetName(), message.mMethod);
        return;
    }
    NewSoftLEDSetting(*setting, layer, key);
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- setters

void cIPCtlrManager::SetNumberOfLayers(UBYTE layers)
{
    // A model maximum of 0 refuses every number here except 0, which the next test refuses, so a
    // manager of an unknown type keeps its number.
    if (layers > mMaximumLayers)
    {
        DEBUG_ERR_TRACE("NumberOfLayers is more than the maximum possible value");
        return;
    }
    if (layers == 0)
    {
        DEBUG_ERR_TRACE("NumberOfLayers is less than the minimum possible value");
        return;
    }
    // Set for any accepted number, even one equal to the number already kept.
    mChangedSinceStore = true;
    if (layers != GetNumberOfLayers())
    {
        mSettings.Get<kLayers>() = layers;
    }
    // Going from 6 layers to 3 while layer 4 is current or requested drops both to layer 0. The
    // existing controls may belong to a layer no longer in use, so all of them are marked.
    if (mCurrentLayer >= layers || mRequestedLayer >= layers)
    {
        mCurrentLayer = 0;
        mRequestedLayer = 0;
        InformParameterUBYTE(M_CURRENT_LAYER, 0);
        SetAllControlsDirty();
    }
}

void cIPCtlrManager::SetAndInformNumberOfLayers(UBYTE layers)
{
    SetNumberOfLayers(layers);
    // Sends the number that is kept, so after a refusal listeners get the old one and not the
    // argument.
    InformParameterUBYTE(M_NUMBER_OF_LAYERS, GetNumberOfLayers());
}

void cIPCtlrManager::InformCurrentLayer()
{
    // This is the layer in effect, which differs from the requested one while a switch is waiting.
    InformParameterUBYTE(M_CURRENT_LAYER, mCurrentLayer);
}

sChannelStripKey cIPCtlrManager::GetDefaultMixChannel() const
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(mSettings.Get<kMixType>());
    key.mChannelStripTypeNumber = mSettings.Get<kMixNumber>();
    return key;
}

void cIPCtlrManager::SetDefaultMixChannel(UBYTE type, UBYTE number)
{
    mSettings.Get<kMixType>() = type;
    mSettings.Get<kMixNumber>() = number;
    mChangedSinceStore = true;
}

void cIPCtlrManager::SetAndInformDefaultMixChannel(UBYTE type, UBYTE number)
{
    SetDefaultMixChannel(type, number);
    // The value is already stored by now; without subscribers only the message is saved.
    if (!HasSubscribers(M_DEFAULT_MIX_CHANNEL))
    {
        return;
    }
    mReplyMessage.SetLength(2);
    mReplyMessage.SetDataBufferUBYTE(type, 0);
    mReplyMessage.SetDataBufferUBYTE(number, 1);
    // mReplyMessage is shared by the inform methods, so the connection, destination and method are
    // set each time, or those of an earlier message would remain.
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = M_DEFAULT_MIX_CHANNEL;
    InformOtherObjects(mReplyMessage);
}

void cIPCtlrManager::BrightnessSwitchPressed(bool pressed)
{
    // The release is ignored, so that one push of the key moves the brightness by one step and not
    // two.
    if (!pressed)
    {
        return;
    }
    const UWORD next = UWORD(GetBrightness() + 1);
    // Steps round five values: 3 goes to 4, and 4 would give 5, so it goes back to 0.
    mSettings.Get<kBrightness>() = next > kMaximumBrightness ? 0 : next;
    mChangedSinceStore = true;
    InformOtherObjectsOfBrightnessValue();
}

void cIPCtlrManager::WriteBrightness(cJVNetMessage& message) const
{
    // The step goes into the upper byte of the word: 1 becomes 256 and the top step, 4, becomes
    // 1024.
    const UWORD value = UWORD(GetBrightness() * 256);
    message.SetLength(6);
    for (UWORD copy = 0; copy < 3; ++copy)
    {
        // The same word is written three times, at byte offsets 0, 2 and 4, which fills the six
        // bytes set above.
        message.SetDataBufferUWORD(value, copy * 2);
    }
}

void cIPCtlrManager::InformOtherObjectsOfBrightnessValue()
{
    if (!HasSubscribers(M_BRIGHTNESS))
    {
        return;
    }
    WriteBrightness(mReplyMessage);
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = M_BRIGHTNESS;
    InformOtherObjects(mReplyMessage);
}

void cIPCtlrManager::LCDViewSwitchPressed(const cJVNetMessage& message)
{
    // Any value but 0 selects view 1. An empty message selects view 0; the length is tested here
    // as well because this method is public and can be called without HandleFixedParameter.
    mCurrentView = message.GetLength() > 0 && message.GetDataBufferUBYTE(0) != 0 ? 1 : 0;
    for (UWORD screen = 0; screen < mNumberOfScreens; ++screen)
    {
        ScreenViewChanged(screen, mCurrentView);
    }
}

void cIPCtlrManager::RefreshView(UWORD screen)
{
    if (screen >= mNumberOfScreens)
    {
        DEBUG_ERR_TRACE("%s: screen %d out of bounds", GetName(), screen);
        return;
    }
    // Tells one screen the view that already applies; mCurrentView itself does not change.
    ScreenViewChanged(screen, mCurrentView);
}

void cIPCtlrManager::SetAllControlsDirty()
{
    // Assigning also sets the size, so every key and controller of the model has a mark.
    // mControlsDirty is raised with the marks and dropped with them in ClearMarks.
    mSwitchMarks.assign(mNumberOfKeySwitches, true);
    mLEDMarks.assign(mNumberOfKeyLEDs, true);
    mControllerMarks.assign(mNumberOfControllers, true);
    mControlsDirty = true;
}

void cIPCtlrManager::ClearMarks()
{
    mSwitchMarks.assign(mNumberOfKeySwitches, false);
    mLEDMarks.assign(mNumberOfKeyLEDs, false);
    mControllerMarks.assign(mNumberOfControllers, false);
    mControlsDirty = false;
}

UWORD cIPCtlrManager::GetControllerValue(UWORD controller) const
{
    // A controller out of range reads as 0, which cannot be told from a stored 0.
    return controller < mControllerValues.size() ? mControllerValues[controller] : 0;
}

void cIPCtlrManager::SetControllerValue(UWORD controller, UWORD value)
{
    // A value for a controller out of range is dropped without a trace.
    if (controller < mControllerValues.size())
    {
        mControllerValues[controller] = value;
    }
}

const cIPCtlrLayerData* cIPCtlrManager::GetLayerData(UBYTE layer) const
{
    // Null for a layer past the array, and also for a valid one until SetupLayers has made it.
    return layer < kNumberOfLayerData ? mLayerData[layer].get() : nullptr;
}

const cIPCtlrContinuousControllerSetting* cIPCtlrManager::CurrentControllerSetting(UWORD controller) const
{
    // Static, so that the pointer returned stays valid after the call. It serves when the current
    // layer has no data yet.
    static const cIPCtlrContinuousControllerSetting kNone;
    const cIPCtlrLayerData* const layer = GetLayerData(mCurrentLayer);
    if (layer == nullptr || controller >= mNumberOfControllers)
    {
        // With layer data but a controller beyond the model's count, the layer's own invalid
        // setting is given instead.
        return layer != nullptr ? layer->GetInvalidContinuousControllerSetting() : &kNone;
    }
    return layer->GetContinuousControllerSetting(UBYTE(controller));
}

// ---------------------------------------------------------------- settings of the layers

void cIPCtlrManager::NewSoftSwitchSetting(const cSoftSetting& setting, UBYTE layer, UWORD key)
{
    // The tests run in this order because the layer has to be in range before its slot is read.
    // The limit is the number of layers held, not the number in use, so a layer can be filled
    // before it is brought into use.
    if (layer >= kNumberOfLayerData || !mLayerData[layer] || key >= mNumberOfKeySwitches)
    {
        DEBUG_ERR_TRACE("%s: switch setting of layer %d key %d out of bounds", GetName(), layer, key);
        return;
    }
    mLayerData[layer]->NewSoftSwitchSetting(setting, key);
    mChangedSinceStore = true;
    // With layer 1 current, a setting for layer 3 is stored but nothing is marked, since the
    // existing controls do not depend on it.
    if (layer == mCurrentLayer)
    {
        mSwitchMarks[key] = true;
        mControlsDirty = true;
    }
}

void cIPCtlrManager::NewSoftLEDSetting(const cSoftSetting& setting, UBYTE layer, UWORD key)
{
    // Keys are limited by the LED count here, not by the switch count used for switch settings.
    if (layer >= kNumberOfLayerData || !mLayerData[layer] || key >= mNumberOfKeyLEDs)
    {
        DEBUG_ERR_TRACE("%s: LED setting of layer %d key %d out of bounds", GetName(), layer, key);
        return;
    }
    mLayerData[layer]->NewSoftLEDSetting(setting, key);
    mChangedSinceStore = true;
    if (layer == mCurrentLayer)
    {
        mLEDMarks[key] = true;
        mControlsDirty = true;
    }
}

void cIPCtlrManager::NewContinuousControllerSetting(const cIPCtlrContinuousControllerSetting& setting, UBYTE layer,
                                                    UWORD controller)
{
    if (layer >= kNumberOfLayerData || !mLayerData[layer] || controller >= mNumberOfControllers)
    {
        DEBUG_ERR_TRACE("%s: controller setting of layer %d controller %d out of bounds", GetName(), layer,
                        controller);
        return;
    }
    // The controller was checked against the model's count above, before it is narrowed to a byte.
    mLayerData[layer]->NewSoftContinuousControllerSetting(setting, UBYTE(controller));
    mChangedSinceStore = true;
    if (layer == mCurrentLayer)
    {
        // The mark asks for this one controller to be brought up to its new setting; the others
        // are left alone.
        mControllerMarks[controller] = true;
        mControlsDirty = true;
    }
}

void cIPCtlrManager::InformOtherObjectsOfNewSwitchSetting(UBYTE layer, UWORD key)
{
    // The layers follow one another within the group: with 20 switches, layer 2 key 5 is 45 past
    // the group's start. The caller has to keep key below the count, since key 20 of layer 1 would
    // give the same method as key 0 of layer 2.
    const UWORD method = UWORD(mParameterPoints[SWITCH_SETTINGS] + layer * mNumberOfKeySwitches + key);
    if (layer >= kNumberOfLayerData || !mLayerData[layer] || !HasSubscribers(method))
    {
        return;
    }
    // The setting sets the message length itself, as its name says, so none is set here.
    mLayerData[layer]->GetSoftSwitchSetting(key)->SetLengthAndPackMessage(mReplyMessage);
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

void cIPCtlrManager::InformOtherObjectsOfNewLEDSetting(UBYTE layer, UWORD key)
{
    // LED settings are spaced by the LED count: with 10 LEDs, layer 1 key 4 is 14 past the start
    // of their group.
    const UWORD method = UWORD(mParameterPoints[LED_SETTINGS] + layer * mNumberOfKeyLEDs + key);
    if (layer >= kNumberOfLayerData || !mLayerData[layer] || !HasSubscribers(method))
    {
        return;
    }
    mLayerData[layer]->GetSoftLEDSetting(key)->SetLengthAndPackMessage(mReplyMessage);
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

void cIPCtlrManager::InformOtherObjectsOfNewCCSetting(UBYTE layer, UWORD controller)
{
    // With 8 controllers, layer 5 controller 7 is 47 past the group's start, the last of the 48
    // methods that six layers take.
    const UWORD method = UWORD(mParameterPoints[CONTROLLER_SETTINGS] + layer * mNumberOfControllers + controller);
    // Layer and data are tested before the setting is fetched, and no message is packed when
    // nobody has subscribed to this method.
    if (layer >= kNumberOfLayerData || !mLayerData[layer] || !HasSubscribers(method))
    {
        return;
    }
    mLayerData[layer]->GetContinuousControllerSetting(UBYTE(controller))->SetLengthAndPackMessage(mReplyMessage);
    mReplyMessage.mConnectionId = kNoConnection;
    mReplyMessage.mDestination = kNoHandle;
    mReplyMessage.mMethod = method;
    InformOtherObjects(mReplyMessage);
}

