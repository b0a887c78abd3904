// The port-B Dante card: its receive parser, its transfer cycle and SPI messages on a scripted device,
// its net object's mic-pre settings with their links to the port-B analogue inputs, and what it does
// with the module's reports.
#include "Common/EthernetSwitchSetup.h"
#include "Common/PortBNetworkCards.h"
#include "Common/PortBPlusDante.h"
#include "Common/PortBSocketType.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Common/Expanders/PortBCardFixture.h"

#include <deque>

namespace
{
// Notes every port-enable request before handing it to the real switch set-up, so a test can tell
// both which port was switched and how often. The count matters because the card has to enable its
// port once and not on each status read.
class cCountingSwitch : public cEthernetSwitchSetup
{
public:
    cCountingSwitch() : cEthernetSwitchSetup(nullptr) {}
    void SetPortEnabledState(UBYTE port, bool enabled) override
    {
        mCalls.push_back({port, enabled});
        cEthernetSwitchSetup::SetPortEnabledState(port, enabled);
    }
    std::vector<std::pair<UBYTE, bool>> mCalls;
};

// Ties a card to its USB manager, socket types and switch. The card is given plain pointers to all
// three, so each of them has to outlive it.
class cDanteCardTest : public cPortBCardFixture
{
protected:
    void SetUp() override
    {
        cPortBCardFixture::SetUp();
        mSocketType = std::make_unique<cPortBSocketType>("Stagebox Port B Plus Socket Type, 01");
    }
    void TearDown() override
    {
        // The card goes first because it was given pointers to the socket type object and to the
        // fixture's USB manager, which are released after it.
        mCard.reset();
        mSocketType.reset();
        cPortBCardFixture::TearDown();
    }
    // The links to the analogue inputs are dropped unless kept: no input stands in for them, and the
    // builder would go on looking on every tick.
    void MakeCard(UBYTE cardID = 32, UBYTE index = 0, bool keepLinks = false)
    {
        // The new card is built before the assignment destroys the old one. A test that needs a
        // second card therefore resets mCard first; otherwise two cards would be registered with
        // the USB manager at the same moment.
        mCard = std::make_unique<cPortBPlusDante>(mUSB.get(), kProgrammingDevice, kCardDevice, &mSwitch, 1,
                                                  mSocketType.get(), cardID);
        // The index counts slots from 0, while the object names count from 1: index 0 gives "Port
        // B Plus Dante Option Card, 01".
        mCard->CreateNetObjects(*mStorage, index);
        if (!keepLinks)
        {
            gSystemBuilder->AbortAllLinksAndExitbusy();
        }
    }
    // Usable only after MakeCard with slot index 0 or 1. With a refused index the card has no net
    // object and this would dereference null.
    cPortBPlusDanteNetObject& Dante() { return *mCard->GetDanteNetObject(); }
    // Passes each chunk as a bare pointer without its size. The parser takes four bytes at a time,
    // so every chunk must hold four, padding included.
    void Feed(std::initializer_list<std::vector<UBYTE>> chunks)
    {
        for (const std::vector<UBYTE>& chunk : chunks)
        {
            mCard->AddRxDataToQueue(chunk.data());
        }
    }
    // Takes the parsed messages out of the card, so a later call returns just what has been
    // completed since. A Tick takes from the same queue, so call this before ticking.
    std::deque<sDanteSPIMessage> Queued()
    {
        std::deque<sDanteSPIMessage> messages;
        mCard->TakeRxMessages(messages);
        return messages;
    }
    // The length is set apart from the data on purpose: a message can claim 19 bytes while one is
    // filled in, which is how the too-short forms are made. The data goes in behind the command
    // part of the body, from SPI_MESS_DATA_START.
    static sDanteSPIMessage Message(UBYTE command, UWORD length, std::initializer_list<UBYTE> data)
    {
        sDanteSPIMessage message;
        message.mCommand = command;
        message.mLength = length;
        UBYTE at = SPI_MESS_DATA_START;
        for (UBYTE byte : data)
        {
            message.mBody[at++] = byte;
        }
        return message;
    }
    // A kicked cycle; the manager repeats it until the card has nothing more to write.
    void Kick()
    {
        // Kick only allows the card another cycle; USBStart is what runs the transactions. Without
        // the kick an idle card would write nothing.
        mCard->Kick();
        mUSB->USBStart();
    }

