// The touch screen's name and colour manager and patching model, each beside
// a bare net object that takes the same messages through the same registry,
// quiet and busy in one run:
// - the name fill: the 904 name and colour messages the servers answer the
//   links with, every strip with a name and a colour listener and every
//   patch point listening for its strip's name; a point's texts are made
//   again on this (its) thread once the messages are in when something is
//   connected to hear them, else when next read (goal 10x). The bare object
//   keeps each value's bytes in an array;
// - a resync: the 28 patch tables the channel mapper answers the links with,
//   each entry a different source every round (about 1,400 patch changes;
//   goal 10x, and under one 20 ms action tick);
// - one task: a patch made on the touch screen, on the wire as its whole
//   table after the next tick, to one subscriber (goal 5x).
// The model keeps one record per patch point and, for each source, the
// targets it feeds in display order, and the resync and the task move each
// changed target between two such lists and tell each changed record once at
// the end. So the bare patch object does the same in plain arrays: a record
// per target and per source, the fed targets in display order, each changed
// record marked and visited once after the table, the whole table written
// from the records for the wire; it has no signals, locks, parents or texts.
// A bare object that only copied the 28 tables would compare the model's
// patch with none.
// No syscall thread runs: this thread sends and then polls the registry,
// which delivers every message here. This thread is the only sender, so the
// poll's linger for another thread's next message is off on both sides: the
// figures are each side's own work, not the registry's wait.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoints.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryPollLinger.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Support/SilentEventLogger.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int kRepetitions = 31;
typedef cAudioSendReceivePointManager tModel;

