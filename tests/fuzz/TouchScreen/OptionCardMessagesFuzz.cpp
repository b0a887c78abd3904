// Arbitrary bytes as the card report the engine's option-card discovery (or
// any peer) sends the touch screen's option-card manager, and as a parameter
// sent to the card a report made: an RUV card's settings or mode, a gigaRUV
// card's transmit format, a Dante card's version text. The list never holds
// more than one row per slot, row n is the card of slot n, and each card
// holds only values it knows: a mode with a record, a format of the link's.
#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"
#include "Common/TouchScreen/OptionCards/PortBPlusDanteOptionCard.h"
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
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

// What the card holds after a message of method with these bytes.
void CheckRUV(const cRUVOptionCard& card, UWORD method, const uint8_t* data, size_t size)
{
    const eRUVMode mode = card.GetMode();
    if (mode < RUV_MODE_REDUNDANCY_ON || mode > RUV_MODE_REDUNDANCY_OFF_SPLIT || card.GetInputRoutingMode() < 0 ||
        card.GetInputRoutingMode() > 1)
    {
        nFuzz::Fail(kTarget, "an RUV card holds a mode without a record, or a routing mode the engine refuses");
    }
    if (method == cRUVOptionCard::M_RUV_OPTION_CARD_MODE && size > 0 && data[0] <= RUV_MODE_REDUNDANCY_OFF_SPLIT)
    {
        const sRUVModeInfo info = cRUVOptionCard::GetModeInfo(eRUVMode(data[0]));
        if (mode != info.mMode || card.GetEnableRedundant() != info.mEnableRedundant ||
            card.GetInputRoutingMode() != info.mInputRoutingMode)
        {
            nFuzz::Fail(kTarget, "an RUV card does not take the mode it was sent with its settings");
        }
    }
}

void CheckGigaRUV(const cGigaRUVOptionCard& card, UWORD method, const uint8_t* data, size_t size)
{
    const eGigaRUVTxFormat format = card.GetTxFormat();
    if (format != GIGA_RUV_TX_FORMAT_1 && format != GIGA_RUV_TX_FORMAT_2)
    {
        nFuzz::Fail(kTarget, "a gigaRUV card holds a format the link does not know");
    }
    if (method == cGigaRUVOptionCard::kTxFormatParameter && size > 0 && (data[0] == 1 || data[0] == 2) &&
        format != eGigaRUVTxFormat(data[0]))
    {
        nFuzz::Fail(kTarget, "a gigaRUV card does not keep the format it was sent");
    }
}

void CheckDante(const cPortBPlusDanteOptionCard& card, UWORD method, size_t size)
{
    if (method == cPortBPlusDanteOptionCard::kVersionParameter &&
        (size_t(card.GetVersion().size()) > size || card.GetVersion().contains(QChar(0))))
    {
        nFuzz::Fail(kTarget, "a Dante card's version runs past its text");
    }
}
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
    // The first byte: even, a report to the manager; odd, a parameter to the card of slot bit 1,
    // method PARAMETER_BASE + bits 2 and 3.
    const uint8_t* const payload = data + 1;
    const size_t length = size - 1;
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mSource = kNoHandle;
    message.mMethod = (data[0] & 1) != 0 ? UWORD(PARAMETER_BASE + ((data[0] >> 2) & 3)) : UWORD(PARAMETER_BASE);
    message.AppendDataBufferUBYTES(payload, UWORD(length));
    cOptionCard* const card = (data[0] & 1) != 0 ? gManager->GetOptionCard(UBYTE((data[0] >> 1) & 1)) : nullptr;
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
    // The cards a report replaced go now, not at an event loop this process never runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (const auto* const ruv = qobject_cast<const cRUVOptionCard*>(card))
    {
        CheckRUV(*ruv, message.mMethod, payload, length);
    }
    else if (const auto* const giga = qobject_cast<const cGigaRUVOptionCard*>(card))
    {
        CheckGigaRUV(*giga, message.mMethod, payload, length);
    }
    else if (const auto* const dante = qobject_cast<const cPortBPlusDanteOptionCard*>(card))
    {
        CheckDante(*dante, message.mMethod, length);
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
