// The port-B gigabit RUV card on a scripted device: its set-up and polling sequence, its MAC address
// in the card's memory, the status object's registers and what a sender may change.
#include "Common/GigaRUV.h"
#include "Common/PortBNetworkCards.h"
#include "Common/PortBPlusGigaRUV.h"
#include "tests/Common/Expanders/PortBCardFixture.h"

namespace
{
// The card with its clock-control register reachable, for the register decoding cases.
class cGigaRUVWithRegisters : public cPortBPlusGigaRUV
{
public:
    using cPortBPlusGigaRUV::cPortBPlusGigaRUV;
    // Lets a case choose the clock control that TakeRxRegisters decodes, without scripting a
    // transaction to bring it in.
    void SetClkCtrl(UBYTE value) { mClkCtrl.store(value); }
};

class cGigaRUVCardTest : public cPortBCardFixture
{
protected:
    // The card goes first: it was built on mUSB and created its objects on mStorage, and the base
    // TearDown destroys both.
    void TearDown() override
    {
        mCard.reset();
        cPortBCardFixture::TearDown();
    }
    // Device 0x19 is the programming device and 0x1A the card itself, so the expected transactions
    // start with one or the other. Index 0 belongs to the name ending in "Port 1".
    void MakeCard()
    {
        mCard = std::make_unique<cGigaRUVWithRegisters>(mUSB.get(), kProgrammingDevice, kCardDevice, 0,
                                                        "Port B Giga RUV Status - Port 1");
        mCard->CreateNetObjects(*mStorage, 0);
    }
    // One kick and the cycles it starts, waiting out the memory's settling times.
    void Kick()
    {
        mCard->Kick();
        Run();
    }
    // USBStart runs before the state is looked at, so a card already in a resting state still gets
    // at least one cycle. There are two resting states: GIGA_IDLE, where the set-up waits for its
    // first kick, and GIGA_POLL_RX, the running state.
    void Run()
    {
        EXPECT_TRUE(nSyscallTest::SpinUntil([&] {
            mUSB->USBStart();
            const auto state = mCard->GetSetupState();
            return state == cPortBPlusGigaRUV::GIGA_POLL_RX || state == cPortBPlusGigaRUV::GIGA_IDLE;
        }));
    }
    // Up to the running state, with the MAC memory holding 00:11:22:33:44:55.
    void SetUpCard()
    {
        MakeCard();
        // The three leading bytes answer the read command and its two address bytes; the MAC
        // address follows with its lowest byte first. The line has to be scripted before the kick
        // that reads the memory.
        Script(kCardDevice, {"03 00 00 55 44 33 22 11 00"});
        Run();
        Kick();
        ASSERT_EQ(mCard->GetSetupState(), cPortBPlusGigaRUV::GIGA_POLL_RX);
    }
    // One kick that finds both links up (clock control 0); the format goes back to 1 on the way.
    void LinksUp()
    {
        // One line answers the 18-byte read of the receive registers. The next answers two reads
        // together, 5 and 7 bytes long, which makes 12. Writing a format makes the card repeat
        // those two reads, hence the third line.
        Script(kCardDevice, {"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                             "00 00 00 00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 00 00 00 00"});
        Kick();
        ASSERT_EQ(mCard->GetClkCtrl(), 0x00);
        ASSERT_EQ(mCard->GetAppliedTxFormat(), GIGA_RUV_TX_FORMAT_1);
    }
    cNetObject& Status() { return *mCard->GetStatusNetObject(); }
    cNetObject& MACObject() { return *mCard->GetMACNetObject(); }

    std::unique_ptr<cGigaRUVWithRegisters> mCard;
};

TEST_F(cGigaRUVCardTest, TheSetUpReadsTheMACAndWritesTheHeadersThenWaitsForKicks)
{
    MakeCard();
    Script(kCardDevice, {"03 00 00 55 44 33 22 11 00"});
    Run();
    // Only this one transfer goes out before the first kick; the memory is not read yet.
    EXPECT_EQ(Transactions(), std::vector<std::string>{"19 15 | 3F"});
    EXPECT_EQ(mCard->GetSetupState(), cPortBPlusGigaRUV::GIGA_IDLE);
    Kick();
    // Skips the transfer checked above. The memory has to be read before the headers are written,
    // because they contain the address: 11 00 and 55 44 33 22 in the long write are the bytes just
    // read.
    EXPECT_EQ(TransactionsSince(1),
              (std::vector<std::string>{
                  "19 15 | 7F", "1A 1C | 03 00 00 00 00 00 00 00 00", "19 15 | 3F", "19 15 | BF",
                  "1A 1D | 03 1B 00 03 55 55 55 55 D5 55 55 55 FF FF FF FF 11 00 FF FF 55 44 33 22 00 00 E1 00 00 "
                  "00 00 00",
                  "1A 1D | 01 07 01 01"}));
    EXPECT_EQ(mCard->GetMacAddress(), 0x001122334455ull);
    // Nothing more until the next kick.
    const size_t before = Transactions().size();
    mUSB->USBStart();
    EXPECT_EQ(Transactions().size(), before);
}

TEST_F(cGigaRUVCardTest, EveryKickPollsTheRegistersAndTheStatusObjectPublishesChanges)
{
    SetUpCard();
    // The destination method equals the parameter's own method, so each inform can be recognised
    // by its parameter number.
    Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000);
    for (UWORD method = 0x1001; method <= 0x1004; ++method)
    {
        Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), method, method);
    }
    // Empties the recorder, so the next list holds only what LinksUp and the Tick bring.
    TakeParameters(*mRecorder);
    LinksUp();
    Tick();
    // Both links up; the first poll read the receive registers while they were still down.
    EXPECT_EQ(Methods(TakeParameters(*mRecorder)), (std::vector<UWORD>{0x1000, 0x1001, 0x1003}));
    // Format 2 and register 0x020A = 3; status register 0xC0.
    Script(kCardDevice, {"00 00 00 00 00 00 00 00 00 00 00 00 00 02 03 00 00 00",
                         "00 00 00 00 00 00 00 00 00 00 C0 00", "00 00 00 00 00 00 00 00 00 00 C0 00"});
    const size_t before = Transactions().size();
    Kick();
    // The register reports format 2 while format 1 is applied, so the format write 01 06 01 02
    // comes after the first three reads and the last two reads are done again. Without a format
    // change the poll would end after three transactions.
    EXPECT_EQ(TransactionsSince(before),
              (std::vector<std::string>{"1A 1C | 02 0D 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                                        "1A 1C | 02 00 02 07 00", "1A 1C | 02 02 00 08 00 00 00",
                                        "1A 1D | 01 06 01 02", "1A 1C | 02 00 02 07 00",
                                        "1A 1C | 02 02 00 08 00 00 00"}));
    // The link state is the link register plus one: 3 gives 4.
    EXPECT_EQ(mCard->GetLinkState(), 4);
    EXPECT_EQ(mCard->GetAppliedTxFormat(), GIGA_RUV_TX_FORMAT_2);
    EXPECT_TRUE(mCard->IsExternalSPITransactionAllowed());
    Tick();
    const std::vector<sReceivedMessage> informs = TakeParameters(*mRecorder);
    // The informs come in the status object's own order, not by number. 0x1000 is missing because
    // both links were already up.
    EXPECT_EQ(Methods(informs), (std::vector<UWORD>{0x1002, 0x1004, 0x1003}));
    EXPECT_EQ(DataOf(informs, 0x1002), std::vector<QByteArray>{Bytes({3})});
    EXPECT_EQ(DataOf(informs, 0x1003), std::vector<QByteArray>{Bytes({4})});
    // Nothing changed since: nothing is told again.
    Tick();
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
    // A value that is not told again can still be asked for.
    EXPECT_EQ(Request(Status(), 0x1004), Bytes({2}));
}

