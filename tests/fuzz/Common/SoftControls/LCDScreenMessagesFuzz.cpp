// Arbitrary messages reaching an IP controller's channel screen from the
// network: the unit's screen object and brightness object as the mixer would
// write to them, and the mixer's screen manager on the channel inputs its
// links feed (colour, name, meter), with ticks between them.
//
// Input: records of a selector byte, a length byte and that many payload
// bytes. Selector 0 is an action tick of the manager; any other selector s
// sends the payload to object (s - 1) % 3 (the unit screen, the brightness
// object, the manager) on method 0x1000 + ((s - 1) / 3) % 18, so that one
// method past each object's last parameter is tried too.
//
// The sanitizers watch for reads past a message and texts read without an end.
#include "Common/SoftControls/IPCtlrLCDScreenBrightness.h"
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"
#include "Common/SoftControls/IPCtlrLCDScreenNetObject.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr auto& Deliver = nFuzz::DeliverFromRegistry;

// Touches every byte of each text it is given, so that a text without its end shows.
class cReadingDriver : public cLCDScreenDriverBase
{
public:
    using cLCDScreenDriverBase::cLCDScreenDriverBase;
    void SetBorderColour(eIPCtlrLCDBacklightColours) override {}
    void SetMixSendColour(eIPCtlrLCDBacklightColours) override {}
    void SetNorthWidgetType(eLCDNorthWidgetType) override {}
    void SetNorthButtonImages(eLCDButtonImages, eLCDButtonImages) override {}
    void SetNorthButtonText(const char* text) override { Read(text); }
    void SetNorthButtonWidgetState(bool) override {}
    void SetNorthTextWidgetText(const char* text) override { Read(text); }
    void SetMidAreaText1(const char* text) override { Read(text); }
    void SetMidAreaText2(const char* text) override { Read(text); }
    void SetEastWidgetType(eLCDEastWidgetType) override {}
    void SetEastFaderWidgetValue(UBYTE) override {}
    void SetEastMeterWidgetValue(UBYTE) override {}
    void SetSouthWidgetType(eLCDSouthWidgetType) override {}
    void SetSouthButtonImages(eLCDButtonImages, eLCDButtonImages) override {}
    void SetSouthButtonText(const char* text) override { Read(text); }
    void SetSouthButtonWidgetState(bool) override {}
    void SetSouthGainWidgetValue(UBYTE) override {}
    void SetSouthPanWidgetValue(SBYTE) override {}
    void SetSouthTextWidgetTextAlign(eTextHAlign) override {}
    void SetSouthTextWidgetText(const char* text) override { Read(text); }

    size_t mCharacters = 0;

private:
    void Read(const char* text) { mCharacters += std::strlen(text); }
};

class cBrightness : public cIPCtlrBrightnessDriverBase
{
public:
    using cIPCtlrBrightnessDriverBase::cIPCtlrBrightnessDriverBase;
    void SetBrightnessValue(UWORD, UWORD, UWORD) override {}
};

class cAllChannels : public cIPCtlrLCDScreenOwner
{
public:
    bool ChannelExists(sChannelStripKey) const override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static cAllChannels owner;
    cReadingDriver screen("IP Controller LCD Screen 01");
    cBrightness brightness(cIPCtlrBrightnessNetObject::kName);
    cIPCtlrLCDScreenManager manager("Fuzz LCD Screen Manager 01", &owner);
    manager.ContinuousControllerFunctionChanged(
        cIPCtlrContinuousControllerSetting(nIPCtlrContinuousController::INPUT_LEVEL), false);
    const UWORD handles[3] = {screen.GetNetObject()->GetHandle(), brightness.GetNetObject()->GetHandle(),
                              manager.GetHandle()};
    gRegistryRouter->SyscallPoll();

    nFuzz::ForEachRecord<2>(
        data, size, 0,
        [&](const uint8_t* header, const uint8_t* payload, size_t length)
        {
            const UBYTE selector = header[0];
            if (selector == 0)
            {
                manager.ActionTick();
                return;
            }
            const int object = (selector - 1) % 3;
            Deliver(handles[object], UWORD(0x1000 + ((selector - 1) / 3) % 18), payload, length);
        });
    gRegistryRouter->SyscallPoll();
    return 0;
}
