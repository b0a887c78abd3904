// The slot option cards on a scripted device: the RUV card's transactions and status object, the MADI
// card's settings and status object, and the cards that only mark that they are fitted.
#include "Common/MADIOptionCard.h"
#include "Common/PortBPlusMADIMk2.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/RUVOptionCard.h"
#include "Common/USBManager.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Used both as the device the cards are built on and in the name of the reply file, replies-1A, so
// the script reaches the card under test.
constexpr UBYTE kSlot = 0x1A;

// The fixture builds the USB side, the storage and the recorder, and each test adds the one card
// it is about. Reply script and write log share the temporary folder with the storage file.
class cSlotCardTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mDevice = std::make_unique<cScriptedUSBDevice>(mFolder.path().toStdString());
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mDevice->File());
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
        mRecorder = MakeRecorder("card listener", 0);
    }
    void TearDown() override
    {
        // The cards go before the USB manager and the storage they were built with, and the
        // registry behind the net objects goes last.
        mRecorder.reset();
        mRUV.reset();
        mMADI.reset();
        mUSB.reset();
        mDevice.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    void Script(const std::vector<std::string>& lines)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "replies-%02X", kSlot);
        // Opening the file truncates it, so a new script replaces the old one.
        std::ofstream replies(mFolder.filePath(name).toStdString());
        for (const std::string& line : lines)
        {
            replies << line << "\n";
        }
    }
    // The SPI bytes of each transaction written so far.
    std::vector<std::string> Transactions() const
    {
        std::vector<std::string> lines;
        std::ifstream log(mFolder.filePath("writes.log").toStdString());
        for (std::string line; std::getline(log, line);)
        {
            // Column 30 is where the SPI bytes start. A line too short to have any is kept as an
            // empty string, so the number of entries equals the number of logged lines and even a
            // stray write would be noticed.
            lines.push_back(line.size() > 30 ? line.substr(30) : "");
        }
        return lines;
    }
    void MakeRUV()
    {
        mRUV = std::make_unique<cRUVOptionCardDriver>(mUSB.get(), kSlot);
        mRUV->CreateNetObjects(*mStorage, 0);
    }
    // Runs cycles until the driver has nothing left, the EEPROM's settling included.
    void RunRUV()
    {
        // The cycle runs before the question, so at least one cycle is made even if nothing is
        // pending yet. If the driver never finishes, the wait gives up and the expectation fails.
        EXPECT_TRUE(nSyscallTest::SpinUntil([&] {
            mUSB->USBStart();
            return !mRUV->HasPendingWork();
        }));
    }
    // Usable only after MakeRUV, which creates the net object this refers to.
    cRUVOptionCardStatus& RUVStatus() { return *static_cast<cRUVOptionCardStatus*>(mRUV->GetNetObject()); }

    QTemporaryDir mFolder;
    std::unique_ptr<cScriptedUSBDevice> mDevice;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mRecorder;
    std::unique_ptr<cRUVOptionCardDriver> mRUV;
    std::unique_ptr<cMADIOptionCardDriver> mMADI;
};

