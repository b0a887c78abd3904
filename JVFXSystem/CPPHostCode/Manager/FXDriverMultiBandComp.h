#pragma once

// The drivers of "MultiBC Four" and "MultiBCThree", a multiband compressor
// with three or two crossovers: per band threshold, ratio, attack, release,
// make-up gain and band switch, then trim and bypass. The twins share every
// formula and table and differ in band count and coefficient map. Static
// functions over the slot's driver data; syscall thread; crossovers and the
// output gains on core 0, the bands' detectors on core 1.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

struct sFXMultiBandCompWords
{
    // The threshold word of n dB, shared with the dynamic EQ: ln(10^((256 n - 7690) / 5120)) / 16 * 2^28.
    static ULONG ThresholdWord(int steps);
    // The ratio table's word of entry 0..52: (1 / R - 1) * 2^28.
    static bool RatioWord(int entry, ULONG& word);
    static ULONG ConvertTimeToExpCoeff(UWORD time);
    static ULONG ConvertTimeToLinReleaseCoeff(UWORD time);
};

struct sFXDriverMultiBandComp4
{
    static void MultiBComp4ConstIni(sFXDriverData& data);
    static void ProcessMultiBComp4Parameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void MultiBComp4SetThreshold(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp4SetRatio(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp4SetGain(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp4SetAttackReleaseType(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp4SetSoftKnee(sFXDriverData& data);
    static void MultiBComp4SetBypassed(sFXDriverData& data);
    static void MultiBComp4SetTrim(sFXDriverData& data);
    static void MultiBComp4SetFrequency(sFXDriverData& data, eJVFXParameterType type);
    static void MultiBComp4SetSlope(sFXDriverData& data);
    static void WriteBiquadCoeffs(sFXDriverData& data);
    static UBYTE MultiBComp4GetBand(eJVFXParameterSubType subType);
    static ULONG MultiBComp4ConvertTimeToExpCoeff(UWORD time);
    static ULONG MultiBComp4ConvertTimeToLinReleaseCoeff(UWORD time);
};

struct sFXDriverMultiBandComp3
{
    static void MultiBComp3ConstIni(sFXDriverData& data);
    static void ProcessMultiBComp3Parameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void MultiBComp3SetThreshold(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp3SetRatio(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp3SetGain(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp3SetAttackReleaseType(sFXDriverData& data, eJVFXParameterSubType subType);
    static void MultiBComp3SetSoftKnee(sFXDriverData& data);
    static void MultiBComp3SetBypassed(sFXDriverData& data);
    static void MultiBComp3SetTrim(sFXDriverData& data);
    static void MultiBComp3SetFrequency(sFXDriverData& data, eJVFXParameterType type);
    static void MultiBComp3SetSlope(sFXDriverData& data);
    static void WriteBiquadCoeffs(sFXDriverData& data);
    // The band's coefficient position 0..2.
    static UBYTE MultiBComp3GetBand(eJVFXParameterSubType subType);
    static ULONG MultiBComp3ConvertTimeToExpCoeff(UWORD time);
    static ULONG MultiBComp3ConvertTimeToLinReleaseCoeff(UWORD time);
};