TEST_F(cGigaRUVCardTest, TheReceiveRegistersSetTheLinkStateAndFormat)
{
    struct sCase
    {
        const char* mName;
        // The two lowest bits each mark a link that is down: 0x03 means both, 0x01 means one.
        UBYTE mClkCtrl;
        UBYTE mFormatRegister;
        UBYTE mLinkRegister;
        SLONG mLinkState;
        eGigaRUVTxFormat mFormat;
    };
    // With both links down the registers do not count: format register 2 still gives format 1, and
    // the state is 0. With at least one link up, the state is the link register plus one, so 2
    // gives 3 and 5 gives 6. A link register of 6 would give 7, and the state stays at 1 instead.
    const sCase cases[] = {
        {"both links down", 0x03, 2, 2, 0, GIGA_RUV_TX_FORMAT_1},
        {"one link down", 0x01, 2, 2, 3, GIGA_RUV_TX_FORMAT_2},
        {"format register 1", 0x00, 1, 5, 6, GIGA_RUV_TX_FORMAT_1},
        {"link register above 5 leaves the state", 0x00, 2, 6, 1, GIGA_RUV_TX_FORMAT_2},
    };
    for (const sCase& test : cases)
    {
        // A new card for each case keeps the state of one case out of the next, which matters for
        // the last case, where the register does not set it.
        MakeCard();
        mCard->SetClkCtrl(test.mClkCtrl);
        // The format register is byte 13 of the reply and the link register byte 14; the others
        // stay zero.
        UBYTE reply[cGigaRUVBase::kRxRegistersReplyLength] = {};
        reply[13] = test.mFormatRegister;
        reply[14] = test.mLinkRegister;
        mCard->TakeRxRegisters(reply);
        EXPECT_EQ(mCard->GetLinkState(), test.mLinkState) << test.mName;
        EXPECT_EQ(mCard->GetTxFormat(), test.mFormat) << test.mName;
        // Removes the old card before MakeCard builds the next; plain assignment would have both
        // alive on the same USB manager for a moment.
        mCard.reset();
    }
}

