// The expander link on a scripted device: queue, message IDs, retries and staggered time-outs, the cycle
// budget, poll and read states, discovery and placement, port numbering, card set-up, status replies,
// firmware updates, disconnection, mic-pre packing, and the status object in front of it all.
#include "Common/KessrinDeviceManager.h"
#include "Common/KessrinFirmware.h"
#include "Common/KessrinNetObject.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "StageBox/Core/PZDriver.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using cDM = cKessrinDeviceManager;
using sMessage = cDM::sKessrinMessage;
using sDevice = cDM::sDiscoveredSnakeDevice;
typedef std::vector<UBYTE> tBytes;

// Records every kind of event, for the texts logged rather than traced.
class cAllEvents : public cEventLoggerInterface
{
public:
    // All kinds of event end up in one text, one per line, so a test can look for a message
    // without knowing at which level it was logged.
    void EventLoggerReportEvent(const char* text) override { mTexts += std::string(text) + "\n"; }
    void EventLoggerReportNotification(const char* text) override { mTexts += std::string(text) + "\n"; }
    void EventLoggerReportErrorEvent(const char* text) override { mTexts += std::string(text) + "\n"; }
    void EventLoggerReportHistory(const char* text) override { mTexts += std::string(text) + "\n"; }
    std::string mTexts;
};

// Runs the real driver and link manager against a scripted device file. What the manager sends is
// read back from the device's write log, and the tests play the expander by handing reply bytes to
// the manager, so no timing or hardware is involved.
class cExpanderLinkTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mEvents);
        ASSERT_TRUE(mFolder.isValid());
        mDevice = std::make_unique<cScriptedUSBDevice>(mFolder.path().toStdString());
        ASSERT_NE(mDevice->File(), nullptr);
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mDevice->File());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
        mDriver = std::make_unique<cPZDriver>(mUSB.get(), *mStorage);
        // Points into the driver, which owns the manager. A test that replaces the driver has to
        // fetch this again before using it.
        mManager = mDriver->GetDeviceManager();
    }
    void TearDown() override
    {
        // The driver was built on the USB manager and the storage, and the USB manager on the
        // device's file, so they are released in that order.
        mDriver.reset();
        mUSB.reset();
        mDevice.reset();
        mStorage.reset();
        // The logger must stop pointing at mEvents before this fixture is destroyed; the base
        // fixture's own recorder takes over again.
        cEventLoggerInterface::SetInstance(&mErrors);
        cRegistryWithBuilderFixture::TearDown();
    }

    // Reads the whole log afresh on each call, one line per transaction since the fixture was set
    // up. Tests look at the last line or filter, as earlier traffic is still in it.
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> lines;
        std::ifstream log(mFolder.filePath("writes.log").toStdString());
        for (std::string line; std::getline(log, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }
    // The Kessrin messages sent so far, each as its wire bytes.
    std::vector<tBytes> SentMessages() const
    {
        std::vector<tBytes> messages;
        for (const std::string& line : Writes())
        {
            const std::vector<unsigned char> bytes = cScriptedUSBDevice::ParseReplyLine(line);
            // A block write (access 3) to the transmit buffer carries one message.
            if (bytes.size() > 14 && bytes[8] == 29 && bytes[10] == 3)
            {
                // What follows the 14 bytes of framing is the message itself: byte 0 its length
                // less one, byte 1 the device, byte 2 the message ID, byte 3 the command, then the
                // payload. Tests index the result by these positions.
                messages.emplace_back(bytes.begin() + 14, bytes.end());
            }
        }
        return messages;
    }
    // Every transaction one call may write, then false.
    int SendAll()
    {
        // The limit of 1000 turns a manager that never runs dry into a failed expectation rather
        // than an endless loop.
        int written = 0;
        while (written < 1000 && mManager->SetupUSBMessageIfRequired(false))
        {
            ++written;
        }
        return written;
    }
    void Tick(int ticks = 1)
    {
        for (int tick = 0; tick < ticks; ++tick)
        {
            // True marks a new tick: it moves the timers on and renews the cycle's budget. The
            // calls in SendAll pass false and use up what this tick allows.
            mManager->SetupUSBMessageIfRequired(true);
            SendAll();
        }
    }
    // A reply read from the link as the transfer cycle reads it: the poll answer, the read, the bytes.
    void Reply(const tBytes& reply)
    {
        // The last byte of a poll answer is the number of bytes waiting. A count of 0xFF has
        // another meaning, a single-byte read, so a reply must be shorter than that.
        const UBYTE answer[4] = {0, 0, 0, UBYTE(reply.size())};
        mManager->ProcessKessrinReturnBytes(answer, 4);
        // The manager has to issue its read before it will take the bytes as a reply; handed over
        // earlier they would be treated as another poll answer.
        ASSERT_TRUE(mManager->SetupUSBMessageIfRequired(false));
        // The bytes of a block read start after four leading ones, which the manager skips.
        tBytes bytes = {0, 0, 0, 0};
        bytes.insert(bytes.end(), reply.begin(), reply.end());
        mManager->ProcessKessrinReturnBytes(bytes.data(), UBYTE(bytes.size()));
    }
    // The confirmation of the awaiting request with that command (and device), by its ID.
    void Confirm(UBYTE command, UBYTE device)
    {
        // Takes the first match only. When two units both wait under device 0xFF, calling this
        // twice confirms them in the order in which they were sent.
        for (const sMessage& awaiting : mManager->GetAwaitingMessages())
        {
            if (awaiting.Command() == command && awaiting.DeviceID() == device)
            {
                // The ID is copied from the request because replies are matched by it. The leading
                // 4 counts the bytes behind it.
                Reply({4, device, awaiting.MessageID(), cDM::CMD_CONFIRMATION, device});
                // Leaves at once, since the confirmation has just changed the list of awaiting
                // messages.
                return;
            }
        }
        ADD_FAILURE() << "no awaiting command " << int(command) << " to " << int(device);
    }
    static tBytes Discovery(ULONGLONG mac, UBYTE board, UBYTE major, UBYTE minor, UBYTE port,
                            std::array<UBYTE, 4> cards)
    {
        // 17 counts the bytes after this one: three more of the heading, six of the MAC, board,
        // two version bytes and port, then four cards. 0xFF stands in both the device and the ID
        // place, as the unit has neither yet.
        tBytes reply = {17, 0xFF, 0xFF, cDM::CMD_DISCOVERY_REPLY};
        for (int index = 0; index < 6; ++index)
        {
            // The MAC goes out lowest byte first: 0x0000C0C1C2C3C4C5 is sent as C5, C4, C3, C2,
            // C1, C0.
            reply.push_back(UBYTE(mac >> (8 * index)));
        }
        reply.insert(reply.end(), {board, major, minor, port});
        reply.insert(reply.end(), cards.begin(), cards.end());
        return reply;
    }
    // A KQ32 connected at the position with its cards and its own ports.
    void Connect(UBYTE position, UBYTE board, std::array<UBYTE, 4> cards, UBYTE productRow = 1)
    {
        // Puts the unit straight into the manager's table, bypassing discovery. No ID assignment
        // or card set-up is queued, so a test starts with an empty queue.
        sDevice device;
        device.mDevice = &cKessrinStatusManager::kAudioRackDevices[productRow];
        device.mState = cDM::DEVICE_CONNECTED;
        device.mDeviceID = position;
        device.mAssignedID = position;
        // Each link port has two positions, primary and secondary: positions 0 and 1 are on port
        // 0, 2 and 3 on port 1.
        device.mLinkPort = UBYTE(position / 2);
        std::copy(cards.begin(), cards.end(), device.mCardType);
        (void)board;
        // The entry must be in the table before the two calls below, which work out the first port
        // numbers for the position from it.
        mManager->SetDeviceEntry(position, device);
        mManager->SetInputPortNumberStart(position);
        mManager->SetOutputPortNumberStart(position);
    }
    // Counts only what has not been sent yet. After SendAll a request that expects an answer is
    // among the awaiting messages instead.
    size_t CountQueued(UBYTE command) const
    {
        size_t count = 0;
        for (const sMessage& message : mManager->GetQueuedMessages())
        {
            count += message.Command() == command ? 1 : 0;
        }
        return count;
    }

    QTemporaryDir mFolder;
    cAllEvents mEvents;
    std::unique_ptr<cScriptedUSBDevice> mDevice;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cPZDriver> mDriver;
    cDM* mManager = nullptr;
};

