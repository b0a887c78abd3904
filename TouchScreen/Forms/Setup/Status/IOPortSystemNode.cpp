/*
 * Follows the card in one I/O slot and shapes the slot's node to match. A discovery signal leads
 * to UpdateIOPortType, which on a change of type renames the node, lists the link pair and queues
 * the engine links for a RUV card, and adds the expander pairs. Engine reports come in through
 * EntrypointMessage, which posts them on to the slots here or to the link row. The transmit format
 * and the presence of the hubs together decide the subtitle.
 */
#include "TouchScreen/Forms/Setup/Status/IOPortSystemNode.h"

#include "Common/TouchScreen/KessrinUtils.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Status/KQSystemNode.h"

#include <cstdio>

namespace
{
bool IsRUVCard(nOptionCard::eType type)
{
    return type == nOptionCard::GIGA_RUV || type == nOptionCard::FIBRE_RUV;
}

QString CardName(nOptionCard::eType type)
{
    return cOptionCard::GetOptionCardName(type, 0);
}

// The RUV status object's parameters and this node's, as the builder links them.
struct sRUVLink
{
    UWORD mSource;
    UWORD mOwn;
    bool mFibreOnly;
};
// The source numbers do not follow the order of this node's own: source 4 feeds the transmit
// format and source 2 the mode switch, which is linked for a fibre card only.
constexpr sRUVLink kRUVLinks[] = {
    {PARAMETER_BASE + 0, cIOPortSystemNode::PARAM_LINK_A, false},
    {PARAMETER_BASE + 1, cIOPortSystemNode::PARAM_LINK_B, false},
    {PARAMETER_BASE + 4, cIOPortSystemNode::PARAM_TX_FORMAT, false},
    {PARAMETER_BASE + 2, cIOPortSystemNode::PARAM_MODE_SWITCH, true},
};
} // namespace

cIOPortSystemNode::cIOPortSystemNode(UBYTE port, const char* netObjectName, cTouchScreenKessrinStatusManager* manager,
                                     cUIOptionCardManager* optionCards, QObject* parent)
    : cNonKQSystemNode(QStringLiteral("I/O Port %1").arg(port + 1), CardName(nOptionCard::NO_OPTION_CARD),
                       netObjectName, parent),
      mPort(port), mManager(manager), mOptionCards(optionCards)
{
    if (mOptionCards != nullptr)
    {
        connect(mOptionCards, &cUIOptionCardManager::PortBCardIDDiscovered, this, &cIOPortSystemNode::UpdateIOPortType);
    }
    // The product and presence of either hub can change the subtitle, so both hubs are followed.
    // The calls are queued and run from the event loop, not inside the manager's own update.
    for (UBYTE hub : {UBYTE(cKessrinStatusManager::PRIMARY_HUB), UBYTE(cKessrinStatusManager::SECONDARY_HUB)})
    {
        if (cKessrinDeviceStatus* const status = mManager != nullptr ? mManager->GetDeviceStatusObject(hub) : nullptr)
        {
            connect(status, &cKessrinDeviceStatus::BoardIdChanged, this, &cIOPortSystemNode::UpdateDescription,
                    Qt::QueuedConnection);
            connect(status, &cKessrinDeviceStatus::PresentChanged, this, &cIOPortSystemNode::UpdateDescription,
                    Qt::QueuedConnection);
        }
    }
    // A card discovered before the connection above sends this node no signal, so the present type
    // is taken at once.
    UpdateIOPortType(port);
}

nOptionCard::eType cIOPortSystemNode::CardTypeReported() const
{
    const cUIOptionCardManager* const cards = mOptionCards.data();
    // A manager that has been released reads as an empty slot.
    return cards != nullptr ? cards->GetOptionCardType(mPort) : nOptionCard::NO_OPTION_CARD;
}

void cIOPortSystemNode::UpdateIOPortType(UBYTE port)
{
    // The node of each port hears the same signal, so ports other than its own are dropped.
    if (port != mPort)
    {
        return;
    }
    const nOptionCard::eType type = CardTypeReported();
    // A repeated discovery of the same card ends here; going on would queue the links and add the
    // expander nodes a second time.
    if (type == mCardType)
    {
        return;
    }
    mCardType = type;
    setSubtitle(CardName(type));
    if (IsRUVCard(type))
    {
        // Made for the first RUV card and kept from then on; a later RUV card uses the same row.
        if (mStatus1 == nullptr)
        {
            // The entry point reads the slot under the poll lock.
            cSyscallMessagesPollLocker pollLock;
            mStatus1 = new cStatus(QStringLiteral("gigaRUV"), QStringLiteral("A"), QStringLiteral("B"),
                                   cScreen::HOME_SCREEN_STATE, this, QStringLiteral("went down"),
                                   QStringLiteral("recovered"), true);
        }
        AddStatus(mStatus1);
        // Comes after the slot is filled, because the entry point drops link reports while it is
        // null.
        CreateStatusAssignments(0);
    }
    if (IsRUVCard(type) || type == nOptionCard::KQ_LINK)
    {
        // The step of two and the primary + 1 below rely on the enum placing each secondary
        // directly after its primary.
        for (int primary = cKessrinStatusManager::KQ_1_PRIMARY; primary <= cKessrinStatusManager::KQ_4_PRIMARY;
             primary += 2)
        {
            auto* const node = new cKQSystemNode(mManager, cKessrinStatusManager::eKessrinDevice(primary), this);
            node->AddChainedChild(
                new cKQSystemNode(mManager, cKessrinStatusManager::eKessrinDevice(primary + 1), node));
            AddChild(node);
        }
    }
    // Whether the port shows at all follows its card.
    emit visibleChanged();
}

