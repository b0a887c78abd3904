/*
 * Takes in the statuses of ten expander positions and passes each change on to the pages and to
 * the sockets on the expander's cards. EntrypointMessage handles the redundancy mode itself and
 * hands everything else to the base class, whose calls to the inform operations become signals of
 * the position's own object. Socket updates take a second path: they are queued to this object's
 * thread and end in InformSockets, which reads presence and card types only when it runs. The
 * redundancy link is tried in the constructor and again when a card is discovered in this
 * manager's own port.
 */
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"

#include "Common/Discovery.h"
#include "Common/TouchScreen/KessrinUtils.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Trace.h"

#include <QMetaObject>
#include <QMetaType>

#include <algorithm>
#include <cstdio>

namespace
{
// Counted from 0, so a status message must hold at least 32 bytes to have a product type.
constexpr UWORD kProductTypeByte = 31;

// Queued signals and invokeMethod look argument types up by name, and a queued call with an
// unregistered type is dropped with a warning. The product type is therefore registered under its
// short and its qualified spelling. The static initializer runs once, however many managers are
// made.
void RegisterTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<cKessrinStatusManager::eAudioRackProductType>("eAudioRackProductType");
        qRegisterMetaType<cKessrinStatusManager::eAudioRackProductType>(
            "cKessrinStatusManager::eAudioRackProductType");
        qRegisterMetaType<QList<unsigned char>>("QList<unsigned char>");
        return true;
    }();
    (void)registered;
}
} // namespace

// ---------------------------------------------------------------- the position objects

cKessrinDeviceStatus::cKessrinDeviceStatus(cTouchScreenKessrinStatusManager* manager,
                                           cKessrinStatusManager::eKessrinDevice device)
    : QObject(nullptr), mManager(manager), mDevice(device)
{
}

// Returns a reference to the manager's live record, not a copy: it needs the manager alive, and
// its values change with the next status.
const cKessrinStatusManager::sKessrinDeviceStatus& cKessrinDeviceStatus::GetStatus() const
{
    return mManager->GetDeviceStatus(UBYTE(mDevice));
}

// ---------------------------------------------------------------- the manager

cTouchScreenKessrinStatusManager::cTouchScreenKessrinStatusManager(
    cKessrinStatusManagerParent* parent, eKessrinLocation location, const char* name,
    const QList<cSocket::eSocketLocation>& socketLocations, cSocketManager* socketManager,
    cUIOptionCardManager* optionCards, QObject* qtParent)
    : QObject(qtParent), cKessrinStatusManager(parent, location, name, kNumberOfParameters),
      mSocketLocations(socketLocations), mSocketManager(socketManager), mOptionCards(optionCards)
{
    RegisterTypes();
    for (UBYTE position = 0; position < kNumberOfDevices; ++position)
    {
        // Made without a parent, so the destructor has to release them.
        mDeviceMap[position] = new cKessrinDeviceStatus(this, eKessrinDevice(position));
    }
    // Makes the link at once if the card's type is already known; otherwise the connection below
    // tries again when the card is discovered.
    CreateRedundancyAssignments();
    if (mOptionCards != nullptr)
    {
        connect(mOptionCards, &cUIOptionCardManager::PortBCardIDDiscovered, this,
                &cTouchScreenKessrinStatusManager::PortBCardIDDiscovered);
    }
}

cTouchScreenKessrinStatusManager::~cTouchScreenKessrinStatusManager()
{
    for (auto& entry : mDeviceMap)
    {
        entry.second->deleteLater();
    }
    mDeviceMap.clear();
}

cKessrinDeviceStatus* cTouchScreenKessrinStatusManager::GetDeviceStatusObject(UBYTE position) const
{
    // Uses find because operator[] would add a null entry for an unknown position.
    const auto found = mDeviceMap.find(position);
    return found != mDeviceMap.end() ? found->second : nullptr;
}

