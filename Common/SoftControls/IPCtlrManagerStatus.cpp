// What the IP-controller manager tells others: the present value of a parameter
// for a new subscriber, its links to the unit's control objects once the
// handshake completes, and its whole status for scenes and shows, read back
// whole before any of it is taken.
#include "Common/SoftControls/IPCtlrManager.h"

#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/SoftSettingFactory.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

using namespace nIPCtlrModel;
using namespace nIPCtlrContinuousController;

// ---------------------------------------------------------------- new subscribers

void cIPCtlrManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJVNetMessage reply;
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    if (AnswerFixedParameter(reply, sourceMethod) || AnswerGroupParameter(reply, sourceMethod))
    {
        SyscallSendMessage(reply);
        return;
    }
    cIPCtlrManagerBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
}

bool cIPCtlrManager::AnswerFixedParameter(cJVNetMessage& reply, UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case M_BRIGHTNESS:
        WriteBrightness(reply);
        return true;
    case M_NUMBER_OF_LAYERS:
        reply.AppendDataBufferUBYTE(GetNumberOfLayers());
        return true;
    case M_DEFAULT_MIX_CHANNEL:
        reply.AppendDataBufferUBYTE(mSettings.Get<kMixType>());
        reply.AppendDataBufferUBYTE(mSettings.Get<kMixNumber>());
        return true;
    case M_CURRENT_LAYER:
        reply.AppendDataBufferUBYTE(mCurrentLayer);
        return true;
    default:
        return false;
    }
}

bool cIPCtlrManager::AnswerGroupParameter(cJVNetMessage& reply, UWORD sourceMethod)
{
    sParameterPlace place;
    if (mModel == nullptr || !FindParameterGroup(*mModel, sourceMethod, place))
    {
        return false;
    }
    return AnswerKeyParameter(reply, place) || AnswerControllerParameter(reply, place);
}

bool cIPCtlrManager::AnswerKeyParameter(cJVNetMessage& reply, const sParameterPlace& place)
{
    UBYTE layer = 0;
    UWORD key = 0;
    switch (place.mGroup)
    {
    case SWITCH_STATE:
    {
        const cSoftControl* const control = mSoftSwitchControls[place.mOffset].get();
        reply.AppendDataBufferUBYTE(control != nullptr && control->GetSwitchState() ? 1 : 0);
        return true;
    }
    case LED_STATE:
    {
        const cSoftControl* const control = mSoftLEDControls[place.mOffset].get();
        reply.AppendDataBufferUBYTE(control != nullptr && control->GetLEDState() ? UBYTE(control->GetLEDColour())
                                                                                  : 0);
        return true;
    }
    case SWITCH_SETTINGS:
    case LED_SETTINGS:
        if (!SplitLayerOffset(*mModel, place.mGroup, place.mOffset, layer, key) || !mLayerData[layer])
        {
            return false;
        }
        (place.mGroup == SWITCH_SETTINGS ? mLayerData[layer]->GetSoftSwitchSetting(key)
                                         : mLayerData[layer]->GetSoftLEDSetting(key))
            ->SetLengthAndPackMessage(reply);
        return true;
    default:
        return false;
    }
}

