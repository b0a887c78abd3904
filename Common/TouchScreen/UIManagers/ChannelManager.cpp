#include "Common/TouchScreen/UIManagers/ChannelManager.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/NetObjectLinks.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"

#include <QMutexLocker>

#include <cstring>

namespace
{
constexpr const char* kIdentification = "VX Box Identification";
constexpr UWORD kIdentificationMixerConfiguration = 0x1002;
constexpr UWORD kIdentificationInputConfiguration = 0x1003;
// The strip types the model holds, in name-manager order: types 1 to 12, then wedge and IEM.
constexpr int kLastStripType = STEREO_IEM_CHANNEL;

int TotalNameParameters()
{
    int total = 0;
    for (const sNameColourManagerDefinition& row : kEngineNameColourManagers)
    {
        total += 2 * row.mNumberOfChannels;
    }
    return total;
}
} // namespace

cChannelManager::cChannelManager(const std::string& stageBoxPrefix, cAudioSendReceivePointManager* patching,
                                 QObject* parent)
    : QObject(parent)
    , cNetObject(kName, UWORD(kFirstNameParameter - PARAMETER_BASE + TotalNameParameters()))
    , mStageBoxPrefix(stageBoxPrefix)
    , mPatching(patching)
{
    UWORD next = kFirstNameParameter;
    for (int manager = 0; manager < kNumberOfNameManagers; ++manager)
    {
        const sNameColourManagerDefinition& row = kEngineNameColourManagers[manager];
        mFirstParameter[manager] = next;
        next = UWORD(next + 2 * row.mNumberOfChannels);
        mNames[manager].assign(row.mNumberOfChannels, QString());
        mColours[manager].assign(row.mNumberOfChannels, UBYTE(row.mDefaultColour));
    }
    mChannels.resize(kLastStripType + 1);
    for (int type = INPUT_CHANNEL; type <= kLastStripType; ++type)
    {
        sChannelStripKey key;
        key.mChannelStripType = eChannelStripType(type);
        const sSlot first = SlotOf(key);
        const int count = type >= MONO_WEDGE_CHANNEL ? 1 : kEngineNameColourManagers[first.mManager].mNumberOfChannels;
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

cChannelManager::sSlot cChannelManager::SlotOf(const sChannelStripKey& key)
{
    sSlot slot;
    if (key.mChannelStripType >= INPUT_CHANNEL && key.mChannelStripType <= DCA_CHANNEL)
    {
        slot.mManager = int(key.mChannelStripType) - 1;
        slot.mChannel = key.mChannelStripTypeNumber;
    }
    else if (key.mChannelStripType == MONO_WEDGE_CHANNEL || key.mChannelStripType == STEREO_IEM_CHANNEL)
    {
        // One manager names both monitor strips: the wedge first, then the IEM.
        slot.mManager = kNumberOfNameManagers - 1;
        slot.mChannel = key.mChannelStripType == MONO_WEDGE_CHANNEL ? 0 : 1;
    }
    if (slot.mManager >= 0 && slot.mChannel >= kEngineNameColourManagers[slot.mManager].mNumberOfChannels)
    {
        slot.mManager = -1;
    }
    return slot;
}

UWORD cChannelManager::NameParameter(int manager, int channel) const
{
    return UWORD(mFirstParameter[manager] + channel);
}

UWORD cChannelManager::ColourParameter(int manager, int channel) const
{
    return UWORD(mFirstParameter[manager] + kEngineNameColourManagers[manager].mNumberOfChannels + channel);
}

void cChannelManager::CreateAssignments()
{
    const char* const prefix = mStageBoxPrefix.c_str();
    nTouchScreenLinks::QueueLink(prefix, {kIdentification, kIdentificationMixerConfiguration,
                                          kMixerConfigurationParameter, true, true}, GetName());
    nTouchScreenLinks::QueueLink(prefix, {kIdentification, kIdentificationInputConfiguration,
                                          kInputConfigurationParameter, true, true}, GetName());
    for (int manager = 0; manager < kNumberOfNameManagers; ++manager)
    {
        const sNameColourManagerDefinition& row = kEngineNameColourManagers[manager];
        for (int channel = 0; channel < row.mNumberOfChannels; ++channel)
        {
            nTouchScreenLinks::QueueLink(
                prefix, {row.mName, UWORD(PARAMETER_BASE + channel), NameParameter(manager, channel), true, true},
                GetName());
            nTouchScreenLinks::QueueLink(prefix,
                                         {row.mName, UWORD(PARAMETER_BASE + row.mNumberOfChannels + channel),
                                          ColourParameter(manager, channel), true, true},
                                         GetName());
        }
    }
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
        QMutexLocker lock(&mMutex);
        for (int pair = 0; pair < sIPStereoConfigurationData::kNumberOfInputPairs; ++pair)
        {
            mInputPairStereo[pair] = message.GetDataBufferUBYTE(pair) != 0;
        }
        return;
    }
    if (message.mMethod >= kFirstNameParameter && message.mMethod < PARAMETER_BASE + GetNumberOfParameters())
    {
        ReceiveNameOrColour(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cChannelManager::ReceiveNameOrColour(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: method 0x%X without its value; ignored", GetName(), int(message.mMethod));
        return;
    }
    int manager = kNumberOfNameManagers - 1;
    while (manager > 0 && message.mMethod < mFirstParameter[manager])
    {
        --manager;
    }
    const int count = kEngineNameColourManagers[manager].mNumberOfChannels;
    const int offset = message.mMethod - mFirstParameter[manager];
    QMutexLocker lock(&mMutex);
    if (offset < count)
    {
        // Up to eight characters, read only inside the message.
        const int length = qMin<int>(message.GetLength(), cNameColourManager::kNameMaximum);
        const char* const text = reinterpret_cast<const char*>(message.GetDataBuffer());
        mNames[manager][offset] = QString::fromLatin1(text, int(strnlen(text, size_t(length))));
        return;
    }
    mColours[manager][offset - count] = message.GetDataBufferUBYTE(0);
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
    const sSlot slot = SlotOf(key);
    QMutexLocker lock(&mMutex);
    return slot.mManager < 0 ? QString() : mNames[slot.mManager][slot.mChannel];
}

eRGBLEDColours cChannelManager::GetChannelColour(const sChannelStripKey& key) const
{
    const sSlot slot = SlotOf(key);
    QMutexLocker lock(&mMutex);
    return slot.mManager < 0 ? RGB_LED_OFF : eRGBLEDColours(mColours[slot.mManager][slot.mChannel]);
}

void cChannelManager::SetChannelName(const sChannelStripKey& key, const QString& name)
{
    const sSlot slot = SlotOf(key);
    if (slot.mManager < 0)
    {
        DEBUG_ERR_TRACE("%s: strip %d/%d has no name", GetName(), int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber));
        return;
    }
    UBYTE field[cNameColourManager::kNameFieldSize] = {};
    const QByteArray text = name.toLatin1().left(cNameColourManager::kNameMaximum);
    std::memcpy(field, text.constData(), size_t(text.size()));
    {
        QMutexLocker lock(&mMutex);
        mNames[slot.mManager][slot.mChannel] = QString::fromLatin1(text);
    }
    Send(NameParameter(slot.mManager, slot.mChannel), field, UWORD(sizeof(field)));
}

void cChannelManager::SetChannelColour(const sChannelStripKey& key, eRGBLEDColours colour)
{
    const sSlot slot = SlotOf(key);
    if (slot.mManager < 0 || colour > RGB_LED_WHITE)
    {
        DEBUG_ERR_TRACE("%s: strip %d/%d takes no colour %d", GetName(), int(key.mChannelStripType),
                        int(key.mChannelStripTypeNumber), int(colour));
        return;
    }
    const UBYTE value = UBYTE(colour);
    {
        QMutexLocker lock(&mMutex);
        mColours[slot.mManager][slot.mChannel] = value;
    }
    Send(ColourParameter(slot.mManager, slot.mChannel), &value, 1);
}

void cChannelManager::Send(UWORD parameter, const UBYTE* data, UWORD length)
{
    cSyscallMessagesPollLocker pollLock;
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(data, length);
    message.mMethod = parameter;
    InformOtherObjects(message);
}
