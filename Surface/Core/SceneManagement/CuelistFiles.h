#pragma once

// The cue-list files of the scenes folder: the working list "Cuelist.dat" and
// the named lists "<name>.cue", all in one binary format (a version byte, then
// each occupied entry low byte first), and the 21-byte name field in which a
// name travels. Names come from the touch screen and from a paired unit, so a
// name that could reach outside the folder is refused before any file is
// touched. Used by the scene manager intermediate on the syscall thread.
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace nCuelist
{
constexpr int kLength = 500;
constexpr UWORD kEmpty = 0xFFFF;
constexpr UBYTE CUELIST_FILE_VERSION_1 = 1;
// The largest entry a file may hold; larger ones are dropped as it is read.
constexpr UWORD kLargestEntry = 500;
constexpr const char* kWorkingFile = "Cuelist.dat";
constexpr const char* CuelistExtension = ".cue";
constexpr const char* CUE_FILE_FILTER = "*.cue";
constexpr int CUE_FILE_EXTENSION_LENGTH = 4;
// A name field: up to 20 bytes of the name and a NUL.
constexpr int kNameField = 21;
constexpr int kNameMaximum = 20;
constexpr int kListBytes = 2 * kLength;

typedef std::array<UWORD, kLength> tList;

tList EmptyList();
// The file's bytes: the version, then every occupied entry in list order.
QByteArray ToFileBytes(const tList& list);
// Every slot empty, then the entries after the version byte in pairs; entries past the 500th are ignored.
tList FromFileBytes(const QByteArray& bytes);

// The list as 500 big-endian words, as a message carries it, and back from at least 1000 bytes.
QByteArray ToWireBytes(const tList& list);
tList FromWireBytes(const UBYTE* data);

// The name's first 20 bytes and NUL padding to 21.
QByteArray NameField(const QByteArray& name);
// The name in a field of at most 21 bytes: false when it has no NUL within them.
bool NameFromField(const UBYTE* data, int length, QByteArray& name);
// False, with the reason, for a name that is empty, longer than 20 bytes, holds '/', '\\', "..",
// a control character, is not text of the local encoding or begins with '.'.
bool IsAcceptableName(const QByteArray& name, const char** why = nullptr);
} // namespace nCuelist

// The scenes folder as the cue lists use it. Writes and removals go to the
// process's pending files, which run them off the syscall thread in the order
// posted: a temporary file, fsync, a rename and a flush of the folder, so a
// failed write leaves the old file whole. Reads and the list of names take
// what the folder is about to hold.
class cCuelistFolder
{
public:
    explicit cCuelistFolder(const QString& folder) : mFolder(folder) {}

    const QString& GetFolder() const { return mFolder; }
    // The working file's path, or a named list's path; empty for a name that is refused or
    // would lie outside the folder (traced).
    QString WorkingPath() const;
    QString NamedPath(const QByteArray& name) const;

    enum eRead
    {
        READ,
        MISSING,
        UNREADABLE,
    };
    // Whether the path is about to hold a file.
    bool Exists(const QString& path) const;
    // The list is empty unless READ.
    eRead Read(const QString& path, nCuelist::tList& list) const;
    // Runs on the file worker once the write is done or failed (traced there).
    using tDone = std::function<void(bool written)>;
    void Write(const QString& path, const nCuelist::tList& list, tDone done = nullptr) const;
    // A missing file counts as removed; a failure is traced.
    void Remove(const QString& path) const;
    // Runs on the file worker before each write or removal: a test's slow disk.
    void SetBeforeWrite(std::function<void()> hook) { mBeforeWrite = std::move(hook); }
    // The names of the named lists in the order the folder gives, each refused name left out.
    QList<QByteArray> Names() const;

private:
    QString mFolder;
    std::function<void()> mBeforeWrite;
};
