/*
 * Stands for one strip key and follows whichever channel the manager gives for that key under the
 * current mixer configuration. MixerConfigChanged looks the channel up, moves the signal
 * connections from the old channel to the new and stores the pointer that the query methods read.
 * For a stereo mix, the partner's patching and preamp signals are passed on too. With no channel
 * attached, the queries answer with neutral values such as an empty name, false or null.
 */
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

#include <utility>

cChannelProxy::cChannelProxy(sChannelStripKey key, cChannelManager* manager, const sMixerConfigurationSettings& config,
                             QObject* parent)
    : QObject(parent), mKey(key), mManager(manager)
{
    // The signals sent from here reach nobody, as nothing can be connected to the proxy yet. Its
    // creator has to read the first state through the queries.
    MixerConfigChanged(config);
}

// Only looks up; the stored channel stays as it is. Example for mains: if the key says number 1
// and the channel found reports number 0, the result is null.
cChannel* cChannelProxy::Resolve(const sMixerConfigurationSettings& config) const
{
    // A holder that has lost its channel manager gives proxies without channels.
    cChannel* const channel = mManager != nullptr ? mManager->GetChannel(mKey, config) : nullptr;
    // A main is only the one whose own number the key names: the right main of a pair carries the
    // left's number and stands for no proxy of its own.
    if (channel != nullptr && mKey.mChannelStripType == MAIN_CHANNEL &&
        channel->GetKey().mChannelStripTypeNumber != mKey.mChannelStripTypeNumber)
    {
        return nullptr;
    }
    return channel;
}

// The channel must not be null; both callers check that first. Stereo inputs give null here, so
// only mixes have their partner's signals passed on.
cChannel* cChannelProxy::ForwardedPartner(cChannel* channel)
{
    return channel->GetChannelType() == cChannel::MIX_CHANNEL && channel->IsStereo() ? channel->GetPairedChannel() : nullptr;
}

void cChannelProxy::MixerConfigChanged(sMixerConfigurationSettings MixerConfig)
{
    cChannel* const channel = Resolve(MixerConfig);
    cChannel* const current = mChannel.load();
    if (channel == current)
    {
        // The same channel announces nothing, but a pair that formed or split since changes
        // whose patching is forwarded.
        if (channel != nullptr && ForwardedPartner(channel) != mConnectedPartner)
        {
            DisconnectPartner();
            ConnectPartner(ForwardedPartner(channel));
        }
        return;
    }
    // Has to come before the store, because it finds the old channel through mChannel.
    DisconnectChannel();
    mChannel.store(channel);
    if (channel == nullptr)
    {
        return;
    }
    connect(channel, &cChannel::NameChanged, this, &cChannelProxy::nameChanged, Qt::UniqueConnection);
    // Announced by hand, since connecting alone would leave listeners with the previous channel's
    // name until the next rename. The two signals at the end serve the same purpose.
    emit nameChanged(channel->GetName());
    connect(channel, &cChannel::ReceivePointUpdated, this, &cChannelProxy::ReceivePointUpdated, Qt::UniqueConnection);
    connect(channel, &cChannel::HasPreampChanged, this, &cChannelProxy::HasPreampChanged, Qt::UniqueConnection);
    ConnectPartner(ForwardedPartner(channel));
    emit ReceivePointUpdated();
    emit HasPreampChanged();
}

// Overwrites mConnectedPartner without disconnecting what it held, so DisconnectPartner must run
// first. The partner's name changes are not passed on.
void cChannelProxy::ConnectPartner(cChannel* partner)
{
    mConnectedPartner = partner;
    if (partner != nullptr)
    {
        connect(partner, &cChannel::ReceivePointUpdated, this, &cChannelProxy::ReceivePointUpdated,
                Qt::UniqueConnection);
        connect(partner, &cChannel::HasPreampChanged, this, &cChannelProxy::HasPreampChanged, Qt::UniqueConnection);
    }
}

void cChannelProxy::DisconnectPartner()
{
    // The member is emptied as it is read, so a second call does nothing.
    if (cChannel* const partner = std::exchange(mConnectedPartner, nullptr))
    {
        disconnect(partner, &cChannel::ReceivePointUpdated, this, &cChannelProxy::ReceivePointUpdated);
        disconnect(partner, &cChannel::HasPreampChanged, this, &cChannelProxy::HasPreampChanged);
    }
}

void cChannelProxy::DisconnectChannel()
{
    if (cChannel* const channel = mChannel.load())
    {
        disconnect(channel, &cChannel::NameChanged, this, &cChannelProxy::nameChanged);
        disconnect(channel, &cChannel::ReceivePointUpdated, this, &cChannelProxy::ReceivePointUpdated);
        disconnect(channel, &cChannel::HasPreampChanged, this, &cChannelProxy::HasPreampChanged);
    }
    DisconnectPartner();
}

// Drops the channel without sending a signal. Key and manager stay, so a later MixerConfigChanged
// can attach a channel again.
void cChannelProxy::Detach()
{
    DisconnectChannel();
    mChannel.store(nullptr);
}

QString cChannelProxy::name() const
{
    // The pointer is loaded once and kept, so the null test and the use concern the same channel
    // even if mChannel changes in between. The other queries do likewise.
    cChannel* const channel = mChannel.load();
    return channel != nullptr ? channel->GetName() : QString();
}

QString cChannelProxy::GetConsistentUniqueName() const
{
    cChannel* const channel = mChannel.load();
    if (channel == nullptr)
    {
        return QString();
    }
    const QString type =
        channel->GetChannelType() == cChannel::INPUT_CHANNEL ? QStringLiteral("Input") : channel->GetChannelTypeName();
    // The number comes from the key as it stands, with nothing added: an input with key number 3
    // gives "Input 3".
    return QStringLiteral("%1 %2").arg(type).arg(int(mKey.mChannelStripTypeNumber));
}

bool cChannelProxy::IsValid() const
{
    cChannel* const channel = mChannel.load();
    // An attached channel is not enough: one whose strip type is NO_CHANNEL is not valid.
    return channel != nullptr && channel->GetKey().mChannelStripType != NO_CHANNEL;
}

bool cChannelProxy::IsLeftHandSide() const
{
    cChannel* const channel = mChannel.load();
    return channel != nullptr && channel->LeftHandSide();
}

bool cChannelProxy::IsStereo() const
{
    cChannel* const channel = mChannel.load();
    return channel != nullptr && channel->IsStereo();
}

cSocket* cChannelProxy::GetPreampSocket() const
{
    cChannel* const channel = mChannel.load();
    return channel != nullptr ? qobject_cast<cSocket*>(channel->GetPreampSocket()) : nullptr;
}

cChannel* cChannelProxy::GetPairedChannel() const
{
    cChannel* const channel = mChannel.load();
    return channel != nullptr && channel->IsStereo() ? channel->GetPairedChannel() : nullptr;
}

UBYTE cChannelProxy::GetChannelNumber() const
{
    cChannel* const channel = mChannel.load();
    // Without a channel this gives 0, the same as a channel numbered 0 would.
    return channel != nullptr ? channel->GetChannelNumber() : 0;
}

bool cChannelProxy::IsConsistent() const
{
    cChannel* const channel = mChannel.load();
    // Having no channel counts as consistent; only an attached channel whose key has moved away
    // from the proxy's gives false.
    return channel == nullptr || IsSameStripKey(channel->GetKey(), mKey);
}
