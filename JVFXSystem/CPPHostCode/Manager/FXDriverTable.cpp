/*
 * Binds program numbers to driver functions by position alone: the index of a row is its program
 * number, and nothing inside the row repeats it. A lookup checks the number and hands out a
 * pointer into the constant table. The caller then runs the row's initialiser and uses its
 * handling value to decide what to do with parameters. The rows need no start-up code, because
 * function addresses are compile-time constants, so a lookup works even during static
 * initialisation.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverTable.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverBucketBrigadeDelay.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverClearing.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDeEsser.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDimensionChorus.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDynamicEQ4.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverEcho.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverGatedReverb.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorChorus.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorDoubler.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorFlanger.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorPhaser.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverModulatorSymphonic.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverMultiBandComp.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverPitchShift.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverStereoBeatDelay.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverSubHarmonicSynth.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverTransientController.h"

namespace
{
// Shared content for the two programs without parameters. They still have an initialiser, as does
// every row, so that pointer can be called without a check. The parameter function is null here
// and in the two FX_PARAMETERS_REFUSED rows, so look at mHandling before calling it. Programs 0
// and 1 get their own copies of this row, so their row pointers differ.
constexpr sFXProgramDriver kNone = {&sFXDriverNull::NullConstIni, nullptr, FX_PARAMETERS_NONE};

// One row per program number 0..27.
constexpr sFXProgramDriver kDrivers[] = {
    kNone,         // 0 "Empty Rack"
    kNone,         // 1 "Bypass"
    {&sFXDriverReverbPlate::ReverbPlateConstIni, &sFXDriverReverbPlate::ProcessReverbPlateParameters,
     FX_PARAMETERS_DRIVER}, // 2 "Classic"
    {&sFXDriverReverbHall::ReverbHallConstIni, &sFXDriverReverbHall::ProcessReverbHallParameters,
     FX_PARAMETERS_DRIVER}, // 3 "Hall"
    {&sFXDriverReverbEMT::ReverbEMTConstIni, &sFXDriverReverbEMT::ProcessReverbEMTParameters,
     FX_PARAMETERS_DRIVER}, // 4 "EMT"
    {&sFXDriverReverbRoom::ReverbRoomConstIni, &sFXDriverReverbRoom::ProcessReverbRoomParameters,
     FX_PARAMETERS_DRIVER}, // 5 "Room"
    {&sFXDriverModulatorFlanger::ModulatorFlangerConstIni, &sFXDriverModulatorFlanger::ProcessModulatorFlangerParameters,
     FX_PARAMETERS_DRIVER}, // 6 "Flanger"
    {&sFXDriverModulatorChorus::ModulatorChorusConstIni, &sFXDriverModulatorChorus::ProcessModulatorChorusParameters,
     FX_PARAMETERS_DRIVER}, // 7 "Chorus"
    {&sFXDriverModulatorDoubler::ModulatorDoublerConstIni, &sFXDriverModulatorDoubler::ProcessModulatorDoublerParameters,
     FX_PARAMETERS_DRIVER}, // 8 "Doubler"
    {&sFXDriverModulatorSymphonic::ModulatorSymphonicConstIni,
     &sFXDriverModulatorSymphonic::ProcessModulatorSymphonicParameters, FX_PARAMETERS_DRIVER}, // 9 "Chorus" (symphonic)
    {&sFXDriverSubHarmonicSynth::SubHarmonicSynthConstIni, &sFXDriverSubHarmonicSynth::ProcessSubHarmonicSynthParameters,
     FX_PARAMETERS_DRIVER}, // 10 "Sub Harmonic Synth"
    {&sFXDriverGatedVerb::GatedVerbConstIni, &sFXDriverGatedVerb::ProcessGatedVerbParameters,
     FX_PARAMETERS_DRIVER}, // 11 "GatedVerb"
    {&sFXDriverModulatorPhaser::ModulatorPhaserConstIni, &sFXDriverModulatorPhaser::ProcessModulatorPhaserParameters,
     FX_PARAMETERS_DRIVER}, // 12 "Phaser"
    {&sFXDriverDeEsser::DeesserConstIni, &sFXDriverDeEsser::ProcessDeesserParameters, FX_PARAMETERS_DRIVER},
    {&sFXDriverVocalShift::VocalShiftConstIni, &sFXDriverVocalShift::ProcessVocalShiftParameters,
     FX_PARAMETERS_DRIVER}, // 14 "VocalShift"
    {&sFXDriverPitchDoubler::PitchDoublerConstIni, &sFXDriverPitchDoubler::ProcessPitchShiftParameters,
     FX_PARAMETERS_DRIVER}, // 15 "PitchDoubler"
    {&sFXDriverRotarySpeaker::RotarySpeakerConstIni, &sFXDriverRotarySpeaker::ProcessRotarySpeakerParameters,
     FX_PARAMETERS_DRIVER}, // 16 "Rotator"
    {&sFXDriverDynamicEQ4::DynEQ4ConstIni, &sFXDriverDynamicEQ4::ProcessDynamicEQ4Parameters,
     FX_PARAMETERS_DRIVER}, // 17 "Dynamic EQ 4"
    {&sFXDriverMultiBandComp4::MultiBComp4ConstIni, &sFXDriverMultiBandComp4::ProcessMultiBComp4Parameters,
     FX_PARAMETERS_DRIVER}, // 18 "MultiBC Four"
    {&sFXDriverMultiBandComp3::MultiBComp3ConstIni, &sFXDriverMultiBandComp3::ProcessMultiBComp3Parameters,
     FX_PARAMETERS_DRIVER}, // 19 "MultiBCThree"
    {&sFXDriverTransientController::TransientControllerConstIni,
     &sFXDriverTransientController::ProcessTransientControllerParameters, FX_PARAMETERS_DRIVER}, // 20 "Transient"
    {&sFXDriverBucketBrigadeDelay::BBDelayConstIni, &sFXDriverBucketBrigadeDelay::ProcessBBDelayParameters,
     FX_PARAMETERS_DRIVER}, // 21 "Bucket Brigade"
    {&sFXDriverStereoBeatDelay::StereoBeatDelayConstIni, &sFXDriverStereoBeatDelay::ProcessStereoBeatDelayParameters,
     FX_PARAMETERS_DRIVER}, // 22 "Delay"
    {&sFXDriverSpaceEcho::EchoConstIni, &sFXDriverSpaceEcho::ProcessEchoParameters, FX_PARAMETERS_DRIVER}, // 23 "Echo"
    {&sFXDriverDimensionChorus::DimensionConstIni, &sFXDriverDimensionChorus::ProcessDimensionParameters,
     FX_PARAMETERS_DRIVER}, // 24 "Dimension Chorus"
    {&sFXDriverMemoryScrub::MemoryScrubConstIni, nullptr, FX_PARAMETERS_REFUSED},
    {&sFXDriverIntermediateScrub::IntermediateScrubConstIni, nullptr, FX_PARAMETERS_REFUSED},
    {&sFXDriverSDRAMTest::SDRAMTestConstIni, &sFXDriverSDRAMTest::ProcessSDRAMTestParams, FX_PARAMETERS_DRIVER},
};
// The array takes its length from its initialiser, so a program number added below JVFX_MUTE
// without a row stops the build instead of letting the lookup read past the end. Only the count is
// checked: two rows in the wrong order still compile and would run the wrong driver, so insert a
// new row at exactly its program's position.
static_assert(sizeof(kDrivers) / sizeof(kDrivers[0]) == JVFX_MUTE, "a row for every program a slot can load");
} // namespace

// The pointer refers to static constant data: it stays valid for the life of the process, and the
// caller must not free it. Test it for null before use.
const sFXProgramDriver* GetFXProgramDriver(eJVFXProgramType program)
{
    // JVFX_MUTE itself has no row, so with 28 rows program 27 gives the last one and 28 gives
    // null. The lower bound keeps a negative value cast to the enum from indexing in front of the
    // table.
    return program >= 0 && program < JVFX_MUTE ? &kDrivers[program] : nullptr;
}
