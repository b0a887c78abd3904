/*
 * Splits each card report into slot and card ID on the message thread and, after a queued hop,
 * builds the matching card object on the GUI thread. A table lookup picks the class to construct
 * and the type to report; past MakeCard the code works through the cOptionCard base or a checked
 * type. A card is fitted under the poll lock, then sockets are sized and listeners told once the
 * lock is released. A Giga RUV format change takes a queued hop of its own and refreshes either
 * the connected devices or the port's input sockets.
 */
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"

#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"
#include "Common/TouchScreen/OptionCards/PortBPlusDanteOptionCard.h"
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{
// What MakeCard constructs, apart from the type the card reports: IDs 17 and 25 share GIGA_RUV
// here but differ in nOptionCard type.
enum eCardClass
{
    PLAIN,
    RUV,
    GIGA_RUV,
    DANTE,
};
struct sCardRow
{
    UBYTE mCardID;
    eCardClass mClass;
    nOptionCard::eType mType;
};
// The card objects by card ID; an ID not here is a plain card of no type.
constexpr sCardRow kCardRows[] = {
    {3, RUV, nOptionCard::RUV},
    {17, GIGA_RUV, nOptionCard::GIGA_RUV},
    {25, GIGA_RUV, nOptionCard::FIBRE_RUV},
    {32, DANTE, nOptionCard::DANTE_128},
    {36, DANTE, nOptionCard::DANTE_128},
    {40, DANTE, nOptionCard::DANTE_128},
    {44, DANTE, nOptionCard::DANTE_128},
    {34, DANTE, nOptionCard::DANTE_64},
    {38, DANTE, nOptionCard::DANTE_64},
    {42, DANTE, nOptionCard::DANTE_64},
    {45, DANTE, nOptionCard::DANTE_64},
    {46, DANTE, nOptionCard::NO_OPTION_CARD},
    {2, PLAIN, nOptionCard::ETHERSOUND},
    {8, PLAIN, nOptionCard::ETHERSOUND},
    {4, PLAIN, nOptionCard::MADI},
    {6, PLAIN, nOptionCard::MINI_MULTI_OUT},
    {11, PLAIN, nOptionCard::DANTE},
    {14, PLAIN, nOptionCard::WAVES},
    {15, PLAIN, nOptionCard::WAVES},
    {18, PLAIN, nOptionCard::WAVES_3},
    {26, PLAIN, nOptionCard::MADI_MK2},
    {27, PLAIN, nOptionCard::PORTB_KQ_REDUNDANCY_LINK_CARD},
    {28, PLAIN, nOptionCard::AES_XLR_ZERO_IN_FIVE_OUT},
    {29, PLAIN, nOptionCard::AES_XLR_ONE_IN_FOUR_OUT},
    {30, PLAIN, nOptionCard::AES_XLR_TWO_IN_THREE_OUT},
    {31, PLAIN, nOptionCard::AES_XLR_THREE_IN_TWO_OUT},
};
constexpr UBYTE kKQLinkCardID = 27;

// The first match wins, so each ID belongs in the table once. The reference points at static data
// and stays valid after the call.
const sCardRow& RowOf(UBYTE cardID)
{
    static constexpr sCardRow kNoCard = {0, PLAIN, nOptionCard::NO_OPTION_CARD};
    for (const sCardRow& row : kCardRows)
    {
        if (row.mCardID == cardID)
        {
            return row;
        }
    }
    return kNoCard;
}

// Queued signals copy their arguments through Qt's meta-type system, so UBYTE is made known to it
// by name. The static does this once, however many managers are built.
void RegisterTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<UBYTE>("UBYTE");
        return true;
    }();
    (void)registered;
}
} // namespace

cUIOptionCardManager::cUIOptionCardManager(QObject* parent)
    : cUIOptionCardManager(nDiscoveryPrefixes::StageBox(), parent)
{
}

