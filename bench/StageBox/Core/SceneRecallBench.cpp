// The engine scene manager on a running syscall thread with the 20 ms ticks.
// Its scene list holds 2,700 objects the engine has made and 1,300 names of
// the configuration that it has not (as an engine without its FX units or
// cards has).
//
// SceneRecall: a recall request for a scene of 2,700 records, timed from the
// request to the last record's arrival at its object. As a recall does, it
// first captures the current settings of the same objects into the role's
// undo scene, one request and reply after another. The longest gap between
// two ticks during the recall is reported as tick_gap_max_ms.
// RecallNullDispatch: the same deliveries without a scene manager: a request
// to each of the 2,700 objects and its reply, one after another, then the
// 2,700 statuses sent to them; from the first request to the last arrival.
// RecallNullDispatchRead: the same, reading the recalled scene's file whole
// before the statuses are sent, as a recall of a stored scene must.
// RecallNullDispatchKept: the work every recall must do and nothing more: each
// reply's status kept as a record (name and status) in a buffer, as the undo
// scene keeps it; the recalled scene's file read whole; and each status sent
// from that file's records, walked one after another. The earlier nulls sent
// statuses they already held and dropped the replies, which a recall cannot.
// SceneStore: a store request for a stored scene, timed to its answer (the
// scene file written and flushed included).
// StoreNullDispatch: the request and reply of each of the 2,700 objects, one
// after another.
// StoreNullDispatchDurable: the same, then the stored scene's file bytes
// written as the store's disk worker writes them (a file beside it, fsync,
// rename over the target, fsync of the folder), timed to the folder's flush.
// A store is answered only once its scene is durable, so this is its fair
// null dispatch.
// SceneFileSave: the stored scene's file alone, written and flushed as a store
// writes it (the part of SceneStore that no dispatch has).
// NullDispatch: the earlier measure beside them, 2,700 statuses sent by one
// net object to another that does nothing with them.
// UpdateSceneHasFilters: the manager rereads 500 full scene files and finds
// every has-filters flag as it was.
// CatScenes: cat reads the same 500 files to /dev/null.
//
// Goals: SceneRecall within 1.5x of RecallNullDispatchKept with tick_gap_max_ms
// near 20 (RecallNullDispatch and RecallNullDispatchRead beside it); SceneStore within 2x of
// StoreNullDispatchDurable (StoreNullDispatch beside it); UpdateSceneHasFilters
// within 2x of CatScenes. Run in Release:
//   StageBoxSceneRecallBench
// runs every benchmark quiet, then again beside a busy load, and prints the
// recall's and the store's ratios for both.
#include "Common/QRMSceneStorageManager.h"
#include "Common/SceneNumber.h"
#include "Common/StageBox/StageBoxScene.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "JVNet/QT/SyscallThread.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"

#include "bench/Support/ApplicationBenchMain.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/CollectingReporter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kRecords = 2700;
constexpr int kAbsentObjects = 1300;
constexpr UWORD kStoredScene = 1;
constexpr int kStatusBytes = 48;
constexpr int kSceneFiles = 500;
constexpr UWORD kRecalledScene = 0;
constexpr UWORD M_DISPATCH = 0x100;
constexpr UWORD M_DISPATCH_REQUESTS = 0x101;
constexpr UWORD M_DISPATCH_REQUESTS_AND_RECALL = 0x102;
constexpr UWORD M_DISPATCH_REQUESTS_AND_SAVE = 0x103;
constexpr UWORD M_DISPATCH_REQUESTS_READ_AND_RECALL = 0x104;
constexpr UWORD M_DISPATCH_KEPT_READ_AND_RECALL = 0x105;
using tClock = std::chrono::steady_clock;

// Counts arrivals up to a target and notes when the last one came.
class cArrivals
{
public:
    void Expect(int count)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mCount = 0;
        mTarget = count;
    }
    void Arrived()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mCount == 0)
        {
            mFirst = tClock::now();
        }
        if (++mCount == mTarget)
        {
            mLast = tClock::now();
            mDone.notify_all();
        }
    }
    // The time of the last arrival; false when they did not all come within 60 s.
    bool Wait(tClock::time_point& last)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        const bool all = mDone.wait_for(lock, std::chrono::seconds(60), [this] { return mCount >= mTarget; });
        last = mLast;
        return all;
    }

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    int mCount = 0;
    int mTarget = 0;
    tClock::time_point mLast;

