// The media-control library's lowest layers through real sockets, poll and
// pipes: its trace lines, the UDP server (bind failure with the port held,
// look-ups, its standard-stream texts) and the polled connection handler
// (event order, list merging, wake-ups, POLLNVAL, stop and restart, timer).
#include "MediaControlProtocol/ExternalProtocolPolledConnectionHandlerPosix.h"
#include "MediaControlProtocol/ExternalProtocolUDPSocketPosixServer.h"
#include "MediaControlProtocol/MediaControlTrace.h"
#include "tests/MediaControlProtocol/MediaControlTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>
#include <functional>
#include <memory>

using namespace nMediaControlTest;

namespace
{
// ---------------------------------------------------------------- traces

TEST(MediaControlTrace, LinesCarryPrefixMessageFileAndLine)
{
    testing::internal::CaptureStdout();
    nMediaControlTrace::DebugErrTrace("x", 12, "bad %d", 7);
    nMediaControlTrace::DebugHistoryTrace("x", 12, "bad %d", 7);
    // A negative line number is printed as it is, and a percent sign that comes in through an
    // argument is not expanded a second time.
    nMediaControlTrace::DebugNotifTrace("dir/file.cpp", -3, "%s", "100% sure %s");
    nMediaControlTrace::DebugTrace("y", 1, "plain");
    nMediaControlTrace::DebugDiagnosticTrace("z", 2, "dropped %d", 1);
    // The history and notification traces share one prefix, the plain trace has none, and the
    // diagnostic trace writes nothing at all.
    EXPECT_EQ("ERROR: bad 7\t(file:///x:12:)\n"
              "Notification: bad 7\t(file:///x:12:)\n"
              "Notification: 100% sure %s\t(file:///dir/file.cpp:-3:)\n"
              "plain\t(file:///y:1:)\n",
              testing::internal::GetCapturedStdout());
}

TEST(MediaControlTrace, LongMessagesAreCutTo511Characters)
{
    const std::string long600(600, 'a');
    testing::internal::CaptureStdout();
    // Of 600 characters 511 remain and 89 are lost. The prefix and the file part are added outside
    // that limit, so the line still ends properly.
    nMediaControlTrace::DebugErrTrace("f", 1, "%s", long600.c_str());
    EXPECT_EQ("ERROR: " + std::string(511, 'a') + "\t(file:///f:1:)\n", testing::internal::GetCapturedStdout());
}

// ---------------------------------------------------------------- UDP server

TEST(MediaControlUdpServer, WithoutParametersItRefusesToOpenAndWritesNothing)
{
    cExternalProtocolUDPSocketPosixServer server({});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Having no port is refused quietly with -1, whereas the failed bind in the next test writes
    // to standard error.
    EXPECT_EQ(-1, server.OpenInterface(true));
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_FALSE(server.IsOpen());
}

TEST(MediaControlUdpServer, APortHeldElsewhereFailsTheBindAndLeavesItClosed)
{
    cUdpPeer holder("0.0.0.0");
    cExternalProtocolUDPSocketPosixServer server({holder.PortText()});
    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, server.OpenInterface(true));
    // Two lines for one failure: first the step that failed, then the opening as a whole.
    EXPECT_EQ("ExternalProtocolUDPSocketPosixServer: failed to bind to port\n"
              "ExternalProtocolUDPSocketPosixServer: Unable to connect to device\n",
              testing::internal::GetCapturedStderr());
    EXPECT_FALSE(server.IsOpen());
    // No handle may remain after a failed opening, or a caller could register a dead descriptor
    // for polling.
    EXPECT_EQ(-1, server.GetNetworkInterfaceHandle());
}

