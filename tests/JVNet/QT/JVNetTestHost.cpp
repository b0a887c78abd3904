// A second unit for the tests and benchmarks that need a real peer process:
// the message system, the connection table, the syscall thread, the tick
// driver and the TCP server, with a fader and a counter to talk to. It tells
// its parent what happens by lines on standard error and takes commands,
// one a line, on standard input; end of input or SIGTERM ends it in order.
//
//   --port N            TCP server port (the protocol port unless told)
//   --lost-comms-ms N   heartbeat period, shortened for lost-comms tests
//   --connect HOST      no server: open a connection to HOST instead
//   --raw-port N        also run a plain-socket frame counter on port N
//   --file-receiver DIR also receive files into DIR, as the net object "File Receiver"
//   --heap-report 1     say "HEAP <n>" before each "COUNTED": the heap allocations since the last one
//
// Lines out: "OBJECTS <fader handle> <counter handle>", "READY <port>", "CONNECTED <id>", "CONNECT FAILED", "COUNT <n>",
// "DISCONNECTED <id> <host>", "LOST <id> <host>", "SET <parameter> <value> FROM <id>",
// "HEAP <allocations>", "COUNTED <messages> <bytes>", "RAW COUNTED <frames> <bytes>", "FILE MESSAGE <length>", "FILE HELD <length>",
// "HOLDING FILES <n>", "HISTORY <text>", "FOUND <path> <connection ID> <handle>", "NOT FOUND <path>", "BAD BYTES <data>",
// "GOT <method> <hex payload, - when empty> FROM <connection ID> <handle>", error traces, "STOPPED".
// Lines in: "SET <parameter> <value>", "SEND <connection ID> <handle> <parameter> <value>",
// "SENDBYTES <connection ID> <handle> <method> <hex payload>", "FIND <path>",
// "WATCH <connection ID> <handle> <method>...", "HOLD FILES <n>", "RELEASE FILES", "QUIT".
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/JVNetFileReceiver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/ConnectionBase.h"
#include "JVNet/QT/JVNetTCPServer.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"
#include "JVNet/QT/UnixSignalManager.h"
#include "tests/Support/ConnectionTableStart.h"
#include "tests/Support/TestHostLines.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Every allocation is counted, for --heap-report; the count is constant-initialised, so those
// made before main count too.
#include "tests/Support/CountingAllocator.h"

namespace
{
// The message that asks the counter for its report; below the parameter range.
constexpr UWORD kReportMethod = NON_PARAMETER_BASE + 1;

// Hands the errors and the history to the parent as lines of their own.
class cLineEventLogger : public cEventLoggerInterface
{
public:
    void EventLoggerReportEvent(const char*) override {}
    void EventLoggerReportNotification(const char*) override {}
    void EventLoggerReportErrorEvent(const char* text) override { Say("%s", text); }
    void EventLoggerReportHistory(const char* text) override { Say("HISTORY %s", text); }
};

// Parameters of 16-bit values: a message to a parameter stores it and informs
// every subscriber but the sender; a new subscriber that asks for sync gets
// the current value. Syscall thread.
class cTestFader : public cNetObject
{
public:
    static constexpr UWORD kParameters = 2;

    cTestFader() : cNetObject("Test Fader", kParameters) {}
    ~cTestFader() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE || message.mMethod >= PARAMETER_BASE + kParameters)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        if (message.GetLength() < 2)
        {
            Say("SHORT %d FROM %d", message.mMethod - PARAMETER_BASE, message.mConnectionId);
            return;
        }
        const UWORD parameter = UWORD(message.mMethod - PARAMETER_BASE);
        mValues[parameter] = message.GetDataBufferUWORD(0);
        Say("SET %d %d FROM %d", parameter, mValues[parameter], message.mConnectionId);
        InformOtherObjects(message);
    }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        message.AppendDataBufferUWORD(mValues[sourceMethod - PARAMETER_BASE]);
        SyscallSendMessage(message);
    }

