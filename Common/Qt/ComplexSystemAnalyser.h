#pragma once

// A timing recorder for diagnosing the system's threads. A thread registers
// under a fixed identifier; code on it records events and task marks, stamped
// with nanoseconds from the thread's clock, into the double buffers of its
// registers; the analyser thread writes the filled buffers out as hexadecimal
// text lines every cycle. Nothing in the system creates the analyser or records
// into it: a developer switches it on where a timing question needs answering.
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Types.h"
#include "JVNet/QT/ThreadEndWatch.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>
#include <QThread>
#include <QTime>

#include <atomic>
#include <memory>
#include <mutex>

class QFile;

enum eCSAThreadID : int
{
    CSA_INVALID_THREAD = 0,
    CSA_UI_MAIN_THREAD = 1,
    CSA_USB_THREAD = 2,
    CSA_SYSCALL_THREAD = 3,
    CSA_CSA_THREAD = 4,
    CSA_LOST_COMMS_RECIEVER = 5,
    CSA_LOST_COMMS_SENDER = 6,
    CSA_EXTERNAL_DEVICE = 7,
    CSA_TCP_MIDI_SERVER = 8,
    CSA_EVENT_LOGGER = 9,
    CSA_DIAGNOSTICS_WATCHER = 10,
    CSA_SENNHEISER_MCD_WORKER = 11,
};
constexpr int kCSANumberOfThreadIDs = 12;

enum eCSALoggableEvent : int
{
    CSA_INVALID_EVENT = 0,
    CSA_ATD_TICK = 1,
    CSA_DO_WORK_REQUESTED = 2,
    CSA_ACTION_TICK_REQUESTED = 3,
};

enum eCSALoggableTask : int
{
    CSA_INVALID_TASK = 0,
    CSA_DO_WORK = 1,
    CSA_USB_WORK = 2,
    CSA_ACTION_TICK_POLL = 3,
    CSA_MESSPOOL_DRAIN = 4,
    CSA_SCENE_RECALLING = 5,
    CSA_SCENE_STORING = 6,
    CSA_METERS_INPUT = 7,
    CSA_METERS_MIX = 8,
    CSA_METERS_DYNAMICS = 9,
    CSA_METERS_DSP = 10,
    CSA_METERS_MONITOR = 11,
    CSA_RTA_RAW_PROCEESSING = 12,
    CSA_AMM_TICK = 13,
    CSA_SYSTEM_BUILDER_BUSY = 14,
    CSA_METERS_JVFX_CHANNEL = 15,
    CSA_METERS_JVFX_UNIT = 16,
    CSA_STORING_USB_EVENTS = 17,
    CSA_STORING_USB_TASKS = 18,
    CSA_STORING_SYSCALL_TASKS = 19,
    CSA_METERING_IOO_TASKS = 20,
    CSA_SHURE_TASK = 21,
    CSA_SENNHEISER_TASK = 22,
    CSA_EXTERNAL_DEVICE_TASK = 23,
    CSA_STORING_EXTERNAL_TASKS = 24,
    CSA_STORING_SENNHEISER_TASKS = 25,
    CSA_USB_START_TASKS = 26,
    CSA_USB_SETUP_TASKS = 27,
    CSA_USB_RETURN_TASKS = 28,
    CSA_STORING_MAIN_THREAD_TASKS = 29,
    CSA_UI_MAIN_THREAD_TASKS = 30,
};

// The text form: every number in lowercase hexadecimal, each followed by the delimiter, one record a line.
struct sCSALoggable
{
    static constexpr const char* CSA_DATA_DELIMITER = ",";
    static constexpr int CSA_ENCODING_BASE = 16;
};

struct sCSALoggableEvent : sCSALoggable
{
    eCSALoggableEvent mEvent = CSA_INVALID_EVENT;
    eCSAThreadID mThread = CSA_INVALID_THREAD;
    qint64 mNanoSeconds = 0;
    bool mFlag = false;
    // Set when the record was read back from text.
    bool mValid = false;
};

