// A whole show stored and recalled by the show file manager beside GNU tar
// packing and unpacking the same folder. Every row of the show's table writes
// a small component file, except the two scene rows, which are the system's
// own scene archivers: they fetch both sides' scenes (about 100 realistic and
// 400 empty on each) from the engine's and the surface's scene managers
// through the scene manager intermediate, and compress them off the owning
// thread. ShowStore is the store
// from the request to the end of the pack, which runs on a thread of its own
// while this (owning) thread keeps turning its event loop: the longest gap
// between two turns is reported as loop_latency_max_us. ShowRecall is a recall
// from the request to its completion, every component read back and both
// sides' 1000 scenes stored durably by their scene managers (the unpack, which
// the recall's start answer waits for, included). Its ticks come as the
// program's do, from the action tick driver's thread every 20 ms as queued
// messages, which the registry's tick pass hands to the manager: the longest
// gap between two tick passes while the components restore is
// tick_gap_max_ms. poll_gap_max_ms is the earlier stand-in, kept beside it: a
// tick seen only between two polls of the registry, so late by a whole poll,
// which goes on for as long as messages keep coming without a pause.
// TarCzfPlainScenes and TarXzfPlainScenesFsync give tar exactly the files the
// scene rows handle (every scene as a plain file): tar -czf packs them, and
// tar -xzf unpacks them followed by an fsync of each file, as the scene
// managers make each scene durable. TarCzfPlainScenesFsync is that pack made
// durable as the store makes its archive (flushed beside the target, renamed
// over it, the folder flushed): both sides gzip at level 6, neither flushes
// the scene files it packs. TarCzf and TarXzf, tar over the stored folder of
// scene archives, and TarCzfPlainScenes, the pack left unflushed, are the
// earlier comparisons, kept beside it.
//
// Goals: ShowStore within 1.0x of TarCzfPlainScenesFsync, ShowRecall within 1.2x of
// TarXzfPlainScenesFsync, tick_gap_max_ms under 40, quiet and busy (every
// benchmark runs quiet, then again beside a busy load, in the same run):
//   ShowStoreRecallBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Run in a child whose data home is a fresh folder, removed at the end.
#include "bench/Support/FreshHomeChild.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/StageBox/StageBoxScene.h"
#include "Common/Surface/SceneManagement/StageBoxSceneManagerIntermediateData.h"
#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "Surface/Core/SceneManagement/QRMSurfaceSceneManager.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ActionTickDriver.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/ShowFileManager.h"

#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/BusyLoad.h"
#include "tests/Support/SilentEventLogger.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
constexpr int kSceneBytes = 8 * 1024;
// Scenes of each side with data; the others of the 500 are empty.
constexpr int kRealisticScenes = 100;
constexpr int kEngineSceneRecords = 600;
constexpr int kSurfaceSceneRecords = 60;

QByteArray SceneText(int seed)
{
    QByteArray text;
    unsigned state = unsigned(seed) * 2654435761u + 1;
    while (text.size() < kSceneBytes)
    {
        state = state * 1103515245u + 12345u;
        text += "channel " + QByteArray::number(int(state >> 24) % 96) + " gain " +
                QByteArray::number(int(state >> 8) % 2000 - 1000) + " mute " + QByteArray::number(int(state & 1)) +
                "\n";
    }
    text.truncate(kSceneBytes);
    return text;
}

// One component: its own small file.
class cBenchComponent : public cArchiverRestorerBase
{
public:
    explicit cBenchComponent(QString name) : mName(std::move(name)) {}
    void Archive(QDir showFolder) override
    {
        showFolder.mkpath(mName);
        QFile out(showFolder.filePath(QString("%1/%1.dat").arg(mName)));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        {
            out.write("1\n1,2,3,4,\n");
        }
    }
    void Restore(QDir showFolder, UBYTE) override
    {
        QFile in(showFolder.filePath(QString("%1/%1.dat").arg(mName)));
        if (in.open(QIODevice::ReadOnly))
        {
            benchmark::DoNotOptimize(in.readAll().size());
        }
    }

private:
    QString mName;
};

