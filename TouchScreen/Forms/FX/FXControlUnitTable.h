#pragma once

// The one map from an effect type to the class of its front panel. A type whose panel this program
// has not got yet is made as the plain base panel of that type, as is an unknown type (the test
// unit's place). Constant data; the makers run on the GUI thread.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"

class cBucketBrigadeControlUnit;
class cDeEsserControlUnit;
class cDimensionControlUnit;
class cDynamicEQ4ControlUnit;
class cEchoControlUnit;
class cFXControlUnitBase;
class cFXUnit;
class cFormBase;
class cGatedVerbControlUnit;
class cModulatorChorusControlUnit;
class cModulatorDoublerControlUnit;
class cModulatorFlangerControlUnit;
class cModulatorPhaserControlUnit;
class cModulatorSymphonicControlUnit;
class cMultiBCompressorFourControlUnit;
class cMultiBCompressorThreeControlUnit;
class cNullFXControlUnit;
class cPitchDoublerControlUnit;
class cRotarySpeakerControlUnit;
class cSDRAMTestFXControlUnit;
class cStereoBeatDelayControlUnit;
class cSubHarmonicFXControlUnit;
class cTransientControllerControlUnit;
class cVUD1FXControlUnit;
class cVocalShifterControlUnit;

namespace nFXControlUnitTable
{
typedef cFXControlUnitBase* (*tMaker)(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType type);

// The maker of a panel class with the panels' constructor (name, parent form, unit); defined
// with the table, for the classes it names.
template <class tPanel>
cFXControlUnitBase* Make(const char* name, cFormBase* parent, cFXUnit* unit, eFXUnitType type);

struct sEntry
{
    eFXUnitType mType;
    // The panel's class, as the effect's own panel is named.
    const char* mClassName;
    // Null while the effect's own panel is not built: the base panel stands in.
    tMaker mMaker;
};

inline constexpr sEntry kEntries[] = {
    {FX_UNIT_EMPTY_RACK, "cNullFXControlUnit", &Make<cNullFXControlUnit>},
    {FX_UNIT_SMR, "cVUD1FXControlUnit", &Make<cVUD1FXControlUnit>},
    {FX_UNIT_FLANGER, "cModulatorFlangerControlUnit", &Make<cModulatorFlangerControlUnit>},
    {FX_UNIT_CHORUS, "cModulatorChorusControlUnit", &Make<cModulatorChorusControlUnit>},
    {FX_UNIT_DOUBLER, "cModulatorDoublerControlUnit", &Make<cModulatorDoublerControlUnit>},
    {FX_UNIT_SYMPHONIC, "cModulatorSymphonicControlUnit", &Make<cModulatorSymphonicControlUnit>},
    {FX_UNIT_SUB_HARMONIC_SYNTH, "cSubHarmonicFXControlUnit", &Make<cSubHarmonicFXControlUnit>},
    {FX_UNIT_GATED_VERB, "cGatedVerbControlUnit", &Make<cGatedVerbControlUnit>},
    {FX_UNIT_PHASER, "cModulatorPhaserControlUnit", &Make<cModulatorPhaserControlUnit>},
    {FX_UNIT_DE_ESSER, "cDeEsserControlUnit", &Make<cDeEsserControlUnit>},
    {FX_UNIT_VOCAL_SHIFT, "cVocalShifterControlUnit", &Make<cVocalShifterControlUnit>},
    {FX_UNIT_PITCH_DOUBLER, "cPitchDoublerControlUnit", &Make<cPitchDoublerControlUnit>},
    {FX_UNIT_ROTATOR, "cRotarySpeakerControlUnit", &Make<cRotarySpeakerControlUnit>},
    {FX_UNIT_DYNAMIC_EQ4, "cDynamicEQ4ControlUnit", &Make<cDynamicEQ4ControlUnit>},
    {FX_UNIT_MULTI_BAND_COMP_FOUR, "cMultiBCompressorFourControlUnit", &Make<cMultiBCompressorFourControlUnit>},
    {FX_UNIT_MULTI_BAND_COMP_THREE, "cMultiBCompressorThreeControlUnit", &Make<cMultiBCompressorThreeControlUnit>},
    {FX_UNIT_TRANSIENT, "cTransientControllerControlUnit", &Make<cTransientControllerControlUnit>},
    {FX_UNIT_BUCKET_BRIGADE, "cBucketBrigadeControlUnit", &Make<cBucketBrigadeControlUnit>},
    {FX_UNIT_STEREO_TAP_DELAY, "cStereoBeatDelayControlUnit", &Make<cStereoBeatDelayControlUnit>},
    {FX_UNIT_ECHO, "cEchoControlUnit", &Make<cEchoControlUnit>},
    {FX_UNIT_DIMENSION, "cDimensionControlUnit", &Make<cDimensionControlUnit>},
    {FX_UNIT_SDRAM_TEST, "cSDRAMTestFXControlUnit", &Make<cSDRAMTestFXControlUnit>},
};
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == 22, "one entry per effect type 0 to 21");
inline constexpr const char* kTestUnitClassName = "cTestFXControlUnit";

// The entry of a type; null for a type outside the table.
// Any type above the table's gets the generic test panel.
const sEntry* Find(eFXUnitType type);
// The panel of the type, hidden, a child of parent.
cFXControlUnitBase* Create(eFXUnitType type, const char* name, cFormBase* parent, cFXUnit* unit);
} // namespace nFXControlUnitTable