    cCountingSwitch mSwitch;
    std::unique_ptr<cPortBSocketType> mSocketType;
    std::unique_ptr<cPortBPlusDante> mCard;
};

const std::vector<UBYTE> kDNTE = {'D', 'N', 'T', 'E'};

TEST_F(cDanteCardTest, TheParserDropsBytesBeforeAHeaderAndQueuesAWholeMessage)
{
    MakeCard();
    // The chunk after the header holds the length, high byte first: 00 08 is a body of eight
    // bytes, or two chunks. The command is the second body byte. Here just four of the eight have
    // arrived, so nothing may be queued yet.
    Feed({{0x58, 0x58, 0x58, 0x58}, kDNTE, {0x00, 0x08, 0x00, 0x01}, {0x00, 0x01, 0x00, 0x00}});
    EXPECT_TRUE(Queued().empty());
    // Bytes 5 to 8 complete the body. They land at indexes 4 to 7, which is why the channel is
    // read from mBody[4].
    Feed({{0x05, 0x85, 0x00, 0x03}});
    std::deque<sDanteSPIMessage> messages = Queued();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].mCommand, DANTE_MIC_PRE_REPORT);
    EXPECT_EQ(messages[0].mLength, 8);
    EXPECT_EQ(messages[0].mBody[4], 5);
    EXPECT_EQ(messages[0].mBody[5], 0x85);
    EXPECT_EQ(messages[0].mBody[7], 0x03);

    // A long message, then a short one: the short one shows nothing of the one before.
    Feed({kDNTE, {0x00, 0x0C, 0x00, 0x01}, {0x00, 0x02, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF},
          {0xFF, 0xFF, 0xFF, 0xFF}});
    // Length 6 still takes two whole chunks off the link, but the last two bytes (0xEE) are
    // padding. mBody[6] must read 0 rather than 0xEE, and mBody[8] must not show the 0xFF left by
    // the twelve-byte message.
    Feed({kDNTE, {0x00, 0x06, 0x00, 0x01}, {0x00, 0x03, 0x00, 0x00}, {0x02, 0x05, 0xEE, 0xEE}});
    messages = Queued();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].mCommand, DANTE_VERSION);
    EXPECT_EQ(messages[1].mBody[5], 0x05);
    EXPECT_EQ(messages[1].mBody[6], 0x00);
    EXPECT_EQ(messages[1].mBody[8], 0x00);
    // A body longer than is kept: the bytes beyond index 128 are dropped and the parser stays in step.
    Feed({kDNTE, {0x00, 0x88, 0x00, 0x01}});
    // 0x88 is 136 bytes, so 34 chunks have to be consumed even though the end of the body is not
    // stored. Stopping at the storage limit would leave the rest to be taken for headers.
    for (int chunk = 0; chunk < 0x88 / 4; ++chunk)
    {
        Feed({{0x00, 0x07, 0x00, 0x00}});
    }
    // A message of length 0 has no body chunk to wait for and is complete with its length. Its
    // arrival as a second message shows that the long body ended exactly where it should.
    Feed({kDNTE, {0x00, 0x00, 0x00, 0x00}});
    messages = Queued();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].mLength, 0x88);
    EXPECT_EQ(messages[1].mLength, 0);
}

// Channel 5 is watched through three methods: gain 0x1001 + 5, pad 0x1081 + 5 and phantom power
// 0x1101 + 5.
TEST_F(cDanteCardTest, AReportIsToldOnlyWhereItChangesAStoredValue)
{
    MakeCard();
    Subscribe(Dante(), kLocalConnection, mRecorder->GetHandle(), 0x1006, 0x1006);
    Subscribe(Dante(), kLocalConnection, mRecorder->GetHandle(), 0x1086, 0x1086);
    Subscribe(Dante(), kLocalConnection, mRecorder->GetHandle(), 0x1106, 0x1106);
    // Discards whatever the subscriptions themselves brought in, so that what follows counts
    // informs caused by the reports alone.
    TakeParameters(*mRecorder);
    // Channel 5, gain 0x8500 with its high byte first, flags 3. Bit 0 of the flags is the pad and
    // bit 1 phantom power.
    Feed({kDNTE, {0x00, 0x08, 0x00, 0x01}, {0x00, 0x01, 0x00, 0x00}, {0x05, 0x85, 0x00, 0x03}});
    // Feeding only queues the message; the net object handles it on its tick.
    Tick();
    // The gain is the default already: phantom power, then pad.
    EXPECT_EQ(Methods(TakeParameters(*mRecorder)), (std::vector<UWORD>{0x1106, 0x1086}));
    // The flags are again 3 and only the gain moves, from 0x8500 to 0x8123, so one inform is due
    // and not three.
    Feed({kDNTE, {0x00, 0x08, 0x00, 0x01}, {0x00, 0x01, 0x00, 0x00}, {0x05, 0x81, 0x23, 0x03}});
    Tick();
    const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    EXPECT_EQ(DataOf(informs, 0x1006), std::vector<QByteArray>{Bytes({0x81, 0x23})});
    EXPECT_EQ(informs.size(), 1u);
    // A report does not make anything pending for the module.
    EXPECT_FALSE(Dante().IsAnySendPending());
}