sMessage Request(UBYTE device, UBYTE command, UBYTE length = 5)
{
    sMessage message;
    // The first wire byte does not count itself: a five-byte message starts with 4.
    message.mWire[0] = UBYTE(length - 1);
    message.mWire[1] = device;
    // Without an ID of its own, the message gets one from the manager's pool at the moment it is
    // sent.
    message.mWire[2] = cDM::kNoMessageID;
    message.mWire[3] = command;
    message.mLengthToSend = length;
    return message;
}

// ---------------------------------------------------------------- the message layer

TEST_F(cExpanderLinkTest, AFullQueueRefusesTheNextMessageWithItsSizeInTheTrace)
{
    for (size_t index = 0; index < cDM::kMaximumQueued; ++index)
    {
        ASSERT_TRUE(mManager->AddMessageToQueue(Request(0, cDM::CMD_SET_DEVICE_CONFIG), false));
    }
    EXPECT_FALSE(mManager->AddMessageToQueue(Request(0, cDM::CMD_SET_DEVICE_CONFIG), false));
    EXPECT_TRUE(Contains(mEvents.mTexts, "mKessrinMessageQueue is full with 8192 elements."));
    // The refused message is not stored and pushes out none of those before it.
    EXPECT_EQ(mManager->GetQueuedCount(), cDM::kMaximumQueued);
}

TEST_F(cExpanderLinkTest, WithEveryIDOutNothingIsSentUntilAReplyReturnsOne)
{
    for (int index = 0; index < cDM::kNumberOfMessageIDs; ++index)
    {
        mManager->TakeMessageID();
    }
    EXPECT_EQ(mManager->TakeMessageID(), cDM::kNoMessageID);
    EXPECT_TRUE(Contains(mEvents.mTexts, "No Message IDs available"));
    mManager->AddMessageToQueue(Request(0, cDM::CMD_SET_DEVICE_CONFIG), false);
    // A message that needs an ID stays in the queue while the pool is empty; it is neither dropped
    // nor sent without one.
    EXPECT_EQ(SendAll(), 0);
    EXPECT_EQ(mManager->GetQueuedCount(), 1u);
    // With 7 the only free ID, the waiting message has to leave under exactly that number.
    mManager->ReturnMessageID(7);
    EXPECT_EQ(SendAll(), 1);
    ASSERT_EQ(mManager->GetAwaitingCount(), 1u);
    EXPECT_EQ(mManager->GetAwaitingMessages()[0].MessageID(), 7);
}

TEST_F(cExpanderLinkTest, WithEveryIDHeldByQueuedRetriesTheFirstOfThemIsSentFirst)
{
    for (int index = 0; index < cDM::kNumberOfMessageIDs; ++index)
    {
        mManager->TakeMessageID();
    }
    // Stands at the head of the queue but has no ID and can get none. If the manager just waited
    // for it, the retries behind it could never go out and no ID would ever come back.
    mManager->AddMessageToQueue(Request(1, cDM::CMD_SET_DEVICE_CONFIG), false);
    for (int id = 0; id < cDM::kNumberOfMessageIDs; ++id)
    {
        sMessage retry = Request(2, cDM::CMD_SET_DEVICE_CONFIG);
        // A retry keeps the ID of its first sending, so it needs nothing from the empty pool.
        retry.SetMessageID(UBYTE(id));
        retry.mRetries = 1;
        mManager->AddMessageToQueue(retry, false);
    }
    EXPECT_TRUE(mManager->SetupUSBMessageIfRequired(false));
    const std::vector<tBytes> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    // Device 2 with ID 0 is the first retry, sent past the message for device 1.
    EXPECT_EQ(sent[0][1], 2);
    EXPECT_EQ(sent[0][2], 0);
}

