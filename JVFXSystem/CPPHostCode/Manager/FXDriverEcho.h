#pragma once

// The driver of "Echo": three delay taps whose delays the repeat rate sets
// together (and with them the echo's colour), a mode that picks the sounding
// taps, intensity, bass, treble, input and echo gains and a noise switch. Any
// change of its eight parameters recomputes every parameter-dependent
// coefficient. Static functions over the slot's driver data; syscall thread.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

// Only read: the echo's filters start from these and follow its parameters without storing them.
extern const sFXPEQEntry ECHO_PEQ_VALUES[kFXPEQEntries];

struct sFXDriverSpaceEcho
{
    static void EchoConstIni(sFXDriverData& data);
    static void ProcessEchoParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void EchoParamChanged(sFXDriverData& data);
};
