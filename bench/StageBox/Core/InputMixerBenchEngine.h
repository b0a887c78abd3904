#pragma once

// What the input mixer benchmarks share: the engine's input side with a full
// configuration (42 buses) and every input a member of DCA 0, its fader up and
// a send to every bus, so that a DCA change changes nearly every gain; the
// plain loops' arithmetic; and a reporter that keeps each repetition's time so
// that the ratios are worked out from medians in the same run.
#include "Common/Misc/CoeffLookup.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SceneManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "bench/Support/BenchmarkArguments.h"
#include "bench/Support/CollectingReporter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nInputMixerBench
{
constexpr UBYTE kInputs = 96;
constexpr UBYTE kBuses = 56;
constexpr SWORD kOff = -32767;

// The automatic mic mixer the input mixer links to, holding no input.
class cAutoMicMixer : public cNetObject
{
public:
    cAutoMicMixer() : cNetObject("AutoMicMixer", 97) {}
    ~cAutoMicMixer() override { Unregister(); }

    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD) override
    {
        mReplyMessage.SetLength(1);
        mReplyMessage.SetDataBufferUBYTE(0, 0);
        mReplyMessage.mConnectionId = connectionId;
        mReplyMessage.mDestination = handle;
        mReplyMessage.mMethod = destinationMethod;
        SyscallSendMessage(mReplyMessage);
    }
};

template <typename tCounts> void SetFullConfiguration(tCounts& counts)
{
    counts.mNumberOfMonoGroups = 8;
    counts.mNumberOfStereoGroups = 2;
    counts.mNumberOfMonoFXSends = 4;
    counts.mNumberOfStereoFXSends = 2;
    counts.mNumberOfMonoAuxes = 8;
    counts.mNumberOfStereoAuxes = 2;
    counts.mNumberOfMonoMatrices = 2;
    counts.mNumberOfStereoMatrices = 1;
    counts.mNumberOfPAFLs = 2;
    counts.mMainMixMode = nMixerConfig::LR;
}

class cEngine
{
public:
    cEngine()
    {
        InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
        gRegistryRouter->SetSyscallPollCanRun(true);
        SetFullConfiguration(mConfiguration);
        mConfiguration.UpdateCache();
        sFPGAMixerBusCounts counts;
        SetFullConfiguration(counts);
        mStorage =
            std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x200000, false, true);
        mDCA = std::make_unique<cDCALevelsAndMutes>(*mStorage, mSafes, mFilter, mConfiguration);
        mGanging = std::make_unique<cChannelGangingMaster>(*mStorage, mConfiguration, mInputConfiguration);
        mFollowPan = std::make_unique<cFollowPanSettings>(*mStorage, mConfiguration);
        mFPGA = std::make_unique<cFPGAMixer>(&mFDSP, counts);
        mAutoMicMixer = std::make_unique<cAutoMicMixer>();
        mDriver = std::make_unique<cInputMixerDriver>(*mStorage, mConfiguration, mInputConfiguration, mDCA.get(),
                                                      mGanging.get(), mSafes, mFilter, mFPGA.get(), mFollowPan.get());
        mMixer = mDriver->GetInputMixer();
        mMixer->CreateAutoMicMixerAssignments();
        for (UBYTE input = 0; input < kInputs; ++input)
        {
            mMixer->SetDCAGroupAssign(0, input, true);
            mMixer->SetMainGain(input, 0);
            for (UBYTE bus = 0; bus < kBuses; ++bus)
            {
                mMixer->SetGroupSwitch(input, bus, true);
                mMixer->SetAuxGain(input, bus, SWORD(-256 * (bus % 12)));
                mMixer->SetMatrixGain(input, bus, SWORD(-256 * (bus % 7)));
            }
        }
    }

    ~cEngine()
    {
        gCrossFadeTimeInFrames = 0;
        mDriver.reset();
        mAutoMicMixer.reset();
        mFollowPan.reset();
        mGanging.reset();
        mDCA.reset();
        UninitialiseSyscall();
    }

    cEngine(const cEngine&) = delete;
    cEngine& operator=(const cEngine&) = delete;

    QTemporaryDir mFolder;
    sMixerConfigurationSettings mConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    cStageBoxSceneSafesOrRecallFilter mSafes;
    cStageBoxSceneSafesOrRecallFilter mFilter;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mFDSP{&mManager};
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cDCALevelsAndMutes> mDCA;
    std::unique_ptr<cChannelGangingBase> mGanging;
    std::unique_ptr<cFollowPanSettings> mFollowPan;
    std::unique_ptr<cFPGAMixer> mFPGA;
    std::unique_ptr<cAutoMicMixer> mAutoMicMixer;
    std::unique_ptr<cInputMixerDriver> mDriver;
    cInputMixer* mMixer = nullptr;
};

// Two gains in 1/256 dB added as the mixer adds them: off stays off, the sum is capped.
inline SWORD Add(int a, int b)
{
    if (a <= kOff || b <= kOff || a + b <= kOff)
    {
        return kOff;
    }
    return SWORD(std::min(a + b, 32767));
}

// The two levels the passes alternate between, so that each pass changes nearly every gain.
inline SWORD OtherLevel(SWORD level)
{
    return level == -256 ? SWORD(-512) : SWORD(-256);
}

// The coefficient the mixer writes for a gain: none below its lowest gain.
inline ULONG Coefficient(SWORD gain)
{
    return gain < cInputMixerDriver::kLowestGain ? 0 : ULONG(COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0)) >> 4;
}

// The mixer's arithmetic bare: each cell's level plus its own term, the coefficient looked up.
inline void LookUpEveryCell(SWORD level, const std::vector<SWORD>& terms, std::vector<ULONG>& coefficients)
{
    for (size_t cell = 0; cell < coefficients.size(); ++cell)
    {
        coefficients[cell] = Coefficient(Add(level, terms[cell]));
    }
}

// Each gain's own term, as the mixer has it after its last recompute, without the member's level.
inline std::vector<SWORD> OwnTerms(cEngine& engine)
{
    std::vector<SWORD> terms(size_t(kInputs) * kBuses);
    const SWORD level0 = engine.mMixer->GetAttributes(0).mTotalGain;
    for (UBYTE input = 0; input < kInputs; ++input)
    {
        for (UBYTE bus = 0; bus < kBuses; ++bus)
        {
            const SWORD gain = engine.mMixer->GetRawGain(input, bus);
            terms[size_t(input) * kBuses + bus] = gain <= kOff ? kOff : SWORD(gain - level0);
        }
    }
    return terms;
}

// Runs the benchmarks interleaved (nine repetitions unless the command line says otherwise; a flag
// given there comes later and wins) and gives each one's times in microseconds; false when the
// command line is refused.
inline bool RunInterleaved(int argc, char** argv, std::map<std::string, std::vector<double>>& times)
{
    // They take turns, so that a change in the machine's load falls on all.
    if (!InitializeBenchmarkWithDefaults(argc, argv,
                                         {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=9"}))
    {
        return false;
    }
    cCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    times = reporter.mTimes;
    return true;
}

} // namespace nInputMixerBench
