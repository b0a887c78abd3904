#pragma once

// Which card is fitted in each of the stage box's two I/O port slots: net
// object "UI Option Card Manager", linked to the engine's option-card
// discovery, whose report names each slot's card ID. The report arrives on
// the message thread and is only handed over by a queued signal; on the GUI
// thread the manager makes the slot's card object, keeps it at the slot's row
// of the card list (optionCards), sizes the port's sockets and announces the
// slot. The list keeps one row per slot once filled: a slot reported before
// the one below it gets an empty card below, and a later report for a slot
// replaces its card, the old one's drivers going first. Made by the UI
// manager holder on the GUI thread under the message-poll lock, no parent;
// DestroyDrivers before it is deleted.
#include "Common/TouchScreen/OptionCards/OptionCard.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

#include <string>

class cRUVOptionCard;
class cSocketManager;

class cUIOptionCardManager : public QObject, public cNetObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* optionCards READ GetOptionCards CONSTANT)

public:
    static constexpr const char* kName = "UI Option Card Manager";
    static constexpr const char* kDiscoveryName = "Stagebox Option Card Discovery";
    static constexpr UBYTE kNumberOfSlots = 2;
    static constexpr UWORD kReportParameter = 0x1000;

    // The discovery object behind the engine's prefix; the first form reads the prefix.
    explicit cUIOptionCardManager(QObject* parent = nullptr);
    cUIOptionCardManager(const std::string& stageBoxPrefix, QObject* parent);
    ~cUIOptionCardManager() override;

    void CreateStaticAssignments();
    void DestroyDrivers();

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;

    // GUI thread. Null for a port of 2 or more or a slot not yet reported.
    cOptionCard* GetOptionCard(UBYTE port) const;
    // Null, with "Option card is not RUV", unless the port holds an RUV card.
    cRUVOptionCard* GetRUVOptionCard(UBYTE port) const;
    nOptionCard::eType GetOptionCardType(UBYTE port) const;
    QQmlObjectListModel<cOptionCard>* GetCardList() const { return mCards; }
    QQmlObjectListModelBase* GetOptionCards() const { return mCards; }
    // Sockets sized here go to this manager; without one, to the holder's.
    void SetSocketManager(cSocketManager* sockets) { mSocketManager = sockets; }

signals:
    void PortBCardIDDiscovered(UBYTE Port);
    void PrivateReportOptionCardIDReceived(UBYTE Port, UBYTE OptionCardID);
    void NotifyGigaRUVOptionCardTxFormatChanged(UBYTE Port);

private slots:
    void OptionCardIDReceived(UBYTE Port, UBYTE OptionCardID);
    void GigaRUVOptionCardTxFormatChanged(UBYTE Port);

private:
    // The card object of a card ID, by the card table.
    cOptionCard* MakeCard(UBYTE slot, UBYTE cardID) const;
    cSocketManager* Sockets() const;

    std::string mStageBoxPrefix;
    QQmlObjectListModel<cOptionCard>* mCards;
    cSocketManager* mSocketManager = nullptr;
};
