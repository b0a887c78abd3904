#include "Common/FPGARouterUSBDriver.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr UBYTE kFPGARouterIdentifier = 43;
} // namespace

cFPGARouterUSBDriver::cFPGARouterUSBDriver(cUSBManager* usb, UWORD mapSize, UBYTE device, UBYTE, UWORD baseAddress,
                                           bool extendedHeader, UBYTE)
    : cUSBDriverBase(usb), mMapSize(mapSize), mDevice(device), mBaseAddress(baseAddress), mExtendedHeader(extendedHeader),
      mChannelMap(mapSize, 0)
{
    AddDriver(kUSBAddress, 0, eUSBDriverIdentifier(kFPGARouterIdentifier));
}

cFPGARouterUSBDriver::~cFPGARouterUSBDriver()
{
    RemoveDriver();
}

void cFPGARouterUSBDriver::UpdateSequenceRAM(const UWORD*)
{
}

void cFPGARouterUSBDriver::WriteChannelMap(UWORD index, ULONG value)
{
    if (index >= mMapSize)
    {
        DEBUG_ERR_TRACE("Router map entry %d is beyond the map of %d", int(index), int(mMapSize));
        return;
    }
    mChannelMap[index] = value;
    ++mWrites;
}

ULONG cFPGARouterUSBDriver::GetChannelMapValue(UWORD index) const
{
    return index < mMapSize ? mChannelMap[index] : 0;
}
