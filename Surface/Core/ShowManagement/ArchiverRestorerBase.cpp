/*
 * Gives the archivers their common tools: access to the stage-box discovery object, a seeker that
 * exchanges messages with one found target, and the conversion between status bytes and a line of
 * decimals. FoundObject must have stored the target's address before SendToTarget sends or
 * IsFromTarget accepts anything. StatusBytes undoes StatusLine, so the bytes of a store come back
 * unchanged on a restore.
 */
#include "Surface/Core/ShowManagement/ArchiverRestorerBase.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QTextStream>

cStageBoxDiscoveryObjectBase* StageBoxDiscoveryObject()
{
    // The cast gives null for an object of another type as well as for none, so callers have to
    // test the result.
    auto* discovery = dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
    if (discovery == nullptr)
    {
        DEBUG_ERR_TRACE("There is no stage-box discovery object");
    }
    return discovery;
}

cArchiverRestorerSeekObjectBase::cArchiverRestorerSeekObjectBase(const char* name, bool tickScan)
    : cSeekObject(name, 0, tickScan, 0)
{
}

cArchiverRestorerSeekObjectBase::~cArchiverRestorerSeekObjectBase()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cArchiverRestorerSeekObjectBase::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // An answer without a connection changes nothing, so a target found earlier stays in use.
    if (connectionId == kNoConnection)
    {
        return;
    }
    mTargetConnectionId = connectionId;
    mTargetHandle = handle;
    mFound = true;
}

bool cArchiverRestorerSeekObjectBase::IsFromTarget(const cJVNetMessage& message) const
{
    if (mFound && message.mConnectionId == mTargetConnectionId && message.mSource == mTargetHandle)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: reply %d from handle %d on connection %d is not from its target, dropped", GetName(),
                    message.mMethod, message.mSource, message.mConnectionId);
    return false;
}

bool cArchiverRestorerSeekObjectBase::SendToTarget(UWORD method, const QByteArray& data)
{
    if (!mFound)
    {
        return false;
    }
    // Tested before the size is narrowed to UWORD below, where a larger size would wrap.
    if (data.size() > cJVNetMessage::kMaximumLength)
    {
        DEBUG_ERR_TRACE("%s: %d bytes do not fit one message, nothing sent", GetName(), int(data.size()));
        return false;
    }
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    message.mConnectionId = mTargetConnectionId;
    message.mDestination = mTargetHandle;
    message.mSource = GetHandle();
    message.mMethod = method;
    SyscallSendMessage(message);
    return true;
}

namespace nStatusFile
{
QString StatusLine(const QByteArray& status)
{
    QString line;
    for (const char byte : status)
    {
        // char may be signed: without the cast, byte 255 could be written as -1.
        line += QString::number(UBYTE(byte)) + ",";
    }
    return line;
}

QStringList StatusPieces(const QString& line)
{
    QStringList pieces = line.split(",", Qt::KeepEmptyParts);
    // "1,3," splits into "1", "3" and an empty piece, which goes. An empty line splits into one
    // empty piece, so there is one to remove and the result is empty.
    pieces.removeLast();
    return pieces;
}

int Number(const QString& text)
{
    return text.trimmed().toInt();
}

QByteArray StatusBytes(const QString& line)
{
    QByteArray status;
    for (const QString& piece : StatusPieces(line))
    {
        // An empty piece still yields a byte, so later ones keep their positions: "1,,3," gives 1,
        // 0, 3.
        status.append(char(Number(piece) & 0xFF));
    }
    return status;
}

UBYTE ReadVersion(QTextStream& stream)
{
    return UBYTE(Number(stream.readLine()) & 0xFF);
}
} // namespace nStatusFile
