// The custom-controller configuration server under load.
//
// WholeFile: a 20 MB configuration sent whole (request 257) by the console
// stand-in over loopback to a logged-in client in this process, timed from the
// request to the last chunk's arrival, the document put back together. The
// client checks the bytes against the file.
// NetcatCopy: nc reads the same file and writes it over loopback to a socket of
// this process, which reads it whole into memory; timed from the accept to the
// end of the stream (nc's start is not counted, as the stand-in's is not).
// TokenDuringRunnerDocuments: 32 logged-in runners, each on a connection of its
// own, ask for their documents of a 2 MB configuration at once; meanwhile a
// token request (264) is sent every 2 ms until the last document is out, each
// timed from its sending to its answer. Reported: the longest such answer
// (token_answer_max_ms) and the time of the 32 documents (the benchmark's
// time). The server is in this process, on a syscall thread of its own with the
// real reply worker; what it sends is counted, not kept.
//
// Goals: WholeFile within 3x of NetcatCopy; token_answer_max_ms under 20 (one
// tick). Run in Release:
//   CustomControllerConfigTransferBench
// runs every benchmark quiet, then again beside a busy load, and prints the
// ratio and the longest token answer for both.
#include "CustomController/Global/ConfigManager.h"
#include "CustomController/Global/ReplyWorkerThread.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/QT/NetworkConnection.h"
#include "JVNet/QT/SyscallThread.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"
#include "tests/Support/CustomControllerClient.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using tClock = std::chrono::steady_clock;
using nCustomControllerClient::WordAt;
using nCustomControllerClient::WordBytes;

// A target, not the exact size: Configuration() makes 200 resources of 100,000 characters from it
// and the markup comes on top, so the checks compare with the bytes actually built.
constexpr int kWholeFileBytes = 20 * 1000 * 1000;
constexpr int kRunnerFileBytes = 2 * 1000 * 1000;
// Also fixes the connection numbers of the in-process side: runners are 1 to 32 and the token
// requester is 33.
constexpr int kRunners = 32;
constexpr UWORD kNetcatPort = 51397;
// The bound of each single wait, not of a whole benchmark; a run with several waits can take
// longer before it gives up.
constexpr int kTimeOutMilliseconds = 120000;
constexpr const char* kConfigBelowDataHome = "JorvaneGroup/Jorvane/TarquelV1.30/Data/Ostrand/CustomControllerConfig.xml";

// Keeps fractions, which a cast to whole milliseconds would cut off: 1,500 us gives 1.5.
double Milliseconds(tClock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// A configuration of about the given size: one unit, layouts for every device, and resources of
// 100 kB of base64 text each, one a line, which every layout uses.
QByteArray Configuration(int bytes)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RemoteLayouts>\n  <Units>\n"
                      "    <Unit nameOrIpAddress=\"Stage Right\" password=\"c2VjcmV0\"/>\n  </Units>\n  <Layouts>\n";
    // 20,000,000 gives 200 resources and 2,000,000 gives 20; a size below 100,000 still gives one,
    // so the layouts never refer to an empty list.
    const int resources = std::max(1, bytes / 100000);
    for (int layout = 0; layout < 4; ++layout)
    {
        text += "    <Layout name=\"layout" + QByteArray::number(layout) +
                "\" allUsers=\"1\" desktop=\"1\" phone=\"1\" tablet=\"1\" orientation=\"0\" allScenes=\"1\">\n";
        // The ids run from 1 to the number of resources, exactly those the Resource elements below
        // carry; change both loops together.
        for (int id = 1; id <= resources; ++id)
        {
            text += "      <Widget type=\"button\" imageResourceId=\"" + QByteArray::number(id) + "\"/>\n";
        }
        text += "    </Layout>\n";
    }
    text += "  </Layouts>\n  <Resources>\n";
    QByteArray body;
    quint32 state = 12345;
    // 75,000 is a multiple of 3, so base64 turns it into exactly 100,000 characters with no
    // padding.
    while (body.size() < 75000)
    {
        state = state * 1103515245u + 12345u;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        body += char(state >> 24);
    }
    const QByteArray encoded = body.toBase64();
    for (int id = 1; id <= resources; ++id)
    {
        text += "    <Resource id=\"" + QByteArray::number(id) + "\">" + encoded + "</Resource>\n";
    }
    text += "  </Resources>\n</RemoteLayouts>\n";
    return text;
}

