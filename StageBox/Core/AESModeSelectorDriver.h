#pragma once

// The USB driver of the unit's own AES interface mode; it owns the "AES Mode
// Setup" net object. It never starts a transfer, so no request is written.
// Registered with its USB manager while it lives. Created by the audio core
// under the message-poll lock and owned by it; its mode is set on the syscall
// thread and read in the USB manager's cycle under that manager's lock.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <memory>

class cAESModeSelector;
class cNonVolatileStorageManager;
class cUSBManager;

// 32 bits wide where it is kept; 0 and 1 are the modes handled.
enum eAESMode : SLONG
{
    AES_MODE_0 = 0,
    AES_MODE_1 = 1,
};

class cAESModeSelectorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kUSBAddress = 21;

    cAESModeSelectorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage);
    // Leaves the USB manager, then deletes the selector.
    ~cAESModeSelectorDriver() override;

    // True while a transfer is under way: never so far.
    bool USBSetup() override;
    void USBReturn() override;

    // Mode 1 sets the mode flag, mode 0 clears it; another mode is traced and clears it. Refused,
    // with a trace, while a transfer is under way.
    void SetAESModeConfigByte(eAESMode mode);
    bool GetAESModeFlag() const { return mAESModeFlag.load(); }

    cAESModeSelector* GetSelector() const { return mSelector.get(); }

private:
    std::atomic<SLONG> mState{0};
    std::atomic<bool> mAESModeFlag{false};
    std::unique_ptr<cAESModeSelector> mSelector;
};
