/*
 * Holds one row's values and signals only when a value differs from the one held. The constructor
 * takes the texts, colour and key from the channel, and its two connections then feed later names
 * and colours through the same comparing setters. Follow and invert come in by their own slots and
 * are not passed on to the channel from here.
 */
#include "Common/TouchScreen/UIManagers/FollowPanSetting.h"

#include "Common/TouchScreen/UIManagers/Channel.h"

cFollowPanSetting::cFollowPanSetting(QObject* parent, cChannel* channel, bool follow, bool invert)
    : QObject(parent), mFollow(follow), mInvert(invert)
{
    // Without a channel there is nothing to read or connect: the texts stay empty and the key
    // keeps its default.
    if (channel == nullptr)
    {
        return;
    }
    mChannelTypeName = channel->GetChannelTypeShortName() + QLatin1Char(' ') + channel->GetChannelNumberString();
    mChannelName = channel->GetName();
    mChannelColor = channel->GetQColour();
    mKey = channel->GetKey();
    // Only the name and colour are followed; the type name changes only by its setter, and the key
    // not at all. Qt drops both connections when either object is destroyed.
    connect(channel, &cChannel::ChannelNameChanged, this, &cFollowPanSetting::ChannelNameChanged);
    connect(channel, &cChannel::ColourChanged, this, &cFollowPanSetting::ChannelColorChanged);
}

cFollowPanSetting::cFollowPanSetting(QObject* parent, const sChannelStripKey& key, bool follow, bool invert)
    : QObject(parent), mFollow(follow), mInvert(invert), mKey(key)
{
}

void cFollowPanSetting::SetChannelName(const QString& name)
{
    if (name != mChannelName)
    {
        mChannelName = name;
        emit channelNameChanged();
    }
}

void cFollowPanSetting::SetChannelColor(const QColor& colour)
{
    if (colour != mChannelColor)
    {
        mChannelColor = colour;
        emit channelColorChanged();
    }
}

void cFollowPanSetting::SetChannelTypeName(const QString& name)
{
    if (name != mChannelTypeName)
    {
        mChannelTypeName = name;
        emit channelTypeNameChanged();
    }
}

void cFollowPanSetting::setFollow(bool follow)
{
    if (follow != mFollow)
    {
        mFollow = follow;
        emit followChanged();
    }
}

void cFollowPanSetting::setInvert(bool invert)
{
    if (invert != mInvert)
    {
        mInvert = invert;
        emit invertChanged();
    }
}

void cFollowPanSetting::ChannelNameChanged(QString Name, cChannel* Channel)
{
    Q_UNUSED(Channel);
    SetChannelName(Name);
}

void cFollowPanSetting::ChannelColorChanged(QColor Color)
{
    SetChannelColor(Color);
}
