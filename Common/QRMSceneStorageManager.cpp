#include "Common/QRMSceneStorageManager.h"

#include "Common/Misc/FileLocations.h"
#include "Common/Scene.h"
#include "Common/SceneHeader.h"
#include "Common/SceneNumber.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr int kNameField = cSceneHeader::kMaximumNameLength;
constexpr int kDescriptionField = cSceneHeader::kMaximumDescriptionLength;

QString FolderOf(cQRMSceneStorageManager::eStorageLocation location)
{
    switch (location)
    {
    case cQRMSceneStorageManager::SURFACE_SCENES:
        return cFileLocations::SurfaceScenesDirectory();
    case cQRMSceneStorageManager::STAGEBOX_SCENES:
        return cFileLocations::StageBoxScenesDirectory();
    case cQRMSceneStorageManager::SCENE_IMPORT:
        return cFileLocations::SceneImportScenesDirectory();
    }
    DEBUG_ERR_TRACE("Unknown scene storage location");
    return QString();
}

// A text cut to its field (and at an inner NUL), padded with 0 bytes.
void AppendField(QByteArray& block, const QByteArray& text, int field)
{
    const int length = std::min(int(qstrnlen(text.constData(), uint(text.size()))), field);
    block.append(text.constData(), length);
    block.append(field - length, '\0');
}

QByteArray FieldText(const char* field, int size)
{
    return QByteArray(field, int(qstrnlen(field, uint(size))));
}

bool ReadByte(QIODevice& device, UBYTE& value)
{
    char byte = 0;
    if (device.read(&byte, 1) != 1)
    {
        return false;
    }
    value = UBYTE(byte);
    return true;
}

void WriteByte(QIODevice& device, UBYTE value)
{
    const char byte = char(value);
    device.write(&byte, 1);
}

// The folder's entries on the disk; false after a trace.
bool FlushFolder(const QString& path)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        DEBUG_ERR_TRACE("Could not open %s to flush it: %s", qPrintable(path), strerror(errno));
        return false;
    }
    const bool flushed = fsync(fd) == 0;
    if (!flushed)
    {
        DEBUG_ERR_TRACE("Could not flush %s: %s", qPrintable(path), strerror(errno));
    }
    close(fd);
    return flushed;
}

void MakeFolder(const QString& folder)
{
    if (!folder.isEmpty() && !QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Unable to create path %s", qPrintable(QDir(folder).absolutePath()));
    }
}
} // namespace

cQRMSceneStorageManager::cQRMSceneStorageManager(eStorageLocation location)
    : cQRMSceneStorageManager(location, FolderOf(location))
{
}

cQRMSceneStorageManager::cQRMSceneStorageManager(eStorageLocation location, const QString& folder)
    : mLocation(location), mFolder(folder)
{
    MakeFolder(mFolder);
    RemoveLeftoverDeferredSaves();
}

cQRMSceneStorageManager::~cQRMSceneStorageManager()
{
    CommitDeferredSaves();
}

void cQRMSceneStorageManager::RemoveLeftoverDeferredSaves() const
{
    if (mFolder.isEmpty())
    {
        return;
    }
    const QDir folder(mFolder);
    for (const QString& name : folder.entryList({QStringLiteral("Scene *.dat") + kDeferredSuffix}, QDir::Files))
    {
        QFile::remove(folder.filePath(name));
    }
}

QString cQRMSceneStorageManager::ReadablePath(UWORD number) const
{
    const auto deferred = mDeferred.find(number);
    return deferred != mDeferred.end() ? deferred->second.mPath : GetSceneFilePath(number);
}

void cQRMSceneStorageManager::DropDeferred(UWORD number)
{
    const auto deferred = mDeferred.find(number);
    if (deferred != mDeferred.end())
    {
        QFile::remove(deferred->second.mPath);
        mDeferred.erase(deferred);
    }
}