// Rows 36 and 37 (from 1) are the surface's and the engine's scenes.
template <int tRow>
cArchiverRestorerBase* Make(const sShowArchiverContext&)
{
    if (tRow == 35 || tRow == 36)
    {
        return new cSceneArchiverRestorer(tRow == 35 ? nSceneDataTarget::SURFACE : nSceneDataTarget::STAGEBOX);
    }
    return new cBenchComponent(QString("Component%1").arg(tRow));
}

// The engine's scene manager with no objects of its own to gather for the current settings.
class cBenchEngineSceneManager : public cQRMStageBoxSceneManager
{
public:
    explicit cBenchEngineSceneManager(cQRMSceneStorageManager* storage)
        : cQRMStageBoxSceneManager(kName, nullptr, storage)
    {
    }

protected:
    const std::vector<sSceneContentsEntry>& SceneObjects() const override { return mNoObjects; }

private:
    std::vector<sSceneContentsEntry> mNoObjects;
};

class cBenchSurface : public cSceneManagerIntermediateEnvironment
{
public:
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return true; }
    void NotifyPermissionBlocked() override {}
    bool GetPreference(ePreference) const override { return false; }
    void ControlBlocked() override {}
    sRoleProfile GetCurrentRoleProfile() const override { return sRoleProfile(); }
};

// A scene with records of object status made from the seed, as a stored mixer scene holds them.
template <typename tScene>
void FillScene(tScene& scene, int seed, int records)
{
    scene.mHeader.mName = "Scene " + QByteArray::number(seed);
    scene.mHeader.mHasData = true;
    QByteArray data;
    const QByteArray text = SceneText(seed);
    for (int record = 0; record < records; ++record)
    {
        const QByteArray name = "Input Channel " + QByteArray::number(record);
        const QByteArray status = text.mid((record * 37) % (kSceneBytes - 64), 40 + record % 24);
        const int length = name.size() + 1 + status.size();
        data += char(length >> 8);
        data += char(length & 0xFF);
        data += name + QByteArray(1, '\0') + status;
    }
    scene.mSceneData.SetLength(ULONG(data.size()));
    std::memcpy(scene.mSceneData.GetData(), data.constData(), size_t(data.size()));
}

template <int... tRows>
const sShowArchiverTable& TableOf(std::integer_sequence<int, tRows...>)
{
    static const sShowArchiverRow rows[] = {{"bench component", &Make<tRows>}...};
    static const sShowArchiverTable table{rows, sShowArchiverTable::kNumberOfRows, nullptr, nullptr, nullptr,
                                          "InputConfig/InputConfig.dat"};
    return table;
}

class cBenchEngine : public cShowEngineConfigurations
{
public:
    sMixerConfigurationSettings GetMixerConfiguration() const override { return {}; }
    sInputConfigurationSettings GetInputConfiguration() const override { return {}; }
    void SendMixerConfiguration(const sMixerConfigurationSettings&) override {}
    void SendInputConfiguration(const sInputConfigurationSettings&) override {}
};

class cSender : public cNetObject
{
public:
    cSender() : cNetObject("Bench Show Client", 0) {}
    ~cSender() override { Unregister(); }
    // The manager answers a copy and a recall's start once its disk worker has done the file work.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        mAnswers.push_back({message.mMethod, message.GetLength() > 0 ? int(message.GetDataBufferUBYTE(0)) : -1});
    }
    // The request sent, then the registry turned until its answer comes (at most 60 s); the
    // answer's first byte, or -1 without one.
    int SendAndWait(UWORD destination, UWORD method, const QByteArray& data, UWORD answer)
    {
        mAnswers.clear();
        Send(destination, method, data);
        QElapsedTimer limit;
        limit.start();
        while (limit.elapsed() < 60000)
        {
            for (const auto& [answered, result] : mAnswers)
            {
                if (answered == answer)
                {
                    return result;
                }
            }
            gRegistryRouter->SyscallPoll();
        }
        return -1;
    }
    void Send(UWORD destination, UWORD method, const QByteArray& data)
    {
        cJVNetMessage message;
        message.mConnectionId = 0;
        message.mDestination = destination;
        message.mSource = GetHandle();
        message.mMethod = method;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        SyscallSendMessage(message);
        gRegistryRouter->SyscallPoll();
    }

