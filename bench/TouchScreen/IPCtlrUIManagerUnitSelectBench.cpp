// The touch screen's controller manager asked to show the other of two CY8s beside the in-process
// engine and the surface's real controller managers, timed from the request until its copies hold
// the last of that unit's values (the unit's mix, which its links bring last, and the last fader of
// its last layer, each marked with a value of that unit's own). Beside it, what the manager's switch
// must wait for and do, with bare net objects: the old unit's 326 two-way links removed, ten action
// ticks counted while the builder is idle, then 326 two-way links with current values made between
// two bare objects, of the same sizes as the unit's settings, until the last value is in. Meanwhile
// the GUI thread's longest turn of its event loop (every setting the manager takes posts a redraw
// of its key or fader there) is taken as its longest frame. Goals: within 1.5x of the bare side and
// no frame over 16.7 ms, quiet and busy (15 "yes" at nice 19) in one run, 11 switches a side,
// medians. Run it as
// QT_QPA_PLATFORM=offscreen tests/Support/InFreshHome.sh TouchScreenIPCtlrUIManagerUnitSelectBench (Release).
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/UnusedSoftSetting.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "bench/Support/BuilderIdle.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/IPCtlrSimulatorRig.h"
#include "tests/Support/SilentEventLogger.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSwitches = 11;
constexpr double kRatioGoal = 1.5;
constexpr double kFrameGoal = 16.7;
// The two CY8 slots the switches go between.
constexpr UBYTE kSlots[2] = {1, 2};
const cIPCtlrUIManager::sTypeTable& kCY8 = cIPCtlrUIManager::kTypeTables[CY8_CONTROLLER];
// Keys, LEDs and faders of six layers, the layer count and the mix: 326.
const UWORD kLinks = UWORD(kCY8.mMaximumLayers * (kCY8.mSwitches + kCY8.mLEDs + kCY8.mContinuousControllers) + 2);
constexpr UWORD kPeerMix = 0x1009;

QByteArray Packed(const cSoftSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

QByteArray Packed(const cIPCtlrContinuousControllerSetting& setting)
{
    cJVNetMessage message;
    setting.SetLengthAndPackMessage(message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

// The last fader of the last layer, as a slot's marker.
cIPCtlrContinuousControllerSetting Marker(UBYTE slot)
{
    return cIPCtlrContinuousControllerSetting(nIPCtlrContinuousController::INPUT_LEVEL,
                                              sChannelStripKey{INPUT_CHANNEL, UBYTE(10 + slot)}, sChannelStripKey(),
                                              0x4500, 0x8A00, true, 0, true);
}
UWORD MarkerParameter()
{
    return UWORD(kCY8.mPeerContinuousController + kCY8.mMaximumLayers * kCY8.mContinuousControllers - 1);
}

void Send(UWORD source, UWORD destination, UWORD method, const QByteArray& data)
{
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = destination;
    message.mSource = source;
    message.mMethod = method;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    SyscallSendMessage(message);
}

// A bare source: asked for its current value on a new link, it sends one of the size the CY8's
// manager sends on that parameter; takes what it is sent and does nothing with it.
class cBareSource : public cNetObject
{
public:
    explicit cBareSource(const char* name) : cNetObject(name, kLinks)
    {
        mKey = Packed(cUnusedSoftSetting(RGB_LED_OFF));
        mFader = Packed(cIPCtlrContinuousControllerSetting());
    }
    ~cBareSource() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
        }
    }
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        const int index = int(sourceMethod) - PARAMETER_BASE;
        const int keys = kCY8.mMaximumLayers * (kCY8.mSwitches + kCY8.mLEDs);
        const QByteArray& value = index < keys ? mKey
                                  : index < kLinks - 2 ? mFader
                                  : index == kLinks - 2 ? QByteArray(1, 1)
                                                        : QByteArray(2, 0);
        cJVNetMessage message;
        message.mConnectionId = connectionId;
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(value.constData()), UWORD(value.size()));
        SyscallSendMessage(message);
    }

private:
    QByteArray mKey;
    QByteArray mFader;
};

