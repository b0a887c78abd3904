#pragma once

// The small text files the surface keeps in its folders: a version number on
// the first line, then the owner's lines. These helpers read and check such a
// file and build its text, and trace what fails; the owner reads and writes
// its own lines, and posts the text to the process's pending files, which
// replace the live file whole off the message thread. They keep no state and
// may be called from any thread.
#include <QByteArray>
#include <QString>

#include <functional>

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

using tBody = std::function<void(QTextStream&)>;

// What a live file is about to hold (a write still pending first, else the disk): when its
// version line matches, the rest is handed to body.
eReadResult ReadLive(const QString& path, int version, const tBody& body);
// The same for a file of a recalled show, read from what the show's unpack held.
eReadResult ReadShowCopy(const QString& path, int version, const tBody& body);
// The same for a file's bytes.
eReadResult Parse(const QByteArray& bytes, int version, const tBody& body);

// The version line and whatever body writes.
QByteArray Text(int version, const std::function<void(QTextStream&)>& body);
} // namespace nVersionedTextFile
