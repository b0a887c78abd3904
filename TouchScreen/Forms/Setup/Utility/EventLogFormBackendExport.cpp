// The event-log page's export: the system-information text, the folder copies that complete the
// export folder and its packing onto the key. The packing runs on a thread of its own (each
// function that runs there says so); the rest on the GUI thread, like the rest of the back end.
#include "Common/ArchiveManager.h"
#include "Common/Discovery.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/FileUtilities.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/UIFirmwareVersions.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "TouchScreen/Core/EventLogAggregator.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStorageInfo>

#include <deque>

#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr const char* kMainMixModeNames[] = {"None", "LR", "LR+Msum", "LR+M", "L C R", "5.1 Surround"};
constexpr int kStereoPairsReported = 32;

struct sCountLine
{
    const char* mLabel;
    UBYTE sMixerConfigurationSettings::*mCount;
};
constexpr sCountLine kCountsBeforeMode[] = {
    {"Number of PAFLs: ", &sMixerConfigurationSettings::mNumberOfPAFLs},
    {"Number of Mono Groups: ", &sMixerConfigurationSettings::mNumberOfMonoGroups},
    {"Number of Stereo Groups: ", &sMixerConfigurationSettings::mNumberOfStereoGroups},
    {"Number of Mono FX Sends: ", &sMixerConfigurationSettings::mNumberOfMonoFXSends},
    {"Number of Stereo FX Sends: ", &sMixerConfigurationSettings::mNumberOfStereoFXSends},
    {"Number of Mono Auxes: ", &sMixerConfigurationSettings::mNumberOfMonoAuxes},
    {"Number of Stereo Auxes: ", &sMixerConfigurationSettings::mNumberOfStereoAuxes},
};
constexpr sCountLine kCountsAfterMode[] = {
    {"Number of Mono Matrix: ", &sMixerConfigurationSettings::mNumberOfMonoMatrices},
    {"Number of Stereo Matrix: ", &sMixerConfigurationSettings::mNumberOfStereoMatrices},
};

// What one copy may still write; a tree past it stops the copy rather than fill the key.
struct sCopyBudget
{
    qint64 mBytesLeft;
};

bool CopyTree(const QString& source, const QString& destination, sCopyBudget& budget, QString& error)
{
    const QDir from(source);
    // Links are not followed: a link inside a log folder could reach anywhere.
    for (const QFileInfo& folder : from.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks))
    {
        if (!CopyTree(folder.filePath(), QDir(destination).filePath(folder.fileName()), budget, error))
        {
            return false;
        }
    }
    if (!QDir().mkpath(destination))
    {
        error = QStringLiteral("Failed to create directory '%1'").arg(destination);
        return false;
    }
    for (const QFileInfo& file : from.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    {
        // Only regular files: a FIFO or a device would block or never end, a link leads out.
        if (file.isSymLink() || !file.isFile())
        {
            DEBUG_NOTIF_TRACE("Not copying '%s': not a regular file", qUtf8Printable(file.filePath()));
            continue;
        }
        if (file.size() > budget.mBytesLeft)
        {
            error = QStringLiteral("Failed to copy file '%1': the copy would exceed %2 bytes")
                        .arg(file.filePath())
                        .arg(cEventLogFormBackend::kFolderCopyLimitBytes);
            return false;
        }
        const QString target = QDir(destination).filePath(file.fileName());
        QString reason;
        if (!CopyFileToNewPath(file.filePath(), target, reason))
        {
            error = QStringLiteral("Failed to copy file '%1' to '%2' %3").arg(file.filePath(), target, reason);
            return false;
        }
        budget.mBytesLeft -= file.size();
    }
    return true;
}

// A request that came while some page was packing, carried out once no page is.
struct sDeferredRequest
{
    QPointer<cEventLogFormBackend> mPage;
    // The packing of a completed export folder; else a new copy.
    bool mPack;
    bool mReceivedRemoteLogs;
};

// GUI thread only: the page whose export is being packed, and what waits for it. Every page packs
// the one export folder, so one packing at a time.
const cEventLogFormBackend* gPackingPage = nullptr;
std::deque<sDeferredRequest> gDeferredRequests;

// The file's bytes, and its name in its folder, on the disk: the key may be pulled once the page
// says the export is done. On the packing thread.
bool FlushToDisk(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    bool flushed = true;
    for (const QByteArray& name : {file, folder})
    {
        const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        flushed = descriptor >= 0 && ::fsync(descriptor) == 0 && flushed;
        if (descriptor >= 0)
        {
            ::close(descriptor);
        }
    }
    return flushed;
}

void WriteLine(QFile& file, const QString& line)
{
    file.write(line.toUtf8());
    file.write("\r\n");
}
} // namespace

