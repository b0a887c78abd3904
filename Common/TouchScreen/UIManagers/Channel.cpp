#include "Common/TouchScreen/UIManagers/Channel.h"

#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "JVNet/Core/Trace.h"

#include <iterator>

cChannel::cChannel(cChannelManager* manager, const sChannelStripKey& key, QObject* parent)
    : QObject(parent), mManager(manager), mKey(key)
{
}

bool cChannel::IsStereo() const
{
    return mKey.mChannelStripType == INPUT_CHANNEL && mManager->IsInputPairStereo(UBYTE(GetIndex() / 2));
}

bool cChannel::LeftHandSide() const
{
    return !IsStereo() || GetIndex() % 2 == 0;
}

cChannel* cChannel::GetPairedChannel() const
{
    if (!IsStereo())
    {
        return nullptr;
    }
    return mManager->GetChannel(INPUT_CHANNEL, UBYTE(GetIndex() ^ 1));
}

QString cChannel::GetName() const
{
    return mManager->GetChannelName(mKey);
}

eRGBLEDColours cChannel::GetColour() const
{
    return mManager->GetChannelColour(mKey);
}

void cChannel::SetName(const QString& name)
{
    mManager->SetChannelName(mKey, name);
}

void cChannel::SetColour(eRGBLEDColours colour)
{
    mManager->SetChannelColour(mKey, colour);
}

const cAudioSendPoint* cChannel::GetInputSource() const
{
    cAudioSendReceivePointManager* const patching = mManager->GetPatchingModel();
    return HasChannelTypeGotPreamp() ? patching->GetInputSource(GetIndex())
                                     : patching->GetSendPoint(SOURCE_MUTED_CHANNEL, 0);
}

const cAudioSendPoint* cChannel::GetVirtualInputSource() const
{
    cAudioSendReceivePointManager* const patching = mManager->GetPatchingModel();
    return HasChannelTypeGotPreamp() ? patching->GetVirtualInputSource(GetIndex())
                                     : patching->GetSendPoint(SOURCE_MUTED_CHANNEL, 0);
}

std::vector<sAudioPatchTask> cChannel::Tasks(bool isVirtual, const cAudioSendPoint* left,
                                             const cAudioSendPoint* right) const
{
    std::vector<sAudioPatchTask> tasks;
    if (!HasChannelTypeGotPreamp())
    {
        DEBUG_ERR_TRACE("Channel %d/%d has no patchable input", int(mKey.mChannelStripType), int(GetIndex()));
        return tasks;
    }
    cAudioSendReceivePointManager* const patching = mManager->GetPatchingModel();
    const auto task = [&](UBYTE channel, const cAudioSendPoint* point) {
        return isVirtual ? patching->CreateVirtualInputTask(channel, point) : patching->CreateInputTask(channel, point);
    };
    tasks.push_back(task(GetIndex(), left));
    const cChannel* const partner = GetPairedChannel();
    if (partner != nullptr && right != nullptr)
    {
        tasks.push_back(task(partner->GetIndex(), right));
    }
    return tasks;
}

std::vector<sAudioPatchTask> cChannel::GetInputSourceTasks(const cAudioSendPoint* left,
                                                           const cAudioSendPoint* right) const
{
    return Tasks(false, left, right);
}

std::vector<sAudioPatchTask> cChannel::GetVirtualInputSourceTasks(const cAudioSendPoint* left,
                                                                  const cAudioSendPoint* right) const
{
    return Tasks(true, left, right);
}

cChannel::eChannelType cChannel::GetChannelType() const
{
    switch (mKey.mChannelStripType)
    {
    case INPUT_CHANNEL:
        return INPUT;
    case FX_RETURN_CHANNEL:
        return FX_RETURN;
    case DCA_CHANNEL:
        return DCA;
    case MONO_WEDGE_CHANNEL:
    case STEREO_IEM_CHANNEL:
        return MONITOR;
    case MIDI_CHANNEL:
        return MIDI;
    default:
        return MIX;
    }
}

// ---- Least form read by the channel proxies and the routing tables.

namespace
{
bool IsMixStripType(eChannelStripType type)
{
    return type >= MONO_GROUP_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
}
} // namespace

UBYTE cChannel::GetChannelNumber() const
{
    const eChannelStripType type = mKey.mChannelStripType;
    if (IsMixStripType(type))
    {
        const UBYTE mix = mManager->GetMixerConfiguration().GetNumberOfMixChannel(mKey);
        return mix == sMixerConfigurationSettings::kNoMixNumber ? 0 : mix;
    }
    if (type == FX_RETURN_CHANNEL)
    {
        return UBYTE(2 * GetIndex());
    }
    return GetIndex();
}

UBYTE cChannel::GetMixBusNumber() const
{
    return IsMixStripType(mKey.mChannelStripType) ? GetChannelNumber() : 0;
}

QString cChannel::GetChannelTypeName() const
{
    static const char* const kNames[] = {"",           "Input",         "Mono Group", "Stereo Group",
                                         "Mono Aux",   "Stereo Aux",    "Mono FX",    "Stereo FX",
                                         "Main",       "Mono Matrix",   "Stereo Matrix", "FX Return",
                                         "DCA",        "Mono Wedge",    "Stereo IEM", "MIDI"};
    const int type = int(mKey.mChannelStripType);
    if (type < 0 || type >= int(std::size(kNames)))
    {
        DEBUG_ERR_TRACE("Unhandled Channel Type in GetChannelTypeName %d", type);
        return QString();
    }
    if (type == INPUT_CHANNEL && IsStereo())
    {
        return QStringLiteral("St Input");
    }
    return QString::fromLatin1(kNames[type]);
}
