// Arbitrary bytes as the expander link's replies, as the device status messages the status managers
// take, and as the messages the slot cards' status objects take from other units.
//
// Input: records of a kind byte, a length byte n and n bytes (cut short by the end of the input).
// Kinds (modulo 6): 0 a reply read after a poll answer, 1 raw bytes to the return handler, 2 a tick
// with its transfer cycle, 3 a device status message to a status manager, 4 a message to the RUV
// card's status object, 5 one to the MADI card's. The first byte of a record's bytes also picks the
// method for kinds 3 to 5. After every record the message IDs must all be accounted for.
#include "tests/fuzz/Support/MessageFuzzSupport.h"
#include "Common/KessrinDriverBase.h"
#include "Common/KessrinNetObject.h"
#include "Common/KessrinStatusManager.h"
#include "Common/MADIOptionCard.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/RUVOptionCard.h"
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
    nFuzz::Fail("ExpanderRepliesFuzz", what);
}

// A link with every port up and both gigabit links up, so that every path of discovery is open.
class cFuzzLink : public cKessrinDriverBase
{
public:
    explicit cFuzzLink(cNonVolatileStorageManager& storage) : cKessrinDriverBase(nullptr, "Fuzz Link", storage, 5)
    {
        GetDeviceManager()->SetParent(this);
        for (UBYTE port = 0; port < kNumberOfLocalLinks; ++port)
        {
            SetLinkUp(port, true);
        }
    }
    bool USBSetup() override { return false; }
    bool IsGigaRUVLinkUp(UBYTE) override { return mGigabit; }
    void UpdateDigitalGain(UWORD) override {}
    bool mGigabit = false;
};

constexpr UWORD kStatusMethods[] = {M_ALL_SET_CURRENT_STORE, M_ALL_GET_CURRENT_STORE,
                                    M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
                                    M_CURRENT_STORE_TRACKING_CHANGES, 0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1005};

void Send(cNetObject& target, UWORD method, const uint8_t* bytes, size_t length)
{
    // From another unit's object.
    nFuzz::Deliver(target.GetHandle(), 0x4444, method, bytes, length);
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
    cFuzzLink link(storage);
    cKessrinDeviceManager& manager = *link.GetDeviceManager();
    cKessrinStatusManager status(nullptr, cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1, "Fuzz Status Manager", 10);
    cRUVOptionCardDriver ruv(nullptr, 1);
    ruv.CreateNetObjects(storage, 0);
    cMADIOptionCardDriver madi(nullptr, 2);
    madi.CreateNetObjects(storage, 1);
    gRegistryRouter->SyscallPoll();
    link.mGigabit = size > 0 && (data[0] & 0x80) != 0;

    size_t position = 0;
    while (position + 2 <= size)
    {
        const UBYTE kind = UBYTE(data[position] % 6);
        const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
        const uint8_t* bytes = data + position + 2;
        const UWORD method = kStatusMethods[(length > 0 ? bytes[0] : 0) % (sizeof(kStatusMethods) / sizeof(kStatusMethods[0]))];
        switch (kind)
        {
        case 0:
        {
            const UBYTE answer[4] = {0, 0, 0, UBYTE(length)};
            manager.ProcessKessrinReturnBytes(answer, 4);
            manager.SetupUSBMessageIfRequired(false);
            UBYTE reply[4 + 255] = {};
            std::copy(bytes, bytes + length, reply + 4);
            manager.ProcessKessrinReturnBytes(reply, UBYTE(std::min<size_t>(4 + length, 255)));
            break;
        }
        case 1:
            manager.ProcessKessrinReturnBytes(bytes, UBYTE(length));
            break;
        case 2:
            for (int call = 0; call < 120 && manager.SetupUSBMessageIfRequired(call == 0); ++call)
            {
            }
            break;
        case 3:
            Send(status, UWORD(PARAMETER_BASE + (length > 0 ? bytes[0] % 12 : 0)), bytes, length);
            break;
        case 4:
            Send(*ruv.GetNetObject(), method, bytes, length);
            break;
        default:
            Send(*madi.GetNetObject(), method, bytes, length);
            break;
        }
        // Every ID is free, awaiting a reply or held by a queued message.
        size_t held = 0;
        for (const cKessrinDeviceManager::sKessrinMessage& message : manager.GetQueuedMessages())
        {
            held += message.MessageID() != cKessrinDeviceManager::kNoMessageID ? 1 : 0;
        }
        for (const cKessrinDeviceManager::sKessrinMessage& message : manager.GetAwaitingMessages())
        {
            held += message.MessageID() != cKessrinDeviceManager::kNoMessageID ? 1 : 0;
        }
        if (manager.GetFreeMessageIDCount() + held > cKessrinDeviceManager::kNumberOfMessageIDs)
        {
            Fail("a message ID is counted twice");
        }
        if (madi.GetAuxBNCMode() == 2)
        {
            Fail("the MADI card took aux BNC mode 2");
        }
        const SLONG mode = static_cast<cRUVOptionCardStatus*>(ruv.GetNetObject())->GetInputRoutingMode();
        if (mode != 0 && mode != 1)
        {
            Fail("the RUV card stored a routing mode it cannot apply");
        }
        position += 2 + length;
    }
    gRegistryRouter->SyscallPoll();
    return 0;
}