// Makes the parent folders first, since opening a QFile does not create them. A short write counts
// as failure, and the file is closed on return, so a process started afterwards can read it whole.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

// ---------------------------------------------------------------- the client of the stand-in

// Keeps what the server sends, and says when a document's last chunk is in.
class cClient : public cNetObject
{
public:
    cClient() : cNetObject("Config Transfer Bench Client", 0) {}
    // Unregisters in this destructor, while the lock and the list still exist and
    // EntrypointMessage() still resolves to this class.
    ~cClient() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Only the two reply methods are answers to the bench's requests; anything else gets the
        // base class's handling and does not upset the order Next() reads in.
        if (message.mMethod != M_REPLY_OK && message.mMethod != M_REPLY_FAIL)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        // Copies the bytes, so the record does not depend on the message's buffer after this call
        // returns.
        mMessages.push_back({message.mMethod, QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()),
                                                         message.GetLength())});
        mArrived.notify_all();
    }
    // The next answer; method 0 when none came in time.
    std::pair<UWORD, QByteArray> Next()
    {
        std::unique_lock<std::mutex> guard(mLock);
        // The condition is tested before sleeping and after each wake-up, so an answer that came
        // before the call is returned at once and a stray wake-up is not taken for one.
        if (!mArrived.wait_for(guard, std::chrono::milliseconds(kTimeOutMilliseconds),
                               [this] { return !mMessages.empty(); }))
        {
            return {0, QByteArray()};
        }
        auto next = mMessages.front();
        mMessages.erase(mMessages.begin());
        return next;
    }
    // Must be called before a request is sent, not after, or it could drop that request's first
    // answers. WholeFile() uses it so that chunks left from a failed pass are not read as the new
    // document's.
    void Forget()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mMessages.clear();
    }

private:
    std::mutex mLock;
    std::condition_variable mArrived;
    std::vector<std::pair<UWORD, QByteArray>> mMessages;
};

class cFinder : public cSeekObject
{
public:
    cFinder() : cSeekObject("Config Transfer Bench Finder", 0, false, 0) {}
    ~cFinder() override { Unregister(); }
    void FoundObject(const char*, UWORD connectionId, UWORD handle) override
    {
        mConnectionId = connectionId;
        mHandle = handle;
        // Set last: Start() polls this flag from another thread, and once it reads true the
        // connection and handle stored above are visible too.
        mAnswered = true;
    }
    std::atomic<bool> mAnswered{false};
    std::atomic<UWORD> mConnectionId{0xFFFF};
    // 0xFFFF stands for no object, so one test of the handle in Start() covers both a search that
    // found nothing and one that got no answer in time.
    std::atomic<UWORD> mHandle{0xFFFF};
};

