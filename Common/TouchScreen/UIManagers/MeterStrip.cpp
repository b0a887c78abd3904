/*
 * Holds the channel of one custom meter strip and emits channelChanged when another is set. With a
 * look-up, the slots compare strip keys and resolve a new key through mChannelOf;
 * SetChannelProperty compares pointers and takes the channel as given.
 */
#include "Common/TouchScreen/UIManagers/MeterStrip.h"

#include <QDebug>

namespace
{

constexpr sChannelStripKey kSpacer{};
} // namespace

cMeterStrip::cMeterStrip(tChannelOfKey channelOf, QObject* parent) : QObject(parent), mChannelOf(std::move(channelOf))
{
}

sChannelStripKey cMeterStrip::GetKey() const
{
    return mChannel != nullptr ? mChannel->GetKey() : kSpacer;
}

void cMeterStrip::SetChannelProperty(cChannel* channel)
{
    if (channel != mChannel)
    {
        mChannel = channel;
        emit channelChanged();
    }
}

void cMeterStrip::setChannel(sChannelStripKey key)
{
    if (IsSameStripKey(GetKey(), key))
    {
        return;
    }
    mChannel = mChannelOf ? mChannelOf(key) : nullptr;
    emit channelChanged();
}

void cMeterStrip::setChannel(cChannel* channel)
{
    qDebug() << "void cMeterStrip::setChannel(cChannel *)";
    // Without a look-up the pointer is stored as it is, since going by the key would end in a null
    // channel.
    if (!mChannelOf)
    {
        SetChannelProperty(channel);
        return;
    }
    setChannel(channel != nullptr ? channel->GetKey() : kSpacer);
}

void cMeterStrip::setSpacer()
{
    qDebug() << "void cMeterStrip::setSpacer()";
    if (!IsSameStripKey(GetKey(), kSpacer))
    {
        mChannel = mChannelOf ? mChannelOf(kSpacer) : nullptr;
        emit channelChanged();
    }
}
