#pragma once

// The constant tables behind cFXGUIIdentity's parameter names: the sub-type names, the technical
// prefixes by sub-type, the on-screen names by type and by (sub-type, type), the sub-types that
// name a parameter alone and the parameters whose values stay off screen. Written once here and
// read by cFXGUIIdentity only; constant, so any thread may read them.
#include "JVNet/Core/Types.h"

#include <cstddef>

namespace nFXParameterNames
{
constexpr int kNumberOfSubTypes = 59;
// Sub-type 28 reads as unhandled although it lies inside the table.
constexpr const char* kSubTypeNames[kNumberOfSubTypes] = {
    "Null SubParam",      "Ref Level",        "Echo 1 Level",     "Echo 2 Level",     "Decay Level",
    "Echo 1",             "Echo 2",           "Body Diffusion",   "Tail Diffusion",   "Predelay",
    "Size",               "Predelay",         "Size",             "Predelay",         "Predelay",
    "Size",               "Flanger Depth",    "Chorus Depth",     "Doubler Depth",    "Flanger Speed",
    "Chorus Speed",       "Doubler Speed",    "Flanger Predelay", "Chorus Predelay",  "Doubler Predelay",
    "Flanger Width",      "Chorus Width",     "Doubler Width",    "Unhandled SubParam", "Symphonic Predly",
    "Symphonic Speed",    "Symphonic Depth",  "SubHarm InfraLev", "SubHarm SubLev",   "Phaser Regen",
    "Phaser Filters A",   "Phaser Filters B", "Positive",         "Negative",         "Phaser Speed",
    "PitchShiftLeft",     "PitchShifRight",   "Deesser Ch1",      "Deesser Ch2",      "DynEQ4 Band 0",
    "DynEQ4 Band 1",      "DynEQ4 Band 2",    "DynEQ4 Band 3",    "MultiBC Band 0",   "MultiBC Band 1",
    "MultiBC Band 2",     "MultiBC Band 3",   "Chan 1",           "Chan 2",           "Left",
    "Right",              "Left",             "Right",            "Invalid SubParam",
};
static_assert(sizeof(kSubTypeNames) / sizeof(kSubTypeNames[0]) == kNumberOfSubTypes, "sub-types 0 to 58");
constexpr const char* kUnhandledSubType = "Unhandled SubParam";

// The prefix of a technical name by sub-type, from 40 to 57 (before the type name).
constexpr int kFirstPrefixedSubType = 40;
constexpr const char* kTechnicalPrefixes[] = {
    "Left ",  "Right ",  "Ch1 ",  "Ch2 ",  "B 0 ",  "B 1 ",  "B 2 ",   "B 3 ",  "B 0 ",
    "B 1 ",   "B 2 ",    "B 3 ",  "Chan 1 ", "Chan 2 ", "Left ", "Right ", "Left ", "Right ",
};
static_assert(sizeof(kTechnicalPrefixes) / sizeof(kTechnicalPrefixes[0]) == 18, "sub-types 40 to 57");

// On screen, the delays' sides and the sub-types beyond are named by their sub-type alone.
constexpr int kFirstNamedBySubTypeAlone = 54;

struct sTypeName
{
    int mType;
    const char* mName;
};

// On screen, a parameter of sub-type 0 of these types; any other type keeps its type name.
constexpr sTypeName kUINamesOfSubTypeNone[] = {
    {25, "Autopan Speed"}, {26, "Autopan Depth"}, {31, "Regenerate"},     {35, "LF Input"},
    {36, "Upper Freq Cut"}, {39, "predelay"},     {41, "attack"},         {42, "hold"},
    {43, "release"},       {46, "hi cut"},        {47, "lo cut"},         {49, "Depth"},
    {50, "Offset"},        {80, "Mic Separation"}, {82, "Tube Drive"},    {93, "Master Trim"},
    {100, "Frequency 1"},  {101, "Frequency 2"},  {109, "Master Trim"},   {119, "Level"},
    {120, "Delay Width"},  {122, "Input Lo Cut"}, {123, "Input Hi Cut"},  {124, "Hi Damp"},
    {125, "Lo Damp"},      {133, "Feedback"},     {134, "Width"},         {135, "Input Lo Cut"},
    {136, "Input Hi Cut"}, {137, "Feedback Frequency"}, {138, "Slope"},
};

// On screen, these sub-types name the parameter whatever its type.
struct sSubTypeName
{
    int mSubType;
    const char* mName;
};
constexpr sSubTypeName kUINamesBySubType[] = {
    {16, "Depth"},        {18, "Thickness"},    {20, "Rate"},        {23, "Depth"},
    {24, "Delay Separation"}, {30, "Frequency"}, {31, "Depth"},      {32, "Infra Level"},
    {33, "Sub Level"},    {34, "Mix Resonance"}, {35, "Resonant Stages"}, {36, "Phasing Stages"},
    {39, "Rate"},
};

// On screen, the side, channel and band sub-types 40 to 53 by type; a type not listed is traced
// with the sub-type's identifier and named "NYI".
constexpr int kFirstSidedSubType = 40;
constexpr int kLastSidedSubType = 53;
constexpr const char* kNotYetImplemented = "NYI";
struct sSidedName
{
    int mSubType;
    int mType;
    const char* mName;
};
constexpr sSidedName kUINamesBySidedSubType[] = {
    {40, 56, "Left Pitch Cents"},   {40, 57, "Left Pitch Semitones"}, {40, 59, "Left Delay"},
    {40, 60, "Left Level"},         {41, 56, "Right Pitch Cents"},    {41, 57, "Right Pitch Semitones"},
    {41, 59, "Right Delay"},        {41, 60, "Right Level"},          {42, 66, "Left Reduction"},
    {42, 67, "Left Frequency"},     {42, 68, "Left Response"},        {43, 66, "Right Reduction"},
    {43, 67, "Right Frequency"},    {43, 68, "Right Response"},       {44, 85, "Band 1 Frequency"},
    {45, 85, "Band 2 Frequency"},   {46, 85, "Band 3 Frequency"},     {47, 85, "Band 4 Frequency"},
    {48, 95, "Band 1 Threshold"},   {49, 95, "Band 2 Threshold"},     {50, 95, "Band 3 Threshold"},
    {51, 95, "Band 4 Threshold"},   {52, 111, "Channel 1 Attack"},    {52, 112, "Channel 1 Sustain"},
    {53, 111, "Channel 2 Attack"},  {53, 112, "Channel 2 Sustain"},
};
// The three-band compressor's third band is sub-type 51.
constexpr int kThreeBandCompressorProgram = 19;
constexpr const char* kThreeBandCompressorLastBand = "Band 3 Threshold";

// The identifiers the traces give the sub-types 40 to 53.
constexpr const char* kSidedSubTypeIdentifiers[] = {
    "JVFX_PITCH_SHIFT_LEFT_SPARAM",         "JVFX_PITCH_SHIFT_RIGHT_SPARAM",
    "JVFX_DEESSER_CH1_SPARAM",              "JVFX_DEESSER_CH2_SPARAM",
    "JVFX_DYN_EQ4_BAND_0_SPARAM",           "JVFX_DYN_EQ4_BAND_1_SPARAM",
    "JVFX_DYN_EQ4_BAND_2_SPARAM",           "JVFX_DYN_EQ4_BAND_3_SPARAM",
    "JVFX_MULTI_B_COMP_BAND_0_SPARAM",      "JVFX_MULTI_B_COMP_BAND_1_SPARAM",
    "JVFX_MULTI_B_COMP_BAND_2_SPARAM",      "JVFX_MULTI_B_COMP_BAND_3_SPARAM",
    "JVFX_TRANSIENT_CONTROLLER_CH1_SPARAM", "JVFX_TRANSIENT_CONTROLLER_CH2_SPARAM",
};
static_assert(sizeof(kSidedSubTypeIdentifiers) / sizeof(kSidedSubTypeIdentifiers[0]) ==
                  kLastSidedSubType - kFirstSidedSubType + 1,
              "sub-types 40 to 53");

// Values kept off screen: sub-type 0 with these types, these sub-types with any type, and the
// de-esser's two channels with these types.
constexpr int kHiddenTypesOfSubTypeNone[] = {26, 35, 49, 50, 72, 75, 77, 80, 82, 119, 120, 133, 134, 138};
constexpr int kHiddenSubTypes[] = {30, 31, 34, 39};
constexpr int kDeEsserFirstChannel = 42;
constexpr int kDeEsserSecondChannel = 43;
constexpr int kDeEsserHiddenTypes[] = {66, 68};
constexpr int kDeEsserVisibleTypes[] = {67};
} // namespace nFXParameterNames
