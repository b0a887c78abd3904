/*
 * Gives show components their links to other objects' parameters, the sending of their own values,
 * and text-file helpers. Link and LinkTo fill a command with both object names and put it on the
 * global system builder's list, so a true result means accepted, not yet linked. InformByte and
 * InformWord both end in InformBytes, which takes the message-poll lock for them. The nLinkedFile
 * functions keep no state and read leniently: missing lines come back empty, and text that is no
 * flag or number as false or 0.
 */
#include "Surface/Core/ShowManagement/LinkedArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <QTextStream>

#include <cstring>

namespace
{
bool CopyPath(char (&field)[sParameterLinkingCommand::kPathLength], const QString& path)
{
    const QByteArray bytes = path.toUtf8();
    // The NUL must fit too, so the longest name is kPathLength - 1 bytes, counted in UTF-8, where
    // an accented letter takes two. A longer name is refused, not cut, since a cut one could name
    // another object.
    if (bytes.size() >= sParameterLinkingCommand::kPathLength)
    {
        DEBUG_ERR_TRACE("Object name too long to link: \"%s\"", bytes.constData());
        return false;
    }
    // The extra byte is the NUL that QByteArray keeps behind its data.
    std::memcpy(field, bytes.constData(), size_t(bytes.size()) + 1);
    return true;
}
} // namespace

cLinkedArchiverRestorer::cLinkedArchiverRestorer(const char* name, UWORD numberOfParameters, bool tickScan)
    : cNetObject(name, numberOfParameters, tickScan)
{
}

cLinkedArchiverRestorer::~cLinkedArchiverRestorer()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cLinkedArchiverRestorer::Link(const QString& sourcePath, UWORD sourceMethod, UWORD ownMethod, bool bothWays,
                                   bool sendCurrent, bool remove)
{
    sParameterLinkingCommand command;
    // This object is the destination, under its own net name; if either name is too long, the call
    // ends before a command is queued.
    if (!CopyPath(command.mSourcePath, sourcePath) || !CopyPath(command.mDestinationPath, GetName()))
    {
        return false;
    }
    command.mSourceParameter = sourceMethod;
    command.mDestinationParameter = ownMethod;
    command.mSync = sendCurrent;
    command.mRemove = remove;
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link \"%s\"", command.mSourcePath);
        return false;
    }
    return gSystemBuilder->AddLinkCommandToList(command, bothWays);
}

bool cLinkedArchiverRestorer::LinkTo(UWORD ownMethod, const QString& destinationPath, UWORD destinationMethod)
{
    sParameterLinkingCommand command;
    if (!CopyPath(command.mSourcePath, GetName()) || !CopyPath(command.mDestinationPath, destinationPath))
    {
        return false;
    }
    command.mSourceParameter = ownMethod;
    command.mDestinationParameter = destinationMethod;
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("No system builder to link \"%s\"", command.mDestinationPath);
        return false;
    }
    return gSystemBuilder->AddLinkCommandToList(command, false);
}

void cLinkedArchiverRestorer::InformByte(UWORD method, UBYTE value)
{
    InformBytes(method, &value, 1);
}

void cLinkedArchiverRestorer::InformWord(UWORD method, UWORD value)
{
    // High byte first: 0x1234 goes out as 0x12, 0x34.
    const UBYTE bytes[2] = {UBYTE(value >> 8), UBYTE(value & 0xFF)};
    InformBytes(method, bytes, 2);
}

void cLinkedArchiverRestorer::InformBytes(UWORD method, const UBYTE* bytes, UWORD count)
{
    cJVNetMessage inform;
    inform.AppendDataBufferUBYTES(bytes, count);
    inform.mConnectionId = kNoConnection;
    inform.mDestination = kNoHandle;
    inform.mMethod = method;
    // Restores also come from the show file manager's own thread: the inform lists are guarded by this lock.
    cSyscallMessagesPollLocker pollLock;
    inform.mSource = GetHandle();
    InformOtherObjects(inform);
}

bool cLinkedArchiverRestorer::HasBytes(const cJVNetMessage& message, UWORD needed) const
{
    // Only a minimum is checked: a longer message passes and its extra bytes are the caller's to
    // ignore.
    if (message.GetLength() >= needed)
    {
        return true;
    }
    DEBUG_ERR_TRACE("Short value 0x%X for \"%s\": %d bytes, %d needed, from handle %d on connection %d",
                    message.mMethod, GetName(), message.GetLength(), needed, message.mSource, message.mConnectionId);
    return false;
}

namespace nLinkedFile
{
QString FilePath(const QDir& showFolder, const QString& subFolder, const QString& fileName)
{
    return showFolder.absolutePath() + "/" + subFolder + "/" + fileName;
}

eOpenResult OpenForWriting(const QDir& showFolder, const QString& subFolder, const QString& fileName,
                           nShowFileWriter::cPendingFile& file)
{
    return file.Begin(FilePath(showFolder, subFolder, fileName), QIODevice::Text) ? OPENED : FILE_NOT_OPENED;
}

bool OpenForWritingTraced(const QDir& showFolder, const QString& subFolder, const QString& fileName,
                          nShowFileWriter::cPendingFile& file)
{
    switch (OpenForWriting(showFolder, subFolder, fileName, file))
    {
    case OPENED:
        return true;
    case FOLDER_NOT_CREATED:
        DEBUG_ERR_TRACE("Could not create path %s", qPrintable(showFolder.absolutePath() + "/" + subFolder));
        return false;
    case FILE_NOT_OPENED:
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(file.fileName()));
        return false;
    }
    return false;
}

bool Flag(const QString& line)
{
    // Nothing is trimmed and case counts: " true", "True" and "1" read as false.
    return line == "true" || line == "true\r";
}

int Number(const QString& text)
{
    // The whole trimmed text must be a number: " 42 " gives 42, "42x" gives 0.
    return text.trimmed().toInt();
}

const char* FlagText(bool flag)
{
    return flag ? "true" : "false";
}

QString NextLine(QTextStream& stream)
{
    // An empty line and the end of the stream look the same to the caller, so a reader has to know
    // how many lines it wants.
    return stream.atEnd() ? QString() : stream.readLine();
}
} // namespace nLinkedFile