void cTouchScreenKessrinStatusManager::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod == PARAM_REDUNDANCY_MODE)
    {
        if (!cAudioDriver::HasPayload(message, 1, GetName()))
        {
            return;
        }
        const bool mode = message.GetDataBufferUBYTE(0) != 0;
        // Only a change is signalled. The mode starts as off, so a first message of off tells
        // nobody.
        if (mode == mRedundancyMode)
        {
            return;
        }
        mRedundancyMode = mode;
        // Stops short of the hubs: their objects never emit this signal.
        for (UBYTE position = 0; position < PRIMARY_HUB; ++position)
        {
            emit mDeviceMap[position]->RedundantModeChanged(mode);
        }
        return;
    }
    // The position's new product type, for the board-ID signal that comes before it is stored.
    const bool deviceStatus = message.mMethod >= PARAMETER_BASE && message.mMethod < PARAMETER_BASE + kNumberOfDevices;
    // Must be set before the base class runs, since InformBoardIdChanged is called from within it.
    // The device statuses take the first ten parameters and the redundancy mode the eleventh, so
    // the upper bound keeps them apart. A message too short to hold the byte counts as no product.
    mIncomingProductType = deviceStatus && message.GetLength() > kProductTypeByte
                               ? eAudioRackProductType(message.GetDataBufferUBYTE(kProductTypeByte))
                               : AUDIO_RACK_PRODUCT_NONE;
    cKessrinStatusManager::EntrypointMessage(message);
}

// ---------------------------------------------------------------- the inform operations

void cTouchScreenKessrinStatusManager::InformPresentChanged(UBYTE position)
{
    // Here and in the operations below, position must be one the constructor filled: operator[]
    // would add a null pointer for any other, and the emit would go through it.
    emit mDeviceMap[position]->PresentChanged(GetDeviceStatus(position).mPresent);
}

void cTouchScreenKessrinStatusManager::InformBoardIdChanged(UBYTE position)
{
    // The stored status still has the old product type at this point, so the value comes from the
    // message; it is valid only while EntrypointMessage is running.
    emit mDeviceMap[position]->BoardIdChanged(mIncomingProductType);
}

void cTouchScreenKessrinStatusManager::InformUpdateStateChanged(UBYTE position)
{
    emit mDeviceMap[position]->UpdateStateChanged(int(GetDeviceStatus(position).mUpdateState));
}

void cTouchScreenKessrinStatusManager::InformLockedChanged(UBYTE position)
{
    emit mDeviceMap[position]->LockedChanged(GetDeviceStatus(position).mLocked);
}

void cTouchScreenKessrinStatusManager::InformPSU1GoodChanged(UBYTE position)
{
    emit mDeviceMap[position]->PSU1GoodChanged(GetDeviceStatus(position).mPSU1Good);
}

void cTouchScreenKessrinStatusManager::InformPSU2GoodChanged(UBYTE position)
{
    emit mDeviceMap[position]->PSU2GoodChanged(GetDeviceStatus(position).mPSU2Good);
}

void cTouchScreenKessrinStatusManager::InformLinkAChanged(UBYTE position)
{
    emit mDeviceMap[position]->LinkAChanged(GetDeviceStatus(position).mLinkAUp);
}

void cTouchScreenKessrinStatusManager::InformLinkBChanged(UBYTE position)
{
    emit mDeviceMap[position]->LinkBChanged(GetDeviceStatus(position).mLinkBUp);
}

void cTouchScreenKessrinStatusManager::InformIOCardsChanged(UBYTE position)
{
    const sKessrinDeviceStatus& status = GetDeviceStatus(position);
    emit mDeviceMap[position]->IOCardsChanged(QList<unsigned char>{status.mCardType[0], status.mCardType[1],
                                                                   status.mCardType[2], status.mCardType[3]});
    // The sockets show the type of the card they sit on, so new card types need a refresh even
    // when the port range stays the same.
    QueueInformSockets(position);
}

