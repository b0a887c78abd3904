// The touch screen's expander status manager with a real registry: the position objects' signals, the
// socket updates queued to the manager's thread (old range first, then new), the redundancy mode and
// the hub query, and the redundancy link to a real KQ link card.
#include "Common/KessrinStatusManagerParent.h"
#include "Common/PortBPlusKQ.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/TouchScreen/TouchScreenKessrinStatusManager.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIOptionCardManager.h"
#include "Common/USBManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// The manager notifies this parent of status changes. The bodies are empty and the status comes by
// non-const reference, so it passes through unaltered and the tests see just the manager's own
// handling.
class cParent : public cKessrinStatusManagerParent
{
public:
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation,
                                     cKessrinStatusManager::sKessrinDeviceStatus&) override
    {
    }
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation,
                                    cKessrinStatusManager::sKessrinDeviceStatus&) override
    {
    }
};

// Filled as an aggregate, in field order: {true, 1, {1, 3, 0, 0}, 16, 8, 1} is a present device
// with board 1, cards 1 and 3 in its first two slots, inputs from 16, outputs from 8 and product
// 1. A field added in the middle would shift the values in those calls.
struct sStatus
{
    bool mPresent = true;
    UBYTE mBoardID = 1;
    std::vector<UBYTE> mCards = {0, 0, 0, 0};
    UBYTE mFirstInput = 0;
    UBYTE mFirstOutput = 0;
    UBYTE mProductType = 1;
};

QByteArray StatusMessage(const sStatus& s)
{
    // Bytes not set below stay zero. The card loop reads four entries without a check, so a test
    // must give mCards at least four.
    QByteArray bytes(32, 0);
    bytes[9] = char(s.mPresent ? 1 : 0);
    bytes[10] = char(s.mBoardID);
    for (int card = 0; card < 4; ++card)
    {
        bytes[22 + card] = char(s.mCards[size_t(card)]);
    }
    bytes[29] = char(s.mFirstInput);
    bytes[30] = char(s.mFirstOutput);
    bytes[31] = char(s.mProductType);
    return bytes;
}

