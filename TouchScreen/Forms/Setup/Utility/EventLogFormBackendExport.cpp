// The event-log page's export: the system-information text and the folder copies that complete
// the export folder before it is packed onto the key. GUI thread, like the rest of the back end.
#include "Common/Discovery.h"
#include "Common/Misc/FileLocations.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/UIFirmwareVersions.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogFormBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
        QFile input(file.filePath());
        if (!input.copy(target))
        {
            error = QStringLiteral("Failed to copy file '%1' to '%2' %3").arg(file.filePath(), target, input.errorString());
            return false;
        }
        budget.mBytesLeft -= file.size();
    }
    return true;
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
