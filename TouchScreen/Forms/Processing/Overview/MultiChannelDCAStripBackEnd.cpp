#include "TouchScreen/Forms/Processing/Overview/MultiChannelDCAStripBackEnd.h"

cMultiChannelDCAStripBackEnd::cMultiChannelDCAStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel)
{
}

void cMultiChannelDCAStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    mLinks.Apply(remove);
}

void cMultiChannelDCAStripBackEnd::DestroyDrivers()
{
    mLinks.DestroyDrivers();
}

