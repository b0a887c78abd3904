#pragma once

// The surface discovery object the application uses: reports what the enquiry
// and the surface tell to the application's interface. Syscall thread (the PAFL
// report also on the thread that sets the number); the one current instance is
// created and deleted by cSurfaceDiscovery::Connect under the message-poll
// lock. The interface is the application's, not owned.
#include "Common/SurfaceDiscoveryObjectBase.h"

class cApplicationSurfaceInterface;

class cSurfaceDiscoveryObject : public cSurfaceDiscoveryObjectBase
{
public:
    static constexpr const char* kObjectName = "Surface Discovery Object";

    cSurfaceDiscoveryObject(const char* objectName, const char* hostName, eEnableLocalObjects localObjects,
                            unsigned maximumFinds, bool startAtOnce, cApplicationSurfaceInterface* application);
    ~cSurfaceDiscoveryObject() override;

    using cSurfaceDiscoveryObjectBase::SurfacesConnectionState;

    void SendUnitTypeInvalidMessage() override;
    void SendConnectionTimeoutMessage() override;
    void SendVersionMismatchMessage() override;
    void SurfacesConnectionState(eSurfaceApplicationState state, eSurfaceConnectionFailedSubTypes subType) override;
    void SendInitialEnquiryCompleteMessage() override;
    void SendPAFLNumberChangedMessage(UBYTE paflNumber) override;

private:
    cApplicationSurfaceInterface* const mApplication;
};