TEST(MediaControlUdpServer, SendsReceivesAndTellsAClosedSocket)
{
    cExternalProtocolUDPSocketPosixServer server({"0"});
    const int32_t first = server.OpenInterface(true);
    ASSERT_GE(first, 0);
    // Opening again closes the old socket first: the new one may reuse its number, the old one is gone.
    const int32_t second = server.OpenInterface(true);
    ASSERT_GE(second, 0);
    // F_GETFD fails with -1 on a closed descriptor. If the new socket was given the old number,
    // that number is valid again and proves nothing, so -1 is passed instead, which is bound to
    // fail.
    EXPECT_EQ(-1, fcntl(first == second ? -1 : first, F_GETFD));

    cUdpPeer peer;
    uint8_t buffer[64];
    sockaddr_storage sender{};
    uint32_t senderLength = sizeof(sender);
    testing::internal::CaptureStderr();
    // With nothing queued the call returns -1 at once and writes nothing: an empty socket is an
    // ordinary state here, not an error.
    EXPECT_EQ(-1, server.GetMessageWithSenderInfo(buffer, sizeof(buffer), sender, senderLength));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    const sockaddr_storage to = peer.Storage();
    EXPECT_EQ(5, server.SendMessageWithDestination(reinterpret_cast<const uint8_t*>("Mute\r"), 5, to, sizeof(sockaddr_in)));
    EXPECT_EQ("Mute\r", peer.Receive());

    sockaddr_storage own{};
    socklen_t ownLength = sizeof(own);
    // The server was opened on port "0", so the port to answer to has to be asked from the socket.
    getsockname(server.GetNetworkInterfaceHandle(), reinterpret_cast<sockaddr*>(&own), &ownLength);
    peer.SendTo(ntohs(reinterpret_cast<sockaddr_in&>(own).sin_port), "AF 1 2 3\r");
    int32_t count = -1;
    ASSERT_TRUE(WaitFor([&] {
        // A receive may write the sender's actual length back, so the full room is restored before
        // every try.
        senderLength = sizeof(sender);
        count = server.GetMessageWithSenderInfo(buffer, sizeof(buffer), sender, senderLength);
        // -1 means nothing has arrived yet, while 0 would be an empty datagram and end the wait
        // too.
        return count >= 0;
    }));
    // A datagram carries no terminating null, so the text is built from the returned count.
    EXPECT_EQ("AF 1 2 3\r", std::string(reinterpret_cast<char*>(buffer), size_t(count)));
    EXPECT_EQ(peer.Port(), ntohs(reinterpret_cast<sockaddr_in&>(sender).sin_port));

    server.CloseInterface();
    EXPECT_FALSE(server.IsOpen());
    testing::internal::CaptureStderr();
    EXPECT_EQ(-1, server.SendMessageWithDestination(buffer, 1, to, sizeof(sockaddr_in)));
    EXPECT_EQ(-1, server.GetMessageWithSenderInfo(buffer, sizeof(buffer), sender, senderLength));
    // Both calls on the closed socket return -1, but only the send writes a line; the receive
    // stays silent.
    EXPECT_EQ("cExternalProtocolUDPSocketPosixServer: Error sending message connection not initialised\n",
              testing::internal::GetCapturedStderr());
}

TEST(MediaControlUdpServer, LooksUpNumericAddressesAndReportsUnresolvableOnes)
{
    cExternalProtocolUDPSocketPosixServer server({"0"});
    sockaddr_storage address{};
    uint32_t length = 0;
    std::string text;
    int32_t family = 0;
    ASSERT_TRUE(server.LookupDeviceNetworkAddress("10.0.0.9", "53212", address, length, text, family, true));
    EXPECT_EQ("10.0.0.9", text);
    EXPECT_EQ(AF_INET, family);
    EXPECT_EQ(sizeof(sockaddr_in), length);
    const sockaddr_in& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
    EXPECT_EQ(53212, ntohs(ipv4.sin_port));
    EXPECT_EQ(htonl(0x0A000009), ipv4.sin_addr.s_addr);

    testing::internal::CaptureStderr();
    // The ".invalid" ending is reserved and never resolves, so the look-up fails with or without a
    // network.
    EXPECT_FALSE(server.LookupDeviceNetworkAddress("no-such-host.invalid", "53212", address, length, text, family,
                                                   true));
    const std::string written = testing::internal::GetCapturedStderr();
    // Only the start and the final newline are compared, because the resolver's own text in
    // between differs from system to system.
    EXPECT_EQ(0u, written.find("GetAddrInfo: \n")) << written;
    EXPECT_EQ('\n', written.back());
    // A failed look-up leaves the output arguments alone: the values of the earlier successful one
    // are still there.
    EXPECT_EQ("10.0.0.9", text);
    EXPECT_EQ(sizeof(sockaddr_in), length);
}

