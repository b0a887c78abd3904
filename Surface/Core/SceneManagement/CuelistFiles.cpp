/*
 * Converts cue lists between a fixed-length array, a compact file form and a full-length wire
 * form, and ties list names to files in one folder. A name is vetted and turned into a path by
 * NamedPath, and that path then serves Read, Exists, Write and Remove. Writes and removals are
 * posted to the process's pending files, and the queries consult those first, so they answer as if
 * the posted work were already done.
 */
#include "Surface/Core/SceneManagement/CuelistFiles.h"

#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace nCuelist
{
tList EmptyList()
{
    tList list;
    list.fill(kEmpty);
    return list;
}

QByteArray ToFileBytes(const tList& list)
{
    // The file holds the version byte, then each filled slot with its low byte first: 258 is
    // stored as 02 01. Empty slots are left out, so gaps close up and their positions are lost on
    // reading back.
    QByteArray bytes(1, char(CUELIST_FILE_VERSION_1));
    for (UWORD entry : list)
    {
        if (entry != kEmpty)
        {
            bytes.append(char(entry & 0xFF));
            bytes.append(char(entry >> 8));
        }
    }
    return bytes;
}

tList FromFileBytes(const QByteArray& bytes)
{
    tList list = EmptyList();
    int slot = 0;
    // Reading starts after the version byte, and a pair must be complete: of 4 bytes, offsets 1
    // and 2 make an entry and the last byte is dropped. Empty data gives an empty list.
    for (int offset = 1; offset + 1 < bytes.size() && slot < kLength; offset += 2)
    {
        // The casts to UBYTE matter where char is signed: a low byte of 0x80 or more would
        // otherwise extend its sign over the high byte.
        const UWORD entry = UWORD(UBYTE(bytes[offset]) | (UBYTE(bytes[offset + 1]) << 8));
        // An entry above the limit takes no slot, so the next good one moves up into its place.
        if (entry <= kLargestEntry)
        {
            list[size_t(slot++)] = entry;
        }
    }
    return list;
}

QByteArray ToWireBytes(const tList& list)
{
    QByteArray bytes;
    bytes.reserve(kListBytes);
    // The wire carries every slot, empty ones too, with the high byte first, so 258 goes out as 01
    // 02 and the length is constant.
    for (UWORD entry : list)
    {
        bytes.append(char(entry >> 8));
        bytes.append(char(entry & 0xFF));
    }
    return bytes;
}

// The caller must supply two bytes for each of the kLength slots, as no length is passed to check
// against. Slot positions are kept, unlike in the file form.
tList FromWireBytes(const UBYTE* data)
{
    tList list;
    for (int slot = 0; slot < kLength; ++slot)
    {
        list[size_t(slot)] = UWORD((data[2 * slot] << 8) | data[2 * slot + 1]);
    }
    return list;
}

QByteArray NameField(const QByteArray& name)
{
    // Cutting to the maximum first keeps the padding count from going negative, provided
    // kNameField is not the smaller of the two.
    QByteArray field = name.left(kNameMaximum);
    field.append(QByteArray(kNameField - field.size(), '\0'));
    return field;
}

bool NameFromField(const UBYTE* data, int length, QByteArray& name)
{
    // The NUL has to lie within both the received bytes and the field. Without one the result is
    // false and name is untouched; a NUL in front gives true with an empty name, which
    // IsAcceptableName refuses.
    const int limit = length < kNameField ? length : kNameField;
    for (int i = 0; i < limit; ++i)
    {
        if (data[i] == 0)
        {
            name = QByteArray(reinterpret_cast<const char*>(data), i);
            return true;
        }
    }
    return false;
}

bool IsAcceptableName(const QByteArray& name, const char** why)
{
    // Stays null for a good name; otherwise the first rule broken gives the reason. A name of 20
    // bytes passes the length rule and one of 21 does not.
    const char* reason = nullptr;
    if (name.isEmpty())
    {
        reason = "empty";
    }
    else if (name.size() > kNameMaximum)
    {
        reason = "longer than 20 bytes";
    }
    else if (name.contains('/') || name.contains('\\'))
    {
        reason = "holds a path separator";
    }
    else if (name.contains(".."))
    {
        reason = "holds \"..\"";
    }
    else if (name.startsWith('.'))
    {
        reason = "begins with '.'";
    }
    else if (QString::fromLocal8Bit(name).toLocal8Bit() != name)
    {
        // Bytes that do not survive the round trip through QString would lead to a file whose name
        // differs from the one asked for.
        reason = "is not text of the local encoding";
    }
    else
    {
        for (char c : name)
        {
            // Without the cast, bytes from 0x80 up would be negative where char is signed and
            // count as control characters.
            if (UBYTE(c) < 0x20 || UBYTE(c) == 0x7F)
            {
                reason = "holds a control character";
                break;
            }
        }
    }
    if (why != nullptr)
    {
        *why = reason;
    }
    return reason == nullptr;
}
} // namespace nCuelist

