// Arbitrary messages, switch changes and ticks reaching the soft controls of
// an arbitrary setting, as the engine's and the controller's objects would
// send them.
//
// Input: byte 0 is the length of a soft setting's message form that follows
// (read and built through the IP-controller factories, so the controllers'
// layer and LCD-view keys are reached too); then records of a selector byte,
// a length byte and that many payload bytes: selector 0 is a switch change
// (payload byte 0's low bit, press when set), 1 an action tick, any other a
// message on the control's parameter (selector - 2) % 12, to the switch
// control when the selector is even and to the LED control when it is odd.
//
// The sanitizers watch for reads past a message and for anything freed twice.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftControls/IPCtlrSoftControlFactory.h"
#include "Common/SoftSettings/IPCtlrSoftSettingFactory.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
constexpr auto& Deliver = nFuzz::DeliverFromRegistry;

class cNoLEDs : public cSoftLEDCallback
{
public:
    void SetLEDState(UWORD, eRGBLEDColours) override {}
};

sMixerConfigurationSettings Mixer()
{
    sMixerConfigurationSettings mixer;
    mixer.mNumberOfMonoAuxes = 4;
    mixer.mNumberOfMonoFXSends = 4;
    mixer.mNumberOfPAFLs = 2;
    mixer.mMainMixMode = nMixerConfig::LR;
    mixer.UpdateCache();
    return mixer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const size_t settingLength = std::min<size_t>(data[0], size - 1);
    cJVNetMessage form;
    form.AppendDataBufferUBYTES(data + 1, UWORD(settingLength));
    const std::unique_ptr<cSoftSetting> setting(cIPCtlrSurfaceSoftSettingFactory().FromJVNetMessage(form));

    static cNoLEDs leds;
    cSoftControlAssignmentHelpers helpers("Fuzz Helpers", "", "", "Metering Repeater", "MIDI Manager",
                                          "Scene Manager", Mixer(), sInputConfigurationSettings(), TRELON_HALF);
    cIPCtlrSoftControlFactory factory;
    constexpr const char* kOwner = "Fuzz IP Controller";
    std::unique_ptr<cSoftControl> controls[2] = {
        std::unique_ptr<cSoftControl>(
            factory.IPCtlrFromSoftSetting(setting.get(), 0, false, nullptr, "Fuzz", &helpers, kOwner)),
        std::unique_ptr<cSoftControl>(
            factory.IPCtlrFromSoftSetting(setting.get(), 0, true, &leds, "Fuzz", &helpers, kOwner)),
    };
    gRegistryRouter->SyscallPoll();

    nFuzz::ForEachRecord<2>(
        data, size, 1 + settingLength,
        [&](const uint8_t* header, const uint8_t* payload, size_t length)
        {
            const UBYTE selector = header[0];
            if (selector == 0)
            {
                controls[0]->SwitchStateChanged(length > 0 && (payload[0] & 1) != 0);
            }
            else if (selector == 1)
            {
                controls[0]->ActionTick();
                controls[1]->ActionTick();
            }
            else
            {
                cSoftControl& control = *controls[selector % 2];
                Deliver(control.GetHandle(), UWORD(0x1000 + (selector - 2) % 12), payload, length);
            }
        });
    gRegistryRouter->SyscallPoll();
    return 0;
}