// ---------------------------------------------------------------- polled connection handler

class cRecordingSink : public cExternalProtocolTick
{
public:
    // Ticks and timer events are only counted, since they recur for as long as the threads run and
    // would swamp the event list. The counters are atomic because the handler's threads raise them
    // while the test reads them.
    void TickEvent() override { ++mTicks; }
    void TimerEvent() override { ++mTimers; }
    void SendBufferReadyEvent(int32_t handle) override { Note("send " + std::to_string(handle)); }
    void ReadBufferMessageReceivedEvent(int32_t handle, int64_t time) override
    {
        Note("read " + std::to_string(handle));
        mLastTime = time;
        // poll reports a descriptor again as long as bytes are left in it. Draining ends that;
        // with mDrain off the byte stays and the read event recurs.
        if (mDrain)
        {
            char byte;
            // Ends when read returns -1 on the empty pipe, which needs the O_NONBLOCK that sPipe
            // sets. On a blocking pipe the tick thread would hang here.
            while (read(handle, &byte, 1) > 0)
            {
            }
        }
    }
    void TickPollErrorEvent(int32_t handle, int32_t events, std::string description) override
    {
        // The description starts with a blank of its own, so none is put before it.
        Note("error " + std::to_string(handle) + " " + std::to_string(events) + description);
    }
    void Note(const std::string& text)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.push_back(text);
    }
    // Returns a copy, so that callers can walk through it without holding the lock while the tick
    // thread goes on adding.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mEvents;
    }
    bool Saw(const std::string& text)
    {
        for (const std::string& event : Events())
        {
            if (event == text)
            {
                return true;
            }
        }
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mEvents.clear();
    }
    std::atomic<int> mTicks{0};
    std::atomic<int> mTimers{0};
    std::atomic<int64_t> mLastTime{0};
    std::atomic<bool> mDrain{true};
    std::mutex mLock;
    std::vector<std::string> mEvents;
};

