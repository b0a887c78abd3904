#pragma once

// "Talkback Settings": whether the surface's talkback key latches, kept in
// the surface's non-volatile storage and published on parameter 0 (the show
// files' talkback archiver links to it). What the key does with it is the
// key's business. The surface makes and owns it under the message-poll lock
// at construction; messages reach it on the syscall thread. No lock.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cNonVolatileStorageManager;
class cSwitchLEDUSBDriver;

class cTalkbackSettings : public cNetObject
{
public:
    static constexpr const char* kName = "Talkback Settings";
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD M_LATCHING = PARAMETER_BASE + 0;
    static constexpr UWORD SENTINEL_BEGINNING = 21570;
    static constexpr UWORD SENTINEL_END = 21573;

    // driver is the surface's, not owned; may be null.
    cTalkbackSettings(const char* name, cSwitchLEDUSBDriver* driver, cNonVolatileStorageManager& storage);
    ~cTalkbackSettings() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetTalkBackSwitchLatchingState() const { return *mLatching != 0; }
    // Stores the value without telling anyone.
    void SetTalkBackSwitchLatchingState(bool latching) { *mLatching = latching ? 1 : 0; }

private:
    [[maybe_unused]] cSwitchLEDUSBDriver* mDriver;
    cGuardedStorageBlock<UBYTE> mLatching;
};
