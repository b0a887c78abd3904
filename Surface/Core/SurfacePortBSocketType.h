#pragma once

// The surface's mirror of one of the stage box's port-B socket-type objects
// ("Surface Port B Plus Socket Type, %02d"): it follows the stage box's types
// through one-way links and tells the surface around every change, so that
// the channel list re-links the preamps of that socket. The surface makes and
// owns both under the message-poll lock; messages arrive on the syscall thread.
#include "Common/PortBSocketType.h"
#include "JVNet/Core/Types.h"

class cSurfacePortBListener
{
public:
    virtual ~cSurfacePortBListener() = default;
    virtual void PortBInputSocketTypeChanging(UBYTE slot, UBYTE socket) = 0;
    virtual void PortBInputSocketTypeChanged(UBYTE slot, UBYTE socket) = 0;
};

class cSurfacePortBSocketType : public cPortBSocketType
{
public:
    static constexpr const char* kNameFormat = "Surface Port B Plus Socket Type, %02d";

    // surface may be null (the application's own online copies).
    cSurfacePortBSocketType(const char* name, cSurfacePortBListener* surface, UBYTE slot);

    // One-way links from the source's 128 parameters to the same of this object, current values at once.
    void CreateAssignments(const char* source);

    UBYTE GetSlot() const { return mSlot; }

protected:
    void InputSocketTypeChanging(UBYTE socket) override;
    void InputSocketTypeChanged(UBYTE socket) override;

private:
    cSurfacePortBListener* mSurface;
    UBYTE mSlot;
};
