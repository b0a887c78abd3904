#include "Common/KessrinStatusManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Trace.h"

cKessrinStatusManager::cKessrinStatusManager(cKessrinStatusManagerParent* parent, eKessrinLocation location,
                                             const char* name, UWORD numberOfParameters)
    : cNetObject(name, numberOfParameters, false, false), mParent(parent), mLocation(location)
{
}

cKessrinStatusManager::~cKessrinStatusManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cKessrinStatusManager::CreateAssignments(const char* sourceName)
{
    for (UWORD position = 0; position < kNumberOfDevices; ++position)
    {
        cAudioDriver::QueueLinkCommand(sourceName, UWORD(kSourceFirstParameter + position), GetName(),
                                       UWORD(PARAMETER_BASE + position), false, true, false);
    }
}

const cKessrinStatusManager::sKessrinDeviceStatus& cKessrinStatusManager::GetDeviceStatus(UBYTE position) const
{
    if (position >= kNumberOfDevices)
    {
        DEBUG_ERR_TRACE("Unknown Device %d", position);
        return mDevices[0];
    }
    return mDevices[position];
}