TEST_F(cDanteCardTest, ReportsOfEveryKindAndTheirBadForms)
{
    MakeCard();
    Subscribe(Dante(), kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000);
    TakeParameters(*mRecorder);
    struct sCase
    {
        const char* mName;
        sDanteSPIMessage mMessage;
        const char* mTrace;
    };
    // Each short form is one byte under the least that is accepted: 20 for a channel status, 8 for
    // a mic pre report and 6 for a version. The two other cases have a proper length and are
    // turned away by their command.
    const sCase cases[] = {
        {"set mic pre from the module", Message(DANTE_SET_MIC_PRE, 8, {1, 0x80, 0, 0}), "Set Micpre Rx'd!"},
        {"unknown command", Message(9, 4, {}), "Unknown DanteSPIMessage.mCommand = 9"},
        {"short channel status", Message(DANTE_CHANNEL_STATUS, 19, {0xFF}), "channel status of 19 bytes refused"},
        {"short report", Message(DANTE_MIC_PRE_REPORT, 7, {1, 0x80, 0}), "mic pre report of 7 bytes refused"},
        {"short version", Message(DANTE_VERSION, 5, {1}), "version of 5 bytes refused"},
    };
    for (const sCase& test : cases)
    {
        const std::string errors = CaptureErrors([&] {
            if (test.mMessage.mCommand == DANTE_CHANNEL_STATUS)
            {
                Dante().ChannelStatusRxed(test.mMessage);
            }
            else if (test.mMessage.mCommand == DANTE_MIC_PRE_REPORT)
            {
                Dante().MixPreRxed(test.mMessage);
            }
            else if (test.mMessage.mCommand == DANTE_VERSION)
            {
                Dante().VersionRecieved(test.mMessage);
            }
            else
            {
                // Through the queue, as the module sends them.
                std::vector<UBYTE> body(test.mMessage.mLength, 0);
                // The command sits in the second byte of the body, so a length below 2 would write
                // outside the vector.
                body[1] = test.mMessage.mCommand;
                mCard->AddRxDataToQueue(kDNTE.data());
                const std::vector<UBYTE> length = {0, UBYTE(test.mMessage.mLength), 0, 0};
                mCard->AddRxDataToQueue(length.data());
                // Each pass hands over four bytes from the body, so the length has to be a
                // multiple of four. The cases that come this way have 8 and 4.
                for (size_t at = 0; at < body.size(); at += 4)
                {
                    mCard->AddRxDataToQueue(&body[at]);
                }
                Tick();
            }
        });
        EXPECT_TRUE(Contains(errors, test.mTrace)) << test.mName << ": " << errors;
    }
    // The refused forms carried real values: 0xFF in the first flag byte and 0x80 as a gain for
    // channel 1. Defaults here show that the length is checked before anything is stored.
    EXPECT_FALSE(Dante().GetChannelStatus(0));
    EXPECT_EQ(Dante().GetChannel(1).mGain, cPortBPlusDanteNetObject::kDefaultGain);
    EXPECT_EQ(Dante().GetVersionText(), "Version Unknown");
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());

    // Six bytes is the shortest version accepted: four ahead of the data, then major 2 and minor
    // 5.
    Dante().VersionRecieved(Message(DANTE_VERSION, 6, {2, 5}));
    // The text is seven characters and travels with its terminating NUL, hence the size of 8.
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1000), std::vector<QByteArray>{QByteArray("UF V2.5", 8)});
    EXPECT_EQ(Request(Dante(), 0x1000), QByteArray("UF V2.5", 8));
}