private:
    std::vector<std::pair<UWORD, int>> mAnswers;
};

// Notes the longest gap between two of the registry's tick passes while asked to.
class cTickWatch : public cNetObject
{
public:
    using tClock = std::chrono::steady_clock;
    cTickWatch() : cNetObject("Show Bench Ticks", 0, true, false) {}
    ~cTickWatch() override { Unregister(); }
    void ActionTick() override
    {
        const tClock::time_point now = tClock::now();
        if (mWatching && mHasLast)
        {
            mLongest = std::max(mLongest, std::chrono::duration<double, std::milli>(now - mLast).count());
        }
        mHasLast = true;
        mLast = now;
    }
    // The passes come on this thread, which polls the registry.
    void Watch(bool on)
    {
        if (on)
        {
            mLongest = 0.0;
        }
        mWatching = on;
        mHasLast = false;
    }
    double Longest() const { return mLongest; }

private:
    bool mWatching = false;
    bool mHasLast = false;
    tClock::time_point mLast;
    double mLongest = 0.0;
};

struct sBench
{
    cBenchEngine mEngine;
    cBenchSurface mSurface;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cQRMSceneStorageManager> mEngineScenes;
    std::unique_ptr<cQRMSceneStorageManager> mSurfaceScenes;
    std::unique_ptr<cBenchEngineSceneManager> mEngineSceneManager;
    std::unique_ptr<cQRMSurfaceSceneManager> mSurfaceSceneManager;
    std::unique_ptr<cSceneManagerIntermediate> mIntermediate;
    std::unique_ptr<cShowFileManager> mManager;
    std::unique_ptr<cSender> mSender;
    std::unique_ptr<cTickWatch> mTicks;
    std::unique_ptr<cActionTickDriver> mTickDriver;
    QString mReference;
    QString mArchive;
    qint64 mWriteMs = 0;
};
sBench* gBench = nullptr;

QByteArray KeyOf(const char* name, eShowLocation location = SHOW_LOCATION_INTERNAL)
{
    cJVNetMessage message;
    sShowKey(name, location, 0, "").PutShowKeyInMessage(message, 0, false, 0);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

int Tar(const QStringList& arguments)
{
    QProcess tar;
    tar.start("tar", arguments);
    tar.waitForFinished(-1);
    return tar.exitCode();
}

// Turns the event loop, woken every millisecond by a timer as the program's loop is by its
// events, and the registry until the store has ended; the longest gap between two timer turns in
// microseconds.
qint64 StoreOnce()
{
    cShowFileManager& manager = *gBench->mManager;
    QElapsedTimer turn;
    qint64 longest = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        longest = std::max(longest, turn.nsecsElapsed() / 1000);
        turn.restart();
    });
    QElapsedTimer phase;
    phase.start();
    gBench->mSender->Send(manager.GetHandle(), cShowFileManager::STORE_METHOD, KeyOf("Bench"));
    gBench->mWriteMs = phase.elapsed();
    // From here the owning thread only waits for the pack.
    timer.start(1);
    turn.start();
    // The manager polls its components on the 20 ms action tick, as the program's tick drives it.
    QElapsedTimer tick;
    tick.start();
    while (manager.IsArchiveInProgress())
    {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        gRegistryRouter->SyscallPoll();
        if (tick.elapsed() >= 20)
        {
            tick.restart();
            manager.ActionTick();
        }
    }
    return longest;
}

void BM_ShowStore(benchmark::State& state)
{
    qint64 longest = 0;
    for (auto _ : state)
    {
        longest = std::max(longest, StoreOnce());
    }
    state.counters["loop_latency_max_us"] = double(longest);
    state.counters["components_ms"] = double(gBench->mWriteMs);
    state.counters["archive_bytes"] = double(QFileInfo(gBench->mArchive).size());
}

void BM_TarCzf(benchmark::State& state)
{
    const QString out = gBench->mReference + "/tar.tar.gz";
    for (auto _ : state)
    {
        Tar({"-czf", out, "-C", gBench->mReference, "Show"});
    }
    state.counters["archive_bytes"] = double(QFileInfo(out).size());
}

