/*
 * Holds one show name in memory and mirrors it to a one-line UTF-8 file. Construction loads the
 * name, preferring content still queued for the file over what is on disk. A message then replaces
 * it through TakeName, which updates memory at once and queues the write. Subscribers are answered
 * from memory, so they don't depend on when the disk catches up.
 */
#include "StageBox/Core/LastShowRecalledManager.h"

#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>

cLastShowRecalledManager::cLastShowRecalledManager(const QString& filePath)
    : cNetObject(kName, kNumberOfParameters, false, false), mFilePath(filePath)
{
    ReadLastShowRecalled();
}

cLastShowRecalledManager::~cLastShowRecalledManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cLastShowRecalledManager::ReadLastShowRecalled()
{
    QByteArray pendingBytes;
    // The queue is asked before the disk, since until a queued write has run the file still holds
    // the previous name, or does not exist.
    switch (cJVNetPendingFiles::Pending(mFilePath, &pendingBytes))
    {
    case cJVNetPendingFiles::WRITE_PENDING:
    {
        // What the file's first line will be once written.
        QString line = QString::fromUtf8(pendingBytes).section(QLatin1Char('\n'), 0, 0);
        // Splitting at the line feed leaves a carriage return behind; dropping it gives the same
        // name that readLine would give from the file.
        if (line.endsWith(QLatin1Char('\r')))
        {
            line.chop(1);
        }
        if (!line.isEmpty())
        {
            mLastShowRecalled = line;
        }
        return;
    }
    // The file is about to go, so its present content must not bring an old name back.
    case cJVNetPendingFiles::REMOVAL_PENDING:
        return;
    case cJVNetPendingFiles::NOTHING_PENDING:
        break;
    }
    QFile file(mFilePath);
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qUtf8Printable(mFilePath));
        return;
    }
    QTextStream stream(&file);
    // Names arrive as UTF-8 and are kept so, whatever the locale; leading bytes that look like a
    // UTF-16 or UTF-32 mark must not switch the reading, or the name would not survive a rewrite.
    stream.setCodec("UTF-8");
    stream.setAutoDetectUnicode(false);
    const QString name = stream.readLine();
    if (!name.isEmpty())
    {
        mLastShowRecalled = name;
    }
}

void cLastShowRecalledManager::WriteFile(const QString& path, const QString& name)
{
    // mkpath also succeeds when the folder already exists, so this runs before every direct write.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create directory %s", qUtf8Printable(folder));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qUtf8Printable(path));
        return;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << name << '\n';
}

QString cLastShowRecalledManager::NameAt(const cJVNetMessage& message, int offset)
{
    // This also keeps the difference below positive; as a size_t, a negative one would become a
    // huge limit for strnlen.
    if (message.GetLength() <= offset)
    {
        return QString();
    }
    const char* start = reinterpret_cast<const char*>(message.GetDataBuffer()) + offset;
    // With 5 bytes and offset 1, at most 4 bytes are searched for the NUL, so an unterminated name
    // cannot lead the read past the message.
    return QString::fromUtf8(start, int(strnlen(start, size_t(message.GetLength() - offset))));
}

void cLastShowRecalledManager::TakeName(const QString& name)
{
    // Memory first: a subscriber arriving before the worker has run already gets the new name.
    mLastShowRecalled = name;
    // A recall ends here under the poll lock: the disk is left to the process's file worker, which
    // writes every name in the order taken, whichever manager took it.
    cJVNetPendingFiles::Write(mFilePath, (name + QLatin1Char('\n')).toUtf8(), 0644, mBeforeWrite);
}

void cLastShowRecalledManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kShowRecalledMethod || message.mMethod == kShowNameMethod)
    {
        // Only the recall message has a byte in front of its name, so only it needs a minimum
        // length. An empty name message is accepted and clears the name.
        if (message.mMethod == kShowRecalledMethod && message.GetLength() < 1)
        {
            DEBUG_ERR_TRACE("Show recalled message without data from handle %d refused", message.mSource);
            return;
        }
        TakeName(NameAt(message, message.mMethod == kShowRecalledMethod ? 1 : 0));
        if (message.mMethod == kShowRecalledMethod)
        {
            // Every other show file manager hears of the recall.
            InformOtherObjects(message);
        }
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cLastShowRecalledManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    if (sourceMethod != kShowNameMethod)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage reply;
    reply.mConnectionId = connectionId;
    reply.mDestination = handle;
    reply.mSource = GetHandle();
    reply.mMethod = destinationMethod;
    // The reply has a fixed length of 17 bytes, however short the name is.
    reply.SetLength(kSentNameBytes + 1);
    const QByteArray bytes = mLastShowRecalled.toLocal8Bit().left(kSentNameBytes);
    // The loop includes index kSentNameBytes, which lies beyond the cut name and is therefore 0. A
    // 5-byte name is followed by 12 zeros, a 16-byte name by one.
    for (int i = 0; i <= kSentNameBytes; ++i)
    {
        reply.SetDataBufferUBYTE(i < bytes.size() ? UBYTE(bytes[i]) : 0, i);
    }
    SyscallSendMessage(reply);
}
