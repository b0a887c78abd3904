#pragma once

// The small text files the surface keeps in its folders: a version number on
// the first line, then the owner's lines. These helpers open, check and write
// such a file and trace what fails; the owner reads and writes its own lines.
// They keep no state and may be called from any thread.
#include <QString>

#include <functional>

class QFile;
class QTextStream;

namespace nVersionedTextFile
{
enum eReadResult
{
    // The file is not there, or holds another version: the owner writes it anew.
    READ_MISSING,
    READ_OTHER_VERSION,
    // The file is there but cannot be opened (traced): the owner keeps it and what it holds.
    READ_NOT_OPENED,
    // The body read the lines after the version line.
    READ_DONE
};

// Opens the file, checks its version line and, when it matches, hands the
// rest of the file to body. The file is closed again before this returns.
eReadResult Read(QFile& file, int version, const std::function<void(QTextStream&)>& body);

// Makes the folder, then truncates the file and writes the version line and
// whatever body writes. False, with a trace and nothing written, when the
// folder cannot be made; a file that cannot be opened is traced and true.
bool Write(QFile& file, const QString& folder, int version, const std::function<void(QTextStream&)>& body);
} // namespace nVersionedTextFile
