#include "Common/Misc/DataFolderProvisioning.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>

namespace
{
bool MakeFolder(const QString& folder)
{
    if (QDir().mkpath(folder))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Could not create directory %s", qUtf8Printable(folder));
    return false;
}
} // namespace

void ProvisionDataFolder()
{
    ProvisionDataFolder(cFileLocations::DataDirectory(), cFileLocations::DefaultDataLocation());
}

bool ProvisionDataFolder(const QString& dataFolder, const QString& defaultDataFolder)
{
    // An existing folder belongs to this version already; what it lacks its writers make.
    if (QDir(dataFolder).exists() || !QDir(defaultDataFolder).exists())
    {
        return false;
    }
    const QDir data(dataFolder);
    if (!MakeFolder(dataFolder) || !MakeFolder(data.filePath(QString::fromLatin1(nSmallFiles::kStorageFolder))))
    {
        return false;
    }
    const QDir defaults(defaultDataFolder);
    for (const QString& storageFile : cFileLocations::StorageFileList())
    {
        // QFile::copy never overwrites; a missing image is made zero-filled when its storage opens.
        QFile::copy(defaults.filePath(storageFile), data.filePath(storageFile));
    }
    return true;
}
