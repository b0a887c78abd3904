#pragma once

// "Surface Switch Manager": which of the copy, paste, reset, safes and
// freeze-in-layers keys is held, at most one at a time (pressing a second
// releases the first, with its 0 told, before the second is recorded). The
// surface's keys reach it through links made at construction; the touch
// screen's on-screen keys set it directly. Created and deleted by its owner
// under the message-poll lock; messages reach it on the syscall thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <vector>

enum eSurfaceSwitchType : UBYTE
{
    SURFACE_SWITCH_COPY = 1,
    SURFACE_SWITCH_PASTE = 2,
    SURFACE_SWITCH_RESET = 3,
    SURFACE_SWITCH_SAFES = 4,
    SURFACE_SWITCH_FREEZE_IN_LAYERS = 5,
};

class cSurfaceSwitchManager : public cNetObject
{
public:
    static constexpr const char* kName = "Surface Switch Manager";
    static constexpr UWORD kNumberOfParameters = 5;
    static constexpr UWORD FIRST_SWITCH_PARAMETER = 0x1000;
    static constexpr UWORD FREEZE_SWITCH_PARAMETER = 0x1004;

    // createAssignments: link the surface's five keys to this object; only where those keys exist
    // (the surface's own manager), else the links would wait for keys that never come.
    explicit cSurfaceSwitchManager(const char* name = kName, bool createAssignments = false);
    ~cSurfaceSwitchManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Releases every held key, telling each one's 0.
    void ReleaseCurrentSwitches();
    bool CurrentlyPressedSwitchesContains(eSurfaceSwitchType type) const;
    bool GetFreeze() const { return CurrentlyPressedSwitchesContains(SURFACE_SWITCH_FREEZE_IN_LAYERS); }

private:
    static UWORD MethodOf(UBYTE type) { return UWORD(FIRST_SWITCH_PARAMETER + type - 1); }

    std::vector<UBYTE> mPressed;
};