cUIOptionCardManager::cUIOptionCardManager(const std::string& stageBoxPrefix, QObject* parent)
    : QObject(parent), cNetObject(kName, 1, false, false), mStageBoxPrefix(stageBoxPrefix),
      mCards(new QQmlObjectListModel<cOptionCard>(this))
{
    RegisterTypes();
    connect(this, &cUIOptionCardManager::PrivateReportOptionCardIDReceived, this,
            &cUIOptionCardManager::OptionCardIDReceived, Qt::QueuedConnection);
    connect(this, &cUIOptionCardManager::NotifyGigaRUVOptionCardTxFormatChanged, this,
            &cUIOptionCardManager::GigaRUVOptionCardTxFormatChanged, Qt::QueuedConnection);
    CreateStaticAssignments();
}

cUIOptionCardManager::~cUIOptionCardManager()
{
    // Held to the end, so that no message is delivered while the net objects go. DestroyDrivers
    // may have run before, so a card has to accept a second call of its own DestroyDrivers.
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
    // The cards' net objects go now, under the lock; the list deletes them.
    for (cOptionCard* card : *mCards)
    {
        card->DestroyDrivers();
    }
}

void cUIOptionCardManager::CreateStaticAssignments()
{
    cAudioDriver::QueueLinkCommand((mStageBoxPrefix + kDiscoveryName).c_str(), kReportParameter, GetName(),
                                   kReportParameter, false, true, false);
}

void cUIOptionCardManager::DestroyDrivers()
{
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
    for (UBYTE port = 0; port < kNumberOfSlots; ++port)
    {
        if (cOptionCard* const card = GetOptionCard(port))
        {
            card->DestroyDrivers();
        }
    }
}

void cUIOptionCardManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kReportParameter)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD length = message.GetLength();
    // An empty message gives -1 and is refused without reading a byte. Two pairs need 1 + 2 * 2 =
    // 5 bytes: 2, 0, 17, 1, 32 puts card 17 in slot 0 and card 32 in slot 1.
    const int pairs = length > 0 ? message.GetDataBufferUBYTE(0) : -1;
    if (pairs < 0 || length < 1 + 2 * pairs)
    {
        // Half a report would leave a slot with another slot's card.
        DEBUG_ERR_TRACE("%s: card report of %u bytes is shorter than its %d pairs, dropped", GetName(),
                        unsigned(length), pairs);
        return;
    }
    for (int pair = 0; pair < pairs; ++pair)
    {
        // Slot numbers go on unchecked; OptionCardIDReceived refuses those out of range.
        emit PrivateReportOptionCardIDReceived(message.GetDataBufferUBYTE(1 + 2 * pair),
                                               message.GetDataBufferUBYTE(2 + 2 * pair));
    }
}

// The caller takes the new card over. Names count ports from 1, so slot 0 gives "Port 1".
cOptionCard* cUIOptionCardManager::MakeCard(UBYTE slot, UBYTE cardID) const
{
    const sCardRow& row = RowOf(cardID);
    char name[64];
    switch (row.mClass)
    {
    case RUV:
        std::snprintf(name, sizeof(name), "RUV Option Card, Port %d", int(slot) + 1);
        return new cRUVOptionCard(cardID, slot, name);
    case GIGA_RUV:
        std::snprintf(name, sizeof(name), "GigaRUV Option Card, Port %d", int(slot) + 1);
        return new cGigaRUVOptionCard(row.mType, cardID, slot, name);
    case DANTE:
        std::snprintf(name, sizeof(name), "Dante Option Card, Port %d", int(slot) + 1);
        return new cPortBPlusDanteOptionCard(row.mType, cardID, slot, name);
    case PLAIN:
        break;
    }
    // Shared by the plain IDs: card 4 has this name too and differs from an empty slot by its type
    // MADI. A class without a case of its own would also end here.
    std::snprintf(name, sizeof(name), "No Option Card, Port %d", int(slot) + 1);
    return new cOptionCard(row.mType, cardID, name, 1, false);
}