private:
    UWORD mValues[kParameters] = {};
};

// Heap allocations of the whole process, counted always and reported (before each COUNTED line, as
// "HEAP <allocations since the last report>") when --heap-report 1 is given.
bool gHeapReport = false;

// Counts what it is sent until asked for the report, which also starts a new count. Syscall thread.

class cTestCounter : public cNetObject
{
public:
    cTestCounter() : cNetObject("Test Counter", 0) {}
    ~cTestCounter() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == kReportMethod)
        {
            if (gHeapReport)
            {
                const unsigned long long allocations = nCountingAllocator::Allocations();
                Say("HEAP %llu", allocations - mAllocationsAtReport);
                mAllocationsAtReport = allocations;
            }
            Say("COUNTED %lu %lu", mMessages, mBytes);
            mMessages = 0;
            mBytes = 0;
            return;
        }
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        ++mMessages;
        mBytes += message.GetLength();
    }

private:
    unsigned long long mAllocationsAtReport = 0;
    unsigned long mMessages = 0;
    unsigned long mBytes = 0;
};

// The file receiver, telling the parent about every file-transfer message it
// is handed ("FILE MESSAGE", before it is answered). Told to, it lets a number
// of them through and then keeps every later one back, unanswered ("FILE
// HELD"), until released, so that the far sender is caught between two
// messages for as long as a test needs. Messages arrive on the syscall thread;
// Hold and Release are called from the main thread. The message-poll lock
// guards the holding state: the syscall thread holds it for every delivery.
class cHostFileReceiver : public cJVNetFileReceiver
{
public:
    static constexpr int kPassAll = -1;

    explicit cHostFileReceiver(const QDir& folder) : cJVNetFileReceiver("File Receiver", folder) {}

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != kFileTransferMethod)
        {
            cJVNetFileReceiver::EntrypointMessage(message);
            return;
        }
        if (mPassesLeft == 0)
        {
            mHeld.push_back(message);
            Say("FILE HELD %d", message.GetLength());
            return;
        }
        if (mPassesLeft > 0)
        {
            --mPassesLeft;
        }
        Take(message);
    }

    // Main thread. The next count messages pass; every later one is kept back.
    void Hold(int count)
    {
        cSyscallMessagesPollLocker pollLock;
        mPassesLeft = count;
        Say("HOLDING FILES %d", count);
    }

    // Main thread. The kept messages, in the order they came, then every later one, pass.
    // Delivered here under the poll lock, ahead of anything still queued for the receiver.
    void Release()
    {
        cSyscallMessagesPollLocker pollLock;
        mPassesLeft = kPassAll;
        std::vector<cJVNetMessage> held;
        held.swap(mHeld);
        for (cJVNetMessage& message : held)
        {
            Take(message);
        }
    }

private:
    // Told before the answer goes, so that the line is written before anything the answer sets off.
    void Take(cJVNetMessage& message)
    {
        Say("FILE MESSAGE %d", message.GetLength());
        cJVNetFileReceiver::EntrypointMessage(message);
    }

    int mPassesLeft = kPassAll;
    std::vector<cJVNetMessage> mHeld;
};

// The plain-socket side of the benchmark: accepts one connection at a time on
// its own thread, reads in large blocks and counts whole JVNet frames by their
// length words; a frame with the report method prints the count.
class cRawFrameCounter
{
public:
    bool Start(UWORD port)
    {
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(mListener, 4) != 0)
        {
            close(mListener);
            mListener = -1;
            return false;
        }
        mThread = std::thread([this] { Run(); });
        return true;
    }
    void Stop()
    {
        if (mListener < 0)
        {
            return;
        }
        shutdown(mListener, SHUT_RDWR);
        const int accepted = mAccepted.exchange(-1);
        if (accepted >= 0)
        {
            shutdown(accepted, SHUT_RDWR);
        }
        mThread.join();
        close(mListener);
        mListener = -1;
    }

