// The expander link on a scripted device: the CPU one housekeeping tick takes with 8192 requests queued
// and 255 awaiting their replies (the tick is 20 ms; the goal is under 1 % of it), and the simulated
// time a firmware update of a KQ32 and of a KQ Hub takes when the unit confirms each block at once,
// beside the time-out each update has.
#include "Common/KessrinDriverBase.h"
#include "Common/KessrinNetObject.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "tests/Support/SilentEventLogger.h"

#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace
{
using cDM = cKessrinDeviceManager;

class cBenchLink : public cKessrinDriverBase
{
public:
    cBenchLink(cUSBManager* usb, cNonVolatileStorageManager& storage) : cKessrinDriverBase(usb, "Bench Link", storage, 5)
    {
        GetDeviceManager()->SetParent(this);
        for (UBYTE port = 0; port < kNumberOfLocalLinks; ++port)
        {
            SetLinkUp(port, true);
        }
    }
    bool USBSetup() override { return false; }
    void UpdateDigitalGain(UWORD) override {}
};

// The registry, a scripted board and a link on it, for one benchmark.
struct sBench
{
    sBench()
    {
        cEventLoggerInterface::SetInstance(&mLogger);
        QStandardPaths::setTestModeEnabled(true);
        InitialiseSyscall();
        gRegistryRouter->SetSyscallPollCanRun(true);
        mDevice = std::make_unique<cScriptedUSBDevice>(mFolder.path().toStdString());
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mDevice->File());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x4000, false, true);
        mLink = std::make_unique<cBenchLink>(mUSB.get(), *mStorage);
    }
    ~sBench()
    {
        mLink.reset();
        mUSB.reset();
        mDevice.reset();
        mStorage.reset();
        UninitialiseSyscall();
        cEventLoggerInterface::SetInstance(nullptr);
    }
    cDM& Manager() { return *mLink->GetDeviceManager(); }
    void Cycle(bool newTick)
    {
        for (int call = 0; call < 200 && Manager().SetupUSBMessageIfRequired(newTick && call == 0); ++call)
        {
        }
    }
    void Reply(const UBYTE* reply, UBYTE length)
    {
        const UBYTE answer[4] = {0, 0, 0, length};
        Manager().ProcessKessrinReturnBytes(answer, 4);
        Manager().SetupUSBMessageIfRequired(false);
        UBYTE bytes[64] = {};
        std::copy(reply, reply + length, bytes + 4);
        Manager().ProcessKessrinReturnBytes(bytes, UBYTE(length + 4));
    }

    QTemporaryDir mFolder;
    cSilentEventLogger mLogger;
    std::unique_ptr<cScriptedUSBDevice> mDevice;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cBenchLink> mLink;
};

cDM::sKessrinMessage Config(UBYTE device, SLONG timeOut)
{
    cDM::sKessrinMessage message;
    const UBYTE wire[] = {0x05, device, 0xFF, cDM::CMD_SET_DEVICE_CONFIG, 0x10, 0x01};
    std::copy(std::begin(wire), std::end(wire), message.mWire);
    message.mLengthToSend = 6;
    message.mTimeOutMs = timeOut;
    return message;
}

void HousekeepingTickWithFullQueues(benchmark::State& state)
{
    sBench bench;
    cDM& manager = bench.Manager();
    // 255 requests awaiting replies that never come within the run, then a full queue that waits for IDs.
    for (int index = 0; index < cDM::kNumberOfMessageIDs; ++index)
    {
        manager.AddMessageToQueue(Config(UBYTE(index % 8), 1 << 30), false);
    }
    for (int tick = 0; tick < 100 && manager.GetAwaitingCount() < cDM::kNumberOfMessageIDs; ++tick)
    {
        bench.Cycle(true);
    }
    while (manager.GetQueuedCount() < cDM::kMaximumQueued)
    {
        manager.AddMessageToQueue(Config(3, 1 << 30), false);
    }
    for (auto _ : state)
    {
        bench.Cycle(true);
    }
    state.counters["queued"] = double(manager.GetQueuedCount());
    state.counters["awaiting"] = double(manager.GetAwaitingCount());
}
BENCHMARK(HousekeepingTickWithFullQueues)->Unit(benchmark::kMicrosecond);

// A unit at position 0 of the given table row whose firmware differs, updated to the end with every
// request confirmed as soon as it is sent; reports simulated seconds beside the row's time-out.
void UpdateTime(benchmark::State& state, UBYTE row, UBYTE position)
{
    for (auto _ : state)
    {
        sBench bench;
        cDM& manager = bench.Manager();
        cDM::sDiscoveredSnakeDevice unit;
        unit.mDevice = &cKessrinStatusManager::kAudioRackDevices[row];
        unit.mState = cDM::DEVICE_CONNECTED;
        unit.mDeviceID = position;
        unit.mAssignedID = position;
        unit.mUpdateState = cDM::UPDATE_PENDING;
        manager.SetDeviceEntry(position, unit);
        long ticks = 0;
        const long limit = 400000 / 20;
        while (ticks < limit && manager.GetDeviceDetails(position).mUpdateState != cDM::UPDATE_COMPLETE_STATE)
        {
            bench.Cycle(true);
            ++ticks;
            for (const cDM::sKessrinMessage& awaiting : manager.GetAwaitingMessages())
            {
                if (awaiting.Command() == cDM::CMD_UPDATE_DATA || awaiting.Command() == cDM::CMD_ENTER_UPDATE_MODE)
                {
                    const UBYTE confirmation[] = {4, position, awaiting.MessageID(), cDM::CMD_CONFIRMATION, position};
                    bench.Reply(confirmation, sizeof(confirmation));
                }
            }
        }
        const sAudioRackFirmware* firmware = manager.GetFirmware(unit.mDevice);
        state.counters["update_s"] = double(ticks) * 0.02;
        state.counters["timeout_s"] = firmware != nullptr ? firmware->mTimeOutMs / 1000.0 : 0;
        state.counters["completed"] = double(manager.GetCompletedUpdates());
    }
}
void KQ32UpdateTime(benchmark::State& state)
{
    UpdateTime(state, 1, 0);
}
void KQHubUpdateTime(benchmark::State& state)
{
    UpdateTime(state, 9, 8);
}
BENCHMARK(KQ32UpdateTime)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KQHubUpdateTime)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