TEST_F(cGigaRUVCardTest, AMACSetIsStoredInTheCardsMemoryEndingWithWriteDisable)
{
    SetUpCard();
    // The address is sent highest byte first but answered lowest byte first, as the request below
    // shows.
    Deliver(kLocalConnection, 0x4003, MACObject().GetHandle(), 0x1000, Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x56}));
    // The message only marks the store as pending; the memory is written on the next kick. Until
    // then, external SPI transactions are held off.
    EXPECT_TRUE(mCard->IsMACStorePending());
    EXPECT_FALSE(mCard->IsExternalSPITransactionAllowed());
    EXPECT_EQ(Request(MACObject(), 0x1000), Bytes({0x56, 0x44, 0x33, 0x22, 0x11, 0x00}));
    // The regular poll comes first and takes two lines, as no format changes. The third answers
    // the read-back after the write, so it has to carry the new address for the last check to
    // hold.
    Script(kCardDevice, {"00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                         "00 00 00 00 00 00 00 00 00 00 00 00", "03 00 00 56 44 33 22 11 00"});
    const size_t before = Transactions().size();
    Kick();
    const std::vector<std::string> written = TransactionsSince(before);
    // Keeps the iterator range below within the list.
    ASSERT_GE(written.size(), 12u);
    // Positions 0 to 2 are the poll's reads. The store then goes 06 to enable writing, 02 with two
    // address bytes and the MAC lowest byte first, 04 to disable writing, and 03 to read it back.
    EXPECT_EQ(std::vector<std::string>(written.begin() + 3, written.begin() + 9),
              (std::vector<std::string>{"19 15 | 3F", "19 15 | 7F", "1A 1D | 06",
                                        "1A 1D | 02 00 00 56 44 33 22 11 00", "1A 1D | 04",
                                        "1A 1C | 03 00 00 00 00 00 00 00 00"}));
    EXPECT_EQ(written.back(), "1A 1D | 01 07 01 01");
    EXPECT_FALSE(mCard->IsMACStorePending());
    EXPECT_EQ(mCard->GetMacAddress(), 0x001122334456ull);
}

TEST_F(cGigaRUVCardTest, RefusedMACsAreNotStoredAndAnAcceptedOneIsLogged)
{
    MakeCard();
    // In turn: a group address, marked by the lowest bit of its first byte, all zeros, the
    // broadcast address, and five bytes instead of six.
    for (const QByteArray& mac : {Bytes({0x01, 1, 2, 3, 4, 5}), Bytes({0, 0, 0, 0, 0, 0}),
                                  Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), Bytes({2, 1, 2, 3, 4})})
    {
        const std::string errors =
            CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, MACObject().GetHandle(), 0x1000, mac); });
        EXPECT_FALSE(errors.empty()) << mac.toHex().toStdString();
        EXPECT_FALSE(mCard->IsMACStorePending()) << mac.toHex().toStdString();
        // Nothing has read the card's memory in this case, so the address is still 0 and a refusal
        // leaves it so.
        EXPECT_EQ(mCard->GetMacAddress(), 0u);
    }
    class cEvents : public cErrorRecorder
    {
    public:
        void EventLoggerReportEvent(const char* text) override { mEvents += text; }
        std::string mEvents;
    } events;
    // The recorder is swapped in for a single delivery and mErrors put back straight after,
    // because events is a local that ends with the test.
    cEventLoggerInterface::SetInstance(&events);
    Deliver(kLocalConnection, 0x4003, MACObject().GetHandle(), 0x1000, Bytes({0x02, 1, 2, 3, 4, 5}));
    cEventLoggerInterface::SetInstance(&mErrors);
    EXPECT_TRUE(Contains(events.mEvents, "MAC address set to 02:01:02:03:04:05"));
    // No kick follows, so the accepted address stays pending.
    EXPECT_TRUE(mCard->IsMACStorePending());
}

