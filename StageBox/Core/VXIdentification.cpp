#include "StageBox/Core/VXIdentification.h"

#include "AES-Standards/Convert.h"
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Trace.h"


#include <cstddef>
#include <cstring>

cVXIdentification* gVXIdentification = nullptr;

const char* const cVXIdentification::SUBNET_MASKS_TO_NETWORK_BITS_ARRAY[kNumberOfSubnetMasks] = {
    "0.0.0.0",         "128.0.0.0",       "192.0.0.0",       "224.0.0.0",       "240.0.0.0",
    "248.0.0.0",       "252.0.0.0",       "254.0.0.0",       "255.0.0.0",       "255.128.0.0",
    "255.192.0.0",     "255.224.0.0",     "255.240.0.0",     "255.248.0.0",     "255.252.0.0",
    "255.254.0.0",     "255.255.0.0",     "255.255.128.0",   "255.255.192.0",   "255.255.224.0",
    "255.255.240.0",   "255.255.248.0",   "255.255.252.0",   "255.255.254.0",   "255.255.255.0",
    "255.255.255.128", "255.255.255.192", "255.255.255.224", "255.255.255.240", "255.255.255.248",
    "255.255.255.252", "255.255.255.254", "255.255.255.255",
};

namespace
{
constexpr UWORD kNoConnectionOrHandle = 0xFFFF;

// The configuration of a fresh engine.
sMixerConfigurationSettings DefaultMixerConfiguration()
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = 10;
    configuration.mNumberOfStereoGroups = 0;
    configuration.mNumberOfMonoFXSends = 0;
    configuration.mNumberOfStereoFXSends = 0;
    configuration.mNumberOfMonoAuxes = 10;
    configuration.mNumberOfStereoAuxes = 0;
    configuration.mNumberOfMonoMatrices = 0;
    configuration.mNumberOfStereoMatrices = 0;
    configuration.mNumberOfPAFLs = 1;
    configuration.mMainMixMode = nMixerConfig::LR;
    configuration.mStereoLRChannels = true;
    configuration.UpdateCache();
    return configuration;
}

void WriteWord(UBYTE* block, UWORD value)
{
    memcpy(block, &value, sizeof(value));
}

void CutTrailingSpaces(char* text)
{
    size_t length = strlen(text);
    while (length > 0 && text[length - 1] == ' ')
    {
        text[--length] = '\0';
    }
}
} // namespace

// ---------------------------------------------------------------- life

cVXIdentification::cVXIdentification(cVXIdentificationEngineBox* engineBox, cNonVolatileStorageManager& storage,
                                     const QString& unitNameFilePath)
    : cVXBoxIdentificationBase(kName, kNumberOfParameters, unitNameFilePath), mEngineBox(engineBox)
{
    mUnitType = eUnitType(nSettings::ReadConsoleID());

    mStoredStartSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    mStoredMixerConfiguration = storage.AllocateBBSRAM(kMixerConfigurationStorageSize);
    mStoredInputStereoConfiguration = storage.AllocateBBSRAM(kInputStereoConfigurationStorageSize);
    mStoredEndSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    if (mStoredStartSentinel == nullptr || mStoredMixerConfiguration == nullptr ||
        mStoredInputStereoConfiguration == nullptr || mStoredEndSentinel == nullptr)
    {
        DEBUG_ERR_TRACE("No storage for the configurations of %s; they are not kept", kName);
        constexpr size_t kSize =
            2 * sizeof(UWORD) + kMixerConfigurationStorageSize + kInputStereoConfigurationStorageSize;
        mUnkeptStorage.reset(new UBYTE[kSize]());
        mStoredStartSentinel = mUnkeptStorage.get();
        mStoredMixerConfiguration = mStoredStartSentinel + sizeof(UWORD);
        mStoredInputStereoConfiguration = mStoredMixerConfiguration + kMixerConfigurationStorageSize;
        mStoredEndSentinel = mStoredInputStereoConfiguration + kInputStereoConfigurationStorageSize;
    }
    if (storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mStoredStartSentinel), kStartSentinel,
                                    reinterpret_cast<UWORD*>(mStoredEndSentinel), kEndSentinel, kName))
    {
        LoadConfigurations();
    }
    else
    {
        mMixerConfiguration = DefaultMixerConfiguration();
        mInputStereoConfiguration = sInputConfigurationSettings();
        StoreConfigurations();
        WriteWord(mStoredStartSentinel, kStartSentinel);
        WriteWord(mStoredEndSentinel, kEndSentinel);
    }
    InitialiseToDefaultNetworkSettings();
}