private:
    void Run()
    {
        for (;;)
        {
            const int connection = accept(mListener, nullptr, nullptr);
            if (connection < 0)
            {
                return;
            }
            mAccepted = connection;
            Count(connection);
            if (mAccepted.exchange(-1) < 0)
            {
                close(connection);
                return;
            }
            close(connection);
        }
    }

    void Count(int connection)
    {
        std::vector<UBYTE> buffer(1 << 16);
        std::vector<UBYTE> pending;
        unsigned long frames = 0;
        unsigned long bytes = 0;
        for (;;)
        {
            const ssize_t received = read(connection, buffer.data(), buffer.size());
            if (received <= 0)
            {
                return;
            }
            pending.insert(pending.end(), buffer.begin(), buffer.begin() + received);
            size_t at = 0;
            while (pending.size() - at >= nWireFrame::kJVNetHeaderLength)
            {
                const UBYTE* frame = pending.data() + at;
                const ULONG length = ULONG(frame[9] << 8 | frame[10]);
                const ULONG whole = length + nWireFrame::kJVNetOverhead;
                if (pending.size() - at < whole)
                {
                    break;
                }
                if (frame[0] != nWireFrame::kJVNetStart || frame[whole - 1] != nWireFrame::kJVNetEnd)
                {
                    Say("RAW DAMAGED");
                    return;
                }
                const UWORD method = UWORD(frame[7] << 8 | frame[8]);
                if (method == kReportMethod)
                {
                    Say("RAW COUNTED %lu %lu", frames, bytes);
                    frames = 0;
                    bytes = 0;
                }
                else
                {
                    ++frames;
                    bytes += length;
                }
                at += whole;
            }
            pending.erase(pending.begin(), pending.begin() + long(at));
        }
    }

    int mListener = -1;
    std::atomic<int> mAccepted{-1};
    std::thread mThread;
};

struct sOptions
{
    UWORD mPort = nJVNetPorts::kTCPServerPort;
    int mLostCommsPeriodMs = nLostComms::kPeriodMilliseconds;
    std::string mConnectTo;
    UWORD mRawPort = 0;
    QString mFileFolder;
};

bool ParseOptions(const QStringList& arguments, sOptions& options)
{
    for (int i = 1; i < arguments.size(); ++i)
    {
        const QString& name = arguments[i];
        if (i + 1 >= arguments.size())
        {
            return false;
        }
        const QString value = arguments[++i];
        bool ok = true;
        if (name == "--port")
        {
            options.mPort = UWORD(value.toUShort(&ok));
        }
        else if (name == "--lost-comms-ms")
        {
            options.mLostCommsPeriodMs = value.toInt(&ok);
            ok = ok && options.mLostCommsPeriodMs > 0;
        }
        else if (name == "--connect")
        {
            options.mConnectTo = value.toStdString();
        }
        else if (name == "--heap-report")
        {
            gHeapReport = value.toInt(&ok) != 0;
        }
        else if (name == "--raw-port")
        {
            options.mRawPort = UWORD(value.toUShort(&ok));
        }
        else if (name == "--file-receiver")
        {
            options.mFileFolder = value;
            ok = !value.isEmpty() && QDir(value).exists();
        }
        else
        {
            ok = false;
        }
        if (!ok)
        {
            return false;
        }
    }
    return true;
}

// Seeks one object by path and says what it found: "FOUND <path> <connection ID> <handle>", or
// "NOT FOUND <path>". A fresh seeker for every find, so that no cache answers.
class cHostSeeker : public cSeekObject
{
public:
    // Net-object names are unique: each seeker is numbered.
    cHostSeeker(const std::string& name, const std::string& path)
        : cSeekObject(name.c_str(), 0, false, 0), mPath(path)
    {
    }
    ~cHostSeeker() override { Unregister(); }
    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        if (connectionId != kNoConnection && handle != kNoHandle)
        {
            Say("FOUND %s %u %u", mPath.c_str(), unsigned(connectionId), unsigned(handle));
        }
        else
        {
            Say("NOT FOUND %s", mPath.c_str());
        }
    }