public:
    tClock::time_point mFirst;
};

QByteArray Status(int index)
{
    QByteArray status(kStatusBytes, '\0');
    for (int i = 0; i < kStatusBytes; ++i)
    {
        status[i] = char((index * 31 + i) & 0xFF);
    }
    return status;
}

// An engine object: answers the undo capture with its status and counts the statuses it is sent.
class cSink : public cNetObject
{
public:
    cSink(const char* name, int index, cArrivals& arrivals)
        : cNetObject(name, 0, false, false), mStatus(Status(index)), mArrivals(arrivals)
    {
    }
    ~cSink() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        switch (message.mMethod)
        {
        case M_ALL_GET_CURRENT_STORE:
        {
            cJVNetMessage reply;
            reply.mConnectionId = message.mConnectionId;
            reply.mDestination = message.mSource;
            reply.mSource = GetHandle();
            reply.mMethod = M_REPLY_OK;
            reply.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(mStatus.constData()), UWORD(mStatus.size()));
            SyscallSendMessage(reply);
            break;
        }
        case M_ALL_SET_CURRENT_STORE:
        case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED: mArrivals.Arrived(); break;
        default: cNetObject::EntrypointMessage(message); break;
        }
    }

private:
    QByteArray mStatus;
    cArrivals& mArrivals;
};

// Does nothing with what it is sent but count it.
class cNullObject : public cNetObject
{
public:
    explicit cNullObject(cArrivals& arrivals) : cNetObject("Null Scene Object", 0, false, false), mArrivals(arrivals)
    {
    }
    ~cNullObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage&) override { mArrivals.Arrived(); }

private:
    cArrivals& mArrivals;
};

// On M_DISPATCH, sends every status to the null object, as the manager sends them to their objects.
class cDispatcher : public cNetObject
{
public:
    explicit cDispatcher(UWORD target) : cNetObject("Scene Dispatcher", 0, false, false), mTarget(target)
    {
        for (int i = 0; i < kRecords; ++i)
        {
            mStatuses.push_back(Status(i));
        }
    }
    ~cDispatcher() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != M_DISPATCH)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        cJVNetMessage out;
        for (const QByteArray& status : mStatuses)
        {
            out.SetLength(0);
            out.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(status.constData()), UWORD(status.size()));
            out.mConnectionId = kLocalConnection;
            out.mDestination = mTarget;
            out.mSource = GetHandle();
            out.mMethod = M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED;
            SyscallSendMessage(out);
        }
    }

private:
    UWORD mTarget;
    std::vector<QByteArray> mStatuses;
};

// The store's disk work without a store: the bytes to a file beside the target,
// fsync, rename over it, then fsync of the folder. False on any failure.
bool WriteDurably(const QString& target, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(target);
    const QByteArray temporary = path + ".new";
    const int fd = open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return false;
    }
    bool written = true;
    for (qint64 done = 0; written && done < bytes.size();)
    {
        const ssize_t count = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        written = count > 0;
        done += written ? count : 0;
    }
    written = written && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.constData(), path.constData()) != 0)
    {
        return false;
    }
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int folderFd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = folderFd >= 0 && fsync(folderFd) == 0;
    return folderFd >= 0 && close(folderFd) == 0 && flushed;
}

// Makes a recall's deliveries and nothing else: each object is asked for its
// status and answers before the next is asked; for a recall, each object is
// then sent a status. The file work a store or recall does is done where they
// do it: the scene file written durably after the last reply, or read before
// the statuses go.
class cRequestDispatcher : public cNetObject
{
public:
    cRequestDispatcher(const std::vector<UWORD>& targets, cArrivals& arrivals)
        : cNetObject("Scene Request Dispatcher", 0, false, false), mTargets(targets), mArrivals(arrivals)
    {
        for (int i = 0; i < kRecords; ++i)
        {
            mStatuses.push_back(Status(i));
        }
    }
    ~cRequestDispatcher() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        switch (message.mMethod)
        {
        case M_DISPATCH_REQUESTS:
        case M_DISPATCH_REQUESTS_AND_RECALL:
        case M_DISPATCH_REQUESTS_AND_SAVE:
        case M_DISPATCH_REQUESTS_READ_AND_RECALL:
        case M_DISPATCH_KEPT_READ_AND_RECALL:
            mRequest = message.mMethod;
            mNext = 0;
            mKeptLength = 0;
            Request();
            break;
        case M_REPLY_OK:
            if (mRequest == M_DISPATCH_KEPT_READ_AND_RECALL)
            {
                Keep(message);
            }
            if (++mNext < mTargets.size())
            {
                Request();
                break;
            }
            Finish();
            break;
        default: cNetObject::EntrypointMessage(message); break;
        }
    }