// Takes each parameter's bytes into an array and passes the message on to its subscribers, as the
// touch-screen objects pass a server's value on.
class cBareObject : public cNetObject
{
public:
    cBareObject(const char* name, UWORD parameters) : cNetObject(name, parameters), mValues(parameters) {}
    ~cBareObject() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        const int parameter = int(message.mMethod) - int(PARAMETER_BASE);
        if (parameter >= 0 && parameter < int(mValues.size()))
        {
            mValues[size_t(parameter)].assign(message.GetDataBuffer(), message.GetDataBuffer() + message.GetLength());
            ++mReceived;
            InformOtherObjects(message);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    std::vector<std::vector<UBYTE>> mValues;
    long mReceived = 0;
};

// The patch relation in plain records: which source feeds each target, and each source's fed
// targets in display order. A table's entries move the targets they change, mark the records and
// visit each marked record once at the end; a task moves one target and sends its whole table
// from the records.
class cBarePatch : public cNetObject
{
public:
    explicit cBarePatch(const char* name) : cNetObject(name, tModel::kNumberOfTables)
    {
        for (int type = 0; type < nAudioSendReceivePoints::kNumberOfSourceTypes; ++type)
        {
            mFirstSource[size_t(type)] = int(mSources.size());
            for (int number = 0; number < nAudioSendReceivePoints::GetNumberOfSendPoints(UBYTE(type)); ++number)
            {
                mSources.push_back({UBYTE(type), UWORD(number), {}, false});
            }
        }
        mMuted = mFirstSource[SOURCE_MUTED_CHANNEL];
        for (int type = 0; type < nAudioSendReceivePoints::kNumberOfTargetTypes; ++type)
        {
            mFirstTarget[size_t(type)] = int(mTargets.size());
            for (int number = 0; number < nAudioSendReceivePoints::GetNumberOfReceivePoints(UBYTE(type)); ++number)
            {
                const int key = cAudioReceivePoint::TargetRank(UBYTE(type)) << 24 | type << 16 | number;
                mTargets.push_back({key, mMuted, false});
                mSources[size_t(mMuted)].mFed.push_back(key);
            }
        }
        std::sort(mSources[size_t(mMuted)].mFed.begin(), mSources[size_t(mMuted)].mFed.end());
    }
    ~cBarePatch() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        const int table = int(message.mMethod) - int(PARAMETER_BASE);
        if (table < 0 || table >= tModel::kNumberOfTables)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        const int first = mFirstTarget[tModel::kTables[table].mTargetType];
        for (int entry = 0; entry < tModel::kTables[table].mEntries; ++entry)
        {
            const int at = entry * 3;
            Patch(first + entry, Source(message.GetDataBufferUBYTE(at),
                                        UWORD(message.GetDataBufferUBYTE(at + 1) << 8 | message.GetDataBufferUBYTE(at + 2))));
        }
        ++mReceived;
        InformOtherObjects(message);
        Visit();
    }
    // One target patched and its whole table told.
    void Task(int table, int entry, UBYTE sourceType, UWORD sourceNumber)
    {
        const int first = mFirstTarget[tModel::kTables[table].mTargetType];
        Patch(first + entry, Source(sourceType, sourceNumber));
        Visit();
        mOut.SetLength(0);
        for (int target = first; target < first + tModel::kTables[table].mEntries; ++target)
        {
            const sSource& source = mSources[size_t(mTargets[size_t(target)].mSource)];
            mOut.AppendDataBufferUBYTE(source.mType);
            mOut.AppendDataBufferUWORD(source.mNumber);
        }
        mOut.mMethod = UWORD(PARAMETER_BASE + table);
        InformOtherObjects(mOut);
    }
    void Subscribe(UWORD handle)
    {
        for (int p = 0; p < tModel::kNumberOfTables; ++p)
        {
            const UWORD method = UWORD(PARAMETER_BASE + p);
            AddObjectToInformList(kLocalConnection, handle, method, method, false, false, false);
        }
    }
    long mReceived = 0;
    long mVisited = 0;

private:
    struct sTarget
    {
        int mKey;
        int mSource;
        bool mChanged;
    };
    struct sSource
    {
        UBYTE mType;
        UWORD mNumber;
        std::vector<int> mFed;
        bool mChanged;
    };
    int Source(UBYTE type, UWORD number) const
    {
        if (type >= nAudioSendReceivePoints::kNumberOfSourceTypes ||
            number >= nAudioSendReceivePoints::GetNumberOfSendPoints(type))
        {
            return mMuted;
        }
        return mFirstSource[type] + number;
    }
    void Patch(int target, int source)
    {
        sTarget& record = mTargets[size_t(target)];
        if (record.mSource == source)
        {
            return;
        }
        std::vector<int>& from = mSources[size_t(record.mSource)].mFed;
        from.erase(std::lower_bound(from.begin(), from.end(), record.mKey));
        std::vector<int>& to = mSources[size_t(source)].mFed;
        to.insert(std::upper_bound(to.begin(), to.end(), record.mKey), record.mKey);
        Mark(mSources[size_t(record.mSource)].mChanged, record.mSource, mChangedSources);
        Mark(mSources[size_t(source)].mChanged, source, mChangedSources);
        record.mSource = source;
        Mark(record.mChanged, target, mChangedTargets);
    }
    static void Mark(bool& changed, int index, std::vector<int>& list)
    {
        if (!changed)
        {
            changed = true;
            list.push_back(index);
        }
    }
    void Visit()
    {
        for (const int target : mChangedTargets)
        {
            mTargets[size_t(target)].mChanged = false;
            ++mVisited;
        }
        for (const int source : mChangedSources)
        {
            mSources[size_t(source)].mChanged = false;
            mVisited += long(mSources[size_t(source)].mFed.size());
        }
        mChangedTargets.clear();
        mChangedSources.clear();
    }

    std::array<int, nAudioSendReceivePoints::kNumberOfSourceTypes> mFirstSource{};
    std::array<int, nAudioSendReceivePoints::kNumberOfTargetTypes> mFirstTarget{};
    std::vector<sSource> mSources;
    std::vector<sTarget> mTargets;
    int mMuted = 0;
    std::vector<int> mChangedTargets;
    std::vector<int> mChangedSources;
    cJVNetMessage mOut;
};

class cCountingListener : public cNameChangeListener, public cColourChangeListener
{
public:
    void UpdateName(sChannelStripKey, const QString&) override { ++mCalls; }
    void UpdateColour(sChannelStripKey, eRGBLEDColours) override { ++mCalls; }
    long mCalls = 0;
};

double Seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Sends each message to the handle and lets the registry deliver them all, then runs what the
// deliveries queued for this thread.
double Deliver(UWORD handle, std::vector<cJVNetMessage>& messages)
{
    const auto start = std::chrono::steady_clock::now();
    int refused = 0;
    for (cJVNetMessage& message : messages)
    {
        message.mConnectionId = kLocalConnection;
        message.mDestination = handle;
        message.mSource = kNoHandle;
        refused += SyscallSendMessage(message) ? 0 : 1;
    }
    gRegistryRouter->SyscallPoll();
    // Twice: what the first run's handlers queue (a send point's joined text) comes in the second.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    if (refused != 0)
    {
        std::printf("%d of %zu messages refused\n", refused, messages.size());
    }
    return seconds;
}

// The 904 values of a server answer, each round a different text and colour so every one changes.
std::vector<cJVNetMessage> NameMessages(int round)
{
    std::vector<cJVNetMessage> messages;
    for (int type = cUINameColourManager::kFirstHeldType; type <= cUINameColourManager::kLastHeldType; ++type)
    {
        const cUINameColourManager::sStripType& row = cUINameColourManager::kStripTypes[size_t(type)];
        for (int n = 0; n < row.mCount; ++n)
        {
            cJVNetMessage name;
            char text[cUINameColourManager::kNameMessageLength] = {};
            std::snprintf(text, sizeof(text), "S%d-%d", round % 100, n);
            name.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(text), sizeof(text));
            name.mMethod = UWORD(row.mOwnName + n);
            messages.push_back(name);
            cJVNetMessage colour;
            colour.AppendDataBufferUBYTE(UBYTE((round + n) % 8));
            colour.mMethod = UWORD(row.mOwnColour + n);
            messages.push_back(colour);
        }
    }
    return messages;
}

std::vector<cJVNetMessage> TableMessages(int round)
{
    std::vector<cJVNetMessage> messages;
    for (int table = 0; table < tModel::kNumberOfTables; ++table)
    {
        cJVNetMessage message;
        const int entries = table == tModel::kVirtualTable ? tModel::kVirtualMessageLength / 3 : tModel::kTables[table].mEntries;
        for (int entry = 0; entry < entries; ++entry)
        {
            message.AppendDataBufferUBYTE(SOURCE_LOCAL_INPUT);
            message.AppendDataBufferUWORD(UWORD((entry + round) % 14));
        }
        message.mMethod = UWORD(PARAMETER_BASE + table);
        messages.push_back(message);
    }
    return messages;
}

struct sFigures
{
    double mNames, mBareNames, mTables, mBareTables, mTask, mBareTask;
};

