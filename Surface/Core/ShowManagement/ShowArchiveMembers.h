#pragma once

// Reads a show archive's headers before anything of it is unpacked: a show
// holds only folders and regular files, all below "Show/", with relative
// names and no ".." step. Anything else (a link, a device, an absolute name,
// a member outside the show folder, a damaged header) refuses the whole
// archive. Stateless; any thread.
#include <QByteArray>
#include <QString>

namespace nShowArchive
{
// The archive's first refused member, or a damaged archive, in why; true when every member passes.
bool CheckShowArchiveMembers(const QString& archivePath, QString* why);
// The same over archive bytes held in memory (the fuzz target reads through it).
bool CheckShowArchiveMembers(const QByteArray& archive, QString* why);
// The archive unpacked below destination in one pass, each member checked before it is written:
// false, with the first refused member or the damage in why, ends it at once, and what was
// written so far is left below destination for the caller to remove.
bool ExtractShowArchive(const QString& archivePath, const QString& destination, QString* why);
// One member's name and type bits (the file-type bits of a mode) as a show may hold them.
bool IsShowMember(const QString& name, unsigned int typeBits, QString* why);
} // namespace nShowArchive
