/*
 * Saves and recalls the status of two role managers, one in the engine and one on the surface, as
 * one file each in the show folder. Both targets are sought first, engine then surface, and the
 * handles found serve every later request. Archiving is a chain driven by messages: ask the
 * engine, write its reply, ask the surface, write its reply, with ticks bounding each wait.
 * Restoring runs straight through, surface first, and waits for no reply. One state variable
 * steers both directions, so it must be set before the helpers that read it are called.
 */
#include "Surface/Core/ShowManagement/RoleManagerArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QFile>
#include <QTextStream>

cRoleManagerArchiverRestorer::cRoleManagerArchiverRestorer(cShowFileManager* manager, const QString& enginePrefix)
    : cArchiverRestorerSeekObjectBase(kName, true), mManager(manager)
{
    SeekObject((enginePrefix + kEngineTarget).toLocal8Bit().constData());
}

// Successes are told apart only by their order: the first is taken as the engine, the second as
// the surface, and later ones change nothing. The surface is therefore sought only once the engine
// is recorded. A failed seek leaves its flag false.
void cRoleManagerArchiverRestorer::FoundObject(const char* path, UWORD connectionId, UWORD handle)
{
    if (connectionId == kNoConnection)
    {
        DEBUG_ERR_TRACE("FoundObject %s Failed", path != nullptr ? path : "");
        return;
    }
    if (!mEngineFound)
    {
        mEngineFound = true;
        mEngineConnectionId = connectionId;
        mEngineHandle = handle;
        SeekObject(kSurfaceTarget);
        return;
    }
    if (!mSurfaceFound)
    {
        mSurfaceFound = true;
        mSurfaceConnectionId = connectionId;
        mSurfaceHandle = handle;
    }
}

void cRoleManagerArchiverRestorer::Archive(QDir showFolder)
{
    // Kept in a member because the files are written when the replies come, after this call has
    // returned.
    mShowFolder = showFolder;
    // Both targets are needed even though the engine is asked first; with one missing, neither
    // file is written.
    if (!mEngineFound || !mSurfaceFound)
    {
        DEBUG_ERR_TRACE("Seek Failed / Incomplete.");
        mState = IDLE;
        return;
    }
    mState = WAITING_ENGINE;
    GetStatus();
}

void cRoleManagerArchiverRestorer::GetStatus()
{
    cJVNetMessage request;
    request.mSource = GetHandle();
    request.mMethod = M_ALL_GET_CURRENT_STORE;
    if (mState == WAITING_ENGINE)
    {
        request.mConnectionId = mEngineConnectionId;
        request.mDestination = mEngineHandle;
    }
    else if (mState == WAITING_SURFACE)
    {
        request.mConnectionId = mSurfaceConnectionId;
        request.mDestination = mSurfaceHandle;
    }
    else
    {
        DEBUG_ERR_TRACE("Invalid State %d", mState);
        mState = IDLE;
        return;
    }
    // Restarted for each request, so the surface gets the full time however long the engine took.
    mTicksWaiting = 0;
    SyscallSendMessage(request);
}

void cRoleManagerArchiverRestorer::ActionTick()
{
    // The count advances only while a reply is awaited, because the state test short-circuits the
    // increment. With a limit of 3, the third waiting tick gives up. Giving up on the engine also
    // skips the surface.
    if ((mState != WAITING_ENGINE && mState != WAITING_SURFACE) || ++mTicksWaiting < kReplyTimeoutTicks)
    {
        return;
    }
    DEBUG_ERR_TRACE("%s: no status within %d ticks in State %d; left out of the show", GetName(),
                    int(kReplyTimeoutTicks), mState);
    mState = IDLE;
}

bool cRoleManagerArchiverRestorer::IsFrom(const cJVNetMessage& message, UWORD connectionId, UWORD handle) const
{
    if (message.mConnectionId == connectionId && message.mSource == handle)
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: reply from handle %d on connection %d is not from its target, dropped", GetName(),
                    int(message.mSource), int(message.mConnectionId));
    return false;
}

void cRoleManagerArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == M_REPLY_FAIL)
    {
        DEBUG_ERR_TRACE("M_REPLY_FAIL, in State %d", mState);
        mState = IDLE;
        return;
    }
    if (message.mMethod == M_REPLY_OK && mState == WAITING_ENGINE)
    {
        // A reply from elsewhere is dropped with the state unchanged, so the wait goes on until
        // the right reply or the time-out.
        if (IsFrom(message, mEngineConnectionId, mEngineHandle))
        {
            ArchiveStatus(message, STAGEBOX_ROLE_MANAGER_FILE_NAME);
            mState = WAITING_SURFACE;
            GetStatus();
        }
        return;
    }
    if (message.mMethod == M_REPLY_OK && mState == WAITING_SURFACE)
    {
        if (IsFrom(message, mSurfaceConnectionId, mSurfaceHandle))
        {
            ArchiveStatus(message, SURFACE_ROLE_MANAGER_FILE_NAME);
            mState = IDLE;
        }
        return;
    }
    // Seek replies end up here, as does an OK reply that arrives after the time-out has set the
    // state to IDLE.
    cSeekObject::EntrypointMessage(message);
}

void cRoleManagerArchiverRestorer::ArchiveStatus(const cJVNetMessage& reply, const char* fileName)
{
    const QString folder = mShowFolder.absolutePath() + "/" ROLE_MANAGER_SUBDIRECTORY;
    // mkpath also succeeds when the folder exists, as it does for the second file. A failure here
    // or at the open loses this file only; the caller still moves on.
    if (!QDir().mkpath(folder))
    {
        DEBUG_ERR_TRACE("Could not create path %s", qPrintable(folder));
        return;
    }
    QFile file(folder + "/" + fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not write to file %s", qPrintable(file.fileName()));
        return;
    }
    const QByteArray status(reinterpret_cast<const char*>(reply.GetDataBuffer()), reply.GetLength());
    // Declared after the file, so it is destroyed first and flushes its text while the file is
    // still open.
    QTextStream stream(&file);
    stream << "1\n" << nStatusFile::StatusLine(status) << "\n";
}

void cRoleManagerArchiverRestorer::Restore(QDir showFolder, UBYTE)
{
    mShowFolder = showFolder;
    // The state acts here as a selector for the file and the target.
    mState = RESTORING_SURFACE;
    RestoreStatus();
    mState = RESTORING_ENGINE;
    RestoreStatus();
    mState = IDLE;
}

void cRoleManagerArchiverRestorer::RestoreStatus()
{
    const char* fileName = nullptr;
    if (mState == RESTORING_SURFACE)
    {
        fileName = SURFACE_ROLE_MANAGER_FILE_NAME;
    }
    else if (mState == RESTORING_ENGINE)
    {
        fileName = STAGEBOX_ROLE_MANAGER_FILE_NAME;
    }
    else
    {
        DEBUG_ERR_TRACE("RestoreStatus in Incorrect State %d", mState);
        return;
    }
    cShowFolderFile file(mShowFolder.absolutePath() + "/" ROLE_MANAGER_SUBDIRECTORY "/" + fileName);
    // A show without this file leaves the target's current status as it is, with no trace.
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        return;
    }
    QTextStream stream(&file);
    if (nStatusFile::ReadVersion(stream) != 1)
    {
        DEBUG_ERR_TRACE("Invalid Version");
        return;
    }
    SetStatus(stream);
}

void cRoleManagerArchiverRestorer::SetStatus(QTextStream& stream)
{
    const QByteArray status = nStatusFile::StatusBytes(stream.readLine());
    cJVNetMessage message;
    message.mSource = GetHandle();
    message.mMethod = M_ALL_SET_CURRENT_STORE;
    if (mState == RESTORING_SURFACE)
    {
        if (!mSurfaceFound)
        {
            return;
        }
        message.mConnectionId = mSurfaceConnectionId;
        message.mDestination = mSurfaceHandle;
    }
    else if (mState == RESTORING_ENGINE)
    {
        if (!mEngineFound)
        {
            return;
        }
        message.mConnectionId = mEngineConnectionId;
        message.mDestination = mEngineHandle;
    }
    else
    {
        DEBUG_ERR_TRACE("SetStatus in Incorrect State %d", mState);
        mState = IDLE;
        return;
    }
    // Checked before the narrowing cast to UWORD below, which could otherwise cut an oversized
    // length down to a plausible one.
    if (status.size() > cJVNetMessage::kMaximumLength)
    {
        DEBUG_ERR_TRACE("%s: status of %d bytes does not fit a message; not restored", GetName(), int(status.size()));
        return;
    }
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(status.constData()), UWORD(status.size()));
    SyscallSendMessage(message);
}
