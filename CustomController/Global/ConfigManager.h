#pragma once

// The custom-controller configuration server, net object "Custom Controller
// Config Manager": remote runners and sync clients log in (salted digests or a
// one-time token), fetch their layouts or the whole file, upload a new one and
// hear of uploads and of scene changes that alter their layouts; they ask what
// their control paths stand for and hear when that changes. Every request,
// tick and connection end runs on the syscall thread under the message-poll
// lock, so its lists have no lock of their own; file reading and sending is
// the reply worker's. The file mutex (not owned) guards the configuration file
// against the worker while a commit renames over it. Abstract: the engine's
// binding answers the user, scene and control-path questions. Its owner deletes it under
// the message-poll lock.
#include "CustomController/Global/ConfigFormat.h"
#include "CustomController/Global/ParamChangeInformItem.h"
#include "CustomController/Global/RunnerInformItem.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

class QMutex;

namespace CustomController
{
class cConfigManagerVersion;
class cReplyWorkerThread;
class cSecondaryUnitAuthenticator;
class cUserListServer;

class cConfigManager : public cNetObject
{
public:
    static constexpr const char* kName = "Custom Controller Config Manager";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr int kDigestLength = 64;
    static constexpr int kSaltLength = 64;
    static constexpr int kTokenLength = 64;
    static constexpr UBYTE kSceneChangeDelayTicks = 50;
    static constexpr qint64 kSaltLifeMs = 30000;
    static constexpr qint64 kTokenLifeMs = 60000;
    static constexpr int kFailedLoginsBeforeBar = 5;
    static constexpr qint64 kLoginBarMs = 30000;
    static constexpr int kMaximumTokensPerAddress = 4;
    static constexpr int kMaximumTokens = 64;
    static constexpr qint64 kMaximumUploadBytes = 64 * 1024 * 1024;
    // The administrator's profile: only its login manages the whole file and places tokens.
    static constexpr UWORD kAdministratorProfile = 0;
    // A connection's subscriptions to control paths, and the longest path kept as one: no path of
    // the vocabulary comes near either.
    static constexpr size_t kMaximumSubscriptionsPerConnection = 8192;
    static constexpr int kMaximumSubscribedPathLength = 1024;

    enum eMethods : UWORD
    {
        M_GET_RUNNER_CONFIG = 256,
        M_GET_FULL_CONFIG = 257,
        M_STORE_CONFIG = 258,
        M_REQUEST_NAME_PARAM = 259,
        M_AUTHENTICATE = 260,
        M_FORGET_NAME_PARAM = 261,
        M_ADD_SYNC_CLIENT = 262,
        M_AUTHENTICATE_PART_2 = 263,
        M_GET_RUNNER_LOGIN_TOKEN = 264,
        M_SET_RUNNER_LOGIN_TOKEN = 265,
        M_AUTHENTICATE_BY_TOKEN = 266,
        M_ADD_RUNNER = 267,
        M_LAST_SCENE_RECALLED = 0x1000,
        M_SCENE_HEADER_CHANGED = 0x1001,
        M_CONFIG_FILE_EXISTS = 0x1002,
    };
    enum eNotices : UWORD
    {
        N_STATUS = 256,
        N_NAME_PARAM_ANSWER = 257,
        N_NAME_PARAM_CHANGED = 258,
        N_CONFIG_UPDATED = 259,
        N_SCENE_CHANGED = 260,
        N_UPLOAD_PROGRESS = 261,
    };
    enum eStatusCodes : UWORD
    {
        STATUS_CONFIG_STORED = 0,
        STATUS_FILE_ERROR = 1,
        STATUS_SEQUENCE_ERROR = 2,
        STATUS_NOT_AUTHENTICATED = 3,
        STATUS_UPLOAD_IN_PROGRESS = 4,
        STATUS_CONFIG_REJECTED = 5,
    };
    enum eReplyFailureCodes : UWORD
    {
        FAIL_NOT_LOGGED_IN = 0,
        FAIL_NO_SUCH_UNIT = 1,
    };
    // Monotonic milliseconds; tests may turn it.
    using tClock = std::function<qint64()>;