// With nothing stored, the card writes its configuration before it asks for the status.
TEST_F(cSlotCardTest, AFreshRUVCardWritesItsDefaultConfigurationThenReadsItsStatus)
{
    // The first four bytes carry no status. After them come four status bytes, then three values
    // of three, two and three bytes with the high byte first, here 1, 2 and 3, and at the end the
    // firmware version 01 07, read as 0x0107.
    Script({"00 00 00 00 11 22 33 44 00 00 01 00 02 00 00 03 01 07"});
    MakeRUV();
    EXPECT_EQ(RUVStatus().GetName(), std::string("RUV Option Card Status. Option Card, 01"));
    EXPECT_EQ(mRUV->GetConfigByte(), 0xC1);
    EXPECT_EQ(mRUV->GetInputRouting(), 0x00);
    RunRUV();
    // The configuration write carries the configuration byte C1, the input routing 00 and the last
    // three bytes of the MAC, which are FF FF FF as long as none has been read.
    EXPECT_EQ(Transactions(), (std::vector<std::string>{"00 01 00 C1 00 FF FF FF",
                                                        "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}));
    EXPECT_EQ(mRUV->GetFirmwareVersion(), 0x0107);
    const sRUVCardStatus status = mRUV->GetRUVStatus();
    EXPECT_EQ(status.mStatus[0], 0x11);
    EXPECT_EQ(status.mValue1, 0x000001u);
    EXPECT_EQ(status.mValue2, 0x0002);
    EXPECT_EQ(status.mValue3, 0x000003u);
}

// A MAC set by message is written to the EEPROM, read back, and then sent on to the card in a new
// configuration write.
TEST_F(cSlotCardTest, AMACByMessageRunsTheWholeEEPROMSequenceEndingWithWriteDisable)
{
    MakeRUV();
    RunRUV();
    // The read-back the card will get: six bytes that line up with the outgoing header, command
    // and address, then the MAC with the high byte first.
    Script({"00 00 00 00 00 00 02 1A 2B 3C 4D 5E"});
    Subscribe(RUVStatus(), kLocalConnection, mRecorder->GetHandle(), 0x1002, 0x1002);
    TakeParameters(*mRecorder);
    // The start-up transactions are counted here and cut off below, so only the MAC sequence is
    // compared.
    const size_t before = Transactions().size();
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1002, Bytes({0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
    // The object tells the new address; the received message is passed on too.
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1002).size(), 2u);
    RunRUV();
    std::vector<std::string> sequence = Transactions();
    sequence.erase(sequence.begin(), sequence.begin() + long(before));
    // After the header 00 04 00 come the usual serial EEPROM commands. Writing is enabled with 06
    // twice, since such a memory drops the enable after a write: once before the status register
    // write 01 and once before the data write 02. Then 04 disables writing and 03 reads the
    // address back. The configuration ends in 3C 4D 5E, the last three bytes of that address.
    EXPECT_EQ(sequence, (std::vector<std::string>{
                            "00 04 00 06", "00 04 00 01 00", "00 04 00 06",
                            "00 04 00 02 00 00 02 1A 2B 3C 4D 5E", "00 04 00 04",
                            "00 04 00 03 00 00 00 00 00 00 00 00", "00 01 00 C1 00 3C 4D 5E"}));
}

// A refused address must leave the driver with nothing to do, otherwise the EEPROM sequence would
// start. The same holds for a message of five bytes.
TEST_F(cSlotCardTest, AMulticastZeroOrAllFFMACIsRefusedAndAnAcceptedOneIsLogged)
{
    MakeRUV();
    RunRUV();
    for (const QByteArray& mac : {Bytes({0x01, 1, 2, 3, 4, 5}), Bytes({0, 0, 0, 0, 0, 0}),
                                  Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})})
    {
        const std::string errors = CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1002, mac); });
        EXPECT_TRUE(Contains(errors, "refused")) << mac.toHex().toStdString();
        EXPECT_FALSE(mRUV->HasPendingWork());
    }
    const std::string short5 = CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1002, Bytes({2, 1, 2, 3, 4})); });
    EXPECT_FALSE(short5.empty());
    EXPECT_FALSE(mRUV->HasPendingWork());

    // An accepted address is logged as an event.
    class cEvents : public cErrorRecorder
    {
    public:
        void EventLoggerReportEvent(const char* text) override { mEvents += text; }
        std::string mEvents;
    } events;
    // The logger is replaced for one message only and put back right after it, because events is a
    // local object and the interface must not keep a pointer to it past the end of the test.
    cEventLoggerInterface::SetInstance(&events);
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1002, Bytes({0x02, 1, 2, 3, 4, 5}));
    cEventLoggerInterface::SetInstance(&mErrors);
    EXPECT_TRUE(Contains(events.mEvents, "MAC address set to 02:01:02:03:04:05"));
    EXPECT_TRUE(mRUV->HasPendingWork());
}

// The address that counts is the one read back, not the one that was set. Here the memory answers
// 02 00 00 FF FF FF, so the trace appears and the configuration carries FF FF FF instead of 33 44
// 55.
TEST_F(cSlotCardTest, AnUnsetMACIsTracedAndTheConfigurationStillFollows)
{
    MakeRUV();
    RunRUV();
    Script({"00 00 00 00 00 00 02 00 00 FF FF FF"});
    const std::string errors = CaptureErrors([&] {
        RUVStatus().SetMAC(sRUVMAC{{0x02, 0x11, 0x22, 0x33, 0x44, 0x55}});
        RunRUV();
    });
    EXPECT_TRUE(Contains(errors, "RUV MAC address not set"));
    EXPECT_EQ(Transactions().back(), "00 01 00 C1 00 FF FF FF");
}

