/*
 * Registers a USB driver for one exchange with the processing board, then sets the board ID and
 * unit type from the stored console ID, whatever the board answered.
 */
#include "Surface/Core/SurfaceHardwareDiscovery.h"

#include "Common/Misc/Settings.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr UBYTE kUSBPriority = 32;
} // namespace

cSurfaceHardwareDiscovery::cSurfaceHardwareDiscovery(cUSBManager* manager) : cUSBDriverBase(manager)
{
    AddDriver(kUSBPriority, 0, USB_DRIVER_SURFACE_HARDWARE_DISCOVERY);
    USBStart();
    // The driver serves this one exchange; the object stays on to hold the result.
    RemoveDriver();
    if (nSettings::ReadConsoleID() == nSettings::kHalfSizeConsoleID)
    {
        mProcessingBoardID = kHalfSizeBoardID;
        DEBUG_DIAGNOSTIC_TRACE("Processing Board is Tarquel Pocra (0x%02X)", mProcessingBoardID);
        SetUnitType(TRELON_HALF);
    }
    else
    {
        mProcessingBoardID = kFullSizeBoardID;
        DEBUG_DIAGNOSTIC_TRACE("Processing Board is Tarquel (0x%02X)", mProcessingBoardID);
        SetUnitType(TRELON_FULL);
    }
}

cSurfaceHardwareDiscovery::~cSurfaceHardwareDiscovery() = default;