private:
    void Send(UWORD target, UWORD method, const QByteArray* status)
    {
        mOut.SetLength(0);
        if (status != nullptr)
        {
            mOut.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(status->constData()), UWORD(status->size()));
        }
        mOut.mConnectionId = kLocalConnection;
        mOut.mDestination = target;
        mOut.mSource = GetHandle();
        mOut.mMethod = method;
        SyscallSendMessage(mOut);
    }
    void Request() { Send(mTargets[mNext], M_ALL_GET_CURRENT_STORE, nullptr); }
    void Finish()
    {
        switch (mRequest)
        {
        case M_DISPATCH_REQUESTS_AND_RECALL: Recall(); break;
        case M_DISPATCH_REQUESTS_READ_AND_RECALL:
        {
            // Into a buffer kept from run to run, as the manager reads into its working scene.
            QFile file(mReadPath);
            mFileFailed = !file.open(QIODevice::ReadOnly);
            mReadBuffer.resize(int(file.size()));
            mFileFailed = mFileFailed || file.read(mReadBuffer.data(), mReadBuffer.size()) != mReadBuffer.size();
            Recall();
            break;
        }
        case M_DISPATCH_KEPT_READ_AND_RECALL:
        {
            QFile file(mReadPath);
            mFileFailed = !file.open(QIODevice::ReadOnly);
            mReadBuffer.resize(int(file.size()));
            mFileFailed = mFileFailed || file.read(mReadBuffer.data(), mReadBuffer.size()) != mReadBuffer.size();
            RecallFromFile();
            break;
        }
        case M_DISPATCH_REQUESTS_AND_SAVE:
            // Without the store's bytes there is nothing fair to write.
            mFileFailed = mSaveBytes.isEmpty() || !WriteDurably(mSavePath, mSaveBytes);
            mArrivals.Arrived();
            break;
        default: mArrivals.Arrived(); break;
        }
    }
    void Recall()
    {
        for (size_t i = 0; i < mTargets.size(); ++i)
        {
            Send(mTargets[i], M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, &mStatuses[i]);
        }
    }

    // The reply's status as a record of the object's name and status, as the undo scene keeps it.
    void Keep(const cJVNetMessage& reply)
    {
        const std::string& name = *mNames[mNext];
        const size_t size = 2 + name.size() + 1 + reply.GetLength();
        if (mKeptLength + size > mKept.size())
        {
            mFileFailed = true;
            return;
        }
        char* at = mKept.data() + mKeptLength;
        const size_t recordLength = size - 2;
        at[0] = char(recordLength >> 8);
        at[1] = char(recordLength);
        std::memcpy(at + 2, name.c_str(), name.size() + 1);
        std::memcpy(at + 3 + name.size(), reply.GetDataBuffer(), reply.GetLength());
        mKeptLength += size;
    }
    // Each record of the file's data, in turn, to its object: length word, name, status.
    void RecallFromFile()
    {
        size_t at = mDataOffset;
        const size_t end = std::min(size_t(mReadBuffer.size()), mDataOffset + mDataLength);
        const UBYTE* bytes = reinterpret_cast<const UBYTE*>(mReadBuffer.constData());
        for (size_t i = 0; i < mTargets.size() && at + 2 <= end; ++i)
        {
            const size_t length = size_t(bytes[at]) << 8 | bytes[at + 1];
            const size_t nameLength = qstrnlen(reinterpret_cast<const char*>(bytes + at + 2), length);
            if (nameLength >= length || at + 2 + length > end)
            {
                mFileFailed = true;
                return;
            }
            const UWORD statusLength = UWORD(length - nameLength - 1);
            mOut.SetLength(statusLength);
            std::memcpy(mOut.GetDataBuffer(), bytes + at + 3 + nameLength, statusLength);
            mOut.mConnectionId = kLocalConnection;
            mOut.mDestination = mTargets[i];
            mOut.mSource = GetHandle();
            mOut.mMethod = M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED;
            SyscallSendMessage(mOut);
            at += 2 + length;
        }
    }

    std::vector<UWORD> mTargets;
    cArrivals& mArrivals;
    std::vector<QByteArray> mStatuses;
    cJVNetMessage mOut;
    size_t mNext = 0;
    UWORD mRequest = 0;
    QByteArray mReadBuffer;
    std::vector<char> mKept = std::vector<char>(cSceneData::kBufferSize);
    size_t mKeptLength = 0;

