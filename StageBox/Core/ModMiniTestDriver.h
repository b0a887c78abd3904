#pragma once

// The rack's test module check: on kicks it writes the test code, reads the
// module's status and writes the pass code or 0. The engine box creates it
// but does not register it, so no cycle reaches it unless its owner asks.
// Runs inside the USB manager's cycle, under its lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

enum ePendrixDefines : UBYTE
{
    PENDRIX_MODMINI_CONTROL = 0x1C,
    PENDRIX_MODMINI_STATUS = 0x0E,
};

class cModMiniTestDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kTestCode = 0xF6;
    static constexpr UBYTE kPassCode = 0xDB;

    explicit cModMiniTestDriver(cUSBManager* usb);

    bool USBSetup() override;
    void USBReturn() override;

    bool WriteMessage(ePendrixDefines target, UBYTE value);
    bool ReadStatusMessage(ePendrixDefines target);

    ULONG GetState() const { return mState; }
    UBYTE GetStatus() const { return mStatus; }
    bool GetReadPending() const { return mReadPending; }

private:
    ULONG mState = 0;
    bool mReadPending = false;
    UBYTE mStatus = 255;
};
