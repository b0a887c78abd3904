/*
 * Reads a scene back in two stages: an archive is unpacked to a folder or into memory, then the
 * member's bytes are parsed from a device. Both ways of unpacking share one member check, which
 * refuses an entry while the archive is still being read. The parse runs strictly forward through
 * file version, header, recall filters and scene data, and stops at the first part that does not
 * fit. A scene is therefore fit for use only after a true result.
 */
#include "Surface/Core/ShowManagement/SceneArchiveFile.h"

#include "Common/ArchiveManager.h"
#include "Common/QRMSceneStorageManager.h"
#include "Common/Scene.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace
{
constexpr const char* kSceneSuffix = ".dat";

// On failure value keeps what it held, so callers start it at 0 and their traces then print 0 for
// a missing byte.
bool ReadByte(QIODevice& device, UBYTE& value)
{
    char byte = 0;
    if (!device.getChar(&byte))
    {
        return false;
    }
    value = UBYTE(byte);
    return true;
}

bool ReadData(QIODevice& device, cSceneData& data)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != cQRMSceneStorageManager::kDataVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Data Version: %d", int(version));
        return false;
    }
    const QByteArray lengthBytes = device.read(4);
    if (lengthBytes.size() != 4)
    {
        DEBUG_ERR_TRACE("Truncated Scene Required %d Actual %d", 4, int(lengthBytes.size()));
        return false;
    }
    const UBYTE* l = reinterpret_cast<const UBYTE*>(lengthBytes.constData());
    // The length is stored high byte first: 00 00 01 90 gives 256 + 144 = 400. Reading through
    // unsigned bytes keeps values of 0x80 and up from being sign-extended.
    const ULONG length = (ULONG(l[0]) << 24) | (ULONG(l[1]) << 16) | (ULONG(l[2]) << 8) | ULONG(l[3]);
    // Checked before the read, so a damaged length can neither ask for a huge block nor overrun
    // the scene's buffer in the copy below.
    if (!cSceneData::IsAcceptableLength(length))
    {
        DEBUG_ERR_TRACE("Scene data length %u is more than a scene holds (%u)", unsigned(length),
                        unsigned(cSceneData::kMaximumLength));
        return false;
    }
    const QByteArray bytes = device.read(qint64(length));
    UBYTE sentinel = 0;
    // A short block fails on its size before the sentinel is read, so the trace then shows
    // sentinel 0; the byte count it prints is the declared one.
    if (bytes.size() != int(length) || !ReadByte(device, sentinel) ||
        sentinel != cQRMSceneStorageManager::kDataSentinel)
    {
        DEBUG_ERR_TRACE("Invalid Scene SentinelData: %d, Bytes: %d", int(sentinel), int(length));
        return false;
    }
    if (!device.atEnd())
    {
        DEBUG_ERR_TRACE("Scene data of %u bytes is followed by more", unsigned(length));
        return false;
    }
    // The scene's data is touched only once length, sentinel and end of device have all passed.
    std::copy(bytes.constBegin(), bytes.constEnd(), reinterpret_cast<char*>(data.GetData()));
    data.SetLength(length);
    return true;
}

// A scene file holds its data and the small blocks around it; past this no scene file is read.
constexpr qint64 kMostSceneFileBytes = qint64(cSceneData::kMaximumLength) + 64 * 1024;

// Lets through only the one regular member expected, once; members counts them.
cArchiveManager::tEntryCheck OnlyMember(const QString& archivePath, const QByteArray& expected, int& members)
{
    // The captures are references, so the path, the name and the counter must outlive the
    // extraction that calls this. The count is tested last and rises only for an entry of the
    // right type and name: a second entry with the same name makes it 2 and is refused.
    return [&archivePath, &expected, &members](const char* name, unsigned int typeBits) {
        if (typeBits != unsigned(cArchiveManager::kTypeRegularFile) || expected != name || ++members > 1)
        {
            DEBUG_ERR_TRACE("Scene archive %s: member \"%s\" (type 0x%X) refused; only %s belongs there",
                            qUtf8Printable(archivePath), name, typeBits, expected.constData());
            return false;
        }
        return true;
    };
}
} // namespace

namespace nSceneArchiveFile
{
QString ArchiveNameOf(const QString& sceneFileName)
{
    QString stem = sceneFileName;
    // The match is case-sensitive, so "A.DAT" keeps its ending and gets the archive suffix after
    // it.
    if (stem.endsWith(kSceneSuffix))
    {
        stem.chop(int(qstrlen(kSceneSuffix)));
    }
    return stem + "." + cArchiveManager::GetCompleteSuffix(cArchiveManager::COMPRESSION_GZIP);
}

bool ExtractScene(const QString& archivePath, const QString& folder, const QString& memberName)
{
    int members = 0;
    const QByteArray expected = memberName.toUtf8();
    const bool extracted =
        cArchiveManager::ExtractFilesAndFolders(archivePath, folder, OnlyMember(archivePath, expected, members));
    // An archive without entries never runs the check and can still extract without error, so the
    // count must be 1 as well.
    if (extracted && members == 1)
    {
        return true;
    }
    if (extracted)
    {
        DEBUG_ERR_TRACE("Scene archive %s holds no %s", qUtf8Printable(archivePath), expected.constData());
    }
    // The only thing the check lets through is the member itself.
    QFile::remove(QDir(folder).filePath(memberName));
    return false;
}

bool ReadSceneArchive(const QString& archivePath, const QString& memberName, QByteArray& contents)
{
    int members = 0;
    const QByteArray expected = memberName.toUtf8();
    QList<QByteArray> files;
    // Emptied first, so a failed read does not leave the bytes of an earlier scene behind.
    contents.clear();
    if (!cArchiveManager::ReadFiles(archivePath, OnlyMember(archivePath, expected, members), kMostSceneFileBytes,
                                    files))
    {
        return false;
    }
    if (files.size() != 1)
    {
        DEBUG_ERR_TRACE("Scene archive %s holds no %s", qUtf8Printable(archivePath), expected.constData());
        return false;
    }
    contents = files.front();
    return true;
}

bool ReadScene(QIODevice& device, cScene& scene)
{
    UBYTE version = 0;
    if (!ReadByte(device, version) || version != cQRMSceneStorageManager::kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Scene Version: %d", int(version));
        return false;
    }
    if (!cQRMSceneStorageManager::ReadHeader(device, scene.mHeader))
    {
        return false;
    }
    if (!scene.RestoreRecallFilters(device))
    {
        DEBUG_ERR_TRACE("Scene %s: its recall filters cannot be read", scene.mHeader.mName.constData());
        return false;
    }
    // Must come last, as it requires the device to be at its end after the sentinel.
    return ReadData(device, scene.mSceneData);
}
} // namespace nSceneArchiveFile
