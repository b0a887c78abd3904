#include "JVFXSystem/CPPHostCode/Manager/FXDriverTable.h"

#include "JVFXSystem/CPPHostCode/Manager/FXDriverClearing.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverDeEsser.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverEcho.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverGatedReverb.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDriverReverb.h"

namespace
{
constexpr sFXProgramDriver kNone = {&sFXDriverNull::NullConstIni, nullptr, FX_PARAMETERS_NONE};
// A program whose driver is not here yet loads its code and takes no parameters.
constexpr sFXProgramDriver kNotYetDriven = kNone;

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
    kNotYetDriven, // 6 "Flanger"
    kNotYetDriven, // 7 "Chorus"
    kNotYetDriven, // 8 "Doubler"
    kNotYetDriven, // 9 "Chorus" (symphonic)
    kNotYetDriven, // 10 "Sub Harmonic Synth"
    {&sFXDriverGatedVerb::GatedVerbConstIni, &sFXDriverGatedVerb::ProcessGatedVerbParameters,
     FX_PARAMETERS_DRIVER}, // 11 "GatedVerb"
    kNotYetDriven, // 12 "Phaser"
    {&sFXDriverDeEsser::DeesserConstIni, &sFXDriverDeEsser::ProcessDeesserParameters, FX_PARAMETERS_DRIVER},
    kNotYetDriven, // 14 "VocalShift"
    kNotYetDriven, // 15 "PitchDoubler"
    kNotYetDriven, // 16 "Rotator"
    kNotYetDriven, // 17 "Dynamic EQ 4"
    kNotYetDriven, // 18 "MultiBC Four"
    kNotYetDriven, // 19 "MultiBCThree"
    kNotYetDriven, // 20 "Transient"
    kNotYetDriven, // 21 "Bucket Brigade"
    kNotYetDriven, // 22 "Delay"
    {&sFXDriverSpaceEcho::EchoConstIni, &sFXDriverSpaceEcho::ProcessEchoParameters, FX_PARAMETERS_DRIVER}, // 23 "Echo"
    kNotYetDriven, // 24 "Dimension Chorus"
    {&sFXDriverMemoryScrub::MemoryScrubConstIni, nullptr, FX_PARAMETERS_REFUSED},
    {&sFXDriverIntermediateScrub::IntermediateScrubConstIni, nullptr, FX_PARAMETERS_REFUSED},
    {&sFXDriverSDRAMTest::SDRAMTestConstIni, &sFXDriverSDRAMTest::ProcessSDRAMTestParams, FX_PARAMETERS_DRIVER},
};
static_assert(sizeof(kDrivers) / sizeof(kDrivers[0]) == JVFX_MUTE, "a row for every program a slot can load");
} // namespace

const sFXProgramDriver* GetFXProgramDriver(eJVFXProgramType program)
{
    return program >= 0 && program < JVFX_MUTE ? &kDrivers[program] : nullptr;
}
