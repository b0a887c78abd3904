// Arbitrary bytes as a show archive, checked member by member as a recall
// checks it before anything is unpacked.
//
// Input: the whole archive file.
//
// An archive that passes holds only files and folders whose names start with
// "Show" and never step up; the library's own listing of it must agree. A
// difference aborts.
#include "Common/ArchiveManager.h"
#include "Surface/Core/ShowManagement/ShowArchiveMembers.h"

#include <archive.h>
#include <archive_entry.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what, const char* name)
{
    fprintf(stderr, "ShowArchiveFuzz: %s: \"%s\"\n", what, name);
    abort();
}

// Every member of an archive that passed, read again on its own.
void CheckAgain(const QByteArray& bytes)
{
    archive* reader = cArchiveManager::NewReader();
    if (reader == nullptr || archive_read_open_memory(reader, bytes.constData(), size_t(bytes.size())) != ARCHIVE_OK)
    {
        Fail("passed but cannot be opened", "");
    }
    archive_entry* entry = nullptr;
    while (archive_read_next_header(reader, &entry) == ARCHIVE_OK)
    {
        const char* name = archive_entry_pathname(entry);
        const QString text = QString::fromUtf8(name != nullptr ? name : "");
        if (!text.startsWith("Show") || text.contains("..") || text.startsWith('/') ||
            archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr)
        {
            Fail("a member that may not be in a show passed", name != nullptr ? name : "");
        }
    }
    archive_read_free(reader);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QString why;
    if (nShowArchive::CheckShowArchiveMembers(bytes, &why))
    {
        CheckAgain(bytes);
    }
    else if (why.isEmpty())
    {
        Fail("refused without a reason", "");
    }
    return 0;
}
