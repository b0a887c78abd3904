// Statuses, full settings, band data and fader messages, as scenes, shows
// and other units send them, to a mix's graphic EQ (a stereo pair's two units
// and their intermediate), each followed by an action tick.
//
// Input: a sequence of records, each a selector byte (which object and method,
// from the table below, modulo its size), a band byte (added to a method that
// has one per band), a length byte and that many payload bytes (a status or
// full settings longer than 255 bytes is padded with the record's last payload
// byte up to its full size when the selector's bit 7 is set); a record cut
// short by the end of the input is sent with what there is.
//
// Every reader must check the length, the version and every index; the
// sanitizers watch for the reads, writes and arithmetic that do not.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/GraphicEQDriver.h"
#include "StageBox/Core/GraphicEQUnit.h"
#include "StageBox/Core/GraphicEqIntermediate.h"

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
    INTERMEDIATE,
};

constexpr nFuzz::sSelector<eTarget> kSelectors[] = {
    {LEFT, M_ALL_SET_CURRENT_STORE, 0, 1089},
    {LEFT, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, 0, 619},
    {LEFT, M_ALL_GET_CURRENT_STORE, 0, 0},
    {LEFT, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, 0, 0},
    {LEFT, M_CURRENT_STORE_TRACKING_CHANGES, 0, 1},
    {LEFT, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE, 0, 0},
    {LEFT, 0x1000, 0, 1},
    {LEFT, 0x1007, 0, 1089},
    {LEFT, 0x1008, 0, 1},
    {LEFT, 0x100A, 28, 22},
    {LEFT, 0x1026, 28, 2},
    {LEFT, 0x1042, 0, 1},
    {LEFT, 0x1043, 0, 1},
    {LEFT, 0x1044, 0, 1},
    {LEFT, 0x1045, 96, 91}, // every parametric group and the frequency ranges
    {RIGHT, M_ALL_SET_CURRENT_STORE, 0, 1089},
    {RIGHT, 0x1007, 0, 1089},
    {INTERMEDIATE, 0x1000, 0, 1},
    {INTERMEDIATE, 0x1002, 0, 1089},
    {INTERMEDIATE, 0x1004, 0, 21},
    {INTERMEDIATE, 0x1006, 28, 22},
    {INTERMEDIATE, 0x1022, 28, 2},
    {INTERMEDIATE, 0x103F, 2, 1},
    {INTERMEDIATE, 0x1041, 96, 91},
};

QTemporaryDir* gFolder = nullptr;
std::unique_ptr<cNonVolatileStorageManager> gStorage;
std::unique_ptr<cGraphicEQDriver> gLeft;
std::unique_ptr<cGraphicEQDriver> gRight;
std::unique_ptr<cGraphicEqIntermediate> gIntermediate;

cNetObject& Target(eTarget target)
{
    switch (target)
    {
    case LEFT:
        return *gLeft->GetGraphicEQUnit();
    case RIGHT:
        return *gRight->GetGraphicEQUnit();
    default:
        return *gIntermediate;
    }
}

// Each record is followed by an action tick of both units.
void AfterRecord()
{
    nFuzz::DeliverAll();
    gLeft->GetGraphicEQUnit()->ActionTick();
    gRight->GetGraphicEQUnit()->ActionTick();
    nFuzz::DeliverAll();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gFolder = new QTemporaryDir();
    gStorage = std::make_unique<cNonVolatileStorageManager>(gFolder->filePath("EngineNV.dat"), 0x10000, false, true);
    {
        cSyscallMessagesPollLocker pollLock;
        gLeft = std::make_unique<cGraphicEQDriver>("Graphic EQ, Fuzz Channel 01 Left", nullptr, 0, 0, 0, *gStorage,
                                                   false);
        gRight = std::make_unique<cGraphicEQDriver>("Graphic EQ, Fuzz Channel 01 Right", nullptr, 0, 0, 0, *gStorage,
                                                    false);
        gIntermediate = std::make_unique<cGraphicEqIntermediate>("Graphic EQ, Mix Channel 01 - Intermediate",
                                                                 gLeft->GetGraphicEQUnit()->GetName(),
                                                                 gRight->GetGraphicEQUnit()->GetName());
    }
    nFuzz::SettleLinks(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The whole selector byte picks the row: its bit 7 both pads and moves the row.
    nFuzz::SendSelected(data, size, kSelectors, 0xFF, Target, AfterRecord);
    return 0;
}