cVXIdentification::~cVXIdentification()
{
    // Engine objects that outlive the identification must not reach it through the global.
    if (gVXIdentification == this)
    {
        gVXIdentification = nullptr;
    }
}

// ---------------------------------------------------------------- messages

void cVXIdentification::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case GET_DSP_VERSION:
    {
        UBYTE version[kDSPVersionLength + 1] = {};
        memcpy(version, mDSPVersion, strlen(mDSPVersion));
        Reply(message, version, sizeof(version));
        break;
    }
    case SET_MIXER_CONFIGURATION:
        SetMixerConfiguration(message, false);
        break;
    case SET_INPUT_STEREO_CONFIGURATION:
        SetInputStereoConfiguration(message, false);
        break;
    case SYNC_FILE_SYSTEMS:
        // Nothing to do: every file is flushed, with its folder, by the worker that writes it.
        break;
    case LOAD_OFFLINE_KESSRIN_DEVICE:
        if (!CheckPayloadLength(message, 1))
        {
            break;
        }
        if (mAudioCore == nullptr)
        {
            DEBUG_ERR_TRACE("No audio core to load offline expander device %d into", message.GetDataBufferUBYTE(0));
            break;
        }
        mAudioCore->LoadOfflineKessrinDevice(message.GetDataBufferUBYTE(0));
        break;
    case GET_JUMPER_SETTINGS:
    {
        UBYTE jumpers[kNumberOfJumpers];
        for (UBYTE& jumper : jumpers)
        {
            jumper = BoolToUBYTE(false);
        }
        Reply(message, jumpers, kNumberOfJumpers);
        break;
    }
    case GET_INPUT_AUDIO_BOARD_ID:
        if (mEngineBox == nullptr)
        {
            DEBUG_ERR_TRACE("%s has no engine box to ask for the input audio board ID", kName);
        }
        ReplyByte(message, mEngineBox != nullptr ? mEngineBox->GetInputAudioBoardID() : 0);
        break;
    case GET_MAIN_BOARD_ID:
        if (mEngineBox == nullptr)
        {
            DEBUG_ERR_TRACE("%s has no engine box to ask for the main board ID", kName);
        }
        ReplyByte(message, mEngineBox != nullptr ? mEngineBox->GetMainBoardID() : 0);
        break;
    case MIXER_CONFIGURATION_PARAMETER:
        SetMixerConfiguration(message, true);
        break;
    case INPUT_STEREO_CONFIGURATION_PARAMETER:
        SetInputStereoConfiguration(message, true);
        break;
    case SET_UNIT_NAME:
        if (SetUnitNameFromMessage(message) && mEngineBox != nullptr)
        {
            mEngineBox->UnitNameChanged(GetUnitName());
        }
        break;
    default:
        cVXBoxIdentificationBase::EntrypointMessage(message);
        break;
    }
}

void cVXIdentification::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case MIXER_CONFIGURATION_PARAMETER:
    {
        cJVNetMessage current(kMixerConfigurationMessageLength);
        const UWORD flagOffset = mMixerConfiguration.PackJVNetMessage(current, 0);
        current.SetDataBufferUBYTE(kNewSubscriberFlag, flagOffset);
        SendToNewSubscriber(connectionId, handle, destinationMethod, current.GetDataBuffer(), current.GetLength());
        break;
    }
    case INPUT_STEREO_CONFIGURATION_PARAMETER:
    {
        cJVNetMessage current(kInputStereoConfigurationMessageLength);
        const UWORD flagOffset = mInputStereoConfiguration.PackJVNetMessage(current, 0);
        current.SetDataBufferUBYTE(kNewSubscriberFlag, flagOffset);
        SendToNewSubscriber(connectionId, handle, destinationMethod, current.GetDataBuffer(), current.GetLength());
        break;
    }
    case AUDIO_CORE_CREATED_PARAMETER:
    {
        const UBYTE created = BoolToUBYTE(mAudioCore != nullptr);
        SendToNewSubscriber(connectionId, handle, destinationMethod, &created, 1);
        break;
    }
    default:
        cVXBoxIdentificationBase::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}

void cVXIdentification::GetBoxType(const cJVNetMessage& request)
{
    ReplyBoxType(request, mUnitType);
}

UBYTE cVXIdentification::GetBootStatus()
{
    if (mEngineBox == nullptr)
    {
        DEBUG_ERR_TRACE("%s has no engine box to ask for the boot status", kName);
        return 0;
    }
    return mEngineBox->GetBootStatus();
}

