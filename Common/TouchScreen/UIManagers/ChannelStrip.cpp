/*
 * Holds a strip's back end handle and announces a replacement only when the new handle differs.
 */
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"

#include <utility>

cChannelStrip::cChannelStrip(int stripIndex, cMultiChannelStripBackEndPtr backEnd, QObject* parent)
    : QObject(parent), mStripIndex(stripIndex), mBackEnd(std::move(backEnd))
{
}

cChannelStrip::~cChannelStrip() = default;

void cChannelStrip::SetChannelBackend(cMultiChannelStripBackEndPtr ChannelBackend)
{
    if (ChannelBackend == mBackEnd)
    {
        return;
    }
    mBackEnd = std::move(ChannelBackend);
    // Emitted after the member is set, so a directly connected slot calling GetChannelBackend gets
    // the new one.
    emit channelBackendChanged(mBackEnd);
}
