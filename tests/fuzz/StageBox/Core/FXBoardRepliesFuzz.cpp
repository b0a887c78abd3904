// Arbitrary bytes from the FX board: as its replies to the FX DSP's meter and
// debug reads and the system control's GPIO read, or as the request stream
// the stand-in FX board reads.
//
// Input: a first byte that picks the reader (even: replies, odd: the stand-in
// board), then the bytes. A second byte gives how many meters are read.
//
// A read answers at most the width of its words whatever the reply; the
// stand-in records no more words than the bytes could carry. A breach aborts.
#include "Common/USBManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "Platform/FDSP/FDSPBoardStandIn.h"
#include "StageBox/Core/FPGASystemControl.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/SilentEventLogger.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    fprintf(stderr, "FXBoardRepliesFuzz: %s\n", what);
    abort();
}

void ReadReplies(const uint8_t* data, size_t size)
{
    cFakeDeviceStream board;
    board.QueueReply(tBytes(data, data + size));
    cUSBManager usb("/dev/jv_fx", "Version 1.0", board.File());
    cTrelonFDSPFx dsp(2, 2, FDSP::TRANSACTION_QUEUED, 512, 64, &usb, true, 1);
    const UWORD count = UWORD(size != 0 ? data[0] % 32 + 1 : 1);
    FPGAControlBus::sDataWord meters[32];
    dsp.ReadMultipleFxMeters(3, 1, 0, count, meters);
    for (UWORD i = 0; i < count; ++i)
    {
        if (meters[i].mValue > 0xFFFFFFFFull)
        {
            Fail("a meter wider than 32 bits");
        }
    }
    if (dsp.ReadDebugLocation() > 0xFFFFFFFFFFFFull)
    {
        Fail("a debug word wider than 48 bits");
    }
    cFPGASystemControl control(1, &usb, 1, true, 0);
    control.ReadGPIO();
}

void ReadRequests(const uint8_t* data, size_t size)
{
    cFDSPBoardStandIn board;
    board.SetPrefixLength(17, 1);
    board.Receive(data, size);
    if (board.Writes().size() > size)
    {
        Fail("more words than bytes");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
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
        ReadReplies(data + 1, size - 1);
    }
    else
    {
        ReadRequests(data + 1, size - 1);
    }
    return 0;
}
