#include "StageBox/Core/LastShowRecalledManager.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace
{
// The names handed to a file worker and not yet written, by file: a manager made again on the same
// file reads the name it is about to hold, not the one the disk still has. One lock, taken alone.
struct sPendingNames
{
    std::mutex mLock;
    ULONG mLastSequence = 0;
    std::map<QString, std::pair<ULONG, QString>> mNames;
};

sPendingNames& PendingNames()
{
    // Never destroyed: a worker may still finish a write while the program ends.
    static sPendingNames* const names = new sPendingNames;
    return *names;
}
} // namespace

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
    {
        sPendingNames& pending = PendingNames();
        std::lock_guard<std::mutex> guard(pending.mLock);
        const auto found = pending.mNames.find(mFilePath);
        if (found != pending.mNames.end())
        {
            // What the file's first line will be once written.
            QString line = found->second.second.section(QLatin1Char('\n'), 0, 0);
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
    if (message.GetLength() <= offset)
    {
        return QString();
    }
    const char* start = reinterpret_cast<const char*>(message.GetDataBuffer()) + offset;
    return QString::fromUtf8(start, int(strnlen(start, size_t(message.GetLength() - offset))));
}

void cLastShowRecalledManager::TakeName(const QString& name)
{
    mLastShowRecalled = name;
    // A recall ends here under the poll lock: the disk is left to the worker.
    sPendingNames& pending = PendingNames();
    ULONG sequence = 0;
    {
        std::lock_guard<std::mutex> guard(pending.mLock);
        sequence = ++pending.mLastSequence;
        pending.mNames[mFilePath] = std::make_pair(sequence, name);
    }
    mWriter.Post([path = mFilePath, name, sequence, before = mBeforeWrite] {
        if (before)
        {
            before();
        }
        WriteFile(path, name);
        sPendingNames& names = PendingNames();
        std::lock_guard<std::mutex> guard(names.mLock);
        const auto found = names.mNames.find(path);
        if (found != names.mNames.end() && found->second.first == sequence)
        {
            names.mNames.erase(found);
        }
    });
}

void cLastShowRecalledManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == kShowRecalledMethod || message.mMethod == kShowNameMethod)
    {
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
    reply.SetLength(kSentNameBytes + 1);
    const QByteArray bytes = mLastShowRecalled.toLocal8Bit().left(kSentNameBytes);
    for (int i = 0; i <= kSentNameBytes; ++i)
    {
        reply.SetDataBufferUBYTE(i < bytes.size() ? UBYTE(bytes[i]) : 0, i);
    }
    SyscallSendMessage(reply);
}
