/*
 * Answers requests for the custom-controller configuration, keeps the lists of runners and sync
 * clients, and follows the recalled scene. EntrypointMessage finds the handler in kHandlers;
 * configuration replies are queued on a worker thread, while refusals go out at once through
 * SendAnswer. A runner's request is served only if its connection and handle stand in
 * mAuthenticationLookup. A recalled scene waits in ActionTick for its delay before the worker
 * hears of it. ConnectionTerminated drops what is held under a connection ID, so that a later
 * connection with that ID does not inherit it.
 */
#include "CustomController/Global/ConfigManager.h"

#include "CustomController/Global/ConfigManagerVersion.h"
#include "CustomController/Global/ReplyWorkerThread.h"
#include "CustomController/Global/SecondaryUnitAuthenticator.h"
#include "CustomController/Global/UserListServer.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>

namespace CustomController
{
// EntrypointMessage takes the first row that matches, so a method needs one row here; a method
// without one falls through to cNetObject.
const cConfigManager::sHandler cConfigManager::kHandlers[] = {
    {M_GET_RUNNER_CONFIG, &cConfigManager::ReplyToGetRunnerConfig},
    {M_GET_FULL_CONFIG, &cConfigManager::ReplyToGetFullConfig},
    {M_STORE_CONFIG, &cConfigManager::StoreConfig},
    {M_REQUEST_NAME_PARAM, &cConfigManager::ReplyToRequestNameParam},
    {M_FORGET_NAME_PARAM, &cConfigManager::ForgetNameParam},
    {M_AUTHENTICATE, &cConfigManager::Authenticate},
    {M_ADD_SYNC_CLIENT, &cConfigManager::AddSyncClient},
    {M_AUTHENTICATE_PART_2, &cConfigManager::AuthenticatePart2},
    {M_GET_RUNNER_LOGIN_TOKEN, &cConfigManager::GetRunnerLoginToken},
    {M_SET_RUNNER_LOGIN_TOKEN, &cConfigManager::SetRunnerLoginToken},
    {M_AUTHENTICATE_BY_TOKEN, &cConfigManager::AuthenticateByToken},
    {M_ADD_RUNNER, &cConfigManager::AddRunner},
    {M_LAST_SCENE_RECALLED, &cConfigManager::LastSceneRecalledChanged},
    {M_SCENE_HEADER_CHANGED, &cConfigManager::SceneHeaderChanged},
};

cConfigManager::cConfigManager(UWORD initialSceneNumber, const QString& configFilePath, QMutex* configFileMutex)
    : cNetObject(kName, kNumberOfParameters, true, false), mCurrentSceneNumber(initialSceneNumber),
      mConfigFilePath(configFilePath), mConfigFileMutex(configFileMutex),
      mReplyWorkerThread(std::make_unique<cReplyWorkerThread>(initialSceneNumber, configFilePath, configFileMutex))
{
    mReplyWorkerThread->start(QThread::InheritPriority);
    mSummary = cConfigFormat::ReadSummary(mConfigFilePath);
    mUserListServer = std::make_unique<cUserListServer>(cUserListServer::kName, this);
    mManagerVersion = std::make_unique<cConfigManagerVersion>(cConfigManagerVersion::kName);
}

cConfigManager::~cConfigManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
    // Reset by hand to fix the order, which would otherwise be the reverse of the members'
    // declaration. The worker goes first, and the user-list server, which was given a pointer to
    // this manager, goes while the manager's other members still exist.
    mReplyWorkerThread.reset();
    mUserListServer.reset();
    mManagerVersion.reset();
    mSecondaryUnitAuthenticators.clear();
    if (mTempFile.isOpen())
    {
        mTempFile.close();
    }
}

void cConfigManager::EntrypointMessage(cJVNetMessage& message)
{
    for (const sHandler& handler : kHandlers)
    {
        if (handler.mMethod == message.mMethod)
        {
            (this->*handler.mHandler)(message);
            return;
        }
    }
    cNetObject::EntrypointMessage(message);
}

qint64 cConfigManager::Now() const
{
    // A clock function, when set, replaces the timer entirely.
    if (mClock)
    {
        return mClock();
    }
    // Counts milliseconds from the first call that gets here, so only the difference between two
    // results means anything. Being static, the timer is shared by all managers.
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return sinceStart.elapsed();
}

void cConfigManager::SendAnswer(const cJVNetMessage& request, UWORD method, const QByteArray& data)
{
    cJVNetMessage answer;
    answer.mConnectionId = request.mConnectionId;
    answer.mDestination = request.mSource;
    answer.mSource = GetHandle();
    answer.mMethod = method;
    // The length is set before the copy, as the payload's size is the message's length; a refusal
    // passes no data and goes out with a length of 0.
    answer.SetLength(UWORD(data.size()));
    std::copy(data.constData(), data.constData() + data.size(), answer.GetDataBuffer());
    SyscallSendMessage(answer);
}

