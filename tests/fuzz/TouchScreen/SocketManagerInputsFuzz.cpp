// Arbitrary bytes as what the socket manager takes from the units: the port-B
// input socket types (port, channel, type) the socket-type clients pass on,
// and, when the first byte's top bit is set, a port sized to a card (port,
// inputs, outputs, first socket, AES) or record sends (port, first, end,
// enabled). A type lands on the port's socket of that row only for ports 0 and
// 1 and rows below 128; nothing else of the sockets changes with it.
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace
{
constexpr const char* kTarget = "TouchScreenSocketManagerInputsFuzz";
cSocketManager* gSockets = nullptr;

UBYTE TypeAt(UBYTE port, int row)
{
    const cSocket* const socket =
        gSockets->GetSocket(port == 0 ? cSocket::LOC_IO_PORT_1 : cSocket::LOC_IO_PORT_2, cSocket::Input, row);
    return socket != nullptr ? socket->GetInputSocketType() : 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gSockets = new cSocketManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
    {
        return 0;
    }
    if ((data[0] & 0x80) != 0)
    {
        const UBYTE port = UBYTE(data[0] & 0x7F);
        if (size >= 6 && (data[5] & 2) == 0)
        {
            gSockets->SetIOPortSizeAndAES(port - 64, data[1], data[2], SBYTE(data[3]), data[4] != 0);
        }
        else
        {
            gSockets->SetVirtualRecordSends(port, data[1], data[2], size > 3 && data[3] != 0);
        }
        QCoreApplication::processEvents();
        if (gSockets->GetAllSockets()->count() != cSocketManager::kNumberOfSockets)
        {
            nFuzz::Fail(kTarget, "the sockets changed in number");
        }
        return 0;
    }
    const UBYTE port = data[0];
    const UBYTE channel = data[1];
    const UBYTE type = data[2];
    const UBYTE otherBefore = TypeAt(port == 0 ? 1 : 0, channel & 0x7F);
    gSockets->InputSocketTypeChanged(port, channel, type);
    if (port < 2 && channel < cSocketManager::kSocketsPerIOPort && TypeAt(port, channel) != type)
    {
        nFuzz::Fail(kTarget, "the socket does not hold the type it was sent");
    }
    if (TypeAt(port == 0 ? 1 : 0, channel & 0x7F) != otherBefore && port < 2)
    {
        nFuzz::Fail(kTarget, "a socket of the other port changed");
    }
    return 0;
}
