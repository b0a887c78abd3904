#pragma once

// The drivers that serve no user effect: the empty driver of "Empty Rack" and
// "Bypass", the two clearing programs the load sequence runs between two real
// programs, and the memory test. Static functions over the slot's driver
// data; syscall thread (the slot's action tick); no state.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

struct sFXDriverData;

struct sFXDriverNull
{
    static void NullConstIni(sFXDriverData& data);
};

struct sFXDriverMemoryScrub
{
    static void MemoryScrubConstIni(sFXDriverData& data);
};

struct sFXDriverIntermediateScrub
{
    // Zeroes every coefficient of both cores.
    static void IntermediateScrubConstIni(sFXDriverData& data);
};

struct sFXDriverSDRAMTest
{
    static void SDRAMTestConstIni(sFXDriverData& data);
    static void ProcessSDRAMTestParams(sFXDriverData& data, const sJVFXCCParameter& parameter);
    // Offset step 1 starts the test, 0 stops it; any other is traced and writes nothing.
    static void SDRAMTestSelector(sFXDriverData& data, eJVFXParameterType type);
};
