#pragma once

// The drivers of the four reverbs, "Classic" (a plate), "Hall", "EMT" and
// "Room". All four run the same DSP images; only the coefficients of core 0
// they write make the rooms differ. What they share lives in nFXReverb and is
// parameterised by the reverb's sReverbKind; the reflection models, which
// differ per reverb, are in FXDriverReverbModels.cpp. Each reverb keeps one
// process-wide filter table that every slot running it stores into (a change
// on one slot shows on another at its next own change); only the syscall
// thread touches them, inside the FX manager's action tick, so no lock.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"
#include "JVNet/Core/Types.h"

struct sFXDriverData;

static_assert(sizeof(sFXPEQEntry) == 12, "four words and a 32-bit type");

constexpr UBYTE kFXPEQEntries = 8;

// Shared by all slots running the reverb, for the life of the process.
extern sFXPEQEntry EMT_VERB_PEQ_VALUES[kFXPEQEntries];
extern sFXPEQEntry HALL_VERB_PEQ_VALUES[kFXPEQEntries];
extern sFXPEQEntry GENERIC_VERB_PEQ_VALUES[kFXPEQEntries];
extern sFXPEQEntry ROOM_VERB_PEQ_VALUES[kFXPEQEntries];

namespace nFXReverb
{
// What sets one reverb apart from the others.
struct sReverbKind
{
    eJVFXProgramType mProgram;
    sFXPEQEntry* mTable;
    eJVFXParameterType mDecayTimeType;
    // The reflection model's two parameters; for "EMT" the second is the decay delay.
    eJVFXParameterSubType mPredelaySubType;
    eJVFXParameterType mSecondModelType;
    eJVFXParameterSubType mSecondModelSubType;
    void (*mReflectionModel)(sFXDriverData& data);
    bool mHasSourceDiffusionAndDetail;
    bool mHasShape;
    bool mIgnoresShape;
};

// The tap words a model writes: a delay word is samples * 16, at most this.
constexpr ULONG kLongestTapWord = 0x3FFA0;
constexpr SLONG kLongestTapSamples = 16378;

void ConstIni(const sReverbKind& kind, sFXDriverData& data);
void ProcessParameters(const sReverbKind& kind, sFXDriverData& data, const sJVFXCCParameter& parameter);
// False, with a trace and words untouched, for an index outside the table.
bool CalculateBiquad(const sFXPEQEntry* table, UWORD index, ULONG* words);
void Decay(const sReverbKind& kind, sFXDriverData& data);
void Levels(sFXDriverData& data);
void EchoTimes(sFXDriverData& data);
void DecayDiffusion(sFXDriverData& data);
void RevModulation(sFXDriverData& data);
void ProcessHFDecayFilter(const sReverbKind& kind, sFXDriverData& data);
void ProcessHFCutFilter(const sReverbKind& kind, sFXDriverData& data);
void ProcessLFCutFilter(const sReverbKind& kind, sFXDriverData& data);
void RefDetail(sFXDriverData& data);
void SourceDiffusion(sFXDriverData& data);
void Shape(sFXDriverData& data);

// A tap through the bounded load: one that does not fit is switched off at the start of its line.
void SizeLimitedLoad(sFXDriverData& data, ULONG delayAddress, ULONG gainAddress, ULONG delayWord, ULONG gain);
// A tap written directly: one that does not fit is parked at the longest delay with gain 0.
void BoundedTap(sFXDriverData& data, ULONG delayAddress, ULONG gainAddress, SLONG samples, ULONG gain);
// The frame of every model: the 160 ms pause, reading and clearing both parameters, then idle again.
void RunReflectionModel(const sReverbKind& kind, sFXDriverData& data,
                        void (*write)(sFXDriverData& data, int predelayMs, int second));

// The models' coefficient writes, from the pre-delay in ms and the size (or "EMT"'s decay delay) in steps.
void WritePlateModel(sFXDriverData& data, int predelayMs, int size);
void WriteHallModel(sFXDriverData& data, int predelayMs, int size);
void WriteEMTModel(sFXDriverData& data, int predelayMs, int decayDelay);
void WriteRoomModel(sFXDriverData& data, int predelayMs, int size);

const sReverbKind& PlateKind();
const sReverbKind& HallKind();
const sReverbKind& EMTKind();
const sReverbKind& RoomKind();
} // namespace nFXReverb