// The bare side's manager: counts the values that come from the source it waits for; on its tick,
// once armed, counts ten idle-builder ticks and then queues the links to it, as the manager's
// countdown does.
class cBareSink : public cNetObject
{
public:
    cBareSink() : cNetObject("Bench Bare Sink", kLinks, true) {}
    ~cBareSink() override { Unregister(); }
    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod < PARAMETER_BASE)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        if (message.mSource == mAwaited.load())
        {
            ++mReceived;
        }
    }
    void ActionTick() override
    {
        if (mCountdown == 0 || (gSystemBuilder != nullptr && gSystemBuilder->IsBusy()))
        {
            return;
        }
        if (--mCountdown == 0)
        {
            Link(mSourceName, false);
        }
    }
    // Syscall thread or under the poll lock.
    void Link(const std::string& source, bool remove)
    {
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", source.c_str());
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", GetName());
        command.mSync = true;
        command.mRemove = remove;
        command.mBidirectional = true;
        for (UWORD i = 0; i < kLinks; ++i)
        {
            command.mSourceParameter = UWORD(PARAMETER_BASE + i);
            command.mDestinationParameter = UWORD(PARAMETER_BASE + i);
            gSystemBuilder->AddLinkCommandToList(command, true);
        }
    }
    // Under the poll lock: the old source's links go now, the new one's after the countdown.
    void SwitchTo(const std::string& from, const std::string& to, UWORD toHandle)
    {
        if (!from.empty())
        {
            Link(from, true);
        }
        mSourceName = to;
        mAwaited.store(toHandle);
        mReceived.store(0);
        mCountdown = cIPCtlrUIManager::kSwitchOverTicks;
    }
    int Received() const { return mReceived.load(); }

private:
    std::string mSourceName;
    std::atomic<UWORD> mAwaited{0xFFFF};
    std::atomic<int> mReceived{0};
    UWORD mCountdown = 0;
};

// The GUI thread's longest turn of its event loop while watched.
class cFrameWatch
{
public:
    cFrameWatch()
    {
        mTimer.setTimerType(Qt::PreciseTimer);
        mTimer.setInterval(1);
        QObject::connect(&mTimer, &QTimer::timeout, [this] {
            const double now = double(mClock.nsecsElapsed()) / 1e6;
            mLongest = std::max(mLongest, now - mLast);
            mLast = now;
        });
    }
    void Start()
    {
        mClock.start();
        mLast = 0.0;
        mLongest = 0.0;
        mTimer.start();
    }
    double Stop()
    {
        mTimer.stop();
        return mLongest;
    }

private:
    QTimer mTimer;
    QElapsedTimer mClock;
    double mLast = 0.0;
    double mLongest = 0.0;
};

struct sSwitch
{
    double mMilliseconds = 0.0;
    double mLongestFrame = 0.0;
    bool mDone = false;
};

bool CopiesHoldTheLast(cIPCtlrUIManager& manager, UBYTE slot)
{
    const sChannelStripKey mix = manager.GetMixChannel();
    if (manager.GetTargetManagerIndex() != slot || mix.mChannelStripType != MONO_AUX_CHANNEL ||
        mix.mChannelStripTypeNumber != slot)
    {
        return false;
    }
    const std::unique_ptr<cIPCtlrContinuousControllerSetting> last =
        manager.GetSoftContinuousControllerSettingCopy(UBYTE(kCY8.mMaximumLayers - 1),
                                                       UWORD(kCY8.mContinuousControllers - 1));
    return last != nullptr && *last == Marker(slot);
}

// The manager asked for the other CY8 until its copies hold that unit's last values.
sSwitch ManagerSwitch(cIPCtlrUIManager& manager, cFrameWatch& frames, int to)
{
    nBuilderIdle::WaitIdle();
    const UBYTE slot = kSlots[to];
    frames.Start();
    const auto start = std::chrono::steady_clock::now();
    manager.selectTarget(cIPCtlrUIManager::CY_8, slot);
    sSwitch done;
    done.mDone = nBuilderIdle::WaitIdle([&] { return CopiesHoldTheLast(manager, slot); });
    done.mMilliseconds = nBuilderIdle::Milliseconds(std::chrono::steady_clock::now() - start);
    done.mLongestFrame = frames.Stop();
    return done;
}

// The bare side: the same removal, countdown and links, until the last value is in.
sSwitch BareSwitch(cBareSink& sink, const std::unique_ptr<cBareSource> (&sources)[2], cFrameWatch& frames, int to,
                   bool first)
{
    nBuilderIdle::WaitIdle();
    frames.Start();
    const auto start = std::chrono::steady_clock::now();
    {
        cSyscallMessagesPollLocker pollLock;
        sink.SwitchTo(first ? std::string() : sources[1 - to]->GetName(), sources[to]->GetName(),
                      sources[to]->GetHandle());
    }
    sSwitch done;
    done.mDone = nBuilderIdle::WaitIdle([&] { return sink.Received() >= kLinks; });
    done.mMilliseconds = nBuilderIdle::Milliseconds(std::chrono::steady_clock::now() - start);
    done.mLongestFrame = frames.Stop();
    return done;
}

struct sFigures
{
    double mManager = 0.0;
    double mBare = 0.0;
    double mManagerFrame = 0.0;
    double mBareFrame = 0.0;
    bool mAllDone = true;
};

