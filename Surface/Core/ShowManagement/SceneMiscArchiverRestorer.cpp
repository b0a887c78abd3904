#include "Surface/Core/ShowManagement/SceneMiscArchiverRestorer.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Misc/FileUtilities.h"
#include "Common/Misc/SharedDataFiles.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/SceneManagement/CuelistFiles.h"
#include "Surface/Core/SceneManagement/SceneManagerIntermediate.h"
#include "Surface/Core/ShowManagement/SceneArchiverRestorer.h"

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
    CopyFiles(cFileLocations::ScenesDirectory(), GetArchiveDirectory(showFolder));
}

void cSceneMiscArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    for (const QFileInfo& file : FilesIn(cFileLocations::ScenesDirectory()))
    {
        if (Qualifies(file.fileName()) && !QFile::remove(file.absoluteFilePath()))
        {
            DEBUG_ERR_TRACE("Error removing file %s", qUtf8Printable(file.absoluteFilePath()));
        }
    }
    CopyFiles(GetArchiveDirectory(showFolder), QDir(cFileLocations::ScenesDirectory()).absolutePath());
    ReadLastLoadedCuelistNameFromFile();
}

void cSceneMiscArchiverRestorer::CopyFiles(const QString& source, const QString& target) const
{
    if (!QDir().mkpath(target))
    {
        DEBUG_ERR_TRACE("Could not create target scene directory");
        return;
    }
    for (const QFileInfo& file : FilesIn(source))
    {
        if (Qualifies(file.fileName()) && !QFile::copy(file.absoluteFilePath(), QDir(target).filePath(file.fileName())))
        {
            DEBUG_ERR_TRACE("Error Copying %s", qUtf8Printable(file.absoluteFilePath()));
        }
    }
}

void cSceneMiscArchiverRestorer::WriteLastLoadedCuelistNameToFile() const
{
    cSceneManagerIntermediate* const intermediate = cSceneArchiverRestorer::SceneManagerIntermediate();
    QFile file(cFileLocations::LastLoadedCuelistFilePath());
    if (intermediate == nullptr)
    {
        // Whatever an earlier store or recall left travels instead.
        DEBUG_ERR_TRACE("No scene manager intermediate: %s is not rewritten", qUtf8Printable(file.fileName()));
        return;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    stream << QString::fromLocal8Bit(intermediate->GetLastLoadedName()) << "\n"
           << (intermediate->IsCueListDirty() ? "true" : "false") << "\n";
    stream.flush();
    file.flush();
    file.close();
    SyncFS();
}

void cSceneMiscArchiverRestorer::ReadLastLoadedCuelistNameFromFile() const
{
    QFile file(cFileLocations::LastLoadedCuelistFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    QByteArray name = stream.readLine().toLocal8Bit().left(nCuelist::kNameMaximum);
    const bool changed = stream.readLine() == "true";
    file.close();
    cSceneManagerIntermediate* const intermediate = cSceneArchiverRestorer::SceneManagerIntermediate();
    if (intermediate == nullptr)
    {
        DEBUG_ERR_TRACE("No scene manager intermediate to tell of the restored cue lists");
        return;
    }
    intermediate->CuelistFilesRestored(name.constData(), changed);
}
