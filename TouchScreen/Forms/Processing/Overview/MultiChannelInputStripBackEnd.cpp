#include "TouchScreen/Forms/Processing/Overview/MultiChannelInputStripBackEnd.h"

cMultiChannelInputStripBackEnd::cMultiChannelInputStripBackEnd(cChannel* channel, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel)
{
}

void cMultiChannelInputStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    mLinks.Apply(remove);
}

void cMultiChannelInputStripBackEnd::DestroyDrivers()
{
    mLinks.DestroyDrivers();
}

void cMultiChannelInputStripBackEnd::InputConfigurationChanged()
{
    if (mLinks.mMade)
    {
        CreateRemoveAllAssignments(true, true);
        CreateRemoveAllAssignments(false, true);
    }
}