QString cCuelistFolder::WorkingPath() const
{
    return QDir(mFolder).filePath(nCuelist::kWorkingFile);
}

QString cCuelistFolder::NamedPath(const QByteArray& name) const
{
    const char* why = nullptr;
    if (!nCuelist::IsAcceptableName(name, &why))
    {
        DEBUG_ERR_TRACE("Cue list name refused: %s", why);
        return QString();
    }
    const QString folder = QDir::cleanPath(QDir(mFolder).absolutePath());
    const QString path =
        QDir::cleanPath(QDir(folder).absoluteFilePath(QString::fromLocal8Bit(name) + nCuelist::CuelistExtension));
    // Both paths are absolute and cleaned, so they can be compared as text. The file must lie
    // directly in the folder; one in a subfolder is refused too.
    if (QFileInfo(path).absolutePath() != folder)
    {
        DEBUG_ERR_TRACE("Cue list name refused: it lies outside the scenes folder");
        return QString();
    }
    return path;
}

cCuelistFolder::eRead cCuelistFolder::Read(const QString& path, nCuelist::tList& list) const
{
    // Emptied first, so a missing or unreadable file leaves the caller an empty list, not the
    // previous contents.
    list = nCuelist::EmptyList();
    QByteArray bytes;
    switch (cJVNetPendingFiles::ReadAhead(path, bytes))
    {
    case cJVNetPendingFiles::AHEAD_MISSING:
        return MISSING;
    case cJVNetPendingFiles::AHEAD_UNREADABLE:
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(path));
        return UNREADABLE;
    case cJVNetPendingFiles::AHEAD_READ:
        break;
    }
    // A list file is at most 1001 bytes; more is never read.
    list = nCuelist::FromFileBytes(bytes.left(1 + nCuelist::kListBytes));
    return READ;
}

bool cCuelistFolder::Exists(const QString& path) const
{
    // A posted change outranks the disk: a list waiting to be written exists already, and one
    // waiting for removal is gone although its file may still be there.
    switch (cJVNetPendingFiles::Pending(path))
    {
    case cJVNetPendingFiles::WRITE_PENDING:
        return true;
    case cJVNetPendingFiles::REMOVAL_PENDING:
        return false;
    case cJVNetPendingFiles::NOTHING_PENDING:
        break;
    }
    return QFileInfo::exists(path);
}

void cCuelistFolder::Write(const QString& path, const nCuelist::tList& list, tDone done) const
{
    // The bytes are made here, so changing the list after the call does not affect the posted
    // write.
    cJVNetPendingFiles::Write(path, nCuelist::ToFileBytes(list), 0644, mBeforeWrite, std::move(done));
}

void cCuelistFolder::Remove(const QString& path) const
{
    cJVNetPendingFiles::Remove(path, mBeforeWrite);
}

QList<QByteArray> cCuelistFolder::Names() const
{
    // What the folder is about to hold: lists still on their way to the disk, and none about to go.
    // The pending ones are taken before the folder is read, so that a list landing in between is
    // found on the disk rather than in neither.
    const auto pendingFiles = cJVNetPendingFiles::PendingIn(mFolder);
    QStringList files = QDir(mFolder).entryList(QStringList{nCuelist::CUE_FILE_FILTER}, QDir::Files, QDir::Unsorted);
    for (const auto& pending : pendingFiles)
    {
        const QString file = QFileInfo(pending.first).fileName();
        if (!file.endsWith(nCuelist::CuelistExtension))
        {
            continue;
        }
        if (pending.second == cJVNetPendingFiles::REMOVAL_PENDING)
        {
            files.removeAll(file);
        }
        else if (!files.contains(file))
        {
            // A list being overwritten is both on the disk and pending, so it is added only when
            // not yet present and appears once.
            files.append(file);
        }
    }
    QList<QByteArray> names;
    for (const QString& file : files)
    {
        const QByteArray name = file.left(file.size() - nCuelist::CUE_FILE_EXTENSION_LENGTH).toLocal8Bit();
        // Files whose names NamedPath would refuse by this same test are left out of the listing.
        if (nCuelist::IsAcceptableName(name))
        {
            names.append(name);
        }
    }
    return names;
}