sFigures Measure()
{
    std::vector<double> names, bareNames, tables, bareTables, task, bareTask;
    cUINameColourManager manager(cUINameColourManager::kName, "", "", nullptr);
    tModel model("");
    cBareObject bareNameObject("Bare Names", cUINameColourManager::kNumberOfParameters);
    cBarePatch bareTableObject("Bare Tables");
    cBareObject wire("Wire", tModel::kNumberOfTables);
    cCountingListener listener;
    // The points listen as on the touch screen; their first texts are made before the timing.
    model.SetNameColourManager(&manager);
    QCoreApplication::sendPostedEvents();
    for (int type = cUINameColourManager::kFirstHeldType; type <= cUINameColourManager::kLastHeldType; ++type)
    {
        for (int n = 0; n < cUINameColourManager::kStripTypes[size_t(type)].mCount; ++n)
        {
            const sChannelStripKey key = cUINameColourManager::Key(eChannelStripType(type), UBYTE(n));
            manager.ListenToNameChanges(&listener, key);
            manager.ListenToColourChanged(&listener, key);
        }
    }
    // The same one subscriber for both sides' tables.
    for (int table = 0; table < tModel::kNumberOfTables; ++table)
    {
        const UWORD method = UWORD(PARAMETER_BASE + table);
        model.AddObjectToInformList(kLocalConnection, wire.GetHandle(), method, method, false, false, false);
    }
    bareTableObject.Subscribe(wire.GetHandle());
    gRegistryRouter->SyscallPoll();
    for (int round = 0; round < kRepetitions; ++round)
    {
        std::vector<cJVNetMessage> fill = NameMessages(round);
        std::vector<cJVNetMessage> bareFill = fill;
        names.push_back(Deliver(manager.GetHandle(), fill));
        bareNames.push_back(Deliver(bareNameObject.GetHandle(), bareFill));
        std::vector<cJVNetMessage> resync = TableMessages(round);
        std::vector<cJVNetMessage> bareResync = resync;
        tables.push_back(Deliver(model.GetHandle(), resync));
        bareTables.push_back(Deliver(bareTableObject.GetHandle(), bareResync));

        if (round == 0 && (bareNameObject.mReceived != cUINameColourManager::kNumberOfParameters ||
                           bareTableObject.mReceived != tModel::kNumberOfTables))
        {
            std::printf("the bare objects took %ld and %ld messages\n", bareNameObject.mReceived,
                        bareTableObject.mReceived);
        }
        const UBYTE source[3] = {SOURCE_MAIN, 0, UBYTE(round % 6)};
        const long before = wire.mReceived;
        auto start = std::chrono::steady_clock::now();
        model.PerformTask(model.CreateTaskSetTargetToHaveSource(TARGET_LOCAL_OUTPUT, 3, source[0], source[2]));
        model.ActionTick();
        gRegistryRouter->SyscallPoll();
        task.push_back(Seconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        bareTableObject.Task(2, 3, source[0], source[2]);
        gRegistryRouter->SyscallPoll();
        bareTask.push_back(Seconds(std::chrono::steady_clock::now() - start));
        if (wire.mReceived != before + 2)
        {
            std::printf("round %d: %ld tables on the wire, 2 expected\n", round, wire.mReceived - before);
        }
    }
    if (bareTableObject.mVisited == 0)
    {
        std::printf("the bare patch visited no record\n");
    }
    if (listener.mCalls == 0 || manager.GetName(cUINameColourManager::Key(eChannelStripType(15), 31)).isEmpty())
    {
        std::printf("the listeners heard nothing\n");
    }
    // The last fill's name is in the points' texts.
    const QString last = manager.GetName(cUINameColourManager::Key(INPUT_CHANNEL, 4));
    if (!model.GetReceivePoint(TARGET_INPUT_CHANNEL_SOURCE, 4)->GetDescription().contains(last))
    {
        std::printf("the points' texts did not follow the names\n");
    }
    model.SetNameColourManager(nullptr);
    return {nBusyLoad::Median(names),  nBusyLoad::Median(bareNames), nBusyLoad::Median(tables),
            nBusyLoad::Median(bareTables), nBusyLoad::Median(task), nBusyLoad::Median(bareTask)};
}

bool Report(const char* when, const sFigures& f)
{
    const auto line = [when](const char* what, double own, double bare, double goal) {
        const double ratio = bare > 0 ? own / bare : 0.0;
        std::printf("%s %-34s %9.1f us, bare %9.1f us, %5.2fx (goal %.0fx): %s\n", when, what, own * 1e6, bare * 1e6,
                    ratio, goal, ratio <= goal ? "met" : "NOT MET");
        return ratio <= goal;
    };
    bool met = line("904-message name fill", f.mNames, f.mBareNames, 10);
    met = line("28-table resync", f.mTables, f.mBareTables, 10) && met;
    const bool tick = f.mTables < 0.020;
    std::printf("%s 28-table resync under a 20 ms tick: %s\n", when, tick ? "met" : "NOT MET");
    met = line("one task to its table on the wire", f.mTask, f.mBareTask, 5) && met && tick;
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QCoreApplication application(argc, argv);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    SetRegistryPollLingers(false);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure();
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure();
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    UninitialiseSyscall();
    return quietMet && busyMet ? 0 : 2;
}
