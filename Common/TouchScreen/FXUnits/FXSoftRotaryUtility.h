#pragma once

// Which parameter of an FX program each of the six FX soft rotaries controls, and whether a soft
// rotary shows its units: one constant table of definition slots by program, read by static
// functions that keep no state. Any thread once the program definitions are built
// (cFXProgramDefine builds them on first use); the east block asks on the GUI thread.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

class cFXSoftRotaryUtility
{
public:
    cFXSoftRotaryUtility() = delete;

    static constexpr UBYTE kNumberOfSlots = 6;
    // A rotary that controls nothing: type 0, held fixed.
    static sJVFXCCParameter NullParameter();

    // The definition slot the rotary takes in the program; the null parameter for a program or
    // rotary without one. A few slots lie beyond the definition and read as all zero.
    static sJVFXCCParameter GetSoftRotaryFXParameter(ULONG programType, UBYTE rotary);
    // The same for a two-tap delay program (slots 0, 1, 2, 3, 8 and 9 of the given program), which
    // no program of this version maps to; the default beyond the six rotaries.
    static sJVFXCCParameter GetTwoTapDelaySoftRotaryIFXParameter(eJVFXProgramType program, UBYTE rotary,
                                                                 const sJVFXCCParameter& defaultParameter);
    // A rotary is connected only to a parameter of a type that is not held fixed.
    static bool ParameterExists(const sJVFXCCParameter& parameter);
    // The autopan depths and the bucket brigade's level show their values without units.
    static bool FXSuppressUnits(const sJVFXCCParameter& parameter);
};