void cVXIdentification::SetNetworkSettingsFromMessage(const cJVNetMessage& message)
{
    if (!CheckPayloadLength(message, kNetworkSettingsLength))
    {
        return;
    }
    mNetworkSettings.mDHCP = message.GetDataBufferUBYTE(0) != 0;
    if (mNetworkSettings.mDHCP)
    {
        return;
    }
    // The last byte of each 16-byte field is not part of the text.
    constexpr int kSize = sIdentificationNetworkSettings::kTextSize;
    mNetworkSettings.ClearStrings();
    CopyBoundedText(message, kNetworkSettingsAddressOffset, mNetworkSettings.mAddress, kSize);
    CopyBoundedText(message, kNetworkSettingsSubnetMaskOffset, mNetworkSettings.mSubnetMask, kSize);
    CopyBoundedText(message, kNetworkSettingsGatewayOffset, mNetworkSettings.mGateway, kSize);
    CutTrailingSpaces(mNetworkSettings.mAddress);
    CutTrailingSpaces(mNetworkSettings.mSubnetMask);
    CutTrailingSpaces(mNetworkSettings.mGateway);
}

void cVXIdentification::GetNetworkSettings(const cJVNetMessage& request)
{
    ReplyNetworkSettings(request, mNetworkSettings, false);
}

// ---------------------------------------------------------------- configurations

bool cVXIdentification::SetMixerConfiguration(cJVNetMessage& message, bool asParameter)
{
    if (!CheckPayloadLength(message, kMixerConfigurationMessageLength))
    {
        return false;
    }
    sMixerConfigurationSettings configuration;
    const UWORD flagOffset = configuration.UnpackJVNetMessage(message, 0);
    const UBYTE showRecall = message.GetDataBufferUBYTE(flagOffset);
    const sMixerConfigurationSettings previous = mMixerConfiguration;
    const bool changed = ApplyMixerConfiguration(configuration);

    if (!asParameter)
    {
        // As a parameter of this object, so that the sender hears it too.
        message.mConnectionId = kNoConnectionOrHandle;
        message.mDestination = kNoConnectionOrHandle;
        message.mMethod = MIXER_CONFIGURATION_PARAMETER;
    }
    InformOtherObjects(message);

    if (changed)
    {
        if (mAudioCore != nullptr)
        {
            mAudioCore->NewMixerConfiguration(previous);
        }
        if (mEngineBox != nullptr)
        {
            mEngineBox->SceneManagerNewMixerConfiguration(showRecall != 0);
        }
    }
    return changed;
}

bool cVXIdentification::SetInputStereoConfiguration(cJVNetMessage& message, bool asParameter)
{
    if (!CheckPayloadLength(message, kInputStereoConfigurationMessageLength))
    {
        return false;
    }
    const sInputConfigurationSettings previous = mInputStereoConfiguration;
    const UWORD flagOffset = mInputStereoConfiguration.UnpackJVNetMessage(message, 0);
    const UBYTE showRecall = message.GetDataBufferUBYTE(flagOffset);
    StoreConfigurations();

    if (!asParameter)
    {
        message.mConnectionId = kNoConnectionOrHandle;
        message.mDestination = kNoConnectionOrHandle;
        message.mMethod = INPUT_STEREO_CONFIGURATION_PARAMETER;
    }
    InformOtherObjects(message);

    if (mAudioCore != nullptr)
    {
        mAudioCore->NewInputStereoConfiguration(previous);
    }
    if (showRecall == 0 && mEngineBox != nullptr)
    {
        mEngineBox->SceneManagerNewInputStereoConfiguration();
    }
    return true;
}

bool cVXIdentification::ApplyMixerConfiguration(const sMixerConfigurationSettings& configuration)
{
    if (configuration == mMixerConfiguration)
    {
        return false;
    }
    if (!configuration.IsValid())
    {
        DEBUG_ERR_TRACE("Not a valid mixer configuration");
        return false;
    }
    TraceMixerConfiguration("Old", mMixerConfiguration);
    mMixerConfiguration = configuration;
    StoreConfigurations();
    TraceMixerConfiguration("New", mMixerConfiguration);
    return true;
}

void cVXIdentification::TraceMixerConfiguration(const char* label, const sMixerConfigurationSettings& configuration)
{
    DEBUG_DIAGNOSTIC_TRACE("%s Mixer Configuration: MG = %d, SG = %d, MFx = %d, SFx = %d, MA = %d, SA = %d, MC = %d, "
                           "MSt = %s, P = %d, MM = %d, SM = %d",
                           label, configuration.mNumberOfMonoGroups, configuration.mNumberOfStereoGroups,
                           configuration.mNumberOfMonoFXSends, configuration.mNumberOfStereoFXSends,
                           configuration.mNumberOfMonoAuxes, configuration.mNumberOfStereoAuxes,
                           int(configuration.mMainMixMode), configuration.mStereoLRChannels ? "true" : "false",
                           configuration.mNumberOfPAFLs, configuration.mNumberOfMonoMatrices,
                           configuration.mNumberOfStereoMatrices);
}

