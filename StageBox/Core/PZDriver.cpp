#include "StageBox/Core/PZDriver.h"

#include "JVNet/Core/Trace.h"

cPZDriver::cPZDriver(cUSBManager* usb, cNonVolatileStorageManager& storage)
    : cKessrinDriverBase(usb, kName, storage, kUnitNumber)
{
    mTransmitBufferAddress = kTransmitBufferAddress;
    mReceiveStatusAddress = kReceiveStatusAddress;
    GetDeviceManager()->SetParent(this);
    // Which ports are up is the first thing the link needs to know.
    TriggerGetLocalStatus();
    AddDriver(kUSBAddress, 1, USB_DRIVER_PZ);
}

cPZDriver::~cPZDriver()
{
    RemoveDriver();
}

bool cPZDriver::USBSetup()
{
    const bool newTick = GetKick();
    if (newTick)
    {
        ClearKick();
    }
    mReadingLocalStatus = false;
    if (GetDeviceManager()->SetupUSBMessageIfRequired(newTick))
    {
        return true;
    }
    if (mGetLocalStatus.exchange(false))
    {
        mReadingLocalStatus = ReadLocalStatus(kLocalStatusAddress, kLocalStatusLength);
        return mReadingLocalStatus;
    }
    return false;
}

void cPZDriver::USBReturn()
{
    if (!TransactionExpectsData())
    {
        return;
    }
    UBYTE bytes[80] = {};
    const UBYTE count = GetExpectedReplyLength();
    if (count > sizeof(bytes) || !ReadReply(bytes, count))
    {
        return;
    }
    if (mReadingLocalStatus)
    {
        DecodeLocalStatus(bytes, count);
        return;
    }
    GetDeviceManager()->ProcessKessrinReturnBytes(bytes, count);
}

void cPZDriver::DecodeLocalStatus(const UBYTE* bytes, UBYTE count)
{
    // After the transport's four bytes: a bit per local link port that is up.
    if (count < 5)
    {
        DEBUG_ERR_TRACE("Expander link status of %d bytes is too short", int(count));
        return;
    }
    bool anyWasUp = false;
    bool anyIsUp = false;
    for (UBYTE port = 0; port < kNumberOfLocalLinks; ++port)
    {
        anyWasUp = anyWasUp || IsLinkUp(port);
        const bool up = ((bytes[4] >> port) & 1u) != 0;
        anyIsUp = anyIsUp || up;
        SetLinkUp(port, up);
    }
    if (anyIsUp && GetProtocol() == SNAKE_PROTOCOL_UNKNOWN)
    {
        SetProtocol(SNAKE_PROTOCOL_KESSRIN);
    }
    if (anyWasUp && !anyIsUp)
    {
        GetDeviceManager()->LinkDown();
    }
}

bool cPZDriver::RequestSnakeProtocolChange(eSnakeProtocol protocol)
{
    if (GetProtocol() == protocol)
    {
        return false;
    }
    SetProtocol(protocol);
    return true;
}

void cPZDriver::UpdateDigitalGain(UWORD port)
{
    if (port < kNumberOfPorts)
    {
        mDigitalTrim[port] = SWORD(GetMicPreLookup(UBYTE(port), GetGain(UBYTE(port))) >> 16);
    }
}
