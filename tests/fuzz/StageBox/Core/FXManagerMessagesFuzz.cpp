// Whole statuses, values, names, gains, listen sources and the program
// parameter, as scenes, shows, touch screens and other objects send them, to
// one FX rack slot ("FX Manager 06") and to "FX Global Tap Tempo", each
// followed by an action tick of the slot with its clock moved on, so that
// loads run through to the program's driver.
//
// Input: a sequence of records, each a selector byte (which object and method,
// from the table below, modulo its size), an index byte (added to a method
// that has one per slot), a length byte and that many payload bytes (padded
// with the record's last payload byte up to the method's full size when the
// selector's bit 7 is set); a record cut short by the end of the input is sent
// with what there is.
//
// Every reader must check the length, the version and every index; the
// sanitizers watch for the reads, writes and arithmetic that do not.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "StageBox/Core/USBDriverFDSP.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
enum eTarget : UBYTE
{
    SLOT = 0,
    TEMPO,
};

constexpr nFuzz::sSelector<eTarget> kSelectors[] = {
    {SLOT, M_ALL_SET_CURRENT_STORE, 0, 171},
    {SLOT, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, 0, 171},
    {SLOT, M_ALL_GET_CURRENT_STORE, 0, 0},
    {SLOT, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 0, 0},
    {SLOT, M_CURRENT_STORE_TRACKING_CHANGES, 0, 1},
    {SLOT, 0x1000, 0, 2},
    {SLOT, 0x1001, 0, 19},
    {SLOT, 0x1002, 72, 2},
    {SLOT, 0x104A, 72, 5},
    {SLOT, 0x1092, 0, 2},
    {SLOT, 0x1093, 0, 2},
    {SLOT, 0x1094, 0, 2},
    {SLOT, 0x1095, 2, 2},
    {SLOT, 0x1097, 0, 171},
    {TEMPO, M_ALL_SET_CURRENT_STORE, 0, 3},
    {TEMPO, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, 0, 3},
    {TEMPO, M_ALL_GET_CURRENT_STORE, 0, 0},
    {TEMPO, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 0, 0},
    {TEMPO, M_CURRENT_STORE_TRACKING_CHANGES, 0, 1},
    {TEMPO, 0x1000, 0, 2},
    {TEMPO, 0x1001, 0, 1},
};

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
std::unique_ptr<cUSBManager> gUSB;
std::unique_ptr<cUSBDriverFDSP> gFDSP;
std::unique_ptr<cFPGAFxChannelProc> gFXChannels;
std::unique_ptr<cFPGAMonitorProc> gMonitor;
std::unique_ptr<cTrelonFDSPFx> gFXDSP;
std::unique_ptr<cFXGlobalTapTempo> gTempo;
std::unique_ptr<cFXManagerDriver> gSlot;

// Each tick moves a fifth of a second on: a load's longest step passes in four ticks.
ULONGLONG gNowMs = 0;
ULONGLONG FuzzNow()
{
    return gNowMs;
}

cNetObject& Target(eTarget target)
{
    if (target == TEMPO)
    {
        return *gTempo;
    }
    return *gSlot->GetFXManager();
}

// Each record is followed by an action tick of the slot with its clock moved on.
void AfterRecord()
{
    nFuzz::DeliverAll();
    gNowMs += 200;
    gSlot->GetFXManager()->ActionTick();
    nFuzz::DeliverAll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("EngineNV.dat"), 0x40000, false, true);
    gUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
    gFDSP = std::make_unique<cUSBDriverFDSP>(gUSB.get());
    gFXChannels = std::make_unique<cFPGAFxChannelProc>(gFDSP.get());
    gMonitor = std::make_unique<cFPGAMonitorProc>(gFDSP.get());
    gFXDSP = std::make_unique<cTrelonFDSPFx>(2, 2, FDSP::TRANSACTION_QUEUED, 512, 0x8000, gUSB.get(), true, 1);
    {
        cSyscallMessagesPollLocker pollLock;
        gTempo = std::make_unique<cFXGlobalTapTempo>(gMonitor.get(), cFXGlobalTapTempo::kName, *gStorage);
        gSlot = std::make_unique<cFXManagerDriver>(1, gTempo.get(), *gStorage, nullptr, gFXDSP.get(), 1,
                                                   gFXChannels.get());
        gSlot->GetFXManager()->SetClock(&FuzzNow);
    }
    nFuzz::DeliverAll();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::SendSelected(data, size, kSelectors, 0x7F, Target, AfterRecord);
    return 0;
}