TEST_F(cExpanderLinkTest, TimeOutsAreStaggeredByMessageID)
{
    struct sCase
    {
        UBYTE mID;
        SLONG mTimeOut;
    };
    // The time-out is 380 ms plus 20 ms for each step of the ID modulo 5: ID 3 gives 440, ID 4
    // gives 460 and ID 5 starts again at 380. Messages sent together thus do not all expire
    // together.
    for (const sCase& c : {sCase{0, 380}, sCase{3, 440}, sCase{4, 460}, sCase{5, 380}})
    {
        sMessage message = Request(0, cDM::CMD_SET_DEVICE_CONFIG);
        message.SetMessageID(c.mID);
        mManager->AddMessageToQueue(message, false);
        SendAll();
        // A newly sent message joins the end of the list, so back() is the one just sent even
        // though earlier cases are still waiting.
        const std::vector<sMessage> awaiting = mManager->GetAwaitingMessages();
        ASSERT_FALSE(awaiting.empty());
        EXPECT_EQ(awaiting.back().mTimeOutMs, c.mTimeOut) << "ID " << int(c.mID);
    }
}

TEST_F(cExpanderLinkTest, AnUnansweredStatusRequestIsRetriedThenDropsAndItsIDComesBack)
{
    Connect(3, 1, {1, 1, 1, 1});
    mManager->AddGetDeviceStatusMessage(3);
    // Taken before sending because queueing does not use up an ID; only the sending below does.
    const size_t freeBefore = mManager->GetFreeMessageIDCount();
    SendAll();
    EXPECT_EQ(mManager->GetFreeMessageIDCount(), freeBefore - 1);
    // 400 ms and its stagger, three sendings: well within 200 ticks, and gone after them.
    int sends = 0;
    for (int tick = 0; tick < 200; ++tick)
    {
        Tick();
    }
    for (const tBytes& message : SentMessages())
    {
        // A status request has no payload and is four bytes long, and its retries go out with the
        // same command and device.
        sends += message.size() == 4 && message[3] == cDM::CMD_GET_DEVICE_STATUS && message[1] == 3 ? 1 : 0;
    }
    EXPECT_GE(sends, 3);
    for (const sMessage& awaiting : mManager->GetAwaitingMessages())
    {
        EXPECT_FALSE(awaiting.Command() == cDM::CMD_GET_DEVICE_STATUS && awaiting.mRetries >= 2);
    }
    // Giving up on a status request does not disconnect the unit, unlike an ID assignment that is
    // never confirmed.
    EXPECT_TRUE(mManager->GetDevicePresent(3));
}

TEST_F(cExpanderLinkTest, AnAssignIDThatIsNeverConfirmedDisconnectsTheID)
{
    mDriver->SetLinkUp(1, true);
    // Port 1 gives position 2, the primary position of that port. Its link has to be up first or
    // the reply would be ignored.
    Reply(Discovery(0x0000112233445566ULL, 0x01, 50, 3, 1, {1, 1, 1, 1}));
    ASSERT_EQ(mManager->GetDeviceDetails(2).mState, cDM::DEVICE_DISCOVERED);
    // No confirmation is ever given here. The ticks let the assignment run through its retries,
    // and the loop ends as soon as the position is empty.
    for (int tick = 0; tick < 200 && mManager->GetDeviceDetails(2).mState != cDM::DEVICE_EMPTY; ++tick)
    {
        Tick();
    }
    EXPECT_EQ(mManager->GetDeviceDetails(2).mState, cDM::DEVICE_EMPTY);
    EXPECT_TRUE(Contains(mEvents.mTexts, "Assign ID message timed out"));
}

TEST_F(cExpanderLinkTest, OneCycleWritesAtMostItsBudgetOfMessageBytes)
{
    for (int index = 0; index < 20; ++index)
    {
        sMessage data = Request(0, cDM::CMD_UPDATE_DATA, 25);
        // With no ID to wait for and no reply to expect, the byte budget is the only thing that
        // can hold these messages back.
        data.mNeedsMessageID = false;
        data.mReplyExpected = false;
        mManager->AddMessageToQueue(data, false);
    }
    Tick();
    // Ten messages of 25 bytes are 250, and an eleventh would make 275, which is over the budget.
    // The other ten stay queued for the next tick.
    EXPECT_EQ(SentMessages().size(), 10u);
    Tick();
    EXPECT_EQ(SentMessages().size(), 20u);
}

TEST_F(cExpanderLinkTest, APollAnswerLeadsToAReadAndAReplyToTheNextPoll)
{
    // After five ticks the poll goes out as the receive-status register read.
    Tick(5);
    const std::vector<std::string> writes = Writes();
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.back(), "00 0E 02 00 00 00 04 1B 1C 00 00 00 18 00");
    // Three bytes waiting: a block read of them follows at once.
    const UBYTE answer[4] = {0, 0, 0, 3};
    mManager->ProcessKessrinReturnBytes(answer, 4);
    ASSERT_TRUE(mManager->SetupUSBMessageIfRequired(false));
    // The first two bytes are the length of the whole line, 0x12 for 18. Behind the access code 02
    // comes the number of bytes to read, 03 as the poll answered.
    EXPECT_EQ(Writes().back(), "00 12 02 00 00 00 08 1B 1C 00 02 03 01 18 00 00 00 00");
    // Its reply is taken and the next call polls again.
    const UBYTE reply[8] = {0, 0, 0, 0, 2, 0, 0xFF, 0x63};
    mManager->ProcessKessrinReturnBytes(reply, 8);
    ASSERT_TRUE(mManager->SetupUSBMessageIfRequired(false));
    // The next poll does not wait for five more ticks, so several replies queued in the expander
    // are fetched one after another.
    EXPECT_EQ(Writes().back(), "00 0E 02 00 00 00 04 1B 1C 00 00 00 18 00");
    // An answer of 0xFF reads a single byte next.
    const UBYTE single[4] = {0, 0, 0, 0xFF};
    mManager->ProcessKessrinReturnBytes(single, 4);
    ASSERT_TRUE(mManager->SetupUSBMessageIfRequired(false));
    // The same read with a count of 01: 0xFF is not taken as 255 bytes.
    EXPECT_EQ(Writes().back(), "00 10 02 00 00 00 06 1B 1C 00 02 01 01 18 00 00");
}

