#pragma once

// The process's holder of the one stage-box discovery object, through which
// the touch-screen side names the engine's objects. Created on first use from
// any thread; replaced and deleted on the GUI thread, always under the
// message-poll lock, so that no message reaches an object being replaced.
// Readers on other threads take the pointer as it stands.
#include "JVNet/Core/DiscoveryObjectBase.h"

#include <QObject>

#include <atomic>
#include <functional>

class cApplicationStageboxInterface;

class cDiscovery : public QObject
{
    Q_OBJECT
public:
    static cDiscovery* Instance();
    // Nothing when there is none.
    static void DeleteInstance();

    ~cDiscovery() override;

    // None before the first replacement.
    cDiscoveryObjectBase* GetStageBoxDiscoveryObject() const { return mStageBoxDiscoveryObject.load(); }

    // Under the message-poll lock: deletes the current discovery object, then
    // keeps what create makes. The stage-box Connect is this with its own object.
    void ReplaceStageBoxDiscoveryObject(const std::function<cDiscoveryObjectBase*()>& create);

    // GUI thread. Replaces the current object with a "StageBox Discovery Object"
    // for the host that reports to the application, making at most 12 finds and
    // starting at once.
    void Connect(eForceLocalConnection forceLocal, const char* hostName, cApplicationStageboxInterface* application,
                 bool createChannelSelector, eEnableLocalObjects localObjects);

private:
    cDiscovery() = default;

    std::atomic<cDiscoveryObjectBase*> mStageBoxDiscoveryObject{nullptr};
};
