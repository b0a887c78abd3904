/*
 * Keeps timing records per thread and has a background thread write them to a text file. A
 * recorder fetches its register through Instance, which creates it on first use in a file-scope
 * slot, and appends stamped records to that register's double buffer. The analyser's run opens the
 * file and then repeats LogAndRotate, which drains the buffers of the registered threads and
 * lastly the analyser's own. A thread's records reach the file only while its identifier is in the
 * thread register, so RegisterCurrentThread has to come before recording is of use. The extraction
 * operators turn written lines back into records.
 */
#include "Common/Qt/ComplexSystemAnalyser.h"

#include "Common/Diagnostics.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <limits>

namespace
{
// Indexed directly by eCSAThreadID, so the order must follow the enum. The assertion below catches
// a wrong count but not two swapped names.
constexpr const char* kThreadNames[] = {
    "CSA_INVALID_THREAD",      "CSA_UI_MAIN_THREAD",      "CSA_USB_THREAD",      "CSA_SYSCALL_THREAD",
    "CSA_CSA_THREAD",          "CSA_LOST_COMMS_RECIEVER", "CSA_LOST_COMMS_SENDER", "CSA_EXTERNAL_DEVICE",
    "CSA_TCP_MIDI_SERVER",     "CSA_EVENT_LOGGER",        "CSA_DIAGNOSTICS_WATCHER", "CSA_SENNHEISER_MCD_WORKER",
};
static_assert(std::size(kThreadNames) == kCSANumberOfThreadIDs, "one name per thread identifier");

constexpr const char* kEventNames[] = {
    "CSA_INVALID_EVENT", "CSA_ATD_TICK", "CSA_DO_WORK_REQUESTED", "CSA_ACTION_TICK_REQUESTED",
};
// The bound names the last enumerator, so an event added after it needs this line changed together
// with a new entry in the table. The task table's assertion works the same way.
static_assert(std::size(kEventNames) == CSA_ACTION_TICK_REQUESTED + 1, "one name per event");

constexpr const char* kTaskNames[] = {
    "CSA_INVALID_TASK",           "CSA_DO_WORK",
    "CSA_USB_WORK",               "CSA_ACTION_TICK_POLL",
    "CSA_MESSPOOL_DRAIN",         "CSA_SCENE_RECALLING",
    "CSA_SCENE_STORING",          "CSA_METERS_INPUT",
    "CSA_METERS_MIX",             "CSA_METERS_DYNAMICS",
    "CSA_METERS_DSP",             "CSA_METERS_MONITOR",
    "CSA_RTA_RAW_PROCEESSING",    "CSA_AMM_TICK",
    "CSA_SYSTEM_BUILDER_BUSY",    "CSA_METERS_JVFX_CHANNEL",
    "CSA_METERS_JVFX_UNIT",       "CSA_STORING_USB_EVENTS",
    "CSA_STORING_USB_TASKS",      "CSA_STORING_SYSCALL_TASKS",
    "CSA_METERING_IOO_TASKS",     "CSA_SHURE_TASK",
    "CSA_SENNHEISER_TASK",        "CSA_EXTERNAL_DEVICE_TASK",
    "CSA_STORING_EXTERNAL_TASKS", "CSA_STORING_SENNHEISER_TASKS",
    "CSA_USB_START_TASKS",        "CSA_USB_SETUP_TASKS",
    "CSA_USB_RETURN_TASKS",       "CSA_STORING_MAIN_THREAD_TASKS",
    "CSA_UI_MAIN_THREAD_TASKS",
};
static_assert(std::size(kTaskNames) == CSA_UI_MAIN_THREAD_TASKS + 1, "one name per task");

// Accepts 0 to 11, so CSA_INVALID_THREAD passes as an index. The parameter is an int so that
// values cast into the enum from outside its range can be tested before they index an array.
bool IsThreadID(int id)
{
    return id >= 0 && id < kCSANumberOfThreadIDs;
}

// The threads with a task register, the analyser's own among them.
constexpr eCSAThreadID kTaskRegisterThreads[] = {
    CSA_UI_MAIN_THREAD, CSA_USB_THREAD, CSA_SYSCALL_THREAD, CSA_CSA_THREAD, CSA_EXTERNAL_DEVICE,
    CSA_SENNHEISER_MCD_WORKER,
};

// Callers test this before TaskSlot, which indexes its array unchecked. Only listed identifiers
// match, so an out-of-range value is turned away here too.
bool HasTaskRegister(eCSAThreadID id)
{
    return std::find(std::begin(kTaskRegisterThreads), std::end(kTaskRegisterThreads), id) !=
           std::end(kTaskRegisterThreads);
}

// What a cycle writes out for each watched thread, in this order, and the
// analyser's task that marks each write-out.
struct sWriteOut
{
    eCSAThreadID mThread;
    // May be true only for a thread that has an event register: LogAndRotate uses the pointer from
    // cCSAEventRegister::Instance directly, and that is null for every thread but CSA_USB_THREAD.
    bool mEvents;
    // Read only when mEvents is set; the other rows hold CSA_INVALID_TASK as a filler.
    eCSALoggableTask mEventsMark;
    eCSALoggableTask mTasksMark;
};
// The analyser's own thread is left out on purpose: LogAndRotate writes it after this table, when
// the marks for these rows have been recorded.
constexpr sWriteOut kWriteOuts[] = {
    {CSA_UI_MAIN_THREAD, false, CSA_INVALID_TASK, CSA_STORING_MAIN_THREAD_TASKS},
    {CSA_USB_THREAD, true, CSA_STORING_USB_EVENTS, CSA_STORING_USB_TASKS},
    {CSA_SYSCALL_THREAD, false, CSA_INVALID_TASK, CSA_STORING_SYSCALL_TASKS},
    {CSA_EXTERNAL_DEVICE, false, CSA_INVALID_TASK, CSA_STORING_EXTERNAL_TASKS},
    {CSA_SENNHEISER_MCD_WORKER, false, CSA_INVALID_TASK, CSA_STORING_SENNHEISER_TASKS},
};

// The registers, one slot per thread identifier, each created under its own mutex.
template <typename tRegister>
struct sRegisterSlot
{
    // Taken to create or delete the instance, not to fetch an existing one. One mutex per slot
    // lets the event register create the task register while holding its own.
    std::mutex mCreationLock;
    std::atomic<tRegister*> mInstance{nullptr};
};

sRegisterSlot<cCSATaskRegister>& TaskSlot(eCSAThreadID id)
{
    // Sized for all identifiers so that the identifier is the index; slots of threads without a
    // task register stay null. Being a local static, the array is built once, on the first call,
    // even when threads race.
    static sRegisterSlot<cCSATaskRegister> taskSlots[kCSANumberOfThreadIDs];
    return taskSlots[id];
}

sRegisterSlot<cCSAEventRegister>& EventSlot()
{
    static sRegisterSlot<cCSAEventRegister> slot;
    return slot;
}

std::mutex gThreadRegisterCreationLock;
std::atomic<cCSAThreadRegister*> gThreadRegister{nullptr};

// Sets the stream to the text form's base for one record and back afterwards.
class cHexadecimal
{
public:
    // The old base is read in the initialiser list, before the body changes it, so the destructor
    // can put it back on every way out of the caller.
    explicit cHexadecimal(QTextStream& stream) : mStream(stream), mBase(stream.integerBase())
    {
        mStream.setIntegerBase(sCSALoggable::CSA_ENCODING_BASE);
    }
    ~cHexadecimal() { mStream.setIntegerBase(mBase); }

private:
    QTextStream& mStream;
    int mBase;
};

// Lowercase and without a prefix: 22500 becomes "57e4".
QString Hexadecimal(qulonglong value)
{
    return QString::number(value, sCSALoggable::CSA_ENCODING_BASE);
}

// One part of a line in the text form's base; false when it is no number of the type.
bool ReadPart(const QString& part, int& value)
{
    bool ok = false;
    // A failed conversion stores 0, so callers read into locals and copy them to a record only
    // after every part has passed.
    value = part.toInt(&ok, sCSALoggable::CSA_ENCODING_BASE);
    return ok;
}

bool ReadPart(const QString& part, quint64& value)
{
    bool ok = false;
    value = part.toULongLong(&ok, sCSALoggable::CSA_ENCODING_BASE);
    return ok;
}

bool ReadPart(const QString& part, ULONG& value)
{
    bool ok = false;
    // Parsed at full width first, because ULONG may be narrower. The range check then rejects a
    // number that the cast would have cut short.
    const qulonglong wide = part.toULongLong(&ok, sCSALoggable::CSA_ENCODING_BASE);
    value = ULONG(wide);
    return ok && wide <= std::numeric_limits<ULONG>::max();
}

// A flag is written as 0 or 1; anything beyond a byte is no flag at all.
bool ReadFlag(const QString& part, bool& value)
{
    int number = 0;
    // The range is checked before the cast to UBYTE, where hexadecimal 100 would wrap to 0 and
    // pass as false.
    if (!ReadPart(part, number) || number < 0 || number > 0xFF)
    {
        return false;
    }
    value = UBYTEToBool(UBYTE(number));
    return true;
}

QStringList ReadParts(QTextStream& stream)
{
    // Written lines end with a delimiter, so an event line splits into five parts and a task line
    // into seven, the last one empty. Keeping empty parts holds the others at their positions; an
    // empty part in the middle then fails its conversion.
    return stream.readLine().split(sCSALoggable::CSA_DATA_DELIMITER, Qt::KeepEmptyParts);
}

// Nanoseconds per unit, largest first, with the text for each unit. Single nanoseconds have their
// own format in ConvertNanoSecondTimeToString.
constexpr sTimeUnit kNanoSecondUnits[] = {
    {60000000000LL, "%1min "}, {1000000000LL, "%1sec "}, {1000000LL, "%1ms "}, {1000LL, "%1us "},
};

QString HeaderLine(const char* kind, char letter, ULONG count, const char* what, eCSAThreadID id)
{
    // A full event buffer A gives "-E,57e4, Logging A Events  [CSA_USB_THREAD] --". The count is
    // hexadecimal like the records and tells a reader how many lines belong to the block.
    return QString("%1,%2, Logging %3 %4  [%5] --\n")
        .arg(kind, Hexadecimal(count), QString(QChar(letter)), what, cCSAThreadRegister::CSAThreadIDToString(id));
}

void AnnounceWriteOut(const char* function, char letter, eCSAThreadID id)
{
    qDebug().noquote().nospace() << function << " Logging " << letter << " ["
                                 << cCSAThreadRegister::CSAThreadIDToString(id) << "] --";
}
} // namespace