TEST_F(cExpanderLinkTest, ShortRepliesAreTracedAndChangeNothing)
{
    // A poll answer has four bytes and the count is in the last, so with three there is none to
    // use.
    const UBYTE shortPoll[3] = {0, 0, 0};
    mManager->ProcessKessrinReturnBytes(shortPoll, 3);
    EXPECT_TRUE(Contains(mEvents.mTexts, "too short"));
    // The link is up, which leaves the short reply as the one reason for the position to stay
    // empty.
    mDriver->SetLinkUp(0, true);
    tBytes reply = Discovery(0x0000A1A2A3A4A5A6ULL, 0x01, 50, 3, 0, {1, 1, 1, 1});
    // Cut inside the board and version fields, while the first byte still claims 17. The check has
    // to go by the bytes received and not by that claim.
    reply.resize(12);
    Reply(reply);
    EXPECT_EQ(mManager->GetDeviceDetails(0).mState, cDM::DEVICE_EMPTY);
    EXPECT_TRUE(Contains(mEvents.mTexts, "Discovery reply of 12 bytes is too short"));
}

// ---------------------------------------------------------------- discovery and placement

struct sPlacementCase
{
    const char* mName;
    std::vector<tBytes> mReplies;
    std::vector<int> mPositions; // the state expected at each of 0..9 (0 empty, 1 discovered)
};

TEST_F(cExpanderLinkTest, DiscoveryRepliesArePlacedByTypeAndPort)
{
    mDriver->SetLinkUp(0, true);
    mDriver->SetLinkUp(1, true);
    // A KQ32 on port 0 takes the primary; a KQ168 behind it the secondary; a second KQ32 there is ignored.
    Reply(Discovery(0x010101010101ULL, 0x01, 50, 3, 0, {1, 1, 1, 1}));
    Reply(Discovery(0x020202020202ULL, 0x04, 50, 3, 0, {9, 9, 0, 0}));
    // Both positions of port 0 are taken. The first two units keep their places, and this one gets
    // neither a position nor an ID assignment.
    Reply(Discovery(0x030303030303ULL, 0x01, 50, 3, 0, {1, 1, 1, 1}));
    EXPECT_EQ(mManager->GetDeviceDetails(0).ProductType(), cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ32);
    EXPECT_EQ(mManager->GetDeviceDetails(1).ProductType(), cKessrinStatusManager::AUDIO_RACK_PRODUCT_KQ168);
    EXPECT_EQ(mManager->GetDeviceDetails(1).mFirstInputPort, 16);
    EXPECT_EQ(mManager->GetDeviceDetails(1).mMAC, 0x020202020202ULL);
    // A unit on a port that is down is ignored; an unknown board is refused.
    Reply(Discovery(0x040404040404ULL, 0x0C, 50, 3, 3, {9, 9, 0, 0}));
    EXPECT_EQ(mManager->GetDeviceDetails(6).mState, cDM::DEVICE_EMPTY);
    Reply(Discovery(0x050505050505ULL, 0x77, 50, 3, 1, {0, 0, 0, 0}));
    EXPECT_TRUE(Contains(mEvents.mTexts, "Discovery reply from unknown device type 119"));
    // Each accepted unit is asked to take its ID.
    size_t assigns = 0;
    for (const sMessage& queued : mManager->GetQueuedMessages())
    {
        assigns += queued.Command() == cDM::CMD_ASSIGN_ID ? 1 : 0;
    }
    // Two accepted units, two assignments: the refused and ignored replies must not queue one.
    EXPECT_EQ(assigns, 2u);
}

// Reports the gigabit link as up on every port, so that hub replies are not ignored for want of a
// link.
class cGigabitDriver : public cPZDriver
{
public:
    using cPZDriver::cPZDriver;
    bool IsGigaRUVLinkUp(UBYTE) override { return true; }
};

TEST_F(cExpanderLinkTest, HubsTakePositionsEightAndNineAndAThirdIsIgnored)
{
    // The fixture's driver has to be gone before another is built on the same USB manager and
    // storage.
    mDriver.reset();
    auto driver = std::make_unique<cGigabitDriver>(mUSB.get(), *mStorage);
    mManager = driver->GetDeviceManager();
    Reply(Discovery(0x0A0000000001ULL, 0x09, 51, 1, 0, {0, 0, 0, 0}));
    Reply(Discovery(0x0A0000000002ULL, 0x09, 51, 1, 0, {0, 0, 0, 0}));
    Reply(Discovery(0x0A0000000003ULL, 0x09, 51, 1, 0, {0, 0, 0, 0}));
    // Hubs are placed in order of arrival. The three come from the same port 0, so the port plays
    // no part in choosing 8 or 9.
    EXPECT_EQ(mManager->GetDeviceDetails(8).mMAC, 0x0A0000000001ULL);
    EXPECT_EQ(mManager->GetDeviceDetails(9).mMAC, 0x0A0000000002ULL);
    // An assignment may already have been sent or may still be queued, so both are counted. A
    // third would mean that the extra hub had been accepted.
    EXPECT_EQ(mManager->GetAwaitingCount() + CountQueued(cDM::CMD_ASSIGN_ID), 2u);
    // Ends the local driver while the USB manager and storage it uses still exist. The manager
    // pointer led into it and is cleared with it.
    driver.reset();
    mManager = nullptr;
}

