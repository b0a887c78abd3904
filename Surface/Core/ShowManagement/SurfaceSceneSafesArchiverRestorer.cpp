/*
 * Moves one set of scene safes between a target's status message, a kept copy and a binary file. A
 * store checks the reply, keeps it and writes the file; a recall reads the file into the kept
 * copy, from which SendStatus builds the message. The status version byte travels with the flags
 * both ways, separate from the file's own version.
 */
#include "Surface/Core/ShowManagement/SurfaceSceneSafesArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QIODevice>

namespace
{
using cFilter = cSurfaceSceneSafesOrRecallFilter;

// The status: the version byte, then the flags.
constexpr UWORD kStatusLength = 1 + cFilter::kMessageLength;
} // namespace

cSurfaceSceneSafesArchiverRestorer::cSurfaceSceneSafesArchiverRestorer(const char* ownName,
                                                                       const QString& targetPath,
                                                                       const QString& fileName)
    : cSceneSafesArchiverRestorerBase(ownName, targetPath, fileName, "status")
{
    mSafes.Reset();
    SeekObject(mTargetPath.toLocal8Bit().constData());
}

void cSurfaceSceneSafesArchiverRestorer::StoreStatus(const cJVNetMessage& reply)
{
    // A status of another length is not this set: it is never written as if it were.
    cFilter received;
    // Byte 0 is the status version, so the flags are unpacked from byte 1.
    int position = 1;
    // The length is tested first, so a reply of the wrong size is never unpacked.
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
        return;
    }
    // A refused status still ends this archiver's part, without a file; otherwise the store would
    // go on waiting for it.
    mArchiveComplete = true;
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
    // The cast matters where char is signed: a version byte of 200 would otherwise compare as -56.
    if (UBYTE(head[0]) != kFileVersion)
    {
        DEBUG_ERR_TRACE("Invalid Surface Global Scene Safes Version: %d", int(UBYTE(head[0])));
        return false;
    }
    // Read into a local first, so a file that breaks off midway cannot leave the caller with half
    // a set.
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

void cSurfaceSceneSafesArchiverRestorer::SendStatus()
{
    // Until the target is found there is no connection or handle to address.
    if (!mFound)
    {
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = mTargetConnectionId;
    message.mDestination = mTargetHandle;
    message.mSource = GetHandle();
    message.mMethod = M_ALL_SET_CURRENT_STORE;
    // Same layout as StoreStatus expects: version at byte 0, flags behind it.
    message.AppendDataBufferUBYTE(mStatusVersion);
    mSafes.PackIntoMessage(message);
    SyscallSendMessage(message);
}