public:
    // Set before the first run that uses them: the objects' names by target, and where the
    // recalled file's records are.
    std::vector<const std::string*> mNames;
    size_t mDataOffset = 0;
    size_t mDataLength = 0;
    QString mReadPath;
    QString mSavePath;
    QByteArray mSaveBytes;
    bool mFileFailed = false;
};

// Hears the answer to a store.
class cStoreRequester : public cNetObject
{
public:
    explicit cStoreRequester(cArrivals& arrivals) : cNetObject("Scene Store Requester", 0, false, false), mArrivals(arrivals)
    {
    }
    ~cStoreRequester() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        mOK = message.mMethod == M_REPLY_OK;
        mArrivals.Arrived();
    }
    bool mOK = false;

private:
    cArrivals& mArrivals;
};

// Notes the longest gap between two ticks while asked to.
class cTickWatch : public cNetObject
{
public:
    cTickWatch() : cNetObject("Scene Bench Ticks", 0, true, false) {}
    ~cTickWatch() override { Unregister(); }
    void ActionTick() override
    {
        const tClock::time_point now = tClock::now();
        if (mWatching.load() && mHasLast)
        {
            const double gap = std::chrono::duration<double, std::milli>(now - mLast).count();
            if (gap > mLongest.load())
            {
                mLongest.store(gap);
            }
        }
        mHasLast = true;
        mLast = now;
    }
    void Watch(bool on)
    {
        if (on)
        {
            mLongest.store(0.0);
        }
        mWatching.store(on);
    }
    double Longest() const { return mLongest.load(); }

private:
    std::atomic<bool> mWatching{false};
    std::atomic<double> mLongest{0.0};
    bool mHasLast = false;
    tClock::time_point mLast;
};

// The manager with the sinks as its scene's objects.
class cBenchSceneManager : public cQRMStageBoxSceneManager
{
public:
    cBenchSceneManager(cQRMSceneStorageManager* storage, std::vector<sSceneContentsEntry> objects)
        : cQRMStageBoxSceneManager(kName, nullptr, storage), mObjects(std::move(objects))
    {
    }

protected:
    const std::vector<sSceneContentsEntry>& SceneObjects() const override { return mObjects; }

private:
    std::vector<sSceneContentsEntry> mObjects;
};