// The pack alone, as the store's worker runs it, for a look at where a store's time goes.
void BM_ShowPackOnly(benchmark::State& state)
{
    const QString out = gBench->mReference + "/pack.tar.gz";
    for (auto _ : state)
    {
        cShowFileManager::PackShowFolder(gBench->mReference + "/Show", out, nullptr);
    }
}

void BM_ShowRecall(benchmark::State& state)
{
    cShowFileManager& manager = *gBench->mManager;
    qint64 longestPollGap = 0;
    gBench->mTicks->Watch(true);
    SyscallSetStartTicks(true);
    for (auto _ : state)
    {
        // From the drive: a recalled internal show is deleted once recalled.
        if (gBench->mSender->SendAndWait(manager.GetHandle(), cShowFileManager::RECALL_METHOD,
                                         KeyOf("Bench", SHOW_LOCATION_USB),
                                         cShowFileManager::RECALL_REPLY) != nShowManager::RECALL_SUCCESS_RESULT)
        {
            state.SkipWithError("the recall did not start");
            return;
        }
        gBench->mSender->Send(manager.GetHandle(), cShowFileManager::ACTIVATION_REQUEST_PARAMETER, QByteArray(1, 1));
        gBench->mSender->Send(manager.GetHandle(), cShowFileManager::ACTIVATION_GRANTED_PARAMETER, QByteArray());
        manager.NewMixerConfiguration(true);
        manager.NewInputConfiguration();
        // The scenes go back message by message; completion is seen on the 20 ms tick, queued
        // among them. A tick is late by as long as the deliveries ahead of it and the one in hand.
        QElapsedTimer poll;
        poll.start();
        QElapsedTimer limit;
        limit.start();
        while (manager.IsRecallInProgress() && limit.elapsed() < 120000)
        {
            gRegistryRouter->SyscallPoll();
            const qint64 sincePoll = poll.nsecsElapsed();
            if (sincePoll >= 20 * 1000000LL)
            {
                longestPollGap = std::max(longestPollGap, sincePoll);
                poll.restart();
            }
        }
        if (manager.IsRecallInProgress() || gBench->mIntermediate->EngineData().GetSceneName(0).isEmpty())
        {
            SyscallSetStartTicks(false);
            gBench->mTicks->Watch(false);
            state.SkipWithError("the recall did not complete");
            return;
        }
    }
    SyscallSetStartTicks(false);
    gBench->mTicks->Watch(false);
    state.counters["tick_gap_max_ms"] = gBench->mTicks->Longest();
    state.counters["poll_gap_max_ms"] = double(longestPollGap) / 1e6;
}

// The same show with every scene as a plain file, packed and unpacked by tar in one go: what the
// scene rows would cost if the scenes were not packed one by one.
void BM_TarCzfPlainScenes(benchmark::State& state)
{
    const QString out = gBench->mReference + "/plain.tar.gz";
    for (auto _ : state)
    {
        Tar({"-czf", out, "-C", gBench->mReference + "/Plain", "Show"});
    }
    state.counters["archive_bytes"] = double(QFileInfo(out).size());
}

// path and then its folder flushed to the disk; false when either fails.
bool FsyncFileAndFolder(const QString& path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    bool flushed = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
    {
        close(fd);
    }
    const int folder = open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    flushed = folder >= 0 && fsync(folder) == 0 && flushed;
    if (folder >= 0)
    {
        close(folder);
    }
    return flushed;
}

// The same, made durable as a store makes its archive: packed beside the target, flushed, renamed
// over it, and the folder flushed. A store is answered only once its show would survive a power
// cut, so this is its fair counterpart.
void BM_TarCzfPlainScenesFsync(benchmark::State& state)
{
    const QString out = gBench->mReference + "/plain-durable.tar.gz";
    const QString storing = out + ".storing";
    for (auto _ : state)
    {
        if (Tar({"-czf", storing, "-C", gBench->mReference + "/Plain", "Show"}) != 0 ||
            !FsyncFileAndFolder(storing) ||
            std::rename(QFile::encodeName(storing).constData(), QFile::encodeName(out).constData()) != 0 ||
            !FsyncFileAndFolder(out))
        {
            state.SkipWithError("tar could not pack the show durably");
            return;
        }
    }
    state.counters["archive_bytes"] = double(QFileInfo(out).size());
}