void cConfigManager::ReplyToGetRunnerConfig(const cJVNetMessage& message)
{
    // Addressed here because the worker gets the message through its queue and no longer has the
    // request to answer.
    cJVNetMessage reply;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    const auto login = mAuthenticationLookup.find(tSender(message.mConnectionId, message.mSource));
    if (login == mAuthenticationLookup.end())
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    const UWORD length = message.GetLength();
    // The payload is a kind byte, a count in bytes 1 and 2, and two bytes for each held id: three
    // ids make 3 + 2 * 3 = 9 bytes. The first test makes sure that the count can be read, and the
    // int keeps the doubling of a large count from wrapping.
    if (length <= 2 || length != 3 + 2 * int(message.GetDataBufferUWORD(1)))
    {
        DEBUG_ERR_TRACE("Unexpected message size");
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    const UBYTE kind = message.GetDataBufferUBYTE(0);
    // A set, so an id sent twice counts once.
    std::set<int> held;
    for (int offset = 3; offset < length; offset += 2)
    {
        held.insert(message.GetDataBufferUWORD(offset));
    }
    const std::string userName = UserName(login->second);
    if (!mReplyWorkerThread->AddRunnerReplyToQueue(reply, kind, userName, held))
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    // Done only after the reply was queued, so a runner whose request failed is not entered in the
    // list.
    AddRunnerToInformList(message.mConnectionId, message.mSource, kind, userName);
}

void cConfigManager::ReplyToGetFullConfig(const cJVNetMessage& message)
{
    if (!IsAdministrator(message.mConnectionId, message.mSource))
    {
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    if (message.GetLength() != 0)
    {
        DEBUG_ERR_TRACE("Unexpected message size");
        SendAnswer(message, M_REPLY_FAIL);
        return;
    }
    cJVNetMessage reply;
    reply.mConnectionId = message.mConnectionId;
    reply.mDestination = message.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    // Unlike a runner's request, this one enters the asker in no list; a sync client registers
    // separately through AddSyncClient.
    if (!mReplyWorkerThread->AddFullReplyToQueue(reply))
    {
        SendAnswer(message, M_REPLY_FAIL);
    }
}

void cConfigManager::AddSyncClient(const cJVNetMessage& message)
{
    // A sender that is not an administrator is passed over; no answer is sent in either case.
    if (IsAdministrator(message.mConnectionId, message.mSource))
    {
        AddSyncClientToInformList(message.mConnectionId, message.mSource);
    }
}

void cConfigManager::AddRunner(const cJVNetMessage& message)
{
    const auto login = mAuthenticationLookup.find(tSender(message.mConnectionId, message.mSource));
    // Needs the same login as a configuration request, but only the kind byte, and sends no
    // answer. It lets a runner join the list without fetching the configuration.
    if (login == mAuthenticationLookup.end() || message.GetLength() < 1)
    {
        return;
    }
    AddRunnerToInformList(message.mConnectionId, message.mSource, message.GetDataBufferUBYTE(0),
                          UserName(login->second));
}

void cConfigManager::AddRunnerToInformList(UWORD connectionId, UWORD handle, UBYTE deviceKind,
                                           const std::string& userName)
{
    // There is one entry for a connection and handle. A repeated request leaves it as first made,
    // with its device kind and user name.
    for (const sRunnerInformItem& runner : mRunnerInformList)
    {
        if (runner.mConnectionId == connectionId && runner.mHandle == handle)
        {
            return;
        }
    }
    mRunnerInformList.push_back(sRunnerInformItem{connectionId, handle, deviceKind, userName});
}

void cConfigManager::RemoveRunnerFromInformList(UWORD connectionId)
{
    // Matches on the connection alone, so the entries of all its handles go.
    mRunnerInformList.remove_if([&](const sRunnerInformItem& r) { return r.mConnectionId == connectionId; });
}

void cConfigManager::AddSyncClientToInformList(UWORD connectionId, UWORD handle)
{
    const tSender client(connectionId, handle);
    if (std::find(mSyncClientInformList.begin(), mSyncClientInformList.end(), client) == mSyncClientInformList.end())
    {
        mSyncClientInformList.push_back(client);
    }
}

void cConfigManager::RemoveSyncClientFromInformList(UWORD connectionId)
{
    mSyncClientInformList.remove_if([&](const tSender& c) { return c.first == connectionId; });
}

void cConfigManager::LastSceneRecalledChanged(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("Unexpected message size");
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    // A repeated recall of the same scene neither starts a wait nor prolongs one.
    if (scene == mCurrentSceneNumber)
    {
        return;
    }
    mCurrentSceneNumber = scene;
    if (mSceneChangePending)
    {
        // Starts the delay again, so it runs from the latest recall: stepping quickly through
        // scenes 4, 5 and 6 hands over only 6.
        mSceneChangeTickCount = 0;
    }
    else
    {
        mSceneChangePending = true;
    }
}

void cConfigManager::SceneHeaderChanged(const cJVNetMessage& message)
{
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("Unexpected message size");
        return;
    }
    const UWORD scene = message.GetDataBufferUWORD(0);
    // A scene still settling after its recall is checked, with its name as it is then, once its delay
    // is over: a header change must not hand it over sooner.
    if (scene != mCurrentSceneNumber || mSceneChangePending)
    {
        return;
    }
    const std::string name = GetSceneName(scene);
    // A header can change without its name changing; the worker is troubled only when the name
    // differs from the one last handed over.
    if (name == mCurrentSceneName)
    {
        return;
    }
    mCurrentSceneName = name;
    mReplyWorkerThread->SetCurrentSceneNumberAndName(mCurrentSceneNumber, name, mRunnerInformList, GetHandle());
}

void cConfigManager::HandOverSceneChange()
{
    // Looked up now and not at the recall, so a name changed during the wait is the one that goes
    // out.
    const std::string name = GetSceneName(mCurrentSceneNumber);
    // What a later header change of this scene is compared with.
    mCurrentSceneName = name;
    mReplyWorkerThread->SetCurrentSceneNumberAndName(mCurrentSceneNumber, name, mRunnerInformList, GetHandle());
    mSceneChangePending = false;
    mSceneChangeTickCount = 0;
}

void cConfigManager::ActionTick()
{
    // The count is tested before it is raised. With a delay of 3, the first three ticks after a
    // recall raise it to 3 and the fourth hands the scene over.
    if (mSceneChangePending && mSceneChangeTickCount >= kSceneChangeDelayTicks)
    {
        HandOverSceneChange();
        // On this tick the clean-up of authenticators is left to the next one.
        return;
    }
    if (mSceneChangePending)
    {
        ++mSceneChangeTickCount;
    }
    CleanUpAuthenticators();
}

void cConfigManager::CleanUpAuthenticators()
{
    // The list owns its authenticators, so erasing an entry deletes the object; no pointer to a
    // finished one may be kept beyond a tick.
    mSecondaryUnitAuthenticators.remove_if(
        [](const std::unique_ptr<cSecondaryUnitAuthenticator>& authenticator) { return authenticator->IsFinished(); });
}

void cConfigManager::ConnectionTerminated(UWORD connectionId, bool lostComms)
{
    RemoveRunnerFromInformList(connectionId);
    RemoveSyncClientFromInformList(connectionId);
    RemoveConnectionFromAuthenticationLookup(connectionId);
    // A later connection given the same ID must not hear of paths it never asked for.
    RemoveConnectionFromParamChangeInformList(connectionId);
    for (auto it = mPendingSalts.begin(); it != mPendingSalts.end();)
    {
        // erase returns the entry behind the removed one, whose own iterator is no longer valid
        // and must not be advanced. The key's first part is the connection ID, so the salts of all
        // its handles go.
        it = it->first.first == connectionId ? mPendingSalts.erase(it) : std::next(it);
    }
    mFailedLogins.erase(connectionId);
    // An upload that belongs to another connection goes on undisturbed.
    if (mUploadConnectionID == connectionId)
    {
        EndUpload(true);
    }
    // Replies handed to the worker carry the connection ID, so it has to be told as well.
    mReplyWorkerThread->ForgetConnection(connectionId);
    cNetObject::ConnectionTerminated(connectionId, lostComms);
}

bool cConfigManager::HasConfigFile() const
{
    // Asks the disk at each call, so the answer follows a file that was created or removed in the
    // meantime.
    return QFile::exists(mConfigFilePath);
}

void cConfigManager::InformConfigFileExists()
{
    // Held to the end of the method, so it covers filling the message as well as sending it:
    // mInformMessage is a member, and two calls at once would mix their contents.
    cSyscallMessagesPollLocker locker;
    mInformMessage.mConnectionId = 0xFFFF;
    mInformMessage.mDestination = 0xFFFF;
    mInformMessage.mSource = GetHandle();
    mInformMessage.mMethod = M_CONFIG_FILE_EXISTS;
    mInformMessage.SetLength(1);
    mInformMessage.SetDataBufferUBYTE(BoolToUBYTE(HasConfigFile()), 0);
    InformOtherObjects(mInformMessage);
}

void cConfigManager::UpdatedConfigFile()
{
    InformConfigFileExists();
}

void cConfigManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // The existence of the file is the only value a subscriber can get from this object; other
    // methods are traced and not passed on to cNetObject.
    if (sourceMethod != M_CONFIG_FILE_EXISTS)
    {
        DEBUG_ERR_TRACE("No matching method at this level.");
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, BoolToUBYTE(HasConfigFile()));
}
} // namespace CustomController
