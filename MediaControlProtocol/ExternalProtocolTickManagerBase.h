#pragma once

// What a connection handler of the media-control library keeps whatever the
// operating system: its event sink, the two intervals and the two running
// flags. The intervals are plain values written by the setters from any
// thread; the tick thread reads its interval at every wait, the timer thread
// its own once at its start.
#include "MediaControlProtocol/ExternalProtocolTick.h"

#include <atomic>
#include <cstdint>

class cExternalProtocolTickManagerBase
{
public:
    cExternalProtocolTickManagerBase(cExternalProtocolTick& sink, int32_t tickMilliseconds)
        : mSink(sink), mTickInterval(tickMilliseconds)
    {
    }
    virtual ~cExternalProtocolTickManagerBase() = default;

    cExternalProtocolTickManagerBase(const cExternalProtocolTickManagerBase&) = delete;
    cExternalProtocolTickManagerBase& operator=(const cExternalProtocolTickManagerBase&) = delete;

    virtual void RunTickThread() = 0;
    virtual void StopTickThread() = 0;
    virtual void RunTimerThread() = 0;
    virtual void StopTimerThread() = 0;
    virtual void AddResourceHandleToReadReadyMonitorList(int32_t) {}
    virtual void AddResourceHandleToSendReadyMonitorList(int32_t) {}
    virtual void RemoveResourceHandleFromReadReadyMonitorList(int32_t) {}
    virtual void RemoveResourceHandleFromSendReadyMonitorList(int32_t) {}
    virtual void PolledUpdateLoop() = 0;
    virtual void TimerLoop() = 0;

    void SetTickInterval(int32_t milliseconds) { mTickInterval = milliseconds; }
    void SetTimerInterval(int32_t milliseconds) { mTimerInterval = milliseconds; }

protected:
    cExternalProtocolTick& mSink;
    // Atomic only so that a setter on another thread is no data race; no ordering is implied.
    std::atomic<int32_t> mTickInterval;
    std::atomic<bool> mTickThreadRunning{false};
    std::atomic<int32_t> mTimerInterval{1000};
    std::atomic<bool> mTimerThreadRunning{false};
};