void cUIOptionCardManager::OptionCardIDReceived(UBYTE port, UBYTE cardID)
{
    if (port >= kNumberOfSlots)
    {
        DEBUG_ERR_TRACE("Port out of range");
        return;
    }
    {
        // Covers only the making and removing of cards; sizing sockets and emitting below run
        // without it.
        cSyscallMessagesPollLocker pollLock;
        // A slot below this one not yet reported holds an empty card, so that row n stays slot n.
        while (mCards->count() < port)
        {
            mCards->append(MakeCard(UBYTE(mCards->count()), 0));
        }
        // Null when the list ends just below this slot. If slot 1 is reported first, row 0 is
        // padded, at(1) is null and the card is inserted; slot 0's later report finds the padding
        // card and replaces it.
        cOptionCard* const earlier = mCards->at(port);
        if (earlier != nullptr)
        {
            // The new card takes the earlier one's name: its net object goes first.
            earlier->DestroyDrivers();
        }
        cOptionCard* const card = MakeCard(port, cardID);
        if (auto* const giga = qobject_cast<cGigaRUVOptionCard*>(card))
        {
            // On the thread the format arrives on; the queued notice brings it to this one.
            connect(giga, &cGigaRUVOptionCard::GigaRUVTxFormatChanged, this,
                    [this, port] { emit NotifyGigaRUVOptionCardTxFormatChanged(port); }, Qt::DirectConnection);
        }
        if (earlier != nullptr)
        {
            mCards->replace(port, card);
        }
        else
        {
            mCards->insert(port, card);
        }
    }
    const cOptionCard* const card = mCards->at(port);
    // The KQ link card leaves the port's socket sizes as they were, but is still announced below.
    if (cardID != kKQLinkCardID)
    {
        if (cSocketManager* const sockets = Sockets())
        {
            sockets->SetIOPortSizeAndAES(port, card->GetMaximumSupportedInputChannels(),
                                         card->GetMaximumSupportedOutputChannels(), 0, card->IsAES());
        }
    }
    emit PortBCardIDDiscovered(port);
}

cSocketManager* cUIOptionCardManager::Sockets() const
{
    if (mSocketManager != nullptr)
    {
        return mSocketManager;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetSocketManager() : nullptr;
}

void cUIOptionCardManager::GigaRUVOptionCardTxFormatChanged(UBYTE port)
{
    if (port >= kNumberOfSlots)
    {
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // Status managers are asked for by port number from 1, so slot 0 asks for 1.
    cTouchScreenKessrinStatusManager* const status =
        holder != nullptr ? holder->GetKessrinStatusManager(int(port) + 1) : nullptr;
    // Looked up afresh, since the card may have been replaced while the notice was queued; a null
    // then leads to the socket refresh.
    const auto* const giga = qobject_cast<const cGigaRUVOptionCard*>(GetOptionCard(port));
    if (giga != nullptr && giga->GetTxFormat() == GIGA_RUV_TX_FORMAT_2 && status != nullptr &&
        status->HasKQHubsConnected())
    {
        status->InformAllDevices();
        return;
    }
    cSocketManager* const sockets = Sockets();
    if (sockets == nullptr)
    {
        return;
    }
    for (cSocket* socket : sockets->GetInputSockets(cSocket::IOPortToLocation(port)))
    {
        socket->setExists(true);
        // Sent with the current value whether or not it changed, so that listeners are told again.
        emit socket->IsKessrinSocketChanged(socket->IsKessrinSocket());
    }
}

cOptionCard* cUIOptionCardManager::GetOptionCard(UBYTE port) const
{
    return port < kNumberOfSlots ? mCards->at(port) : nullptr;
}

cRUVOptionCard* cUIOptionCardManager::GetRUVOptionCard(UBYTE port) const
{
    cOptionCard* const card = GetOptionCard(port);
    // The type alone justifies the static_cast below: in kCardRows only the RUV class carries the
    // type RUV. A plain row with that type would break it.
    if (card == nullptr || card->GetType() != nOptionCard::RUV)
    {
        DEBUG_ERR_TRACE("Option card is not RUV");
        return nullptr;
    }
    return static_cast<cRUVOptionCard*>(card);
}

nOptionCard::eType cUIOptionCardManager::GetOptionCardType(UBYTE port) const
{
    // An empty slot, an unreported slot and an unknown ID all give NO_OPTION_CARD.
    const cOptionCard* const card = GetOptionCard(port);
    return card != nullptr ? card->GetType() : nOptionCard::NO_OPTION_CARD;
}