TEST_F(cExpanderLinkTest, AQuarvelUnitAtPositionOneIsNumberedAndConfigured)
{
    mDriver->SetLinkUp(0, true);
    // An OW84 (board 1 with an old firmware) on port 0 behind an OW2412.
    Reply(Discovery(0x0B0000000001ULL, 0x00, 2, 6, 0, {0, 0, 0, 0}));
    // The same board byte with firmware 50.3 is a KQ32. With major version 2 it is an OW84, so the
    // version takes part in telling the product.
    Reply(Discovery(0x0B0000000002ULL, 0x01, 2, 6, 0, {0, 0, 0, 0}));
    const sDevice ow84 = mManager->GetDeviceDetails(1);
    ASSERT_EQ(ow84.ProductType(), cKessrinStatusManager::AUDIO_RACK_PRODUCT_OW84);
    EXPECT_EQ(ow84.mFirstInputPort, 24);
    EXPECT_EQ(ow84.mFirstOutputPort, 12);
    // The offset counts blocks of eight inputs: the unit's first input is 24, and 24 / 8 is 3.
    EXPECT_EQ(ow84.mQuarvelCardOffset, 3);
    EXPECT_EQ(ow84.mCardType[0], cKessrinStatusManager::kQuarvelIOCard);
    EXPECT_EQ(ow84.mCardType[1], 0);
    EXPECT_EQ(mDriver->GetProtocol(), SNAKE_PROTOCOL_QUARVEL);
    SendAll();
    // Both units wait under device 0xFF, and each call confirms the first one still waiting.
    // Configuration is queued only after its unit has confirmed.
    Confirm(cDM::CMD_ASSIGN_ID, 0xFF);
    Confirm(cDM::CMD_ASSIGN_ID, 0xFF);
    SendAll();
    // Registers 0x30, 0x04, 0x27 (inputs / 8 + 2) and 0x05 of the unit at position 1.
    std::vector<tBytes> configs;
    for (const tBytes& message : SentMessages())
    {
        if (message[3] == cDM::CMD_SET_DEVICE_CONFIG && message[1] == 1)
        {
            // Drops length, device, ID and command, which leaves the register and its value.
            configs.push_back(tBytes(message.begin() + 4, message.end()));
        }
    }
    EXPECT_EQ(configs, (std::vector<tBytes>{{0x30, 1}, {0x04, 1}, {0x27, 3}, {0x05, 1}}));
}

TEST_F(cExpanderLinkTest, AConfirmedUnitIsSetUpCardByCard)
{
    mDriver->SetLinkUp(0, true);
    // A KQ32 of the carried firmware: mic in, line out, digital in, digital out.
    Reply(Discovery(0x0000C0C1C2C3C4C5ULL, 0x01, 50, 3, 0, {1, 2, 3, 4}));
    SendAll();
    Confirm(cDM::CMD_ASSIGN_ID, 0xFF);
    EXPECT_TRUE(mManager->GetDevicePresent(0));
    EXPECT_EQ(mManager->GetDeviceDetails(0).mUpdateState, cDM::UPDATE_NONE);
    SendAll();
    std::vector<UBYTE> commands;
    for (const tBytes& message : SentMessages())
    {
        // Leaves out the ID assignment, which was addressed to 0xFF.
        if (message[1] == 0)
        {
            commands.push_back(message[3]);
        }
    }
    // One command per card, in slot order: type 1 gets mic pre settings, 2 the line out
    // configuration, 3 the SRC bypass and 4 the output rate.
    EXPECT_EQ(commands, (std::vector<UBYTE>{cDM::CMD_MIC_PRE_SETTINGS, cDM::CMD_CONFIGURE_LINE_OUT,
                                            cDM::CMD_SET_SRC_BYPASS, cDM::CMD_SET_DIGITAL_OUTPUT_RATE}));
    EXPECT_TRUE(Contains(mEvents.mTexts, "Setting up device ID: 0 which is a Device1  KQ-32, MAC Address: C0:C1:C2:C3:C4:C5"));
}

TEST_F(cExpanderLinkTest, AStatusReplyReconfiguresAChangedCardAndALostLinkDropsTheCascadedUnit)
{
    Connect(0, 1, {1, 1, 1, 1});
    // Position 1 is the secondary on port 0, reached through link B of the unit at position 0.
    Connect(1, 4, {9, 9, 0, 0}, 3);
    mManager->AddGetDeviceStatusMessage(0);
    SendAll();
    const sMessage request = mManager->GetAwaitingMessages().back();
    // Links A and B up, PSU 1, locked; card 2 is now a line out.
    Reply({13, 0, request.MessageID(), cDM::CMD_DEVICE_STATUS, 0, 0, 0x33, 1, 1, 2, 1, 0, 0, 0});
    EXPECT_EQ(mManager->GetDeviceDetails(0).mCardType[2], 2);
    EXPECT_TRUE(mManager->GetDeviceDetails(0).mPSU1Good);
    // Only the changed card is configured again; the three with unchanged types cause no traffic.
    EXPECT_EQ(CountQueued(cDM::CMD_CONFIGURE_LINE_OUT), 1u);
    // Link B falls: the cascaded unit at position 1 goes.
    mManager->AddGetDeviceStatusMessage(0);
    SendAll();
    const sMessage again = mManager->GetAwaitingMessages().back();
    // The flags go from 0x33 to 0x31. Bit 0x02 is link B, and without it the unit behind this one
    // cannot be reached. The cards are as before, so nothing else changes.
    Reply({13, 0, again.MessageID(), cDM::CMD_DEVICE_STATUS, 0, 0, 0x31, 1, 1, 2, 1, 0, 0, 0});
    EXPECT_EQ(mManager->GetDeviceDetails(1).mState, cDM::DEVICE_EMPTY);
    EXPECT_TRUE(mManager->GetDevicePresent(0));
}

TEST_F(cExpanderLinkTest, AReplyMatchingNoRequestIsDroppedButADiscoveryReplyIsNot)
{
    Connect(0, 1, {1, 1, 1, 1});
    // No request with ID 77 is awaiting. Had the reply been taken, all four cards would have
    // changed to type 2.
    Reply({13, 0, 77, cDM::CMD_DEVICE_STATUS, 0, 0, 0x33, 2, 2, 2, 2, 0, 0, 0});
    EXPECT_EQ(mManager->GetDeviceDetails(0).mCardType[0], 1);
    mDriver->SetLinkUp(1, true);
    // A discovery reply answers no particular request and has 0xFF in the ID place, so it must get
    // past the check that dropped the one above.
    Reply(Discovery(0x0000D0D1D2D3D4D5ULL, 0x01, 50, 3, 1, {1, 1, 1, 1}));
    EXPECT_EQ(mManager->GetDeviceDetails(2).mState, cDM::DEVICE_DISCOVERED);
}

// ---------------------------------------------------------------- disconnection