// Every regular file below folder flushed to the disk, one after another; false when one fails.
bool FsyncEachFile(const QString& folder)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    bool flushed = true;
    while (files.hasNext())
    {
        const int fd = open(QFile::encodeName(files.next()).constData(), O_RDONLY | O_CLOEXEC);
        flushed = fd >= 0 && fsync(fd) == 0 && flushed;
        if (fd >= 0)
        {
            close(fd);
        }
    }
    return flushed;
}

// tar -xzf of the plain-scene show, then an fsync of each file it wrote: the recall's own file work.
void BM_TarXzfPlainScenesFsync(benchmark::State& state)
{
    const QString archive = gBench->mReference + "/plain.tar.gz";
    Tar({"-czf", archive, "-C", gBench->mReference + "/Plain", "Show"});
    const QString out = gBench->mReference + "/UnpackedPlain";
    for (auto _ : state)
    {
        // Each unpack writes new files, as a recall writes new scene files.
        state.PauseTiming();
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        state.ResumeTiming();
        if (Tar({"-xzf", archive, "-C", out}) != 0 || !FsyncEachFile(out))
        {
            state.SkipWithError("tar could not unpack the show");
            return;
        }
    }
}

void BM_TarXzf(benchmark::State& state)
{
    const QString out = gBench->mReference + "/Unpacked";
    QDir().mkpath(out);
    for (auto _ : state)
    {
        Tar({"-xzf", gBench->mArchive, "-C", out});
    }
}

// Both sides' scene managers over their scene folders, the intermediate between them, and the
// scenes of each side: kRealisticScenes with records, the rest empty.
bool MakeScenes(sBench& bench)
{
    bench.mEngineScenes = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::STAGEBOX_SCENES);
    bench.mSurfaceScenes = std::make_unique<cQRMSceneStorageManager>(cQRMSceneStorageManager::SURFACE_SCENES);
    for (int scene = 0; scene < kRealisticScenes; ++scene)
    {
        cStageBoxScene engine;
        FillScene(engine, scene, kEngineSceneRecords);
        bench.mEngineScenes->SaveScene(UWORD(scene), engine);
        cSurfaceScene surface;
        FillScene(surface, scene + 1000, kSurfaceSceneRecords);
        bench.mSurfaceScenes->SaveScene(UWORD(scene), surface);
    }
    bench.mStorage = std::make_unique<cNonVolatileStorageManager>(cFileLocations::DataDirectory() + "Surface SRAM",
                                                                  0x100000, false, true);
    bench.mEngineSceneManager = std::make_unique<cBenchEngineSceneManager>(bench.mEngineScenes.get());
    bench.mSurfaceSceneManager = std::make_unique<cQRMSurfaceSceneManager>(cQRMSurfaceSceneManager::kName, nullptr,
                                                                           bench.mSurfaceScenes.get());
    bench.mIntermediate = std::make_unique<cSceneManagerIntermediate>(*bench.mStorage, &bench.mSurface,
                                                                      cFileLocations::ScenesDirectory(), "");
    cSceneArchiverRestorer::SetSceneManagerIntermediate(bench.mIntermediate.get());
    for (int i = 0; i < 1000 && !(bench.mIntermediate->EngineData().IsSceneManagerFound() &&
                                  bench.mIntermediate->SurfaceData().IsSceneManagerFound() &&
                                  bench.mIntermediate->EngineData().GetState() == cSceneManagerIntermediateData::STATE_IDLE &&
                                  bench.mIntermediate->SurfaceData().GetState() == cSceneManagerIntermediateData::STATE_IDLE);
         ++i)
    {
        gRegistryRouter->SyscallPoll();
    }
    return bench.mIntermediate->EngineData().IsSceneManagerFound() &&
           bench.mIntermediate->SurfaceData().IsSceneManagerFound();
}

void DeleteScenes(sBench& bench)
{
    cSceneArchiverRestorer::SetSceneManagerIntermediate(nullptr);
    bench.mIntermediate.reset();
    bench.mSurfaceSceneManager.reset();
    bench.mEngineSceneManager.reset();
    bench.mStorage.reset();
}

