#pragma once

// "AES Mode Setup": the AES mode of the unit's own AES interface, kept in
// non-volatile storage and handed to its driver. It stores and reports any
// mode it is sent, also one its driver does not handle. Created and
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

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    SLONG GetAESMode() const { return mStoredMode->Read(); }

private:
    void SetStatus(const cJVNetMessage& message);
    void AnswerStatus(const cJVNetMessage& request);
    void StoreMode(UBYTE mode);

    cAESModeSelectorDriver* mDriver;
    cGuardedStorageBlock<sUnalignedValue<SLONG>> mStoredMode;
};