TEST_F(cExpanderLinkTest, DisconnectingPurgesTheQueueButKeepsItsSoftResetAndAddsOne)
{
    Connect(4, 1, {1, 1, 1, 1});
    // Four messages are queued, three for position 4 and one for its neighbour, to show which of
    // them survive the purge.
    mManager->AddDeviceResetMessage(4);
    mManager->AddConfigMessage(4, 0x10, 1);
    mManager->AddGetDeviceStatusMessage(4);
    mManager->AddConfigMessage(5, 0x10, 1);
    mManager->DisconnectDevice(4, cDM::TIMED_OUT);
    EXPECT_EQ(mManager->GetDeviceDetails(4).mState, cDM::DEVICE_EMPTY);
    EXPECT_EQ(mManager->GetDeviceDetails(4).mAssignedID, 0xFF);
    // The reset already queued is kept, and disconnecting adds its own.
    EXPECT_EQ(CountQueued(cDM::CMD_SOFT_RESET), 2u);
    EXPECT_EQ(CountQueued(cDM::CMD_GET_DEVICE_STATUS), 0u);
    // The one left is for position 5: the purge goes by device and not by command.
    EXPECT_EQ(CountQueued(cDM::CMD_SET_DEVICE_CONFIG), 1u);
    // Positions run from 0 to 9. One outside is logged and must not be used as an index.
    mManager->DisconnectDevice(12, cDM::TIMED_OUT);
    EXPECT_TRUE(Contains(mEvents.mTexts, "Attempting to disconnect device in nonexistent slot 12."));
}

// ---------------------------------------------------------------- firmware updates

TEST_F(cExpanderLinkTest, AUnitWithOtherFirmwareIsUpdatedWithTheCarriedImage)
{
    mDriver->SetLinkUp(0, true);
    // Version 50.1 differs from the carried 50.3, and that is what marks the unit for an update.
    Reply(Discovery(0x0000E0E1E2E3E4E5ULL, 0x01, 50, 1, 0, {1, 1, 1, 1}));
    SendAll();
    Confirm(cDM::CMD_ASSIGN_ID, 0xFF);
    ASSERT_EQ(mManager->GetDeviceDetails(0).mUpdateState, cDM::UPDATE_PENDING);
    // The fifty-tick housekeeping starts it.
    Tick(50);
    EXPECT_TRUE(Contains(mEvents.mTexts, "Kessrin firmware update of device 0 (KQ-32) started"));
    EXPECT_EQ(mManager->GetDeviceDetails(0).mUpdateState, cDM::UPDATE_UPDATING);
    // No data is sent until the unit has confirmed that it is in update mode.
    Confirm(cDM::CMD_ENTER_UPDATE_MODE, 0);
    // Polling every tick instead of every fifth fetches the block confirmations sooner, and it is
    // put back when the update ends.
    EXPECT_EQ(mManager->GetPollInterval(), 1);
    EXPECT_EQ(mManager->GetManagerUpdateState(), cDM::FIRMWARE_SENDING);
    // Eight blocks are prepared ahead of their confirmations, not the whole image at once.
    EXPECT_EQ(CountQueued(cDM::CMD_UPDATE_DATA), 8u);
    SendAll();
    // The first block carries the image's first bytes at the flash start.
    tBytes first;
    for (const tBytes& message : SentMessages())
    {
        if (message[3] == cDM::CMD_UPDATE_DATA)
        {
            first = message;
            break;
        }
    }
    // Four bytes of heading, five ahead of the data, and 16 of the image.
    ASSERT_EQ(first.size(), 25u);
    // The last three are the flash address with its high byte first: 08 00 00 is 0x080000.
    EXPECT_EQ(tBytes(first.begin() + 4, first.begin() + 9), (tBytes{0, 2, 0x08, 0x00, 0x00}));
    EXPECT_EQ(tBytes(first.begin() + 9, first.end()), tBytes(nKessrinFirmware::KQ32Image(), nKessrinFirmware::KQ32Image() + 16));
    // The blocks awaiting their confirmation follow each other from the flash start.
    ULONG expected = 0x080000;
    for (const sMessage& awaiting : mManager->GetAwaitingMessages())
    {
        if (awaiting.Command() == cDM::CMD_UPDATE_DATA)
        {
            // Payload bytes 2 to 4 make up the address. Each block holds 16 bytes, so the second
            // must be at 0x080010; a gap or a repeat fails here.
            EXPECT_EQ(ULONG(awaiting.Payload(2)) << 16 | ULONG(awaiting.Payload(3)) << 8 | awaiting.Payload(4), expected);
            expected += 16;
        }
    }
    // At least eight blocks in a row were seen, which also keeps the loop from passing on an empty
    // list.
    EXPECT_GE(expected, 0x080000u + 8 * 16);
    mManager->CancelUpdate();
    EXPECT_EQ(mManager->GetDeviceDetails(0).mUpdateState, cDM::UPDATE_FAILED);
    EXPECT_TRUE(Contains(mEvents.mTexts, "Kessrin Device Update Failed."));
    // Cancelling restores the normal polling interval. The failed state stays with the unit.
    EXPECT_EQ(mManager->GetPollInterval(), 5);
}

const UBYTE* TamperedKQ32()
{
    // Static because the firmware table keeps a function that returns a bare pointer, and the
    // bytes must stay alive after it returns. 464752 is the size of the KQ32 image in the table.
    static std::vector<UBYTE> image(nKessrinFirmware::KQ32Image(), nKessrinFirmware::KQ32Image() + 464752);
    image[1000] ^= 0x40;
    return image.data();
}

TEST_F(cExpanderLinkTest, AnImageThatIsNotTheOneBuiltIsRefusedAndLogged)
{
    // A copy of one row, so the shared table stays as it is for other tests.
    sAudioRackFirmware rows[] = {cDM::kAudioRackFirmware[1]};
    // Shows that the row matches its digest before its image is exchanged, so the refusal further
    // down comes from the image and not from the row.
    EXPECT_TRUE(nKessrinFirmware::MatchesRecordedDigest(rows[0]));
    rows[0].mImage = &TamperedKQ32;
    mManager->SetFirmwareTable(rows, 1);
    mDriver->SetLinkUp(0, true);
    Reply(Discovery(0x0000F0F1F2F3F4F5ULL, 0x01, 50, 1, 0, {1, 1, 1, 1}));
    SendAll();
    Confirm(cDM::CMD_ASSIGN_ID, 0xFF);
    Tick(50);
    EXPECT_TRUE(Contains(mEvents.mTexts, "Kessrin firmware update of device 0 refused"));
    EXPECT_EQ(mManager->GetDeviceDetails(0).mUpdateState, cDM::UPDATE_FAILED);
    // The digest is checked before the unit is asked to enter update mode, so a refused image
    // leaves the unit running its present firmware.
    EXPECT_EQ(CountQueued(cDM::CMD_ENTER_UPDATE_MODE), 0u);
    // The local rows end with this test body while the manager lives on until TearDown, so it is
    // given the permanent table again.
    mManager->SetFirmwareTable(cDM::kAudioRackFirmware, cDM::kNumberOfFirmwareRows);
}