TEST_F(cGigaRUVCardTest, StatusMessagesChangeOnlyWhatTheyMay)
{
    SetUpCard();
    LinksUp();
    // Lets the changes from LinksUp go out before subscribing, so the informs below come from the
    // messages alone.
    Tick();
    Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000);
    Subscribe(Status(), kLocalConnection, mRecorder->GetHandle(), 0x1004, 0x1004);
    TakeParameters(*mRecorder);
    // A link flag replaces the published one and is told once; the card is not touched.
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1000, Bytes({0}));
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1000, Bytes({0}));
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1000), std::vector<QByteArray>{Bytes({0})});
    // The flag in the status object and the card's clock control are separate: the published flag
    // is now 0, while the register still reads both links up.
    EXPECT_EQ(mCard->GetClkCtrl(), 0x00);
    // A format asks the card for it; one it does not know is refused.
    Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1004, Bytes({2}));
    // The inform follows the message itself; no Tick or kick is needed.
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1004), std::vector<QByteArray>{Bytes({2})});
    const std::string errors =
        CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1004, Bytes({7})); });
    EXPECT_TRUE(Contains(errors, "refused"));
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
    // An empty message is dropped with a trace.
    EXPECT_FALSE(CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, Status().GetHandle(), 0x1003); }).empty());
    // The next poll finds format 1 on the link and writes the format asked for.
    Script(kCardDevice, {"00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00",
                         "00 00 00 00 00 00 00 00 00 00 00 00", "00 00 00 00 00 00 00 00 00 00 00 00"});
    const size_t before = Transactions().size();
    Kick();
    // Index 3 is the first transaction after the poll's three reads. Byte 13 of the reply says
    // format 1, yet the write ends in 02, the format asked for.
    EXPECT_EQ(TransactionsSince(before)[3], "1A 1D | 01 06 01 02");
    EXPECT_EQ(mCard->GetAppliedTxFormat(), GIGA_RUV_TX_FORMAT_2);
}

TEST_F(cGigaRUVCardTest, TheCardsObjectsAnswerByNameAndTheFunctionBuildsOnlyItsIDs)
{
    // Port index 1 appears in the object names as "Port 2" and "Option Card, 02".
    auto card = CreatePortBNetworkCard(25, mUSB.get(), kProgrammingDevice, kCardDevice, 1, 0, nullptr, nullptr);
    ASSERT_NE(card, nullptr);
    card->CreateNetObjects(*mStorage, 1);
    EXPECT_NE(FindByName("Port B Giga RUV Status - Port 2"), 0xFFFF);
    EXPECT_NE(FindByName("Port B Plus gigaRUV MAC Address Setup. Option Card, 02"), 0xFFFF);
    // This card has two objects, reached through their own getters, so the general getter returns
    // null.
    EXPECT_EQ(card->GetNetObject(), nullptr);
    EXPECT_EQ(mUSB->GetDriverEntry(0).mIdentifier, USB_DRIVER_PORT_B_PLUS_GIGA_RUV);
    EXPECT_EQ(mUSB->GetDriverEntry(0).mKickPeriod, 25);
    // Destroying the card takes its driver off the USB manager and its objects out of the
    // registry.
    card.reset();
    EXPECT_EQ(mUSB->GetDriverCount(), 0);
    EXPECT_EQ(FindByName("Port B Giga RUV Status - Port 2"), 0xFFFF);
    // 24 and 27 lie on either side of 25 and 26, the two identifiers that build the Giga RUV and
    // MADI Mk2 cards.
    for (UBYTE id : {0, 1, 18, 24, 27, 33, 46, 255})
    {
        EXPECT_EQ(CreatePortBNetworkCard(id, mUSB.get(), 1, 2, 0, 0, nullptr, nullptr), nullptr) << int(id);
    }
}
} // namespace
