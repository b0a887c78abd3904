// The option-card manager against the engine's real option-card discovery,
// and the port-B socket-type clients against real socket-type objects named
// as the surface's: the card list row by slot with the card table's objects,
// the sockets sized to the card, a later report replacing its slot's card,
// the types of 128 channels per port, and bad reports traced and dropped.
// Messages are delivered on the test's thread; queued signals by its loop.
#include "Common/OptionCardDiscoveryNetObject.h"
#include "Common/PortBSocketType.h"
#include "Common/TouchScreen/OptionCards/GigaRUVOptionCard.h"
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
#include "Common/TouchScreen/UIManagers/PortBSocketTypeClientManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTextCodec>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Each test starts from the surface's socket types and a linked socket manager, then calls Start
// with the cards it wants in the slots. Start builds the discovery object and the manager, and
// Report sends further reports from the one to the other. Results are read back from the manager's
// card list and, through Present, from the sockets. Delivery and the event loop are pumped by
// hand, so a test can look at the state between the two.
class cOptionCardClientsTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        EnsureQtApplication("OptionCardClientsTest");
        cRegistryWithBuilderFixture::SetUp();
        char name[64];
        // The names count ports from 1, while mSurfaceTypes and the calls under test count from 0:
        // mSurfaceTypes[1] is the object named for port 2.
        for (int port = 1; port <= 2; ++port)
        {
            std::snprintf(name, sizeof(name), cPortBSocketTypeClientManager::kSurfaceNameFormat, port);
            mSurfaceTypes.push_back(std::make_unique<cPortBSocketType>(name));
        }
        // The surface objects already exist here, so the clients have their named counterparts to
        // link to while MakeLinks runs.
        mSockets = std::make_unique<cSocketManager>();
        MakeLinks();
        // Take empties the recorded errors, so whatever was traced while linking does not count
        // against the test.
        mErrors.Take();
    }
    // The option-card manager goes first because it was handed a bare pointer to the socket
    // manager. The objects at the far end of the links follow, and the events still posted are run
    // before the registry underneath is taken down.
    void TearDown() override
    {
        mManager.reset();
        mSockets.reset();
        mDiscovery.reset();
        mSurfaceTypes.clear();
        QCoreApplication::processEvents();
        cRegistryWithBuilderFixture::TearDown();
    }
    static void MakeLinks()
    {
        // Delivering messages can make the builder queue more work, so rounds repeat until it is
        // neither busy nor holding a queue. The bound of 100000 lets a link that cannot be made
        // show up as a failed expectation, not as a test that hangs.
        for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
        {
            DeliverAll();
        }
        // One more delivery picks up what the builder's last step sent, and the event loop then
        // runs the signals that those messages queued.
        DeliverAll();
        QCoreApplication::processEvents();
    }
    // The engine's discovery with the slots' card IDs, then the manager that links to it.
    void Start(const std::vector<UBYTE>& cardIDs)
    {
        // A card's position in the vector is its slot: {3, 26} puts card 3 in slot 0 and card 26
        // in slot 1. An empty vector announces no slots at all.
        mDiscovery = std::make_unique<cOptionCardDiscoveryNetObject>(cUIOptionCardManager::kDiscoveryName,
                                                                     UBYTE(cardIDs.size()), 0, cardIDs.data());
        mManager = std::make_unique<cUIOptionCardManager>(std::string(), nullptr);
        // The socket manager has to be set before the links are made, because the first report
        // arrives during MakeLinks and sizes the sockets.
        mManager->SetSocketManager(mSockets.get());
        // The spy is attached before MakeLinks for the same reason: the signals of the first
        // report would otherwise be missed.
        mDiscoveries = std::make_unique<QSignalSpy>(mManager.get(), &cUIOptionCardManager::PortBCardIDDiscovered);
        MakeLinks();
    }
    // Sends the manager a report as if from the discovery object. The first byte is the number of
    // pairs, and each pair is a slot and a card ID, so {1, 0, 17} puts card 17 in slot 0. The
    // event loop is run before returning, so callers see the finished result.
    void Report(const QByteArray& report)
    {
        Deliver(kLocalConnection, mDiscovery->GetHandle(), mManager->GetHandle(), PARAMETER_BASE, report);
        QCoreApplication::processEvents();
    }
    // How many of a port's inputs and outputs exist.
    std::pair<int, int> Present(int port) const
    {
        // Ports count from 0 here: port 0 is SOCKET_LOCATION_IO_PORT_1. The socket lists may hold
        // sockets the card lacks, which is why the loops count GetExists and not the length of the
        // list.
        const cSocket::eSocketLocation location = cSocket::IOPortToLocation(port);
        int inputs = 0;
        int outputs = 0;
        for (const cSocket* socket : mSockets->GetSockets(location, cSocket::DIRECTION_INPUT))
        {
            inputs += socket->GetExists() ? 1 : 0;
        }
        for (const cSocket* socket : mSockets->GetSockets(location, cSocket::DIRECTION_OUTPUT))
        {
            outputs += socket->GetExists() ? 1 : 0;
        }
        return {inputs, outputs};
    }

    std::vector<std::unique_ptr<cPortBSocketType>> mSurfaceTypes;
    std::unique_ptr<cSocketManager> mSockets;
    std::unique_ptr<cOptionCardDiscoveryNetObject> mDiscovery;
    std::unique_ptr<cUIOptionCardManager> mManager;
    // Null until Start has run. It records one entry per discovered slot.
    std::unique_ptr<QSignalSpy> mDiscoveries;
};

