#include "Surface/Core/ShowManagement/SurfaceSceneSafesArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QFile>

namespace
{
using cFilter = cSurfaceSceneSafesOrRecallFilter;

// The status: the version byte, then the flags.
constexpr UWORD kStatusLength = 1 + cFilter::kMessageLength;
} // namespace

cSurfaceSceneSafesArchiverRestorer::cSurfaceSceneSafesArchiverRestorer(const char* ownName,
                                                                       const QString& targetPath,
                                                                       const QString& fileName)
    : cArchiverRestorerSeekObjectBase(ownName, true), mTargetPath(targetPath), mFileName(fileName)
{
    mSafes.Reset();
    SeekObject(mTargetPath.toLocal8Bit().constData());
}

void cSurfaceSceneSafesArchiverRestorer::Archive(QDir showFolder)
{
    mArchiveComplete = false;
    if (!mFound)
    {
        DEBUG_ERR_TRACE("Seek Failed / Incomplete.");
        mArchiveComplete = true;
        return;
    }
    mShowFolder = showFolder;
    mState = 1;
    mTicksWaiting = 0;
    SendToTarget(M_ALL_GET_CURRENT_STORE, QByteArray());
}

void cSurfaceSceneSafesArchiverRestorer::ActionTick()
{
    if (mState != 1 || mArchiveComplete || ++mTicksWaiting < kReplyTimeoutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("%s: no status from \"%s\" within %d ticks; left out of the show", GetName(),
                    qPrintable(mTargetPath), int(kReplyTimeoutTicks));
    mArchiveComplete = true;
}

void cSurfaceSceneSafesArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == M_REPLY_FAIL)
    {
        if (mState == 1)
        {
            DEBUG_ERR_TRACE("Archive Failure");
            mArchiveComplete = true;
        }
        else
        {
            DEBUG_ERR_TRACE("M_REPLY_FAIL, in State %d", mState);
            mState = 0;
        }
        return;
    }
    if (message.mMethod == M_REPLY_OK && mState == 1)
    {
        if (IsFromTarget(message) && !mArchiveComplete)
        {
            StoreStatus(message);
        }
        return;
    }
    cSeekObject::EntrypointMessage(message);
}

void cSurfaceSceneSafesArchiverRestorer::StoreStatus(const cJVNetMessage& reply)
{
    // A status of another length is not this set: it is never written as if it were.
    cFilter received;
    int position = 1;
    if (reply.GetLength() != kStatusLength || !received.UnpackFromMessage(reply, position))
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes from \"%s\" is damaged (expected %d); left out of the show",
                        GetName(), int(reply.GetLength()), qPrintable(mTargetPath), int(kStatusLength));
    }
    else
    {
        mSafes = received;
        mStatusVersion = reply.GetDataBufferUBYTE(0);
        WriteFile();
    }
    mArchiveComplete = true;
}

void cSurfaceSceneSafesArchiverRestorer::WriteFile()
{
    const QString folder = mShowFolder.absolutePath() + "/" + kSubFolder;
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Unable to create path %s", qPrintable(folder));
        return;
    }
    QFile file(folder + "/" + mFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    WriteToStream(file);
    if (!file.flush())
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(file.fileName()));
    }
}

void cSurfaceSceneSafesArchiverRestorer::WriteToStream(QIODevice& device) const
{
    WriteContent(device, mStatusVersion, mSafes);
}

bool cSurfaceSceneSafesArchiverRestorer::ReadFromStream(QIODevice& device)
{
    return ReadContent(device, GetName(), mStatusVersion, mSafes);
}

void cSurfaceSceneSafesArchiverRestorer::WriteContent(QIODevice& device, UBYTE statusVersion, const cFilter& safes)
{
    const char head[2] = {char(kFileVersion), char(statusVersion)};
    device.write(head, 2);
    safes.Write(device);
}

bool cSurfaceSceneSafesArchiverRestorer::ReadContent(QIODevice& device, const char* name, UBYTE& statusVersion,
                                                     cFilter& safes)
{
    char head[2];
    if (device.read(head, 2) != 2)
    {
        DEBUG_ERR_TRACE("%s: truncated scene safes file", name);
        return false;
    }
    if (UBYTE(head[0]) != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Surface Global Scene Safes Version: %d", int(UBYTE(head[0])));
        return false;
    }
    cFilter read;
    if (!read.Read(device))
    {
        DEBUG_ERR_TRACE("%s: scene safes in the file are not whole; the target keeps its safes", name);
        return false;
    }
    safes = read;
    statusVersion = UBYTE(head[1]);
    return true;
}

void cSurfaceSceneSafesArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    QFile file(showFolder.absolutePath() + "/" + GetRelativePathFilename());
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    const bool read = ReadFromStream(file);
    file.close();
    if (read)
    {
        SendStatus();
    }
}

void cSurfaceSceneSafesArchiverRestorer::SendStatus()
{
    if (!mFound)
    {
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = mTargetConnectionId;
    message.mDestination = mTargetHandle;
    message.mSource = GetHandle();
    message.mMethod = M_ALL_SET_CURRENT_STORE;
    message.AppendDataBufferUBYTE(mStatusVersion);
    mSafes.PackIntoMessage(message);
    SyscallSendMessage(message);
}
