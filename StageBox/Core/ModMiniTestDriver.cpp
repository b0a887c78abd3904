/*
 * Walks the module check through four states, at most one step per kick, with WriteMessage and
 * ReadStatusMessage building the requests. USBSetup moves the state from 0 to 1 and from 2 to 3,
 * while the step from 1 to 2 belongs to USBReturn and needs a pending read. State 3 is the end:
 * nothing here goes back to 0.
 */
#include "StageBox/Core/ModMiniTestDriver.h"

#include "Common/RackRequest.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTxFailure = "Error Tx File";
} // namespace

cModMiniTestDriver::cModMiniTestDriver(cUSBManager* usb) : cUSBDriverBase(usb)
{
}

bool cModMiniTestDriver::WriteMessage(ePendrixDefines target, UBYTE value)
{
    const UBYTE request[] = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, UBYTE(target), 0x1D, 0x00, value};
    return RackRequest::Write(mDeviceFile, request, sizeof(request), kTxFailure);
}

bool cModMiniTestDriver::ReadStatusMessage(ePendrixDefines target)
{
    // Differs from the write request in byte 8, counted from 0, and in the last byte, which
    // carries no value here.
    const UBYTE request[] = {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, UBYTE(target), 0x1C, 0x00, 0x00};
    mReadPending = true;
    return RackRequest::Write(mDeviceFile, request, sizeof(request), kTxFailure);
}

bool cModMiniTestDriver::USBSetup()
{
    if (!GetKick())
    {
        return false;
    }
    ClearKick();
    switch (mState)
    {
    case 0:
        WriteMessage(PENDRIX_MODMINI_CONTROL, kTestCode);
        mState = 1;
        return true;
    case 1:
        // Until USBReturn takes the state to 2, a further kick sends the same request again.
        ReadStatusMessage(PENDRIX_MODMINI_STATUS);
        return true;
    case 2:
    {
        const bool passed = mStatus == 0x21 || mStatus == 0x22;
        if (!passed)
        {
            DEBUG_ERR_TRACE("ModMini Status Error");
        }
        WriteMessage(PENDRIX_MODMINI_STATUS, passed ? kPassCode : 0);
        mState = 3;
        return true;
    }
    case 3:
        return false;
    default:
        DEBUG_ERR_TRACE("Unhandled State %d", int(mState));
        return false;
    }
}

void cModMiniTestDriver::USBReturn()
{
    if (mState == 1 && mReadPending)
    {
        // The module's status byte is not read back on this board.
        mStatus = 0;
        mReadPending = false;
        mState = 2;
    }
}