// The manager is given raw pointers to mParent, mSockets and mOptionCards, so these must outlive
// it; it is declared after them and TearDown resets it first.
class cTouchScreenExpanderStatusTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryWithBuilderFixture::SetUp();
        // A net object: made once the registry is there.
        mOptionCards = std::make_unique<cUIOptionCardManager>(std::string(), nullptr);
        mOptionCards->SetSocketManager(&mSockets);
        // Input indexes run from 0 to 39 and output indexes from 0 to 19. The sockets are added
        // before the manager is made, because the loop below connects to whatever GetSockets
        // returns at that point.
        mSockets.AddSockets(cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::DIRECTION_INPUT, 40);
        mSockets.AddSockets(cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::DIRECTION_OUTPUT, 20);
        mManager = std::make_unique<cTouchScreenKessrinStatusManager>(
            &mParent, cKessrinStatusManager::KESSRIN_LOCATION_IO_PORT_1, "TouchScreen StageBox Port B Kessrin Status Manager, 1",
            QList<cSocket::eSocketLocation>{cSocket::SOCKET_LOCATION_IO_PORT_1}, &mSockets, mOptionCards.get());
        // Each socket update, in the order they come.
        for (cSocket::eDirection direction : {cSocket::DIRECTION_INPUT, cSocket::DIRECTION_OUTPUT})
        {
            for (cSocket* socket : mManager->GetSockets(direction))
            {
                QObject::connect(socket, &cSocket::kessrinDeviceChanged, [this, socket] {
                    // Direction and index are packed into one number: input 16 is recorded as 16,
                    // output 8 as 108. The card is read when the signal fires, so the record shows
                    // what a listener would find at that moment.
                    mUpdates.push_back({socket->GetDirection() * 100 + socket->GetIndex(), socket->GetCardId()});
                });
            }
        }
    }
    void TearDown() override
    {
        // The manager goes before the option cards it points to. Calls still queued are then run
        // while the registry exists, and the registry goes last because the net objects need it.
        mManager.reset();
        mOptionCards.reset();
        QCoreApplication::processEvents();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The engine's card report for one slot, as the option-card discovery sends it.
    void ReportCard(UBYTE slot, UBYTE cardID)
    {
        // The payload is three bytes: 1, the slot and the card. Events are processed before
        // returning, so queued reactions to the report have run when the test goes on.
        Deliver(kLocalConnection, 0x4004, mOptionCards->GetHandle(), PARAMETER_BASE,
                QByteArray(1, char(1)) + char(slot) + char(cardID));
        QCoreApplication::processEvents();
    }
    void SendStatus(UBYTE position, const sStatus& status)
    {
        // The position travels in the parameter number, not in the payload. Events are
        // deliberately not processed here, so a test can look at the state between the message and
        // the queued socket update.
        Deliver(kLocalConnection, 0x4003, mManager->GetHandle(), UWORD(PARAMETER_BASE + position), StatusMessage(status));
    }
    cSocket* Input(int index) const { return mSockets.GetSocket(cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::DIRECTION_INPUT, index); }
    cSocket* Output(int index) const { return mSockets.GetSocket(cSocket::SOCKET_LOCATION_IO_PORT_1, cSocket::DIRECTION_OUTPUT, index); }
    // The updates of a range of sockets (output indexes from 100), as (socket, card) pairs.
    static std::vector<std::pair<int, int>> Range(int first, int count, int card)
    {
        // Range(100, 8, 2) gives {100, 2} to {107, 2}, the first eight outputs with card 2.
        std::vector<std::pair<int, int>> range;
        for (int socket = first; socket < first + count; ++socket)
        {
            range.push_back({socket, card});
        }
        return range;
    }

    cParent mParent;
    cSocketManager mSockets{nullptr, cSocketManager::NO_SOCKETS};
    std::unique_ptr<cUIOptionCardManager> mOptionCards;
    std::unique_ptr<cTouchScreenKessrinStatusManager> mManager;
    std::vector<std::pair<int, int>> mUpdates;
};

TEST_F(cTouchScreenExpanderStatusTest, AKQ168MarksItsSocketsByCardOnlyOnceTheQueuedUpdateRuns)
{
    cKessrinDeviceStatus* position = mManager->GetDeviceStatusObject(2);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(mManager->GetDeviceStatusObject(10), nullptr);
    QSignalSpy present(position, &cKessrinDeviceStatus::PresentChanged);
    QSignalSpy board(position, &cKessrinDeviceStatus::BoardIdChanged);
    QSignalSpy cards(position, &cKessrinDeviceStatus::IOCardsChanged);
    // With 8 inputs and 4 outputs to a slot, card 1 covers inputs 16-23 and outputs 8-11, and card
    // 3 covers inputs 24-31 and outputs 12-15. Input 32 and output 16 are the first sockets past
    // the device.
    SendStatus(2, sStatus{true, 1, {1, 3, 0, 0}, 16, 8, 1});
    ASSERT_EQ(present.count(), 1);
    EXPECT_TRUE(present[0][0].toBool());
    ASSERT_EQ(board.count(), 1);
    EXPECT_EQ(board[0][0].value<cKessrinStatusManager::eAudioRackProductType>(),
              cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ168)
        << "the new device's product type, not the one stored before it";
    ASSERT_EQ(cards.count(), 1);
    EXPECT_EQ(cards[0][0].value<QList<unsigned char>>(), (QList<unsigned char>{1, 3, 0, 0}));
    EXPECT_TRUE(mUpdates.empty()) << "the sockets change on the manager's thread, later";

    QCoreApplication::processEvents();
    EXPECT_TRUE(Input(16)->GetExists());
    EXPECT_EQ(Input(16)->GetCardId(), 1);
    EXPECT_EQ(Input(24)->GetCardId(), 3);
    EXPECT_FALSE(Input(32)->GetExists());
    EXPECT_EQ(Output(8)->GetCardId(), 1);
    EXPECT_EQ(Output(12)->GetCardId(), 3);
    EXPECT_FALSE(Output(16)->GetExists());
}

