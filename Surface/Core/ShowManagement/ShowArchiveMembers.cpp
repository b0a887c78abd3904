/*
 * Decides whether an archive may be unpacked as a show, either from its headers alone or member by
 * member during extraction. Both ways end in IsShowMember, so a rule changed there holds for the
 * check and for the unpacking alike. An archive without a single member is refused too. The reason
 * goes to the caller's string, which may be null and is left untouched on success.
 */
#include "Surface/Core/ShowManagement/ShowArchiveMembers.h"

#include <archive.h>
#include <archive_entry.h>

#include "Common/ArchiveManager.h"

#include <QFile>
#include <QStringList>

namespace
{
constexpr const char* kShowFolderPrefix = "Show/";
constexpr unsigned int kTypeMask = 0170000;
constexpr unsigned int kRegularFile = 0100000;
constexpr unsigned int kFolder = 0040000;

void Why(QString* why, const QString& text)
{
    if (why != nullptr)
    {
        *why = text;
    }
}

// Walks the headers of an opened reader; the reader is freed here.
bool CheckAll(archive* reader, QString* why)
{
    archive_entry* entry = nullptr;
    bool passed = true;
    int members = 0;
    for (;;)
    {
        const int result = archive_read_next_header(reader, &entry);
        if (result == ARCHIVE_EOF)
        {
            break;
        }
        // A warning still delivers a usable header, so the walk goes on; other results mean that
        // the entry cannot be relied on.
        if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        {
            Why(why, QString("damaged archive: %1").arg(QString::fromUtf8(archive_error_string(reader))));
            passed = false;
            break;
        }
        const char* name = archive_entry_pathname(entry);
        const bool hardLink = archive_entry_hardlink(entry) != nullptr;
        // A hard link is given type 0, which is neither a file nor a folder, so IsShowMember
        // refuses it whatever type its header states.
        const unsigned int type = hardLink ? 0u : unsigned(archive_entry_filetype(entry)) & kTypeMask;
        if (!nShowArchive::IsShowMember(QString::fromUtf8(name != nullptr ? name : ""), type, why))
        {
            passed = false;
            break;
        }
        ++members;
    }
    // A reader can reach the end without an error and without an entry, so an empty archive has to
    // be caught by the count.
    if (passed && members == 0)
    {
        Why(why, "no members");
        passed = false;
    }
    archive_read_free(reader);
    return passed;
}
} // namespace

namespace nShowArchive
{
bool IsShowMember(const QString& name, unsigned int typeBits, QString* why)
{
    if (typeBits != kRegularFile && typeBits != kFolder)
    {
        Why(why, QString("\"%1\" is neither a file nor a folder").arg(name));
        return false;
    }
    const bool showFolderItself = typeBits == kFolder && name == "Show";
    // The prefix includes the slash, so "Shows/a" is refused. The bare name "Show" passes only as
    // a folder. Backslashes are refused because the split below knows only "/" as a separator.
    if (name.startsWith('/') || name.contains('\\') || (!name.startsWith(kShowFolderPrefix) && !showFolderItself))
    {
        Why(why, QString("\"%1\" lies outside the show folder").arg(name));
        return false;
    }
    for (const QString& step : name.split('/', Qt::SkipEmptyParts))
    {
        // Whole steps are compared: "Show/a/../../b" is refused, while a name such as "Show/a..b"
        // passes.
        if (step == "..")
        {
            Why(why, QString("\"%1\" steps out of its folder").arg(name));
            return false;
        }
    }
    return true;
}

bool ExtractShowArchive(const QString& archivePath, const QString& destination, QString* why)
{
    int members = 0;
    bool refused = false;
    const auto check = [&](const char* name, unsigned int typeBits) {
        // The mask removes the permission bits: 0100644 becomes 0100000, a regular file. A
        // symbolic link, 0120777, becomes 0120000 and is refused.
        refused = !IsShowMember(QString::fromUtf8(name), typeBits & kTypeMask, why);
        members += refused ? 0 : 1;
        return !refused;
    };
    if (!cArchiveManager::ExtractFilesAndFolders(archivePath, destination, check))
    {
        // After a refusal the reason already names the member, and the general text would
        // overwrite it.
        if (!refused)
        {
            Why(why, "damaged archive or a member that could not be written");
        }
        return false;
    }
    if (members == 0)
    {
        Why(why, "no members");
        return false;
    }
    return true;
}

bool CheckShowArchiveMembers(const QString& archivePath, QString* why)
{
    archive* reader = cArchiveManager::NewReader();
    if (reader == nullptr)
    {
        Why(why, "cannot be read");
        return false;
    }
    const QByteArray path = QFile::encodeName(archivePath);
    if (archive_read_open_filename(reader, path.constData(), 64 * 1024) != ARCHIVE_OK)
    {
        // The error text belongs to the reader, so it is copied into the reason before the reader
        // is freed.
        Why(why, QString("cannot be read: %1").arg(QString::fromUtf8(archive_error_string(reader))));
        archive_read_free(reader);
        return false;
    }
    return CheckAll(reader, why);
}

bool CheckShowArchiveMembers(const QByteArray& bytes, QString* why)
{
    archive* reader = cArchiveManager::NewReader();
    if (reader == nullptr)
    {
        Why(why, "cannot be read");
        return false;
    }
    // libarchive reads straight from these bytes without copying them. They outlive the reader,
    // because CheckAll frees it before this call returns.
    if (archive_read_open_memory(reader, bytes.constData(), size_t(bytes.size())) != ARCHIVE_OK)
    {
        Why(why, QString("cannot be read: %1").arg(QString::fromUtf8(archive_error_string(reader))));
        archive_read_free(reader);
        return false;
    }
    return CheckAll(reader, why);
}
} // namespace nShowArchive
