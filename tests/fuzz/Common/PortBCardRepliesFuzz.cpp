// Arbitrary bytes as the port-B network cards' device replies and as the messages their net objects
// take from other units.
//
// Input: records of a kind byte, a length byte n and n bytes (cut short by the end of the input).
// Kinds (modulo 6): 0 Dante module bytes, fed four at a time to the receive parser, then a tick that
// handles what it queued; 1 the gigabit RUV card's receive registers (18 bytes, zero-padded); 2 a
// message to the Dante net object; 3 one to the MADI Mk2 status object; 4 one to the gigabit RUV
// status object; 5 one to its MAC object. The first byte of a record's bytes picks the method for
// kinds 2 to 5. After every record the MADI Mk2 card's stored copy must agree with its driver.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/PortBPlusDante.h"
#include "Common/PortBPlusGigaRUV.h"
#include "Common/PortBPlusMADIMk2.h"
#include "Common/PortBSocketType.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what)
{
    nFuzz::Fail("PortBCardRepliesFuzz", what);
}

constexpr UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE,
                                    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
                                    M_CURRENT_STORE_TRACKING_CHANGES, 0x1000, 0x1001, 0x1002, 0x1003, 0x1004};

void Send(cNetObject& target, UWORD method, const uint8_t* bytes, size_t length)
{
    // From another unit's object.
    nFuzz::Deliver(target.GetHandle(), 0x4444, method, bytes, length);
}

void CheckMADIAgrees(const cPortBPlusMADIMk2Driver& driver, const cPortBPlusMADIMk2Status& status)
{
    if (status.GetStoredInputRouting() != driver.GetInputRouting() ||
        status.GetStoredOutputRouting() != driver.GetOutputRouting() ||
        status.GetStoredSyncSource() != driver.GetSyncSourceLinkNumber())
    {
        Fail("the MADI Mk2 card stored a configuration its driver refused");
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    nFuzz::StartRegistry(false);
    QStandardPaths::setTestModeEnabled(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    cNonVolatileStorageManager storage(folder.filePath("SRAM"), 0x4000, true, true);
    cPortBSocketType socketType("Fuzz Socket Type");
    cPortBPlusDante dante(nullptr, 1, 2, nullptr, 0, &socketType, 32);
    dante.CreateNetObjects(storage, 0);
    cPortBPlusGigaRUV giga(nullptr, 3, 4, 0, "Fuzz Giga RUV Status");
    giga.CreateNetObjects(storage, 0);
    cPortBPlusMADIMk2Driver madi(nullptr, 5, 6, 1, "Fuzz MADI Mk2 Status");
    madi.CreateNetObjects(storage, 1);
    auto& madiStatus = *static_cast<cPortBPlusMADIMk2Status*>(madi.GetNetObject());
    gRegistryRouter->SyscallPoll();

    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE kind = UBYTE(data[position] % 6);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* bytes = data + position + 2;
        const UWORD pick = length > 0 ? bytes[0] : 0;
        const UWORD method = kStatusMethods[pick % (sizeof(kStatusMethods) / sizeof(kStatusMethods[0]))];
        switch (kind)
        {
        case 0:
            for (size_t at = 0; at + 4 <= length; at += 4)
            {
                dante.AddRxDataToQueue(bytes + at);
            }
            nFuzz::Tick();
            break;
        case 1:
        {
            UBYTE reply[cGigaRUVBase::kRxRegistersReplyLength] = {};
            std::copy(bytes, bytes + std::min<size_t>(length, sizeof(reply)), reply);
            giga.TakeRxRegisters(reply);
            nFuzz::Tick();
            break;
        }
        case 2:
            // Any of the 385 parameters and the methods beyond them.
            Send(*dante.GetDanteNetObject(), UWORD(PARAMETER_BASE + (length > 1 ? (bytes[0] << 8 | bytes[1]) % 400 : 0)),
                 bytes, length);
            break;
        case 3:
            Send(madiStatus, method, bytes, length);
            break;
        case 4:
            Send(*giga.GetStatusNetObject(), UWORD(PARAMETER_BASE + pick % 6), bytes, length);
            break;
        default:
            Send(*giga.GetMACNetObject(), pick % 2 == 0 ? PARAMETER_BASE : method, bytes, length);
            break;
        }
        CheckMADIAgrees(madi, madiStatus);
        if (giga.GetLinkState() < 0 || giga.GetLinkState() > 6)
        {
            Fail("the gigabit RUV link state left its range");
        }
        position += 2 + length;
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
