// Statuses, full data, side-chain settings, types and point values, as
// scenes, shows and touch screens send them, to the first pair of the
// engine's dynamics units, and dynamics-unit patches to the channel mapper
// (which re-pairs the units), each followed by an action tick of the pair.
//
// Input: a sequence of records, each a selector byte (which object and method,
// from the table below, modulo its size), an index byte (added to a method
// that has one per point), a length byte and that many payload bytes (padded
// with the record's last payload byte up to the method's full size when the
// selector's bit 7 is set); a record cut short by the end of the input is sent
// with what there is.
//
// Every reader must check the length, the version and every index; the
// sanitizers watch for the reads, writes and arithmetic that do not.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/DynamicsUnit.h"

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
    LEFT = 0,
    RIGHT,
    MAPPER,
};

constexpr nFuzz::sSelector<eTarget> kSelectors[] = {
    {LEFT, M_ALL_SET_CURRENT_STORE, 0, 140},
    {LEFT, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, 0, 140},
    {LEFT, M_ALL_GET_CURRENT_STORE, 0, 0},
    {LEFT, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 0, 0},
    {LEFT, M_CURRENT_STORE_TRACKING_CHANGES, 0, 1},
    {LEFT, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, 0, 0},
    {LEFT, 0x1000, 0, 140},
    {LEFT, 0x1001, 0, 1},
    {LEFT, 0x1002, 0, 18},
    {LEFT, 0x1003, 4, 5}, // the reserved parameters, reset and the status notice
    {LEFT, 0x1007, 60, 2},
    {LEFT, 0x1043, 60, 5},
    {RIGHT, M_ALL_SET_CURRENT_STORE, 0, 140},
    {RIGHT, 0x1000, 0, 140},
    {RIGHT, 0x1002, 0, 18},
    {RIGHT, 0x1007, 60, 2},
    {MAPPER, 0x1116, 0, 96},
};

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
std::unique_ptr<cUSBManager> gUSB;
cStageBoxSceneSafesOrRecallFilter gFilter;
std::unique_ptr<cChannelMapperUSBDriver> gMapperDriver;
std::unique_ptr<cDynamicsManager> gManager;

cNetObject& Target(eTarget target)
{
    switch (target)
    {
    case LEFT:
        return *gManager->GetUnit(0);
    case RIGHT:
        return *gManager->GetUnit(1);
    default:
        return *gMapperDriver->GetChannelMapper();
    }
}

// Each record is followed by an action tick of the pair.
void AfterRecord()
{
    nFuzz::DeliverAll();
    gManager->GetUnit(0)->ActionTick();
    gManager->GetUnit(1)->ActionTick();
    nFuzz::DeliverAll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("EngineNV.dat"), 0x40000, false, true);
    gUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2");
    {
        cSyscallMessagesPollLocker pollLock;
        gMapperDriver = std::make_unique<cChannelMapperUSBDriver>(gUSB.get(), *gStorage, nullptr, nullptr, nullptr,
                                                                  gFilter);
        gManager = std::make_unique<cDynamicsManager>(nullptr, gMapperDriver->GetChannelMapper(), *gStorage);
    }
    nFuzz::SettleLinks(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nFuzz::SendSelected(data, size, kSelectors, 0x7F, Target, AfterRecord);
    return 0;
}