TEST_F(cTouchScreenExpanderStatusTest, ADeviceThatMovesOrLeavesRefreshesItsOldRangeFirst)
{
    SendStatus(0, sStatus{true, 1, {1, 1, 0, 0}, 0, 0, 1});
    QCoreApplication::processEvents();
    // The first status only sets up the old range; its updates are dropped so that the counts
    // below belong to the move.
    mUpdates.clear();
    // The device's range moves to 16: its old range is refreshed first, then the new one.
    SendStatus(0, sStatus{true, 1, {2, 2, 0, 0}, 16, 8, 1});
    QCoreApplication::processEvents();
    std::vector<std::pair<int, int>> expected;
    // The old range is inputs 0-15 and outputs 0-7, yet card 2 is expected there: the new card
    // list is already in force when the sockets the device has left are refreshed.
    for (const auto& range : {Range(0, 16, 2), Range(100, 8, 2)})
    {
        expected.insert(expected.end(), range.begin(), range.end());
    }
    const std::vector<std::pair<int, int>> oldFirst(mUpdates.begin(), mUpdates.begin() + 24);
    EXPECT_EQ(oldFirst, expected);
    // 16 inputs and 8 outputs make 24 sockets a pass, so three passes give 72 updates.
    EXPECT_EQ(mUpdates.size(), 24u * 3) << "old range, then the new range twice (cards and status)";
    EXPECT_EQ(Input(16)->GetCardId(), 2);

    mUpdates.clear();
    // The message still names range 16 and 8, but the absent flag decides: the first and last
    // input of the range must lose both their existence and their card.
    SendStatus(0, sStatus{false, 1, {0, 0, 0, 0}, 16, 8, 1});
    QCoreApplication::processEvents();
    for (int socket : {16, 31})
    {
        EXPECT_FALSE(Input(socket)->GetExists()) << socket;
        EXPECT_EQ(Input(socket)->GetCardId(), 0) << socket;
    }
    EXPECT_FALSE(Output(8)->GetExists());
}

TEST_F(cTouchScreenExpanderStatusTest, HubsAndUnknownProductsChangeNoSocketAndARangeBeyondTheListPublishesNothing)
{
    // Both messages go to position 1, so product 13 replaces product 3 there. No hub is left in
    // the stored statuses when HasKQHubsConnected is asked below.
    for (UBYTE product : {3, 13})
    {
        SendStatus(1, sStatus{true, 1, {1, 1, 1, 1}, 0, 0, product});
    }
    // The first input 200 and first output 100 lie far beyond the 40 and 20 sockets of the
    // fixture.
    SendStatus(3, sStatus{true, 1, {1, 1, 0, 0}, 200, 100, 1});
    QCoreApplication::processEvents();
    mManager->InformAllDevices();
    EXPECT_TRUE(mUpdates.empty());
    EXPECT_FALSE(mManager->HasKQHubsConnected());
    // No events are processed before the next check: the hub query answers from the status as soon
    // as the message is delivered, without waiting for the queued socket work.
    SendStatus(9, sStatus{true, 1, {0, 0, 0, 0}, 0, 0, 3});
    EXPECT_TRUE(mManager->HasKQHubsConnected()) << "the secondary hub alone";
}