// Counts occurrences, not lines: two matches in one line count as two.
size_t CountLines(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// Owns both ends of a pipe and closes what is still open when it goes out of scope; -1 marks an
// end as closed.
struct sPipe
{
    sPipe()
    {
        int ends[2];
        EXPECT_EQ(0, pipe(ends));
        mRead = ends[0];
        mWrite = ends[1];
        fcntl(mRead, F_SETFL, O_NONBLOCK);
    }
    ~sPipe()
    {
        CloseRead();
        if (mWrite != -1)
        {
            close(mWrite);
        }
    }
    void CloseRead()
    {
        if (mRead != -1)
        {
            close(mRead);
            // Without the -1 the destructor would close the number a second time, and by then it
            // may belong to another descriptor.
            mRead = -1;
        }
    }
    int mRead = -1;
    int mWrite = -1;
};

TEST(MediaControlPolledHandler, DecodesEventWordsInItsFlagOrder)
{
    typedef cExternalProtocolPolledConnectionHandlerPosix tHandler;
    EXPECT_EQ("", tHandler::DecodeMonitorError(0));
    // Each text brings a blank before and after it, hence the two blanks between neighbours.
    EXPECT_EQ(" [POLLIN: Data read ready]  [POLLHUP: Connection hangup] ", tHandler::DecodeMonitorError(POLLIN | POLLHUP));
    // Each bit as this platform defines it.
    EXPECT_EQ(" [POLLOUT: Data write ready]  [POLLWRNORM: Data write ready] ",
              tHandler::DecodeMonitorError(POLLOUT | POLLWRNORM));
    EXPECT_EQ(" [POLLNVAL: Invalid request, device connection not open] ", tHandler::DecodeMonitorError(POLLNVAL));
}

TEST(MediaControlPolledHandler, TicksEachIntervalAndAWakeUpEndsTheWaitAtOnce)
{
    // Declared before the handler and so destroyed after it: the handler keeps a reference to the
    // sink, and its thread calls into it.
    cRecordingSink sink;
    cExternalProtocolPolledConnectionHandlerPosix handler(sink, 200);
    handler.RunTickThread();
    // A second start while the thread runs must change nothing; the single stop at the end has to
    // be enough.
    handler.RunTickThread();
    // Waiting for a first tick makes sure that the thread is up before the time is taken.
    ASSERT_TRUE(WaitFor([&] { return sink.mTicks >= 1; }));
    const auto start = std::chrono::steady_clock::now();
    const int before = sink.mTicks;
    sPipe data;
    // A queued change writes a wake-up byte: the waiting poll returns long before its 200 ms.
    handler.AddResourceHandleToReadReadyMonitorList(data.mRead);
    ASSERT_TRUE(WaitFor([&] { return sink.mTicks > before; }));
    // 150 ms lies below the 200 ms interval, so a tick that merely came when the interval ran out
    // would usually fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    // The tick can come before the queued change is applied, so the list is waited for separately.
    ASSERT_TRUE(WaitFor([&] { return handler.MonitoredEntries().size() == 1; }));
    ASSERT_EQ(1, write(data.mWrite, "x", 1));
    ASSERT_TRUE(WaitFor([&] { return sink.Saw("read " + std::to_string(data.mRead)); }));
    const int64_t wallNow = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    // The difference is in microseconds, so five seconds are allowed. That is wide enough for a
    // slow machine, but a time in another unit or counted from system start would be far outside
    // it.
    EXPECT_LT(std::llabs(wallNow - sink.mLastTime), 5000000);
    handler.StopTickThread();
}

TEST(MediaControlPolledHandler, MergesAddsAndRemovesInterestPerDescriptor)
{
    cRecordingSink sink;
    cExternalProtocolPolledConnectionHandlerPosix handler(sink, 20);
    sPipe a, b;
    // Queued while stopped: applied at the end of the first cycle, in queue order.
    handler.AddResourceHandleToSendReadyMonitorList(a.mWrite);
    // Descriptor 0 and negative numbers are to be ignored; the check for a single entry below
    // would fail if either were taken in.
    handler.AddResourceHandleToReadReadyMonitorList(0);
    handler.AddResourceHandleToReadReadyMonitorList(-4);
    handler.RunTickThread();
    // An empty pipe can be written to at once, so send readiness is reported as soon as the entry
    // is watched.
    ASSERT_TRUE(WaitFor([&] { return sink.Saw("send " + std::to_string(a.mWrite)); }));
    handler.StopTickThread();
    std::vector<pollfd> entries = handler.MonitoredEntries();
    ASSERT_EQ(1u, entries.size());
    // Send readiness is reported once: the entry stays without send interest.
    EXPECT_EQ(0, entries[0].events);

    handler.AddResourceHandleToSendReadyMonitorList(b.mWrite);
    handler.AddResourceHandleToReadReadyMonitorList(b.mWrite);
    handler.AddResourceHandleToReadReadyMonitorList(a.mRead);
    // Removing a descriptor that was never added must leave the list as it is.
    handler.RemoveResourceHandleFromReadReadyMonitorList(12345);
    // Reset while the thread is stopped, so that only the new run counts. Two ticks are needed:
    // the first cycle applies the queue at its end, and the second reports the send readiness and
    // clears that interest.
    sink.mTicks = 0;
    handler.RunTickThread();
    ASSERT_TRUE(WaitFor([&] { return sink.mTicks >= 2; }));
    handler.StopTickThread();
    entries = handler.MonitoredEntries();
    // Entries keep the order in which they were added: the old one without interest, then
    // b.mWrite, then a.mRead. b.mWrite was added for sending and for reading but fills a single
    // entry.
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(b.mWrite, entries[1].fd);
    EXPECT_EQ(POLLIN, entries[1].events) << "send interest reported once, read interest merged into it";
    EXPECT_EQ(a.mRead, entries[2].fd);

    handler.AddResourceHandleToSendReadyMonitorList(a.mRead);
    handler.RemoveResourceHandleFromReadReadyMonitorList(a.mRead);
    // b.mWrite has only read interest left by now, so this removal takes the whole entry away.
    handler.RemoveResourceHandleFromReadReadyMonitorList(b.mWrite);
    sink.mTicks = 0;
    handler.RunTickThread();
    ASSERT_TRUE(WaitFor([&] { return sink.mTicks >= 2; }));
    handler.StopTickThread();
    entries = handler.MonitoredEntries();
    ASSERT_GE(entries.size(), 1u);
    bool aKept = false;
    for (const pollfd& entry : entries)
    {
        EXPECT_NE(b.mWrite, entry.fd) << "its last interest removed";
        aKept = aKept || entry.fd == a.mRead;
    }
    EXPECT_TRUE(aKept) << "send interest kept after its read interest went";
}

TEST(MediaControlPolledHandler, ReportsErrorsBeforeReadsAndAClosedDescriptorAsInvalid)
{
    cRecordingSink sink;
    cExternalProtocolPolledConnectionHandlerPosix handler(sink, 20);
    sPipe hungUp;
    ASSERT_EQ(1, write(hungUp.mWrite, "x", 1));
    // Closing the write end while a byte is still unread makes poll report POLLIN and POLLHUP
    // together.
    close(hungUp.mWrite);
    // Keeps the destructor from closing the same number again.
    hungUp.mWrite = -1;
    sink.mDrain = false;
    handler.AddResourceHandleToReadReadyMonitorList(hungUp.mRead);
    handler.RunTickThread();
    const std::string fd = std::to_string(hungUp.mRead);
    ASSERT_TRUE(WaitFor([&] { return sink.Saw("read " + fd); }));
    handler.StopTickThread();
    std::vector<std::string> events = sink.Events();
    ASSERT_GE(events.size(), 2u);
    // One poll result gives two events, the error first. The hang-up does not suppress the read,
    // so bytes left in the pipe can still be fetched.
    EXPECT_EQ("error " + fd + " " + std::to_string(POLLIN | POLLHUP) +
                  " [POLLIN: Data read ready]  [POLLHUP: Connection hangup] ",
              events[0]);
    EXPECT_EQ("read " + fd, events[1]);

    // Closed while registered: reported invalid in every cycle until its removal is applied.
    sink.Clear();
    sink.mDrain = true;
    sPipe closed;
    const std::string closedFd = std::to_string(closed.mRead);
    handler.RemoveResourceHandleFromReadReadyMonitorList(hungUp.mRead);
    handler.AddResourceHandleToReadReadyMonitorList(closed.mRead);
    handler.RunTickThread();
    ASSERT_TRUE(WaitFor([&] { return handler.MonitoredEntries().size() == 1; }));
    closed.CloseRead();
    const std::string invalid = "error " + closedFd + " " + std::to_string(POLLNVAL) +
                                " [POLLNVAL: Invalid request, device connection not open] ";
    // Three identical reports show that the invalid descriptor stays in the list and is not
    // dropped after the first one.
    ASSERT_TRUE(WaitFor([&] {
        int seen = 0;
        for (const std::string& event : sink.Events())
        {
            seen += event == invalid ? 1 : 0;
        }
        return seen >= 3;
    }));
    // The number comes from the saved text because CloseRead has already set mRead to -1.
    handler.RemoveResourceHandleFromReadReadyMonitorList(std::stoi(closedFd));
    ASSERT_TRUE(WaitFor([&] { return sink.mTicks > 0 && handler.MonitoredEntries().empty(); }));
    handler.StopTickThread();
}

TEST(MediaControlPolledHandler, AFailingPollIsWrittenOnceAndTriedAgainUntilItWorks)
{
    cRecordingSink sink;
    cExternalProtocolPolledConnectionHandlerPosix handler(sink, 20);
    // More entries than the process may have descriptors: poll refuses the whole list (EINVAL). The
    // capture's file is opened before the limit is lowered, and the limit leaves room for what the
    // program already holds (a loaded run's sanitiser and sandbox among them); it is put back
    // whatever the outcome, for the cases after this one.
    testing::internal::CaptureStderr();
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));
    // Used as a scope guard: it frees no memory, as saved lives on the stack, but its deleter puts
    // the limit back on every way out, including the early return of a failed ASSERT.
    const std::unique_ptr<rlimit, std::function<void(rlimit*)>> restore(&saved, [](rlimit* limit) {
        setrlimit(RLIMIT_NOFILE, limit);
    });
    constexpr int kLimit = 64;
    constexpr int kEntries = 100;
    rlimit low = saved;
    // Only the soft limit is lowered. The hard limit stays, so a process without privileges may
    // raise the soft one again.
    low.rlim_cur = kLimit;
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &low));
    // The numbers 2000 to 2099 are never opened; they only make the list long. 100 entries exceed
    // the limit of 64.
    for (int fd = 2000; fd < 2000 + kEntries; ++fd)
    {
        handler.AddResourceHandleToReadReadyMonitorList(fd);
    }
    handler.RunTickThread();
    // The result is kept instead of asserted here, so that the capture of standard error is ended
    // before a failed ASSERT leaves the test.
    const bool ticked = WaitFor([&] { return handler.MonitoredEntries().size() == kEntries && sink.mTicks >= 10; });
    const std::string failing = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ticked);
    // At least ten ticks have passed by now, so a message for each failed poll would show up as
    // many lines.
    EXPECT_EQ(1u, CountLines(failing, "poll failed")) << failing;
    // The ticks go on, and once the list fits again the descriptors are watched.
    for (int fd = 2000; fd < 2000 + kEntries; ++fd)
    {
        // The limit is still 64 here. Changes must therefore be applied even after a failed poll,
        // or the list could never become short enough again.
        handler.RemoveResourceHandleFromReadReadyMonitorList(fd);
    }
    sPipe data;
    handler.AddResourceHandleToReadReadyMonitorList(data.mRead);
    ASSERT_EQ(1, write(data.mWrite, "x", 1));
    EXPECT_TRUE(WaitFor([&] { return sink.Saw("read " + std::to_string(data.mRead)); }));
    handler.StopTickThread();
}