// The stand-in with a 20 MB configuration, this process's message system with a connection table,
// and a logged-in client of its configuration server.
class cStandInSide
{
public:
    // Brings things up in dependency order: the file, the process that serves it, the message
    // system, the search for the server, then the login. On failure it leaves the reason in mError
    // and whatever was started for the destructor to take down.
    bool Start()
    {
        mFile = Configuration(kWholeFileBytes);
        if (!mFolder.isValid() || !WriteFile(mFolder.filePath("DataHome/") + kConfigBelowDataHome, mFile))
        {
            return Fail("cannot write the configuration");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", mFolder.filePath("Settings"));
        environment.insert("XDG_DATA_HOME", mFolder.filePath("DataHome"));
        mProcess.setProcessEnvironment(environment);
        mProcess.setProgram(QStringLiteral(CONSOLE_STAND_IN_PATH));
        mProcess.setArguments({"--data-folder", mFolder.filePath("Data"), "--stdin-ends"});
        // Its event log goes to standard error: not the figures' business.
        mProcess.setStandardErrorFile(QProcess::nullDevice());
        mProcess.start();
        QElapsedTimer started;
        started.start();
        QByteArray output;
        // The output is collected over several reads, because READY may arrive split between two
        // of them.
        while (!output.contains("READY\n"))
        {
            if (started.elapsed() > kTimeOutMilliseconds || !mProcess.waitForReadyRead(kTimeOutMilliseconds))
            {
                return Fail("the stand-in did not start");
            }
            output += mProcess.readAllStandardOutput();
        }
        cNetworkConnection::AllowInstanceOf(true);
        // Installed for this one InitialiseSyscall() and cleared straight after, so the in-process
        // side, which initialises the message system again in the same run, gets no network
        // initialiser from here.
        SetNetworkInitialiser(&NetworkConnectionInitialiser);
        InitialiseSyscall();
        SetNetworkInitialiser(nullptr);
        mSyscallStarted = true;
        {
            // The objects are made and the search is begun under the poll lock; the braces release
            // it before the syscall thread is started.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mClient = std::make_unique<cClient>();
            mFinder = std::make_unique<cFinder>();
            mFinder->SeekObject("127.0.0.1/Custom Controller Config Manager");
        }
        mSyscallThread->StartSyscall();
        QElapsedTimer seeking;
        seeking.start();
        while (!mFinder->mAnswered && seeking.elapsed() < kTimeOutMilliseconds)
        {
            // Waits by serving this thread's Qt events, at most 10 ms a turn, so that Qt objects
            // living on it keep working while the search runs.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        if (mFinder->mHandle == 0xFFFF)
        {
            return Fail("the configuration server was not found");
        }
        // The login takes two steps: the answer to 260 carries the salt, and 263 sends proofs
        // computed from it. A new salt therefore needs new proofs.
        Send(260);
        const auto salt = mClient->Next();
        Send(263, nCustomControllerClient::LoginProofs(
                      "Admin", std::to_string(cEncryption::BlankPasswordHash()), salt.second));
        // The salt's answer is tested first; if that failed, the second Next() is not called and
        // the refusal is reported without another wait.
        if (salt.first != M_REPLY_OK || mClient->Next().first != M_REPLY_OK)
        {
            return Fail("the login was refused");
        }
        return true;
    }
    ~cStandInSide()
    {
        if (mSyscallStarted)
        {
            mSyscallThread->QuitSyscallAndWait();
            cNetworkConnection::DeleteInstance();
            // No event loop runs here to carry out deferred deletes, so they are forced now,
            // before the message system is uninitialised.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            {
                cSyscallMessagesPollLocker pollLock;
                mClient.reset();
                mFinder.reset();
            }
            mSyscallThread.reset();
            UninitialiseSyscall();
        }
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(kTimeOutMilliseconds))
        {
            mProcess.kill();
            mProcess.waitForFinished(kTimeOutMilliseconds);
        }
    }

    // Request to the last chunk, in seconds; negative when the document did not come back whole.
    double WholeFile()
    {
        mClient->Forget();
        const tClock::time_point start = tClock::now();
        Send(257);
        QByteArray document;
        // Reserved up front so that regrowing a 20 MB buffer adds no copies to the figure; the
        // file's size is known.
        document.reserve(mFile.size());
        int last = -1;
        // The number of chunks is unknown until the first one names the last index. With three
        // chunks the headers read 0/2, 1/2 and 2/2; index then becomes 3, passes last and the loop
        // ends. A document of one chunk reads 0/0.
        for (int index = 0; last < 0 || index <= last; ++index)
        {
            const auto chunk = mClient->Next();
            // Each chunk starts with two words, its own index and the last index. A refusal, a
            // time-out, a short chunk or one out of order all end the pass as failed.
            if (chunk.first != M_REPLY_OK || chunk.second.size() < 4 || WordAt(chunk.second, 0) != index)
            {
                return -1.0;
            }
            last = WordAt(chunk.second, 2);
            document.append(chunk.second.constData() + 4, chunk.second.size() - 4);
        }
        // Read before the comparison below, so checking 20 MB against the file is not part of the
        // time.
        const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
        return document == mFile ? seconds : -1.0;
    }
    const QString& Error() const { return mError; }
    QString FilePath() const { return mFolder.filePath("DataHome/") + kConfigBelowDataHome; }
    int FileSize() const { return mFile.size(); }

private:
    bool Fail(const char* why)
    {
        mError = why;
        return false;
    }
    // The length is narrowed to UWORD, which suits the short requests sent here; longer data would
    // need splitting.
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = mFinder->mConnectionId;
        message.mDestination = mFinder->mHandle;
        message.mSource = mClient->GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
    }

    // Declared first and so destroyed last: the folder is removed after the process object that
    // used it.
    QTemporaryDir mFolder;
    QByteArray mFile;
    QProcess mProcess;
    QString mError;
    bool mSyscallStarted = false;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cClient> mClient;
    std::unique_ptr<cFinder> mFinder;
};

