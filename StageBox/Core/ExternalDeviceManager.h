#pragma once

// "External Device Manager": the engine's registry of the wireless devices
// of one maker (50 device slots), whether that system is active, and the
// channel assignments a show keeps. So far it keeps the system-active flag in
// non-volatile storage; the slots, messages and status come with the
// external devices. Created by the audio core under the message-poll lock,
// before its controller, and owned by it; syscall thread only; no lock. The
// storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <array>

class cNonVolatileStorageManager;

class cExternalDeviceManager : public cNetObject
{
public:
    static constexpr const char* kName = "External Device Manager";
    static constexpr UWORD kNumberOfParameters = 9;
    static constexpr UWORD SENTINEL_BEGINNING = 0x9365;
    static constexpr UWORD SENTINEL_END = 0xB3A7;

    explicit cExternalDeviceManager(cNonVolatileStorageManager& storage);
    ~cExternalDeviceManager() override;

    bool GetSystemActive() const { return (*mStoredSettings)[kSystemActive] != 0; }

private:
    // Byte 0 the system-active flag; the other eight are reserved.
    static constexpr size_t kSystemActive = 0;
    cGuardedStorageBlock<std::array<UBYTE, 9>> mStoredSettings;
};