struct sCSALoggableTask : sCSALoggable
{
    eCSALoggableTask mTask = CSA_INVALID_TASK;
    eCSAThreadID mThread = CSA_INVALID_THREAD;
    qint64 mNanoSeconds = 0;
    // False for a start mark, true for an end mark.
    bool mEnd = false;
    ULONG mValue = 0;
    qint64 mValue64 = 0;
    bool mValid = false;
};

// One line each way. A line that is short or holds a part that is no number is
// traced and leaves the record as it was.
QTextStream& operator<<(QTextStream& stream, const sCSALoggableEvent& event);
QTextStream& operator>>(QTextStream& stream, sCSALoggableEvent& event);
QTextStream& operator<<(QTextStream& stream, const sCSALoggableTask& task);
QTextStream& operator>>(QTextStream& stream, sCSALoggableTask& task);

// Which Qt thread is which identifier. Any thread; guarded by its recursive
// mutex. Created on first use; DeleteInstance must not race any other use.
class cCSAThreadRegister
{
public:
    static cCSAThreadRegister* Instance();
    static void DeleteInstance();

    void RegisterCurrentThread(eCSAThreadID id);
    void UnRegisterCurrentThread(eCSAThreadID id);
    // The first identifier of the calling thread, CSA_INVALID_THREAD when it has none.
    eCSAThreadID GetCurrentThreadID();
    bool IsThreadIDRegistered(eCSAThreadID id);

    static QString CSAThreadIDToString(eCSAThreadID id);

private:
    cCSAThreadRegister() = default;

    std::recursive_mutex mLock;
    QThread* mThreads[kCSANumberOfThreadIDs] = {};
};

// Two fixed buffers of records: recorders append to the current one while a
// write-out drains the other. Lock order: the outer mutex, then a buffer's.
// Appending holds both; a write-out holds the outer one only to flip, then the
// drained buffer's while it writes. No recorder waits for that one: it becomes
// current again only at the next flip, and one analyser thread makes the flips.
template <typename tRecord>
class cCSADoubleBuffer
{
public:
    explicit cCSADoubleBuffer(ULONG capacity) : mCapacity(capacity)
    {
        for (sBuffer& buffer : mBuffers)
        {
            buffer.mRecords.reset(new tRecord[capacity]);
        }
    }

    // False when the current buffer is full; letter says which one it was.
    bool Append(const tRecord& record, char& letter)
    {
        std::lock_guard<std::recursive_mutex> outer(mOuterLock);
        const int current = mSwitch ? 1 : 0;
        sBuffer& buffer = mBuffers[current];
        std::lock_guard<std::recursive_mutex> inner(buffer.mLock);
        letter = kLetters[current];
        if (buffer.mCount >= mCapacity)
        {
            return false;
        }
        buffer.mRecords[buffer.mCount++] = record;
        return true;
    }

    // Flips the buffers and hands the drained one's letter to announce; then
    // writes its header and records through write and empties it.
    template <typename tAnnounce, typename tWrite>
    void Drain(const tAnnounce& announce, const tWrite& write)
    {
        int drained;
        {
            std::lock_guard<std::recursive_mutex> outer(mOuterLock);
            drained = mSwitch ? 1 : 0;
            mSwitch = !mSwitch;
        }
        announce(kLetters[drained]);
        sBuffer& buffer = mBuffers[drained];
        std::lock_guard<std::recursive_mutex> inner(buffer.mLock);
        write(kLetters[drained], buffer.mRecords.get(), buffer.mCount);
        buffer.mCount = 0;
    }

private:
    static constexpr char kLetters[2] = {'A', 'B'};

    struct sBuffer
    {
        std::recursive_mutex mLock;
        std::unique_ptr<tRecord[]> mRecords;
        ULONG mCount = 0;
    };

    const ULONG mCapacity;
    std::recursive_mutex mOuterLock;
    // False: records go to buffer A; true: to buffer B.
    bool mSwitch = false;
    sBuffer mBuffers[2];
};

// The events of one thread; only the USB thread has one. It reads the clock of
// the same thread's task register and shares its ownership, so the clock stays
// while either register exists. Recorders call from their thread; the analyser
// writes out from its own. Created on first use, under its creation mutex and
// then the task register's; DeleteInstance must not race any other use.
class cCSAEventRegister
{
public:
    static constexpr ULONG kCapacity = 22500;