private:
    const std::string mPath;
};
std::vector<std::unique_ptr<cHostSeeker>> gSeekers;

// Subscribes, with sync, to parameters of one object of another unit, each on the same method here,
// and says every parameter message that reaches it byte for byte: "GOT <method> <hex payload> FROM
// <connection ID> <handle>", the current values first. A SENDBYTES to the watched object goes from
// here, as a linked peer's change does, so the object tells everyone of it but this watcher.
// Syscall thread, made and destroyed under the message-poll lock.
class cHostWatcher : public cNetObject
{
public:
    cHostWatcher(const std::string& name, UWORD connectionId, UWORD handle)
        : cNetObject(name.c_str(), 0), mConnectionId(connectionId), mWatched(handle)
    {
    }
    ~cHostWatcher() override { Unregister(); }

    bool Watches(UWORD connectionId, UWORD handle) const { return connectionId == mConnectionId && handle == mWatched; }

    void Subscribe(UWORD method)
    {
        cJVNetMessage message;
        message.mConnectionId = mConnectionId;
        message.mDestination = mWatched;
        message.mSource = GetHandle();
        message.mMethod = M_OBJECT_ADD_TO_INFORM_LIST;
        // The far end's connection puts its own ID for this unit in the first word.
        message.AppendDataBufferUWORD(kLocalConnection);
        message.AppendDataBufferUWORD(GetHandle());
        message.AppendDataBufferUWORD(method);
        message.AppendDataBufferUWORD(method);
        message.AppendDataBufferUBYTE(0);
        message.AppendDataBufferUBYTE(1);
        SyscallSendMessage(message);
    }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const QByteArray payload =
            QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), int(message.GetLength())).toHex();
        Say("GOT %u %s FROM %u %u", unsigned(message.mMethod), payload.isEmpty() ? "-" : payload.constData(),
            unsigned(message.mConnectionId), unsigned(message.mSource));
    }

private:
    const UWORD mConnectionId;
    const UWORD mWatched;
};
std::vector<std::unique_ptr<cHostWatcher>> gWatchers;

// Under the message-poll lock: the handle a message to this object goes from.
UWORD WatcherOf(UWORD connectionId, UWORD handle)
{
    for (const auto& watcher : gWatchers)
    {
        if (watcher->Watches(connectionId, handle))
        {
            return watcher->GetHandle();
        }
    }
    return kNoHandle;
}