    cConfigManager(UWORD initialSceneNumber, const QString& configFilePath, QMutex* configFileMutex);
    ~cConfigManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Takes in a configuration about to replace the stored one (path is the uploaded file, not yet in
    // place); false refuses it and keeps the old one. The base reads its user-list flag and units.
    virtual bool ParseNewConfig(const QString& path, bool& delayed);

    virtual std::string UserName(UWORD index) = 0;
    virtual std::string UserPassword(UWORD index) = 0;
    virtual bool UserHasPassword(UWORD index) = 0;
    virtual bool UserIsActive(UWORD index) = 0;
    virtual int NumberOfUserProfiles() const = 0;
    virtual std::string GetSceneName(UWORD sceneNumber) const = 0;
    // What a control path stands for under the engine's present state: targets emptied first, then
    // result 0 with a target per named parameter, or result 1 with the single (empty name, 0).
    virtual void GetNetObjectNameAndParameter(const std::string& path, UWORD& result, tParamTargets& targets) = 0;

    static QByteArray Hash(const QByteArray& data);
    static QByteArray SaltHash(const QByteArray& data, const QByteArray& salt);
    // Whether a and b are equal, in a time that does not depend on where they differ.
    static bool ConstantTimeEquals(const QByteArray& a, const QByteArray& b);

    bool Authenticated(UWORD connectionId, UWORD handle) const;
    bool HasConfigFile() const;
    bool AllowUserLists() const { return mSummary.mAllowUserList; }
    // Any thread: takes the message-poll lock.
    void UpdatedConfigFile();
    QString ConfigFileTempFilename() const { return mConfigFilePath + "_tmp"; }
    const std::list<sRunnerInformItem>& GetRunners() const { return mRunnerInformList; }
    cReplyWorkerThread* GetReplyWorker() const { return mReplyWorkerThread.get(); }
    void SetClock(tClock clock) { mClock = std::move(clock); }

    void AddRunnerToInformList(UWORD connectionId, UWORD handle, UBYTE deviceKind, const std::string& userName);
    void RemoveRunnerFromInformList(UWORD connectionId);
    void AddSyncClientToInformList(UWORD connectionId, UWORD handle);
    void RemoveSyncClientFromInformList(UWORD connectionId);
    void InformRunnersOfConfigUpdate();
    void InformSyncClientsOfConfigUpdate(UWORD connectionId, UWORD handle);
    void SendStatusMessage(eStatusCodes code, UWORD connectionId, UWORD handle);
    void SendDelayedFinalStatusMessage(eStatusCodes code);
    // Deletes every secondary unit authenticator that has finished.
    void CleanUpAuthenticators();
    size_t NumberOfAuthenticators() const { return mSecondaryUnitAuthenticators.size(); }

    // Control paths.
    void AddToParameterChangeInformList(UWORD connectionId, UWORD handle, const std::string& path);
    // Sends the subscriber the path's new answer; nothing when it would not fit in one message.
    void SendNameParamChangeMessage(const sParamChangeInformItem& item, UWORD result, const tParamTargets& targets);
    const std::set<sParamChangeInformItem>& GetParamChangeInformList() const { return mParamChangeInformList; }

private:
    using tSender = std::pair<UWORD, UWORD>;
    using tHandler = void (cConfigManager::*)(const cJVNetMessage&);
    struct sHandler
    {
        UWORD mMethod;
        tHandler mHandler;
    };
    struct sPendingSalt
    {
        QByteArray mSalt;
        qint64 mExpiresAt;
    };
    struct sFailedLogins
    {
        int mCount = 0;
        qint64 mBarredUntil = 0;
    };
    struct sToken
    {
        QByteArray mToken;
        qint64 mExpiresAt;
    };
    static const sHandler kHandlers[];

    // Requests.
    void ReplyToGetRunnerConfig(const cJVNetMessage& message);
    void ReplyToGetFullConfig(const cJVNetMessage& message);
    void StoreConfig(const cJVNetMessage& message);
    void Authenticate(const cJVNetMessage& message);
    void AddSyncClient(const cJVNetMessage& message);
    void AuthenticatePart2(const cJVNetMessage& message);
    void GetRunnerLoginToken(const cJVNetMessage& message);
    void SetRunnerLoginToken(const cJVNetMessage& message);
    void AuthenticateByToken(const cJVNetMessage& message);
    void AddRunner(const cJVNetMessage& message);
    void LastSceneRecalledChanged(const cJVNetMessage& message);
    void SceneHeaderChanged(const cJVNetMessage& message);
    void ReplyToRequestNameParam(const cJVNetMessage& message);
    void ForgetNameParam(const cJVNetMessage& message);
    void RemoveConnectionFromParamChangeInformList(UWORD connectionId);

    // Login.
    bool IsAdministrator(UWORD connectionId, UWORD handle) const;
    bool GetAdminPassword(const std::string& name, std::string& password) const;
    // Whether address is the unit's listed name or the address the unit finder found for it.
    static bool IsListedAddress(const std::string& name, const std::string& address);
    void RemoveConnectionFromAuthenticationLookup(UWORD connectionId);
    void PruneExpiredTokens(qint64 now);
    static QByteArray RandomBytes(int count);
    qint64 Now() const;

    // Upload.
    bool CreateTempFile();
    bool CommitTempFile();
    void EndUpload(bool deleteTempFile);
    void SendUploadProgressMessage(const cJVNetMessage& chunk, UWORD sequence, UWORD last);
    void FinishUpload(const cJVNetMessage& chunk, UWORD sequence);

    void SendAnswer(const cJVNetMessage& request, UWORD method, const QByteArray& data = QByteArray());
    void InformConfigFileExists();
    void HandOverSceneChange();

    UWORD mCurrentSceneNumber;
    QString mConfigFilePath;
    QMutex* mConfigFileMutex;
    std::unique_ptr<cReplyWorkerThread> mReplyWorkerThread;
    QFile mTempFile;
    qint64 mUploadBytes = 0;
    std::list<sRunnerInformItem> mRunnerInformList;
    std::list<tSender> mSyncClientInformList;
    std::set<sParamChangeInformItem> mParamChangeInformList;
    std::map<tSender, UWORD> mAuthenticationLookup;
    std::map<tSender, sPendingSalt> mPendingSalts;
    std::map<UWORD, sFailedLogins> mFailedLogins;
    std::string mCurrentSceneName;
    UWORD mUploadConnectionID = 0xFFFF;
    UWORD mUploadSourceHandle = 0xFFFF;
    bool mSceneChangePending = false;
    UBYTE mSceneChangeTickCount = 0;
    // What was read of the stored file at start and after each commit, so no request reads it.
    cConfigFormat::sSummary mSummary;
    // What ParseNewConfig read of an upload, installed once it is in place.
    cConfigFormat::sSummary mParsedSummary;
    std::unique_ptr<cUserListServer> mUserListServer;
    std::unique_ptr<cConfigManagerVersion> mManagerVersion;
    std::multimap<std::string, sToken> mRunnerLoginTokens;
    std::list<std::unique_ptr<cSecondaryUnitAuthenticator>> mSecondaryUnitAuthenticators;
    tClock mClock;
};
} // namespace CustomController