bool cQRMSceneStorageManager::SaveDeferred(UWORD number, cScene& scene)
{
    const QString path = GetSceneFilePath(number) + kDeferredSuffix;
    // Framed in memory first: the file gets it in one write.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    bytes << scene;
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    if (written)
    {
        written = file.write(bytes.buffer()) == qint64(bytes.buffer().size()) && file.flush();
        // The write-back starts now, so that the commit's flush finds little left to wait for.
        if (written)
        {
            sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
        }
        file.close();
    }
    if (!written || file.error() != QFileDevice::NoError)
    {
        DEBUG_ERR_TRACE("Could not write file %s: %s", qPrintable(path), qPrintable(file.errorString()));
        // Whatever was outstanding for the number goes too: the old scene stays.
        QFile::remove(path);
        mDeferred.erase(number);
        return false;
    }
    mDeferred[number] = sDeferredSave{path, file.size()};
    return true;
}

bool cQRMSceneStorageManager::MakeDurable(const std::map<UWORD, sDeferredSave>& saves) const
{
    const QString folder = QDir(mFolder).absolutePath();
    const int fd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        DEBUG_ERR_TRACE("Could not open %s to flush it: %s", qPrintable(folder), strerror(errno));
        return false;
    }
    // One pass over the file system: every save's data and inode, then one device flush. A failed
    // write-back of any of them is reported here.
    const bool synced = syncfs(fd) == 0;
    if (!synced)
    {
        DEBUG_ERR_TRACE("Could not flush %s: %s", qPrintable(folder), strerror(errno));
    }
    close(fd);
    if (!synced)
    {
        return false;
    }
    for (const auto& save : saves)
    {
        struct stat info;
        if (stat(QFile::encodeName(save.second.mPath).constData(), &info) != 0 || info.st_size != save.second.mSize)
        {
            DEBUG_ERR_TRACE("%s is no longer as it was written", qPrintable(save.second.mPath));
            return false;
        }
    }
    return true;
}

bool cQRMSceneStorageManager::CommitDeferredSaves(std::vector<UWORD>* lost)
{
    std::map<UWORD, sDeferredSave> pending;
    pending.swap(mDeferred);
    const auto loseAll = [&] {
        for (const auto& save : pending)
        {
            QFile::remove(save.second.mPath);
            if (lost != nullptr)
            {
                lost->push_back(save.first);
            }
        }
    };
    if (!pending.empty() && !MakeDurable(pending))
    {
        // Nothing is in place yet: every number keeps its old scene.
        DEBUG_ERR_TRACE("%d scenes of %s not saved: they could not be made durable", int(pending.size()),
                        qPrintable(mFolder));
        loseAll();
        return false;
    }
    bool placed = true;
    for (const auto& save : pending)
    {
        const QString target = GetSceneFilePath(save.first);
        if (std::rename(QFile::encodeName(save.second.mPath).constData(), QFile::encodeName(target).constData()) != 0)
        {
            DEBUG_ERR_TRACE("Could not rename %s to %s: %s", qPrintable(save.second.mPath), qPrintable(target),
                            strerror(errno));
            QFile::remove(save.second.mPath);
            if (lost != nullptr)
            {
                lost->push_back(save.first);
            }
            placed = false;
        }
    }
    // The renames themselves last only once the folder is on the disk.
    if (!pending.empty() && !FlushFolder(QDir(mFolder).absolutePath()))
    {
        placed = false;
    }
    return placed;
}

QString cQRMSceneStorageManager::GetSceneFilePath(UWORD number) const
{
    return mFolder + QStringLiteral("Scene %1.dat").arg(ULONG(number) + 1);
}

bool cQRMSceneStorageManager::IsSavedNumber(UWORD number)
{
    return sSceneNumber::IsStoredScene(number) || number == sSceneNumber::LOOPBACK_SCENE ||
           number == sSceneNumber::COPY_BUFFER;
}

