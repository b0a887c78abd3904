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

bool cKessrinStatusManager::AreAnyKessrinDevicesPresent() const
{
    for (const sKessrinDeviceStatus& device : mDevices)
    {
        if (device.mPresent && GetNumberOfCards(device.mProductType) > 0)
        {
            return true;
        }
    }
    return false;
}

bool cKessrinStatusManager::GetIsPZPresent() const
{
    return false;
}

bool cKessrinStatusManager::IsAnalogueInputCard(UBYTE, UWORD) const
{
    return false;
}

bool cKessrinStatusManager::IsDigitalInputCard(UBYTE, UWORD) const
{
    return false;
}

bool cKessrinStatusManager::IsAudioSourcedFromKessrinLocation(eKessrinLocation location, UBYTE sourceType)
{
    // The audio source types of the two I/O port inputs and the PZ port inputs.
    constexpr UBYTE kIOPort1Input = 1;
    constexpr UBYTE kIOPort2Input = 2;
    constexpr UBYTE kPZInput = 3;
    switch (sourceType)
    {
    case kIOPort1Input:
        return location == KESSRIN_LOCATION_IO_PORT_1;
    case kIOPort2Input:
        return location == KESSRIN_LOCATION_IO_PORT_2;
    case kPZInput:
        return location == KESSRIN_LOCATION_ULVRIN_PORT;
    default:
        return false;
    }
}

bool cKessrinStatusManager::IsDualMasterDevicePresent() const
{
    // The dual-master products are types 10 to 12.
    const SLONG type = mDevices[0].mProductType;
    return mDevices[0].mPresent && type >= 10 && type <= 12;
}

UBYTE cKessrinStatusManager::GetNumberOfInputsPerCard(eAudioRackProductType)
{
    return 0;
}

UBYTE cKessrinStatusManager::GetNumberOfCards(eAudioRackProductType)
{
    return 0;
}

bool cKessrinStatusManager::CardHasDigitalAssistance(UBYTE)
{
    return false;
}