void cIOPortSystemNode::CreateStatusAssignments(UBYTE remove)
{
    const nOptionCard::eType type = CardTypeReported();
    if (!IsRUVCard(type))
    {
        return;
    }
    char source[64];
    // The engine's name counts ports from 1, so mPort 0 links to "Port B Giga RUV Status - Port
    // 1". A fibre card uses the same source name.
    snprintf(source, sizeof(source), "Port B Giga RUV Status - Port %d", mPort + 1);
    for (const sRUVLink& link : kRUVLinks)
    {
        if (!link.mFibreOnly || type == nOptionCard::FIBRE_RUV)
        {
            QueueStatusLink(source, link.mSource, link.mOwn, remove != 0);
        }
    }
}

void cIOPortSystemNode::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method != PARAM_LINK_A && method != PARAM_LINK_B && method != PARAM_MODE_SWITCH && method != PARAM_TX_FORMAT)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    // Each of the four reports is read as a single byte, so one length check serves them all.
    if (!HasPayload(message, 1))
    {
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (method == PARAM_MODE_SWITCH)
    {
        QMetaObject::invokeMethod(this, "setFibreRUVModeSwitch", Qt::QueuedConnection, Q_ARG(int, value));
        return;
    }
    if (method == PARAM_TX_FORMAT)
    {
        QMetaObject::invokeMethod(this, "setTxFormat", Qt::QueuedConnection, Q_ARG(int, value));
        return;
    }
    // Delivery holds the poll lock, under which the slot is filled.
    if (mStatus1 == nullptr)
    {
        DEBUG_ERR_TRACE("%s: link report before any RUV card: dropped", GetNetObjectName());
        return;
    }
    QMetaObject::invokeMethod(mStatus1, method == PARAM_LINK_A ? "setStatusAFromBool" : "setStatusBFromBool",
                              Qt::QueuedConnection, Q_ARG(bool, value != 0));
}

// Names the link pair after the mode, or in convert mode takes it off the list and says so in the
// description. A mode outside 1..3 changes nothing, nor does any mode before the first RUV card.
void cIOPortSystemNode::setFibreRUVModeSwitch(int mode)
{
    if (mStatus1 == nullptr)
    {
        return;
    }
    switch (mode)
    {
    case GIGA_RUV_MODE:
    case FIBRE_RUV_MODE:
        setDescription(QString());
        mStatus1->setName(mode == GIGA_RUV_MODE ? QStringLiteral("gigaRUV") : QStringLiteral("fibreRUV"));
        AddStatus(mStatus1);
        break;
    case CONVERT_MODE:
        setDescription(QStringLiteral("fibreRUV convert"));
        RemoveStatus(mStatus1);
        break;
    default:
        break;
    }
}

void cIOPortSystemNode::setTxFormat(int format)
{
    mTxFormat = format;
    UpdateDescription();
}

void cIOPortSystemNode::UpdateDescription()
{
    const QString card = CardName(mCardType);
    if (mTxFormat != kKessrinTxFormat)
    {
        setSubtitle(card);
        return;
    }
    QString hub;
    {
        // One lock covers presence and product, so both come from the same stored state. It ends
        // with the block, before the subtitle is set.
        cSyscallMessagesPollLocker pollLock;
        const cTouchScreenKessrinStatusManager* const manager = mManager.data();
        if (manager != nullptr)
        {
            const bool primary = manager->GetDeviceStatus(cKessrinStatusManager::PRIMARY_HUB).mPresent;
            const bool secondary = manager->GetDeviceStatus(cKessrinStatusManager::SECONDARY_HUB).mPresent;
            // A hub is named only when exactly one of the two is present. With both or neither the
            // name stays empty and the subtitle ends after the colon, as in "card : ".
            if (primary != secondary)
            {
                hub = KessrinUtils::GetKQUnitTypeString(manager->GetAudioRackProductType(
                    primary ? cKessrinStatusManager::PRIMARY_HUB : cKessrinStatusManager::SECONDARY_HUB));
            }
        }
    }
    setSubtitle(QStringLiteral("%1 : %2").arg(card, hub));
}

void cIOPortSystemNode::SetEditorOffline(bool offline)
{
    // The row outlives the card it was made for, so on the way back online it is listed only if
    // the present card is a RUV card.
    if (mStatus1 != nullptr)
    {
        if (offline)
        {
            RemoveStatus(mStatus1);
        }
        else if (IsRUVCard(mCardType))
        {
            AddStatus(mStatus1);
            mStatus1->ResetSideA();
            mStatus1->ResetSideB();
        }
    }
    if (!offline)
    {
        clearMessages();
    }
    cSystemNode::SetEditorOffline(offline);
}