TEST_F(cDanteCardTest, TheChannelStatusSetsTheSocketTypes)
{
    MakeCard();
    // Twenty bytes leave 16 for flags, one bit for each of 128 channels, lowest bit first. Channel
    // n is bit n % 8 of byte 4 + n / 8: 0x03 in byte 4 is channels 0 and 1, and 0x80 in byte 19 is
    // channel 15 * 8 + 7 = 127.
    sDanteSPIMessage status = Message(DANTE_CHANNEL_STATUS, 20, {});
    status.mBody[4] = 0x03;
    status.mBody[19] = 0x80;
    Dante().ChannelStatusRxed(status);
    EXPECT_EQ(mSocketType->GetInputSocketType(0), INPUT_SOCKET_REMOTE_PREAMP);
    EXPECT_EQ(mSocketType->GetInputSocketType(1), INPUT_SOCKET_REMOTE_PREAMP);
    EXPECT_EQ(mSocketType->GetInputSocketType(127), INPUT_SOCKET_REMOTE_PREAMP);
    // A type set by someone else on a channel whose flag was never up. The next status also has
    // that flag down, and it must not overwrite the type.
    mSocketType->SetInputSocketType(5, INPUT_SOCKET_DIGITAL_INPUT);
    // Only bit 0 of byte 4 now: the channels whose flag was set go back; the others are not touched.
    status.mBody[4] = 0x01;
    status.mBody[19] = 0x00;
    Dante().ChannelStatusRxed(status);
    EXPECT_EQ(mSocketType->GetInputSocketType(0), INPUT_SOCKET_REMOTE_PREAMP);
    EXPECT_EQ(mSocketType->GetInputSocketType(1), INPUT_SOCKET_NO_REMOTE_PREAMP);
    EXPECT_EQ(mSocketType->GetInputSocketType(127), INPUT_SOCKET_NO_REMOTE_PREAMP);
    EXPECT_EQ(mSocketType->GetInputSocketType(5), INPUT_SOCKET_DIGITAL_INPUT);
}

TEST_F(cDanteCardTest, AGainSetIsSentToTheModuleOnTheNextKick)
{
    MakeCard();
    // The first cycle writes the idle programming value; then the card waits for kicks.
    mUSB->USBStart();
    EXPECT_EQ(Transactions(), std::vector<std::string>{"19 15 | 99"});
    // Both messages are for channel 3: 0x1004 - 0x1001 for the gain and 0x1104 - 0x1101 for
    // phantom power. They leave in one SPI message, since a message carries the whole state of a
    // channel.
    Deliver(kLocalConnection, 0x4003, Dante().GetHandle(), 0x1004, Bytes({0x81, 0x23}));
    Deliver(kLocalConnection, 0x4003, Dante().GetHandle(), 0x1104, Bytes({1}));
    EXPECT_TRUE(Dante().IsAnySendPending());
    EXPECT_EQ(Dante().GetChannel(3).mGain, 0x8123);
    Kick();
    // The programming device is written first, then the message goes out, the status is read and
    // the idle value 99 is put back. In the message, 03 is the channel, 23 81 is gain 0x8123 with
    // its low byte first (a report has it the other way round), and 02 is phantom power without
    // pad.
    EXPECT_EQ(TransactionsSince(1), (std::vector<std::string>{
                                        "19 15 | 19", "1A 15 | 44 4E 54 45 00 08 00 01 00 00 00 00 03 23 81 02",
                                        "19 14 | 00 19", "19 15 | 99"}));
    EXPECT_FALSE(Dante().IsAnySendPending());
    EXPECT_EQ(mCard->GetTransferState(), cPortBPlusDante::DANTE_IDLE);
}

TEST_F(cDanteCardTest, AtMostEightMicPresGoOutPerKick)
{
    MakeCard();
    mUSB->USBStart();
    // Methods 0x1081 to 0x108A set the pads of channels 0 to 9, two more than one kick may send.
    for (UWORD channel = 0; channel < 10; ++channel)
    {
        Deliver(kLocalConnection, 0x4003, Dante().GetHandle(), UWORD(0x1081 + channel), Bytes({1}));
    }
    Kick();
    const std::vector<std::string> first = TransactionsSince(1);
    // One opening write and eight messages, the last for channel 7. The cycle stops there without
    // a status read or the idle value, because channels 8 and 9 are still pending.
    EXPECT_EQ(first.size(), 9u);
    EXPECT_EQ(first.back(), "1A 15 | 44 4E 54 45 00 08 00 01 00 00 00 00 07 00 85 01");
    EXPECT_TRUE(Dante().IsAnySendPending());
    Kick();
    // Ten transactions came before: the idle write at the start and nine in the first kick. The
    // card was left mid-cycle, so this kick has no opening write: channel 8, channel 9, the status
    // read, then the idle value.
    const std::vector<std::string> second = TransactionsSince(10);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[1], "1A 15 | 44 4E 54 45 00 08 00 01 00 00 00 00 09 00 85 01");
    EXPECT_EQ(second[3], "19 15 | 99");
}

