#pragma once

// A stage-box discovery object in the discovery holder without the search
// for an engine: the in-process engine's objects are named without a prefix,
// and the configurations it would report are handed to it as its message
// entry point receives them. Made, told and deleted on the test's thread
// under the message-poll lock.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

namespace nStandInStageBox
{
class cStandInStageBox : public cStageBoxDiscoveryObjectBase
{
public:
    cStandInStageBox()
        : cStageBoxDiscoveryObjectBase(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION, "StageBox Discovery Object",
                                       "", false, 1, false)
    {
    }
    ~cStandInStageBox() override
    {
        if (IsRegistered())
        {
            Unregister();
        }
    }
    void SendNewMixerConfigurationMessage(bool) override {}
    void SendNewInputConfigurationMessage() override {}
    void SendInitialEnquiryCompleteMessage() override {}
    void SendChangeBusyMessageMessage(char*) override {}
    void SendUnitTypeInvalidMessage() override {}
    void SendConnectionTimeoutMessage() override {}
    void SendVersionMismatchMessage() override {}

    // As the half-size console answers the unit-type query.
    void BecomeHalfSize()
    {
        static const char kType[] = "Tarquel Pocra V1.30";
        cJVNetMessage message(UWORD(sizeof(kType)));
        message.SetDataBufferString(kType, 0);
        cSyscallMessagesPollLocker pollLock;
        StoreUnitType(message);
    }

    // As the engine reports it; a configuration equal to the last is kept as it was.
    void Report(const sMixerConfigurationSettings& configuration)
    {
        cJVNetMessage message(kMixerConfigurationMessageLength);
        configuration.PackJVNetMessage(message, 0);
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        message.mMethod = MIXER_CONFIGURATION_PARAMETER;
        cSyscallMessagesPollLocker pollLock;
        EntrypointMessage(message);
    }
};

// Puts a stand-in into the discovery holder; the holder deletes it with itself.
inline cStandInStageBox* Install()
{
    cStandInStageBox* made = nullptr;
    cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject([&made] { return made = new cStandInStageBox(); });
    return made;
}

// The sample configuration with its PAFL bus count changed.
inline sMixerConfigurationSettings WithPAFLs(sMixerConfigurationSettings configuration, UBYTE pafls)
{
    configuration.mNumberOfPAFLs = pafls;
    configuration.UpdateCache();
    return configuration;
}
} // namespace nStandInStageBox