bool cEventLogFormBackend::CopyFolderTree(const QString& source, const QString& destination, QString& error)
{
    const QFileInfo from(source);
    // A missing folder is an empty one; a link or a file in its place is refused.
    if (from.isSymLink() || (from.exists() && !from.isDir()))
    {
        error = QStringLiteral("Failed to copy directory '%1': not a directory").arg(source);
        return false;
    }
    sCopyBudget budget{kFolderCopyLimitBytes};
    return CopyTree(source, destination, budget, error);
}

QString cEventLogFormBackend::MainMixModeName(int mode)
{
    const int count = int(sizeof(kMainMixModeNames) / sizeof(kMainMixModeNames[0]));
    return mode >= 0 && mode < count ? QString::fromLatin1(kMainMixModeNames[mode]) : QStringLiteral("Unknown or Invalid");
}

bool cEventLogFormBackend::DumpSystemInfo()
{
    const QString folder = cFileLocations::EventExportParentDirectory();
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("SystemInfo")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        DEBUG_ERR_TRACE("Could not write the system information: %s", qUtf8Printable(file.errorString()));
        return false;
    }
    WriteLine(file, QStringLiteral("System Info"));
    WriteLine(file, QStringLiteral("==========="));
    file.write(cUIFirmwareVersions().GetAllVersionInfo().toUtf8());
    WriteLine(file, QString());
    const cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    if (const cSurfaceDiscoveryObjectBase* const surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr)
    {
        WriteLine(file, QStringLiteral("Surface State: ") +
                            QString::fromUtf8(surface->GetReportedSurfaceApplicationStateDescription()));
        WriteLine(file, QString());
    }
    const cDiscovery* const discovery = cDiscovery::Instance();
    const auto* const engine = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    if (engine == nullptr)
    {
        WriteLine(file, QStringLiteral("Could not get Input or Mixer configuration"));
        return true;
    }
    const sMixerConfigurationSettings mixer = engine->GetMixerConfiguration();
    WriteLine(file, QString());
    WriteLine(file, QStringLiteral("Mixer Configuration"));
    WriteLine(file, QStringLiteral("==================="));
    for (const sCountLine& line : kCountsBeforeMode)
    {
        WriteLine(file, QLatin1String(line.mLabel) + QString::number(mixer.*line.mCount));
    }
    WriteLine(file, QStringLiteral("Main Mix Mode: ") + MainMixModeName(int(mixer.mMainMixMode)));
    WriteLine(file, QStringLiteral("Main LR channels are ") +
                        (mixer.mStereoLRChannels ? QStringLiteral("Stereo") : QStringLiteral("Mono")));
    for (const sCountLine& line : kCountsAfterMode)
    {
        WriteLine(file, QLatin1String(line.mLabel) + QString::number(mixer.*line.mCount));
    }
    const sInputConfigurationSettings inputs = engine->GetInputConfiguration();
    WriteLine(file, QString());
    WriteLine(file, QStringLiteral("Input Stereo Configuration"));
    WriteLine(file, QStringLiteral("=========================="));
    for (int pair = 0; pair < kStereoPairsReported; ++pair)
    {
        WriteLine(file, QStringLiteral("Inputs %1/%2 are %3")
                            .arg(2 * pair + 1)
                            .arg(2 * pair + 2)
                            .arg(inputs.mIsStereo[pair] ? QStringLiteral("stereo") : QStringLiteral("mono")));
    }
    return true;
}

// ---------------------------------------------------------------- packing onto the key

void cEventLogFormBackend::LogsFinishedCopyingToUSB(bool ReceivedRemoteLogs)
{
    if (DeferWhilePacking(true, ReceivedRemoteLogs))
    {
        return;
    }
    const QString exportFolder = cFileLocations::EventExportParentDirectory();
    if (mUSBManager == nullptr || !mUSBManager->IsUSBPresent())
    {
        // The key went while the servers copied: the page must still hear that nothing was written.
        DEBUG_ERR_TRACE("No USB key to copy the event logs to");
        if (QFileInfo::exists(exportFolder) && !QDir(exportFolder).removeRecursively())
        {
            DEBUG_ERR_TRACE("Unable to remove the event log export directory");
        }
        emit copyingLogsFinished(WRITE_PROBLEM);
        return;
    }
    DumpSystemInfo();
    sPackJob job;
    job.mExportFolder = exportFolder;
    job.mSurfaceFolder = SurfaceFolderToCopy();
    job.mUSBFolder = mUSBManager->GetUSBFolder();
    job.mArchivePath = FreeArchivePath(job.mUSBFolder, QDateTime::currentDateTime());
    job.mReceivedRemoteLogs = ReceivedRemoteLogs;
    if (mPackThread.joinable())
    {
        // A thread that ended without its call having come yet (none should).
        mPackThread.join();
    }
    gPackingPage = this;
    cCopyLogsProgressListener* const listener = mCopyLogsProgress;
    // The page is alive until the thread is joined: PackingFinished or the destructor joins it.
    mPackThread = std::thread([this, job, listener] {
        const eCopyLogsResult result = PackExport(job, listener);
        QMetaObject::invokeMethod(
            this, [this, result] { PackingFinished(result); }, Qt::QueuedConnection);
    });
}