bool cIPCtlrManager::AnswerControllerParameter(cJVNetMessage& reply, const sParameterPlace& place)
{
    UBYTE layer = 0;
    UWORD controller = 0;
    switch (place.mGroup)
    {
    case CONTROLLER_VALUE:
        reply.AppendDataBufferUWORD(GetControllerValue(place.mOffset));
        return true;
    case CONTROLLER_RANGE:
    {
        UWORD minimum = 0;
        UWORD maximum = 0;
        bool levelType = false;
        GetControllerRange(place.mOffset, minimum, maximum, levelType);
        reply.AppendDataBufferUWORD(minimum);
        reply.AppendDataBufferUWORD(maximum);
        reply.AppendDataBufferUBYTE(levelType ? 1 : 0);
        return true;
    }
    case CONTROLLER_SETTINGS:
        if (!SplitLayerOffset(*mModel, CONTROLLER_SETTINGS, place.mOffset, layer, controller) ||
            !mLayerData[layer])
        {
            return false;
        }
        mLayerData[layer]->GetContinuousControllerSetting(UBYTE(controller))->SetLengthAndPackMessage(reply);
        return true;
    case MULTI_CC_SWITCH:
        reply.AppendDataBufferUBYTE(GetMultiCCSwitchState(place.mOffset) ? 1 : 0);
        return true;
    case LATCHING_SWITCH:
    {
        const eFunction function =
            CurrentControllerSetting(UWORD(place.mOffset + mMultiControllerSwitchCount))->GetFunction();
        reply.AppendDataBufferUBYTE(function == ZONE_CONTROL_SOURCE || function == SCENE_SELECT ? 1 : 0);
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- links to the unit

void cIPCtlrManager::UnitObjectPath(char* path, size_t size, const char* object, UWORD number) const
{
    char name[sParameterLinkingCommand::kPathLength];
    snprintf(name, sizeof(name), object, int(number));
    snprintf(path, size, "%s/%s", GetTargetHostName(), name);
}

void cIPCtlrManager::Link(const char* source, UWORD sourceMethod, const char* destination,
                          UWORD destinationMethod, bool twoWay, bool sendCurrentValue)
{
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no system builder; link %s to %s not made", GetName(), source, destination);
        return;
    }
    sParameterLinkingCommand command;
    command.mSourceParameter = sourceMethod;
    command.mDestinationParameter = destinationMethod;
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source);
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", destination);
    command.mSync = sendCurrentValue;
    command.mBidirectional = twoWay;
    gSystemBuilder->AddLinkCommandToList(command, twoWay);
}

void cIPCtlrManager::CreateAssignments()
{
    LinkKeys();
    LinkControllers();
    for (UWORD screen = 0; screen < mNumberOfScreens; ++screen)
    {
        LinkScreenToUnit(screen);
    }
    LinkBrightness();
    SetAllControlsDirty();
}

void cIPCtlrManager::LinkKeys()
{
    char unit[sParameterLinkingCommand::kPathLength];
    for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
    {
        UnitObjectPath(unit, sizeof(unit), "IP Controller Soft Switch %02d", UWORD(key + 1));
        Link(unit, PARAMETER_BASE, GetName(), UWORD(mParameterPoints[SWITCH_STATE] + key), false, true);
    }
    for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
    {
        UnitObjectPath(unit, sizeof(unit), "IP Controller Soft LED %02d", UWORD(key + 1));
        Link(GetName(), UWORD(mParameterPoints[LED_STATE] + key), unit, PARAMETER_BASE, false, true);
    }
    for (UWORD push = 0; push < mMultiControllerSwitchCount; ++push)
    {
        UnitObjectPath(unit, sizeof(unit), "IP Controller Multi CC Switch %02d", UWORD(push + 1));
        Link(unit, PARAMETER_BASE, GetName(), UWORD(mParameterPoints[MULTI_CC_SWITCH] + push), true, true);
    }
    for (UWORD latch = 0; latch < mMultiControllerSwitchCount; ++latch)
    {
        UnitObjectPath(unit, sizeof(unit), "IP Controller Latching Switch Control %02d", UWORD(latch + 1));
        Link(GetName(), UWORD(mParameterPoints[LATCHING_SWITCH] + latch), unit, PARAMETER_BASE, false, true);
    }
}

void cIPCtlrManager::LinkControllers()
{
    char unit[sParameterLinkingCommand::kPathLength];
    for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
    {
        UnitObjectPath(unit, sizeof(unit), "IP Controller Continuous Ctlr %02d", UWORD(controller + 1));
        Link(GetName(), UWORD(mParameterPoints[CONTROLLER_RANGE] + controller), unit, PARAMETER_BASE + 2, false,
             true);
        Link(GetName(), UWORD(mParameterPoints[CONTROLLER_VALUE] + controller), unit, PARAMETER_BASE, true, true);
    }
}

void cIPCtlrManager::LinkBrightness()
{
    char unit[sParameterLinkingCommand::kPathLength];
    UnitObjectPath(unit, sizeof(unit), "IP Controller Brightness Object", 0);
    Link(GetName(), M_BRIGHTNESS, unit, PARAMETER_BASE, false, true);
    // The CY1 has no brightness key.
    if (GetManagerType() != CY1_CONTROLLER)
    {
        UnitObjectPath(unit, sizeof(unit), "IP Controller Brightness Switch", 0);
        Link(unit, PARAMETER_BASE, GetName(), M_BRIGHTNESS_SWITCH, false, false);
    }
}

// ---------------------------------------------------------------- status

struct cIPCtlrManager::sReadStatus
{
    UBYTE mLayers = 0;
    std::vector<std::unique_ptr<cSoftSetting>> mSwitches;
    std::vector<std::unique_ptr<cSoftSetting>> mLEDs;
    std::vector<cIPCtlrContinuousControllerSetting> mControllers;
};

UWORD cIPCtlrManager::StatusLength() const
{
    ULONG length = kStatusHeaderLength;
    for (UBYTE layer = 0; layer < GetNumberOfLayers() && layer < kNumberOfLayerData && mLayerData[layer]; ++layer)
    {
        for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
        {
            length += mLayerData[layer]->GetSoftSwitchSetting(key)->GetSizeofData();
        }
        for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
        {
            length += mLayerData[layer]->GetSoftLEDSetting(key)->GetSizeofData();
        }
        length += ULONG(mNumberOfControllers) * cIPCtlrContinuousControllerSetting::kMessageSize;
    }
    return length > cJVNetMessage::kMaximumLength ? cJVNetMessage::kMaximumLength : UWORD(length);
}

void cIPCtlrManager::GetStatus(const cJVNetMessage& message)
{
    cJVNetMessage reply;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.SetLength(StatusLength());
    reply.SetDataBufferUBYTE(kStatusVersion, 0);
    reply.SetDataBufferUBYTE(GetNumberOfLayers(), 1);
    reply.SetDataBufferUBYTE(mSettings.Get<kMixType>(), 2);
    reply.SetDataBufferUBYTE(mSettings.Get<kMixNumber>(), 3);
    reply.SetDataBufferUWORD(GetBrightness(), 4);
    UWORD offset = kStatusHeaderLength;
    for (UBYTE layer = 0; layer < GetNumberOfLayers() && layer < kNumberOfLayerData && mLayerData[layer]; ++layer)
    {
        const cIPCtlrLayerData& data = *mLayerData[layer];
        for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
        {
            data.GetSoftSwitchSetting(key)->PackMessage(reply, offset);
        }
        for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
        {
            data.GetSoftLEDSetting(key)->PackMessage(reply, offset);
        }
        for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
        {
            data.GetContinuousControllerSetting(UBYTE(controller))->PackMessage(reply, offset);
        }
    }
    SyscallSendMessage(reply);
}

// The layer count the status will leave, then every setting of those layers; false when any is cut
// short or unreadable, so that a damaged status changes nothing.
bool cIPCtlrManager::ReadStatus(const cJVNetMessage& message, sReadStatus& status) const
{
    if (message.GetLength() < kStatusHeaderLength)
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes refused", GetName(), message.GetLength());
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != 1 && version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Version number mismatch, Version  = %d", version);
        return false;
    }
    if (mSoftSettingFactory == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no soft-setting factory; status refused", GetName());
        return false;
    }
    const UBYTE asked = message.GetDataBufferUBYTE(1);
    status.mLayers = asked == 0 || asked > mMaximumLayers ? GetNumberOfLayers() : asked;
    UWORD offset = kStatusHeaderLength;
    for (UBYTE layer = 0; layer < status.mLayers; ++layer)
    {
        for (UWORD key = 0; key < mNumberOfKeySwitches + mNumberOfKeyLEDs; ++key)
        {
            bool complete = false;
            std::unique_ptr<cSoftSetting> setting(mSoftSettingFactory->FromJVNetMessage(message, offset, &complete));
            if (!complete)
            {
                DEBUG_ERR_TRACE("%s: status cut short in layer %d key %d; refused", GetName(), layer, key);
                return false;
            }
            (key < mNumberOfKeySwitches ? status.mSwitches : status.mLEDs).push_back(std::move(setting));
        }
        for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
        {
            cIPCtlrContinuousControllerSetting setting;
            if (!setting.UnpackMessage(message, offset))
            {
                DEBUG_ERR_TRACE("%s: status cut short in layer %d controller %d; refused", GetName(), layer,
                                controller);
                return false;
            }
            status.mControllers.push_back(setting);
        }
    }
    return true;
}