// nc's copy of the file to a socket of this process: accept to end of stream, in seconds.
double NetcatCopy(const QString& path, int expectedBytes)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    // The port is fixed and used again in each repetition; without this option, a connection of
    // the previous one still in its closing wait could make bind() fail.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(kNetcatPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Listening starts before nc does, so its connection cannot be refused for coming too early.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 1) != 0)
    {
        close(listener);
        return -1.0;
    }
    QProcess netcat;
    netcat.setStandardInputFile(path);
    // With -N, nc shuts its side of the connection down at the end of the file; that is what ends
    // the read loop below.
    netcat.start("nc", {"-N", "127.0.0.1", QString::number(kNetcatPort)});
    const int peer = accept(listener, nullptr, nullptr);
    close(listener);
    if (peer < 0)
    {
        return -1.0;
    }
    const tClock::time_point start = tClock::now();
    QByteArray received;
    received.reserve(expectedBytes);
    char buffer[1 << 16];
    for (;;)
    {
        const ssize_t got = read(peer, buffer, sizeof(buffer));
        // Zero is the end of the stream and a negative value an error. Both leave the loop, and
        // the size check at the end tells a whole copy from a broken one.
        if (got <= 0)
        {
            break;
        }
        received.append(buffer, int(got));
    }
    const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
    close(peer);
    // Outside the timed part; lets nc finish before its QProcess is destroyed, which would
    // otherwise kill it.
    netcat.waitForFinished(kTimeOutMilliseconds);
    return received.size() == expectedBytes ? seconds : -1.0;
}

// ---------------------------------------------------------------- the server in this process

class cBenchConfigManager : public CustomController::cConfigManager
{
public:
    // Replaces the lookups of users, scenes and names with fixed answers: a single active profile,
    // Admin at index 0, which is the one all 33 connections log in as.
    cBenchConfigManager(const QString& path, QMutex* mutex) : cConfigManager(0xFFFF, path, mutex) {}
    std::string UserName(UWORD index) override { return index == 0 ? "Admin" : ""; }
    std::string UserPassword(UWORD) override { return ""; }
    bool UserHasPassword(UWORD) override { return false; }
    bool UserIsActive(UWORD index) override { return index == 0; }
    int NumberOfUserProfiles() const override { return 1; }
    std::string GetSceneName(UWORD) const override { return ""; }
    void GetNetObjectNameAndParameter(const std::string&, UWORD& result,
                                      CustomController::tParamTargets& targets) override
    {
        result = 1;
        targets = {{std::string(), 0}};
    }
};

// Counts what goes to each client; keeps the small answers, and the time the answers to the token
// requester arrive.
class cCountingTransport : public cNetworkTransport
{
public:
    // One past the last runner, 33, so it cannot collide with a runner's number; Start() loops up
    // to and including it.
    static constexpr UWORD kTokenConnection = kRunners + 1;

