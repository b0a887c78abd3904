#include "TouchScreen/Forms/Processing/Overview/MultiChannelMixOutputStripBackEnd.h"

cMultiChannelMixOutputStripBackEnd::cMultiChannelMixOutputStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel)
{
}

void cMultiChannelMixOutputStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    mLinks.Apply(remove);
}

void cMultiChannelMixOutputStripBackEnd::DestroyDrivers()
{
    mLinks.DestroyDrivers();
}