bool cQRMSceneStorageManager::SaveScene(UWORD number, cScene& scene)
{
    if (number == sSceneNumber::CURRENT_SETTINGS || number == sSceneNumber::UNDO_SCENE ||
        number == sSceneNumber::UPDATE_BASE || number == sSceneNumber::PREVIEW_SCENE)
    {
        return true;
    }
    if (!IsSavedNumber(number))
    {
        DEBUG_ERR_TRACE("SaveScene called with unhandled scene number: %d", int(number));
        return false;
    }
    const QString absolute = QDir(mFolder).absolutePath();
    if (mFolder.isEmpty() || !QDir().mkpath(absolute))
    {
        DEBUG_ERR_TRACE("Unable to create path %s", qPrintable(absolute));
        return false;
    }
    if (mDeferring)
    {
        return SaveDeferred(number, scene);
    }
    // This save is newer than any outstanding one of the number.
    DropDeferred(number);
    // The old file stays until the new one is whole, so a failed write never
    // leaves half a scene under the number.
    const QString path = GetSceneFilePath(number);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return false;
    }
    file << scene;
    if (!file.commit())
    {
        DEBUG_ERR_TRACE("Could not write file %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool cQRMSceneStorageManager::LoadScene(UWORD number, cScene& scene)
{
    scene.Reset();
    QFile file(ReadablePath(number));
    if (!file.exists())
    {
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return true;
    }
    ReadScene(file, scene);
    return true;
}

bool cQRMSceneStorageManager::LoadSceneHeader(UWORD number, cSceneHeader& header)
{
    QFile file(ReadablePath(number));
    if (!file.exists())
    {
        header.Reset();
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        header.Reset();
        return true;
    }
    LoadSceneHeader(number, file, header);
    return true;
}

void cQRMSceneStorageManager::DeleteScene(UWORD number)
{
    DropDeferred(number);
    QFile file(GetSceneFilePath(number));
    if (file.exists() && !file.remove())
    {
        DEBUG_ERR_TRACE("Failed to delete file %s", qPrintable(file.fileName()));
    }
}

void cQRMSceneStorageManager::LoadScene(QIODevice& device, cScene& scene)
{
    scene.Reset();
    ReadScene(device, scene);
}

void cQRMSceneStorageManager::LoadSceneHeader(UWORD number, QIODevice& device, cSceneHeader& header)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Version: %d, Num: %d", int(version), int(number));
        header.Reset();
        return;
    }
    if (!ReadHeader(device, header))
    {
        header.Reset();
    }
}

bool cQRMSceneStorageManager::ReadHeader(QIODevice& device, cSceneHeader& header)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != kHeaderVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Header Version: %d", int(version));
        return false;
    }
    const QByteArray block = device.read(kHeaderBlockLength);
    if (block.size() != kHeaderBlockLength)
    {
        DEBUG_ERR_TRACE("Truncated Scene Header Required %d Actual %d", kHeaderBlockLength, int(block.size()));
        return false;
    }
    const char* in = block.constData();
    header.mName = FieldText(in, kNameField);
    header.mDescription = FieldText(in + kNameField, kDescriptionField);
    const UBYTE* rest = reinterpret_cast<const UBYTE*>(in + kNameField + kDescriptionField);
    header.mCrossFadeTime = UWORD((rest[0] << 8) | rest[1]);
    header.mLocked = UBYTEToBool(rest[2]);
    header.mHasData = UBYTEToBool(rest[3]);
    header.mHasFilters = UBYTEToBool(rest[4]);
    header.mHasEmbeddedRecalls = UBYTEToBool(rest[5]);
    if (rest[6] != kHeaderSentinel)
    {
        DEBUG_ERR_TRACE("Unexpected SceneHeader Data sentinel: %d", int(rest[6]));
    }
    return true;
}

bool cQRMSceneStorageManager::ReadScene(QIODevice& device, cScene& scene)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Version: %d", int(version));
        return false;
    }
    // A header that cannot be read leaves nothing after it in its place.
    if (!ReadHeader(device, scene.mHeader))
    {
        return false;
    }
    scene.RestoreRecallFilters(device);
    device >> scene.mSceneData;
    return true;
}

