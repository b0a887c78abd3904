#pragma once

// Two small port-B cards. The Waves card (card ID 18) only writes its
// programming register once. The port-B adapter (card ID 24) carries one of
// the older slot cards: it reads the inner card's ID from the settings and
// builds that card's driver, to which it passes net objects and recall
// filters. Built, set up and destroyed by the port-B manager under the
// message-poll lock; the cycle runs under the USB manager's lock.
#include "Common/OptionCardDriverBase.h"
#include "JVNet/Core/Types.h"

#include <memory>

class cPortBPlusWaves3 : public cOptionCardDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr UBYTE kProgrammingRegister = 0x5F;

    cPortBPlusWaves3(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice);
    ~cPortBPlusWaves3() override;

    bool USBSetup() override;
    void USBReturn() override {}
    bool SetupProgReg();

private:
    UBYTE mProgrammingDevice;
    bool mProgrammingRegisterPending = true;
};

class cPortBAdapter : public cOptionCardDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 21;
    static constexpr UBYTE kProgrammingRegister = 0xFF;

    // Reads the inner card's ID: entry [port index] of "Setup/PendrixOptionCards" for port indexes 0 and
    // 1, entry [port index - 2] of "Setup/SurfaceOptionCards" above them.
    cPortBAdapter(cUSBManager* usb, UBYTE programmingDevice, UBYTE cardDevice, UBYTE portIndex);
    ~cPortBAdapter() override;

    bool USBSetup() override;
    void USBReturn() override;
    // Builds the inner card's driver.
    void SetupCard() override;
    void CreateNetObjects(cNonVolatileStorageManager& storage, UBYTE index) override;
    cNetObject* GetNetObject() override;
    void SetRecallFilter(bool filter) override;
    bool SetupProgReg();

    UBYTE GetInnerCardID() const { return mInnerCardID; }
    cOptionCardDriverBase* GetInnerDriver() const { return mInnerDriver.get(); }

private:
    UBYTE mProgrammingDevice;
    bool mProgrammingRegisterPending = true;
    bool mIDReadRequested = false;
    bool mIDReadInProgress = false;
    bool mIDReadDone = false;
    UBYTE mInnerCardID = 0;
    std::unique_ptr<cOptionCardDriverBase> mInnerDriver;
};
