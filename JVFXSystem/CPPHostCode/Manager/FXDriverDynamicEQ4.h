#pragma once

// The driver of "Dynamic EQ 4": four all-pass based bands whose cut or boost
// a level detector applies, each with frequency, width, amount, threshold,
// above/below and release choices and a band switch; a global bypass, trim
// and side-chain switch. The detector words are the program's own grid,
// kept as literals. Built without fused multiply-adds so the words match on
// every compiler. Static functions over the slot's driver data; syscall
// thread; filters and output gains on core 0, detectors on core 1.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverDynamicEQ4
{
    static void DynEQ4ConstIni(sFXDriverData& data);
    static void ProcessDynamicEQ4Parameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void DynEQSetCutBoostAndEQ(sFXDriverData& data, eJVFXParameterSubType subType);
    static void DynEQSetThreshold(sFXDriverData& data, eJVFXParameterSubType subType);
    static void DynEQSetEQInBypassTrim(sFXDriverData& data);
    static void DynEQSetSideChain(sFXDriverData& data);
    static UBYTE DynEQGetBand(eJVFXParameterSubType subType);
    // The cut/boost table's entry 0..48; any other step reads as entry 0.
    static double CutBoost(int step);
};
