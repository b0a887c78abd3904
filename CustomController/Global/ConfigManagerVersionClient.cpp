/*
 * Runs a version check in two steps: StartSeek looks for the version object, FoundObject sends it
 * a request, and EntrypointMessage turns the answer into a result. The outcomes meet in Complete,
 * which stores the values and announces them. mWaitingForReply decides whether an incoming message
 * belongs to the seek or to the request.
 */
#include "CustomController/Global/ConfigManagerVersionClient.h"

#include "CustomController/Global/ConfigManagerVersion.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"

#include <QMutexLocker>

namespace CustomController
{
cConfigManagerVersionClient::cConfigManagerVersionClient(const char* name) : cSeekObject(name, 0, false, 0) {}

cConfigManagerVersionClient::~cConfigManagerVersionClient()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

bool cConfigManagerVersionClient::StartSeek(const std::string& host)
{
    // Cleared before the seek, so that a poll does not take the previous result for the new one.
    mCheckComplete = false;
    // An empty host seeks the bare object name; host "A" seeks "A/Custom Controller Manager
    // Version".
    const std::string path = host.empty() ? cConfigManagerVersion::kName : host + "/" + cConfigManagerVersion::kName;
    return SeekObject(path.c_str());
}

void cConfigManagerVersionClient::Complete(int managerVersion, const tVersion& minimum)
{
    // The values are stored before the flag and the signal, so whoever reacts to either reads the
    // new ones.
    SetData(managerVersion, minimum);
    mWaitingForReply = false;
    mCheckComplete = true;
    emit VersionCheckCompleteSignal();
}

void cConfigManagerVersionClient::FoundObject(const char*, UWORD connectionId, UWORD handle)
{
    // This connection number means that the seek found no object.
    if (connectionId == 0xFFFF)
    {
        Complete(-1, kDefaultClientMinimum);
        return;
    }
    cJVNetMessage request;
    request.mConnectionId = connectionId;
    request.mDestination = handle;
    request.mSource = GetHandle();
    request.mMethod = cConfigManagerVersion::kRequestMethod;
    // Set before sending, so that the answer is not passed to the seek code.
    mWaitingForReply = true;
    SyscallSendMessage(request);
}

void cConfigManagerVersionClient::EntrypointMessage(cJVNetMessage& message)
{
    if (!mWaitingForReply)
    {
        cSeekObject::EntrypointMessage(message);
        return;
    }
    if (message.mMethod == M_REPLY_OK && message.GetLength() >= 5)
    {
        Complete(message.GetDataBufferUWORD(0), {message.GetDataBufferUBYTE(2), message.GetDataBufferUBYTE(3),
                                                 message.GetDataBufferUBYTE(4)});
    }
    else if (message.mMethod == M_REPLY_OK || message.mMethod == M_REPLY_FAIL)
    {
        // A short answer says no more than a refusal.
        Complete(-1, kDefaultClientMinimum);
    }
    else
    {
        Complete(ManagerVersion(), ClientAppMinVersion());
    }
}

int cConfigManagerVersionClient::ManagerVersion() const
{
    QMutexLocker locker(&mLock);
    return mManagerVersion;
}

cConfigManagerVersionClient::tVersion cConfigManagerVersionClient::ClientAppMinVersion() const
{
    QMutexLocker locker(&mLock);
    return mClientMinimum;
}

void cConfigManagerVersionClient::SetData(int managerVersion, const tVersion& minimum)
{
    QMutexLocker locker(&mLock);
    mManagerVersion = managerVersion;
    mClientMinimum = minimum;
}
} // namespace CustomController
