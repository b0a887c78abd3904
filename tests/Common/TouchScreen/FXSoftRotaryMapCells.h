/*
 * Lists which definition slot, type, sub-type and label belong to a rotary of an effect program,
 * and looks a row up by that pair. Cell walks the constant table kMap from the top and hands back
 * a pointer into it, so nothing is allocated and no caller frees the result. The pair of program
 * and rotary occurs once in the table, which makes the order of rows irrelevant to the lookup. A
 * caller has two absences to tell apart: a null row for an unmapped pair, and a row whose name is
 * null.
 */
#pragma once

// The soft-rotary FX map as its own table gives it: every mapped cell with its definition slot,
// type, sub-type and on-screen name; the three cells beyond the definition have no name. Shared
// by the map's table test and the east block's label test.
#include <cstddef>

namespace nFXSoftRotaryMapCells
{
// One row of the map. The first two fields are the key and the others are what the key maps to, in
// the order that the brace lists below rely on: moving a field would shift values silently between
// the ints.
struct sRotaryCell
{
    // Rows exist for programs 2 to 23 only, so a lookup for program 0 or 28 finds nothing.
    int mProgram;
    int mRotary;
    // Not the same as the rotary: program 6 puts rotary 1 on slot 3 and rotary 2 on slot 5.
    int mSlot;
    int mType;
    // Separates rows that share a type. In program 13 both frequency rows have type 67, with 42
    // for the left and 43 for the right; many rows simply have 0.
    int mSubType;
    // Null in the three rows at the end of the table, so test it before building a string from it.
    const char* mName;
};

// The map as its table gives it, every mapped cell; every other cell of programs 0 to 28 is null.
constexpr sRotaryCell kMap[] = {
    {2, 0, 0, 5, 0, "LF Cut"},   {2, 1, 1, 4, 0, "HF Cut"},   {2, 2, 2, 1, 9, "Predelay"},
    {2, 3, 3, 2, 0, "Decay Time"}, {2, 4, 4, 3, 0, "HF Decay"}, {2, 5, 5, 16, 0, "HF Slope"},
    {3, 0, 0, 5, 0, "LF Cut"},   {3, 1, 1, 4, 0, "HF Cut"},   {3, 2, 2, 1, 11, "Predelay"},
    {3, 3, 3, 2, 0, "Decay Time"}, {3, 4, 4, 3, 0, "HF Decay"}, {3, 5, 5, 16, 0, "HF Slope"},
    {4, 0, 0, 5, 0, "LF Cut"},   {4, 1, 1, 4, 0, "HF Cut"},   {4, 2, 2, 1, 13, "Predelay"},
    {4, 3, 3, 21, 0, "Decay Time"}, {4, 4, 4, 3, 0, "HF Decay"}, {4, 5, 5, 16, 0, "HF Slope"},
    {5, 0, 0, 5, 0, "LF Cut"},   {5, 1, 1, 4, 0, "HF Cut"},   {5, 2, 2, 1, 14, "Predelay"},
    {5, 3, 3, 2, 0, "Decay Time"}, {5, 4, 4, 3, 0, "HF Decay"}, {5, 5, 5, 16, 0, "HF Slope"},
    {6, 1, 3, 28, 16, "Depth"},  {6, 2, 5, 31, 0, "Regenerate"},
    {7, 0, 2, 22, 20, "Rate"},   {7, 1, 3, 28, 17, "Chorus Depth"}, {7, 3, 8, 25, 0, "Autopan Speed"},
    {7, 4, 9, 26, 0, "Autopan Depth"},
    {8, 0, 5, 29, 24, "Delay Separation"}, {8, 1, 3, 28, 18, "Thickness"}, {8, 3, 7, 25, 0, "Autopan Speed"},
    {8, 4, 8, 26, 0, "Autopan Depth"},
    {9, 0, 2, 22, 30, "Frequency"}, {9, 1, 3, 28, 31, "Depth"},
    {10, 0, 0, 35, 0, "LF Input"}, {10, 1, 1, 37, 32, "Infra Level"}, {10, 2, 2, 37, 33, "Sub Level"},
    {10, 3, 3, 36, 0, "Upper Freq Cut"},
    {11, 0, 7, 47, 0, "lo cut"}, {11, 1, 8, 46, 0, "hi cut"}, {11, 2, 0, 39, 0, "predelay"},
    {11, 3, 2, 41, 0, "attack"}, {11, 4, 3, 42, 0, "hold"},  {11, 5, 4, 43, 0, "release"},
    {12, 0, 13, 48, 36, "Phasing Stages"}, {12, 1, 7, 31, 34, "Mix Resonance"},
    {12, 2, 12, 48, 35, "Resonant Stages"}, {12, 3, 2, 22, 39, "Rate"}, {12, 4, 14, 49, 0, "Depth"},
    {12, 5, 15, 50, 0, "Offset"},
    {13, 0, 1, 67, 42, "Left Frequency"}, {13, 1, 0, 66, 42, "Left Reduction"},
    {13, 2, 2, 68, 42, "Left Response"}, {13, 3, 4, 67, 43, "Right Frequency"},
    {13, 4, 3, 66, 43, "Right Reduction"}, {13, 5, 5, 68, 43, "Right Response"},
    {14, 0, 1, 57, 40, "Left Pitch Semitones"}, {14, 1, 0, 56, 40, "Left Pitch Cents"},
    {14, 3, 4, 57, 41, "Right Pitch Semitones"}, {14, 4, 3, 56, 41, "Right Pitch Cents"},
    {15, 0, 0, 59, 40, "Left Delay"}, {15, 1, 12, 56, 40, "Left Pitch Cents"}, {15, 2, 2, 60, 40, "Left Level"},
    {15, 3, 1, 59, 41, "Right Delay"}, {15, 4, 13, 56, 41, "Right Pitch Cents"},
    {15, 5, 3, 60, 41, "Right Level"},
    {16, 0, 0, 72, 0, "Speed"},  {16, 1, 10, 82, 0, "Tube Drive"}, {16, 3, 5, 77, 0, "Width"},
    {16, 4, 3, 75, 0, "Balance"}, {16, 5, 8, 80, 0, "Mic Separation"},
    {17, 0, 4, 85, 44, "Band 1 Frequency"}, {17, 1, 5, 85, 45, "Band 2 Frequency"},
    {17, 2, 6, 85, 46, "Band 3 Frequency"}, {17, 3, 7, 85, 47, "Band 4 Frequency"},
    {18, 0, 0, 95, 48, "Band 1 Threshold"}, {18, 1, 1, 95, 49, "Band 2 Threshold"},
    {18, 2, 2, 95, 50, "Band 3 Threshold"}, {18, 3, 3, 95, 51, "Band 4 Threshold"},
    {19, 0, 0, 95, 48, "Band 1 Threshold"}, {19, 1, 1, 95, 49, "Band 2 Threshold"},
    {19, 2, 2, 95, 51, "Band 3 Threshold"}, {19, 3, 20, 100, 0, "Frequency 1"}, {19, 4, 21, 101, 0, "Frequency 2"},
    {20, 0, 1, 111, 52, "Channel 1 Attack"}, {20, 1, 2, 112, 52, "Channel 1 Sustain"},
    {20, 3, 7, 111, 53, "Channel 2 Attack"}, {20, 4, 8, 112, 53, "Channel 2 Sustain"},
    {21, 0, 5, 122, 0, "Input Lo Cut"}, {21, 1, 6, 123, 0, "Input Hi Cut"}, {21, 2, 3, 120, 0, "Delay Width"},
    {21, 3, 8, 125, 0, "Lo Damp"}, {21, 4, 7, 124, 0, "Hi Damp"}, {21, 5, 2, 119, 0, "Level"},
    {22, 0, 5, 135, 0, "Input Lo Cut"}, {22, 1, 6, 136, 0, "Input Hi Cut"},
    {22, 2, 7, 137, 0, "Feedback Frequency"}, {22, 3, 8, 138, 0, "Slope"}, {22, 4, 3, 133, 0, "Feedback"},
    {22, 5, 4, 134, 0, "Width"},
    {23, 0, 0, 143, 0, "Input Gain"}, {23, 1, 4, 147, 0, "Bass"}, {23, 2, 5, 148, 0, "Treble"},
    {23, 3, 1, 144, 0, "Repeat Rate"}, {23, 4, 3, 146, 0, "Intensity"}, {23, 5, 6, 149, 0, "Echo Volume"},
    // Beyond the definition's 72 slots: all zero, not the null parameter.
    {17, 5, 81, 0, 0, nullptr}, {18, 5, 72, 0, 0, nullptr}, {19, 5, 72, 0, 0, nullptr},
};

// Cell(17, 5) gives the row with slot 81 and a null name, while Cell(6, 0) gives null because
// program 6 starts at rotary 1.
inline const sRotaryCell* Cell(int program, int rotary)
{
    for (const sRotaryCell& cell : kMap)
    {
        // Both halves of the key have to match, since a rotary number recurs under many programs.
        if (cell.mProgram == program && cell.mRotary == rotary)
        {
            return &cell;
        }
    }
    // Out-of-range and negative arguments end here too, so they need no check of their own.
    return nullptr;
}

} // namespace nFXSoftRotaryMapCells
