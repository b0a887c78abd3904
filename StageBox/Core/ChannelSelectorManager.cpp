#include "StageBox/Core/ChannelSelectorManager.h"

cChannelSelectorManager::cChannelSelectorManager() : cNetObject(kName, kNumberOfParameters) {}

cChannelSelectorManager::~cChannelSelectorManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
