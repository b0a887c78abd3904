#include "StageBox/Core/MixFPGAHSLinkStatusDriver.h"

#include "Common/RackRequest.h"

namespace
{
constexpr UBYTE kPriority = 21;
constexpr UBYTE kKickPeriod = 250;
constexpr const char* kTxFailure = "Error Tx File";
} // namespace

cMixFPGAHSLinkStatusDriver::cMixFPGAHSLinkStatusDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
    AddDriver(kPriority, kKickPeriod, USB_DRIVER_MIX_FPGA_HS_LINK_STATUS);
}

cMixFPGAHSLinkStatusDriver::~cMixFPGAHSLinkStatusDriver()
{
    RemoveDriver();
}

void cMixFPGAHSLinkStatusDriver::SetPortBPresence(UBYTE presence)
{
    mPortBPresence = presence;
    mChanged = true;
}

void cMixFPGAHSLinkStatusDriver::SetExpanderPresence(bool present)
{
    mExpanderPresence = present;
    mChanged = true;
}

UBYTE cMixFPGAHSLinkStatusDriver::GetLEDMask() const
{
    UBYTE mask = mExpanderPresence ? 0x07 : 0x03;
    mask = UBYTE(mask | ((mPortBPresence & 0x01) << 3) | ((mPortBPresence & 0x02) << 3));
    return mask;
}

bool cMixFPGAHSLinkStatusDriver::SetLEDMask()
{
    const UBYTE request[] = {0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x3E,
                             0x01, 0x00, 0xE1, 0x00, 0x80, 0x00, GetLEDMask()};
    return RackRequest::Write(mDeviceFile, request, sizeof(request), kTxFailure, false);
}

bool cMixFPGAHSLinkStatusDriver::ReadStatus()
{
    const UBYTE request[24] = {0x00, 0x18, 0x02, 0x00, 0x00, 0x00, 0x0E, 0x3E, 0x00, 0x00, 0xE0, 0x00, 0x80};
    return RackRequest::Write(mDeviceFile, request, sizeof(request), kTxFailure, false);
}

void cMixFPGAHSLinkStatusDriver::USBReturn()
{
    if (mState == 0)
    {
        mState = 1;
        mChanged = false;
    }
    else if (mState == 1 && mChanged)
    {
        mState = 0;
    }
}
