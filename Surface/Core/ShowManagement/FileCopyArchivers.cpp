// The components kept as copies of a surface manager's live files.
#include "Surface/Core/ShowManagement/CustomMeteringArchiverRestorer.h"
#include "Surface/Core/ShowManagement/LibraryArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreferencesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/QuickNameArchiverRestorer.h"

#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QFileInfo>
#include <QTextStream>

namespace
{
QString SubFolder(const QDir& showFolder, const char* subFolder)
{
    return showFolder.absolutePath() + "/" + subFolder;
}

// A live file that does not exist leaves no copy; a copy never replaces a file already in the show.
// The bytes are what the live file is about to hold at the store: its manager posts each change to
// the process's pending files, so a write still waiting for the disk is the one copied, and the
// show files' disk worker writes the copy in order with the show's other files.
void CopyInto(const QDir& showFolder, const char* subFolder, const QString& liveFile, const QString& showName)
{
    QByteArray bytes;
    switch (cJVNetPendingFiles::ReadAhead(liveFile, bytes))
    {
    case cJVNetPendingFiles::AHEAD_MISSING:
        return;
    case cJVNetPendingFiles::AHEAD_UNREADABLE:
        DEBUG_ERR_TRACE("Could not read file %s", qPrintable(liveFile));
        return;
    case cJVNetPendingFiles::AHEAD_READ:
        break;
    }
    nShowFileWriter::WriteIfAbsent(SubFolder(showFolder, subFolder) + "/" + showName, bytes);
}

void NoManager(const char* what)
{
    DEBUG_DIAGNOSTIC_TRACE("The surface has no %s manager yet; the show's %s are not restored", what, what);
}

// The show's copy of one file, opened for its manager: a show without the copy restores nothing
// silently; one that cannot be opened, or a surface without the manager, is traced.
bool OpenShowCopy(cShowFolderFile& file, bool hasManager, const char* what)
{
    if (!file.exists())
    {
        return false;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return false;
    }
    if (!hasManager)
    {
        NoManager(what);
        return false;
    }
    return true;
}

// A manager that reads a whole sub-folder of the show.
template <typename tFolderLoader>
void RestoreFolder(const tFolderLoader& loader, const QDir& showFolder, const char* subFolder, const char* what)
{
    if (!loader)
    {
        NoManager(what);
        return;
    }
    loader(QDir(SubFolder(showFolder, subFolder)));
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
    cShowFolderFile file(SubFolder(showFolder, kSubFolder) + "/" + kFileName);
    if (OpenShowCopy(file, static_cast<bool>(mLoader), "library"))
    {
        mLoader(file);
    }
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
    RestoreFolder(mLoader, showFolder, kSubFolder, "custom metering");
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
    RestoreFolder(mLoader, showFolder, kSubFolder, "quick name");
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
    cShowFolderFile file(SubFolder(showFolder, kSubFolder) + "/" + kFileName);
    if (OpenShowCopy(file, static_cast<bool>(mLoader), "preferences"))
    {
        QTextStream stream(&file);
        mLoader(stream);
    }
}