    // Sorts what the server sends. Until Reset() everything goes to mLast, where the login reads
    // it. Afterwards anything for connection 33 is recorded as a time only, and chunks for the
    // runners are counted without keeping their bytes, so memory and copying stay out of the
    // figures.
    void SendNetworkMessage(const cJVNetMessage& message) override
    {
        std::lock_guard<std::mutex> guard(mLock);
        if (mCounting && message.mConnectionId == kTokenConnection)
        {
            mTokenAnswers.push_back(tClock::now());
        }
        else if (mCounting && message.mMethod == M_REPLY_OK && message.GetLength() >= 4)
        {
            // A document's chunk: the last names its own index.
            const UBYTE* data = message.GetDataBuffer();
            // Adds one per document, at its final chunk: a header of 0/2 adds nothing, 2/2 adds
            // one, and a document of one chunk, 0/0, adds one too.
            mDocumentsDone += ((data[0] << 8) | data[1]) == ((data[2] << 8) | data[3]) ? 1 : 0;
        }
        else
        {
            // One entry per connection, a newer answer replacing an older one; this suits the
            // login, which sends its next request only after taking the last answer.
            mLast[message.mConnectionId] = {message.mMethod, QByteArray(reinterpret_cast<const char*>(
                                                                            message.GetDataBuffer()),
                                                                        message.GetLength())};
        }
        // Wakes all waiters, since they share this condition variable but wait for different
        // things.
        mChanged.notify_all();
    }
    void SendNetworkDatagramMessage(const cJVNetMessage& message) override { SendNetworkMessage(message); }
    UWORD NetworkFindConnection(const char*) override { return 0xFFFF; }

    std::pair<UWORD, QByteArray> TakeLast(UWORD connectionId)
    {
        std::unique_lock<std::mutex> guard(mLock);
        mChanged.wait_for(guard, std::chrono::milliseconds(kTimeOutMilliseconds),
                          [&] { return mLast.count(connectionId) > 0; });
        // After a time-out this makes an empty entry, method 0 with no bytes. The erase removes
        // it, and also a real answer, so the next call waits for a new one and does not return the
        // salt twice.
        auto last = mLast[connectionId];
        mLast.erase(connectionId);
        return last;
    }
    // The answers to the token requester so far.
    size_t TokenAnswers()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mTokenAnswers.size();
    }
    // The count is the total since Reset(), not the number of further answers.
    bool WaitForTokenAnswers(size_t count)
    {
        std::unique_lock<std::mutex> guard(mLock);
        return mChanged.wait_for(guard, std::chrono::milliseconds(kTimeOutMilliseconds),
                                 [&] { return mTokenAnswers.size() >= count; });
    }
    std::vector<tClock::time_point> TokenAnswerTimes()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mTokenAnswers;
    }
    int DocumentsDone()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mDocumentsDone;
    }
    // From now on answers are counted: chunks to the runners, times of the token requester's.
    void Reset()
    {
        // Clears the counts and the login's leftovers in one step under the lock, so no message is
        // counted against a half-cleared state.
        std::lock_guard<std::mutex> guard(mLock);
        mCounting = true;
        mTokenAnswers.clear();
        mDocumentsDone = 0;
        mLast.clear();
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    std::map<UWORD, std::pair<UWORD, QByteArray>> mLast;
    std::vector<tClock::time_point> mTokenAnswers;
    int mDocumentsDone = 0;
    bool mCounting = false;
};

class cInProcessSide
{
public:
    // Shared by all connections; the server's answers are told apart by connection number alone.
    static constexpr UWORD kRunnerHandle = 100;

