#include "StageBox/Core/ChannelMapper.h"

cChannelMapper::cChannelMapper() : cNetObject(kName, kNumberOfParameters) {}

cChannelMapper::~cChannelMapper()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