// Three requests are made before any cycle runs. They are not served in the order they were made:
// the MAC sequence comes first, then the configuration, then the status read.
TEST_F(cSlotCardTest, RequestsMadeMeanwhileAreAllServedInTurn)
{
    MakeRUV();
    RunRUV();
    const size_t before = Transactions().size();
    Script({"00 00 00 00 00 00 02 01 02 03 04 05"});
    // A status poll and a configuration change while a MAC sequence waits: none is lost.
    mRUV->GetRUVStatus();
    mRUV->SetMAC(sRUVMAC{{0x02, 1, 2, 3, 4, 5}});
    mRUV->SetPLLEnabled(true);
    RunRUV();
    std::vector<std::string> served = Transactions();
    served.erase(served.begin(), served.begin() + long(before));
    // Fatal on purpose, as the lines below index up to entry 7.
    ASSERT_GE(served.size(), 8u);
    EXPECT_EQ(served[4], "00 04 00 04");
    // Enabling the PLL adds 0x20 to C1, which gives E1. This one write also carries 03 04 05, the
    // end of the new MAC, since it follows the read-back.
    EXPECT_EQ(served[6], "00 01 00 E1 00 03 04 05");
    EXPECT_EQ(served[7].substr(0, 5), "00 00");
}

TEST_F(cSlotCardTest, AnInvalidRoutingModeIsNeitherStoredNorReported)
{
    MakeRUV();
    Subscribe(RUVStatus(), kLocalConnection, mRecorder->GetHandle(), 0x1004, 0x1004);
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1004, Bytes({1}));
    // Mode 1 is sent to the card as the routing byte F0, which is why both the mode and the byte
    // are checked after a refused one.
    EXPECT_EQ(mRUV->GetInputRouting(), 0xF0);
    // Drops the report of the valid change, so that what follows can only come from the invalid
    // mode.
    TakeParameters(*mRecorder);
    const std::string errors = CaptureErrors([&] {
        Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 1, 7}));
    });
    EXPECT_TRUE(Contains(errors, "Invalid Input Routing Mode: 7"));
    EXPECT_EQ(RUVStatus().GetInputRoutingMode(), 1);
    EXPECT_EQ(mRUV->GetInputRouting(), 0xF0);
    EXPECT_TRUE(DataOf(TakeParameters(*mRecorder), 0x1004).empty());
    // By parameter: traced, not stored, passed on.
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1004, Bytes({5}));
    EXPECT_EQ(RUVStatus().GetInputRoutingMode(), 1);
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1004), std::vector<QByteArray>{Bytes({5})});
}

TEST_F(cSlotCardTest, TrackingAnswersAFullStatusOnlyAfterAStoredChange)
{
    MakeRUV();
    auto update = [&] {
        mRecorder->mReceived.clear();
        Deliver(kLocalConnection, mRecorder->GetHandle(), RUVStatus().GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
        gRegistryRouter->SyscallPoll();
        return mRecorder->mReceived.empty() ? sReceivedMessage{} : mRecorder->mReceived.back();
    };
    // Tracking is switched on for the recorder. From then on its update request fails until
    // something in the status has changed since.
    Deliver(kLocalConnection, mRecorder->GetHandle(), RUVStatus().GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    EXPECT_EQ(update().mMethod, M_REPLY_FAIL);
    // The MAC is not part of the status 1 1 1 0 compared below, so setting it does not count as a
    // change.
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1002, Bytes({2, 1, 2, 3, 4, 5}));
    EXPECT_EQ(update().mMethod, M_REPLY_FAIL);
    // The default RX port is part of the status. It is the second byte, and it is now 1 in the
    // full answer.
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), 0x1000, Bytes({1}));
    const sReceivedMessage full = update();
    EXPECT_EQ(full.mMethod, M_REPLY_OK);
    EXPECT_EQ(full.mData, Bytes({1, 1, 1, 0}));
    // A recall while the filter is set changes nothing; a plain set still does.
    mRUV->SetRecallFilter(true);
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 0, 0, 0}));
    EXPECT_TRUE(RUVStatus().GetDefaultRXPort());
    Deliver(kLocalConnection, 0x4003, RUVStatus().GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 0, 0, 0}));
    EXPECT_FALSE(RUVStatus().GetDefaultRXPort());
}

// The 25 silent ticks show that the poll is not early and the one after them that it is not late.
// The first TakeParameters removes anything that came with the subscription.
TEST_F(cSlotCardTest, TheStatusPollGoesOutOnTheTwentySixthTick)
{
    MakeRUV();
    Subscribe(RUVStatus(), kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001);
    TakeParameters(*mRecorder);
    for (int tick = 0; tick < 25; ++tick)
    {
        Tick();
    }
    EXPECT_TRUE(DataOf(TakeParameters(*mRecorder), 0x1001).empty());
    Tick();
    const std::vector<QByteArray> status = DataOf(TakeParameters(*mRecorder), 0x1001);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].size(), 15);
    EXPECT_EQ(status[0][0], 1);
}