// ---------------------------------------------------------------- text forms

QTextStream& operator<<(QTextStream& stream, const sCSALoggableEvent& event)
{
    const cHexadecimal base(stream);
    const char* const d = sCSALoggable::CSA_DATA_DELIMITER;
    // A CSA_ATD_TICK on the USB thread at 4096 ns with the flag set is written as "1,2,1000,1,".
    // The time goes out unsigned because the matching ReadPart takes no minus sign; the extraction
    // casts it back.
    stream << int(event.mEvent) << d << int(event.mThread) << d << quint64(event.mNanoSeconds) << d
           << int(event.mFlag ? 1 : 0) << d << '\n';
    return stream;
}

QTextStream& operator>>(QTextStream& stream, sCSALoggableEvent& event)
{
    const QStringList parts = ReadParts(stream);
    // Block headers split into only three parts, so they are rejected here rather than misread as
    // records.
    if (parts.size() < 4)
    {
        DEBUG_ERR_TRACE("Invalid LoggableEvent Extraction");
        return stream;
    }
    int kind = 0;
    int thread = 0;
    quint64 nanoSeconds = 0;
    bool flag = false;
    if (!ReadPart(parts[0], kind) || !ReadPart(parts[1], thread) || !ReadPart(parts[2], nanoSeconds) ||
        !ReadFlag(parts[3], flag))
    {
        DEBUG_ERR_TRACE("Invalid Conversion");
        return stream;
    }
    // Reached only when all four parts were read, so a record is never half filled. Numbers
    // outside the enums are kept as they are; the name functions answer "Unknown" for them.
    event.mEvent = eCSALoggableEvent(kind);
    event.mThread = eCSAThreadID(thread);
    event.mNanoSeconds = qint64(nanoSeconds);
    event.mFlag = flag;
    // Set here but never cleared on failure. Extract into a fresh record when mValid is to tell
    // whether this line was read.
    event.mValid = true;
    return stream;
}