// The functions every reverb driver offers, over its kind.
template <const nFXReverb::sReverbKind& (*tKind)()>
struct tFXDriverReverb
{
    static void Decay(sFXDriverData& data) { nFXReverb::Decay(tKind(), data); }
    static void Levels(sFXDriverData& data) { nFXReverb::Levels(data); }
    static void EchoTimes(sFXDriverData& data) { nFXReverb::EchoTimes(data); }
    static void DecayDiffusion(sFXDriverData& data) { nFXReverb::DecayDiffusion(data); }
    static void RevModulation(sFXDriverData& data) { nFXReverb::RevModulation(data); }
    static void ProcessHFDecayFilter(sFXDriverData& data) { nFXReverb::ProcessHFDecayFilter(tKind(), data); }
    static void ProcessHFCutFilter(sFXDriverData& data) { nFXReverb::ProcessHFCutFilter(tKind(), data); }
    static void ProcessLFCutFilter(sFXDriverData& data) { nFXReverb::ProcessLFCutFilter(tKind(), data); }
    static void SizeLimitedLoad(sFXDriverData& data, ULONG delayAddress, ULONG gainAddress, ULONG delayWord,
                                ULONG gain)
    {
        nFXReverb::SizeLimitedLoad(data, delayAddress, gainAddress, delayWord, gain);
    }
};

// Program 2 "Classic".
struct sFXDriverReverbPlate : tFXDriverReverb<&nFXReverb::PlateKind>
{
    static void ReverbPlateConstIni(sFXDriverData& data);
    static void ProcessReverbPlateParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void CalculateReverbPlateBiquad(sFXDriverData& data, UWORD index, ULONG* words);
    static void ReflectionModelPlate(sFXDriverData& data);
    static void RefDetail(sFXDriverData& data) { nFXReverb::RefDetail(data); }
    static void SourceDiffusion(sFXDriverData& data) { nFXReverb::SourceDiffusion(data); }
    static void Shape(sFXDriverData& data) { nFXReverb::Shape(data); }
};

// Program 3 "Hall".
struct sFXDriverReverbHall : tFXDriverReverb<&nFXReverb::HallKind>
{
    static void ReverbHallConstIni(sFXDriverData& data);
    static void ProcessReverbHallParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void CalculateReverbHallBiquad(sFXDriverData& data, UWORD index, ULONG* words);
    static void ReflectionModelHall(sFXDriverData& data);
    static void RefDetail(sFXDriverData& data) { nFXReverb::RefDetail(data); }
    static void SourceDiffusion(sFXDriverData& data) { nFXReverb::SourceDiffusion(data); }
};

// Program 4 "EMT".
struct sFXDriverReverbEMT : tFXDriverReverb<&nFXReverb::EMTKind>
{
    static void ReverbEMTConstIni(sFXDriverData& data);
    static void ProcessReverbEMTParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void CalculateReverbEMTBiquad(sFXDriverData& data, UWORD index, ULONG* words);
    static void ReflectionModelEMT(sFXDriverData& data);
};

// Program 5 "Room".
struct sFXDriverReverbRoom : tFXDriverReverb<&nFXReverb::RoomKind>
{
    static void ReverbRoomConstIni(sFXDriverData& data);
    static void ProcessReverbRoomParameters(sFXDriverData& data, const sJVFXCCParameter& parameter);
    static void CalculateReverbRoomBiquad(sFXDriverData& data, UWORD index, ULONG* words);
    static void ReflectionModelRoom(sFXDriverData& data);
    static void RefDetail(sFXDriverData& data) { nFXReverb::RefDetail(data); }
    static void SourceDiffusion(sFXDriverData& data) { nFXReverb::SourceDiffusion(data); }
};