void cTouchScreenKessrinStatusManager::InformThruModeChanged(UBYTE position)
{
    emit mDeviceMap[position]->ThruModeChanged(GetDeviceStatus(position).mThruMode);
}

void cTouchScreenKessrinStatusManager::InformZyActiveChanged(UBYTE position)
{
    emit mDeviceMap[position]->ZyActiveChanged(GetDeviceStatus(position).mZyActive);
}

void cTouchScreenKessrinStatusManager::InformAdditionalStatusChanged(UBYTE position)
{
    emit mDeviceMap[position]->AdditionalStatusChanged(GetDeviceStatus(position).mAdditionalStatus);
}

// Queues a refresh of the range the device is about to leave, with its port numbers and product
// type copied into the call. If the device has gone by the time it runs, InformSockets finds it
// absent and clears those sockets; InformStatusChanged queues nothing for an absent device, so
// this is the call that does it.
void cTouchScreenKessrinStatusManager::InformStatusChanging(UBYTE position)
{
    const sKessrinDeviceStatus& status = GetDeviceStatus(position);
    if (!status.mPresent)
    {
        return;
    }
    // The old range, as stored before the change.
    QMetaObject::invokeMethod(this, "InformSockets", Qt::QueuedConnection, Q_ARG(UBYTE, position),
                              Q_ARG(UBYTE, status.mFirstInputPortNumber), Q_ARG(UBYTE, status.mFirstOutputPortNumber),
                              Q_ARG(cKessrinStatusManager::eAudioRackProductType, status.mProductType));
}

void cTouchScreenKessrinStatusManager::InformStatusChanged(UBYTE position)
{
    if (GetDeviceStatus(position).mPresent)
    {
        QueueInformSockets(position);
    }
}

void cTouchScreenKessrinStatusManager::QueueInformSockets(UBYTE position)
{
    // The slot is found at run time by its name and argument types, so renaming it or changing its
    // signature breaks this without a compile error. Only the position is passed; the port range
    // is read when the call runs.
    QMetaObject::invokeMethod(this, "InformSockets", Qt::QueuedConnection, Q_ARG(UBYTE, position));
}

// ---------------------------------------------------------------- the sockets

void cTouchScreenKessrinStatusManager::InformAllDevices()
{
    // Calls straight through instead of queuing, so it belongs on the thread where the sockets
    // live.
    for (UBYTE position = 0; position < kNumberOfDevices; ++position)
    {
        InformSockets(position);
    }
}

void cTouchScreenKessrinStatusManager::InformSockets(UBYTE position)
{
    const sKessrinDeviceStatus& status = GetDeviceStatus(position);
    InformSockets(position, status.mFirstInputPortNumber, status.mFirstOutputPortNumber, status.mProductType);
}

void cTouchScreenKessrinStatusManager::InformSockets(UBYTE position, UBYTE firstInputPort, UBYTE firstOutputPort,
                                                     cKessrinStatusManager::eAudioRackProductType productType)
{
    const sAudioRackDevice* row = GetAudioRackDevice(productType);
    // The test for zero cards also protects the division by the card count in SetSocketsOf.
    if (row == nullptr || !HasLocalIO(productType) || row->mNumberOfCards == 0)
    {
        return;
    }
    // Read now, not when the update was queued.
    const sKessrinDeviceStatus& status = GetDeviceStatus(position);
    SetSocketsOf(GetSockets(cSocket::DIRECTION_INPUT), firstInputPort, row->mNumberOfInputs, row->mNumberOfCards,
                 status.mPresent, status.mCardType);
    SetSocketsOf(GetSockets(cSocket::DIRECTION_OUTPUT), firstOutputPort, row->mNumberOfOutputs, row->mNumberOfCards,
                 status.mPresent, status.mCardType);
}

