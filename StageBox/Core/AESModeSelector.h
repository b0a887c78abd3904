#pragma once

// "AES Mode Setup": the AES mode of the unit's own AES interface, kept in
// non-volatile storage and handed to its driver. So far it keeps the mode;
// its status and parameter messages come with the option cards. Created and
// owned by its cAESModeSelectorDriver under the message-poll lock; syscall
// thread only; no lock. The storage must outlive it.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cAESModeSelectorDriver;
class cNonVolatileStorageManager;

class cAESModeSelector : public cNetObject
{
public:
    static constexpr const char* kName = "AES Mode Setup";
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 0xAAAA;
    static constexpr UWORD SENTINEL_END = 0xBBBB;

    // Hands the stored mode to the driver.
    cAESModeSelector(cNonVolatileStorageManager& storage, cAESModeSelectorDriver* driver);
    ~cAESModeSelector() override;

    SLONG GetAESMode() const { return mStoredMode->Read(); }

private:
    cAESModeSelectorDriver* mDriver;
    cGuardedStorageBlock<sUnalignedValue<SLONG>> mStoredMode;
};
