/*
 * Two threads serve one sink: the first waits in poll and turns descriptor readiness into sink
 * events, the second sleeps and raises a periodic timer event. Callers hand over descriptor
 * changes through two pending lists and a byte in a pipe, which ends the wait early; the changes
 * reach the polled list only after the cycle's events have been reported. Two atomic flags both
 * refuse a second start and end the loops. A stop clears its flag first and then joins, and
 * destruction stops both threads before the pipe is closed.
 */
#include "MediaControlProtocol/ExternalProtocolPolledConnectionHandlerPosix.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <system_error>
#include <thread>

namespace
{
// Taken from the system clock, so successive values can step backwards when that clock is set.
int64_t WallClockMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

struct sFlagText
{
    unsigned short mFlag;
    const char* mText;
};
// DecodeMonitorError walks the table from top to bottom, so this order is the order of the names
// in its text; a bit without an entry adds nothing.
constexpr sFlagText kFlagTexts[] = {
    {POLLIN, " [POLLIN: Data read ready] "},
    {POLLPRI, " [POLLPRI: Urgent data read ready] "},
    {POLLOUT, " [POLLOUT: Data write ready] "},
    {POLLERR, " [POLLERR: Poll error] "},
    {POLLHUP, " [POLLHUP: Connection hangup] "},
    {POLLNVAL, " [POLLNVAL: Invalid request, device connection not open] "},
    {POLLRDNORM, " [POLLRDNORM: Data read ready] "},
    {POLLRDBAND, " [POLLRDBAND: Priority band data ready] "},
    {POLLWRNORM, " [POLLWRNORM: Data write ready] "},
    {POLLWRBAND, " [POLLWRBAND: Priority data write ready] "},
};
} // namespace

cExternalProtocolPolledConnectionHandlerPosix::cExternalProtocolPolledConnectionHandlerPosix(
    cExternalProtocolTick& sink, int32_t tickMilliseconds)
    : cExternalProtocolTickManagerBase(sink, tickMilliseconds)
{
    // A failure does not stop construction: both pipe ends stay -1, wake-ups are skipped, and
    // queued changes then wait until poll ends for another reason, such as its timeout.
    InitialiseNetworkHandler();
}

cExternalProtocolPolledConnectionHandlerPosix::~cExternalProtocolPolledConnectionHandlerPosix()
{
    // Both threads use members of this class, so they have to be joined here, before the pipe is
    // closed and before the base destructor runs.
    StopTimerThread();
    StopTickThread();
    if (mWakeRead != -1)
    {
        close(mWakeRead);
    }
    if (mWakeWrite != -1)
    {
        close(mWakeWrite);
    }
}