// Spreads the ports evenly over the cards and stops at the end of the socket list. With 32 ports
// on 4 cards, perCard is 8 and index 17 falls on card 2. If first is 40 and there are 64 sockets,
// only 24 are updated; a first beyond the list gives 0.
void cTouchScreenKessrinStatusManager::SetSocketsOf(const QList<cSocket*>& sockets, int first, int count, int cards,
                                                    bool present, const UBYTE* cardTypes)
{
    const int perCard = std::max(1, count / cards);
    const int kept = std::max(0, std::min(count, sockets.size() - first));
    for (int index = 0; index < kept; ++index)
    {
        // The status holds four card types, so the index is held at 3 when the division leaves a
        // remainder: 10 ports on 4 cards give 2 per card, and index 9 would otherwise reach card
        // 4.
        const int card = std::min(index / perCard, 3);
        sockets[first + index]->KessrinDeviceChanged(present, present ? cardTypes[card] : 0);
    }
}

// Port numbers index the joined list, so the order of mSocketLocations decides which socket a port
// means. If the first location has 64 sockets, port 70 is index 6 of the second. Without a socket
// manager the list is empty and no socket is updated.
QList<cSocket*> cTouchScreenKessrinStatusManager::GetSockets(cSocket::eDirection direction) const
{
    QList<cSocket*> sockets;
    if (mSocketManager == nullptr)
    {
        return sockets;
    }
    for (cSocket::eSocketLocation location : mSocketLocations)
    {
        sockets.append(mSocketManager->SocketList(location, direction));
    }
    return sockets;
}

bool cTouchScreenKessrinStatusManager::HasKQHubsConnected() const
{
    return GetDeviceStatus(PRIMARY_HUB).mPresent || GetDeviceStatus(SECONDARY_HUB).mPresent;
}

// ---------------------------------------------------------------- the redundancy link

bool cTouchScreenKessrinStatusManager::IsKQLinkCard() const
{
    // The location is checked first because only the two I/O ports have a slot number to ask the
    // card manager about.
    const eKessrinLocation location = GetLocation();
    if (mOptionCards == nullptr ||
        (location != KESSRIN_LOCATION_IO_PORT_1 && location != KESSRIN_LOCATION_IO_PORT_2))
    {
        return false;
    }
    return mOptionCards->GetOptionCardType(KessrinUtils::GetIOPortNumberForKessrinLocation(location)) ==
           nOptionCard::PORTB_KQ_REDUNDANCY_LINK_CARD;
}

void cTouchScreenKessrinStatusManager::PortBCardIDDiscovered(UBYTE slot)
{
    const eKessrinLocation location = GetLocation();
    // Slots count from 0 and locations from 1. A card found in the other port is ignored, and
    // CreateRedundancyAssignments still checks that the card is of the link type.
    if ((location == KESSRIN_LOCATION_IO_PORT_1 && slot == 0) || (location == KESSRIN_LOCATION_IO_PORT_2 && slot == 1))
    {
        CreateRedundancyAssignments();
    }
}

void cTouchScreenKessrinStatusManager::CreateRedundancyAssignments()
{
    if (!IsKQLinkCard())
    {
        return;
    }
    cDiscovery* discovery = cDiscovery::Instance();
    cDiscoveryObjectBase* engine = discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr;
    char source[96];
    // The name counts ports from 1, so slot 0 becomes 01. Without a discovered engine the prefix
    // is left empty.
    std::snprintf(source, sizeof(source), kKQLinkSourceFormat, engine != nullptr ? engine->GetHostPrefix() : "",
                  int(KessrinUtils::GetIOPortNumberForKessrinLocation(GetLocation())) + 1);
    // The linked value arrives as PARAM_REDUNDANCY_MODE, which EntrypointMessage takes before the
    // base class sees it.
    cAudioDriver::QueueLinkCommand(source, PARAMETER_BASE + 1, GetName(), PARAM_REDUNDANCY_MODE, false, true, false);
}
