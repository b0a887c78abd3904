// Arbitrary bytes to the engine box's services: as messages to the date/time
// manager, the embedded scene recall, the clock and sync settings and the
// power-supply status, or as the board's answers to the RTC, PLL and MAC
// requests (a fake device stream).
//
// Input: a first byte that picks the reader. Even: records of an object
// number (one byte, modulo the objects), a method (two bytes, high first), a
// length n (one byte) and n payload bytes, each delivered and followed by a
// tick; a record cut short is sent with what there is. Odd: the rest is queued
// as the board's answers, and the RTC is read (and written back when asked),
// the PLL polled and the MAC address read.
//
// Handlers must check every length; the drivers must end every cycle idle and
// keep a MAC address within 48 bits. A breach aborts.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/AESConfiguratorDriver.h"
#include "StageBox/Core/ClockSourceSelectorDriver.h"
#include "StageBox/Core/DateTimeManager.h"
#include "StageBox/Core/EmbeddedPatchRecall.h"
#include "StageBox/Core/PSUStatusMonitor.h"
#include "StageBox/Core/PSUStatusMonitorDriver.h"
#include "StageBox/Core/PLLStatusDriver.h"
#include "StageBox/Core/StageBoxMacAddressManager.h"
#include "StageBox/Core/WordClockBNCController.h"
#include "StageBox/Core/WordClockOutSelectorDriver.h"
#include "JVNet/Core/SwitchObject.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("BoxServicesFuzz", what);
}

struct sServices
{
    explicit sServices(const QString& folder)
        : mStorage(folder + "/storage", 0x10000, false, true), mUSB("/dev/jv_mix_rack", "Version 1.2", mBoard.File())
    {
        cSyscallMessagesPollLocker pollLock;
        mDateTime = std::make_unique<cDateTimeManager>(cDateTimeManager::kName, &mUSB);
        mRecall = std::make_unique<cEmbeddedPatchRecall>();
        mClock = std::make_unique<cClockSourceSelectorDriver>(&mUSB, mStorage);
        mWordClock = std::make_unique<cWordClockOutSelectorDriver>(&mUSB, mStorage);
        mBNC = std::make_unique<cWordClockBNCController>(&mUSB, cWordClockBNCController::kStageBoxName,
                                                         cWordClockBNCController::kStageBoxPin, mStorage);
        mAES = std::make_unique<cAESConfiguratorDriver>(&mUSB, mStorage);
        mPSU = std::make_unique<cPSUStatusMonitorDriver>(&mUSB);
        mAsker = std::make_unique<nFuzz::cAsker>("Fuzz Box Services Asker");
        mObjects = {mDateTime->GetHandle(),
                    mRecall->GetHandle(),
                    mClock->GetSelector()->GetHandle(),
                    mClock->GetPLLStatusDriver()->GetSwitchObject()->GetHandle(),
                    mWordClock->GetSelector()->GetHandle(),
                    mBNC->GetHandle(),
                    mAES->GetConfigurator()->GetHandle(),
                    mPSU->GetMonitor()->GetHandle()};
    }

    cFakeDeviceStream mBoard;
    cNonVolatileStorageManager mStorage;
    cUSBManager mUSB;
    std::unique_ptr<cDateTimeManager> mDateTime;
    std::unique_ptr<cEmbeddedPatchRecall> mRecall;
    std::unique_ptr<cClockSourceSelectorDriver> mClock;
    std::unique_ptr<cWordClockOutSelectorDriver> mWordClock;
    std::unique_ptr<cWordClockBNCController> mBNC;
    std::unique_ptr<cAESConfiguratorDriver> mAES;
    std::unique_ptr<cPSUStatusMonitorDriver> mPSU;
    std::unique_ptr<nFuzz::cAsker> mAsker;
    std::vector<UWORD> mObjects;
};

QTemporaryDir* gFolder = nullptr;
sServices* gServices = nullptr;

void DeliverAll()
{
    for (int round = 0; round < 10000 && gRegistryRouter->GetNumberOfMessagesInBuffer() != 0; ++round)
    {
        gRegistryRouter->SyscallPoll();
    }
}

void Tick()
{
    nFuzz::Post(kRegistryHandle, kRegistryHandle, M_REG_TICK, nullptr, 0);
    DeliverAll();
}

void SendMessages(const uint8_t* data, size_t size)
{
    sServices& services = *gServices;
    nFuzz::ForEachRecord<4>(data, size, 0,
                            [&services](const uint8_t* header, const uint8_t* payload, size_t length)
                            {
                                nFuzz::Post(services.mObjects[header[0] % services.mObjects.size()],
                                            services.mAsker->GetHandle(), UWORD(header[1] << 8 | header[2]),
                                            payload, length);
                                DeliverAll();
                                Tick();
                            });
}

void AnswerRequests(const uint8_t* data, size_t size)
{
    sServices& services = *gServices;
    services.mBoard.QueueReply(tBytes(data, data + size));
    cDateTimeUSBDriver& rtc = services.mDateTime->GetDriver();
    for (int kick = 0; kick < cDateTimeUSBDriver::kKicksBetweenReads; ++kick)
    {
        rtc.Kick();
        services.mUSB.USBStart();
    }
    if (rtc.GetAction() != cDateTimeUSBDriver::ACTION_IDLE)
    {
        Fail("the RTC driver did not end its cycle idle");
    }
    services.mClock->Kick();
    services.mUSB.USBStart();
    {
        cSyscallMessagesPollLocker pollLock;
        cStageBoxMacAddressManager mac(&services.mUSB);
        if (mac.GetMacAddress() >> 48 != 0)
        {
            Fail("a MAC address wider than 48 bits");
        }
    }
    DeliverAll();
    services.mBoard.ClearWritten();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gServices = new sServices(gFolder->path());
    // Not the internal clock, so that a kick asks the board for the PLL state.
    const UBYTE source = CLOCK_SOURCE_BNC;
    nFuzz::Post(gServices->mClock->GetSelector()->GetHandle(), gServices->mAsker->GetHandle(),
                cClockSourceSelector::CLOCK_SOURCE, &source, 1);
    DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    if ((data[0] & 1) == 0)
    {
        SendMessages(data + 1, size - 1);
    }
    else
    {
        AnswerRequests(data + 1, size - 1);
    }
    return 0;
}
