#pragma once

// "Sennheiser Media Control Manager": the engine's registry of the
// media-control devices (50 device slots) and whether that system is
// enabled. So far it keeps the enabled flag in non-volatile storage; the
// slots, messages and status come with the media-control devices. Created by
// the audio core under the message-poll lock, before its controller, and
// owned by it; syscall thread only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cNonVolatileStorageManager;

class cSennheiserMediaControlManager : public cNetObject
{
public:
    static constexpr const char* kName = "Sennheiser Media Control Manager";
    static constexpr UWORD kNumberOfParameters = 15;
    static constexpr UWORD SENTINEL_BEGINNING = 0xCB48;
    static constexpr UWORD SENTINEL_END = 0x519A;

    explicit cSennheiserMediaControlManager(cNonVolatileStorageManager& storage);
    ~cSennheiserMediaControlManager() override;

    bool GetSystemEnabled() const { return *mStoredEnabled != 0; }

private:
    // Kept as a byte: storage may hold any value there.
    cGuardedStorageBlock<UBYTE> mStoredEnabled;
};
