// Arbitrary bytes from the engine rack's board as the replies its drivers
// read: the two-DSP results, the FPGA sensor values, the FPGA loaders'
// status bytes and the FX board identification, the FX board driver's flash,
// status and GPIO reads, and the expansion port's link status.
//
// Input: a first byte that picks the reader, a second that sets it up (the
// hardware identifier, the sub-device choice or the FX FPGA count), then the
// reply bytes, handed out in order as the board would.
//
// No reader may leave its range: a sensor beyond its 12-bit code, an error
// code the programming does not know, a state the FX board does not have, a
// link protocol nobody chose. A breach aborts.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/FDSPFxBoardDriver.h"
#include "StageBox/Core/MixFPGASensorsDriver.h"
#include "StageBox/Core/PZDriverBase.h"
#include "StageBox/Core/PendrixFPGAProgramming.h"
#include "StageBox/Core/USBDriverDSP.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/SilentEventLogger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
QTemporaryDir* gFolder = nullptr;

void Fail(const char* what)
{
    fprintf(stderr, "RackRepliesFuzz: %s\n", what);
    abort();
}

void ReadDSP(cUSBManager& usb)
{
    cUSBDriverDSP dsp(&usb, 0x21);
    for (int round = 0; round < 8; ++round)
    {
        dsp.SetDSPCommand(cUSBDriverDSP::kReadBit | ULONG(round), 0, 0);
        dsp.SetDSPCommand(cUSBDriverDSP::kReadBit, 0, 1);
        dsp.CheckDSPCommandBuffers();
        dsp.ExtractDSPCommandBuffer();
    }
    if (dsp.GetReadIndex(0) != 8 || dsp.GetReadIndex(1) != 8)
    {
        Fail("a ring that did not move with its requests");
    }
}

void ReadSensors(cUSBManager& usb, UBYTE setup)
{
    cMixFPGASensorsDriver sensors(&usb, 17, 0x20, "Fx FPGA 0", setup & 3, (setup & 4) != 0, (setup & 8) != 0, 0);
    for (int poll = 0; poll < 40; ++poll)
    {
        sensors.USBReturn();
        const float degrees = sensors.GetCoreTemperature();
        if (degrees < -273.2f || degrees > 230.8f)
        {
            Fail("a core temperature beyond the 12-bit code");
        }
    }
}

void ReadProgramming(cUSBManager& usb, UBYTE hardware)
{
    const cPendrixFPGAProgramming programming(&usb, hardware);
    const ULONG error = programming.GetErrorCode();
    if (error != 0 && error != 6 && error != 7 && error != 8)
    {
        Fail("an unknown programming error");
    }
    if (programming.GetFXBoardType() > cPendrixFPGAProgramming::FX_BOARD_TYPE_UNHANDLED)
    {
        Fail("an unknown FX board type");
    }
    if (usb.GetDriverCount() != 0)
    {
        Fail("a loader or programming driver left registered");
    }
}

void ReadFXBoard(cUSBManager& usb, UBYTE fpgas)
{
    cFDSPFxBoardDriver board(&usb, UBYTE(fpgas % 7));
    board.SetClock([] { return time_t(1000); });
    board.SetSleeper([](ULONG) {});
    for (int step = 0; step < 400 && board.GetState() != cFDSPFxBoardDriver::STATE_STOPPED; ++step)
    {
        board.DoNextTransaction();
        // Erasing steps past the image's end by up to one 64 KiB block before starting again at 0.
        if (board.GetState() > cFDSPFxBoardDriver::STATE_STOPPED ||
            board.GetFlashAddress() > cFDSPFxBoardDriver::kFlashImageSize + 0x10000)
        {
            Fail("an FX board state or flash address out of range");
        }
    }
}

class cLink : public cPZDriverBase
{
public:
    cLink(cUSBManager* usb, cNonVolatileStorageManager& storage)
        : cPZDriverBase(usb, "Fuzz PZ Link", nullptr, storage, 0x112233445566ull, 27)
    {
    }
    void UpdateDigitalGain(UWORD) override {}
};

void ReadLink(cUSBManager& usb)
{
    static cNonVolatileStorageManager storage(gFolder->filePath("SRAM"), 0x10000, false, true);
    cLink link(&usb, storage);
    for (int transaction = 0; transaction < 200; ++transaction)
    {
        if (transaction % 7 == 0)
        {
            link.TriggerGetLocalStatus();
        }
        link.Kick();
        if (link.USBSetup())
        {
            link.USBReturn();
        }
        const eSnakeProtocol protocol = link.GetProtocol();
        if (protocol != SNAKE_PROTOCOL_GIGABIT_KESSRIN && protocol != SNAKE_PROTOCOL_QUARVEL &&
            protocol != SNAKE_PROTOCOL_UNKNOWN)
        {
            Fail("a link protocol the link never chooses");
        }
        if (link.GetSetupMode() > cPZDriverBase::SETUP_GIGABIT_START || link.GetStatusSection() > 4)
        {
            Fail("a link mode or status section out of range");
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    new QCoreApplication(*argc, *argv);
    gFolder = new QTemporaryDir();
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    cFakeDeviceStream board;
    board.QueueReply(tBytes(data + 2, data + size));
    cUSBManager usb("/dev/jv_mix_rack", "Version 1.2", board.File());
    switch (data[0] % 5)
    {
    case 0:
        ReadDSP(usb);
        break;
    case 1:
        ReadSensors(usb, data[1]);
        break;
    case 2:
        ReadProgramming(usb, data[1]);
        break;
    case 3:
        ReadFXBoard(usb, data[1]);
        break;
    default:
        ReadLink(usb);
        break;
    }
    return 0;
}
