// Arbitrary bytes as one scene archive of a show, unpacked and read as a
// recall does.
//
// Input: the whole archive file.
//
// An archive that unpacks must leave exactly its one member in the folder, and
// one that is refused must leave nothing; a scene that reads must hold no more
// data than a scene can. A difference aborts.
#include "Common/Surface/SceneManagement/SurfaceScene.h"
#include "Surface/Core/ShowManagement/SceneArchiveFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr const char* kMember = "SurfaceScene001.dat";

void Fail(const char* what)
{
    fprintf(stderr, "SceneArchiveFuzz: %s\n", what);
    abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString scenes = folder.filePath("Scenes");
    QDir(scenes).removeRecursively();
    QDir().mkpath(scenes);
    const QString archive = folder.filePath("SurfaceScene001.tar.gz");
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        {
            Fail("cannot write the input");
        }
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const bool extracted = nSceneArchiveFile::ExtractScene(archive, scenes, kMember);
    const QStringList left = QDir(scenes).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (extracted != (left == QStringList{kMember}) || (!extracted && !left.isEmpty()))
    {
        Fail(extracted ? "unpacked, but not to its one member" : "refused, but left something behind");
    }
    // The in-memory reader is never laxer than the unpacker, and what both take is the same bytes.
    QByteArray contents;
    const bool read = nSceneArchiveFile::ReadSceneArchive(archive, kMember, contents);
    if (read && !extracted)
    {
        Fail("read into memory, but refused on disk");
    }
    if (read)
    {
        QFile unpacked(QDir(scenes).filePath(kMember));
        if (!unpacked.open(QIODevice::ReadOnly) || unpacked.readAll() != contents)
        {
            Fail("read into memory other bytes than were unpacked");
        }
    }
    if (extracted)
    {
        QFile file(QDir(scenes).filePath(kMember));
        cSurfaceScene scene;
        if (file.open(QIODevice::ReadOnly) && nSceneArchiveFile::ReadScene(file, scene) &&
            !cSceneData::IsAcceptableLength(scene.mSceneData.GetLength()))
        {
            Fail("a scene read with more data than a scene holds");
        }
    }
    return 0;
}