QTextStream& operator<<(QTextStream& stream, const sCSALoggableTask& task)
{
    const cHexadecimal base(stream);
    const char* const d = sCSALoggable::CSA_DATA_DELIMITER;
    // An end mark of CSA_DO_WORK on the USB thread at 4096 ns with values 31 and -1 is written as
    // "1,2,1000,1,1f,ffffffffffffffff,". The order must match the indexes in the extraction below.
    stream << int(task.mTask) << d << int(task.mThread) << d << quint64(task.mNanoSeconds) << d
           << int(task.mEnd ? 1 : 0) << d << task.mValue << d << quint64(task.mValue64) << d << '\n';
    return stream;
}

QTextStream& operator>>(QTextStream& stream, sCSALoggableTask& task)
{
    const QStringList parts = ReadParts(stream);
    if (parts.size() < 6)
    {
        DEBUG_ERR_TRACE("Invalid LoggableTask Extraction");
        return stream;
    }
    int kind = 0;
    int thread = 0;
    quint64 nanoSeconds = 0;
    bool end = false;
    ULONG value = 0;
    quint64 value64 = 0;
    if (!ReadPart(parts[0], kind) || !ReadPart(parts[1], thread) || !ReadPart(parts[2], nanoSeconds) ||
        !ReadFlag(parts[3], end) || !ReadPart(parts[4], value) || !ReadPart(parts[5], value64))
    {
        DEBUG_ERR_TRACE("Invalid Conversion");
        return stream;
    }
    task.mTask = eCSALoggableTask(kind);
    task.mThread = eCSAThreadID(thread);
    task.mNanoSeconds = qint64(nanoSeconds);
    task.mEnd = end;
    task.mValue = value;
    task.mValue64 = qint64(value64);
    task.mValid = true;
    return stream;
}