void cVXIdentification::StoreConfigurations()
{
    memcpy(mStoredMixerConfiguration, &mMixerConfiguration, kMixerConfigurationStorageSize);
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfInputPairs; ++pair)
    {
        mStoredInputStereoConfiguration[pair] = BoolToUBYTE(mInputStereoConfiguration.mIsStereo[pair]);
    }
}

// Field by field, so that a stored byte other than 0 or 1 never becomes a bool as it is.
void cVXIdentification::LoadConfigurations()
{
    const UBYTE* stored = mStoredMixerConfiguration;
    sMixerConfigurationSettings& configuration = mMixerConfiguration;
    configuration.mNumberOfMonoGroups = stored[offsetof(sMixerConfigurationSettings, mNumberOfMonoGroups)];
    configuration.mNumberOfStereoGroups = stored[offsetof(sMixerConfigurationSettings, mNumberOfStereoGroups)];
    configuration.mNumberOfMonoFXSends = stored[offsetof(sMixerConfigurationSettings, mNumberOfMonoFXSends)];
    configuration.mNumberOfStereoFXSends = stored[offsetof(sMixerConfigurationSettings, mNumberOfStereoFXSends)];
    configuration.mNumberOfMonoAuxes = stored[offsetof(sMixerConfigurationSettings, mNumberOfMonoAuxes)];
    configuration.mNumberOfStereoAuxes = stored[offsetof(sMixerConfigurationSettings, mNumberOfStereoAuxes)];
    configuration.mNumberOfMonoMatrices = stored[offsetof(sMixerConfigurationSettings, mNumberOfMonoMatrices)];
    configuration.mNumberOfStereoMatrices = stored[offsetof(sMixerConfigurationSettings, mNumberOfStereoMatrices)];
    configuration.mNumberOfPAFLs = stored[offsetof(sMixerConfigurationSettings, mNumberOfPAFLs)];
    configuration.mMainMixMode =
        nMixerConfig::eMainMixMode(stored[offsetof(sMixerConfigurationSettings, mMainMixMode)]);
    configuration.mStereoLRChannels = stored[offsetof(sMixerConfigurationSettings, mStereoLRChannels)] != 0;
    configuration.UpdateCache();
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfInputPairs; ++pair)
    {
        mInputStereoConfiguration.mIsStereo[pair] = mStoredInputStereoConfiguration[pair] != 0;
    }
}

// ---------------------------------------------------------------- in process

void cVXIdentification::SetACDM(cVXIdentificationAudioCore* audioCore)
{
    mAudioCore = audioCore;
    const UBYTE created = BoolToUBYTE(mAudioCore != nullptr);
    InformParameter(AUDIO_CORE_CREATED_PARAMETER, &created, 1);
}

void cVXIdentification::SetDSPVersion(const char* version)
{
    memset(mDSPVersion, 0, sizeof(mDSPVersion));
    strlcpy(mDSPVersion, version != nullptr ? version : "", sizeof(mDSPVersion));
}

void cVXIdentification::ClearNetworkStrings()
{
    mNetworkSettings.ClearStrings();
}

void cVXIdentification::InitialiseToDefaultNetworkSettings()
{
    mNetworkSettings.SetDefaults();
}

int cVXIdentification::NetworkBitsFromSubnetMask(const char* mask)
{
    if (mask == nullptr)
    {
        return -1;
    }
    for (int bits = kNumberOfSubnetMasks - 1; bits >= 0; --bits)
    {
        if (strcmp(SUBNET_MASKS_TO_NETWORK_BITS_ARRAY[bits], mask) == 0)
        {
            return bits;
        }
    }
    return -1;
}

const char* cVXIdentification::SubnetMaskFromNetworkBitString(const QString& bits)
{
    bool converted = false;
    const int value = bits.toInt(&converted, 10);
    if (!converted || value < 0 || value >= kNumberOfSubnetMasks)
    {
        return nullptr;
    }
    return SUBNET_MASKS_TO_NETWORK_BITS_ARRAY[value];
}

void cVXIdentification::ReplyByte(const cJVNetMessage& request, UBYTE value)
{
    Reply(request, &value, 1);
}
