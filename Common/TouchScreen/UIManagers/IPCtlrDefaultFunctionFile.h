#pragma once

// The controller UI manager's default-function files: each one decimal number, written without a
// line end, in the data folder. Reading takes the first line in base 10 (what is not a number reads
// as 0, traced), puts an out-of-range value back to the file's restored value and rewrites the
// file, and makes a missing file from the value held; a file that cannot be opened leaves the value
// as it was. Writing replaces the file whole (written aside, then renamed over it), so a failed
// write leaves the number there was. No state; the manager calls these on the GUI thread.
#include <QByteArray>
#include <QString>

namespace nIPCtlrDefaultFunctionFile
{
struct sFile
{
    QString (*mPath)();
    // Valid values are 0 to mLast, compared unsigned: a negative number is out of range.
    unsigned mLast;
    int mRestored;
    const char* mUnknownTrace;
    const char* mStillCannotOpenTrace;
};

// The number a file's bytes begin with: their first line, without its line end and the blanks
// around it, in base 10. False, with value 0, when that line is no number.
bool Parse(const QByteArray& content, int& value);
bool InRange(const sFile& file, int value);
// The file's value into value. Returns false (traced) when the file could not be opened even after
// it was made afresh; value is then kept.
bool Read(const sFile& file, int& value);
// Puts value back in range first (traced), then writes it. False, traced, when the file cannot be
// written; the file keeps what it held.
bool Write(const sFile& file, int& value);
} // namespace nIPCtlrDefaultFunctionFile
