#pragma once

// The media-control library's connection handler over POSIX. The tick thread
// waits in poll on the registered descriptors and on a wake-up pipe, raises
// TickEvent every cycle and reports each descriptor's readiness and errors;
// the timer thread raises TimerEvent every timer interval.
//
// The monitor list belongs to the tick thread alone. The four list
// operations queue their change under the monitor lock from any thread and
// write a wake-up byte; the tick thread applies the queue at the end of each
// cycle. No event is raised under the lock. The pipe's ends are non-blocking:
// a full pipe already holds a wake-up. Starts and stops come from threads
// other than the two it stops.
#include "MediaControlProtocol/ExternalProtocolTickManagerBase.h"

#include <poll.h>
#include <pthread.h>

#include <mutex>
#include <string>
#include <vector>

class cExternalProtocolPolledConnectionHandlerPosix : public cExternalProtocolTickManagerBase
{
public:
    static constexpr short kErrorMask = short(0xF7F8);
    static constexpr unsigned char kListChanged = 1;
    static constexpr unsigned char kWakeUp = 2;
    // After a failing poll (other than an interrupted one) the loop waits this long and tries again.
    static constexpr int kPollRetryMilliseconds = 20;

    cExternalProtocolPolledConnectionHandlerPosix(cExternalProtocolTick& sink, int32_t tickMilliseconds);
    ~cExternalProtocolPolledConnectionHandlerPosix() override;

    // 0, or -1 when the pipe cannot be made (written to standard error).
    int32_t InitialiseNetworkHandler();

    void RunTickThread() override;
    void StopTickThread() override;
    void RunTimerThread() override;
    void StopTimerThread() override;
    void AddResourceHandleToReadReadyMonitorList(int32_t handle) override;
    void AddResourceHandleToSendReadyMonitorList(int32_t handle) override;
    void RemoveResourceHandleFromReadReadyMonitorList(int32_t handle) override;
    void RemoveResourceHandleFromSendReadyMonitorList(int32_t handle) override;
    void PolledUpdateLoop() override;
    void TimerLoop() override;

    void FlagMessageToSend();
    static std::string DecodeMonitorError(unsigned short events);

    // Tests: the monitor list's entries after the handler's own (read on the tick thread or while it is stopped).
    std::vector<pollfd> MonitoredEntries() const;

private:
    void Queue(std::vector<pollfd>& list, int32_t handle, short events);
    // Under the monitor lock.
    void WriteWakeUp(unsigned char byte);
    void ReportEvents();
    void ApplyPending();

    // A thread on normal scheduling whatever the starting thread runs on; joined by Join.
    struct sThread
    {
        pthread_t mHandle{};
        bool mJoinable = false;
    };
    static void Start(sThread& thread, void* (*body)(void*), void* argument);
    static void Join(sThread& thread);
    static void* TickThreadBody(void* handler);
    static void* TimerThreadBody(void* handler);

    sThread mTickThread;
    sThread mTimerThread;
    mutable std::mutex mMonitorLock;
    std::vector<pollfd> mMonitorList;
    std::vector<pollfd> mPendingAdditions;
    std::vector<pollfd> mPendingRemovals;
    int mWakeRead = -1;
    int mWakeWrite = -1;
    uint32_t mInternalEntries = 0;
    bool mPollFailing = false;
};
