// The event-log page's export of a ~20 MB log folder onto a USB key, beside GNU tar packing the
// same folder. The folder is this unit's real log folder, filled with log files in the file
// logger's own line format; the page's copy runs the real path: the file logger copies its folder
// into the export, the aggregator hands over, and the page packs the export onto a temporary
// folder standing in as the key (watched by the real hot-plug manager), flushes the archive there
// and removes the export. Timed from "Copy Logs To USB Key" to the page's result, with the GUI
// thread's event loop turning, as in the program. tar -czf of the log folder is run as a process
// and timed the same way, its archive flushed as the page flushes its own (the key may be pulled
// once the page says done). A 10 ms timer on the GUI thread measures the longest gap between two
// of its turns while the export runs. Case EventLogExport; goals: within 1.5x of tar and no gap
// over 100 ms, quiet and busy (15 "yes" at nice 19) in one run. Runs itself in a child whose home
// is a fresh folder, removed at the end.
#include "bench/Support/FreshHomeChild.h"
#include "Common/EventLogger.h"
#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"
#include "tests/Support/EventLogApplication.h"
#include "tests/Support/EventLoopWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using nHolderBench::Milliseconds;
constexpr qint64 kFolderBytes = qint64(20) * 1000 * 1000;
// The file logger's rotation size.
constexpr qint64 kFileBytes = 25000;
constexpr int kRepetitions = 5;
constexpr double kRatioGoal = 1.5;
constexpr double kStallGoal = 100.0;
constexpr int kTickMilliseconds = 10;
constexpr int kTimeOutMilliseconds = 120000;
const char* const kUnits[] = {"Ostrand", "StageBox", "Surface", "Pendrix"};

// The log folder's files, in the logger's line format, with times and numbers that vary as a
// console's do.
qint64 FillLogFolder(const QString& folder)
{
    QDir().mkpath(folder);
    const QString base = cFileLocations::EventLogFileName();
    quint32 random = 0x9E3779B9u;
    QDateTime time(QDate(2026, 6, 1), QTime(9, 0));
    qint64 written = 0;
    for (int generation = 1; written < kFolderBytes; ++generation)
    {
        QFile file(QDir(folder).filePath(QStringLiteral("%1.%2").arg(base).arg(generation, 4, 10, QChar('0'))));
        if (!file.open(QIODevice::WriteOnly))
        {
            return -1;
        }
        QTextStream stream(&file);
        while (file.pos() < kFileBytes)
        {
            random = random * 1664525u + 1013904223u;
            time = time.addMSecs(qint64(random % 4000));
            sTraceEvent event;
            event.mDateTime = time;
            const QByteArray text = QByteArray(kUnits[random % 4]) + ": channel " + QByteArray::number((random >> 8) % 96) +
                                    " gain " + QByteArray::number(int((random >> 12) % 2000) - 1000) +
                                    " link " + QByteArray::number((random >> 4) % 65536, 16) +
                                    ((random >> 20) % 3 == 0 ? " changed by the user" : " restored from the scene");
            event.SetText(text);
            event.mLevel = EventLogger::eEventLogLevel((random >> 24) % 4);
            event.mCode = int((random >> 16) % 500);
            stream << event;
        }
        written += file.size();
    }
    return written;
}

// The file's bytes and its name in its folder on the disk, as the page leaves its archive.
bool Flush(const QString& path)
{
    bool flushed = true;
    for (const QString& name : {path, QFileInfo(path).absolutePath()})
    {
        const int descriptor = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        flushed = descriptor >= 0 && ::fsync(descriptor) == 0 && flushed;
        if (descriptor >= 0)
        {
            ::close(descriptor);
        }
    }
    return flushed;
}

// The longest gap between two turns of a 10 ms timer on this thread while it runs.
class cStallMeter
{
public:
    cStallMeter()
    {
        mTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            mLongest = std::max(mLongest, double(mTurn.nsecsElapsed()) / 1e6);
            mTurn.restart();
        });
    }
    void Start()
    {
        mLongest = 0;
        mTurn.start();
        mTimer.start(kTickMilliseconds);
    }
    // The last stretch counts too: the result may end it.
    double Stop()
    {
        mTimer.stop();
        return std::max(mLongest, double(mTurn.nsecsElapsed()) / 1e6);
    }

private:
    QTimer mTimer;
    QElapsedTimer mTurn;
    double mLongest = 0;
};

struct sSide
{
    double mMilliseconds = 0;
    double mLongestStall = 0;
    qint64 mArchiveBytes = 0;
    bool mOk = true;
};

QString TheArchive(const QString& key)
{
    QDirIterator found(key + "/Jorvane-Tarquel/EventLogs", {"All Logs *.tar.gz"}, QDir::Files);
    return found.hasNext() ? found.next() : QString();
}

