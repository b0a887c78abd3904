#pragma once

// The scene files of a show: one scene in the scene file form, packed alone
// into its own gzip'd tar archive. Reading is strict, since the bytes come
// from a show file that may have been made or damaged anywhere: an archive
// must hold exactly its one expected regular member, and a scene must end
// exactly where its declared data ends. Stateless; any thread.
#include <QByteArray>
#include <QString>

class QIODevice;
class cScene;

namespace nSceneArchiveFile
{
// "<name>.tar.gz" for "<name>.dat": only a trailing ".dat" is replaced.
QString ArchiveNameOf(const QString& sceneFileName);

// Unpacks archivePath into folder, where it must make exactly the one regular file memberName and
// nothing else; false, traced, with anything it wrote removed, otherwise.
bool ExtractScene(const QString& archivePath, const QString& folder, const QString& memberName);

// The same archive read into memory with the same rules, nothing written: contents gets the
// member's bytes; false, traced, otherwise.
bool ReadSceneArchive(const QString& archivePath, const QString& memberName, QByteArray& contents);

// One whole scene, and nothing after it; false, traced, for a wrong version, a short header or
// filter block, a declared data length past what a scene holds, a missing or wrong sentinel,
// or bytes past the declared data. The scene is left part-read then, to be discarded.
bool ReadScene(QIODevice& device, cScene& scene);
} // namespace nSceneArchiveFile
