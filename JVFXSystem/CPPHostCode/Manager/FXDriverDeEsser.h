#pragma once

// The driver of "Deesser", a two-channel de-esser: per channel two side-chain
// input filters of a chosen kind, a reduction and a response, the channels
// optionally linked. Any change of its parameters recomputes the whole set.
// Static functions over the slot's driver data; syscall thread; no state.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXDriverDeEsser
{
    // The input-filter kinds: a flat bell, a low-pass and a -15 dB high shelf.
    enum eFilterKind : int
    {
        FILTER_FLAT = 0,
        FILTER_LOW_PASS = 1,
        FILTER_HIGH_SHELF = 2,
    };

    static void DeesserConstIni(sFXDriverData& data);
    static void ProcessDeesserParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void DeesserParameterChange(sFXDriverData& data);
    static void DeesserUpdateInputFiltersLeft(UWORD fA, int kindA, UWORD fB, int kindB, sFXDriverData& data);
    static void DeesserUpdateInputFiltersRight(UWORD fA, int kindA, UWORD fB, int kindB, sFXDriverData& data);

    // The reduction word of 0..40 steps, before its shift, and the response word of 1..20.
    static ULONG ReductionCoefficient(int steps);
    static ULONG ResponseCoefficient(int steps);
};