int32_t cExternalProtocolPolledConnectionHandlerPosix::InitialiseNetworkHandler()
{
    int ends[2];
    if (pipe(ends) != 0)
    {
        std::cerr << "cSennheiserMediaControlDeviceManager:: Initialising network handler failed: "
                  << strerror(errno) << std::endl;
        return -1;
    }
    // Writers hold the monitor lock while they write, so a blocking end could stall them on a full
    // pipe. Close-on-exec keeps both ends out of programs started by exec.
    for (int end : ends)
    {
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    mWakeRead = ends[0];
    mWakeWrite = ends[1];
    // The pipe takes index 0 and mInternalEntries becomes 1. Loops over registered descriptors
    // start at that index, so the pipe is neither reported to the sink nor removed. Without a pipe
    // the count stays 0 and registered descriptors start at the front.
    mMonitorList.insert(mMonitorList.begin(), pollfd{mWakeRead, POLLIN, 0});
    mInternalEntries = 1;
    return 0;
}

void cExternalProtocolPolledConnectionHandlerPosix::WriteWakeUp(unsigned char byte)
{
    if (mWakeWrite == -1)
    {
        return;
    }
    // A full pipe (EAGAIN) already holds a wake-up for the tick thread.
    ssize_t written;
    // A signal can interrupt the write before the byte is stored, so that one failure is repeated.
    do
    {
        written = write(mWakeWrite, &byte, 1);
    } while (written < 0 && errno == EINTR);
}

void cExternalProtocolPolledConnectionHandlerPosix::Queue(std::vector<pollfd>& list, int32_t handle, short events)
{
    // Zero and negative handles are dropped without a message, so descriptor 0 cannot be monitored
    // through the list operations.
    if (handle <= 0)
    {
        return;
    }
    std::lock_guard<std::mutex> guard(mMonitorLock);
    // Duplicates are accepted here; ApplyPending folds them into one entry per descriptor.
    list.push_back(pollfd{handle, events, 0});
    WriteWakeUp(kListChanged);
}

void cExternalProtocolPolledConnectionHandlerPosix::AddResourceHandleToReadReadyMonitorList(int32_t handle)
{
    Queue(mPendingAdditions, handle, POLLIN);
}

// One request brings one report: ReportEvents clears POLLOUT after the event, so a further event
// needs a further call.
void cExternalProtocolPolledConnectionHandlerPosix::AddResourceHandleToSendReadyMonitorList(int32_t handle)
{
    Queue(mPendingAdditions, handle, POLLOUT);
}

void cExternalProtocolPolledConnectionHandlerPosix::RemoveResourceHandleFromReadReadyMonitorList(int32_t handle)
{
    Queue(mPendingRemovals, handle, POLLIN);
}

void cExternalProtocolPolledConnectionHandlerPosix::RemoveResourceHandleFromSendReadyMonitorList(int32_t handle)
{
    Queue(mPendingRemovals, handle, POLLOUT);
}

// Queues no change; the byte alone ends the current wait, so the next TickEvent comes before the
// interval has run out.
void cExternalProtocolPolledConnectionHandlerPosix::FlagMessageToSend()
{
    std::lock_guard<std::mutex> guard(mMonitorLock);
    WriteWakeUp(kWakeUp);
}

std::string cExternalProtocolPolledConnectionHandlerPosix::DecodeMonitorError(unsigned short events)
{
    std::string text;
    for (const sFlagText& flag : kFlagTexts)
    {
        // Several bits may be set at once: POLLERR | POLLHUP gives both texts one after the other,
        // and 0 gives an empty string.
        if ((events & flag.mFlag) != 0)
        {
            text += flag.mText;
        }
    }
    return text;
}

std::vector<pollfd> cExternalProtocolPolledConnectionHandlerPosix::MonitoredEntries() const
{
    return std::vector<pollfd>(mMonitorList.begin() + mInternalEntries, mMonitorList.end());
}

// Created with normal scheduling, not inherited: the starting thread may run round-robin.
void cExternalProtocolPolledConnectionHandlerPosix::Start(sThread& thread, void* (*body)(void*), void* argument)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Without explicit scheduling, pthread_create may ignore the policy and priority set below and
    // copy those of the calling thread.
    pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attributes, SCHED_OTHER);
    sched_param parameter{};
    parameter.sched_priority = 0;
    pthread_attr_setschedparam(&attributes, &parameter);
    int result = pthread_create(&thread.mHandle, &attributes, body, argument);
    pthread_attr_destroy(&attributes);
    if (result != 0)
    {
        // Should the explicit attributes be refused, default ones are tried, and the thread may
        // then inherit the starter's scheduling. Only a failure of this second attempt is thrown.
        result = pthread_create(&thread.mHandle, nullptr, body, argument);
    }
    if (result != 0)
    {
        throw std::system_error(result, std::generic_category(), "cExternalProtocolPolledConnectionHandlerPosix");
    }
    thread.mJoinable = true;
}

void cExternalProtocolPolledConnectionHandlerPosix::Join(sThread& thread)
{
    // A thread cannot wait for its own end, so a call from the thread itself passes over the join.
    // Clearing mJoinable keeps a later call from joining the same handle twice, which is
    // undefined.
    if (thread.mJoinable && !pthread_equal(thread.mHandle, pthread_self()))
    {
        pthread_join(thread.mHandle, nullptr);
        thread.mJoinable = false;
    }
}

// pthread_create takes a plain function, so the handler travels as the argument and the virtual
// loop is reached through it.
void* cExternalProtocolPolledConnectionHandlerPosix::TickThreadBody(void* handler)
{
    auto* self = static_cast<cExternalProtocolPolledConnectionHandlerPosix*>(handler);
    self->PolledUpdateLoop();
    self->mTickThreadRunning = false;
    return nullptr;
}

void* cExternalProtocolPolledConnectionHandlerPosix::TimerThreadBody(void* handler)
{
    auto* self = static_cast<cExternalProtocolPolledConnectionHandlerPosix*>(handler);
    self->TimerLoop();
    self->mTimerThreadRunning = false;
    return nullptr;
}

void cExternalProtocolPolledConnectionHandlerPosix::RunTickThread()
{
    // The exchange tests and sets in one step, so of two simultaneous starts only one goes on to
    // create a thread.
    if (mTickThreadRunning.exchange(true))
    {
        return;
    }
    // A loop that ended by itself left its thread to be waited for before a new one takes its place.
    Join(mTickThread);
    Start(mTickThread, &TickThreadBody, this);
}

void cExternalProtocolPolledConnectionHandlerPosix::StopTickThread()
{
    // The flag has to fall before the byte is written: the woken loop finishes its cycle, finds
    // the flag false and leaves. In the other order it could test the flag too early and wait out
    // another interval.
    mTickThreadRunning.exchange(false);
    {
        std::lock_guard<std::mutex> guard(mMonitorLock);
        WriteWakeUp(kWakeUp);
    }
    Join(mTickThread);
}

void cExternalProtocolPolledConnectionHandlerPosix::RunTimerThread()
{
    if (mTimerThreadRunning.exchange(true))
    {
        return;
    }
    Join(mTimerThread);
    Start(mTimerThread, &TimerThreadBody, this);
}

void cExternalProtocolPolledConnectionHandlerPosix::StopTimerThread()
{
    mTimerThreadRunning.exchange(false);
    // Nothing interrupts the timer thread's sleep, so this can take up to a whole timer interval,
    // 1000 ms by default, plus the TimerEvent that follows.
    Join(mTimerThread);
}