TEST_F(cSlotCardTest, AFreshMADICardHasItsDefaultsAndTakesAuxMode2As3)
{
    mMADI = std::make_unique<cMADIOptionCardDriver>(mUSB.get(), kSlot);
    mMADI->CreateNetObjects(*mStorage, 1);
    cNetObject& status = *mMADI->GetNetObject();
    EXPECT_EQ(status.GetName(), std::string("MADI Set-up Option Card, 02"));
    EXPECT_EQ(mMADI->GetConfigByte(), 0x1C);
    EXPECT_EQ(mMADI->GetInputRoutingByte(), 0);
    Subscribe(status, kLocalConnection, mRecorder->GetHandle(), 0x1003, 0x1003);
    TakeParameters(*mRecorder);
    Deliver(kLocalConnection, 0x4003, status.GetHandle(), 0x1003, Bytes({2}));
    EXPECT_EQ(mMADI->GetAuxBNCMode(), 3);
    // The subscriber is told 3, the value the card took, and not the 2 that was sent. A client has
    // to show what it is told, not what it asked for.
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1003), std::vector<QByteArray>{Bytes({3})});
    // The settings change is one cycle that clears the link status; nothing is written.
    mMADI->SetupCard();
    EXPECT_FALSE(mMADI->IsUpdatePending());
    EXPECT_TRUE(Transactions().empty());
    // A status of another version changes nothing.
    QByteArray wrong(15, '\0');
    wrong[0] = 2;
    wrong[1] = 1;
    const std::string errors = CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, status.GetHandle(), M_ALL_SET_CURRENT_STORE, wrong); });
    EXPECT_TRUE(Contains(errors, "Mismatched version numbers"));
    // The defaults 0x1C have their two lowest bits clear, and they still have to be clear after
    // the refused status.
    EXPECT_EQ(mMADI->GetConfigByte() & 3, 0);
}

// The whole trace is compared with nothing, so a message of any kind during the ticks fails the
// test.
TEST_F(cSlotCardTest, TheMADIStatusObjectsTickWithoutATrace)
{
    mMADI = std::make_unique<cMADIOptionCardDriver>(mUSB.get(), kSlot);
    mMADI->CreateNetObjects(*mStorage, 1);
    cPortBPlusMADIMk2Driver mk2(mUSB.get(), 0, 0, 0, "Port B MADI Mk2 Status - Port 1");
    mk2.CreateNetObjects(*mStorage, 0);
    // Both are ticked, and a tick of an object without a tick of its own is traced as a fault.
    EXPECT_EQ(CaptureErrors([&] {
                  mMADI->GetNetObject()->ActionTick();
                  mk2.GetNetObject()->ActionTick();
              }),
              "");
}

TEST_F(cSlotCardTest, MADILinkStructuresArePacked)
{
    sMADIRxConfig config;
    config.mIgnoreValid = true;
    config.mIgnoreSymbolErrors = true;
    config.mRateMode = RATE_MODE_96K_SMUX;
    EXPECT_EQ(MADICommon::MADIRxConfigToUBYTE(config), 0x2A);
    // The channel count is 64, which is bit 6 alone. Bits 18 to 31 are all set to show that they
    // do not leak into it. The clock and inverted flags come from bits 9 and 17.
    const sMADIStatus status = MADICommon::ULONGToMADIStatus(0xFFFC0000u | (1u << 9) | (1u << 17) | 64u);
    EXPECT_EQ(status.mChannelCount, 64);
    EXPECT_TRUE(status.mClockOK);
    EXPECT_TRUE(status.mActiveInverted);
    EXPECT_FALSE(status.mSignalOK);
}

// These drivers are given the USB manager but do not register with it, so they get no cycles from
// it. Such a card may have no net object, as the null of the Dante card shows, so a caller has to
// check before using one.
TEST_F(cSlotCardTest, CardsThatOnlyMarkThemselvesFittedNeverJoinTheUSBManager)
{
    cDanteOptionCardDriver dante(mUSB.get(), 1);
    cEthersoundOptionCardDriver ethersound(mUSB.get(), 2);
    cWavesOptionCardDriver waves(mUSB.get(), 3);
    EXPECT_EQ(mUSB->GetDriverCount(), 0);
    EXPECT_EQ(dante.GetNetObject(), nullptr);
    EXPECT_FALSE(waves.IsExternalSPITransactionAllowed());
}
} // namespace