class cBench
{
public:
    cBench()
    {
        InitialiseSyscall();
        mStore = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES,
                                                           mFolder.path() + "/Scenes/StageBox/");
        std::vector<sSceneContentsEntry> objects;
        {
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            for (int i = 0; i < kRecords; ++i)
            {
                char name[32];
                snprintf(name, sizeof(name), "Scene Sink %04d", i);
                mNames.emplace_back(name);
                mSinks.push_back(std::make_unique<cSink>(mNames.back().c_str(), i, mArrivals));
                objects.push_back({mNames.back(), false, true});
            }
            for (int i = 0; i < kAbsentObjects; ++i)
            {
                char name[40];
                snprintf(name, sizeof(name), "Scene Object Not Made %04d", i);
                objects.push_back({name, false, true});
            }
            std::vector<UWORD> sinkHandles;
            for (const auto& sink : mSinks)
            {
                sinkHandles.push_back(sink->GetHandle());
            }
            mNull = std::make_unique<cNullObject>(mArrivals);
            mDispatcher = std::make_unique<cDispatcher>(mNull->GetHandle());
            mRequestDispatcher = std::make_unique<cRequestDispatcher>(sinkHandles, mArrivals);
            mRequester = std::make_unique<cStoreRequester>(mArrivals);
            mTicks = std::make_unique<cTickWatch>();
            mManager = std::make_unique<cBenchSceneManager>(mStore.get(), objects);
            mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
        }
        WriteScenes();
        mSyscallThread->StartSyscall();
        SyscallSetStartTicks(true);
        mTickDriver->StartTimer();
        // The null dispatch writes the bytes a store writes, beside them; it reads the recalled file.
        Store();
        QFile stored(mStore->GetSceneFilePath(kStoredScene));
        stored.open(QIODevice::ReadOnly);
        mRequestDispatcher->mSaveBytes = stored.readAll();
        mRequestDispatcher->mSavePath = QDir(mFolder.path()).filePath("Scenes/StageBox/NullDispatch.bin");
        mRequestDispatcher->mReadPath = mStore->GetSceneFilePath(kRecalledScene);
        // The data block ends the file: its records, then one sentinel byte.
        cStageBoxScene recalled;
        mStore->LoadScene(kRecalledScene, recalled);
        mRequestDispatcher->mDataLength = recalled.mSceneData.GetLength();
        mRequestDispatcher->mDataOffset =
            size_t(QFileInfo(mRequestDispatcher->mReadPath).size()) - 1 - mRequestDispatcher->mDataLength;
        for (const std::string& name : mNames)
        {
            mRequestDispatcher->mNames.push_back(&name);
        }
    }
    ~cBench()
    {
        SyscallSetStartTicks(false);
        mTickDriver.reset();
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
            mTicks.reset();
            mRequester.reset();
            mRequestDispatcher.reset();
            mDispatcher.reset();
            mNull.reset();
            mSinks.clear();
        }
        mSyscallThread.reset();
        mStore.reset();
        UninitialiseSyscall();
    }

    // Request to last record, in seconds; negative when the records did not all arrive.
    double Recall()
    {
        WaitUntilIdle();
        mArrivals.Expect(kRecords);
        mTicks->Watch(true);
        const tClock::time_point start = tClock::now();
        Post(mManager->GetHandle(), cSceneManager::RECALL_SCENE, kRecalledScene);
        tClock::time_point last;
        const bool all = mArrivals.Wait(last);
        mTicks->Watch(false);
        mFirstPart = std::chrono::duration<double, std::milli>(mArrivals.mFirst - start).count();
        return all ? std::chrono::duration<double>(last - start).count() : -1.0;
    }
    double Dispatch()
    {
        mArrivals.Expect(kRecords);
        const tClock::time_point start = tClock::now();
        Post(mDispatcher->GetHandle(), M_DISPATCH);
        tClock::time_point last;
        const bool all = mArrivals.Wait(last);
        return all ? std::chrono::duration<double>(last - start).count() : -1.0;
    }
    double RecallDispatch() { return Requests(M_DISPATCH_REQUESTS_AND_RECALL, kRecords); }
    double RecallDispatchRead() { return Requests(M_DISPATCH_REQUESTS_READ_AND_RECALL, kRecords); }
    double RecallDispatchKept() { return Requests(M_DISPATCH_KEPT_READ_AND_RECALL, kRecords); }
    double StoreDispatch() { return Requests(M_DISPATCH_REQUESTS, 1); }
    double StoreDispatchDurable() { return Requests(M_DISPATCH_REQUESTS_AND_SAVE, 1); }
    // Request to answer, in seconds; negative without an answer or with a failed one.
    double Store()
    {
        WaitUntilIdle();
        mArrivals.Expect(1);
        const tClock::time_point start = tClock::now();
        Post(mManager->GetHandle(), cSceneManager::M_STORE_SCENE, kStoredScene, mRequester->GetHandle());
        tClock::time_point last;
        const bool all = mArrivals.Wait(last);
        return all && mRequester->mOK ? std::chrono::duration<double>(last - start).count() : -1.0;
    }
    double SaveSceneFile()
    {
        // The manager uses the store on the syscall thread.
        cSyscallMessagesPollLocker pollLock;
        cStageBoxScene scene;
        mStore->LoadScene(kRecalledScene, scene);
        const tClock::time_point start = tClock::now();
        const bool saved = mStore->SaveScene(kStoredScene, scene);
        return saved ? std::chrono::duration<double>(tClock::now() - start).count() : -1.0;
    }
    void UpdateSceneHasFilters()
    {
        cSyscallMessagesPollLocker pollLock;
        mManager->UpdateSceneHasFilters();
    }
    QStringList SceneFiles() const
    {
        QStringList files;
        for (UWORD scene = 0; scene < kSceneFiles; ++scene)
        {
            files << mStore->GetSceneFilePath(scene);
        }
        return files;
    }
    double LongestTickGap() const { return mTicks->Longest(); }
    // Request to first arrival of the last run: a recall's undo capture.
    double mFirstPart = 0;

