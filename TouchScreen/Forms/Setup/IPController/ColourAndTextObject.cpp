/*
 * Holds one control's colour, texts and channels, and signals the page when they change.
 */
#include "TouchScreen/Forms/Setup/IPController/ColourAndTextObject.h"

#include "Common/TouchScreen/UIManagers/Channel.h"

cColourAndTextObject::cColourAndTextObject(QObject* parent) : QObject(parent) {}

void cColourAndTextObject::SetColour(QColor colour)
{
    mColour = colour;
    emit ColourChanged();
}

void cColourAndTextObject::SetText1(const QString& text)
{
    if (text != mText1)
    {
        mText1 = text;
        emit Text1Changed();
    }
}

void cColourAndTextObject::SetText2(const QString& text)
{
    if (text != mText2)
    {
        mText2 = text;
        emit Text2Changed();
    }
}

void cColourAndTextObject::ConnectToChannel(cChannel* channel, sChannelStripKey key, cChannel* mixChannel)
{
    // The old link goes first; otherwise the previous channel would go on recolouring this
    // control.
    disconnect(mColourConnection);
    mColourConnection = {};
    if (channel != nullptr)
    {
        mColourConnection = connect(channel, &cChannel::ColourChanged, this, &cColourAndTextObject::SetColour);
        // The connection reports later changes only, so the present colour is read here.
        mColour = channel->GetQColour();
    }
    else
    {
        mColour = Qt::transparent;
    }
    emit ColourChanged();
    mChannel = channel;
    mKey = key;
    mMixChannel = mixChannel;
    // Sent once all three members are set; a ColourChanged handler above still sees the previous
    // channel.
    emit channelChanged();
}
