#pragma once

// Gets a runner logged in at this unit a one-time login token for another
// unit listed in the configuration: it checks that the unit answers on the
// JVNet port, finds its configuration server, checks its version, logs in
// there as the administrator with the stored credential, places a token for
// the runner's address and hands the token to the runner, every answer in the
// name of this unit's server. One per request; created, ticked and deleted by
// the configuration manager on the syscall thread; the ping has a thread of
// its own and is read through its lock.
#include "CustomController/Global/ConfigManagerVersionClient.h"
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>

class cTestDottedIPAddress;

namespace CustomController
{
class cSecondaryUnitAuthenticator : public cSeekObject
{
public:
    enum eReplyFailureCodes : UWORD
    {
        FAIL_NOT_LOGGED_IN = 0,
        FAIL_NO_SUCH_UNIT = 1,
        FAIL_UNIT_NOT_REACHED = 2,
        FAIL_CLIENT_TOO_OLD = 3,
        FAIL_NO_VERSION_SERVICE = 4,
        FAIL_CONNECTION_ENDED = 5,
        FAIL_LOGIN_REFUSED = 6,
        FAIL_NO_CLIENT_ADDRESS = 7,
        FAIL_TOKEN_REFUSED = 8,
    };
    static constexpr qint64 kOwnClientVersion = 0x010300;

    cSecondaryUnitAuthenticator(UWORD clientConnectionId, UWORD clientHandle, UWORD managerHandle,
                                const std::string& unitName, const std::string& unitAddress,
                                const std::string& unitPassword);
    ~cSecondaryUnitAuthenticator() override;

    // Pings the unit; a unit name the unit finder has not found fails at once, as unreachable.
    void Start();
    // The dotted address to ping for a unit address that is one or a unit's name; false for neither.
    static bool PingAddress(const std::string& unitAddress, QString& address);
    bool IsFinished() const { return mFinished; }
    static qint64 ToVersionLong(UBYTE major, UBYTE minor, UBYTE patch);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    void ConnectionTerminated(UWORD connectionId, bool lostComms) override;
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;

private:
    static std::string GetNextNetObjectName();
    void SetRequestMethod(UWORD method);
    void SendRequestToRemoteUnit(UWORD method, const QByteArray& data = QByteArray());
    bool HandleRequestReply(cJVNetMessage& message);
    void TcpPingFinished();
    void VersionManagerCheckComplete();
    void AuthenticatePart2(const cJVNetMessage& answer);
    void SendLoginTokenToUnit();
    void SendLoginTokenToClient();
    void SendFailMessage(eReplyFailureCodes code);
    void SendToClient(UWORD method, const QByteArray& data);
    std::string SeekHost() const;

    UWORD mClientConnectionId;
    UWORD mClientHandle;
    UWORD mManagerHandle;
    std::string mUnitName;
    std::string mUnitAddress;
    QByteArray mUserNameDigest;
    QByteArray mUnitCredential;
    std::unique_ptr<cTestDottedIPAddress> mPing;
    bool mConnectionExisted = false;
    UWORD mRemoteConnectionId = 0xFFFF;
    UWORD mRemoteHandle = 0xFFFF;
    std::unique_ptr<cConfigManagerVersionClient> mVersionClient;
    UWORD mRequestMethod = 0;
    bool mWaitingForVersionCheck = false;
    bool mFinished = false;
    QByteArray mLoginToken;
};
} // namespace CustomController