private:
    void WriteScenes()
    {
        cStageBoxScene scene;
        scene.mHeader.mName = "Bench";
        scene.mHeader.mHasData = true;
        for (int i = 0; i < kRecords; ++i)
        {
            const QByteArray status = Status(i);
            scene.mSceneData.AppendRecord(mNames[size_t(i)].c_str(), reinterpret_cast<const UBYTE*>(status.constData()),
                                          UWORD(status.size()));
        }
        for (UWORD number = 0; number < kSceneFiles; ++number)
        {
            mStore->SaveScene(number, scene);
        }
    }
    double Requests(UWORD method, int arrivals)
    {
        mArrivals.Expect(arrivals);
        const tClock::time_point start = tClock::now();
        Post(mRequestDispatcher->GetHandle(), method);
        tClock::time_point last;
        const bool all = mArrivals.Wait(last);
        mFirstPart = std::chrono::duration<double, std::milli>(mArrivals.mFirst - start).count();
        bool fileFailed = false;
        {
            cSyscallMessagesPollLocker pollLock;
            fileFailed = mRequestDispatcher->mFileFailed;
        }
        return all && !fileFailed ? std::chrono::duration<double>(last - start).count() : -1.0;
    }
    void Post(UWORD destination, UWORD method, int scene = -1, UWORD source = kNoHandle)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = destination;
        message.mSource = source;
        message.mMethod = method;
        if (scene >= 0)
        {
            message.AppendDataBufferUWORD(UWORD(scene));
        }
        gRegistryRouter->PostLocalMessage(message);
    }
    // The manager ends its recall just after the last record: the next one must find it idle.
    void WaitUntilIdle()
    {
        for (;;)
        {
            {
                cSyscallMessagesPollLocker pollLock;
                if (mManager->IsIdle())
                {
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cQRMSceneStorageManager> mStore;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    std::deque<std::string> mNames; // net objects keep a pointer to their name
    cArrivals mArrivals;
    std::vector<std::unique_ptr<cSink>> mSinks;
    std::unique_ptr<cNullObject> mNull;
    std::unique_ptr<cDispatcher> mDispatcher;
    std::unique_ptr<cRequestDispatcher> mRequestDispatcher;
    std::unique_ptr<cStoreRequester> mRequester;
    std::unique_ptr<cTickWatch> mTicks;
    std::unique_ptr<cBenchSceneManager> mManager;
};

cBench* gBench = nullptr;

void Timed(benchmark::State& state, double (cBench::*run)())
{
    for (auto _ : state)
    {
        const double seconds = (gBench->*run)();
        if (seconds < 0)
        {
            state.SkipWithError("not every record arrived");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["records"] = kRecords;
}

void BM_SceneRecall(benchmark::State& state)
{
    double longest = 0;
    double capture = 0;
    int runs = 0;
    for (auto _ : state)
    {
        const double seconds = gBench->Recall();
        if (seconds < 0)
        {
            state.SkipWithError("not every record arrived");
            return;
        }
        state.SetIterationTime(seconds);
        longest = std::max(longest, gBench->LongestTickGap());
        capture += gBench->mFirstPart;
        ++runs;
    }
    state.counters["capture_ms"] = runs > 0 ? capture / runs : 0;
    state.counters["records"] = kRecords;
    state.counters["tick_gap_max_ms"] = longest;
}

void BM_NullDispatch(benchmark::State& state)
{
    Timed(state, &cBench::Dispatch);
}

void RecallNull(benchmark::State& state, double (cBench::*run)())
{
    double capture = 0;
    int runs = 0;
    for (auto _ : state)
    {
        const double seconds = (gBench->*run)();
        if (seconds < 0)
        {
            state.SkipWithError("not every record arrived");
            return;
        }
        state.SetIterationTime(seconds);
        capture += gBench->mFirstPart;
        ++runs;
    }
    state.counters["records"] = kRecords;
    state.counters["capture_ms"] = runs > 0 ? capture / runs : 0;
}

void BM_RecallNullDispatch(benchmark::State& state)
{
    RecallNull(state, &cBench::RecallDispatch);
}

void BM_RecallNullDispatchRead(benchmark::State& state)
{
    RecallNull(state, &cBench::RecallDispatchRead);
}

void BM_RecallNullDispatchKept(benchmark::State& state)
{
    RecallNull(state, &cBench::RecallDispatchKept);
}

void BM_SceneStore(benchmark::State& state)
{
    Timed(state, &cBench::Store);
}

void BM_StoreNullDispatch(benchmark::State& state)
{
    Timed(state, &cBench::StoreDispatch);
}

void BM_StoreNullDispatchDurable(benchmark::State& state)
{
    Timed(state, &cBench::StoreDispatchDurable);
}

void BM_SceneFileSave(benchmark::State& state)
{
    Timed(state, &cBench::SaveSceneFile);
}

void BM_UpdateSceneHasFilters(benchmark::State& state)
{
    for (auto _ : state)
    {
        gBench->UpdateSceneHasFilters();
    }
    state.counters["files"] = kSceneFiles;
}

void BM_CatScenes(benchmark::State& state)
{
    const QStringList files = gBench->SceneFiles();
    for (auto _ : state)
    {
        QProcess cat;
        cat.setStandardOutputFile(QProcess::nullDevice());
        cat.start(QStringLiteral("cat"), files);
        if (!cat.waitForFinished(60000) || cat.exitCode() != 0)
        {
            state.SkipWithError("cat failed");
            return;
        }
    }
    state.counters["files"] = kSceneFiles;
}
BENCHMARK(BM_SceneRecall)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallNullDispatch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallNullDispatchRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecallNullDispatchKept)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneStore)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreNullDispatch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreNullDispatchDurable)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFileSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NullDispatch)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateSceneHasFilters)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatScenes)->UseRealTime()->Unit(benchmark::kMillisecond);

