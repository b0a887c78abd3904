#pragma once

// Base of the show components that keep single parameters of other objects
// rather than a whole status: a net object whose own parameters are linked,
// by name and both ways, to the parameters it keeps, so that it always holds
// their last values; a restore informs its own parameters and the links carry
// the values back. Also the small text-file helpers those components share.
// Made and deleted by the show file manager under the message-poll lock;
// messages, Archive and Restore come on the syscall thread. No lock of its own.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"
#include "Surface/Core/ShowManagement/ShowFileWriter.h"

#include <QDir>
#include <QFile>
#include <QString>

class QTextStream;

class cLinkedArchiverRestorer : public cArchiverRestorerBase, public cNetObject
{
public:
    cLinkedArchiverRestorer(const char* name, UWORD numberOfParameters, bool tickScan = false);
    ~cLinkedArchiverRestorer() override;

protected:
    // Links source's parameter to ownMethod through the system builder: the source sends its current value
    // when sendCurrent is set, and with bothWays what this object informs on ownMethod reaches the source.
    // remove undoes such a link. False, traced, when the builder refuses the command.
    bool Link(const QString& sourcePath, UWORD sourceMethod, UWORD ownMethod, bool bothWays = true,
              bool sendCurrent = true, bool remove = false);
    // This object as the source of a one-way link to destination's parameter.
    bool LinkTo(UWORD ownMethod, const QString& destinationPath, UWORD destinationMethod);

    // Sends data to every subscriber of method (one or two bytes, big-endian for a word).
    void InformByte(UWORD method, UBYTE value);
    void InformWord(UWORD method, UWORD value);
    void InformBytes(UWORD method, const UBYTE* bytes, UWORD count);

    // Whether a linked value carries the bytes it needs: a short one, from another unit, is traced and dropped.
    bool HasBytes(const cJVNetMessage& message, UWORD needed) const;
};

namespace nLinkedFile
{
// <show folder>/<subFolder>/<fileName>, as an absolute path.
QString FilePath(const QDir& showFolder, const QString& subFolder, const QString& fileName);
enum eOpenResult
{
    OPENED,
    FOLDER_NOT_CREATED,
    FILE_NOT_OPENED,
};
// Opens the file for writing in memory; the show files' disk worker makes the sub-folder and writes it
// once file is destroyed, tracing what failed. Untraced here, the caller says what failed.
eOpenResult OpenForWriting(const QDir& showFolder, const QString& subFolder, const QString& fileName,
                           nShowFileWriter::cPendingFile& file);
// The same, tracing "Could not write to file %s"; true when opened.
bool OpenForWritingTraced(const QDir& showFolder, const QString& subFolder, const QString& fileName,
                          nShowFileWriter::cPendingFile& file);
// A line as a flag: true only for exactly "true" (a carriage return before the line end is ignored).
bool Flag(const QString& line);
// A line or a field as a decimal integer, 0 when it is no number.
int Number(const QString& text);
const char* FlagText(bool flag);
// The next line, without its line end; empty past the end of the stream.
QString NextLine(QTextStream& stream);
} // namespace nLinkedFile
