// The components kept as copies of a surface manager's live files.
#include "Surface/Core/ShowManagement/CustomMeteringArchiverRestorer.h"
#include "Surface/Core/ShowManagement/LibraryArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreferencesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/QuickNameArchiverRestorer.h"

#include "JVNet/Core/Trace.h"

#include <QFileInfo>
#include <QTextStream>

namespace
{
QString SubFolder(const QDir& showFolder, const char* subFolder)
{
    return showFolder.absolutePath() + "/" + subFolder;
}

// A live file that does not exist leaves no copy; a copy never replaces a file already in the show.
void CopyInto(const QDir& showFolder, const char* subFolder, const QString& liveFile, const QString& showName)
{
    const QString folder = SubFolder(showFolder, subFolder);
    QDir().mkpath(folder);
    QFile::copy(liveFile, folder + "/" + showName);
}

void NoManager(const char* what)
{
    DEBUG_DIAGNOSTIC_TRACE("The surface has no %s manager yet; the show's %s are not restored", what, what);
}
} // namespace

// ---------------------------------------------------------------- libraries

cLibraryArchiverRestorer::cLibraryArchiverRestorer(tLoader loader, QString liveFile)
    : mLoader(std::move(loader)), mLiveFile(std::move(liveFile))
{
}

void cLibraryArchiverRestorer::Archive(QDir showFolder)
{
    CopyInto(showFolder, kSubFolder, mLiveFile, QFileInfo(mLiveFile).fileName());
}

void cLibraryArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    QFile file(SubFolder(showFolder, kSubFolder) + "/" + kFileName);
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    if (!mLoader)
    {
        NoManager("library");
        return;
    }
    mLoader(file);
}

// ---------------------------------------------------------------- custom metering

cCustomMeteringArchiverRestorer::cCustomMeteringArchiverRestorer(tLoader loader, QString liveFolder)
    : mLoader(std::move(loader)), mLiveFolder(std::move(liveFolder))
{
}

void cCustomMeteringArchiverRestorer::Archive(QDir showFolder)
{
    const QDir live(mLiveFolder);
    for (int set = 1; set <= kNumberOfMeterSets; ++set)
    {
        const QString name = QString(kFileNameFormat).arg(set);
        CopyInto(showFolder, kSubFolder, live.filePath(name), name);
    }
}

void cCustomMeteringArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    if (!mLoader)
    {
        NoManager("custom metering");
        return;
    }
    mLoader(QDir(SubFolder(showFolder, kSubFolder)));
}

// ---------------------------------------------------------------- quick names

cQuickNameArchiverRestorer::cQuickNameArchiverRestorer(tLoader loader, QString liveFolder)
    : mLoader(std::move(loader)), mLiveFolder(std::move(liveFolder))
{
}

void cQuickNameArchiverRestorer::Archive(QDir showFolder)
{
    CopyInto(showFolder, kSubFolder, QDir(mLiveFolder).filePath(kFileName), kFileName);
}

void cQuickNameArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    if (!mLoader)
    {
        NoManager("quick name");
        return;
    }
    mLoader(QDir(SubFolder(showFolder, kSubFolder)));
}

// ---------------------------------------------------------------- preferences

cPreferencesArchiverRestorer::cPreferencesArchiverRestorer(tLoader loader, QString liveFile)
    : mLoader(std::move(loader)), mLiveFile(std::move(liveFile))
{
}

void cPreferencesArchiverRestorer::Archive(QDir showFolder)
{
    CopyInto(showFolder, kSubFolder, mLiveFile, kFileName);
}

void cPreferencesArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    QFile file(SubFolder(showFolder, kSubFolder) + "/" + kFileName);
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    if (!mLoader)
    {
        NoManager("preferences");
        return;
    }
    QTextStream stream(&file);
    mLoader(stream);
}
