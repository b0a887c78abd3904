/*
 * Builds the two tables with constexpr functions. D() turns each descriptor row into a fixed-size
 * record, while BuildPrograms() starts from zeroed records and lays slot lists over them;
 * PutAll(), PutRun() and PutBands() all write through Put(). A later write to a slot replaces the
 * earlier one, so the reverbs depend on the order of the calls. Type 0 marks an empty slot. Static
 * assertions then check that each descriptor sits at the index of its type and that each program
 * has the expected number of filled slots.
 */
#pragma once

// The FX engine's constant tables: the 154 parameter-type descriptors and the
// 29 program records of 72 slots, each written once here and read through
// cFXProgramDefine. Built at compile time; read-only on any thread.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

#include <array>

namespace nJVFXTables
{
// Copies the whole name field, zero tail included. As the tables are evaluated at compile time, a
// name field longer than the 12 bytes passed in would read past the array and fail to compile.
constexpr sJVFXParameterType Descriptor(SLONG type, const char (&name)[12], UWORD minimum, UWORD maximum, SLONG format)
{
    sJVFXParameterType descriptor{};
    descriptor.mType = eJVFXParameterType(type);
    for (size_t i = 0; i < sizeof(descriptor.mName); ++i)
    {
        descriptor.mName[i] = name[i];
    }
    descriptor.mMinimum = minimum;
    descriptor.mMaximum = maximum;
    descriptor.mFormat = eJVFXParameterFormat(format);
    return descriptor;
}

// Names are padded to 12 bytes by the array type, so a name of more than 11 characters does not compile.
template <size_t tLength>
constexpr sJVFXParameterType D(SLONG type, const char (&name)[tLength], UWORD minimum, UWORD maximum, SLONG format)
{
    // The length counts the terminating zero: "ModLFOSpeed" has 11 letters, makes 12 and just
    // fits.
    static_assert(tLength <= 12, "at most 11 visible characters");
    // The zero fill gives short names a defined tail: "Null" takes 5 bytes with its terminator and
    // leaves 7 more zeros.
    char padded[12] = {};
    for (size_t i = 0; i < tLength; ++i)
    {
        padded[i] = name[i];
    }
    return Descriptor(type, padded, minimum, maximum, format);
}

// Each row gives type, name, minimum, maximum and format. Many ranges are coded around 0x8000 in
// steps of 16, as GetOffsetSteps() reads them: type 1 runs from 0 to 170 steps. Others are plain
// numbers: types 118 and 131 run from 5 to 2700. Types 70, 92 and 104 are named "Null" too, but
// only type 0 makes a slot empty. Rows must stay in type order, since the type is the index.
constexpr sJVFXParameterType kParameterTypes[JVFX_NUMBER_OF_PARAMETER_TYPES] = {
    D(0, "Null", 0x0000, 0x0000, 0),
    D(1, "Predelay", 0x8000, 0x8AA0, 6),
    D(2, "Decay Time", 0x745E, 0xA2E9, 12),
    D(3, "HF Decay", 0xA162, 0xDD2E, 14),
    D(4, "HF Cut", 0xA162, 0xDD2E, 14),
    D(5, "LF Cut", 0x29AA, 0x7797, 16),
    D(6, "Diffusion", 0x8000, 0x8140, 4),
    D(7, "Size", 0x8010, 0x80A0, 4),
    D(8, "Shape", 0x8010, 0x8140, 4),
    D(9, "Ref Detail", 0x8000, 0x8140, 4),
    D(10, "Diffusion", 0x8000, 0x8140, 4),
    D(11, "Level", 0x5800, 0x8000, 20),
    D(12, "Echo Time", 0x8140, 0x8AA0, 6),
    D(13, "LF Decay", 0x7F60, 0x8050, 5),
    D(14, "Colour", 0x7F60, 0x8050, 5),
    D(15, "LF XOver", 0x29CB, 0x8F63, 14),
    D(16, "HF Slope", 0x8010, 0x80A0, 5),
    D(17, "Colour Freq", 0x7D62, 0xD5B5, 14),
    D(18, "Mod Depth", 0x8010, 0x8140, 4),
    D(19, "Mod Speed", 0x8010, 0x8140, 4),
    D(20, "Decay Delay", 0x8000, 0x8280, 4),
    D(21, "Decay Time", 0x8260, 0x9AD6, 12),
    D(22, "ModLFOSpeed", 0x8010, 0x8140, 4),
    D(23, "ModLFOSelct", 0x8000, 0x8040, 4),
    D(24, "ModLFOPhase", 0x8000, 0x8010, 4),
    D(25, "ModPanSpeed", 0x8010, 0x8140, 4),
    D(26, "ModPanDepth", 0x8000, 0x9400, 21),
    D(27, "ModMltVoice", 0x8000, 0x8010, 4),
    D(28, "Mod Depth", 0x8010, 0x8140, 4),
    D(29, "ModPredelay", 0x8010, 0x8140, 4),
    D(30, "Mod Width", 0x8000, 0x8140, 4),
    D(31, "Mod Regen", 0x8010, 0x8140, 4),
    D(32, "Mod Mode", 0x8000, 0x8040, 4),
    D(33, "Mod Type", 0x8000, 0x8010, 4),
    D(34, "Manual LFO", 0x0000, 0x0100, 23),
    D(35, "IP Bell  G", 0x7FA0, 0x80C0, 4),
    D(36, "Harmonic F", 0x4797, 0x61DB, 14),
    D(37, "SubHarmLev", 0x8010, 0x8140, 4),
    D(38, "SubHarmPh", 0x8000, 0x8010, 4),
    D(39, "GVPredelay", 0x8000, 0x8AA0, 6),
    D(40, "GV Ref Patt", 0x8000, 0x8020, 4),
    D(41, "GV Attack", 0x8000, 0x9F40, 6),
    D(42, "GV Hold", 0x8000, 0x9F40, 6),
    D(43, "GV Release", 0x8000, 0x9F40, 6),
    D(44, "GV Width", 0x8000, 0x8020, 4),
    D(45, "GV Diffn", 0x8000, 0x80A0, 4),
    D(46, "GV HF Cut", 0x7797, 0xDD2E, 14),
    D(47, "GV LF Cut", 0x29AA, 0xBDE9, 14),
    D(48, "PhaserFltrs", 0x8010, 0x8060, 11),
    D(49, "PhaserDepth", 0x8000, 0xA000, 4),
    D(50, "PhasrOffSet", 0x8030, 0x9680, 4),
    D(51, "HPF Freq", 0x29CB, 0xC1EB, 14),
    D(52, "LPF Freq", 0x7797, 0xD3EB, 14),
    D(53, "DistortGain", 0x7100, 0x8000, 19),
    D(54, "PhasrLFOSel", 0x8000, 0x8030, 4),
    D(55, "PhasrLFOPha", 0x8000, 0x8010, 4),
    D(56, "Cents", 0x7F9C, 0x8064, 8),
    D(57, "Semitones", 0x7F40, 0x80C0, 7),
    D(58, "Octave", 0x7FF0, 0x8010, 4),
    D(59, "Delay", 0x0000, 0x04B0, 24),
    D(60, "Level", 0x0000, 0x8000, 22),
    D(61, "Width", 0x8010, 0x8140, 4),
    D(62, "LFO Speed", 0x8010, 0x8140, 4),
    D(63, "LFO Depth", 0x8000, 0x8640, 4),
    D(64, "Link", 0x8000, 0x8010, 4),
    D(65, "Mod On", 0x8000, 0x8010, 4),
    D(66, "Reduction ", 0x8000, 0x8280, 4),
    D(67, "LPF Freq", 0xABE9, 0xC562, 18),
    D(68, "Response", 0x8010, 0x8140, 4),
    D(69, "Link", 0x8000, 0x8010, 4),
    D(70, "Null", 0x0000, 0x0000, 0),
    D(71, "Filter Type", 0x0000, 0x0002, 1),
    D(72, "Speed", 0x8010, 0x8140, 4),
    D(73, "Mains Freq", 0x8000, 0x8010, 4),
    D(74, "Mains Depth", 0x8010, 0x8140, 4),
    D(75, "Balance", 0x8000, 0x8280, 4),
    D(76, "Back Panel", 0x8000, 0x8010, 4),
    D(77, "Width", 0x8010, 0x8140, 4),
    D(78, "Deflectors", 0x8000, 0x8010, 4),
    D(79, "Microphones", 0x8010, 0x8030, 4),
    D(80, "Mic. Sep", 0x8010, 0xFFF0, 4),
    D(81, "Motor STOP", 0x8000, 0x8010, 4),
    D(82, "Drive", 0xB520, 0xBE80, 4),
    D(83, "Drive By", 0x8000, 0x8010, 4),
    D(84, "Width", 0x8000, 0x8200, 4),
    D(85, "Frequency", 0x3BCB, 0xDA71, 14),
    D(86, "Cut/Boost", 0x8000, 0x8300, 4),
    D(87, "Threshold", 0x7CE0, 0x8120, 4),
    D(88, "Above/Below", 0x8000, 0x8010, 4),
    D(89, "Release", 0x8000, 0x8010, 4),
    D(90, "Band In", 0x8000, 0x8010, 4),
    D(91, "Bypass", 0x8000, 0x8010, 4),
    D(92, "Null", 0x0000, 0x0000, 0),
    D(93, "Dyn EQ Trim", 0x7E80, 0x8180, 9),
    D(94, "SideChain", 0x8000, 0x8010, 4),
    D(95, "Threshold", 0x7D20, 0x8120, 4),
    D(96, "Attack", 0x39A7, 0x7F79, 13),
    D(97, "Release", 0x6D5C, 0x92A5, 13),
    D(98, "Gain", 0x7F40, 0x8240, 9),
    D(99, "Ratio", 0x8000, 0x8340, 4),
    D(100, "Freq 0", 0x29CB, 0xDA71, 14),
    D(101, "Freq 1", 0x29CB, 0xDA71, 14),
    D(102, "Freq 2", 0x29CB, 0xDA71, 14),
    D(103, "Slope", 0x8000, 0x8020, 4),
    D(104, "Null", 0x0000, 0x0000, 0),
    D(105, "Type", 0x8000, 0x8050, 4),
    D(106, "Soft Knee", 0x8000, 0x8010, 4),
    D(107, "Bypass", 0x8000, 0x8010, 4),
    D(108, "Band In", 0x8000, 0x8010, 4),
    D(109, "Trim", 0x7E80, 0x8180, 9),
    D(110, "Pre Gain", 0x7F10, 0x80F0, 4),
    D(111, "Attack", 0x7F10, 0x80F0, 4),
    D(112, "Sustain", 0x7E80, 0x8180, 4),
    D(113, "Output Gain", 0x7F10, 0x80F0, 4),
    D(114, "In", 0x8000, 0x8010, 4),
    D(115, "Tran/Cont", 0x8000, 0x8010, 4),
    D(116, "Stereo Link", 0x8000, 0x8010, 4),
    D(117, "LockGlobal", 0x8000, 0x8010, 4),
    D(118, "Delay V1", 0x0005, 0x0A8C, 3),
    D(119, "Delay Regen", 0x8010, 0x81B0, 4),
    D(120, "Delay Width", 0x8010, 0x8140, 4),
    D(121, "DlyLink", 0x8000, 0x8010, 4),
    D(122, "DelayInHPF", 0x29CB, 0xC562, 14),
    D(123, "DelayInLPF", 0x7797, 0xDD2E, 14),
    D(124, "HF DampFreq", 0x8F63, 0xDD2E, 14),
    D(125, "LF DampFreq", 0x29CB, 0xC562, 14),
    D(126, "Note V1", 0x8000, 0x80E0, 4),
    D(127, "BPM/MS MODE", 0x8000, 0x8010, 4),
    D(128, "DistMode", 0x8000, 0x8010, 4),
    D(129, "EQ Mode", 0x8000, 0x8020, 4),
    D(130, "NoteMode", 0x8000, 0x8010, 4),
    D(131, "Delay", 0x0005, 0x0A8C, 2),
    D(132, "Delay Mode", 0x8000, 0x8010, 4),
    D(133, "Delay Regen", 0x8010, 0x8140, 4),
    D(134, "Delay Width", 0x8010, 0x8140, 4),
    D(135, "DelayInHPF", 0x29CB, 0xC562, 14),
    D(136, "DelayInLPF", 0x7797, 0xDD2E, 14),
    D(137, "DlyDampFreq", 0x8F63, 0xDD2E, 14),
    D(138, "DlyDampSlpe", 0x8010, 0x80A0, 4),
    D(139, "DlyLink", 0x8000, 0x8010, 4),
    D(140, "Note", 0x8000, 0x80E0, 4),
    D(141, "BPM/MS MODE", 0x8000, 0x8010, 4),
    D(142, "NoteMode", 0x8000, 0x8010, 4),
    D(143, "Input Gain", 0x7F10, 0x80F0, 4),
    D(144, "Repeat Rate", 0x8000, 0x8640, 4),
    D(145, "Mode Select", 0x8010, 0x8070, 4),
    D(146, "Intensity", 0x8010, 0x8200, 4),
    D(147, "Bass", 0x8000, 0x80A0, 4),
    D(148, "Treble", 0x8000, 0x80A0, 4),
    D(149, "Echo Volume", 0x7F10, 0x80F0, 4),
    D(150, "Noise", 0x8000, 0x8010, 4),
    D(151, "Mode", 0x8000, 0x8080, 4),
    D(152, "Ins/SdRtn", 0x8000, 0x8010, 4),
    D(153, "SDRAMStart", 0x8000, 0x8010, 4),
};

// GetParameterType() uses the type as an index, so a missing or swapped row would hand out the
// wrong descriptor. If row 5 were dropped, index 5 would hold type 6 and the build would stop. A
// list that is too short fails as well, because its zeroed tail has type 0.
constexpr bool DescriptorsAreInTypeOrder()
{
    for (SLONG type = 0; type < JVFX_NUMBER_OF_PARAMETER_TYPES; ++type)
    {
        if (kParameterTypes[type].mType != type)
        {
            return false;
        }
    }
    return true;
}
static_assert(DescriptorsAreInTypeOrder(), "a descriptor's index is its type");

// One listed slot: its index, type, sub-type, control mode and value field.
struct sSlotEntry
{
    // Must be below kJVFXSlotsPerProgram; Put() uses it directly as the array index.
    UBYTE mSlot;
    SWORD mType;
    // Tells apart slots of one type within a program, as with the four "Level" entries of
    // kClassic, which are all type 11 with sub-types 1 to 4.
    SWORD mSubType;
    SBYTE mMode;
    UWORD mValue;
};
// The fields hold 8 bytes of data; alignment adds one after mSlot and one after mMode, which makes
// 10.
static_assert(sizeof(sSlotEntry) == 10, "packed as listed");

// Only the reverb lists use this mode; the other lists use 0 or FIXED.
constexpr SBYTE M2 = 2;
constexpr SBYTE FIXED = kJVFXControlModeFixed;

// The four reverbs share one layout; each later one is "Classic" with a few slots replaced.
constexpr sSlotEntry kClassic[] = {
    {0, 5, 0, M2, 0},   {1, 4, 0, 0, 0},    {2, 1, 9, 0, 0},    {3, 2, 0, 0, 0},    {4, 3, 0, 0, 0},
    {5, 16, 0, M2, 0},  {6, 6, 0, M2, 0},   {7, 7, 10, M2, 0},  {8, 8, 0, M2, 0},   {9, 9, 0, M2, 0},
    {10, 12, 5, M2, 0}, {11, 11, 2, M2, 0}, {12, 12, 6, M2, 0}, {13, 11, 3, M2, 0}, {14, 10, 7, M2, 0},
    {15, 10, 8, M2, 0}, {16, 18, 0, M2, 0}, {17, 19, 0, M2, 0}, {18, 13, 0, M2, 0}, {19, 15, 0, M2, 0},
    {20, 14, 0, M2, 0}, {21, 17, 0, M2, 0}, {22, 11, 1, M2, 0}, {23, 11, 4, M2, 0},
};
// An entry of type 0 empties the slot that "Classic" had filled: slot 8 goes, so 23 of the 24
// slots remain. Slot 2 keeps type 1 and changes only its sub-type, from 9 to 11.
constexpr sSlotEntry kHallChanges[] = {{2, 1, 11, 0, 0}, {7, 7, 12, M2, 0}, {8, 0, 0, M2, 0}};
// Empties slots 6, 7 and 9, which leaves 21 filled. Slot 3 moves from type 2 to type 21, which has
// the same name but another range, and slot 8 moves from type 8 to type 20.
constexpr sSlotEntry kEMTChanges[] = {{2, 1, 13, 0, 0}, {3, 21, 0, 0, 0},  {6, 0, 0, M2, 0},
                                      {7, 0, 0, M2, 0}, {8, 20, 0, M2, 0}, {9, 0, 0, M2, 0}};
// Same pattern as the hall: slot 8 is emptied, and slots 2 and 7 keep their types under sub-types
// of their own.
constexpr sSlotEntry kRoomChanges[] = {{2, 1, 14, 0, 0}, {7, 7, 15, M2, 0}, {8, 0, 0, M2, 0}};

// Slot numbers may skip: 6 to 10 are not listed here and stay empty, so a slot number says nothing
// about how many slots come before it.
constexpr sSlotEntry kFlanger[] = {
    {0, 23, 0, 0, 0x8000},  {1, 24, 0, 0, 0x8000},  {2, 22, 19, 0, 0x8040}, {3, 28, 16, 0, 0x8060},
    {4, 30, 25, 0, 0x8000}, {5, 31, 0, 0, 0x8100},  {11, 29, 22, 0, 0x8010}, {12, 34, 0, 0, 0},
};
constexpr sSlotEntry kChorus[] = {
    {0, 23, 0, 0, 0x8000},  {1, 24, 0, 0, 0x8000}, {2, 22, 20, 0, 0x8040}, {3, 28, 17, 0, 0x8060},
    {4, 30, 26, 0, 0x8000}, {5, 27, 0, 0, 0x8000}, {8, 25, 0, 0, 0x80E0},  {9, 26, 0, 0, 0x8100},
    {11, 29, 23, FIXED, 0x8070},
};
constexpr sSlotEntry kDoubler[] = {
    {2, 22, 21, FIXED, 0x8060}, {3, 28, 18, 0, 0x8060}, {4, 30, 27, 0, 0x8000}, {5, 29, 24, 0, 0x8070},
    {6, 27, 0, 0, 0x8000},      {7, 25, 0, 0, 0x80E0},  {8, 26, 0, 0, 0x8100},
};
// Used for program 9, which shares the display name "Chorus" with program 7. Types 22, 28, 29 and
// 30 appear in both but under different sub-types, so a look-up has to use this program's own
// pairs.
constexpr sSlotEntry kSymphonic[] = {
    {2, 22, 30, 0, 0x8040},     {3, 28, 31, 0, 0x8060},     {4, 30, 28, FIXED, 0x8000},
    {5, 27, 0, FIXED, 0x8010},  {8, 25, 0, FIXED, 0x8050},  {9, 26, 0, FIXED, 0x8300},
    {11, 29, 29, FIXED, 0x8070},
};
constexpr sSlotEntry kSubHarmonic[] = {
    {0, 35, 0, 0, 0}, {1, 37, 32, 0, 0}, {2, 37, 33, 0, 0}, {3, 36, 0, 0, 0}, {4, 38, 0, 0, 0},
};
constexpr sSlotEntry kGatedVerb[] = {
    {0, 39, 0, 0, 0}, {1, 40, 0, 0, 0}, {2, 41, 0, 0, 0}, {3, 42, 0, 0, 0}, {4, 43, 0, 0, 0},
    {5, 44, 0, 0, 0}, {6, 45, 0, 0, 0}, {7, 47, 0, 0, 0}, {8, 46, 0, 0, 0},
};
// Types 48 and 53 each fill two slots and differ only in sub-type: 35 and 36 for the first, 37 and
// 38 for the second.
constexpr sSlotEntry kPhaser[] = {
    {0, 54, 0, 0, 0x8030},         {1, 55, 0, 0, 0x8010},         {2, 22, 39, 0, 0x8010},
    {7, 31, 34, 0, 0x8010},        {12, 48, 35, 0, 0x8060},       {13, 48, 36, 0, 0x8060},
    {14, 49, 0, 0, 0x8000},        {15, 50, 0, 0, 0x9000},        {16, 53, 37, FIXED, 0x7D00},
    {17, 53, 38, FIXED, 0x8000},   {18, 51, 0, FIXED, 0x29CB},    {19, 52, 0, FIXED, 0xA162},
};
// The type 70 entries in slots 7 and 8 count as filled although their descriptor is named "Null";
// that is how this program reaches 10 slots.
constexpr sSlotEntry kDeesser[] = {
    {0, 66, 42, 0, 0}, {1, 67, 42, 0, 0}, {2, 68, 42, 0, 0}, {3, 66, 43, 0, 0}, {4, 67, 43, 0, 0},
    {5, 68, 43, 0, 0}, {6, 69, 0, 0, 0},  {7, 70, 42, 0, 0}, {8, 70, 43, 0, 0}, {9, 71, 0, 0, 0},
};
constexpr sSlotEntry kVocalShift[] = {
    {0, 56, 40, 0, 0},          {1, 57, 40, 0, 0},          {2, 58, 40, 0, 0},          {3, 56, 41, 0, 0},
    {4, 57, 41, 0, 0},          {5, 58, 41, 0, 0},          {6, 61, 0, 0, 0},           {7, 64, 0, 0, 0},
    {8, 59, 40, FIXED, 0x0000}, {9, 59, 41, FIXED, 0x0000}, {10, 60, 40, FIXED, 0x8000}, {11, 60, 41, FIXED, 0x8000},
    {12, 62, 40, FIXED, 0x8010}, {13, 62, 41, FIXED, 0x8010}, {14, 63, 40, FIXED, 0x8000},
    {15, 63, 41, FIXED, 0x8000}, {16, 65, 40, FIXED, 0x8000}, {17, 65, 41, FIXED, 0x8000},
};
// Holds the same 18 (type, sub-type) pairs as kVocalShift in other slots: type 56 with sub-type 40
// is slot 0 there and slot 12 here. Code that serves both programs must look the slot up and not
// reuse a number. The fixed slots differ too: here they are types 57, 58 and 64.
constexpr sSlotEntry kPitchDoubler[] = {
    {0, 59, 40, 0, 0},  {1, 59, 41, 0, 0},  {2, 60, 40, 0, 0},          {3, 60, 41, 0, 0},
    {4, 62, 40, 0, 0},  {5, 62, 41, 0, 0},  {6, 63, 40, 0, 0},          {7, 63, 41, 0, 0},
    {8, 61, 0, 0, 0},   {9, 64, 0, FIXED, 0x8000}, {10, 65, 40, 0, 0},  {11, 65, 41, 0, 0},
    {12, 56, 40, 0, 0}, {13, 56, 41, 0, 0}, {14, 57, 40, FIXED, 0x8000}, {15, 57, 41, FIXED, 0x8000},
    {16, 58, 40, FIXED, 0x8000}, {17, 58, 41, FIXED, 0x8000},
};
// Slot 9 is left empty, so the 17 entries reach up to slot 17.
constexpr sSlotEntry kBucketBrigade[] = {
    {0, 118, 54, 0, 0}, {1, 118, 55, 0, 0}, {2, 119, 0, 0, 0},  {3, 120, 0, 0, 0},  {4, 121, 0, 0, 0},
    {5, 122, 0, 0, 0},  {6, 123, 0, 0, 0},  {7, 124, 0, 0, 0},  {8, 125, 0, 0, 0},  {10, 128, 0, 0, 0},
    {11, 129, 54, 0, 0}, {12, 129, 55, 0, 0}, {13, 127, 0, 0, 0}, {14, 126, 54, 0, 0}, {15, 126, 55, 0, 0},
    {16, 117, 0, 0, 0}, {17, 130, 0, 0, 0},
};
// Close in layout to kBucketBrigade but mostly built from type numbers of its own, such as 131
// where that list has 118. Type 117 is in both, at slot 10 here and slot 16 there.
constexpr sSlotEntry kStereoBeatDelay[] = {
    {0, 131, 56, 0, 0}, {1, 131, 57, 0, 0}, {2, 132, 0, 0, 0},  {3, 133, 0, 0, 0},   {4, 134, 0, 0, 0},
    {5, 135, 0, 0, 0},  {6, 136, 0, 0, 0},  {7, 137, 0, 0, 0},  {8, 138, 0, 0, 0},   {9, 139, 0, 0, 0},
    {10, 117, 0, 0, 0}, {11, 140, 56, 0, 0}, {12, 140, 57, 0, 0}, {13, 141, 0, 0, 0}, {14, 142, 0, 0, 0},
};
// Goes to program 24 only; program 26 has the same name but gets no slots.
constexpr sSlotEntry kDimensionChorus[] = {{0, 151, 0, 0, 0}, {1, 152, 0, 0, 0}};
constexpr sSlotEntry kSDRAMTest[] = {{0, 153, 0, 0, 0x8000}};

using tPrograms = std::array<sJVFXProgramType, JVFX_NUMBER_OF_PROGRAMS>;

// Writes every field, so a replaced slot keeps nothing of its former entry. There is no range
// test: during compile-time evaluation a slot beyond the array is a compile error.
constexpr void Put(sJVFXProgramType& record, UBYTE slot, SLONG type, SLONG subType, SLONG mode, UWORD value)
{
    sJVFXCCParameter& parameter = record.mParameters[slot];
    parameter.mType = eJVFXParameterType(type);
    parameter.mSubType = eJVFXParameterSubType(subType);
    parameter.mControlMode = mode;
    parameter.mValue = value;
    parameter.mSpare = 0;
}

// Applies entries in list order, so the last one for a slot wins. The count is deduced from the
// array, which also lets callers pass a braced list directly.
template <size_t tCount>
constexpr void PutAll(sJVFXProgramType& record, const sSlotEntry (&entries)[tCount])
{
    for (const sSlotEntry& entry : entries)
    {
        Put(record, entry.mSlot, entry.mType, entry.mSubType, entry.mMode, entry.mValue);
    }
}

// Types first..first + count - 1 in consecutive slots from slot, all with one sub-type.
constexpr void PutRun(sJVFXProgramType& record, UBYTE slot, SLONG firstType, UBYTE count, SLONG subType)
{
    // Relies on the types being numbered without gaps: first type 72 with count 12 puts types 72
    // to 83 into consecutive slots. Renumbering types in such a range changes the programs built
    // from it.
    for (UBYTE i = 0; i < count; ++i)
    {
        Put(record, UBYTE(slot + i), firstType + i, subType, 0, 0);
    }
}

// A band's slot in each group of four: the group's first slot and the band's type.
struct sBandGroup
{
    UBYTE mFirstSlot;
    SWORD mType;
};
// Eight groups of four fill slots 0 to 31. The types run from 84 to 92 but skip 91, which is not
// per band and goes to slot 32 in PutBandPrograms().
constexpr sBandGroup kDynamicEQGroups[] = {{0, 84},  {4, 85},  {8, 86},  {12, 87},
                                           {16, 88}, {20, 89}, {24, 90}, {28, 92}};
// Slots 20 to 27 are left out of the groups because PutBandPrograms() puts the parameters shared
// by the bands there; a group added in that gap would collide with them.
constexpr sBandGroup kMultiBandGroups[] = {{0, 95}, {4, 108}, {8, 98}, {12, 99}, {16, 104}, {28, 96}, {32, 97}};

// Writes one band across all groups. For band 2 and sub-type 46 the group {8, 86} puts type 86
// into slot 10. The band must stay below 4, or it would run into the next group.
template <size_t tGroups>
constexpr void PutBands(sJVFXProgramType& record, const sBandGroup (&groups)[tGroups], UBYTE band, SLONG subType)
{
    for (const sBandGroup& group : groups)
    {
        Put(record, UBYTE(group.mFirstSlot + band), group.mType, subType, 0, 0);
    }
}

// The position is the program number, so the order must not change. Names are no key: "Chorus"
// stands at 7 and 9, "Dimension Chorus" at 24 and 26.
constexpr const char* kProgramNames[JVFX_NUMBER_OF_PROGRAMS] = {
    "Empty Rack", "Bypass",       "Classic",     "Hall",           "EMT",            "Room",
    "Flanger",    "Chorus",       "Doubler",     "Chorus",         "Sub Harmonic Synth", "GatedVerb",
    "Phaser",     "Deesser",      "VocalShift",  "PitchDoubler",   "Rotator",        "Dynamic EQ 4",
    "MultiBC Four", "MultiBCThree", "Transient", "Bucket Brigade", "Delay",          "Echo",
    "Dimension Chorus", "Memory Scrub", "Dimension Chorus", "SDRAM Test", "Mute",
};

constexpr void PutBandPrograms(tPrograms& programs)
{
    for (UBYTE band = 0; band < 4; ++band)
    {
        // Bands 0 to 3 take sub-types 44 to 47 here and 48 to 51 in program 18, so a sub-type
        // identifies the band within its program.
        PutBands(programs[17], kDynamicEQGroups, band, 44 + band);
        PutBands(programs[18], kMultiBandGroups, band, 48 + band);
    }
    // Three slots after the 32 of the band groups make 35.
    PutAll(programs[17], {{32, 91, 0, 0, 0}, {33, 93, 0, 0, 0}, {34, 94, 0, 0, 0}});
    // Eight shared slots fill the gap between the band groups; with 7 groups of four that makes
    // 36.
    PutAll(programs[18], {{20, 100, 0, 0, 0}, {21, 101, 0, 0, 0}, {22, 102, 0, 0, 0}, {23, 103, 0, 0, 0},
                          {24, 109, 0, 0, 0}, {25, 105, 0, 0, 0}, {26, 106, 0, 0, 0}, {27, 107, 0, 0, 0}});
    // Three bands in the first three slots of each group; the fourth band's sub-type is the one left out.
    constexpr SLONG kThreeBandSubTypes[] = {48, 49, 51};
    // The loop value picks the slot, the array picks the sub-type: band 2 goes to the third slot
    // of each group under sub-type 51. The fourth slot of each group stays empty.
    for (UBYTE band = 0; band < 3; ++band)
    {
        PutBands(programs[19], kMultiBandGroups, band, kThreeBandSubTypes[band]);
    }
    // Slot 22, type 102 in the four-band program, is skipped here. Seven entries and 7 groups of
    // three make 28.
    PutAll(programs[19], {{20, 100, 0, 0, 0}, {21, 101, 0, 0, 0}, {23, 103, 0, 0, 0}, {24, 109, 0, 0, 0},
                          {25, 105, 0, 0, 0}, {26, 106, 0, 0, 0}, {27, 107, 0, 0, 0}});
}

constexpr tPrograms BuildPrograms()
{
    // Zeroed records make unlisted slots empty and end each name with zeros; the loops below write
    // only what differs.
    tPrograms programs{};
    for (SLONG number = 0; number < JVFX_NUMBER_OF_PROGRAMS; ++number)
    {
        // The mute record carries program type 0, so this field does not always equal the record's
        // own index.
        programs[number].mProgramType = eJVFXProgramType(number == JVFX_MUTE ? 0 : number);
        const char* name = kProgramNames[number];
        // Stops one character before the end of the field, so the last byte stays zero even if a
        // longer name is cut.
        for (size_t i = 0; name[i] != '\0' && i + 1 < kJVFXProgramNameLength; ++i)
        {
            programs[number].mName[i] = name[i];
        }
    }
    // The base layout must go in before the change lists below; put in afterwards, it would
    // overwrite them and refill the emptied slots.
    for (SLONG reverb = 2; reverb <= 5; ++reverb)
    {
        PutAll(programs[reverb], kClassic);
    }
    PutAll(programs[3], kHallChanges);
    PutAll(programs[4], kEMTChanges);
    PutAll(programs[5], kRoomChanges);
    PutAll(programs[6], kFlanger);
    PutAll(programs[7], kChorus);
    PutAll(programs[8], kDoubler);
    PutAll(programs[9], kSymphonic);
    PutAll(programs[10], kSubHarmonic);
    PutAll(programs[11], kGatedVerb);
    PutAll(programs[12], kPhaser);
    PutAll(programs[13], kDeesser);
    PutAll(programs[14], kVocalShift);
    PutAll(programs[15], kPitchDoubler);
    // Types 72 to 83 in slots 0 to 11, with sub-type 0 throughout.
    PutRun(programs[16], 0, 72, 12, 0);
    PutBandPrograms(programs);
    for (UBYTE channel = 0; channel < 2; ++channel)
    {
        // Both channels use types 110 to 115: channel 0 in slots 0 to 5 with sub-type 52, channel
        // 1 in slots 6 to 11 with sub-type 53. Slot 12 then takes the one entry outside the two
        // runs, which makes 13.
        PutRun(programs[20], UBYTE(6 * channel), 110, 6, 52 + channel);
    }
    PutAll(programs[20], {{12, 116, 0, 0, 0}});
    PutAll(programs[21], kBucketBrigade);
    PutAll(programs[22], kStereoBeatDelay);
    // Types 143 to 150 in slots 0 to 7.
    PutRun(programs[23], 0, 143, 8, 0);
    PutAll(programs[24], kDimensionChorus);
    // Programs 0, 1, 25, 26 and 28 receive no slots: they have a name and otherwise empty
    // parameters.
    PutAll(programs[27], kSDRAMTest);
    return programs;
}

// A constexpr object has internal linkage, so each source file that includes this header has its
// own. It is constant-initialised and can be read even while other static objects are being
// constructed.
constexpr tPrograms kPrograms = BuildPrograms();

// Only the type decides. A slot emptied by a reverb change list still has control mode 2 and is
// not counted.
constexpr UBYTE CountNonEmptySlots(const sJVFXProgramType& record)
{
    UBYTE count = 0;
    for (const sJVFXCCParameter& parameter : record.mParameters)
    {
        count = UBYTE(count + (parameter.mType != JVFX_PARAMETER_NULL ? 1 : 0));
    }
    return count;
}

// The count of non-empty slots of every program, as the program list gives them: a check on the transcription.
constexpr UBYTE kNonEmptySlots[JVFX_NUMBER_OF_PROGRAMS] = {0,  0,  24, 23, 21, 23, 8,  9,  7,  7,
                                                           5,  9,  12, 10, 18, 18, 12, 35, 36, 28,
                                                           13, 17, 15, 8,  2,  0,  0,  1,  0};

// Two entries that name the same slot by mistake leave the count one short and stop the build. The
// comparison covers how many slots are filled, not which types they hold, so an intended change to
// a program's slots needs its number in kNonEmptySlots changed too.
constexpr bool SlotCountsMatch()
{
    for (SLONG number = 0; number < JVFX_NUMBER_OF_PROGRAMS; ++number)
    {
        if (CountNonEmptySlots(kPrograms[number]) != kNonEmptySlots[number])
        {
            return false;
        }
    }
    return true;
}
static_assert(SlotCountsMatch(), "every program holds the slots the program list counts");
} // namespace nJVFXTables
