#pragma once

// The engine object "Global Metering Sources": which meter point the input
// strips (0x1000) and the mix strips (0x1001) show, and a third setting
// (0x1002), one byte each. A set value is kept and informed to the setting's
// subscribers; a new subscriber that asks for the current value gets it; the
// status (method 11, answered with a version byte 1 and the three settings)
// goes into shows. The settings are not kept across a restart yet. Created and deleted by the audio
// core; messages on the syscall thread; no lock of its own.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cMeteringSourcesGlobal : public cNetObject
{
public:
    static constexpr const char* kName = "Global Metering Sources";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UBYTE kStatusVersion = 1;
    // Input after the delay, mix after fader and mute, the third setting.
    static constexpr std::array<UBYTE, kNumberOfParameters> kDefaults = {5, 15, 2};

    cMeteringSourcesGlobal();
    ~cMeteringSourcesGlobal() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetSetting(UBYTE index) const { return index < kNumberOfParameters ? mSettings[index] : 0; }

private:
    void GetStatus(const cJVNetMessage& request);
    // A version above 1 is traced and changes nothing; a changed setting is informed.
    void SetStatus(const cJVNetMessage& message);

    std::array<UBYTE, kNumberOfParameters> mSettings = kDefaults;
};