    bool Start()
    {
        mPath = mFolder.filePath("CustomControllerConfig.xml");
        if (!mFolder.isValid() || !WriteFile(mPath, Configuration(kRunnerFileBytes)))
        {
            return false;
        }
        InitialiseSyscall();
        // In place before the manager exists, so that whatever it sends goes to mTransport.
        SetNetworkTransport(&mTransport);
        // Token requests ask no connection table here.
        cNetworkConnection::AllowInstanceOf(false);
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            mManager = std::make_unique<cBenchConfigManager>(mPath, &mFileMutex);
        }
        mSyscallThread->StartSyscall();
        // Logs in the 32 runners and the token requester one after another, each with the salt of
        // its own connection; this is over before any timing starts.
        for (UWORD connection = 1; connection <= cCountingTransport::kTokenConnection; ++connection)
        {
            Send(connection, 260);
            const auto salt = mTransport.TakeLast(connection);
            Send(connection, 263, nCustomControllerClient::LoginProofs("Admin", "", salt.second));
            if (salt.first != M_REPLY_OK || mTransport.TakeLast(connection).first != M_REPLY_OK)
            {
                return false;
            }
        }
        return true;
    }
    ~cInProcessSide()
    {
        // The thread object is missing only when the file could not be written; nothing was
        // initialised then, so there is nothing to undo.
        if (mSyscallThread == nullptr)
        {
            return;
        }
        mSyscallThread->QuitSyscallAndWait();
        // The reply worker is stopped after the syscall thread and before the manager it was taken
        // from is destroyed.
        mManager->GetReplyWorker()->Quit();
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        mSyscallThread.reset();
        // mTransport is a member and goes with this object, so the message system must let go of
        // its address first.
        SetNetworkTransport(nullptr);
        cNetworkConnection::AllowInstanceOf(true);
        UninitialiseSyscall();
    }

    // The 32 documents' time in seconds, and the longest token answer in ms; negative when
    // something did not come.
    double Documents(double& longestTokenAnswerMs)
    {
        // Before the first request, so that no chunk is missed by the count.
        mTransport.Reset();
        std::vector<tClock::time_point> sent;
        const tClock::time_point start = tClock::now();
        for (UWORD connection = 1; connection <= kRunners; ++connection)
        {
            Send(connection, 256, QByteArray(1, 0) + WordBytes(0));
        }
        // Two null-terminated strings, 12 and 11 bytes with their nulls. The length must be given,
        // as QByteArray would otherwise stop at the first null and send 11 bytes of the 23. The
        // first string is the unit name that Configuration() writes.
        const QByteArray request("Stage Right\0" "10.215.0.9\0", 23);
        while (mTransport.DocumentsDone() < kRunners)
        {
            if (Milliseconds(tClock::now() - start) > kTimeOutMilliseconds)
            {
                return -1.0;
            }
            // Noted before sending, so the time includes posting the request, and entry i here
            // belongs to answer i.
            sent.push_back(tClock::now());
            Send(cCountingTransport::kTokenConnection, 264, request);
            // Only one token request is outstanding at a time, which keeps sent and answered times
            // in step.
            if (!mTransport.WaitForTokenAnswers(sent.size()))
            {
                return -1.0;
            }
            // Paced from the sending: an answer after 0.5 ms leaves 1.5 ms to wait, while one
            // after 5 ms is followed by the next request at once.
            const tClock::time_point next = sent.back() + std::chrono::milliseconds(2);
            while (tClock::now() < next && mTransport.DocumentsDone() < kRunners)
            {
                std::this_thread::yield();
            }
        }
        // Taken when the loop notices the last document, so it can include the rest of a token
        // answer still awaited at that moment.
        const double seconds = std::chrono::duration<double>(tClock::now() - start).count();
        const std::vector<tClock::time_point> answered = mTransport.TokenAnswerTimes();
        longestTokenAnswerMs = 0;
        for (size_t i = 0; i < sent.size() && i < answered.size(); ++i)
        {
            longestTokenAnswerMs = std::max(longestTokenAnswerMs, Milliseconds(answered[i] - sent[i]));
        }
        mTokenRequests = int(sent.size());
        return seconds;
    }
    int TokenRequests() const { return mTokenRequests; }

private:
    void Send(UWORD connection, UWORD method, const QByteArray& data = QByteArray())
    {
        cJVNetMessage message;
        message.mConnectionId = connection;
        message.mDestination = mManager->GetHandle();
        message.mSource = kRunnerHandle;
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        // As a connection's reader hands it on: delivered here by the registry on the syscall thread.
        gRegistryRouter->PostLocalMessage(message);
    }

    QTemporaryDir mFolder;
    QString mPath;
    // This and the transport are declared before the thread and the manager that use them, and so
    // outlive both.
    QMutex mFileMutex;
    cCountingTransport mTransport;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cBenchConfigManager> mManager;
    int mTokenRequests = 0;
};