TEST_F(cExpanderLinkTest, TheCarriedImagesHaveTheirSizesAndRecordedDigests)
{
    const ULONG sizes[] = {464752, 464752, 464752, 445558, 465028, 465028, 1138296, 1138296,
                           140088, 140088, 140088, 464476, 464476, 275791, 279584};
    ASSERT_EQ(cDM::kNumberOfFirmwareRows, 15u);
    for (size_t row = 0; row < cDM::kNumberOfFirmwareRows; ++row)
    {
        EXPECT_EQ(cDM::kAudioRackFirmware[row].mSize, sizes[row]) << "row " << row;
        EXPECT_TRUE(nKessrinFirmware::MatchesRecordedDigest(cDM::kAudioRackFirmware[row])) << "row " << row;
    }
    // Row 6 is one of the two largest images. It has its own time-out and starts at 0x200000, not
    // at 0x080000 like the KQ32.
    EXPECT_EQ(cDM::kAudioRackFirmware[6].mTimeOutMs, 300000);
    EXPECT_EQ(cDM::kAudioRackFirmware[6].mFlashStart, 0x200000u);
}

// ---------------------------------------------------------------- mic pres

TEST_F(cExpanderLinkTest, GainsAreClampedAndLookedUpAndOutOfRangePortsIgnored)
{
    Connect(0, 1, {1, 1, 1, 1});
    // Gains are in steps of 1/256, so the upper limit of 15360 is 60 * 256. The clamped value is
    // what is stored and looked up.
    mDriver->SetGain(5, 20000);
    EXPECT_EQ(mDriver->GetGain(5), 15360);
    EXPECT_EQ(mDriver->GetControlWord(5), 0x77);
    EXPECT_EQ(mDriver->GetDigitalTrim(5), 2278);
    // Port 127 keeps what its socket object set.
    const GAIN last = mDriver->GetGain(127);
    // Ports end at 127. Port 130 must be ignored and not brought down to the last valid one, which
    // is why port 127 is compared before and after.
    mDriver->SetGain(130, 2560);
    EXPECT_EQ(mDriver->GetGain(127), last);
    // A negative gain is clamped as well and gives the control word for the lowest setting.
    mDriver->SetGain(6, -5);
    EXPECT_EQ(mDriver->GetControlWord(6), 0x88);
    // Ports 5 and 6 lie in the same group of eight, which is sent as a whole. The second change
    // joins the message already queued.
    EXPECT_EQ(CountQueued(cDM::CMD_MIC_PRE_SETTINGS), 1u);
}

TEST_F(cExpanderLinkTest, KQ32MicPresArePackedHighestPortFirstWithPhantomAndPadBits)
{
    Connect(0, 1, {1, 1, 1, 1});
    for (UBYTE port = 0; port < 8; ++port)
    {
        // Puts the pads in a known state first, so that the expected bytes depend only on the
        // three settings below.
        mDriver->SetPad(port, false);
    }
    mDriver->SetPhPwr(7, true);
    mDriver->SetPad(4, true);
    mDriver->SetGain(0, 256 * 10);
    SendAll();
    // The last message sent holds the final state of all eight ports.
    const tBytes sent = SentMessages().back();
    ASSERT_EQ(sent.size(), 15u);
    // ctl 7, ctl 6, PP(7,6,5,4), ctl 5, ctl 4, ctl 3, ctl 2, PP(3,2,1,0), ctl 1, ctl 0.
    EXPECT_EQ(tBytes(sent.begin() + 3, sent.end()),
              (tBytes{cDM::CMD_MIC_PRE_SETTINGS, 0, 0, 0, 0x42, 0, 0, 0, 0, 0, 0, 0x40}));
}

TEST_F(cExpanderLinkTest, ADeluxeMicPreSendsThirdsOfItsGain)
{
    Connect(0, 1, {7, 1, 1, 1});
    mDriver->SetPad(3, false);
    mDriver->SetPhPwr(3, true);
    // A gain of 31, chosen because it is not a multiple of three: the first byte of the pair holds
    // the whole part of 31 / 3, which is 10.
    mDriver->SetGain(3, 31 * 256);
    SendAll();
    const tBytes sent = SentMessages().back();
    ASSERT_EQ(sent.size(), 21u);
    EXPECT_EQ(sent[3], cDM::CMD_DELUXE_MIC_PRE_SETTINGS);
    // Ports 7 down to 0 in pairs: port 3 is the fifth pair.
    EXPECT_EQ(sent[5 + 2 * 4], 10);
    EXPECT_EQ(sent[6 + 2 * 4], 0x08 | 0x32);
}

TEST_F(cExpanderLinkTest, OnAQuarvelLinkThePadIsABitOfTheControlWordSentToItsBlock)
{
    mDriver->SetProtocol(SNAKE_PROTOCOL_QUARVEL);
    Connect(1, 1, {0, 0, 0, 0}, 11);
    EXPECT_EQ(mManager->GetDeviceDetails(1).mFirstInputPort, 24);
    // Off and then on, so the pad really changes whatever its state was before.
    mDriver->SetPad(27, false);
    mDriver->SetPad(27, true);
    EXPECT_EQ(mDriver->GetControlWord(27) & 4, 4);
    SendAll();
    const tBytes sent = SentMessages().back();
    ASSERT_EQ(sent.size(), 21u);
    // Addressed to 0xFF and not to the unit's position. Byte 4 picks the ports instead: it is the
    // block of eight, and 27 / 8 is 3.
    EXPECT_EQ(sent[1], 0xFF);
    EXPECT_EQ(sent[3], cDM::CMD_MIC_PRE_SETTINGS);
    EXPECT_EQ(sent[4], 3);
}

