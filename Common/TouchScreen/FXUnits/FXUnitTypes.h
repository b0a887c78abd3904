#pragma once

// The two names of an effect: its FX type, one per kind of effect panel, with a display name, and
// its FX class, the family under which the FX library files it. The class names, the classes in
// the library's order and the type table are constant-initialised; any thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/HeaderConstants.h"

enum eFXUnitType : SLONG
{
    FX_UNIT_EMPTY_RACK = 0,
    FX_UNIT_SMR = 1,
    FX_UNIT_FLANGER = 2,
    FX_UNIT_CHORUS = 3,
    FX_UNIT_DOUBLER = 4,
    FX_UNIT_SYMPHONIC = 5,
    FX_UNIT_SUB_HARMONIC_SYNTH = 6,
    FX_UNIT_GATED_VERB = 7,
    FX_UNIT_PHASER = 8,
    FX_UNIT_DE_ESSER = 9,
    FX_UNIT_VOCAL_SHIFT = 10,
    FX_UNIT_PITCH_DOUBLER = 11,
    FX_UNIT_ROTATOR = 12,
    FX_UNIT_DYNAMIC_EQ4 = 13,
    FX_UNIT_MULTI_BAND_COMP_FOUR = 14,
    FX_UNIT_MULTI_BAND_COMP_THREE = 15,
    FX_UNIT_TRANSIENT = 16,
    FX_UNIT_BUCKET_BRIGADE = 17,
    FX_UNIT_STEREO_TAP_DELAY = 18,
    FX_UNIT_ECHO = 19,
    FX_UNIT_DIMENSION = 20,
    FX_UNIT_SDRAM_TEST = 21,
};

// The class vocabulary.
inline constexpr QLatin1String FX_CLASS_REVERBS = nHeaderConstants::Latin1("Reverbs");
inline constexpr QLatin1String FX_CLASS_ADT = nHeaderConstants::Latin1("ADT");
inline constexpr QLatin1String FX_CLASS_CHORUS = nHeaderConstants::Latin1("Chorus");
inline constexpr QLatin1String FX_CLASS_FLANGE = nHeaderConstants::Latin1("Flange");
inline constexpr QLatin1String FX_CLASS_PHASER = nHeaderConstants::Latin1("Phaser");
inline constexpr QLatin1String FX_CLASS_SYMPHONIC = nHeaderConstants::Latin1("Symphonic");
inline constexpr QLatin1String FX_CLASS_SUB_HARMONICS = nHeaderConstants::Latin1("Sub Harmonics");
inline constexpr QLatin1String FX_CLASS_GATED_VERB = nHeaderConstants::Latin1("Gated Verb");
inline constexpr QLatin1String FX_CLASS_EMPTY_RACK = nHeaderConstants::Latin1("Empty Rack");
inline constexpr QLatin1String FX_CLASS_PITCH_SHIFT = nHeaderConstants::Latin1("Pitch Shift");
inline constexpr QLatin1String FX_CLASS_DE_ESSER = nHeaderConstants::Latin1("De-Esser");
inline constexpr QLatin1String FX_CLASS_ROTARY_SPEAKER = nHeaderConstants::Latin1("Rotary Speaker");
inline constexpr QLatin1String FX_CLASS_TRANSIENT_CONTROLLER = nHeaderConstants::Latin1("Transient Controller");
inline constexpr QLatin1String FX_CLASS_DYNAMIC_EQ = nHeaderConstants::Latin1("Dynamic EQ");
inline constexpr QLatin1String FX_CLASS_MULTI_BAND_COMP_3 = nHeaderConstants::Latin1("Multi Band Comp 3");
inline constexpr QLatin1String FX_CLASS_MULTI_BAND_COMP_4 = nHeaderConstants::Latin1("Multi Band Comp 4");
inline constexpr QLatin1String FX_CLASS_BUCKET_BRIGADE = nHeaderConstants::Latin1("Bucket Brigade");
inline constexpr QLatin1String FX_CLASS_STEREO_TAP_DELAY = nHeaderConstants::Latin1("Stereo Tap Delay");
inline constexpr QLatin1String FX_CLASS_ECHO = nHeaderConstants::Latin1("Echo");
inline constexpr QLatin1String FX_CLASS_DIMENSION_CHORUS = nHeaderConstants::Latin1("Dimension Chorus");

// The classes in the order the FX library shows them; the position is the FX class index.
// "Pitch Shift", "Rotary Speaker", "Dynamic EQ" and both multiband classes have no place here.
inline constexpr QLatin1String FX_CLASS_TYPE_LIST[] = {
    FX_CLASS_REVERBS,  FX_CLASS_STEREO_TAP_DELAY, FX_CLASS_BUCKET_BRIGADE, FX_CLASS_ECHO,
    FX_CLASS_ADT,      FX_CLASS_CHORUS,           FX_CLASS_FLANGE,         FX_CLASS_PHASER,
    FX_CLASS_SYMPHONIC, FX_CLASS_SUB_HARMONICS,   FX_CLASS_GATED_VERB,     FX_CLASS_DE_ESSER,
    FX_CLASS_TRANSIENT_CONTROLLER, FX_CLASS_DIMENSION_CHORUS, FX_CLASS_EMPTY_RACK};