sSide MeasureExport(cEventLogFormBackend& page, const QString& key)
{
    std::vector<double> times;
    sSide side;
    for (int round = 0; round < kRepetitions; ++round)
    {
        QDir(key + "/Jorvane-Tarquel").removeRecursively();
        bool finished = false;
        cEventLogFormBackend::eCopyLogsResult result = cEventLogFormBackend::WRITE_PROBLEM;
        const QMetaObject::Connection connection = QObject::connect(
            &page, &cEventLogFormBackend::copyingLogsFinished, [&](cEventLogFormBackend::eCopyLogsResult code) {
                finished = true;
                result = code;
            });
        cStallMeter stalls;
        stalls.Start();
        const auto start = std::chrono::steady_clock::now();
        page.copyToUSB();
        side.mOk = WaitUntil([&] { return finished; }, kTimeOutMilliseconds) && side.mOk;
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        side.mLongestStall = std::max(side.mLongestStall, stalls.Stop());
        QObject::disconnect(connection);
        // The page hears of the remote units it could not reach; this unit's logs are all there.
        side.mOk = (result == cEventLogFormBackend::SUCCESS || result == cEventLogFormBackend::REMOTE_FAILURE) &&
                   side.mOk;
        side.mArchiveBytes = QFileInfo(TheArchive(key)).size();
        side.mOk = side.mArchiveBytes > 0 && side.mOk;
    }
    side.mMilliseconds = nBusyLoad::Median(times);
    return side;
}

sSide MeasureTar(const QString& logFolder, const QString& out)
{
    std::vector<double> times;
    sSide side;
    for (int round = 0; round < kRepetitions; ++round)
    {
        QFile::remove(out);
        bool finished = false;
        QProcess tar;
        QObject::connect(&tar, qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
                         [&](int code, QProcess::ExitStatus status) {
                             finished = true;
                             side.mOk = code == 0 && status == QProcess::NormalExit && side.mOk;
                         });
        cStallMeter stalls;
        stalls.Start();
        const auto start = std::chrono::steady_clock::now();
        tar.start("tar", {"-czf", out, "-C", QFileInfo(logFolder).absolutePath(), QFileInfo(logFolder).fileName()});
        side.mOk = WaitUntil([&] { return finished; }, kTimeOutMilliseconds) && Flush(out) && side.mOk;
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        side.mLongestStall = std::max(side.mLongestStall, stalls.Stop());
        side.mArchiveBytes = QFileInfo(out).size();
    }
    side.mMilliseconds = nBusyLoad::Median(times);
    return side;
}

bool Report(const char* when, const sSide& page, const sSide& tar)
{
    const double ratio = tar.mMilliseconds > 0 ? page.mMilliseconds / tar.mMilliseconds : 0;
    const bool met = page.mOk && tar.mOk && ratio <= kRatioGoal && page.mLongestStall < kStallGoal;
    std::printf("%s: EventLogExport page %.1f ms (archive %.2f MB, longest GUI gap %.1f ms), tar -czf %.1f ms "
                "(archive %.2f MB, longest gap %.1f ms), ratio %.2f (goals within %.1fx, no gap over %.0f ms)%s: %s\n",
                when, page.mMilliseconds, double(page.mArchiveBytes) / 1e6, page.mLongestStall, tar.mMilliseconds,
                double(tar.mArchiveBytes) / 1e6, tar.mLongestStall, ratio, kRatioGoal, kStallGoal,
                page.mOk && tar.mOk ? "" : " (a run FAILED)", met ? "met" : "NOT MET");
    return met;
}

int Run(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString logFolder = QDir::cleanPath(cFileLocations::EventLogDirectory());
    const qint64 bytes = FillLogFolder(logFolder);
    if (bytes <= 0)
    {
        std::printf("could not fill the log folder %s\n", qUtf8Printable(logFolder));
        return 1;
    }
    std::printf("log folder %s: %.2f MB\n", qUtf8Printable(logFolder), double(bytes) / 1e6);
    std::unique_ptr<cEventLoggerController> logger(cEventLoggerController::InitEventLogger());
    if (logger == nullptr)
    {
        return 1;
    }
    auto system = std::make_unique<cEventLogApplication>();
    system->Start();
    const QString key = QDir::homePath() + "/Key";
    QDir().mkpath(key);
    std::unique_ptr<cUSBHotPlugFileManager> usb;
    {
        cSyscallMessagesPollLocker pollLock;
        usb = std::make_unique<cUSBHotPlugFileManager>(key, nullptr);
    }
    usb->SetUSBFileLocations(key, key);
    bool met = WaitUntil([&] { return usb->IsUSBPresent(); });
    {
        cEventLogFormBackend page(false, cControlData(), nullptr);
        // Its prior events in, as the page is before anyone presses the button.
        met = WaitUntil([&] { return !page.GetDetailedList(EVENT_LOG_SOURCE_LOCAL).isEmpty(); }) && met;
        const QString out = QDir::homePath() + "/tar.tar.gz";
        nBusyLoad::Uptime("before");
        const sSide quietPage = MeasureExport(page, key);
        const sSide quietTar = MeasureTar(logFolder, out);
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sSide busyPage = MeasureExport(page, key);
        const sSide busyTar = MeasureTar(logFolder, out);
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        met = Report("quiet", quietPage, quietTar) && met;
        met = Report("busy", busyPage, busyTar) && met;
        page.DestroyDrivers();
    }
    {
        cSyscallMessagesPollLocker pollLock;
        usb.reset();
    }
    system.reset();
    logger.reset();
    return met ? 0 : 2;
}
} // namespace

int main(int argc, char** argv)
{
    bool ran = false;
    const int code = nFreshHomeChild::RunInFreshHome("OSTRAND_EVENT_LOG_BENCH_HOME", "/tmp/ostrand-event-log-bench-XXXXXX", argv, ran);
    if (ran)
    {
        return code;
    }
    return Run(argc, argv);
}