sFigures Measure(cIPCtlrUIManager& manager, cBareSink& sink, const std::unique_ptr<cBareSource> (&sources)[2],
                 cFrameWatch& frames)
{
    std::vector<double> managed;
    std::vector<double> bare;
    sFigures figures;
    for (int round = 0; round < kSwitches; ++round)
    {
        // Both sides are on slot 0 of their pair before the first round.
        const int to = round % 2 == 0 ? 1 : 0;
        const sSwitch m = ManagerSwitch(manager, frames, to);
        const sSwitch b = BareSwitch(sink, sources, frames, to, false);
        managed.push_back(m.mMilliseconds);
        bare.push_back(b.mMilliseconds);
        figures.mManagerFrame = std::max(figures.mManagerFrame, m.mLongestFrame);
        figures.mBareFrame = std::max(figures.mBareFrame, b.mLongestFrame);
        figures.mAllDone = figures.mAllDone && m.mDone && b.mDone;
    }
    if (kSwitches % 2 != 0)
    {
        ManagerSwitch(manager, frames, 0);
        BareSwitch(sink, sources, frames, 0, false);
    }
    figures.mManager = nBusyLoad::Median(managed);
    figures.mBare = nBusyLoad::Median(bare);
    return figures;
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mBare > 0 ? f.mManager / f.mBare : 0;
    const bool met = f.mAllDone && ratio <= kRatioGoal && f.mManagerFrame <= kFrameGoal;
    std::printf("%s: CY8SelectToLastValue %.3f ms, BareCountdownAndLinks %.3f ms (%u links), ratio %.2f "
                "(goal %.1fx); longest GUI frame %.2f ms during the selections, %.2f ms during the bare side "
                "(goal %.1f ms)%s: %s\n",
                when, f.mManager, f.mBare, unsigned(kLinks), ratio, kRatioGoal, f.mManagerFrame, f.mBareFrame,
                kFrameGoal, f.mAllDone ? "" : ", a switch did not end", met ? "met" : "NOT MET");
    return met;
}

// Each CY8 slot's own mix and last fader, so that its values are told from the other's.
bool MarkSlots(UWORD sender)
{
    cSyscallMessagesPollLocker pollLock;
    for (const UBYTE slot : kSlots)
    {
        char name[64];
        std::snprintf(name, sizeof(name), kCY8.mPeerName, int(slot) + 1);
        const cNetObject* const peer = nVXBoxTest::FindLocal(name);
        if (peer == nullptr)
        {
            std::printf("no %s\n", name);
            return false;
        }
        Send(sender, peer->GetHandle(), kPeerMix, QByteArray(1, char(MONO_AUX_CHANNEL)) + QByteArray(1, char(slot)));
        Send(sender, peer->GetHandle(), MarkerParameter(), Packed(Marker(slot)));
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QGuiApplication application(argc, argv);
    RegisterTouchScreenMetaTypes();
    int result = 0;
    {
        nIPCtlrSimulatorRig::cRig rig;
        if (!rig.Start())
        {
            return 1;
        }
        cIPCtlrUIManager& manager = rig.GetManager();
        std::unique_ptr<cBareSource> sources[2];
        std::unique_ptr<cBareSink> sink;
        {
            cSyscallMessagesPollLocker pollLock;
            sources[0] = std::make_unique<cBareSource>("Bench Bare Source 1");
            sources[1] = std::make_unique<cBareSource>("Bench Bare Source 2");
            sink = std::make_unique<cBareSink>();
        }
        if (!MarkSlots(sink->GetHandle()))
        {
            return 1;
        }
        cFrameWatch frames;
        // Both sides start on their first unit, outside the figures.
        if (!ManagerSwitch(manager, frames, 0).mDone || !BareSwitch(*sink, sources, frames, 0, true).mDone)
        {
            std::printf("the first unit was not shown\n");
            return 1;
        }
        ManagerSwitch(manager, frames, 1);
        BareSwitch(*sink, sources, frames, 1, false);
        ManagerSwitch(manager, frames, 0);
        BareSwitch(*sink, sources, frames, 0, false);

        nBusyLoad::Uptime("before");
        const sFigures quiet = Measure(manager, *sink, sources, frames);
        const std::vector<pid_t> load = nBusyLoad::Start();
        nBusyLoad::Uptime("quiet done, busy starting");
        const sFigures busy = Measure(manager, *sink, sources, frames);
        nBusyLoad::Uptime("busy done");
        nBusyLoad::Stop(load);
        const bool quietMet = Report("quiet", quiet);
        const bool busyMet = Report("busy", busy);
        std::printf("peak resident set %.1f MiB\n", nBusyLoad::PeakRSSMiB());
        result = quietMet && busyMet ? 0 : 2;

        {
            cSyscallMessagesPollLocker pollLock;
            sink->Link(sources[0]->GetName(), true);
        }
        nBuilderIdle::WaitIdle();
        {
            cSyscallMessagesPollLocker pollLock;
            sink.reset();
            sources[0].reset();
            sources[1].reset();
        }
    }
    cEventLoggerInterface::SetInstance(nullptr);
    return result;
}