    // Null, with a debug line, for a thread that has no event register.
    static cCSAEventRegister* Instance(eCSAThreadID id);
    static void DeleteInstance(eCSAThreadID id);

    void RegisterEvent(eCSALoggableEvent event, bool flag);
    void RotateEventsAndLogToFile(QTextStream& stream);

    static QString CSALoggableEventToString(eCSALoggableEvent event);

private:
    cCSAEventRegister(eCSAThreadID id, std::shared_ptr<const QElapsedTimer> clock);

    const eCSAThreadID mThreadID;
    const std::shared_ptr<const QElapsedTimer> mClock;
    cCSADoubleBuffer<sCSALoggableEvent> mBuffers;
};

// The task marks of one thread: the UI main, USB, syscall, analyser, external
// device and microphone-worker threads have one each. Owns the thread's clock,
// started at creation, and records two CSA_INVALID_TASK marks then, holding the
// clock's reference time in milliseconds. Threading as cCSAEventRegister.
class cCSATaskRegister
{
public:
    static constexpr ULONG kCapacity = 375000;

    // CSA_INVALID_THREAD stands for the calling thread's identifier. Null, with
    // a debug line, for a thread that has no task register.
    static cCSATaskRegister* Instance(eCSAThreadID id = CSA_INVALID_THREAD);
    // Also takes the identifier out of the thread register.
    static void DeleteInstance(eCSAThreadID id);

    void StartTask(eCSALoggableTask task, ULONG value = 0, qint64 value64 = 0) { LogTask(task, false, value, value64); }
    void EndTask(eCSALoggableTask task, ULONG value = 0, qint64 value64 = 0) { LogTask(task, true, value, value64); }
    void LogTask(eCSALoggableTask task, bool end, ULONG value, qint64 value64);
    void RotateTasksAndLogToFile(QTextStream& stream);

    static QString CSALoggableTaskToString(eCSALoggableTask task);

    std::shared_ptr<const QElapsedTimer> Clock() const { return mClock; }

private:
    explicit cCSATaskRegister(eCSAThreadID id);

    const eCSAThreadID mThreadID;
    const std::shared_ptr<QElapsedTimer> mClock;
    cCSADoubleBuffer<sCSALoggableTask> mBuffers;
};

// The analyser thread: at the lowest priority it writes every registered
// thread's registers and its own to "ComplexSystemAnalyser.<time>.txt" in its
// folder, once a cycle. Created and destroyed by one owner thread; destruction
// waits for the current cycle's sleep to end and the end line to be written.
class cComplexSystemAnalyser : public QThread
{
    Q_OBJECT

public:
    static constexpr int kCyclePeriodMilliseconds = 15000;

    // The folder and the period are for tests; the file belongs with the event logs.
    explicit cComplexSystemAnalyser(const QString& folder = cFileLocations::EventLogDirectory(),
                                    int cyclePeriodMilliseconds = kCyclePeriodMilliseconds);
    ~cComplexSystemAnalyser() override;

    cComplexSystemAnalyser(const cComplexSystemAnalyser&) = delete;
    cComplexSystemAnalyser& operator=(const cComplexSystemAnalyser&) = delete;

    // One cycle's write-outs: each registered thread's registers, marked in the
    // analyser's own task register, then that register. Runs on the calling thread.
    static void LogAndRotate(QTextStream& stream);

    static QString CreateTimeString(const QTime& time);
    static QString CreateCurrentTimeString();
    static QString ConvertLongTimeToString(long milliseconds);
    static QString ConvertNanoSecondTimeToString(qint64 nanoseconds);

protected:
    void run() override;

private:
    // Steps before the first cycle; false (traced) when the file cannot be made.
    bool OpenFile(QTextStream& stream);

    const QString mFolder;
    const int mCyclePeriodMilliseconds;
    std::atomic<bool> mFinished{false};
    std::atomic<bool> mRunning{true};
    // Made, used and deleted on the analyser thread.
    QFile* mFile = nullptr;
    // The destructor returns only once the thread has ended for good.
    cThreadEndWatch mThreadEnd;
};
