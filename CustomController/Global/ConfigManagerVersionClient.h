#pragma once

// Asks a unit's "Custom Controller Manager Version" for the version of its
// configuration server and the oldest client it accepts; a unit without one
// reads as manager version -1. Owned by a secondary unit authenticator, which
// polls CheckComplete on its ticks. Syscall thread, but for the version
// values, which are kept under the lock for any thread.
#include "JVNet/Core/SeekObject.h"
#include "JVNet/Core/Types.h"

#include <QMutex>
#include <QObject>

#include <array>
#include <string>

namespace CustomController
{
class cConfigManagerVersionClient : public QObject, public cSeekObject
{
    Q_OBJECT
public:
    using tVersion = std::array<UBYTE, 3>;
    static constexpr tVersion kDefaultClientMinimum = {1, 3, 0};

    explicit cConfigManagerVersionClient(const char* name);
    ~cConfigManagerVersionClient() override;

    // True when a seek is still open and nothing new started.
    bool StartSeek(const std::string& host);
    void FoundObject(const char* path, UWORD connectionId, UWORD handle) override;
    void EntrypointMessage(cJVNetMessage& message) override;

    int ManagerVersion() const;
    tVersion ClientAppMinVersion() const;
    void SetData(int managerVersion, const tVersion& minimum);
    bool CheckComplete() const { return mCheckComplete; }

signals:
    void VersionCheckCompleteSignal();

private:
    void Complete(int managerVersion, const tVersion& minimum);

    bool mWaitingForReply = false;
    mutable QMutex mLock;
    int mManagerVersion = -1;
    tVersion mClientMinimum = kDefaultClientMinimum;
    bool mCheckComplete = false;
};
} // namespace CustomController