QIODevice& operator<<(QIODevice& device, const cSceneHeader& header)
{
    QByteArray block;
    block.reserve(cQRMSceneStorageManager::kHeaderBlockLength);
    AppendField(block, header.mName, kNameField);
    AppendField(block, header.mDescription, kDescriptionField);
    block.append(char(header.mCrossFadeTime >> 8));
    block.append(char(header.mCrossFadeTime & 0xFF));
    block.append(char(BoolToUBYTE(header.mLocked)));
    block.append(char(BoolToUBYTE(header.mHasData)));
    block.append(char(BoolToUBYTE(header.mHasFilters)));
    block.append(char(BoolToUBYTE(header.mHasEmbeddedRecalls)));
    block.append(char(cQRMSceneStorageManager::kHeaderSentinel));
    WriteByte(device, cQRMSceneStorageManager::kHeaderVersion);
    device.write(block);
    return device;
}

QIODevice& operator>>(QIODevice& device, cSceneHeader& header)
{
    cQRMSceneStorageManager::ReadHeader(device, header);
    return device;
}

QIODevice& operator<<(QIODevice& device, const cSceneData& data)
{
    const ULONG length = data.GetLength();
    const char block[] = {char(cQRMSceneStorageManager::kDataVersion), char(length >> 24), char(length >> 16),
                          char(length >> 8), char(length)};
    device.write(block, sizeof(block));
    device.write(reinterpret_cast<const char*>(data.GetData()), qint64(length));
    WriteByte(device, cQRMSceneStorageManager::kDataSentinel);
    return device;
}

QIODevice& operator>>(QIODevice& device, cSceneData& data)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != cQRMSceneStorageManager::kDataVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Data Version: %d", int(version));
        return device;
    }
    const QByteArray lengthBytes = device.read(4);
    if (lengthBytes.size() != 4)
    {
        DEBUG_ERR_TRACE("Truncated Scene Required %d Actual %d", 4, int(lengthBytes.size()));
        data.Reset();
        return device;
    }
    const UBYTE* l = reinterpret_cast<const UBYTE*>(lengthBytes.constData());
    const ULONG length = (ULONG(l[0]) << 24) | (ULONG(l[1]) << 16) | (ULONG(l[2]) << 8) | ULONG(l[3]);
    // Refused before reading: no declared length may make the reader take
    // more than a scene can hold.
    if (!cSceneData::IsAcceptableLength(length))
    {
        DEBUG_ERR_TRACE("Scene data length %u is more than a scene holds (%u)", unsigned(length),
                        unsigned(cSceneData::kMaximumLength));
        data.Reset();
        return device;
    }
    // Straight into the scene's own buffer: whatever is read there before a
    // fault is dropped with the length below.
    const qint64 got = std::max<qint64>(device.read(reinterpret_cast<char*>(data.GetData()), qint64(length)), 0);
    if (got != qint64(length))
    {
        DEBUG_ERR_TRACE("Truncated Scene Required %d Actual %d", int(length), int(got));
    }
    UBYTE sentinel = 0;
    if (got != qint64(length) || !ReadByte(device, sentinel) || sentinel != cQRMSceneStorageManager::kDataSentinel)
    {
        DEBUG_ERR_TRACE("Invalid Scene SentinelData: %d, Bytes: %d", int(sentinel), int(length));
        data.Reset();
        return device;
    }
    data.SetLength(length);
    return device;
}

QIODevice& operator<<(QIODevice& device, cScene& scene)
{
    WriteByte(device, cQRMSceneStorageManager::kFileVersion);
    device << scene.mHeader;
    scene.StoreRecallFilters(device);
    device << scene.mSceneData;
    return device;
}

QIODevice& operator>>(QIODevice& device, cScene& scene)
{
    cQRMSceneStorageManager::ReadScene(device, scene);
    return device;
}
