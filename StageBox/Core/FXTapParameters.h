#pragma once

#include "JVNet/Core/Types.h"

// The FX engine's program vocabulary, as its program definitions number it.
enum eJVFXProgramType : SLONG;
enum eJVFXParameterType : SLONG;
enum eJVFXParameterSubType : SLONG;

// The two look-ups of the FX program definitions that the tap parameters need. The
// definitions belong to the FX engine, which this library does not link; the FX
// engine installs its functions with cFXTapParameters::SetProgramDefinitions at
// start-up, before any thread asks.
struct sFXProgramDefinitions
{
    // Builds the per-program index tables once; later calls do nothing.
    void (*mInitialise)();
    // The slot (0-based) of (type, sub-type) in the program; 0 and a trace when none.
    UBYTE (*mGetParameterIndex)(eJVFXProgramType program, eJVFXParameterType type, eJVFXParameterSubType subType);
};

// Which parameter of an FX unit (0..15) carries its program type and, for the two
// tap-delay programs, the delay times, link, global-tempo lock and BPM mode, as the
// message method that addresses it. Used by the tap-tempo keys on any thread; it
// holds only the installed definitions, read-only after start-up. A unit of 16 or
// more, or a program without the parameter, is answered 0.
class cFXTapParameters
{
public:
    cFXTapParameters() = delete;

    // The definitions stay the caller's and must outlive every later call; null removes them.
    static void SetProgramDefinitions(const sFXProgramDefinitions* definitions);

    // Makes the program definitions ready; called before the others.
    static void Initialise();

    static UWORD GetFXProgramTypeParameter(UBYTE fxUnit);
    // The delay time of the left voice when left is true, else of the right voice.
    static UWORD GetTapDelayParameter(eJVFXProgramType program, UBYTE fxUnit, bool left);
    static UWORD GetTapDelayLinkedParameter(eJVFXProgramType program, UBYTE fxUnit);
    static UWORD GetTapDelayLockedToGlobalParameter(eJVFXProgramType program, UBYTE fxUnit);
    static UWORD GetTapDelayBPMModeParameter(eJVFXProgramType program, UBYTE fxUnit);
};
