#pragma once

// The word clock output's driver: it owns "Word Clock Out" and holds the
// configuration byte of the chosen frequency for the board; a new byte only
// ends in an empty transfer, no frame is written. Registered with its USB
// manager while it lives; created and deleted by the engine box under the
// message-poll lock. The byte is set on the syscall thread and read in the USB
// manager's cycle under its lock; both fields are atomic.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/WordClockOutSelector.h"

#include <atomic>
#include <memory>

class cNonVolatileStorageManager;
class cUSBManager;

class cWordClockOutSelectorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kKickPeriod = 20;

    cWordClockOutSelectorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage);
    ~cWordClockOutSelectorDriver() override;

    bool USBSetup() override;
    void USBReturn() override {}

    // Another value than 1 to 3 is traced and gives 0x00.
    void SetWordClkOutConfigByte(eWordClockOut value);
    void SetWordClkOutSelection() {}
    UBYTE GetConfigurationByte() const { return mConfigurationByte.load(); }
    bool IsConfigurationPending() const { return mConfigurationPending.load(); }

    cWordClockOutSelector* GetSelector() const { return mSelector.get(); }

private:
    std::unique_ptr<cWordClockOutSelector> mSelector;
    std::atomic<bool> mConfigurationPending{false};
    std::atomic<UBYTE> mConfigurationByte{0};
};
