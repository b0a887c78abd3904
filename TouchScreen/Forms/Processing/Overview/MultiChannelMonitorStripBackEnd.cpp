#include "TouchScreen/Forms/Processing/Overview/MultiChannelMonitorStripBackEnd.h"

cMultiChannelMonitorStripBackEnd::cMultiChannelMonitorStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel)
{
}

void cMultiChannelMonitorStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    mLinks.Apply(remove);
}

void cMultiChannelMonitorStripBackEnd::DestroyDrivers()
{
    mLinks.DestroyDrivers();
}

