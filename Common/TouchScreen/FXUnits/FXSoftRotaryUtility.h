#pragma once

// Which parameter of an FX program each of the six FX soft-rotary slots
// controls, and how a soft rotary shows it. The slots are the program's
// leading parameters. Static; any thread once the program definitions are
// built (cFXProgramDefine builds them on first use).
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

#include <QString>

class cFXSoftRotaryUtility
{
public:
    static constexpr UBYTE kNumberOfSlots = 6;

    // No parameter (type 0) for the empty rack, a slot beyond the six, or a slot the program does
    // not use; a parameter the program holds fixed has control mode 1.
    static sJVFXCCParameter GetSoftRotaryFXParameter(ULONG programType, UBYTE slot);
    static bool ParameterExists(const sJVFXCCParameter& parameter);
    // No parameter shows its units and values suppressed yet.
    static bool FXSuppressUnits(const sJVFXCCParameter& parameter);
    // The name of the parameter's type, as the program definitions give it.
    static QString GetParameterName(const sJVFXCCParameter& parameter);
};
