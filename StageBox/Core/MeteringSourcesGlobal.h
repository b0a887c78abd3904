#pragma once

// The engine object "Global Metering Sources": which meter point type the
// input strips (0x1000) and the mix strips (0x1001) show, and a third setting
// (0x1002), one byte each on the wire and 32 bits each in the engine's
// non-volatile storage, so that they survive a restart. A set value is kept
// and informed to the setting's subscribers; a new subscriber that asks for
// the current value gets it; the status (method 11, answered with a version
// byte 1 and the three settings) goes into shows. Created and deleted by the
// audio core, whose storage outlives it; messages on the syscall thread; no
// lock of its own.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cNonVolatileStorageManager;

class cMeteringSourcesGlobal : public cNetObject
{
public:
    static constexpr const char* kName = "Global Metering Sources";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UBYTE kStatusVersion = 1;
    // Input after the delay, mix after fader and mute, the third setting.
    static constexpr std::array<UBYTE, kNumberOfParameters> kDefaults = {5, 15, 2};
    static constexpr UWORD SENTINEL_BEGINNING = 0x4D53;
    static constexpr UWORD SENTINEL_END = 0xB2A7;

    explicit cMeteringSourcesGlobal(cNonVolatileStorageManager& storage);
    ~cMeteringSourcesGlobal() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    UBYTE GetSetting(UBYTE index) const;

private:
    void GetStatus(const cJVNetMessage& request);
    // A version above 1 is traced and changes nothing; a changed setting is informed.
    void SetStatus(const cJVNetMessage& message);
    void Store(UBYTE index, UBYTE value);

    cGuardedStorageBlock<sUnalignedValue<ULONG>, sUnalignedValue<ULONG>, sUnalignedValue<ULONG>> mStored;
};
