// Arbitrary messages from a source-select controller, controller values,
// push-switch changes and ticks reaching an IP controller's setting manager
// of any function, on a controller with any number of screens (none too).
//
// Input: byte 0 the function (modulo the number of functions), byte 1 the
// controller index (modulo 12), byte 2 the number of screens (modulo 9); then
// records of a selector byte, a length byte and that many payload bytes. The
// selector's low 3 bits choose: 0 a message on parameter (selector >> 3) % 42,
// 1 a source name, 2 a source colour (both for source (selector >> 3) % 20),
// 3 the zone output channel, 4 the number of sources, 5 a controller value
// (the payload's first two bytes), 6 a push-switch change (payload byte 0: bit
// 0 pressed, bit 1 from the manager), 7 payload byte 0 times 4 ticks.
//
// Every text that reaches a screen must fit its area; a longer one aborts.
// The sanitizers watch for reads past a message and for indexes beyond the
// source tables.
#include "Common/SoftControls/IPCtlrSoftCCSettingManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
using tManager = cIPCtlrSoftCCSettingManager;

void Fits(const char* text, size_t limit)
{
    if (text == nullptr || strlen(text) > limit)
    {
        fprintf(stderr, "IPCtlrSoftCCSettingManagerFuzz: a screen text does not fit its area\n");
        abort();
    }
}

class cCheckingScreen : public cIPCtlrSoftCCScreen
{
public:
    void SetLCDChannelColour(UBYTE colour) override { mColour = colour; }
    UBYTE GetLCDChannelColour() const override { return mColour; }
    void SetNorthTextWidget(const char* text) override { Fits(text, 10); }
    void SetMidAreaText1(const char* text) override { Fits(text, 10); }
    void SetMidAreaText2(const char* text) override { Fits(text, 9); }
    void SetSouthTextWidget(UBYTE, const char* text) override { Fits(text, 10); }
    void SetView0MidAreaText2(const char* text) override { Fits(text, 9); }
    void ClearTextRestoreCountdown() override {}
    void CurrentViewChanged(UBYTE) override {}

private:
    UBYTE mColour = 0;
};

class cFuzzOwner : public cIPCtlrSoftCCSettingOwner
{
public:
    UBYTE GetNumberOfScreens() const override { return mScreenCount; }
    cIPCtlrSoftCCScreen* GetCCScreen(UBYTE screen) override
    {
        if (screen >= mScreenCount)
        {
            fprintf(stderr, "IPCtlrSoftCCSettingManagerFuzz: screen %d of %d asked for\n", screen, mScreenCount);
            abort();
        }
        return &mScreens[screen];
    }
    void InformControllerValue(UBYTE, UWORD) override {}
    void InformControllerRange(UBYTE, UWORD, UWORD, bool) override {}
    void SetCCSwitchState(UBYTE, bool on) override
    {
        if (mManager != nullptr)
        {
            mManager->RotarySwitchStateChanged(on, true);
        }
    }
    bool GetLocalDeviceLinking() const override { return true; }
    UBYTE GetCurrentLCDView() const override { return 0; }
    const char* GetMeteringRepeaterName() const override { return "Metering Repeater"; }
    // Names of the longest kind, so that every area has to cut them.
    bool GetSceneName(UWORD scene, char* name, size_t size) const override
    {
        if (scene >= 500)
        {
            return false;
        }
        snprintf(name, size, "A long scene name %03d", int(scene));
        return true;
    }
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return true; }
    void NotifyPermissionBlocked() override {}
    sRoleProfile GetCurrentRoleProfile() const override { return sRoleProfile(); }

    UBYTE mScreenCount = 0;
    cCheckingScreen mScreens[8];
    tManager* mManager = nullptr;
};

constexpr auto& Deliver = nFuzz::DeliverFromRegistry;

void Record(tManager& manager, UBYTE selector, const uint8_t* payload, size_t length)
{
    const UBYTE index = UBYTE(selector >> 3);
    switch (selector & 7)
    {
    case 0: Deliver(manager.GetHandle(), UWORD(0x1000 + index % 42), payload, length); break;
    case 1: Deliver(manager.GetHandle(), UWORD(tManager::FIRST_SOURCE_NAME + index % 20), payload, length); break;
    case 2: Deliver(manager.GetHandle(), UWORD(tManager::FIRST_SOURCE_COLOUR + index % 20), payload, length); break;
    case 3: Deliver(manager.GetHandle(), tManager::M_ZONE_OUTPUT_CHANNEL, payload, length); break;
    case 4: Deliver(manager.GetHandle(), tManager::M_NUMBER_OF_SOURCES, payload, length); break;
    case 5:
        manager.CCValueChanged(UWORD((length > 0 ? payload[0] << 8 : 0) | (length > 1 ? payload[1] : 0)));
        break;
    case 6:
        manager.RotarySwitchStateChanged(length > 0 && (payload[0] & 1) != 0, length > 0 && (payload[0] & 2) != 0);
        break;
    default:
        for (int tick = 0; tick < (length > 0 ? payload[0] * 4 : 1); ++tick)
        {
            manager.ActionTick();
        }
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
    {
        return 0;
    }
    sMixerConfigurationSettings mixer;
    mixer.mNumberOfMonoAuxes = 4;
    mixer.UpdateCache();
    cSoftControlAssignmentHelpers helpers("Fuzz Helpers", "", "", "Metering Repeater", "MIDI Manager",
                                          "Scene Manager", mixer, sInputConfigurationSettings(), TRELON_HALF);
    const auto function = nIPCtlrContinuousController::eFunction(
        data[0] % nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS);
    const cIPCtlrContinuousControllerSetting setting(function, sChannelStripKey{INPUT_CHANNEL, 1},
                                                     sChannelStripKey{MONO_AUX_CHANNEL, 0}, 0, 49900);
    cFuzzOwner owner;
    owner.mScreenCount = UBYTE(data[2] % 9);
    tManager manager("Fuzz CC Manager", setting, "Fuzz Manager", 0x112D, "Fuzz", &owner, 0, 0, UBYTE(data[1] % 12),
                     &helpers);
    owner.mManager = &manager;
    gRegistryRouter->SyscallPoll();

    size_t position = 3;
    while (position + 2 <= size)
    {
        const UBYTE selector = data[position];
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        Record(manager, selector, data + position + 2, length);
        position += 2 + length;
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