QString cEventLogFormBackend::FreeArchivePath(const QString& usbFolder, const QDateTime& time)
{
    // Exports are packed one after another, so an earlier one of the same second is on the key
    // by now: a number after the time keeps it from being overwritten.
    const QString stamp = time.toString("yyyy-MM-dd HH-mm-ss");
    QString path = QDir(usbFolder).filePath(QString::fromLatin1(kUSBArchive).arg(stamp));
    for (int number = 2; QFileInfo::exists(path); ++number)
    {
        path = QDir(usbFolder).filePath(QString::fromLatin1(kUSBArchive).arg(stamp + ' ' + QString::number(number)));
    }
    return path;
}

QString cEventLogFormBackend::SurfaceFolderToCopy() const
{
    const cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const bool reachable = surfaces != nullptr && surfaces->GetSurfaceDiscoveryObject() != nullptr &&
                           mAggregator != nullptr && mAggregator->IsSurfaceLinked();
    return reachable ? QString() : cFileLocations::SurfaceEventLogDirectory();
}

cEventLogFormBackend::eCopyLogsResult cEventLogFormBackend::PackExport(const sPackJob& job,
                                                                       cArchiveProgressListener* listener)
{
    if (!job.mSurfaceFolder.isEmpty())
    {
        QString error;
        if (!CopyFolderTree(job.mSurfaceFolder, QDir(job.mExportFolder).filePath("Surface"), error))
        {
            DEBUG_ERR_TRACE("%s", qUtf8Printable(error));
        }
    }
    eCopyLogsResult result = ArchiveExportToUSB(job, listener);
    if (result == SUCCESS && !job.mReceivedRemoteLogs)
    {
        result = REMOTE_FAILURE;
    }
    if (QFileInfo::exists(job.mExportFolder) && !QDir(job.mExportFolder).removeRecursively())
    {
        DEBUG_ERR_TRACE("Unable to remove the event log export directory");
    }
    return result;
}

cEventLogFormBackend::eCopyLogsResult cEventLogFormBackend::ArchiveExportToUSB(const sPackJob& job,
                                                                               cArchiveProgressListener* listener)
{
    if (QDir().mkpath(QFileInfo(job.mArchivePath).absolutePath()) &&
        cArchiveManager::ArchiveDirectory(job.mExportFolder, job.mArchivePath, cArchiveManager::COMPRESSION_GZIP,
                                          listener))
    {
        if (FlushToDisk(job.mArchivePath))
        {
            return SUCCESS;
        }
        DEBUG_ERR_TRACE("The event log archive could not be flushed to the USB key");
    }
    const qint64 available = QStorageInfo(job.mUSBFolder).bytesAvailable();
    if (QFile::exists(job.mArchivePath) && !QFile::remove(job.mArchivePath))
    {
        DEBUG_ERR_TRACE("Error removing bad archive file");
    }
    return available == 0 ? OUT_OF_SPACE : WRITE_PROBLEM;
}

void cEventLogFormBackend::PackingFinished(eCopyLogsResult result)
{
    // Its last act was to queue this call: the join is immediate.
    if (mPackThread.joinable())
    {
        mPackThread.join();
    }
    gPackingPage = nullptr;
    emit copyingLogsFinished(result);
    RunDeferredRequests();
}

bool cEventLogFormBackend::DeferWhilePacking(bool pack, bool receivedRemoteLogs)
{
    if (gPackingPage == nullptr)
    {
        return false;
    }
    DEBUG_DIAGNOSTIC_TRACE("Event log export request waits for the one being written to the USB key");
    gDeferredRequests.push_back({this, pack, receivedRemoteLogs});
    return true;
}

void cEventLogFormBackend::RunDeferredRequests()
{
    // In the order they came, until one of them starts packing again.
    while (gPackingPage == nullptr && !gDeferredRequests.empty())
    {
        const sDeferredRequest request = gDeferredRequests.front();
        gDeferredRequests.pop_front();
        if (request.mPage == nullptr)
        {
            continue;
        }
        if (request.mPack)
        {
            request.mPage->LogsFinishedCopyingToUSB(request.mReceivedRemoteLogs);
        }
        else
        {
            request.mPage->copyToUSB();
        }
    }
}

void cEventLogFormBackend::EndPackingOnDestruction()
{
    if (!mPackThread.joinable())
    {
        return;
    }
    mPackThread.join();
    gPackingPage = nullptr;
    // What waited goes on from the event loop, not from inside a destructor.
    if (QCoreApplication::instance() != nullptr)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { RunDeferredRequests(); }, Qt::QueuedConnection);
    }
}
