#pragma once

// The surface switch manager as far as the touch screen follows it yet: the
// net object "Surface Switch Manager" with the freeze switch (0x1004, on or
// off), kept, informed to its subscribers and handed to a new one. The
// surface's other switches come with the surface model. Created and deleted
// by its owner under the message-poll lock; messages reach it on the syscall
// thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cSurfaceSwitchManager : public cNetObject
{
public:
    static constexpr const char* kName = "Surface Switch Manager";
    static constexpr UWORD FREEZE_SWITCH_PARAMETER = 0x1004;
    static constexpr UWORD kNumberOfParameters = FREEZE_SWITCH_PARAMETER - 0x1000 + 1;

    explicit cSurfaceSwitchManager(const char* name = kName);
    ~cSurfaceSwitchManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    bool GetFreeze() const { return mFreeze; }

private:
    bool mFreeze = false;
};