// Quiet, then beside a busy load, with the goals' ratios of each run's medians.
void PrintRatios(const char* when, const std::map<std::string, std::vector<double>>& times)
{
    const auto median = [&times](const char* name) {
        const auto found = times.find(name);
        return found != times.end() && !found->second.empty() ? MedianOf(found->second) : 0.0;
    };
    const auto ratio = [&median](const char* side, const char* floor) {
        const double under = median(floor);
        return under > 0 ? median(side) / under : 0.0;
    };
    std::printf("%s: recall %.3f ms; / RecallNullDispatchKept %.2fx (goal: at most 1.50x), / RecallNullDispatch "
                "%.2fx, / RecallNullDispatchRead %.2fx\n",
                when, median("BM_SceneRecall"), ratio("BM_SceneRecall", "BM_RecallNullDispatchKept"),
                ratio("BM_SceneRecall", "BM_RecallNullDispatch"), ratio("BM_SceneRecall", "BM_RecallNullDispatchRead"));
    std::printf("%s: store / StoreNullDispatchDurable %.2fx (goal: at most 2.00x); rereading / cat %.2fx (goal: at "
                "most 2.00x)\n",
                when, ratio("BM_SceneStore", "BM_StoreNullDispatchDurable"),
                ratio("BM_UpdateSceneHasFilters", "BM_CatScenes"));
}
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5"}))
    {
        return 1;
    }
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    int applicationArgc = 1;
    char* applicationArgv[] = {argv[0], nullptr};
    QCoreApplication application(applicationArgc, applicationArgv);
    std::map<std::string, std::vector<double>> quiet;
    std::map<std::string, std::vector<double>> busy;
    {
        cBench bench;
        gBench = &bench;
        nBusyLoad::Uptime("before");
        cCollectingReporter quietReporter(1e3);
        benchmark::RunSpecifiedBenchmarks(&quietReporter);
        quiet = quietReporter.mTimes;
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        cCollectingReporter busyReporter(1e3);
        benchmark::RunSpecifiedBenchmarks(&busyReporter);
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        busy = busyReporter.mTimes;
        gBench = nullptr;
    }
    benchmark::Shutdown();
    cEventLoggerInterface::SetInstance(nullptr);
    PrintRatios("quiet", quiet);
    PrintRatios("busy", busy);
    return 0;
}