bool cIPCtlrManager::SetStatus(const cJVNetMessage& message)
{
    sReadStatus status;
    if (!ReadStatus(message, status))
    {
        return false;
    }
    TakeStatusHeader(message);
    for (UBYTE layer = 0; layer < status.mLayers && layer < kNumberOfLayerData && mLayerData[layer]; ++layer)
    {
        TakeStatusLayer(layer, status);
    }
    mChangedSinceStore = true;
    return true;
}

void cIPCtlrManager::TakeStatusHeader(const cJVNetMessage& message)
{
    SetAndInformNumberOfLayers(message.GetDataBufferUBYTE(1));
    sChannelStripKey mix;
    mix.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(2));
    mix.mChannelStripTypeNumber = message.GetDataBufferUBYTE(3);
    const bool exists =
        mAssignmentHelpers != nullptr && mAssignmentHelpers->GetMixerConfiguration().DoesMixChannelExist(mix);
    SetAndInformDefaultMixChannel(exists ? UBYTE(mix.mChannelStripType) : 0,
                                  exists ? mix.mChannelStripTypeNumber : 0);
    const UWORD brightness = message.GetDataBufferUWORD(4);
    if (brightness > kMaximumBrightness)
    {
        DEBUG_ERR_TRACE("%s: brightness %d of a status out of range; %d kept", GetName(), brightness,
                        GetBrightness());
    }
    else
    {
        mSettings.Get<kBrightness>() = brightness;
    }
    InformOtherObjectsOfBrightnessValue();
}