TEST_F(cDanteCardTest, TheModulesDataIsReadFourBytesAtATimeAndTheNetworkSwitchFollowsOnce)
{
    MakeCard();
    mUSB->USBStart();
    // Status: data available and the network switch up; then the version message, 4 bytes at a time.
    Script(kProgrammingDevice, {"00 60", "00 20", "00 20", "00 20", "00 00", "00 40"});
    Script(kCardDevice, {"44 4E 54 45", "00 06 00 01", "00 03 00 00", "03 01 00 00"});
    Kick();
    const std::vector<std::string> written = TransactionsSince(1);
    EXPECT_EQ(written, (std::vector<std::string>{"19 14 | 00 99", "19 15 | 19", "1A 14 | 00 00 00 00",
                                                 "19 14 | 00 19", "1A 14 | 00 00 00 00", "19 14 | 00 19",
                                                 "1A 14 | 00 00 00 00", "19 14 | 00 19", "1A 14 | 00 00 00 00",
                                                 "19 14 | 00 19", "19 15 | 99"}));
    EXPECT_EQ(mSwitch.mCalls, (std::vector<std::pair<UBYTE, bool>>{{1, true}}));
    Subscribe(Dante(), kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000);
    TakeParameters(*mRecorder);
    // The message was completed during the kick but waits in the queue until this tick, so a
    // subscriber that joined in between still hears of it.
    Tick();
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1000), std::vector<QByteArray>{QByteArray("UF V3.1", 8)});
    // The switch stays up: it is not enabled again.
    Kick();
    // The answers in between had dropped bit 0x40 and this kick's answer brings it back, yet the
    // port is not enabled a second time.
    EXPECT_EQ(mSwitch.mCalls.size(), 1u);
}

TEST_F(cDanteCardTest, MessagesStoreTheChannelTheirMethodNamesAndAreAnswered)
{
    MakeCard();
    struct sCase
    {
        UWORD mMethod;
        QByteArray mData;
        UBYTE mChannel;
    };
    // The first and last method of each band of 128: gain 0x1001 to 0x1080, pad 0x1081 to 0x1100,
    // phantom power 0x1101 to 0x1180. An error of one at a border would store a value of the wrong
    // kind, for instance 0x1080 taken as a pad.
    const sCase cases[] = {
        {0x1001, Bytes({0x80, 0x00}), 0}, {0x1080, Bytes({0x7F, 0x01}), 127}, {0x1081, Bytes({1}), 0},
        {0x1100, Bytes({1}), 127},        {0x1101, Bytes({1}), 0},            {0x1180, Bytes({1}), 127},
    };
    for (const sCase& test : cases)
    {
        Deliver(kLocalConnection, 0x4003, Dante().GetHandle(), test.mMethod, test.mData);
        EXPECT_EQ(Request(Dante(), test.mMethod), test.mData) << std::hex << test.mMethod;
    }
    EXPECT_EQ(Dante().GetChannel(127).mGain, 0x7F01);
    EXPECT_TRUE(Dante().GetChannel(127).mPad);
    EXPECT_TRUE(Dante().GetChannel(0).mPhantom);
    EXPECT_FALSE(Dante().GetChannel(1).mPad);
    Deliver(kLocalConnection, 0x4003, Dante().GetHandle(), 0x1000, QByteArray("Old V1", 7));
    EXPECT_EQ(Dante().GetVersionText(), "Old V1");
    // A version text without its NUL ends with the message.
    Deliver(kLocalConnection, 0x4003, Dante().GetHandle(), 0x1000, QByteArray("Next"));
    EXPECT_EQ(Dante().GetVersionText(), "Next");
    // Short messages are dropped with a trace and change nothing.
    for (UWORD method : {0x1002, 0x1082, 0x1102, 0x1000})
    {
        // A gain needs two bytes, so one is already too short. For a pad, phantom power or version
        // message only an empty one is.
        const QByteArray data = method == 0x1002 ? Bytes({0x90}) : QByteArray();
        EXPECT_FALSE(CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, Dante().GetHandle(), method, data); })
                         .empty())
            << std::hex << method;
    }
    EXPECT_EQ(Dante().GetChannel(1).mGain, cPortBPlusDanteNetObject::kDefaultGain);
    EXPECT_EQ(Dante().GetVersionText(), "Next");
}

