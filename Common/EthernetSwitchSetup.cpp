/*
 * Sends management commands to the switch as 8-byte requests through the USB device file and takes
 * back 2-byte answers. SMICommand builds the command word and ReadWriteGSwitchSMI frames and
 * writes it. Setup and port changes write register 1, then request a read of it, and only then
 * call ReadAnswer.
 */
#include "Common/EthernetSwitchSetup.h"

#include "Common/RackRequest.h"

#include "JVNet/Core/Trace.h"

namespace
{
constexpr const char* kTxFailure = "Error Tx File";
constexpr UBYTE kSetupDevice = 0x16;
constexpr UBYTE kPhyDevice = 0x1C;
constexpr UBYTE kPortDevices[] = {0x12, 0x11};
constexpr UWORD kSetupValue = 0xC013;
constexpr UWORD kPortEnabled = 0x0003;
constexpr UWORD kPortDisabled = 0x0010;
} // namespace

cEthernetSwitchSetup::cEthernetSwitchSetup(cUSBManager* usb) : cUSBDriverBase(usb)
{
    ReadWriteGSwitchSMI(kSetupValue, SMICommand(true, kSetupDevice, 1));
    ReadWriteGSwitchSMI(0, SMICommand(false, kSetupDevice, 1));
    ReadAnswer();
}

UWORD cEthernetSwitchSetup::SMICommand(bool write, UBYTE device, UBYTE reg)
{
    const UWORD operation = write ? 0x1 : 0x2;
    // Device and register are cut to 5 bits each. Writing register 1 of device 0x16 gives 0x9000 +
    // 0x0400 + 0x02C0 + 1 = 0x96C1; reading it gives 0x9AC1.
    return UWORD(0x8000 | 0x1000 | (operation << 10) | ((device & 0x1F) << 5) | (reg & 0x1F));
}

bool cEthernetSwitchSetup::ReadWriteGSwitchSMI(UWORD data, UWORD command)
{
    // Data and command go high byte first: the constructor's first request ends in C0 13 96 C1.
    const UBYTE request[kRequestLength] = {0x00,
                                           UBYTE(kRequestLength),
                                           0x11,
                                           0x10,
                                           UBYTE(data >> 8),
                                           UBYTE(data),
                                           UBYTE(command >> 8),
                                           UBYTE(command)};
    return RackRequest::Write(mDeviceFile, request, sizeof(request), kTxFailure, false);
}

bool cEthernetSwitchSetup::ReadWriteGSwitchSMIPhy(UWORD data, UWORD phyCommand)
{
    const bool dataWritten = ReadWriteGSwitchSMI(data, SMICommand(true, kPhyDevice, 0x19));
    // Standing left of the &&, the command is sent even if the data write failed; the result is
    // true only when both succeeded.
    return ReadWriteGSwitchSMI(phyCommand, SMICommand(true, kPhyDevice, 0x18)) && dataWritten;
}

bool cEthernetSwitchSetup::GetPortEnabledState(UBYTE port) const
{
    return port < kPorts && mPortEnabled[port].load();
}

void cEthernetSwitchSetup::SetPortEnabledState(UBYTE port, bool enabled)
{
    if (port < kPorts)
    {
        mPortEnabled[port].store(enabled);
    }
    // The one-byte elements make sizeof their count: port 0 goes to device 0x12, port 1 to 0x11,
    // and a higher one ends here.
    if ((mSwitchMode != 1 && mSwitchMode != 3) || port >= sizeof(kPortDevices))
    {
        return;
    }
    const UBYTE device = kPortDevices[port];
    ReadWriteGSwitchSMI(enabled ? kPortEnabled : kPortDisabled, SMICommand(true, device, 1));
    ReadWriteGSwitchSMI(0, SMICommand(false, device, 1));
    ReadAnswer();
}

void cEthernetSwitchSetup::ReadAnswer()
{
    UBYTE answer[kAnswerLength] = {};
    // A failed read leaves the previous answer in place.
    if (RackRequest::Read(mDeviceFile, answer, sizeof(answer), "Switch answer short"))
    {
        mLastAnswer = UWORD((answer[0] << 8) | answer[1]);
    }
}

void cEthernetSwitchSetup::USBReturn()
{
    // Starting from 1, the first return only moves the state to 2 and the second reads an answer,
    // so two returns make one read.
    switch (mReplyState)
    {
    case 2:
        ReadAnswer();
        mReplyState = 1;
        break;
    case 1:
        mReplyState = 2;
        break;
    default:
        DEBUG_ERR_TRACE("USB Return in Unknown State %d", int(mReplyState));
        break;
    }
}
