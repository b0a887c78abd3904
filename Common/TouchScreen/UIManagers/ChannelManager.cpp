#include "Common/TouchScreen/UIManagers/ChannelManager.h"

#include "Common/StageBox/NameColourManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMutexLocker>

#include <algorithm>
#include <iterator>

namespace
{
constexpr const char* kIdentification = "VX Box Identification";
constexpr UWORD kIdentificationMixerConfiguration = 0x1002;
constexpr UWORD kIdentificationInputConfiguration = 0x1003;
// The strip types the model holds: types 1 to 12, then wedge and IEM.
constexpr int kLastStripType = STEREO_IEM_CHANNEL;
constexpr UWORD kNumberOfParameters = 2;
} // namespace

cChannelManager::cChannelManager(const std::string& stageBoxPrefix, cAudioSendReceivePointManager* patching,
                                 cUINameColourManager* names, QObject* parent)
    : QObject(parent)
    , cNetObject(kName, kNumberOfParameters)
    , mStageBoxPrefix(stageBoxPrefix)
    , mPatching(patching)
    , mNames(names)
{
    mChannels.resize(kLastStripType + 1);
    for (int type = INPUT_CHANNEL; type <= kLastStripType; ++type)
    {
        sChannelStripKey key;
        key.mChannelStripType = eChannelStripType(type);
        const int count = type >= MONO_WEDGE_CHANNEL ? 1 : kEngineNameColourManagers[type - 1].mNumberOfChannels;
        for (int number = 0; number < count; ++number)
        {
            key.mChannelStripTypeNumber = UBYTE(number);
            mChannels[type].push_back(new cChannel(this, key, this));
        }
    }
    CreateAssignments();
}

cChannelManager::~cChannelManager()
{
    Unregister();
}

void cChannelManager::CreateAssignments()
{
    const char* const prefix = mStageBoxPrefix.c_str();
    nTouchScreenLinks::QueueLink(prefix, {kIdentification, kIdentificationMixerConfiguration,
                                          kMixerConfigurationParameter, true, true}, GetName());
    nTouchScreenLinks::QueueLink(prefix, {kIdentification, kIdentificationInputConfiguration,
                                          kInputConfigurationParameter, true, true}, GetName());
}

void cChannelManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kMixerConfigurationParameter)
    {
        sMixerConfigurationSettings configuration;
        if (message.GetLength() < sMixerConfigurationSettings::kJVNetMessageLength)
        {
            DEBUG_ERR_TRACE("%s: mixer configuration of %d bytes; ignored", GetName(), int(message.GetLength()));
            return;
        }
        configuration.UnpackJVNetMessage(message, 0);
        QMutexLocker lock(&mMutex);
        mMixerConfiguration = configuration;
        return;
    }
    if (message.mMethod == kInputConfigurationParameter)
    {
        if (message.GetLength() < sIPStereoConfigurationData::kNumberOfInputPairs)
        {
            DEBUG_ERR_TRACE("%s: input configuration of %d bytes; ignored", GetName(), int(message.GetLength()));
            return;
        }
        sIPStereoConfigurationData configuration;
        for (int pair = 0; pair < sIPStereoConfigurationData::kNumberOfInputPairs; ++pair)
        {
            configuration.mIsStereo[pair] = message.GetDataBufferUBYTE(pair) != 0;
        }
        {
            QMutexLocker lock(&mMutex);
            std::copy(std::begin(configuration.mIsStereo), std::end(configuration.mIsStereo), mInputPairStereo);
        }
        // The odd member of a stereo pair reads the even member's name and colour.
        if (mNames != nullptr)
        {
            mNames->SetInputConfiguration(configuration);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

int cChannelManager::GetNumberOfChannels(eChannelStripType type) const
{
    if (type < INPUT_CHANNEL || type > kLastStripType)
    {
        return 0;
    }
    const int made = int(mChannels[type].size());
    switch (type)
    {
    case INPUT_CHANNEL:
    case FX_RETURN_CHANNEL:
    case DCA_CHANNEL:
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL:
        return made;
    default:
    {
        QMutexLocker lock(&mMutex);
        return qMin<int>(made, mMixerConfiguration.GetNumberOfChannels(type));
    }
    }
}

cChannel* cChannelManager::GetChannel(eChannelStripType type, UBYTE number) const
{
    return number < GetNumberOfChannels(type) ? mChannels[type][number] : nullptr;
}

QQmlObjectListModel<cChannel>* cChannelManager::GetChannels(eChannelStripType type, bool& deleteLater) const
{
    auto* const list = new QQmlObjectListModel<cChannel>(nullptr);
    deleteLater = true;
    for (int number = 0; number < GetNumberOfChannels(type); ++number)
    {
        list->append(mChannels[type][number]);
    }
    return list;
}

bool cChannelManager::IsInputPairStereo(UBYTE pair) const
{
    QMutexLocker lock(&mMutex);
    return pair < sIPStereoConfigurationData::kNumberOfInputPairs && mInputPairStereo[pair];
}

QString cChannelManager::GetChannelName(const sChannelStripKey& key) const
{
    return mNames != nullptr ? mNames->GetName(key) : QString();
}

eRGBLEDColours cChannelManager::GetChannelColour(const sChannelStripKey& key) const
{
    return mNames != nullptr ? mNames->GetLCDBacklightColour(key) : RGB_LED_OFF;
}

void cChannelManager::SetChannelName(const sChannelStripKey& key, const QString& name)
{
    if (mNames != nullptr)
    {
        mNames->SetName(key, name);
    }
}

void cChannelManager::SetChannelColour(const sChannelStripKey& key, eRGBLEDColours colour)
{
    if (colour > RGB_LED_WHITE)
    {
        DEBUG_ERR_TRACE("%s: strip %d/%d takes no colour %d", GetName(), int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber), int(colour));
        return;
    }
    if (mNames != nullptr)
    {
        mNames->SetColour(key, colour);
    }
}

// ---- Least form used by the channel proxies and the routing tables.

cChannel* cChannelManager::GetChannel(const sChannelStripKey& key, const sMixerConfigurationSettings& config) const
{
    const eChannelStripType type = key.mChannelStripType;
    if (type < MONO_GROUP_CHANNEL || type > STEREO_MATRIX_CHANNEL)
    {
        return GetChannel(key);
    }
    if (!config.DoesMixChannelExist(key))
    {
        return nullptr;
    }
    const UBYTE mix = config.GetNumberOfMixChannel(key);
    if (mix >= sMixerConfigurationSettings::kMixNumberCacheSize)
    {
        return nullptr;
    }
    // The strip the configuration puts on that mix: a right main of a pair carries the left's number.
    const eChannelStripType carried = config.GetChannelStripTypeFromMixNumber(mix);
    const UBYTE number = config.mMixNumberCache[mix];
    if (carried < INPUT_CHANNEL || carried > kLastStripType || number >= mChannels[carried].size())
    {
        return nullptr;
    }
    return mChannels[carried][number];
}

cChannel* cChannelManager::GetChannel(eChannelStripType type, UBYTE number,
                                      const sMixerConfigurationSettings& config) const
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = number;
    return GetChannel(key, config);
}

sMixerConfigurationSettings cChannelManager::GetMixerConfiguration() const
{
    QMutexLocker lock(&mMutex);
    return mMixerConfiguration;
}