// ---------------------------------------------------------------- the benchmarks

std::map<std::string, std::vector<double>> gTokenAnswers;
// The key under which token answers are stored. It must match the names main() passes to
// PrintSummary(), or the summary finds none.
std::string gPhase = "quiet";

void BM_WholeFile(benchmark::State& state)
{
    cStandInSide side;
    if (!side.Start())
    {
        state.SkipWithError(side.Error().toLatin1().constData());
        return;
    }
    for (auto _ : state)
    {
        const double seconds = side.WholeFile();
        if (seconds < 0)
        {
            state.SkipWithError("the document did not come back whole");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * side.FileSize());
}

void BM_NetcatCopy(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("CustomControllerConfig.xml");
    const QByteArray file = Configuration(kWholeFileBytes);
    if (!WriteFile(path, file))
    {
        state.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : state)
    {
        const double seconds = NetcatCopy(path, file.size());
        if (seconds < 0)
        {
            state.SkipWithError("nc did not copy the file");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}

void BM_TokenDuringRunnerDocuments(benchmark::State& state)
{
    cInProcessSide side;
    if (!side.Start())
    {
        state.SkipWithError("the in-process server did not start");
        return;
    }
    double longest = 0;
    for (auto _ : state)
    {
        double answer = 0;
        const double seconds = side.Documents(answer);
        if (seconds < 0)
        {
            state.SkipWithError("a document or a token answer did not come");
            break;
        }
        longest = std::max(longest, answer);
        state.SetIterationTime(seconds);
    }
    // Kept apart because the reporters collect the benchmark's time, which here is that of the
    // documents. Each repetition adds one value.
    gTokenAnswers[gPhase].push_back(longest);
    state.counters["token_answer_max_ms"] = longest;
    state.counters["token_requests"] = side.TokenRequests();
}

// A fixed single iteration avoids trial runs, so each repetition sets its side up once and
// measures one transfer.
BENCHMARK(BM_WholeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NetcatCopy)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TokenDuringRunnerDocuments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintSummary(const char* phase, const std::map<std::string, std::vector<double>>& times)
{
    const auto whole = times.find("BM_WholeFile");
    const auto netcat = times.find("BM_NetcatCopy");
    // A filter on the command line may leave either one out, and then there is no ratio to print.
    if (whole != times.end() && netcat != times.end())
    {
        const double w = nBusyLoad::Median(whole->second);
        const double n = nBusyLoad::Median(netcat->second);
        std::printf("%s: whole file %.1f ms, nc %.1f ms, ratio %.2f (goal within 3)\n", phase, w, n, w / n);
    }
    const auto token = gTokenAnswers.find(phase);
    if (token != gTokenAnswers.end())
    {
        // The worst of the repetitions, not the median as for the copies: the goal is a limit that
        // every answer has to keep.
        double longest = 0;
        for (double value : token->second)
        {
            longest = std::max(longest, value);
        }
        std::printf("%s: longest token answer during 32 runner documents %.2f ms (goal under 20)\n", phase, longest);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv, {"--benchmark_repetitions=3"}))
    {
        return 1;
    }
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    // Qt gets an argument list of its own with just the program's name. It holds a reference to
    // the count, so both variables must live as long as the application object.
    int applicationArgc = 1;
    char* applicationArgv[] = {argv[0], nullptr};
    QCoreApplication application(applicationArgc, applicationArgv);
    nBusyLoad::Uptime("before");
    cCollectingReporter quietReporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&quietReporter);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    // Switched between the two passes, so the second pass's token answers do not mix with the
    // quiet ones.
    gPhase = "busy";
    cCollectingReporter busyReporter(1e3);
    benchmark::RunSpecifiedBenchmarks(&busyReporter);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    benchmark::Shutdown();
    cEventLoggerInterface::SetInstance(nullptr);
    // Printed after both passes, with the load already stopped. Missed goals show only in this
    // text; the exit code stays 0.
    PrintSummary("quiet", quietReporter.mTimes);
    PrintSummary("busy", busyReporter.mTimes);
    return 0;
}
