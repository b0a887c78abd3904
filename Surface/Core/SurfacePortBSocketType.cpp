/*
 * Links each input parameter of a source object to the same parameter here, and forwards socket
 * type changes to the listener with this object's slot added, so that one listener can serve
 * several mirrors.
 */
#include "Surface/Core/SurfacePortBSocketType.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/MethodNumbers.h"

cSurfacePortBSocketType::cSurfacePortBSocketType(const char* name, cSurfacePortBListener* surface, UBYTE slot)
    : cPortBSocketType(name), mSurface(surface), mSlot(slot)
{
}

void cSurfacePortBSocketType::CreateAssignments(const char* source)
{
    for (UWORD input = 0; input < kNumberOfInputs; ++input)
    {
        cAudioDriver::QueueLinkCommand(source, UWORD(PARAMETER_BASE + input), GetName(),
                                       UWORD(PARAMETER_BASE + input), false, true, false);
    }
}

void cSurfacePortBSocketType::InputSocketTypeChanging(UBYTE socket)
{
    // Without a listener the mirror still follows its source; only the notice is dropped.
    if (mSurface != nullptr)
    {
        mSurface->PortBInputSocketTypeChanging(mSlot, socket);
    }
}

void cSurfacePortBSocketType::InputSocketTypeChanged(UBYTE socket)
{
    if (mSurface != nullptr)
    {
        mSurface->PortBInputSocketTypeChanged(mSlot, socket);
    }
}