void cIPCtlrManager::TakeStatusLayer(UBYTE layer, sReadStatus& status)
{
    const cIPCtlrLayerData& data = *mLayerData[layer];
    for (UWORD key = 0; key < mNumberOfKeySwitches; ++key)
    {
        const cSoftSetting& read = *status.mSwitches[size_t(layer) * mNumberOfKeySwitches + key];
        if (read != *data.GetSoftSwitchSetting(key))
        {
            NewSoftSwitchSetting(read, layer, key);
            InformOtherObjectsOfNewSwitchSetting(layer, key);
        }
    }
    for (UWORD key = 0; key < mNumberOfKeyLEDs; ++key)
    {
        const cSoftSetting& read = *status.mLEDs[size_t(layer) * mNumberOfKeyLEDs + key];
        if (read != *data.GetSoftLEDSetting(key))
        {
            NewSoftLEDSetting(read, layer, key);
            InformOtherObjectsOfNewLEDSetting(layer, key);
        }
    }
    for (UWORD controller = 0; controller < mNumberOfControllers; ++controller)
    {
        const cIPCtlrContinuousControllerSetting& read =
            status.mControllers[size_t(layer) * mNumberOfControllers + controller];
        if (read != *data.GetContinuousControllerSetting(UBYTE(controller)))
        {
            NewContinuousControllerSetting(read, layer, controller);
            InformOtherObjectsOfNewCCSetting(layer, controller);
        }
    }
}

void cIPCtlrManager::UpdateCurrentStore(const cJVNetMessage& message)
{
    if (mTrackingChanges && !mChangedSinceStore)
    {
        cJVNetMessage reply;
        reply.mConnectionId = message.mConnectionId;
        reply.mDestination = message.mSource;
        reply.mSource = GetHandle();
        reply.mMethod = M_REPLY_FAIL;
        SyscallSendMessage(reply);
        return;
    }
    GetStatus(message);
}

void cIPCtlrManager::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!HasLength(message, 1))
    {
        return;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    mChangedSinceStore = false;
}