inline constexpr int FX_CLASS_INDEX_EMPTY_RACK = 14;

// One FX type's identity. The word and byte after the class are carried with the record, alike in
// every record.
struct sFXUnitType
{
    QLatin1String mName;
    eFXUnitType mType;
    QLatin1String mClassName;
    UWORD mWord;
    UBYTE mByte;
};

// In declaration order, which is not the order of the types: look a type up, never index by it.
inline constexpr sFXUnitType FX_UNIT_TYPES[] = {
    {nHeaderConstants::Latin1("Empty Rack"), FX_UNIT_EMPTY_RACK, FX_CLASS_EMPTY_RACK, 0x0200, 2},
    {nHeaderConstants::Latin1("SMR"), FX_UNIT_SMR, FX_CLASS_REVERBS, 0x0200, 2},
    {nHeaderConstants::Latin1("Flanger"), FX_UNIT_FLANGER, FX_CLASS_FLANGE, 0x0200, 2},
    {nHeaderConstants::Latin1("Chorus"), FX_UNIT_CHORUS, FX_CLASS_CHORUS, 0x0200, 2},
    {nHeaderConstants::Latin1("Doubler"), FX_UNIT_DOUBLER, FX_CLASS_ADT, 0x0200, 2},
    {nHeaderConstants::Latin1("Symphonic"), FX_UNIT_SYMPHONIC, FX_CLASS_SYMPHONIC, 0x0200, 2},
    {nHeaderConstants::Latin1("Sub Harmonic Synth"), FX_UNIT_SUB_HARMONIC_SYNTH, FX_CLASS_SUB_HARMONICS, 0x0200, 2},
    {nHeaderConstants::Latin1("Gated Verb"), FX_UNIT_GATED_VERB, FX_CLASS_GATED_VERB, 0x0200, 2},
    {nHeaderConstants::Latin1("Phaser"), FX_UNIT_PHASER, FX_CLASS_PHASER, 0x0200, 2},
    {nHeaderConstants::Latin1("Vocal Shift"), FX_UNIT_VOCAL_SHIFT, FX_CLASS_PITCH_SHIFT, 0x0200, 2},
    {nHeaderConstants::Latin1("Pitch Doubler"), FX_UNIT_PITCH_DOUBLER, FX_CLASS_PITCH_SHIFT, 0x0200, 2},
    {nHeaderConstants::Latin1("De Esser"), FX_UNIT_DE_ESSER, FX_CLASS_DE_ESSER, 0x0200, 2},
    {nHeaderConstants::Latin1("Rotator"), FX_UNIT_ROTATOR, FX_CLASS_ROTARY_SPEAKER, 0x0200, 2},
    {nHeaderConstants::Latin1("Transient"), FX_UNIT_TRANSIENT, FX_CLASS_TRANSIENT_CONTROLLER, 0x0200, 2},
    {nHeaderConstants::Latin1("Dynamic EQ4"), FX_UNIT_DYNAMIC_EQ4, FX_CLASS_DYNAMIC_EQ, 0x0200, 2},
    {nHeaderConstants::Latin1("Multi Band Comp Four"), FX_UNIT_MULTI_BAND_COMP_FOUR, FX_CLASS_MULTI_BAND_COMP_4, 0x0200, 2},
    {nHeaderConstants::Latin1("Multi Band Comp Three"), FX_UNIT_MULTI_BAND_COMP_THREE, FX_CLASS_MULTI_BAND_COMP_3, 0x0200, 2},
    {nHeaderConstants::Latin1("Bucket Brigade"), FX_UNIT_BUCKET_BRIGADE, FX_CLASS_BUCKET_BRIGADE, 0x0200, 2},
    {nHeaderConstants::Latin1("Stereo Tap Delay"), FX_UNIT_STEREO_TAP_DELAY, FX_CLASS_STEREO_TAP_DELAY, 0x0200, 2},
    {nHeaderConstants::Latin1("Echo"), FX_UNIT_ECHO, FX_CLASS_ECHO, 0x0200, 2},
    {nHeaderConstants::Latin1("Dimension"), FX_UNIT_DIMENSION, FX_CLASS_DIMENSION_CHORUS, 0x0200, 2},
    {nHeaderConstants::Latin1("SDRAM Test"), FX_UNIT_SDRAM_TEST, FX_CLASS_EMPTY_RACK, 0x0200, 2},
};

namespace nFXUnitTypes
{
// The record of a type; the "Empty Rack" record for a value outside 1 to 21.
const sFXUnitType& Of(SLONG type);
// The FX class index of a class name, compared exactly; 14 ("Empty Rack") for a name not listed.
int ClassIndexOf(const QString& className);
} // namespace nFXUnitTypes