TEST_F(cTouchScreenExpanderStatusTest, TheRedundancyModeIsAnnouncedToTheEightUnitPositionsOnlyOnAChange)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (UBYTE position = 0; position < 10; ++position)
    {
        // QSignalSpy is a QObject and cannot be copied or moved, so the vector holds pointers. The
        // spy's index is the position.
        spies.push_back(std::make_unique<QSignalSpy>(mManager->GetDeviceStatusObject(position),
                                                     &cKessrinDeviceStatus::RedundantModeChanged));
    }
    // The mode starts as off, so a message saying 0 is no change and must stay silent.
    Deliver(kLocalConnection, 0x4003, mManager->GetHandle(), 0x100A, Bytes({0}));
    for (const auto& spy : spies)
    {
        EXPECT_EQ(spy->count(), 0);
    }
    Deliver(kLocalConnection, 0x4003, mManager->GetHandle(), 0x100A, Bytes({1}));
    for (UBYTE position = 0; position < 10; ++position)
    {
        EXPECT_EQ(spies[position]->count(), position < 8 ? 1 : 0) << int(position);
    }
    EXPECT_TRUE(mManager->GetRedundancyMode());
    // A mode message without its payload byte must be reported as an error and leave the mode as
    // it was, still on.
    EXPECT_FALSE(CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, mManager->GetHandle(), 0x100A); }).empty());
    EXPECT_TRUE(mManager->GetRedundancyMode());
    EXPECT_FALSE(mManager->IsKQLinkCard());
}
TEST_F(cTouchScreenExpanderStatusTest, AKQLinkCardFoundInItsPortLinksItsRedundancyToTheUnitPositions)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    cNonVolatileStorageManager storage(folder.filePath("SRAM"), 0x10000, false, true);
    cUSBManager boardless("/dev/jv_mix_rack", "Version 1.2", nullptr);
    // Declared after the storage and the USB manager it works with, so it is destroyed before
    // them, and also before TearDown takes down the status manager.
    cPortBPlusKQ card(&boardless, 0x19, 0x1A);
    card.CreateNetObjects(storage, 0);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (UBYTE position = 0; position < 10; ++position)
    {
        // The spies are in place before the card is reported, so a signal sent while the link is
        // being made would be counted too and upset the exact totals at the end.
        spies.push_back(std::make_unique<QSignalSpy>(mManager->GetDeviceStatusObject(position),
                                                     &cKessrinDeviceStatus::RedundantModeChanged));
    }
    // A card found in the other port makes no link.
    constexpr UBYTE kKQLinkCardID = 27;
    ReportCard(1, kKQLinkCardID);
    ReportCard(0, kKQLinkCardID);
    ASSERT_TRUE(mManager->IsKQLinkCard());
    // Building the net objects takes several message rounds. The limit of 1000 turns a builder
    // that never finishes into a failed assertion below instead of an endless loop.
    for (int round = 0; round < 1000 && gSystemBuilder->IsBusy(); ++round)
    {
        DeliverAll();
    }
    DeliverAll();
    ASSERT_FALSE(gSystemBuilder->IsBusy());
    // The card's current setting (off, as a new card starts) came with the link: no change.
    EXPECT_FALSE(mManager->GetRedundancyMode());
    const UWORD cardHandle = gRegistryRouter->GetHandle("Port B Plus KQ Link Option Card, 01");
    ASSERT_NE(cardHandle, kNoHandle);
    // Each change of the card's setting reaches the eight unit positions, and only them.
    for (const UBYTE on : {1, 0})
    {
        // The message goes to the card, not to the manager, so the manager's mode can follow only
        // through the link. The values 1 and then 0 are each a change, which gives two signals to
        // a unit position.
        Deliver(kLocalConnection, 0x4003, cardHandle, 0x1001, Bytes({on}));
        DeliverAll();
        EXPECT_EQ(mManager->GetRedundancyMode(), on != 0);
    }
    for (UBYTE position = 0; position < 10; ++position)
    {
        EXPECT_EQ(spies[position]->count(), position < 8 ? 2 : 0) << int(position);
    }
    // Taking last() of an empty list is not allowed, so the test stops here if no signal came.
    ASSERT_FALSE(spies[7]->isEmpty());
    EXPECT_FALSE(spies[7]->last().at(0).toBool());
}
} // namespace
