#pragma once

// The process's holder of the one surface discovery object, through which the
// touch-screen side names the surface's objects. Created on first use from any
// thread; replaced and deleted on the GUI thread, always under the
// message-poll lock, so that no message reaches an object being replaced.
// Readers on other threads take the pointer as it stands.
#include "Common/SurfaceDiscoveryObjectBase.h"

#include <QObject>

#include <atomic>

class cApplicationSurfaceInterface;

class cSurfaceDiscovery : public QObject
{
    Q_OBJECT
public:
    static cSurfaceDiscovery* Instance();
    // Nothing when there is none.
    static void DeleteInstance();

    ~cSurfaceDiscovery() override;

    // None before the first Connect.
    cSurfaceDiscoveryObjectBase* GetSurfaceDiscoveryObject() const { return mSurfaceDiscoveryObject.load(); }
    // The PAFL bus the surface listens on, as its discovery object last heard it; 0 before the first
    // Connect. Any thread.
    static UBYTE CurrentPAFLNumber();

    // GUI thread, under the message-poll lock: deletes the current object and
    // creates a "Surface Discovery Object" for the host (empty offline) that
    // reports to the application, making at most 150 finds and starting at once.
    void Connect(const char* hostName, cApplicationSurfaceInterface* application, eEnableLocalObjects localObjects);

private:
    cSurfaceDiscovery() = default;

    std::atomic<cSurfaceDiscoveryObjectBase*> mSurfaceDiscoveryObject{nullptr};
};
