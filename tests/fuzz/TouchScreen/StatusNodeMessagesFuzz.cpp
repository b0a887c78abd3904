// Arbitrary bytes as the parameter messages the home page's console and
// I/O-port nodes receive from the engine (or any peer): the first byte picks
// the node and the method, the rest is the payload. Nothing but the console's
// rows of sync and its three fans ever appears, no row is listed twice, and a
// port without a card shows no row and no expander.
#include "TouchScreen/Forms/Setup/Status/ConsoleSystemNode.h"
#include "TouchScreen/Forms/Setup/Status/IOPortSystemNode.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>
#include <QSet>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenStatusNodeMessagesFuzz";
cConsoleSystemNode* gConsole = nullptr;
cIOPortSystemNode* gPort = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    cSyscallMessagesPollLocker pollLock;
    gConsole = new cConsoleSystemNode("Ed Home Screen Pendrix Status", eUnitType(1), nullptr);
    gPort = new cIOPortSystemNode(0, "EdHome Screen IO Port 0 Status", nullptr, nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    // Bit 7: the port, else the console; bits 0-3: the parameter.
    cNonKQSystemNode* const node = (data[0] & 0x80) != 0 ? static_cast<cNonKQSystemNode*>(gPort) : gConsole;
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mDestination = node->GetHandle();
    message.mMethod = UWORD(PARAMETER_BASE + (data[0] & 0x0F));
    message.AppendDataBufferUBYTES(data + 1, UWORD(size - 1));
    {
        cSyscallMessagesPollLocker pollLock;
        node->EntrypointMessage(message);
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();

    QSet<cStatus*> rows;
    for (cStatus* row : *gConsole->GetStatuses())
    {
        if (rows.contains(row))
        {
            nFuzz::Fail(kTarget, "a console row is listed twice");
        }
        rows.insert(row);
        const bool fan = row == gConsole->GetFanStatus(0) || row == gConsole->GetFanStatus(1) ||
                         row == gConsole->GetFanStatus(2);
        if (!fan && row != gConsole->GetAudioSyncStatus())
        {
            nFuzz::Fail(kTarget, "a console row that no message may add");
        }
        if (fan && row->GetStatusA() != cStatus::DEVICE_ERROR)
        {
            nFuzz::Fail(kTarget, "a fan row that is not stalled");
        }
    }
    if (!gPort->GetStatuses()->isEmpty() || !gPort->GetChildren()->isEmpty() || gPort->visible())
    {
        nFuzz::Fail(kTarget, "a port without a card shows rows or expanders");
    }
    return 0;
}
