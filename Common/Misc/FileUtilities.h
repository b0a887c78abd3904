#pragma once

// File-system and shell helpers shared by every layer. They keep no state and
// may be called from any thread.
//
// The shell helpers serve code that came from the console, where the software
// runs on Linux and calls out to the shell. This program runs no shell
// command: they report failure at once and their callers go on without the
// result.
#include <QString>
#include <QtGlobal>

// Runs nothing. Sets the exit code to 1, the output to empty and the error
// output to "RunShellCommand only supported on Linux", each only where its
// pointer is not null, and returns false. The last two arguments belong to
// the console's runner and are not used here.
bool RunShellCommand(const QString& command, int* exitCode, QString* output, QString* errorOutput,
                     bool waitForCompletion, int slot);

// The results of a background command: the same three as RunShellCommand,
// and false.
bool GetShellCommandOutput(int* exitCode, QString* output, QString* errorOutput, int slot);

// False: the background command in that slot has not finished, and never will.
bool CheckShellCommand(int slot, bool unused);

// True at once; there is no child process to start.
bool StartRunShellCommandChildProcess();

// Bytes available to this user on the volume that holds the path; negative
// when the path names no volume (it does not exist).
qint64 DetermineFreeDiskSpace(const QString& path);

// Removes the folder and everything in it. Symbolic links are removed as links
// and never followed, so nothing outside the folder is touched; a path that is
// itself a link loses only the link. Only this folder goes, never its parent.
// An entry that cannot be removed is traced and the rest are still removed;
// the folders that hold it stay. A path that names no folder (missing, or a
// plain file) is left alone without a report; an empty path is refused with an
// error trace, since it would otherwise mean the working folder.
void RecursivelyRemoveDirectory(const QString& path);

// Copies the regular file source into destination, which must not exist yet:
// its bytes and its permission bits. On failure no destination is left (one
// that was there already stays as it was) and errorText holds the failing
// file's error string. A plain read and write: QFile::copy goes through an
// unnamed temporary file and a link, which on some file systems costs many
// times the copy itself, for each file and again when the copy is removed.
bool CopyFileToNewPath(const QString& source, const QString& destination, QString& errorText);
