#pragma once

// The AES digital I/O's driver: it owns "AES Configurator" and holds the two
// sample-rate configuration bytes and the input converter bypass byte for the
// board. It is never kicked and starts no transfer, so nothing is written.
// Registered with its USB manager while it lives; created and deleted by the
// audio core under the message-poll lock; the bytes are set on the syscall
// thread and are atomic for the USB manager's cycle.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AESConfigurator.h"

#include <atomic>
#include <memory>

class cNonVolatileStorageManager;
class cUSBManager;

class cAESConfiguratorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;

    cAESConfiguratorDriver(cUSBManager* usb, cNonVolatileStorageManager& storage);
    ~cAESConfiguratorDriver() override;

    bool USBSetup() override { return mTransferState.load() != 0; }
    void USBReturn() override {}

    // Another rate is traced and gives the 96 kHz bytes.
    void SetAESSampleRateConfigBit(eAESSampleRate rate);
    void SetInputSRCBypassBit(bool bypass) { mInputSRCBypass.store(UBYTE(bypass ? 1 : 0)); }
    void UpdateAESConfig() {}
    void SetOutputSRCBypass() {}

    UBYTE GetFirstConfigurationByte() const { return mFirstByte.load(); }
    UBYTE GetSecondConfigurationByte() const { return mSecondByte.load(); }
    UBYTE GetInputSRCBypassByte() const { return mInputSRCBypass.load(); }

    cAESConfigurator* GetConfigurator() const { return mConfigurator.get(); }

private:
    std::unique_ptr<cAESConfigurator> mConfigurator;
    std::atomic<int> mTransferState{0};
    std::atomic<UBYTE> mFirstByte{0};
    std::atomic<UBYTE> mSecondByte{0};
    std::atomic<UBYTE> mInputSRCBypass{0};
};