TEST_F(cOptionCardClientsTest, TheEnginesReportGivesEachSlotItsCardAndSizesItsSockets)
{
    Start({3, 26});
    QQmlObjectListModel<cOptionCard>* const cards = mManager->GetCardList();
    ASSERT_EQ(cards->count(), 2);
    EXPECT_EQ(mManager->property("optionCards").value<QQmlObjectListModelBase*>(), cards);
    EXPECT_EQ(mManager->GetOptionCardType(0), nOptionCard::RUV);
    EXPECT_STREQ(cards->at(0)->GetName(), "RUV Option Card, Port 1");
    EXPECT_NE(mManager->GetRUVOptionCard(0), nullptr);
    // Card 26 has no net object class of its own, so its row holds the plain "No Option Card"
    // object, yet its type is still reported. Code that wants to know the card must ask for the
    // type, not the object's name.
    EXPECT_EQ(mManager->GetOptionCardType(1), nOptionCard::MADI_MK2);
    EXPECT_STREQ(cards->at(1)->GetName(), "No Option Card, Port 2");
    // The model's "name" role gives the text for display, which is not the net object's name that
    // GetName returns.
    EXPECT_EQ(cards->data(cards->index(1), cards->roleForName("name")).toString(), QStringLiteral("Tessmar"));
    EXPECT_EQ(Present(0), std::make_pair(64, 64));
    EXPECT_EQ(Present(1), std::make_pair(128, 128));
    // One signal per slot, in slot order, with the slot as its argument.
    ASSERT_EQ(mDiscoveries->count(), 2);
    EXPECT_EQ(mDiscoveries->at(0).at(0).value<UBYTE>(), 0);
    EXPECT_EQ(mDiscoveries->at(1).at(0).value<UBYTE>(), 1);
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(cOptionCardClientsTest, TheCardTableChoosesEachCardsObjectAndType)
{
    // Object and type are chosen separately. IDs 17 and 25 share the GigaRUV object but differ in
    // type, 46 gets a Dante object with the type NO_OPTION_CARD, and 8 keeps its type without an
    // object of its own. An ID that is not in the table, such as 99, gets neither.
    const struct
    {
        UBYTE mCardID;
        const char* mObject;
        nOptionCard::eType mType;
    } cases[] = {
        {17, "GigaRUV Option Card, Port 1", nOptionCard::GIGA_RUV},
        {25, "GigaRUV Option Card, Port 1", nOptionCard::FIBRE_RUV},
        {36, "Dante Option Card, Port 1", nOptionCard::DANTE_128},
        {45, "Dante Option Card, Port 1", nOptionCard::DANTE_64},
        {46, "Dante Option Card, Port 1", nOptionCard::NO_OPTION_CARD},
        {8, "No Option Card, Port 1", nOptionCard::ETHERSOUND},
        {30, "No Option Card, Port 1", nOptionCard::AES_XLR_TWO_IN_THREE_OUT},
        {99, "No Option Card, Port 1", nOptionCard::NO_OPTION_CARD},
    };
    Start({0});
    for (const auto& card : cases)
    {
        Report(QByteArray(1, char(1)) + char(0) + char(card.mCardID));
        // Each report replaces the card of the one before it, so the list stays at one row. The ID
        // is cast to int because a UBYTE would be printed as a character.
        ASSERT_EQ(mManager->GetCardList()->count(), 1) << int(card.mCardID);
        EXPECT_STREQ(mManager->GetOptionCard(0)->GetName(), card.mObject) << int(card.mCardID);
        EXPECT_EQ(mManager->GetOptionCardType(0), card.mType) << int(card.mCardID);
    }
    // The AES card: 4 inputs and 6 outputs exist, and they are AES.
    Report(QByteArray(1, char(1)) + char(0) + char(30));
    EXPECT_EQ(Present(0), std::make_pair(4, 6));
    // Index 3 is the last of the card's four inputs.
    EXPECT_TRUE(mSockets->GetSocket(cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::Input, 3)->IsAES());
}

TEST_F(cOptionCardClientsTest, ALaterReportReplacesItsSlotsCardOnceTheOldOnesDriversAreGone)
{
    Start({3, 34});
    // The QPointer does not keep the card alive; it turns null when the card is deleted, so it can
    // be asked safely after the replacement.
    QPointer<cOptionCard> first = mManager->GetOptionCard(1);
    ASSERT_FALSE(first.isNull());
    Report(QByteArray(1, char(1)) + char(1) + char(42));
    EXPECT_EQ(mManager->GetCardList()->count(), 2) << "two rows, one per slot";
    // The old card may already be deleted or still be waiting for deletion. What must not happen
    // is that it is still registered while its successor takes over the slot.
    EXPECT_FALSE(first.isNull() ? first->IsRegistered() : false) << "the old card's net object went first";
    ASSERT_NE(mManager->GetOptionCard(1), first.data());
    EXPECT_TRUE(mManager->GetOptionCard(1)->IsRegistered());
    // The name leads to the new card's handle, so messages addressed by that name reach the card
    // now in the slot.
    EXPECT_EQ(gRegistryRouter->GetHandle("Dante Option Card, Port 2"), mManager->GetOptionCard(1)->GetHandle());
    EXPECT_EQ(mManager->GetOptionCardType(0), nOptionCard::RUV) << "the other slot keeps its card";
    // A Dante card is no RUV card.
    EXPECT_EQ(mManager->GetRUVOptionCard(1), nullptr);
    // Asking for a RUV card where another kind sits returns null and traces once, so callers have
    // to check the result.
    EXPECT_EQ(mErrors.Count("Option card is not RUV"), 1);
}

TEST_F(cOptionCardClientsTest, AKQLinkCardLeavesTheSocketsAloneAndASlotReportedFirstKeepsItsRow)
{
    Start({});
    // A slot that has no row yet answers with NO_OPTION_CARD, so the type can be asked before any
    // report.
    EXPECT_EQ(mManager->GetOptionCardType(0), nOptionCard::NO_OPTION_CARD);
    Report(QByteArray(1, char(1)) + char(1) + char(27));
    // Only slot 1 was reported, yet there are two rows: row 0 is filled with an empty card so that
    // the row number stays equal to the slot number.
    ASSERT_EQ(mManager->GetCardList()->count(), 2);
    EXPECT_EQ(mManager->GetOptionCardType(1), nOptionCard::PORTB_KQ_REDUNDANCY_LINK_CARD);
    EXPECT_EQ(mManager->GetOptionCardType(0), nOptionCard::NO_OPTION_CARD);
    EXPECT_EQ(Present(1), std::make_pair(0, 0)) << "not sized";
    // Only the card of slot 0 made it: DestroyDrivers releases it and the manager.
    mManager->DestroyDrivers();
    EXPECT_FALSE(mManager->IsRegistered());
    // DestroyDrivers ends the registrations but leaves the card objects in the list, so they can
    // still be asked here.
    EXPECT_FALSE(mManager->GetOptionCard(0)->IsRegistered());
    EXPECT_FALSE(mManager->GetOptionCard(1)->IsRegistered());
}

TEST_F(cOptionCardClientsTest, BadReportsAreTracedAndLeaveTheListAsItWas)
{
    Start({3});
    mErrors.Take();
    // The only slots are 0 and 1, so slot 2 is the first one out of range.
    Report(QByteArray(1, char(1)) + char(2) + char(3));
    EXPECT_EQ(mErrors.Count("Port out of range"), 1);
    // Two pairs announced, one and a half there; and nothing at all.
    Report(QByteArray(1, char(2)) + char(0) + char(26) + char(1));
    Report(QByteArray());
    // The first report announces two pairs and so needs 1 + 2 * 2 = 5 bytes, but has 4. The empty
    // one lacks even its count. Both leave the same trace, hence 2.
    EXPECT_EQ(mErrors.Count("shorter than its"), 2) << mErrors.Take();
    ASSERT_EQ(mManager->GetCardList()->count(), 1);
    // The short report held one complete pair, slot 0 with card 26. The type is still RUV, so a
    // short report is dropped whole and not applied as far as it goes.
    EXPECT_EQ(mManager->GetOptionCardType(0), nOptionCard::RUV);
}

TEST_F(cOptionCardClientsTest, AGigaRUVFormatChangeRefreshesThePortsSockets)
{
    Start({17});
    auto* const card = qobject_cast<cGigaRUVOptionCard*>(mManager->GetOptionCard(0));
    ASSERT_NE(card, nullptr);
    // One socket of the port stands for the rest in watching the refresh.
    cSocket* const socket = mSockets->GetSocket(cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::Input, 0);
    QSignalSpy kessrin(socket, &cSocket::IsKessrinSocketChanged);
    Deliver(kLocalConnection, 0x4001, card->GetHandle(), cGigaRUVOptionCard::kTxFormatParameter, QByteArray(1, char(2)));
    // The card stores the format during delivery, before the event loop runs; only the refresh of
    // the sockets is queued.
    EXPECT_EQ(card->GetTxFormat(), GIGA_RUV_TX_FORMAT_2);
    EXPECT_EQ(kessrin.count(), 0) << "the change reaches the manager on its own thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(kessrin.count(), 1);
    // The same format again changes nothing.
    Deliver(kLocalConnection, 0x4001, card->GetHandle(), cGigaRUVOptionCard::kTxFormatParameter, QByteArray(1, char(2)));
    QCoreApplication::processEvents();
    EXPECT_EQ(kessrin.count(), 1);
}

TEST_F(cOptionCardClientsTest, TheSurfacesSocketTypesReachTheSocketsOfBothPorts)
{
    cPortBSocketTypeClientManager* const types = mSockets->GetPortBSocketTypeClientManager();
    ASSERT_NE(types, nullptr);
    QSignalSpy changed(types, &cPortBSocketTypeClientManager::InputSocketTypeChanged);
    // Channel 127 is the last of the 128, and the two ports are set in reverse order, so a mix-up
    // of ports or an offset by one would show.
    mSurfaceTypes[1]->SetInputSocketType(127, INPUT_SOCKET_DELUXE_MIC_PREAMP);
    mSurfaceTypes[0]->SetInputSocketType(5, INPUT_SOCKET_REMOTE_PREAMP);
    DeliverAll();
    EXPECT_EQ(types->GetInputSocketType(1, 127), 0) << "stored on the GUI thread";
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(types->GetInputSocketType(1, 127), UBYTE(INPUT_SOCKET_DELUXE_MIC_PREAMP));
    EXPECT_EQ(types->GetInputSocketType(0, 5), UBYTE(INPUT_SOCKET_REMOTE_PREAMP));
    EXPECT_EQ(mSockets->GetSocket(cSocket::SOCKET_LOCATION_IO_PORT_2, cSocket::Input, 127)->GetInputSocketType(),
              UBYTE(INPUT_SOCKET_DELUXE_MIC_PREAMP));
    // A type without its byte, and a method past the channels: neither changes a type.
    const UWORD client = gRegistryRouter->GetHandle("TouchScreen Port B Plus Socket Type, 01");
    mErrors.Take();
    // A parameter message without data has no type to store, so it is traced and dropped.
    Deliver(kLocalConnection, mSurfaceTypes[0]->GetHandle(), client, UWORD(PARAMETER_BASE + 6));
    // The channels take the methods PARAMETER_BASE + 0 to + 127, so + 0x80 (128) is the first past
    // them. It does not add to the missing-byte trace counted below.
    Deliver(kLocalConnection, mSurfaceTypes[0]->GetHandle(), client, UWORD(PARAMETER_BASE + 0x80), QByteArray(1, char(3)));
    QCoreApplication::processEvents();
    EXPECT_EQ(mErrors.Count("without its byte, dropped"), 1) << mErrors.Take();
    // Still the two changes from before: neither bad message announced anything.
    EXPECT_EQ(changed.count(), 2);
    mSockets->DestroyDrivers();
    EXPECT_EQ(gRegistryRouter->GetHandle("TouchScreen Port B Plus Socket Type, 01"), kNoHandle);
}

TEST(cNetworkSettingsTextTest, SettingsAreCutOnTheirEncodedBytesNeverInsideACharacter)
{
    QTextCodec* const before = QTextCodec::codecForLocale();
    // The expected bytes are UTF-8, so the locale's codec is fixed to it whatever the machine
    // uses. The setting is process-wide, which is why the old codec is put back at the end.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    // With a limit of 15 bytes and two bytes per umlaut, "Bühne-Links-Ä" takes exactly 15 and is
    // kept to there. "Bühne-Linksä" takes 14, and the next "ä" would need bytes 15 and 16, so the
    // result stops at 14 bytes and not in the middle of a character.
    const struct
    {
        QString mText;
        QByteArray mBytes;
    } cases[] = {
        {QStringLiteral("192.168.100.200"), "192.168.100.200"},
        {QStringLiteral("192.168.100.200.17"), "192.168.100.200"},
        {QString::fromUtf8("Bühne-Links-Äußen"), QByteArray("B\xC3\xBChne-Links-\xC3\x84")},
        {QString::fromUtf8("Bühne-Linksää"), QByteArray("B\xC3\xBChne-Links\xC3\xA4")},
    };
    for (const auto& text : cases)
    {
        EXPECT_EQ(cUINetworkSettingsManager::LocalBytes(text.mText, 15), text.mBytes) << text.mText.toStdString();
    }
    QTextCodec::setCodecForLocale(before);
}

// What the network page may send: each unfit field refused with its own text, the first in page
// order; with DHCP only the name counts, as the unit ignores the addresses then.
TEST(cNetworkSettingsTextTest, UnfitSettingsAreRefusedWithTheTextOfTheFirstUnfitField)
{
    const QString address = QStringLiteral("IP Address is not an address: four numbers from 0 to 255 with dots between");
    const QString mask = QStringLiteral("Subnet Mask is not an address: four numbers from 0 to 255 with dots between");
    const QString holes = QStringLiteral("Subnet Mask is not contiguous: all its ones come before its zeros");
    const QString gateway = QStringLiteral("Gateway is not an address: four numbers from 0 to 255 with dots between");
    const QString empty = QStringLiteral("Unit Name is empty");
    const QString longName = QStringLiteral("Unit Name is longer than 16 characters");
    const struct
    {
        bool mDHCP;
        const char* mAddress;
        const char* mMask;
        const char* mGateway;
        const char* mName;
        // An empty text means that the settings are accepted.
        QString mRefusal;
    } cases[] = {
        {false, "192.168.1.10", "255.255.255.0", "192.168.1.1", "Stage Left", QString()},
        {false, "0.0.0.0", "255.255.255.255", "255.255.255.255", "A", QString()},
        {false, "10.0.0.1", "0.0.0.0", "10.0.0.254", "Exactly16Letters", QString()},
        {false, "192.168.1", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, "192.168.1.256", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, "192.168.1.1.5", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, "192.168.01a.1", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, " 192.168.1.1", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, "192..1.1", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, "", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, "-1.2.3.4", "255.255.255.0", "192.168.1.1", "Stage", address},
        {false, "192.168.1.10", "255.255.0", "192.168.1.1", "Stage", mask},
        {false, "192.168.1.10", "255.0.255.0", "192.168.1.1", "Stage", holes},
        {false, "192.168.1.10", "255.255.255.1", "192.168.1.1", "Stage", holes},
        {false, "192.168.1.10", "0.255.255.255", "192.168.1.1", "Stage", holes},
        {false, "192.168.1.10", "255.255.255.0", "gateway", "Stage", gateway},
        {false, "192.168.1", "255.0.255.0", "x", "", address},
        {false, "192.168.1.10", "255.255.255.0", "192.168.1.1", "", empty},
        {false, "192.168.1.10", "255.255.255.0", "192.168.1.1", "   ", empty},
        {false, "192.168.1.10", "255.255.255.0", "192.168.1.1", "Seventeen Letters", longName},
        {true, "", "", "", "Stage", QString()},
        {true, "not an address", "255.0.255.0", "", "Stage", QString()},
        {true, "", "", "", "", empty},
    };
    for (const auto& entry : cases)
    {
        EXPECT_EQ(cUINetworkSettingsManager::Refusal(entry.mDHCP, QString::fromLatin1(entry.mAddress),
                                                     QString::fromLatin1(entry.mMask),
                                                     QString::fromLatin1(entry.mGateway),
                                                     QString::fromLatin1(entry.mName)),
                  entry.mRefusal)
            << entry.mAddress << " " << entry.mMask << " " << entry.mGateway << " \"" << entry.mName << "\"";
    }
}

// A refused Apply sends nothing and returns the refusal; without a unit the page is told so.
TEST(cNetworkSettingsTextTest, ApplyWithoutAUnitSendsNothingAndSaysWhy)
{
    cUINetworkSettingsManager manager(nullptr, false);
    QSignalSpy changed(&manager, &cUINetworkSettingsManager::networkSettingsChanged);
    // The fields are checked before the console is looked for, so an unfit address is reported
    // even where nothing could be sent. The second call has fit fields and gets as far as the
    // missing console.
    EXPECT_EQ(manager.applySettings(false, QStringLiteral("192.168.1"), QStringLiteral("255.255.255.0"),
                                    QStringLiteral("192.168.1.1"), QStringLiteral("Stage")),
              QStringLiteral("IP Address is not an address: four numbers from 0 to 255 with dots between"));
    EXPECT_EQ(manager.applySettings(false, QStringLiteral("192.168.1.10"), QStringLiteral("255.255.255.0"),
                                    QStringLiteral("192.168.1.1"), QStringLiteral("Stage")),
              QStringLiteral("No console to send the settings to"));
    EXPECT_EQ(changed.count(), 0);
}
} // namespace
