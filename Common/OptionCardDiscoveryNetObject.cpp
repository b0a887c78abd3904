#include "Common/OptionCardDiscoveryNetObject.h"

cOptionCardDiscoveryNetObject::cOptionCardDiscoveryNetObject(const char* name, UBYTE slots, UBYTE firstSlotIndex,
                                                             const UBYTE* cardIDs)
    : cNetObject(name, kNumberOfParameters, false, false), mFirstSlotIndex(firstSlotIndex),
      mCardIDs(cardIDs, cardIDs + slots)
{
}

cOptionCardDiscoveryNetObject::~cOptionCardDiscoveryNetObject()
{
    if (IsRegistered())
    {
        Unregister();
    }
}
