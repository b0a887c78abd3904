#pragma once

// The audio clock's driver: it owns "Audio Clock Source" and "PLL Locked
// Source", sets the board's three clock select lines for the chosen source,
// asks the board for the PLL state every 25 kicks and shows the lock on port
// pin 22. Registered with its USB manager while it lives; created and deleted
// by the engine box under the message-poll lock. SetClkConfigByte runs on the
// syscall thread, USBSetup and USBReturn in the USB manager's cycle under its
// lock; the flags they share are atomic.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ClockSourceSelector.h"

#include <atomic>
#include <memory>

class cNonVolatileStorageManager;
class cPLLStatusDriver;
class cUSBManager;

class cClockSourceSelectorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kKickPeriod = 25;
    static constexpr UBYTE kSelectPins[3] = {55, 56, 57};
    static constexpr UBYTE kPLLLockedPin = 22;
    static constexpr int kPLLLocked = 3;
    static constexpr UBYTE kPLLStatusCommand = 0x0E;
    static constexpr UBYTE kPLLStatusFrameLength = 3;

    cClockSourceSelectorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage);
    // Leaves the USB manager, then deletes the selector and the PLL indicator.
    ~cClockSourceSelectorDriver() override;

    bool USBSetup() override;
    void USBReturn() override;

    // Writes the select lines of the source; another value is traced and taken as internal.
    void SetClkConfigByte(eClockSource source);
    // The unit's own sync source number of a clock source.
    static UBYTE GetStageBoxClockSourceFromeClockSource(eClockSource source);
    bool GetPLLLocked() const { return mPLLState.load() == kPLLLocked; }
    int GetPLLState() const { return mPLLState.load(); }
    // Writes the PLL status frame.
    void GetPLLLockedMessage();

    cClockSourceSelector* GetSelector() const { return mSelector.get(); }
    cPLLStatusDriver* GetPLLStatusDriver() const { return mPLLStatusDriver.get(); }

private:
    std::unique_ptr<cPLLStatusDriver> mPLLStatusDriver;
    std::unique_ptr<cClockSourceSelector> mSelector;
    std::atomic<int> mPLLState{0};
    std::atomic<bool> mInternalClock{false};
    std::atomic<bool> mConfigurationPending{false};
    std::atomic<bool> mQueryOutstanding{false};
};
