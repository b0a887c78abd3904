#pragma once

// Look-ups over the FX program definitions: a program's slots, a type's
// descriptor, the slot that holds a (type, sub-type) in a program, and the
// value helpers every FX driver uses. Static only. The index tables behind
// GetParameterIndex are built once per process, whichever thread asks first
// (engine construction, the touch screen's back ends); later callers wait for
// that build and then read without a lock.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

class cFXProgramDefine
{
public:
    cFXProgramDefine() = delete;

    // A program outside 0..28 reads record 0 ("Empty Rack"); a slot above 71 reads an empty parameter.
    static sJVFXCCParameter GetFXParameter(eJVFXProgramType program, UBYTE slot);
    static sJVFXProgramType GetFXProgramType(eJVFXProgramType program);
    static const sJVFXProgramType& GetProgramRecord(eJVFXProgramType program);

    // A type outside 0..153 gives the "Null" descriptor.
    static const sJVFXParameterType& GetParameterType(eJVFXParameterType type);
    static const sJVFXParameterType& GetParameterType(const sJVFXCCParameter& parameter);
    static const sJVFXParameterType& GetParameterType(eJVFXProgramType program, UBYTE slot);

    // The slot of (type, sub-type) in the program; slot 0 and an error trace when none holds it.
    static UBYTE GetParameterIndex(eJVFXProgramType program, eJVFXParameterType type, eJVFXParameterSubType subType);
    // The same without the trace: false when none holds it.
    static bool FindParameterIndex(eJVFXProgramType program, eJVFXParameterType type,
                                   eJVFXParameterSubType subType, UBYTE& slot);

    // Builds the index tables unless they are built.
    static void Initialise();
    static bool IsInitialised();

    // Types 118 and 131, the delay times in plain milliseconds.
    static bool IsPrecisionControl(eJVFXParameterType type);
    static bool IsPrecisionControl(const sJVFXCCParameter& parameter);
    static bool IsPrecisionControl(eJVFXProgramType program, UBYTE slot);

    // Half the offset-step count (value - 0x8000) / 16, truncated toward zero.
    static double GetFromOffsetHalved(UWORD value);
    // The offset-step count of a value, truncated toward zero.
    static int GetOffsetSteps(UWORD value);
    // The maximum wins when the limits cross.
    static UWORD RangeLimitValue(int value, UWORD minimum, UWORD maximum);
};

// Builds the index tables (once per process, however many threads call) and marks them built.
void OptomizeParameterIndexes();