bool SetUp(sBench& bench)
{
    InitialiseSyscall();
    gRegistryRouter->SetSyscallPollCanRun(true);
    if (!MakeScenes(bench))
    {
        return false;
    }
    bench.mSender = std::make_unique<cSender>();
    {
        cSyscallMessagesPollLocker pollLock;
        bench.mTicks = std::make_unique<cTickWatch>();
        // Its ticks are queued only while a recall runs (ticks switched on); its first goes out at once.
        bench.mTickDriver = std::make_unique<cActionTickDriver>(nullptr);
    }
    bench.mTickDriver->StartTimer();
    bench.mManager = std::make_unique<cShowFileManager>(
        true, nullptr, &TableOf(std::make_integer_sequence<int, sShowArchiverTable::kNumberOfRows>()),
        &bench.mEngine);
    gRegistryRouter->SyscallPoll();
    // The manager reads its folders on the show files' worker at start and holds requests until then.
    if (!ShowFilesWritten())
    {
        return false;
    }
    gRegistryRouter->SyscallPoll();
    bench.mArchive = cFileLocations::InternalShowDirectory() + "Bench.tar.gz";
    bench.mReference = cFileLocations::DataDirectory() + "Reference";
    const QString drive = cFileLocations::DataDirectory() + "Drive/";
    QDir().mkpath(drive);
    SetUSBDriveFolderSource([drive] { return drive; });
    StoreOnce();
    if (bench.mSender->SendAndWait(bench.mManager->GetHandle(), cShowFileManager::COPY_METHOD, KeyOf("Bench"),
                                   cShowFileManager::COPY_REPLY) != nShowManager::COPIED_OK)
    {
        return false;
    }
    QDir().mkpath(bench.mReference);
    QDir().mkpath(bench.mReference + "/Plain");
    if (!QFileInfo::exists(bench.mArchive) || !QFileInfo::exists(drive + "Jorvane-Tarquel/Shows/Bench.tar.gz") ||
        Tar({"-xzf", bench.mArchive, "-C", bench.mReference}) != 0 ||
        Tar({"-xzf", bench.mArchive, "-C", bench.mReference + "/Plain"}) != 0)
    {
        return false;
    }
    const QDir plainScenes(bench.mReference + "/Plain/Show/Scenes");
    for (const QString& archive : plainScenes.entryList({"*.tar.gz"}, QDir::Files))
    {
        if (!cArchiveManager::Extract(plainScenes.filePath(archive), plainScenes.path()))
        {
            return false;
        }
        QFile::remove(plainScenes.filePath(archive));
    }
    return true;
}
} // namespace

BENCHMARK(BM_ShowStore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarCzf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowPackOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowRecall)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarXzf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarCzfPlainScenes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarCzfPlainScenesFsync)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TarXzfPlainScenesFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    bool ran = false;
    const int code = nFreshHomeChild::RunInFreshHome("OSTRAND_SHOW_BENCH_HOME", "/tmp/ostrand-show-bench-XXXXXX", argv, ran);
    if (ran)
    {
        return code;
    }
    if (!InitializeBenchmarkWithDefaults(argc, argv, {"--benchmark_enable_random_interleaving=true"}))
    {
        return 1;
    }
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication application(qtArgc, qtArgv);
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    sBench bench;
    gBench = &bench;
    if (!SetUp(bench))
    {
        return 1;
    }
    // Quiet, then again beside a busy load, in one run.
    // A reporter of its own for each run: the library's default one does not outlive the first.
    nBusyLoad::Uptime("before");
    benchmark::ConsoleReporter quiet(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&quiet);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    benchmark::ConsoleReporter busy(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&busy);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    SyscallSetStartTicks(false);
    bench.mTickDriver.reset();
    bench.mTicks.reset();
    bench.mManager.reset();
    DeleteScenes(bench);
    bench.mSender.reset();
    SetUSBDriveFolderSource(nullptr);
    gBench = nullptr;
    benchmark::Shutdown();
    UninitialiseSyscall();
    return 0;
}
