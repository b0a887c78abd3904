#include "Surface/Core/ShowManagement/SceneMiscArchiverRestorer.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Misc/SharedDataFiles.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SceneManagement/CuelistFiles.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace
{
// The regular files lying directly in folder; links are passed over, so a copy never leaves it.
QFileInfoList FilesIn(const QString& folder)
{
    QFileInfoList files;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
    {
        if (!entry.isSymLink())
        {
            files.append(entry);
        }
    }
    return files;
}

// The names of the live folder's files as it is about to be: those on the disk, less those about
// to go, with those about to be written. The live cue lists reach the disk through the process's
// pending files, so a copy and a restore keep their order with them. The pending ones are taken
// first: a write that lands between the two looks is then on the disk, where the other order would
// find it in neither (a store would leave the file out of the show).
QStringList NamesAhead(const QString& folder)
{
    const auto pendingFiles = cJVNetPendingFiles::PendingIn(folder);
    QStringList names;
    for (const QFileInfo& entry : FilesIn(folder))
    {
        names.append(entry.fileName());
    }
    for (const auto& pending : pendingFiles)
    {
        const QString name = QFileInfo(pending.first).fileName();
        if (pending.second == cJVNetPendingFiles::REMOVAL_PENDING)
        {
            names.removeAll(name);
        }
        else if (!names.contains(name))
        {
            names.append(name);
        }
    }
    return names;
}
} // namespace

cSceneMiscArchiverRestorer::cSceneMiscArchiverRestorer()
{
    const QString texts[] = {QString(".*") + nCuelist::CuelistExtension, nSharedDataFiles::kCuelistFile,
                             nSharedDataFiles::kLastLoadedCuelistFile, nSharedDataFiles::kSceneUpdateFiltersFile};
    for (QString text : texts)
    {
        // Every dot is a dot; the leading ".*" of the cue lists stays a wildcard.
        text.replace(".", "\\.");
        if (text.startsWith("\\.*"))
        {
            text.replace(0, 3, ".*");
        }
        mPatterns.append(QRegExp(text, Qt::CaseSensitive, QRegExp::RegExp));
    }
}

cSceneMiscArchiverRestorer::~cSceneMiscArchiverRestorer() = default;

bool cSceneMiscArchiverRestorer::Qualifies(const QString& fileName) const
{
    for (const QRegExp& pattern : mPatterns)
    {
        if (pattern.exactMatch(fileName))
        {
            return true;
        }
    }
    return false;
}

QString cSceneMiscArchiverRestorer::GetArchiveDirectory(const QDir& showFolder) const
{
    return showFolder.absolutePath() + "/" + cSceneArchiverRestorer::kScenesFolder + "/";
}

void cSceneMiscArchiverRestorer::Archive(QDir showFolder)
{
    WriteLastLoadedCuelistNameToFile();
    const QString live = cFileLocations::ScenesDirectory();
    const QString target = GetArchiveDirectory(showFolder);
    if (!QDir().mkpath(target))
    {
        DEBUG_ERR_TRACE("Could not create target scene directory");
        return;
    }
    for (const QString& name : NamesAhead(live))
    {
        QByteArray bytes;
        if (!Qualifies(name) || cJVNetPendingFiles::ReadAhead(QDir(live).filePath(name), bytes) ==
                                    cJVNetPendingFiles::AHEAD_MISSING)
        {
            continue;
        }
        // A copy never replaces a file already in the show.
        QFile copy(QDir(target).filePath(name));
        if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) || copy.write(bytes) != bytes.size())
        {
            DEBUG_ERR_TRACE("Error Copying %s", qUtf8Printable(QDir(live).filePath(name)));
        }
    }
}

// The live files go and the show's take their place in the order of the live files' own writes.
void cSceneMiscArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    const QString live = cFileLocations::ScenesDirectory();
    for (const QString& name : NamesAhead(live))
    {
        if (Qualifies(name))
        {
            cJVNetPendingFiles::Remove(QDir(live).filePath(name));
        }
    }
    for (const QFileInfo& file : FilesIn(GetArchiveDirectory(showFolder)))
    {
        if (!Qualifies(file.fileName()))
        {
            continue;
        }
        cShowFolderFile copy(file.absoluteFilePath());
        if (!copy.open(QIODevice::ReadOnly))
        {
            DEBUG_ERR_TRACE("Error Copying %s", qUtf8Printable(file.absoluteFilePath()));
            continue;
        }
        cJVNetPendingFiles::Write(QDir(live).filePath(file.fileName()), copy.data());
    }
    ReadLastLoadedCuelistNameFromFile();
}

void cSceneMiscArchiverRestorer::WriteLastLoadedCuelistNameToFile() const
{
    cSceneManagerIntermediate* const intermediate = cSceneArchiverRestorer::SceneManagerIntermediate();
    const QString path = cFileLocations::LastLoadedCuelistFilePath();
    if (intermediate == nullptr)
    {
        // Whatever an earlier store or recall left travels instead.
        DEBUG_ERR_TRACE("No scene manager intermediate: %s is not rewritten", qUtf8Printable(path));
        return;
    }
    QByteArray text;
    {
        QTextStream stream(&text, QIODevice::WriteOnly);
        stream << QString::fromLocal8Bit(intermediate->GetLastLoadedName()) << "\n"
               << (intermediate->IsCueListDirty() ? "true" : "false") << "\n";
    }
    cJVNetPendingFiles::Write(path, text);
}

void cSceneMiscArchiverRestorer::ReadLastLoadedCuelistNameFromFile() const
{
    const QString path = cFileLocations::LastLoadedCuelistFilePath();
    QByteArray bytes;
    if (cJVNetPendingFiles::ReadAhead(path, bytes) != cJVNetPendingFiles::AHEAD_READ)
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(path));
        return;
    }
    QTextStream stream(&bytes, QIODevice::ReadOnly);
    QByteArray name = stream.readLine().toLocal8Bit().left(nCuelist::kNameMaximum);
    const bool changed = stream.readLine() == "true";
    cSceneManagerIntermediate* const intermediate = cSceneArchiverRestorer::SceneManagerIntermediate();
    if (intermediate == nullptr)
    {
        DEBUG_ERR_TRACE("No scene manager intermediate to tell of the restored cue lists");
        return;
    }
    intermediate->CuelistFilesRestored(name.constData(), changed);
}