// "WATCH <connection ID> <handle> <method>...": a new watcher for the object, or more methods for its
// watcher; parameter methods only.
void Watch(const std::string& line)
{
    std::istringstream words(line.substr(6));
    unsigned connection = 0;
    unsigned handle = 0;
    std::vector<UWORD> methods;
    unsigned method = 0;
    if (!(words >> connection >> handle) || connection >= kNoConnection || handle >= kNoHandle)
    {
        Say("BAD WATCH %s", line.c_str());
        return;
    }
    while (words >> method)
    {
        if (method < PARAMETER_BASE || method > 0xFFFF)
        {
            Say("BAD WATCH %s", line.c_str());
            return;
        }
        methods.push_back(UWORD(method));
    }
    if (methods.empty() || !words.eof())
    {
        Say("BAD WATCH %s", line.c_str());
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    cHostWatcher* watcher = nullptr;
    for (const auto& each : gWatchers)
    {
        watcher = each->Watches(UWORD(connection), UWORD(handle)) ? each.get() : watcher;
    }
    if (watcher == nullptr)
    {
        gWatchers.push_back(std::make_unique<cHostWatcher>("Host Watcher " + std::to_string(gWatchers.size()),
                                                           UWORD(connection), UWORD(handle)));
        watcher = gWatchers.back().get();
    }
    for (const UWORD each : methods)
    {
        watcher->Subscribe(each);
    }
}

// "SEND <connection ID> <handle> <parameter> <value>" sends a parameter message to another unit;
// "SENDBYTES <connection ID> <handle> <method> <hex payload>" a message of any method and payload;
// data that is not hex is refused.
// "WATCH <connection ID> <handle> <method>..." follows an object's parameters, as cHostWatcher says.
// "FIND <path>" seeks an object by path (a unit's host name, a slash, the object's name).
// "SET <parameter> <value>" reaches the fader as a parameter message from this unit, queued as any other.
// "HOLD FILES <n>" lets n more file-transfer messages through and keeps the rest; "RELEASE FILES" lets them go.
void HandleCommand(const std::string& line, UWORD faderHandle, cHostFileReceiver* fileReceiver)
{
    unsigned parameter = 0;
    unsigned value = 0;
    unsigned connection = 0;
    unsigned handle = 0;
    unsigned method = 0;
    int payloadAt = 0;
    if (sscanf(line.c_str(), "SENDBYTES %u %u %u %n", &connection, &handle, &method, &payloadAt) == 3 &&
        payloadAt > 0)
    {
        // A whole payload (a status, say), as hex digits.
        const QByteArray payload = QByteArray::fromHex(QByteArray(line.c_str() + payloadAt));
        if (payload.size() * 2 != int(QByteArray(line.c_str() + payloadAt).trimmed().size()))
        {
            Say("BAD BYTES %s", line.c_str() + payloadAt);
            return;
        }
        cJVNetMessage message;
        message.mConnectionId = UWORD(connection);
        message.mDestination = UWORD(handle);
        {
            cSyscallMessagesPollLocker pollLock;
            message.mSource = WatcherOf(message.mConnectionId, message.mDestination);
        }
        message.mMethod = UWORD(method);
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(payload.constData()), UWORD(payload.size()));
        SyscallSendMessage(message);
    }
    else if (sscanf(line.c_str(), "SEND %u %u %u %u", &connection, &handle, &parameter, &value) == 4)
    {
        cJVNetMessage message;
        message.mConnectionId = UWORD(connection);
        message.mDestination = UWORD(handle);
        message.mSource = kNoHandle;
        message.mMethod = UWORD(PARAMETER_BASE + parameter);
        message.AppendDataBufferUWORD(UWORD(value));
        SyscallSendMessage(message);
    }
    else if (sscanf(line.c_str(), "SET %u %u", &parameter, &value) == 2)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = faderHandle;
        message.mSource = kNoHandle;
        message.mMethod = UWORD(PARAMETER_BASE + parameter);
        message.AppendDataBufferUWORD(UWORD(value));
        SyscallSendMessage(message);
    }
    else if (fileReceiver != nullptr && sscanf(line.c_str(), "HOLD FILES %u", &value) == 1)
    {
        fileReceiver->Hold(int(value));
    }
    else if (fileReceiver != nullptr && line == "RELEASE FILES")
    {
        fileReceiver->Release();
    }
    else if (line.rfind("FIND ", 0) == 0)
    {
        cSyscallMessagesPollLocker pollLock;
        gSeekers.push_back(
            std::make_unique<cHostSeeker>("Host Seeker " + std::to_string(gSeekers.size()), line.substr(5)));
        gSeekers.back()->SeekObject(line.substr(5).c_str());
    }
    else if (line.rfind("WATCH ", 0) == 0)
    {
        Watch(line);
    }
    else if (line == "QUIT")
    {
        QCoreApplication::quit();
    }
    else
    {
        Say("UNKNOWN COMMAND %s", line.c_str());
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    sOptions options;
    if (!ParseOptions(application.arguments(), options))
    {
        fprintf(stderr,
                "usage: %s [--port N] [--lost-comms-ms N] [--connect HOST] [--raw-port N] [--file-receiver DIR] [--heap-report 1]\n",
                argv[0]);
        return 2;
    }

    cUnixSignalManager signalManager;
    if (cUnixSignalManager::SetUpUnixHandler() != 0)
    {
        fprintf(stderr, "cannot install the signal handlers\n");
        return 1;
    }

    cLineEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);

    // Start as the program does: the table with the message system, then lost comms.
    cNetworkConnection* table =
        InitialiseSyscallWithConnectionTable(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    if (table == nullptr)
    {
        fprintf(stderr, "no connection table\n");
        return 1;
    }
    table->InitialiseLostComms(options.mLostCommsPeriodMs);
    // Direct: these come from the main, connection and lost-comms threads alike.
    QObject::connect(table, &cNetworkConnection::NumberOfConnectionsChanged,
                     [](UBYTE count) { Say("COUNT %d", count); });
    QObject::connect(table, &cNetworkConnection::ConnectionDisconnected,
                     [](UWORD id, std::string host, bool, QAbstractSocket::SocketError) {
                         Say("DISCONNECTED %d %s", id, host.c_str());
                     });
    QObject::connect(table, &cNetworkConnection::LostComms,
                     [](UWORD id, std::string host) { Say("LOST %d %s", id, host.c_str()); });

    std::unique_ptr<cSyscallThread> syscallThread;
    std::unique_ptr<cActionTickDriver> tickDriver;
    std::unique_ptr<cTestFader> fader;
    std::unique_ptr<cTestCounter> counter;
    std::unique_ptr<cHostFileReceiver> fileReceiver;
    {
        cSyscallMessagesPollLocker pollLock;
        syscallThread = std::make_unique<cSyscallThread>();
        fader = std::make_unique<cTestFader>();
        counter = std::make_unique<cTestCounter>();
        if (!options.mFileFolder.isEmpty())
        {
            fileReceiver = std::make_unique<cHostFileReceiver>(QDir(options.mFileFolder));
        }
        tickDriver = std::make_unique<cActionTickDriver>(nullptr);
    }
    syscallThread->StartSyscall();
    SyscallSetStartTicks(true);
    tickDriver->StartTimer();
    const UWORD faderHandle = fader->GetHandle();
    Say("OBJECTS %d %d", faderHandle, counter->GetHandle());

    cRawFrameCounter rawCounter;
    if (options.mRawPort != 0 && !rawCounter.Start(options.mRawPort))
    {
        Say("RAW PORT TAKEN %d", options.mRawPort);
    }

    std::unique_ptr<cJVNetTCPServer> server;
    std::thread opener;
    cOutgoingConnectionAttempt attempt;
    if (options.mConnectTo.empty())
    {
        server = std::make_unique<cJVNetTCPServer>(true, nullptr, options.mPort);
        if (!server->isListening())
        {
            Say("PORT TAKEN %d", options.mPort);
        }
        else
        {
            Say("READY %d", options.mPort);
        }
    }
    else
    {
        Say("READY 0");
        // Opening blocks its caller until the attempt is over; the main thread must stay free for it.
        opener = std::thread([table, &attempt, host = options.mConnectTo] {
            const UWORD id = table->OutgoingRemoteConnection(host, &attempt);
            if (id == kNoConnection)
            {
                Say("CONNECT FAILED");
            }
            else
            {
                Say("CONNECTED %d", id);
            }
        });
    }

    cParentCommands commands(
        [&](const std::string& line) { HandleCommand(line, faderHandle, fileReceiver.get()); });

    const int result = application.exec();

    // No new peers, then no deliveries, then the connections, then the objects they reached.
    server.reset();
    if (opener.joinable())
    {
        attempt.Abort();
        opener.join();
    }
    rawCounter.Stop();
    SyscallSetStartTicks(false);
    // Not under the poll lock: the driver waits for its thread.
    tickDriver.reset();
    syscallThread->QuitSyscallAndWait();
    table->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        cSyscallMessagesPollLocker pollLock;
        fileReceiver.reset();
        gSeekers.clear();
        gWatchers.clear();
        counter.reset();
        fader.reset();
    }
    syscallThread.reset();
    UninitialiseSyscall();
    cEventLoggerInterface::SetInstance(nullptr);
    Say("STOPPED");
    return result;
}
