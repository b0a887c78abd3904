#pragma once

// The one place that says which driver serves each FX program: its constant
// initialisation and its parameter function. A program's driver is added by
// filling its row. Constant data; any thread.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

struct sFXDriverData;

enum eFXParameterHandling : UBYTE
{
    // Programs without parameters: a pending slot is cleared.
    FX_PARAMETERS_NONE = 0,
    // The clearing programs and unknown numbers: cleared and traced.
    FX_PARAMETERS_REFUSED = 1,
    // Handed to the row's parameter function.
    FX_PARAMETERS_DRIVER = 2,
};

struct sFXProgramDriver
{
    void (*mConstIni)(sFXDriverData& data);
    void (*mProcessParameter)(sFXDriverData& data, const sJVFXCCParameter& parameter);
    eFXParameterHandling mHandling;
};

// The row of a program; a number outside 0..27 gives null.
const sFXProgramDriver* GetFXProgramDriver(eJVFXProgramType program);
