#pragma once

// The power-supply status driver: it owns "Pendrix PSU Status" and samples the
// board's power-supply line (port pin 46) every 25 kicks; it starts no
// transfer. Registered with its USB manager while it lives; created and
// deleted by the engine box under the message-poll lock; USBSetup runs in the
// USB manager's cycle under its lock and the sample is atomic.
#include "Common/USBDriverBase.h"
#include "JVNet/Core/Types.h"

#include <atomic>
#include <memory>

class cPSUStatusMonitor;
class cUSBManager;

class cPSUStatusMonitorDriver : public cUSBDriverBase
{
public:
    static constexpr UBYTE kPriority = 21;
    static constexpr UBYTE kKickPeriod = 25;
    static constexpr UBYTE kPSULinePin = 46;

    explicit cPSUStatusMonitorDriver(cUSBManager* usb);
    ~cPSUStatusMonitorDriver() override;

    bool USBSetup() override;
    void USBReturn() override {}

    UBYTE GetSampledLine() const { return mSampledLine.load(); }
    cPSUStatusMonitor* GetMonitor() const { return mMonitor.get(); }

private:
    std::unique_ptr<cPSUStatusMonitor> mMonitor;
    std::atomic<UBYTE> mSampledLine{0};
};