void cExternalProtocolPolledConnectionHandlerPosix::PolledUpdateLoop()
{
    while (mTickThreadRunning)
    {
        const int result = poll(mMonitorList.data(), nfds_t(mMonitorList.size()), mTickInterval);
        // Saved at once, because the sink's TickEvent may change errno before the failure is
        // examined.
        const int error = errno;
        // Raised whatever ended the wait, be it timeout, wake-up, readiness or failure, so ticks
        // can come closer together than the interval.
        mSink.TickEvent();
        if (result < 0)
        {
            // An interrupted wait goes on; another failure is written once and tried again shortly, so that
            // the devices are not left without ticks for the rest of the run.
            if (error != EINTR)
            {
                if (!mPollFailing)
                {
                    std::cerr << "cExternalProtocolPolledConnectionHandlerPosix: poll failed: " << strerror(error)
                              << std::endl;
                    mPollFailing = true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollRetryMilliseconds));
            }
        }
        else
        {
            // A poll that works re-arms the message, so a later run of failures is written once
            // again.
            mPollFailing = false;
            if (result > 0 && !mMonitorList.empty())
            {
                ReportEvents();
                if (mInternalEntries != 0 && (mMonitorList.front().revents & POLLIN) != 0)
                {
                    // One byte is taken per cycle and its value is not examined. With three bytes
                    // waiting, this cycle leaves two, and the next two polls return at once.
                    unsigned char byte;
                    (void)read(mWakeRead, &byte, 1);
                }
            }
        }
        // Applied last, so that the entries still match the results of this poll while they are
        // reported, and a change queued by the sink during its events is in place for the next
        // wait.
        ApplyPending();
    }
}

void cExternalProtocolPolledConnectionHandlerPosix::ReportEvents()
{
    for (size_t i = mInternalEntries; i < mMonitorList.size(); ++i)
    {
        pollfd& entry = mMonitorList[i];
        const short returned = entry.revents;
        if (returned == 0)
        {
            continue;
        }
        // An error does not end the entry's turn: POLLERR with POLLIN raises the error event and
        // then the read event. The entry also stays in the list, so a lasting condition is
        // reported in each cycle until the handle is removed.
        if ((returned & kErrorMask) != 0)
        {
            mSink.TickPollErrorEvent(entry.fd, int32_t(returned), DecodeMonitorError((unsigned short)returned));
        }
        if ((returned & (POLLIN | POLLPRI)) != 0)
        {
            mSink.ReadBufferMessageReceivedEvent(entry.fd, WallClockMicroseconds());
        }
        if ((returned & POLLOUT) != 0)
        {
            mSink.SendBufferReadyEvent(entry.fd);
            // A UDP socket is writable nearly all the time, so a POLLOUT left set would make each
            // poll return at once. An entry with no events left stays listed, and poll still
            // reports its errors.
            entry.events = short(entry.events & ~POLLOUT);
        }
    }
}

void cExternalProtocolPolledConnectionHandlerPosix::ApplyPending()
{
    std::lock_guard<std::mutex> guard(mMonitorLock);
    // Additions go first, so a handle added and then removed within one cycle ends up out of the
    // list.
    for (const pollfd& addition : mPendingAdditions)
    {
        bool merged = false;
        for (size_t i = mInternalEntries; i < mMonitorList.size(); ++i)
        {
            if (mMonitorList[i].fd == addition.fd)
            {
                // Keeps one entry per descriptor: handle 7 added for POLLIN and later for POLLOUT
                // is one entry with both bits.
                mMonitorList[i].events = short(mMonitorList[i].events | addition.events);
                merged = true;
            }
        }
        if (!merged)
        {
            mMonitorList.push_back(addition);
        }
    }
    mPendingAdditions.clear();
    for (const pollfd& removal : mPendingRemovals)
    {
        for (size_t i = mInternalEntries; i < mMonitorList.size();)
        {
            pollfd& entry = mMonitorList[i];
            if (entry.fd == removal.fd)
            {
                // Only the direction named in the removal goes: an entry with POLLIN | POLLOUT
                // that loses POLLIN lives on for POLLOUT, and it is erased once neither is left.
                entry.events = short(entry.events & ~removal.events);
                if ((entry.events & (POLLIN | POLLPRI | POLLOUT)) == 0)
                {
                    mMonitorList.erase(mMonitorList.begin() + long(i));
                    // The erase has moved the next entry into slot i, so the index must not
                    // advance.
                    continue;
                }
            }
            ++i;
        }
    }
    mPendingRemovals.clear();
}

void cExternalProtocolPolledConnectionHandlerPosix::TimerLoop()
{
    const int32_t interval = mTimerInterval;
    if (!mTimerThreadRunning)
    {
        return;
    }
    do
    {
        // The sleep comes first, so the first TimerEvent is one interval after the start. The flag
        // is tested only after the event, so a stop during the sleep is still followed by one last
        // TimerEvent.
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
        mSink.TimerEvent();
    } while (mTimerThreadRunning);
}