TEST_F(cDanteCardTest, TheVariantSetsHowManyInputsAreLinkedBothWays)
{
    struct sCase
    {
        UBYTE mCardID;
        UBYTE mIndex;
        UWORD mLinks;
        const char* mName;
        const char* mFirstInput;
    };
    // Three links per input, for gain, pad and phantom power: 192 links are 64 inputs and 384 are
    // 128.
    const sCase cases[] = {
        {34, 0, 192, "Port B Plus Dante Option Card, 01", "StageBox Port B Analogue Input, Slot 1, Number 01"},
        {32, 1, 384, "Port B Plus Dante Option Card, 02", "StageBox Port B Analogue Input, Slot 2 Number 01"},
        {45, 0, 192, "Port B Plus Dante Option Card, 01", "StageBox Port B Analogue Input, Slot 1, Number 01"},
        {44, 0, 384, "Port B Plus Dante Option Card, 01", "StageBox Port B Analogue Input, Slot 1, Number 01"},
    };
    gSystemBuilder->SetRetryTimeLimit(1);
    for (const sCase& test : cases)
    {
        MakeCard(test.mCardID, test.mIndex, true);
        EXPECT_EQ(Dante().GetLinksQueued(), test.mLinks) << int(test.mCardID);
        EXPECT_EQ(gSystemBuilder->GetQueued(), test.mLinks) << int(test.mCardID);
        // The builder's queue is shared by all cards. Without this the next case would count these
        // links as well as its own.
        gSystemBuilder->AbortAllLinksAndExitbusy();
        EXPECT_NE(FindByName(test.mName), 0xFFFF) << test.mName;
        // Three of the cases use the same object name, so the card must be gone before the next
        // one registers.
        mCard.reset();
    }
    // A two-way link to a stand-in for the first analogue input: the card's gain reaches it at once,
    // and the input's gain comes back.
    cRecordingObject input("StageBox Port B Analogue Input, Slot 1, Number 01", 5);
    input.mPassToBase = true;
    MakeCard(34, 0, true);
    // Links are made over several ticks. The loop ends once the three values have arrived, or
    // after 50 rounds so that a broken link fails the test instead of hanging it.
    for (int round = 0; round < 50 && input.mReceived.size() < 3; ++round)
    {
        Tick();
    }
    EXPECT_EQ(DataOf(input.mReceived, 0x1001), std::vector<QByteArray>{Bytes({0x85, 0x00})});
    EXPECT_EQ(DataOf(input.mReceived, 0x1004), std::vector<QByteArray>{Bytes({0})});
    EXPECT_EQ(DataOf(input.mReceived, 0x1003), std::vector<QByteArray>{Bytes({0})});
}

TEST_F(cDanteCardTest, AnUnknownIDOrSlotIsTracedAndTheFunctionBuildsEveryDanteID)
{
    // An unknown ID is traced but still gives a working card, which falls back to 128 channels.
    EXPECT_TRUE(Contains(CaptureErrors([&] { MakeCard(0x63, 0); }), "Unknown CardID = 0x63"));
    EXPECT_TRUE(mCard->Has128Channels());
    mCard.reset();
    // Only slot indexes 0 and 1 exist. Index 2 leaves the card without a net object, while its USB
    // driver entry is already in place, as the lines below check.
    EXPECT_TRUE(Contains(CaptureErrors([&] { MakeCard(34, 2); }), "Invalid SlotNumber = 2"));
    EXPECT_EQ(mCard->GetDanteNetObject(), nullptr);
    EXPECT_EQ(mUSB->GetDriverEntry(0).mIdentifier, USB_DRIVER_PORT_B_PLUS_DANTE);
    EXPECT_EQ(mUSB->GetDriverEntry(0).mKickPeriod, 1);
    mCard.reset();
    for (UBYTE id : {32, 34, 36, 38, 40, 42, 44, 45})
    {
        EXPECT_TRUE(IsPortBNetworkCard(id)) << int(id);
        auto card = CreatePortBNetworkCard(id, mUSB.get(), 1, 2, 0, 0, &mSwitch, mSocketType.get());
        ASSERT_NE(dynamic_cast<cPortBPlusDante*>(card.get()), nullptr) << int(id);
    }
    // Each card died at the end of its pass of the loop, and its driver entry has to go with it.
    // An entry left behind would point at a destroyed card.
    EXPECT_EQ(mUSB->GetDriverCount(), 0);
}
} // namespace
