#pragma once

// Decides what surface this is (full-size or half-size) and with it the
// layout every surface driver reads: it asks the processing board once at
// construction, then takes the unit type from "Setup/ConsoleID" (3 half-size,
// anything else full-size). The surface makes and owns it under the
// message-poll lock; read freely afterwards.
#include "Common/SurfaceHardwareDiscoveryBase.h"
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

class cUSBManager;

class cSurfaceHardwareDiscovery : public cSurfaceHardwareDiscoveryBase, public cUSBDriverBase
{
public:
    static constexpr UBYTE kFullSizeBoardID = 0xC8;
    static constexpr UBYTE kHalfSizeBoardID = 0xCA;

    explicit cSurfaceHardwareDiscovery(cUSBManager* manager);
    ~cSurfaceHardwareDiscovery() override;

    // Asks until the board has answered.
    bool USBSetup() override { return !mBoardAnswered; }
    void USBReturn() override { mBoardAnswered = true; }

    UBYTE GetProcessingBoardID() const { return mProcessingBoardID; }
    bool HasBoardAnswered() const { return mBoardAnswered; }

private:
    UBYTE mProcessingBoardID = 0;
    bool mBoardAnswered = false;
};
