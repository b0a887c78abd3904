#include "TouchScreen/Forms/Processing/Overview/MultiChannelFXStripBackEnd.h"

cMultiChannelFXStripBackEnd::cMultiChannelFXStripBackEnd(cChannel* channel, const cFXRack& rack, QObject* parent)
    : cMultiChannelStripBackEnd(parent), mChannel(channel), mRack(rack)
{
}

void cMultiChannelFXStripBackEnd::CreateRemoveAllAssignments(bool remove, bool)
{
    mLinks.Apply(remove);
}

void cMultiChannelFXStripBackEnd::DestroyDrivers()
{
    mLinks.DestroyDrivers();
}

void cMultiChannelFXStripBackEnd::InputConfigurationChanged()
{
    if (mLinks.mMade)
    {
        CreateRemoveAllAssignments(true, true);
        CreateRemoveAllAssignments(false, true);
    }
}
