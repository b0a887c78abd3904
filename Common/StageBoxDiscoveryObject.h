#pragma once

// The stage-box discovery object the application uses: reports what the
// enquiry and the engine tell to the application's interface. Syscall thread;
// the one current instance is created and deleted by cDiscovery::Connect under
// the message-poll lock. The interface is the application's, not owned.
#include "Common/StageBoxDiscoveryObjectBase.h"

class cApplicationStageboxInterface;

class cStageBoxDiscoveryObject : public cStageBoxDiscoveryObjectBase
{
public:
    static constexpr const char* kObjectName = "StageBox Discovery Object";

    cStageBoxDiscoveryObject(eEnableLocalObjects localObjects, eForceLocalConnection forceLocal,
                             const char* objectName, const char* hostName, bool createChannelSelector,
                             unsigned maximumFinds, bool startAtOnce, cApplicationStageboxInterface* application);
    ~cStageBoxDiscoveryObject() override;

    void SendChangeBusyMessageMessage(char* text) override;
    void SendUnitTypeInvalidMessage() override;
    void SendConnectionTimeoutMessage() override;
    void SendVersionMismatchMessage() override;
    void SendNewMixerConfigurationMessage(bool changed) override;
    void SendNewInputConfigurationMessage() override;
    void SendInitialEnquiryCompleteMessage() override;

private:
    cApplicationStageboxInterface* const mApplication;
};
