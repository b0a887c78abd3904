#pragma once

// A device on the engine board's SPI interface that a cGenericUSBSPIDriver
// carries traffic for: it says whether it has transfers waiting and performs
// the next one. Called inside the USB manager's start cycles, under its lock;
// not owned by its transport.
class cSPIDeviceDriverBase
{
public:
    cSPIDeviceDriverBase() = default;

    cSPIDeviceDriverBase(const cSPIDeviceDriverBase&) = delete;
    cSPIDeviceDriverBase& operator=(const cSPIDeviceDriverBase&) = delete;

    // kicked: the transport's polling period has elapsed.
    virtual bool TransactionsPending(bool kicked) = 0;
    virtual void DoNextTransaction() = 0;
    virtual ~cSPIDeviceDriverBase() = default;
};