// ---------------------------------------------------------------- thread register

cCSAThreadRegister* cCSAThreadRegister::Instance()
{
    // The usual case needs no lock: the pointer is stored only after the object is fully
    // constructed.
    if (cCSAThreadRegister* instance = gThreadRegister.load())
    {
        return instance;
    }
    std::lock_guard<std::mutex> guard(gThreadRegisterCreationLock);
    // Loaded again under the lock, since another thread may have created the instance after the
    // first look. Without this, two registers could exist and registrations would be split between
    // them.
    cCSAThreadRegister* instance = gThreadRegister.load();
    if (instance == nullptr)
    {
        instance = new cCSAThreadRegister;
        gThreadRegister = instance;
    }
    return instance;
}

void cCSAThreadRegister::DeleteInstance()
{
    std::lock_guard<std::mutex> guard(gThreadRegisterCreationLock);
    // Leaves null behind, so a second call does nothing and the next Instance starts with an empty
    // table.
    delete gThreadRegister.exchange(nullptr);
}

void cCSAThreadRegister::RegisterCurrentThread(eCSAThreadID id)
{
    if (!IsThreadID(id))
    {
        DEBUG_ERR_TRACE("Unknown eCSAThreadID: %d", int(id));
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (mThreads[id] != nullptr)
    {
        qDebug().noquote() << "Thread Already Registered! " + CSAThreadIDToString(id);
    }
    // The latest registration wins, even over another thread's. One thread may hold several
    // identifiers.
    mThreads[id] = QThread::currentThread();
}

void cCSAThreadRegister::UnRegisterCurrentThread(eCSAThreadID id)
{
    if (!IsThreadID(id))
    {
        DEBUG_ERR_TRACE("Unknown eCSAThreadID: %d", int(id));
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    if (mThreads[id] == nullptr)
    {
        qDebug().noquote() << "Thread not Registered! " + CSAThreadIDToString(id);
    }
    // Clears the entry whichever thread calls; the calling thread is not compared with the
    // registered one.
    mThreads[id] = nullptr;
}

eCSAThreadID cCSAThreadRegister::GetCurrentThreadID()
{
    const QThread* current = QThread::currentThread();
    std::lock_guard<std::recursive_mutex> guard(mLock);
    // Searches upwards, so a thread registered as both 2 and 7 is reported as 2.
    for (int id = 0; id < kCSANumberOfThreadIDs; ++id)
    {
        if (mThreads[id] == current)
        {
            return eCSAThreadID(id);
        }
    }
    return CSA_INVALID_THREAD;
}

bool cCSAThreadRegister::IsThreadIDRegistered(eCSAThreadID id)
{
    if (!IsThreadID(id))
    {
        DEBUG_ERR_TRACE("Unknown eCSAThreadID: %d", int(id));
        return false;
    }
    std::lock_guard<std::recursive_mutex> guard(mLock);
    return mThreads[id] != nullptr;
}

QString cCSAThreadRegister::CSAThreadIDToString(eCSAThreadID id)
{
    if (!IsThreadID(id))
    {
        DEBUG_ERR_TRACE("Unknown eCSAThreadID: %d", int(id));
        return "Unknown";
    }
    return kThreadNames[id];
}

// ---------------------------------------------------------------- event register

cCSAEventRegister::cCSAEventRegister(eCSAThreadID id, std::shared_ptr<const QElapsedTimer> clock)
    : mThreadID(id), mClock(std::move(clock)), mBuffers(kCapacity)
{
}

cCSAEventRegister* cCSAEventRegister::Instance(eCSAThreadID id)
{
    if (id != CSA_USB_THREAD)
    {
        qDebug().noquote() << "Unhandled Event ThreadID!: " + cCSAThreadRegister::CSAThreadIDToString(id);
        return nullptr;
    }
    sRegisterSlot<cCSAEventRegister>& slot = EventSlot();
    if (cCSAEventRegister* instance = slot.mInstance.load())
    {
        return instance;
    }
    std::lock_guard<std::mutex> guard(slot.mCreationLock);
    cCSAEventRegister* instance = slot.mInstance.load();
    if (instance == nullptr)
    {
        // The identifier is CSA_USB_THREAD here, which has a task register, so the inner Instance
        // returns a pointer and creates that register if needed. Sharing its clock puts events and
        // task marks on one time scale.
        instance = new cCSAEventRegister(id, cCSATaskRegister::Instance(id)->Clock());
        slot.mInstance = instance;
    }
    return instance;
}

void cCSAEventRegister::DeleteInstance(eCSAThreadID id)
{
    if (id != CSA_USB_THREAD)
    {
        return;
    }
    sRegisterSlot<cCSAEventRegister>& slot = EventSlot();
    std::lock_guard<std::mutex> guard(slot.mCreationLock);
    // Records not yet written out are lost with the register.
    delete slot.mInstance.exchange(nullptr);
}

void cCSAEventRegister::RegisterEvent(eCSALoggableEvent event, bool flag)
{
    sCSALoggableEvent record;
    // Stamped before Append waits for its locks, so the time is that of the call. If several
    // threads record into one register, neighbouring records may therefore be slightly out of time
    // order.
    record.mNanoSeconds = mClock->nsecsElapsed();
    record.mEvent = event;
    record.mThread = mThreadID;
    record.mFlag = flag;
    char letter = 'A';
    // A full buffer drops new events until the next flip. At the default period, 22500 records
    // over 15 seconds allow about 1500 events a second.
    if (!mBuffers.Append(record, letter))
    {
        DEBUG_ERR_TRACE("%c Capacity exceeded! Event dropped: %d:%d", letter, int(mThreadID), int(event));
    }
}

void cCSAEventRegister::RotateEventsAndLogToFile(QTextStream& stream)
{
    mBuffers.Drain([this](char letter) { AnnounceWriteOut("RotateEventsAndLogToFile", letter, mThreadID); },
                   [&](char letter, const sCSALoggableEvent* records, ULONG count)
                   {
                       // Written even when the buffer is empty; the block is then a header with
                       // count 0 and no records.
                       stream << HeaderLine("-E", letter, count, "Events", mThreadID);
                       for (ULONG i = 0; i < count; ++i)
                       {
                           stream << records[i];
                       }
                   });
}

QString cCSAEventRegister::CSALoggableEventToString(eCSALoggableEvent event)
{
    if (event < 0 || size_t(event) >= std::size(kEventNames))
    {
        DEBUG_ERR_TRACE("Unknown eCSALoggableEvent: %d", int(event));
        return "Unknown";
    }
    return kEventNames[event];
}

// ---------------------------------------------------------------- task register

cCSATaskRegister::cCSATaskRegister(eCSAThreadID id)
    : mThreadID(id), mClock(std::make_shared<QElapsedTimer>()), mBuffers(kCapacity)
{
    // Must run before the first mark, because LogTask reads the elapsed time from this clock.
    mClock->start();
    // Each register's stamps count from its own start, and this value lets a reader line them up.
    // If one register holds reference 5000 and another 5200, time 0 of the second lies 200 ms into
    // the first.
    const ULONG reference = ULONG(mClock->msecsSinceReference());
    StartTask(CSA_INVALID_TASK, reference, 0);
    EndTask(CSA_INVALID_TASK, reference, 0);
}

cCSATaskRegister* cCSATaskRegister::Instance(eCSAThreadID id)
{
    if (id == CSA_INVALID_THREAD)
    {
        // A calling thread that was never registered gets CSA_INVALID_THREAD back and ends in the
        // null return below. Passing an explicit identifier works without registration.
        id = cCSAThreadRegister::Instance()->GetCurrentThreadID();
    }
    if (!HasTaskRegister(id))
    {
        qDebug().noquote() << "Unhandled Task ThreadID!: " + cCSAThreadRegister::CSAThreadIDToString(id);
        return nullptr;
    }
    sRegisterSlot<cCSATaskRegister>& slot = TaskSlot(id);
    if (cCSATaskRegister* instance = slot.mInstance.load())
    {
        return instance;
    }
    std::lock_guard<std::mutex> guard(slot.mCreationLock);
    cCSATaskRegister* instance = slot.mInstance.load();
    if (instance == nullptr)
    {
        instance = new cCSATaskRegister(id);
        slot.mInstance = instance;
    }
    return instance;
}

void cCSATaskRegister::DeleteInstance(eCSAThreadID id)
{
    // CSA_INVALID_THREAD is not resolved to the calling thread here, unlike in Instance, so the
    // identifier has to be given.
    if (HasTaskRegister(id))
    {
        sRegisterSlot<cCSATaskRegister>& slot = TaskSlot(id);
        std::lock_guard<std::mutex> guard(slot.mCreationLock);
        delete slot.mInstance.exchange(nullptr);
    }
    // Runs for identifiers without a task register too, where it is the whole effect of the call.
    cCSAThreadRegister::Instance()->UnRegisterCurrentThread(id);
}

// StartTask and EndTask both come here, one record each. Nothing checks that marks pair up;
// matching a start with its end is left to whoever reads the file.
void cCSATaskRegister::LogTask(eCSALoggableTask task, bool end, ULONG value, qint64 value64)
{
    sCSALoggableTask record;
    record.mNanoSeconds = mClock->nsecsElapsed();
    record.mTask = task;
    record.mThread = mThreadID;
    record.mEnd = end;
    record.mValue = value;
    record.mValue64 = value64;
    char letter = 'A';
    // At the default period, 375000 marks over 15 seconds allow about 25000 a second, or 12500
    // start and end pairs.
    if (!mBuffers.Append(record, letter))
    {
        DEBUG_ERR_TRACE("%c Capacity exceeded! Task dropped: %d:%d", letter, int(mThreadID), int(task));
    }
}

void cCSATaskRegister::RotateTasksAndLogToFile(QTextStream& stream)
{
    // A task still running at the flip has its start mark in this block and its end mark in a
    // later one. New marks go to the other buffer while this one is written.
    mBuffers.Drain([this](char letter) { AnnounceWriteOut("RotateTasksAndLogToFile", letter, mThreadID); },
                   [&](char letter, const sCSALoggableTask* records, ULONG count)
                   {
                       stream << HeaderLine("-T", letter, count, "Tasks", mThreadID);
                       for (ULONG i = 0; i < count; ++i)
                       {
                           stream << records[i];
                       }
                   });
}

QString cCSATaskRegister::CSALoggableTaskToString(eCSALoggableTask task)
{
    if (task < 0 || size_t(task) >= std::size(kTaskNames))
    {
        DEBUG_ERR_TRACE("Unknown eCSALoggableTask: %d", int(task));
        return "Unknown";
    }
    return kTaskNames[task];
}

// ---------------------------------------------------------------- analyser

cComplexSystemAnalyser::cComplexSystemAnalyser(const QString& folder, int cyclePeriodMilliseconds)
    : mFolder(folder), mCyclePeriodMilliseconds(cyclePeriodMilliseconds)
{
    setObjectName("ComplexSystemAnalyserThread");
    // Put in place before start, so the thread cannot run or end unwatched.
    mThreadEnd.Watch(*this);
    // The thread may enter run before this constructor returns. All members are initialised by
    // then, but a derived class could not count on its own run being used.
    start(QThread::LowestPriority);
}

cComplexSystemAnalyser::~cComplexSystemAnalyser()
{
    mRunning = false;
    // The cycle ends after its sleep; the thread then writes the end line and finishes.
    while (!wait(100))
    {
    }
    mThreadEnd.WaitUntilEnded();
}

void cComplexSystemAnalyser::LogAndRotate(QTextStream& stream)
{
    cCSAThreadRegister* threads = cCSAThreadRegister::Instance();
    cCSATaskRegister* own = cCSATaskRegister::Instance(CSA_CSA_THREAD);
    for (const sWriteOut& writeOut : kWriteOuts)
    {
        // Skipping unregistered threads also keeps the Instance calls below from creating
        // registers, with their large buffers, for threads that are not being recorded.
        if (!threads->IsThreadIDRegistered(writeOut.mThread))
        {
            continue;
        }
        if (writeOut.mEvents)
        {
            // The marks around each write-out show how long the analyser itself was busy with it,
            // so its own load can be told apart from that of the watched threads.
            own->StartTask(writeOut.mEventsMark, 0, 0);
            cCSAEventRegister::Instance(writeOut.mThread)->RotateEventsAndLogToFile(stream);
            own->EndTask(writeOut.mEventsMark, 0, 0);
        }
        own->StartTask(writeOut.mTasksMark, 0, 0);
        cCSATaskRegister::Instance(writeOut.mThread)->RotateTasksAndLogToFile(stream);
        own->EndTask(writeOut.mTasksMark, 0, 0);
    }
    // Last, so that it includes this cycle's marks. With only the USB thread registered and a
    // newly created analyser register, the block holds six records: two reference marks, two
    // around the events and two around the tasks.
    own->RotateTasksAndLogToFile(stream);
}

void cComplexSystemAnalyser::run()
{
    // Done before the file is opened, so the DeleteInstance at the end has an entry to clear even
    // when opening fails.
    cCSAThreadRegister::Instance()->RegisterCurrentThread(CSA_CSA_THREAD);
    QTextStream* stream = new QTextStream;
    if (OpenFile(*stream))
    {
        while (mRunning)
        {
            qDebug().noquote() << "ComplexSystemAnalyser LogAndRotate Start " + CreateCurrentTimeString();
            LogAndRotate(*stream);
            // Pushes each cycle to the file, so earlier cycles are there even if the program stops
            // without running the destructor.
            stream->flush();
            qDebug().noquote() << "ComplexSystemAnalyser File flushed! " + CreateCurrentTimeString();
            // The sleep comes on top of the writing time, so a cycle lasts somewhat longer than
            // the period. mRunning is tested right after it, so records made during the last sleep
            // are not written.
            msleep(static_cast<unsigned long>(mCyclePeriodMilliseconds));
        }
        *stream << "END - ComplexSystemAnalyser: " << CreateCurrentTimeString() << '\n';
        stream->flush();
        mFile->close();
    }
    // The stream goes before the file because its destructor still flushes to the device. mFile is
    // null when OpenFile failed before making it, and deleting null does nothing.
    delete stream;
    delete mFile;
    mFile = nullptr;
    mFinished = true;
    cCSATaskRegister::DeleteInstance(CSA_CSA_THREAD);
}

bool cComplexSystemAnalyser::OpenFile(QTextStream& stream)
{
    const QString name = "ComplexSystemAnalyser." + CreateCurrentTimeString() + ".txt";
    const QString path = QDir(mFolder).filePath(name);
    // Applies when an earlier file was given the same time text. In a folder that does not exist
    // yet the test is simply false, so it can come before mkpath.
    if (QFile::exists(path) && !QFile::remove(path))
    {
        DEBUG_ERR_TRACE("CSA Could not replace old file!: \"%s\"", qPrintable(path));
        mRunning = false;
        return false;
    }
    // Creates missing parent folders as well and succeeds when the folder is already there.
    if (!QDir().mkpath(mFolder))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qPrintable(mFolder));
        mRunning = false;
        return false;
    }
    qDebug().noquote() << "ComplexSystemAnalyser File created! " + mFolder + " " + name;
    mFile = new QFile(path);
    // On failure mFile stays set and run deletes it. Text mode turns each '\n' into the platform's
    // line ending.
    if (!mFile->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        mRunning = false;
        return false;
    }
    // Attached only once the file is open, so on the failing paths the stream has no device.
    stream.setDevice(mFile);
    stream.flush();
    return true;
}

QString cComplexSystemAnalyser::CreateTimeString(const QTime& time)
{
    return cDiagnosticsWatcher::CreateTimeString(time);
}

QString cComplexSystemAnalyser::CreateCurrentTimeString()
{
    // The text also becomes part of the file name in OpenFile, so its format must keep to
    // characters that file names allow.
    return cDiagnosticsWatcher::CreateCurrentTimeString();
}

QString cComplexSystemAnalyser::ConvertLongTimeToString(long milliseconds)
{
    return cDiagnosticsWatcher::ConvertLongTimeToString(milliseconds);
}

QString cComplexSystemAnalyser::ConvertNanoSecondTimeToString(qint64 nanoseconds)
{
    return TimeInUnitsToString(nanoseconds, kNanoSecondUnits, int(std::size(kNanoSecondUnits)), "%1ns");
}
