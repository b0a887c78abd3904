#include "StageBox/Core/FollowPanSettings.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FollowPanSettingsListener.h"

cFollowPanSettings::cFollowPanSettings(const sMixerConfigurationSettings& configuration)
    : cFollowPanSettingsBase("Follow Pan Settings", 2)
{
    RepopulateUsingMixerConfig(configuration);
}

cFollowPanSettings::~cFollowPanSettings()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cFollowPanSettings::RepopulateUsingMixerConfig(const sMixerConfigurationSettings& configuration)
{
    const containerType old = mSettings;
    mSettings.clear();
    struct sKind
    {
        eChannelStripType mType;
        UBYTE mCount;
    };
    const sKind kinds[] = {
        {STEREO_AUX_CHANNEL, configuration.mNumberOfStereoAuxes},
        {STEREO_FX_SEND_CHANNEL, configuration.mNumberOfStereoFXSends},
        {STEREO_MATRIX_CHANNEL, configuration.mNumberOfStereoMatrices},
    };
    size_t next = 0;
    for (const sKind& kind : kinds)
    {
        for (UBYTE number = 0; number < kind.mCount; ++number)
        {
            if (next < old.size() && old[next].mChannelStripKey.mChannelStripType == kind.mType)
            {
                mSettings.push_back(old[next]);
                ++next;
            }
            else
            {
                sFollowPanSetting setting;
                setting.mChannelStripKey.mChannelStripType = kind.mType;
                setting.mChannelStripKey.mChannelStripTypeNumber = number;
                mSettings.push_back(setting);
            }
        }
        while (next < old.size() && old[next].mChannelStripKey.mChannelStripType == kind.mType)
        {
            ++next;
        }
    }
}

void cFollowPanSettings::RegisterListener(cFollowPanSettingsListener* listener)
{
    if (listener == nullptr)
    {
        DEBUG_ERR_TRACE("Listener should not be null");
        return;
    }
    mListeners.push_back(listener);
}

void cFollowPanSettings::InformListeners()
{
    for (cFollowPanSettingsListener* listener : mListeners)
    {
        listener->SyncFollowPans(0);
    }
}

bool cFollowPanSettings::SetFromJVNetMessage(const cJVNetMessage& message)
{
    if (!UnpackJVNetMessage(mSettings, message))
    {
        return false;
    }
    InformListeners();
    return true;
}

void cFollowPanSettings::InformOtherObjectsOfSettingsChange(const cJVNetMessage& message)
{
    cJVNetMessage inform(message);
    PackJVNetMessage(inform, mSettings);
    inform.mMethod = kSettingsParameter;
    InformOtherObjects(inform);
}

void cFollowPanSettings::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kSettingsParameter)
    {
        SetFromJVNetMessage(message);
        InformOtherObjectsOfSettingsChange(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cFollowPanSettings::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    if (sourceMethod != kSettingsParameter)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    PackJVNetMessage(mReplyMessage, mSettings);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    SyscallSendMessage(mReplyMessage);
}
