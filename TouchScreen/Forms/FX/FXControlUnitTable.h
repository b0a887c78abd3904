#pragma once

// The one map from an effect type to the class of its front panel. A type whose panel this program
// has not got yet is made as the plain base panel of that type, as is an unknown type (the test
// unit's place). Constant data; the makers run on the GUI thread.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"

class cFXControlUnitBase;
class cFXUnit;
class cFormBase;

namespace nFXControlUnitTable
{
typedef cFXControlUnitBase* (*tMaker)(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType type);

struct sEntry
{
    eFXUnitType mType;
    // The panel's class, as the effect's own panel is named.
    const char* mClassName;
    // Null while the effect's own panel is not built: the base panel stands in.
    tMaker mMaker;
};

// The effects' own panels.
cFXControlUnitBase* MakeDynamicEQ4ControlUnit(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType type);
cFXControlUnitBase* MakeDimensionControlUnit(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType type);
cFXControlUnitBase* MakeGatedVerbControlUnit(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType type);
cFXControlUnitBase* MakeBucketBrigadeControlUnit(const char* name, cFormBase* parent, cFXUnit* unit,
                                                 eFXUnitType type);

inline constexpr sEntry kEntries[] = {
    {FX_UNIT_EMPTY_RACK, "cNullFXControlUnit", nullptr},
    {FX_UNIT_SMR, "cVUD1FXControlUnit", nullptr},
    {FX_UNIT_FLANGER, "cModulatorFlangerControlUnit", nullptr},
    {FX_UNIT_CHORUS, "cModulatorChorusControlUnit", nullptr},
    {FX_UNIT_DOUBLER, "cModulatorDoublerControlUnit", nullptr},
    {FX_UNIT_SYMPHONIC, "cModulatorSymphonicControlUnit", nullptr},
    {FX_UNIT_SUB_HARMONIC_SYNTH, "cSubHarmonicFXControlUnit", nullptr},
    {FX_UNIT_GATED_VERB, "cGatedVerbControlUnit", MakeGatedVerbControlUnit},
    {FX_UNIT_PHASER, "cModulatorPhaserControlUnit", nullptr},
    {FX_UNIT_DE_ESSER, "cDeEsserControlUnit", nullptr},
    {FX_UNIT_VOCAL_SHIFT, "cVocalShifterControlUnit", nullptr},
    {FX_UNIT_PITCH_DOUBLER, "cPitchDoublerControlUnit", nullptr},
    {FX_UNIT_ROTATOR, "cRotarySpeakerControlUnit", nullptr},
    {FX_UNIT_DYNAMIC_EQ4, "cDynamicEQ4ControlUnit", MakeDynamicEQ4ControlUnit},
    {FX_UNIT_MULTI_BAND_COMP_FOUR, "cMultiBCompressorFourControlUnit", nullptr},
    {FX_UNIT_MULTI_BAND_COMP_THREE, "cMultiBCompressorThreeControlUnit", nullptr},
    {FX_UNIT_TRANSIENT, "cTransientControllerControlUnit", nullptr},
    {FX_UNIT_BUCKET_BRIGADE, "cBucketBrigadeControlUnit", MakeBucketBrigadeControlUnit},
    {FX_UNIT_STEREO_TAP_DELAY, "cStereoBeatDelayControlUnit", nullptr},
    {FX_UNIT_ECHO, "cEchoControlUnit", nullptr},
    {FX_UNIT_DIMENSION, "cDimensionControlUnit", MakeDimensionControlUnit},
    {FX_UNIT_SDRAM_TEST, "cSDRAMTestFXControlUnit", nullptr},
};
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == 22, "one entry per effect type 0 to 21");
inline constexpr const char* kTestUnitClassName = "cTestFXControlUnit";

// The entry of a type; null for a type outside the table.
const sEntry* Find(eFXUnitType type);
// The panel of the type, hidden, a child of parent.
cFXControlUnitBase* Create(eFXUnitType type, const char* name, cFormBase* parent, cFXUnit* unit);
} // namespace nFXControlUnitTable
