// Arbitrary bytes as the card report the engine's option-card discovery (or
// any peer) sends the touch screen's option-card manager, and as a transmit
// format sent to a gigaRUV card. The list never holds more than one row per
// slot, row n is the card of slot n, and a card keeps the format it was sent.
#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "tests/fuzz/Support/MessageFuzzSupport.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
constexpr const char* kTarget = "TouchScreenOptionCardMessagesFuzz";
cUIOptionCardManager* gManager = nullptr;
cSocketManager* gSockets = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    nFuzz::StartProcess(argc, argv, true);
    gSockets = new cSocketManager(nullptr, cSocketManager::NO_SOCKETS);
    gSockets->AddSockets(cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::DIRECTION_INPUT, 128);
    gSockets->AddSockets(cSocket::SOCKET_LOCATION_IO_PORT_2, cSocket::DIRECTION_INPUT, 128);
    cSyscallMessagesPollLocker pollLock;
    gManager = new cUIOptionCardManager(std::string(), nullptr);
    gManager->SetSocketManager(gSockets);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 0xFFFF)
    {
        return 0;
    }
    // The first byte: even, a report to the manager; odd, a format to the card of slot 0 or 1.
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = PARAMETER_BASE;
    message.AppendDataBufferUBYTES(data + 1, UWORD(size - 1));
    cGigaRUVOptionCard* const card =
        (data[0] & 1) != 0 ? qobject_cast<cGigaRUVOptionCard*>(gManager->GetOptionCard(UBYTE((data[0] >> 1) & 1))) : nullptr;
    {
        cSyscallMessagesPollLocker pollLock;
        if (card != nullptr)
        {
            message.mDestination = card->GetHandle();
            card->EntrypointMessage(message);
        }
        else
        {
            message.mDestination = gManager->GetHandle();
            gManager->EntrypointMessage(message);
        }
    }
    nFuzz::DeliverAll();
    QCoreApplication::processEvents();
    if (card != nullptr && size > 1 && card->GetTxFormat() != eGigaRUVTxFormat(data[1]))
    {
        nFuzz::Fail(kTarget, "a card does not keep the format it was sent");
    }
    QQmlObjectListModel<cOptionCard>* const cards = gManager->GetCardList();
    if (cards->count() > cUIOptionCardManager::kNumberOfSlots)
    {
        nFuzz::Fail(kTarget, "the card list holds more rows than slots");
    }
    for (int row = 0; row < cards->count(); ++row)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "Port %d", row + 1);
        if (std::strstr(cards->at(row)->GetName(), name) == nullptr || !cards->at(row)->IsRegistered())
        {
            nFuzz::Fail(kTarget, "a row holds another slot's card, or one without its net object");
        }
    }
    return 0;
}