TEST(MediaControlPolledHandler, StopsAndRestartsOnTheSameListAndTimesItsTimer)
{
    cRecordingSink sink;
    cExternalProtocolPolledConnectionHandlerPosix handler(sink, 1000);
    // Never started: the stops return at once.
    handler.StopTickThread();
    handler.StopTimerThread();
    sPipe data;
    handler.RunTickThread();
    handler.AddResourceHandleToReadReadyMonitorList(data.mRead);
    ASSERT_TRUE(WaitFor([&] { return handler.MonitoredEntries().size() == 1; }));
    handler.StopTickThread();
    // Several changes queued while stopped: their wake-ups end the waits of the restarted thread at once.
    for (int i = 0; i < 5; ++i)
    {
        // The same descriptor five times adds nothing to the list, which still has one entry
        // below, but each call leaves its own wake-up.
        handler.AddResourceHandleToReadReadyMonitorList(data.mRead);
    }
    sink.mTicks = 0;
    const auto start = std::chrono::steady_clock::now();
    handler.RunTickThread();
    ASSERT_TRUE(WaitFor([&] { return sink.mTicks >= 5; }));
    // Without wake-ups five ticks would take several intervals of 1000 ms, so staying under 900 ms
    // shows that the waits were cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_EQ(1u, handler.MonitoredEntries().size());
    handler.StopTickThread();

    // Set before the timer thread starts. It is separate from the 1000 ms tick interval given to
    // the constructor.
    handler.SetTimerInterval(150);
    handler.RunTimerThread();
    ASSERT_TRUE(WaitFor([&] { return sink.mTimers >= 3; }));
    const auto stopping = std::chrono::steady_clock::now();
    const int before = sink.mTimers;
    handler.StopTimerThread();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(1000));
    // One more timer event may slip in between reading the count and the end of the thread, but
    // not a second.
    EXPECT_LE(sink.mTimers - before, 1);
}
} // namespace
