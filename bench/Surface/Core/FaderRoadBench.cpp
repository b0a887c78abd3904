// FaderRoad: one move of a "Control Surface Motor Fader" object travelling to
// the mix strip it shows (the left bank's fader 1 on mono aux 1) and out to
// the engine's gain parameter, while the strip's other bindings follow (the
// right bank's fader showing the same strip and both strip displays); every
// message delivered by the registry, as on the syscall thread. The counter
// tick_ratio is one move's time over the 20 ms action tick; the goal is at
// most 1 (a move lands within one tick).
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "Surface/Core/Strips/BankControls.h"
#include "Surface/Core/Strips/StripAuxChannel.h"
#include "Surface/Core/Surface.h"

#include "bench/Support/ApplicationBenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace
{
constexpr double kTickSeconds = 0.020;

// Where the engine's gain arrives: counts each one.
class cEngineGain : public cNetObject
{
public:
    cEngineGain() : cNetObject("Bench Engine Mono Aux 01 Gain", 1) {}
    ~cEngineGain() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod == PARAMETER_BASE)
        {
            ++mGains;
            mLast = message.GetDataBufferUWORD(0);
            return;
        }
        cNetObject::EntrypointMessage(message);
    }
    unsigned mGains = 0;
    UWORD mLast = 0;
};

class cFaderRoad
{
public:
    cFaderRoad()
    {
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        QCoreApplication::setOrganizationName("OstrandBench");
        QCoreApplication::setApplicationName("FaderRoadBench");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        cSyscallMessagesPollLocker pollLock;
        mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.path()));
        mMotorFader = mSurface->GetMotorFaderUSBDrivers().front()->GetFaderDriver(0)->GetAudioObject();
        for (UBYTE strip = 0; strip < 2; ++strip)
        {
            char name[48];
            snprintf(name, sizeof(name), "Bench LCD Driver %d", strip);
            mDisplays[strip] = std::make_unique<cDisplayADriver>(name);
            mDisplayPointers[strip] = mDisplays[strip].get();
        }
        mManager = std::make_unique<cBankSwitcherManager>();
        sMixerConfigurationSettings mixer;
        mixer.mNumberOfMonoAuxes = 1;
        mixer.UpdateCache();
        mManager->SetMixerConfiguration(mixer);
        mStrip = std::make_unique<cStripAuxChannel>("Bench Mono Aux 01", sChannelStripKey{MONO_AUX_CHANNEL, 0},
                                                    mManager.get(), sStripEngine("", mixer, sInputConfigurationSettings()),
                                                    nullptr, false, nullptr, nullptr);
        mLeft = std::make_unique<cBankFader>("Bench Left Fader", eBank(0), &mDummy, &mDisplayPointers[0], 1, 0, 6, nullptr);
        mRight = std::make_unique<cBankFader>("Bench Right Fader", eBank(1), &mDummy, &mDisplayPointers[1], 1, 12, 6, nullptr);
        mLeft->SetController(0, mStrip.get());
        mRight->SetController(0, mStrip.get());
        // The faders show the aux's own level, not a send to it.
        mLeft->HideSendsOnFadersChanged(true);
        mRight->HideSendsOnFadersChanged(true);
        mEngine = std::make_unique<cEngineGain>();
        // The links the bank fader and the strip's engine side make by name, made here directly.
        mMotorFader->AddObjectToInformList(kLocalConnection, mLeft->GetHandle(), PARAMETER_BASE, PARAMETER_BASE, 0, 0, false);
        mLeft->AddObjectToInformList(kLocalConnection, mMotorFader->GetHandle(), PARAMETER_BASE, PARAMETER_BASE, 0, 0, false);
        mStrip->AddObjectToInformList(kLocalConnection, mEngine->GetHandle(), PARAMETER_BASE, PARAMETER_BASE, 0, 0, false);
    }
    ~cFaderRoad()
    {
        cSyscallMessagesPollLocker pollLock;
        mLeft.reset();
        mRight.reset();
        mStrip.reset();
        mEngine.reset();
        mManager.reset();
        mSurface.reset();
    }

    // One move as the fader object tells it on the tick that reads it from the board; false when the
    // gain did not arrive or the other fader did not follow.
    bool Move(UWORD position)
    {
        const unsigned before = mEngine->mGains;
        cJVNetMessage move(2);
        move.SetDataBufferUWORD(position, 0);
        move.mConnectionId = kNoConnection;
        move.mSource = kNoHandle;
        move.mMethod = PARAMETER_BASE;
        mMotorFader->InformOtherObjects(move);
        for (int round = 0; round < 64 && gRegistryRouter->GetNumberOfMessagesInBuffer() != 0; ++round)
        {
            gRegistryRouter->SyscallPoll();
        }
        return mEngine->mGains != before && mRight->GetCurrentFaderValue(0) == position;
    }

private:
    QTemporaryDir mFolder;
    std::unique_ptr<cSurface> mSurface;
    cNetObject* mMotorFader = nullptr;
    std::unique_ptr<cDisplayADriver> mDisplays[2];
    cDisplayADriver* mDisplayPointers[2] = {};
    cDummyFaderController mDummy;
    std::unique_ptr<cBankSwitcherManager> mManager;
    std::unique_ptr<cStripAuxChannel> mStrip;
    std::unique_ptr<cBankFader> mLeft;
    std::unique_ptr<cBankFader> mRight;
    std::unique_ptr<cEngineGain> mEngine;
};

cFaderRoad* gRoad = nullptr;

void BM_FaderRoad(benchmark::State& state)
{
    UWORD position = 100;
    for (auto _ : state)
    {
        position = position == 100 ? 150 : 100;
        if (!gRoad->Move(position))
        {
            state.SkipWithError("the move did not reach the engine and the other fader");
            break;
        }
    }
    state.counters["tick_ratio"] =
        benchmark::Counter(double(state.iterations()) * kTickSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_FaderRoad)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunWithApplication(argc, argv, {"--benchmark_repetitions=9"}, gRoad);
}