TEST_F(cExpanderLinkTest, DigitalSettingsAreStoredAndSentOnlyToAConnectedUnit)
{
    mDriver->SetSampleRate(70, 1);
    // Port 70 is out of range: the setting is dropped and reading it gives 0.
    EXPECT_EQ(mDriver->GetSampleRate(70), 0);
    mDriver->SetSampleRate(3, 1);
    EXPECT_EQ(mDriver->GetSampleRate(3), 1);
    // The rate is stored although no unit is connected, but there is nobody to send it to.
    EXPECT_EQ(mManager->GetQueuedCount(), 0u);
    // The digital output card is in the last slot. Port 12 belongs to it, so the next change
    // reaches a unit.
    Connect(0, 1, {1, 1, 1, 4});
    mDriver->SetSampleRate(12, 0);
    EXPECT_EQ(CountQueued(cDM::CMD_SET_DIGITAL_OUTPUT_RATE), 1u);
}

// ---------------------------------------------------------------- the status object

class cExpanderStatusObjectTest : public cExpanderLinkTest
{
protected:
    void SetUp() override
    {
        cExpanderLinkTest::SetUp();
        mRecorder = MakeRecorder("expander status listener", 0);
    }
    void TearDown() override
    {
        // The recorder is a registered object and has to go before the base fixture takes the
        // registry down.
        mRecorder.reset();
        cExpanderLinkTest::TearDown();
    }
    std::unique_ptr<cRecordingObject> mRecorder;
};

TEST_F(cExpanderStatusObjectTest, AMarkedPositionIsToldOnTheNextTickAsTheFixedOfflineDevice)
{
    cKessrinNetObject& object = *mDriver->GetNetObject();
    // Position n is told through method 0x1015 + n: 0x1018 is position 3 and 0x101E is position 9.
    Subscribe(object, kLocalConnection, mRecorder->GetHandle(), 0x1018, 0x1018);
    Subscribe(object, kLocalConnection, mRecorder->GetHandle(), 0x101E, 0x101E);
    TakeParameters(*mRecorder);
    // The call only marks the position. Nothing is told until the net object's tick, so several
    // changes within a tick give one inform.
    object.KessrinDeviceStatusChanged(3);
    object.KessrinDeviceStatusChanged(9);
    // Named in full because the fixture's own Tick hides it. That one drives the link manager,
    // while this one ticks the registered objects.
    cRegistryWithBuilderFixture::Tick();
    const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    const std::vector<QByteArray> kq32 = DataOf(informs, 0x1018);
    ASSERT_EQ(kq32.size(), 1u);
    ASSERT_EQ(kq32[0].size(), 32);
    EXPECT_EQ(kq32[0][9], 1);
    EXPECT_EQ(UBYTE(kq32[0][10]), 0x00);
    EXPECT_EQ(kq32[0][29], 48);
    EXPECT_EQ(kq32[0][31], 0);
    const std::vector<QByteArray> hub = DataOf(informs, 0x101E);
    ASSERT_EQ(hub.size(), 1u);
    EXPECT_EQ(hub[0][9], 0);
    EXPECT_EQ(UBYTE(hub[0][10]), 0xFF);
    EXPECT_EQ(hub[0][31], 13);
}

TEST_F(cExpanderStatusObjectTest, StereoLinksAreKeptAcrossARestartAndAStatusOfAnotherVersionIsRefused)
{
    // Method 0x1000 + n sets stereo link n, so this is link 4.
    Deliver(kLocalConnection, 0x4002, mDriver->GetNetObject()->GetHandle(), 0x1004, Bytes({1}));
    EXPECT_TRUE(mDriver->GetStereoLink(4));
    // A version byte and then one byte per link, 20 in all. Byte 6 is link 5, and version 2 is not
    // the 1 that the object itself reports.
    QByteArray status(21, '\0');
    status[0] = 2;
    status[6] = 1;
    const std::string errors =
        CaptureErrors([&] { Deliver(kLocalConnection, 0x4002, mDriver->GetNetObject()->GetHandle(), M_ALL_SET_CURRENT_STORE, status); });
    // Link 5 was on in the refused status, so it would read true had any of it been taken.
    EXPECT_FALSE(mDriver->GetStereoLink(5));

    // The restart: the driver goes before the storage it uses, and both are then built again on
    // the same SRAM file. The link can only come back from that file.
    mDriver.reset();
    mStorage.reset();
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
    mDriver = std::make_unique<cPZDriver>(mUSB.get(), *mStorage);
    mManager = mDriver->GetDeviceManager();
    EXPECT_TRUE(mDriver->GetStereoLink(4));
    EXPECT_FALSE(mDriver->GetStereoLink(3));

    // A lost store reads every link false.
    mDriver.reset();
    mStorage.reset();
    // Removed while no storage object has it open, so that the next one starts without any saved
    // data.
    QFile::remove(mFolder.filePath("SRAM"));
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
    mDriver = std::make_unique<cPZDriver>(mUSB.get(), *mStorage);
    mManager = mDriver->GetDeviceManager();
    EXPECT_FALSE(mDriver->GetStereoLink(4));
}

TEST_F(cExpanderStatusObjectTest, AGetStatusAnswersTwentyOneBytesStartingWithTheVersion)
{
    cKessrinNetObject& object = *mDriver->GetNetObject();
    // Link 19 is the last one and shows in the last byte, 1 + 19 = 20.
    object.SetStereoLink(19, true);
    std::vector<sReceivedMessage> replies;
    Deliver(kLocalConnection, mRecorder->GetHandle(), object.GetHandle(), M_ALL_GET_CURRENT_STORE);
    gRegistryRouter->SyscallPoll();
    for (const sReceivedMessage& message : mRecorder->mReceived)
    {
        // The recorder keeps every message it receives, so only the reply to the request is picked
        // out before counting.
        if (message.mMethod == M_REPLY_OK)
        {
            replies.push_back(message);
        }
    }
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_EQ(replies[0].mData.size(), 21);
    EXPECT_EQ(replies[0].mData.at(0), 1);
    EXPECT_EQ(replies[0].mData.at(20), 1);
}
} // namespace
