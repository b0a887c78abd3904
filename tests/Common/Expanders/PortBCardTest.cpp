// The port-B cards on a scripted device and with a registry: the KQ link card's MAC, redundancy and
// status object, the AES/XLR card's settings and set-up, the Waves card, the adapter with its inner
// card, the port-B manager's card discovery from the settings, and the AES output-mode show helper.
#include "Common/MADIOptionCard.h"
#include "Common/Misc/Settings.h"
#include "Common/OptionCardDiscoveryNetObject.h"
#include "Common/PortBAdapter.h"
#include "Common/PortBPlusAesXlr.h"
#include "Common/PortBPlusDigiOutModeShowHelper.h"
#include "Common/PortBPlusKQ.h"
#include "Common/PortBPlusManager.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/RUVOptionCard.h"
#include "Common/USBManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// The device log prints these two in hex as the device byte of a write, so a register write shows
// as 19 and a card transaction as 1A. MakeManager passes the same two devices in decimal, as 25
// and 26.
constexpr UBYTE kProgrammingDevice = 0x19;
constexpr UBYTE kCardDevice = 0x1A;
// The one-byte read of the board code, as the device logs it.
const std::string kBoardCodeRequest = "00 0B 02 00 00 00 01 3E 1C 00 00";

// Every test gets its own folder, which holds the settings, the storage file, the scripted replies
// and the write log. Cards on mUSB talk to the scripted device and leave a log to compare with.
// Cards on mBoardless have no device file behind them, which serves the tests that look at drivers
// and net objects alone. A test builds the cards it needs and TearDown takes them apart again.
class cPortBCardTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // A fatal failure here skips the test body but TearDown still runs, so it has to cope with
        // members that were never built. Resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(mFolder.isValid());
        // A default-constructed QSettings finds its file through these names, the default format
        // and the path. All four must be set before the first QSettings object is made, because
        // setPath does not move one that exists. Without them the tests would write into the
        // user's own settings.
        QCoreApplication::setOrganizationName("OstrandTest");
        QCoreApplication::setApplicationName("PortBCardTest");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        mDevice = std::make_unique<cScriptedUSBDevice>(mFolder.path().toStdString());
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mDevice->File());
        mBoardless = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", nullptr);
        OpenStorage();
        mRecorder = MakeRecorder("card listener", 0);
    }
    void TearDown() override
    {
        // The order matters. The cards hold the USB manager they were built with and were given
        // the storage for their net objects, so they go before both. The registry of the base
        // fixture goes last because the net objects and the recorder are registered with it.
        mRecorder.reset();
        mManager.reset();
        mKQ.reset();
        mAES.reset();
        mUSB.reset();
        mBoardless.reset();
        mDevice.reset();
        mStorage.reset();
        QSettings().clear();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The file name is the same on each call, so dropping mStorage and calling this again acts as
    // a restart: the new storage manager finds what the old one kept.
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
    }
    // Opening the stream truncates the file, so a second call replaces the script instead of
    // adding to it. The device keeps its place in the file by line, so a later script has to
    // repeat the lines already used. With device 0x1A the name becomes replies-1A.
    void Script(const std::vector<std::string>& lines)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "replies-%02X", kCardDevice);
        std::ofstream replies(mFolder.filePath(name).toStdString());
        for (const std::string& line : lines)
        {
            replies << line << "\n";
        }
    }
    // Every write line so far, as the device logged it.
    std::vector<std::string> WriteLines() const
    {
        std::ifstream log(mFolder.filePath("writes.log").toStdString());
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }
    // Each write so far: its device, a colon, its SPI bytes.
    std::vector<std::string> Writes() const
    {
        std::vector<std::string> lines;
        // A logged line is hex bytes of three characters each, so column 21 is byte 7, the device,
        // and column 30 is byte 10, the first SPI byte. For example 00 0B 02 00 00 00 01 3E 1C 00
        // 00 becomes 3E:00. Pin lines such as 00 05 0B 25 00 are shorter than that and are left
        // out; a test that needs them uses WriteLines.
        std::ifstream log(mFolder.filePath("writes.log").toStdString());
        for (std::string line; std::getline(log, line);)
        {
            if (line.size() > 30)
            {
                lines.push_back(line.substr(21, 2) + ":" + line.substr(30));
            }
        }
        return lines;
    }
    // The entries are hex text, one per slot in slot order: 1B stands for card ID 27. The cards
    // read the list when they are built or set up, so this has to be called before that.
    static void SetCards(const QStringList& cards) { QSettings().setValue(nSettings::kPendrixOptionCardsKey, cards); }
    // The assignment constructs the new manager before it destroys the old one. A test that builds
    // a second manager therefore resets mManager first, or two managers would exist at once on the
    // same registry and USB manager.
    void MakeManager(cUSBManager* usb)
    {
        mManager = std::make_unique<cPortBPlusManager>(usb, 2, 0, 25, 49, 53, 26, 52, 7, 37,
                                                       cPortBPlusManager::kStageBoxDiscoveryName, nullptr, nullptr);
    }
    void MakeKQ()
    {
        mKQ = std::make_unique<cPortBPlusKQ>(mUSB.get(), kProgrammingDevice, kCardDevice);
        // The second argument is the port index counted from 0; it shows in the object's name
        // counted from 1, so index 0 ends in 01.
        mKQ->CreateNetObjects(*mStorage, 0);
    }
    // To the running state: one cycle to idle, then the set-up sequence with the MAC read.
    void RunKQ(const std::string& macReply = "00 00 00 55 44 33 22 11 02")
    {
        // The first three reply bytes line up with the command and address bytes going out and
        // carry no data. The six after them are the MAC, low byte first: 55 44 33 22 11 02 is
        // 0x021122334455.
        Script({macReply});
        mUSB->USBStart();
        mKQ->StartSetup();
        mUSB->USBStart();
        // An ASSERT in a helper leaves the helper only, so the calling test goes on after a
        // failure here and its later checks may fail as a consequence.
        ASSERT_EQ(mKQ->GetSetupState(), cPortBPlusKQ::kStateRunning);
    }
    cPortBPlusKQNetObject& KQObject() { return *mKQ->GetKQNetObject(); }
    sReceivedMessage AskStatus(const cNetObject& object, UWORD method = M_ALL_GET_CURRENT_STORE)
    {
        // Clearing first keeps an earlier message from being taken for the answer. The recorder is
        // named as the sender so that the reply comes back to it, and the poll lets the reply be
        // delivered. When nothing came, the caller gets a default message whose data does not
        // match the expected status.
        mRecorder->mReceived.clear();
        Deliver(kLocalConnection, mRecorder->GetHandle(), object.GetHandle(), method);
        gRegistryRouter->SyscallPoll();
        return mRecorder->mReceived.empty() ? sReceivedMessage{} : mRecorder->mReceived.back();
    }
    // The answer a new subscriber of a parameter is given.
    QByteArray Request(const cNetObject& object, UWORD parameter)
    {
        // The true at the end of Subscribe asks for the current value, and the range runs from the
        // parameter to itself, so that one alone is answered. An empty array means that no answer
        // came.
        mRecorder->mReceived.clear();
        Subscribe(object, kLocalConnection, mRecorder->GetHandle(), parameter, parameter, true);
        const std::vector<QByteArray> data = DataOf(TakeParameters(*mRecorder), parameter);
        return data.empty() ? QByteArray() : data.back();
    }

    // Declared first and so destroyed last: the device, the storage and the settings all keep
    // their files in this folder.
    QTemporaryDir mFolder;
    std::unique_ptr<cScriptedUSBDevice> mDevice;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cUSBManager> mBoardless;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mRecorder;
    std::unique_ptr<cPortBPlusManager> mManager;
    std::unique_ptr<cPortBPlusKQ> mKQ;
    std::unique_ptr<cPortBPlusAesXlr> mAES;
};

// ---------------------------------------------------------------- the KQ link card

TEST_F(cPortBCardTest, TheKQCardReadsItsMACOnSetUpAndWritesANewOneEndingWithWriteDisable)
{
    MakeKQ();
    EXPECT_EQ(KQObject().GetName(), std::string("Port B Plus KQ Link Option Card, 01"));
    RunKQ();
    EXPECT_EQ(Writes(), (std::vector<std::string>{"1A:03 00 00 00 00 00 00 00 00"}));
    EXPECT_EQ(mKQ->GetMacAddress(), 0x021122334455ull);
    EXPECT_TRUE(mKQ->IsExternalSPITransactionAllowed());

    // The message carries the address high byte first, while the same parameter is answered low
    // byte first: 00 11 22 33 44 56 goes in and 56 44 33 22 11 00 comes out. The new value is
    // answered at once, before the memory has been written.
    Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), 0x1000, Bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x56}));
    EXPECT_FALSE(mKQ->IsExternalSPITransactionAllowed()) << "a MAC store is pending";
    EXPECT_EQ(Request(KQObject(), 0x1000), Bytes({0x56, 0x44, 0x33, 0x22, 0x11, 0x00}));
    // The scripted device goes on from the line the set-up read.
    Script({"00 00 00 55 44 33 22 11 02", "00 00 00 56 44 33 22 11 00"});
    // The card was already running when the store was asked for, so the state alone does not show
    // that the store is over; the pending flag has to be clear as well. Several cycles are needed,
    // as the sequence is spread over them.
    EXPECT_TRUE(nSyscallTest::SpinUntil([&] {
        mUSB->USBStart();
        return mKQ->GetSetupState() == cPortBPlusKQ::kStateRunning && !mKQ->IsMacStorePending();
    }));
    std::vector<std::string> writes = Writes();
    // Drops the read made by the first set-up, which was compared above, so that only the store
    // sequence is left.
    writes.erase(writes.begin());
    // These are the usual serial EEPROM commands: 06 enables writing, 02 writes at address 00 00
    // with the MAC low byte first, 04 disables writing and 03 reads the address back. The
    // read-back finds its answer in the second line of the script.
    EXPECT_EQ(writes, (std::vector<std::string>{"1A:06", "1A:02 00 00 56 44 33 22 11 00", "1A:04",
                                                "1A:03 00 00 00 00 00 00 00 00"}));
}

// Two different rules are covered. What the memory holds is taken even when it looks erased, with
// a trace. What a message brings has to be usable, or it is traced and no store is started.
TEST_F(cPortBCardTest, TheKQCardRefusesUnusableMACsAndShortMessagesAndTracesAnErasedMemory)
{
    MakeKQ();
    // Low byte first, 01 02 03 FF FF FF is 0xFFFFFF030201. The three FF bytes are enough for the
    // trace although the other three are set.
    const std::string erased = CaptureErrors([&] { RunKQ("00 00 00 01 02 03 FF FF FF"); });
    EXPECT_TRUE(Contains(erased, "PortBPlus KQ MAC address not set"));
    EXPECT_EQ(mKQ->GetMacAddress(), 0xFFFFFF030201ull) << "the address is still taken";
    // In order: a multicast address, which has the lowest bit of its first byte set, then all
    // zero, all FF, and a message of five bytes instead of six.
    const QByteArray refused[] = {Bytes({0x01, 1, 2, 3, 4, 5}), Bytes({0, 0, 0, 0, 0, 0}),
                                  Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), Bytes({2, 1, 2, 3, 4})};
    for (const QByteArray& mac : refused)
    {
        const std::string errors = CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), 0x1000, mac); });
        EXPECT_FALSE(errors.empty()) << mac.toHex().toStdString();
        EXPECT_FALSE(mKQ->IsMacStorePending()) << mac.toHex().toStdString();
    }
    // The loop above asks for some trace only; this checks the wording for a multicast address.
    EXPECT_TRUE(Contains(CaptureErrors([&] {
                             Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), 0x1000, Bytes({1, 1, 2, 3, 4, 5}));
                         }),
                         "refused"));
}

// Switching redundancy on takes one cycle. Switching it off has to sit out a countdown first, and
// the kicker moves that countdown, not the USB cycles.
TEST_F(cPortBCardTest, TheKQRedundancyChangeToOffCompletesOnlyOnTheCycleAfterTheFourthKick)
{
    MakeKQ();
    RunKQ();
    Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), 0x1001, Bytes({1}));
    EXPECT_TRUE(mKQ->IsRedundancyChangePending());
    mUSB->USBStart();
    EXPECT_FALSE(mKQ->IsRedundancyChangePending()) << "on completes at the next cycle";

    Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), 0x1001, Bytes({0}));
    EXPECT_EQ(mKQ->GetRedundancyCountdown(), 20);
    // The countdown runs upward, from 20 to 340. The limit of 64 ticks ends the loop if the value
    // stops moving, and the check after it then fails instead of the test hanging.
    for (int tick = 0; tick < 64 && mKQ->GetRedundancyCountdown() < 340; ++tick)
    {
        mUSB->KickerTick();
        EXPECT_TRUE(mKQ->IsRedundancyChangePending());
    }
    EXPECT_EQ(mKQ->GetRedundancyCountdown(), 340);
    EXPECT_TRUE(mKQ->IsRedundancyChangePending());
    // Reaching 340 does not complete the change by itself. The card finishes it in its next USB
    // cycle, so the flag was still pending just before this line.
    mUSB->USBStart();
    EXPECT_FALSE(mKQ->IsRedundancyChangePending());
    EXPECT_FALSE(mKQ->GetRedundant());
}

// The status is two bytes, the version 1 and the flag. A status of another version is refused
// before its flag is used: 2 1 leaves redundancy off, 1 1 switches it on in both the net object
// and the card.
TEST_F(cPortBCardTest, TheKQRedundantFlagIsExchangedAndKeptAcrossARestart)
{
    MakeKQ();
    EXPECT_FALSE(KQObject().GetRedundant()) << "fresh storage: off";
    Subscribe(KQObject(), kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001);
    // Empties the recorder, so the single change compared further down can only come from the
    // accepted status.
    TakeParameters(*mRecorder);
    EXPECT_TRUE(Contains(CaptureErrors([&] {
                             Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({2, 1}));
                         }),
                         "Mismatched version numbers: 2"));
    EXPECT_FALSE(KQObject().GetRedundant());
    Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 1}));
    EXPECT_TRUE(KQObject().GetRedundant());
    EXPECT_TRUE(mKQ->GetRedundant());
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1001), std::vector<QByteArray>{Bytes({1})});
    EXPECT_EQ(AskStatus(KQObject()).mData, Bytes({1, 1}));
    // While the recall filter is set a recall changes nothing.
    mKQ->SetRecallFilter(true);
    Deliver(kLocalConnection, 0x4003, KQObject().GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, Bytes({1, 0}));
    EXPECT_TRUE(KQObject().GetRedundant());

    // The restart: the card goes before the storage it was given, then both are built again on the
    // same file. The flag has to come back in the net object and in the card.
    mKQ.reset();
    mStorage.reset();
    OpenStorage();
    MakeKQ();
    EXPECT_TRUE(KQObject().GetRedundant());
    EXPECT_TRUE(mKQ->GetRedundant());
}

// ---------------------------------------------------------------- the AES/XLR card

TEST_F(cPortBCardTest, AnAESStatusStoresItsValuesAndInformsOnlyTheParametersThatChanged)
{
    // With false for new hardware the card does not start in mode 1 by itself, so the mode 1 found
    // after the restart at the end must come from the storage.
    mAES = std::make_unique<cPortBPlusAesXlr>(mUSB.get(), kProgrammingDevice, kCardDevice, false);
    mAES->CreateNetObjects(*mStorage, 1);
    cPortBPlusAESXLRNetObject& object = *mAES->GetAESNetObject();
    EXPECT_EQ(object.GetName(), std::string("Port B Plus AES Option Card, 02"));
    EXPECT_EQ(AskStatus(object).mData, Bytes({1, 3, 0, 0, 0}));
    // A fresh object starts with a hardware update pending. Taking it clears the flag, so the
    // checks below see only what the messages cause.
    EXPECT_TRUE(object.TakeHardwareUpdate());
    Subscribe(object, kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000);
    Subscribe(object, kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001);
    Subscribe(object, kLocalConnection, mRecorder->GetHandle(), 0x1002, 0x1002);
    Subscribe(object, kLocalConnection, mRecorder->GetHandle(), 0x1003, 0x1003);
    TakeParameters(*mRecorder);

    struct sCase
    {
        QByteArray mStatus;
        const char* mTrace;
    };
    // One status has the wrong version and the other is a byte short. Each has to leave a trace
    // and must not start a hardware update.
    const sCase refused[] = {{Bytes({2, 2, 1, 0, 1}), "Mismatched version numbers!"}, {Bytes({1, 2, 1, 0}), ""}};
    for (const sCase& c : refused)
    {
        const std::string errors =
            CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, object.GetHandle(), M_ALL_SET_CURRENT_STORE, c.mStatus); });
        EXPECT_TRUE(Contains(errors, c.mTrace) && !errors.empty()) << c.mStatus.toHex().toStdString();
        EXPECT_FALSE(object.IsHardwareUpdatePending());
    }
    Deliver(kLocalConnection, 0x4003, object.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 2, 1, 0, 1}));
    EXPECT_EQ(object.GetSampleRate(), 2);
    EXPECT_TRUE(object.GetSRCBypass(0));
    EXPECT_FALSE(object.GetSRCBypass(1));
    EXPECT_TRUE(object.GetSRCBypass(2));
    EXPECT_TRUE(object.IsHardwareUpdatePending());
    // From 3 0 0 0 to 2 1 0 1 the sample rate and the first and third bypass change. The second
    // bypass, 0x1002, keeps its 0 and its subscriber hears nothing.
    EXPECT_EQ(Methods(TakeParameters(*mRecorder)), (std::vector<UWORD>{0x1000, 0x1001, 0x1003}));
    EXPECT_EQ(AskStatus(object).mData, Bytes({1, 2, 1, 0, 1}));

    // Across a restart, with the output mode set by message.
    Deliver(kLocalConnection, 0x4003, object.GetHandle(), 0x1004, Bytes({1}));
    EXPECT_EQ(Request(object, 0x1004), Bytes({1}));
    // The output mode has a parameter of its own and is not part of the status, which is why the
    // status after the restart is still 1 2 1 0 1 and the mode is checked apart from it.
    mAES.reset();
    mStorage.reset();
    OpenStorage();
    mAES = std::make_unique<cPortBPlusAesXlr>(mUSB.get(), kProgrammingDevice, kCardDevice, false);
    mAES->CreateNetObjects(*mStorage, 1);
    EXPECT_EQ(AskStatus(*mAES->GetAESNetObject()).mData, Bytes({1, 2, 1, 0, 1}));
    EXPECT_EQ(mAES->GetDigiOutMode(), PORT_B_AES_XLR_MODE_1);
}

// A change by message only marks the update as pending. The card picks it up from its running
// state during the USB cycles, without writing anything to the device.
TEST_F(cPortBCardTest, TheAESCardTakesAPendingHardwareUpdateInItsRunningState)
{
    mAES = std::make_unique<cPortBPlusAesXlr>(mUSB.get(), kProgrammingDevice, kCardDevice, true);
    mAES->CreateNetObjects(*mStorage, 0);
    EXPECT_EQ(mAES->GetDigiOutMode(), PORT_B_AES_XLR_MODE_1) << "new hardware: mode 1 by default";
    mUSB->USBStart();
    EXPECT_EQ(mAES->GetSetupState(), 1);
    mAES->StartSetup();
    EXPECT_TRUE(nSyscallTest::SpinUntil([&] {
        mUSB->USBStart();
        return mAES->GetSetupState() == cPortBPlusAesXlr::kStateRunning;
    }));
    EXPECT_FALSE(mAES->GetAESNetObject()->IsHardwareUpdatePending());
    Deliver(kLocalConnection, 0x4003, mAES->GetAESNetObject()->GetHandle(), 0x1002, Bytes({1}));
    EXPECT_TRUE(mAES->GetAESNetObject()->IsHardwareUpdatePending());
    // Both conditions are needed: the card is in its running state before the update is taken, so
    // the state alone could end the wait too early.
    EXPECT_TRUE(nSyscallTest::SpinUntil([&] {
        mUSB->USBStart();
        return !mAES->GetAESNetObject()->IsHardwareUpdatePending() &&
               mAES->GetSetupState() == cPortBPlusAesXlr::kStateRunning;
    }));
    EXPECT_TRUE(Writes().empty()) << "the AES/XLR card writes nothing";
}

// ---------------------------------------------------------------- the Waves card and the adapter

TEST_F(cPortBCardTest, TheWavesCardAndTheAdapterWriteTheirProgrammingRegisterOnce)
{
    // The last argument of the adapter picks its entry in this list. Index 0 is the entry 3, which
    // is the inner card ID checked at the end.
    SetCards({"3", "3F"});
    cPortBPlusWaves3 waves(mUSB.get(), kProgrammingDevice, kCardDevice);
    cPortBAdapter adapter(mUSB.get(), 0x35, 0x07, 0);
    // Three cycles give a second write the chance to show up; the log must still hold one write
    // for each of the two programming devices.
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        mUSB->USBStart();
    }
    EXPECT_EQ(Writes(), (std::vector<std::string>{"19:5F", "35:FF"}));
    EXPECT_EQ(adapter.GetInnerCardID(), 3);
}

// The adapter has index 1 here, so it reads the second entry. The inner driver is chosen in
// SetupCard, not in the constructor, and an entry without a driver leaves the inner driver null,
// which callers have to expect.
TEST_F(cPortBCardTest, TheAdapterBuildsTheInnerDriverOfItsSettingsEntry)
{
    struct sCase
    {
        const char* mEntry;
        bool mBuilt;
        const char* mTrace;
    };
    const sCase cases[] = {{"2", true, nullptr},  {"8", true, nullptr},  {"3", true, nullptr}, {"4", true, nullptr},
                           {"6", false, "Option card NYI, mOptionCardId = 0x6"}, {"B", true, nullptr},
                           {"E", true, nullptr},  {"F", true, nullptr},  {"5", false, nullptr}, {"zz", false, nullptr}};
    for (const sCase& c : cases)
    {
        SetCards({"3F", c.mEntry});
        cPortBAdapter adapter(mBoardless.get(), 52, 7, 1);
        const std::string errors = CaptureErrors([&] { adapter.SetupCard(); });
        EXPECT_EQ(adapter.GetInnerDriver() != nullptr, c.mBuilt) << c.mEntry;
        // Where a trace is expected its full text must appear exactly once. Where none is, the
        // text NYI must not appear at all: the entries 5 and zz build nothing and do not report
        // themselves as NYI.
        EXPECT_EQ(CountOf(errors, c.mTrace != nullptr ? c.mTrace : "NYI"), c.mTrace != nullptr ? 1u : 0u) << c.mEntry;
    }
    SetCards({"3F", "3"});
    cPortBAdapter ruv(mBoardless.get(), 52, 7, 1);
    // The inner card has to exist before CreateNetObjects, as the adapter hands out the net object
    // of its inner card. Entry 3 gives the RUV card, and index 1 gives the 02 in its name.
    ruv.SetupCard();
    ruv.CreateNetObjects(*mStorage, 1);
    ASSERT_NE(ruv.GetNetObject(), nullptr);
    EXPECT_EQ(ruv.GetNetObject()->GetName(), std::string("RUV Option Card Status. Option Card, 02"));
}

// ---------------------------------------------------------------- the manager and the discovery

TEST_F(cPortBCardTest, TheManagerBuildsEachSlotsDriverFromTheSettingsAndPublishesTheIDs)
{
    struct sCase
    {
        QStringList mCards;
        std::vector<UBYTE> mIDs;
        std::vector<UBYTE> mReported;
        std::vector<bool> mDrivers;
        UBYTE mOutputEnable;
    };
    // The output-enable bits are active low. With no driver the byte is 0x70; a driver in slot 0
    // clears 0x10 and one in slot 1 clears 0x20, so both together give 0x40. The entry 4 is worked
    // with as 24 but reported as 4. A slot without an entry counts as 0, and a third entry is
    // ignored.
    const sCase cases[] = {
        {{"1B", "3F"}, {27, 63}, {27, 63}, {true, false}, 0x60},
        {{"4"}, {24, 0}, {4, 0}, {true, false}, 0x60},
        {{"10", "1C"}, {16, 28}, {16, 28}, {false, true}, 0x50},
        {{}, {0, 0}, {0, 0}, {false, false}, 0x70},
        {{"12", "18"}, {18, 24}, {18, 24}, {true, true}, 0x40},
        {{"11", "1A"}, {17, 26}, {17, 26}, {true, true}, 0x40},
        {{"20", "2D"}, {32, 45}, {32, 45}, {true, true}, 0x40},
        {{"1F", "1B", "1C"}, {31, 27}, {31, 27}, {true, true}, 0x40},
    };
    for (const sCase& c : cases)
    {
        const std::string label = c.mCards.join(",").toStdString();
        SetCards(c.mCards);
        MakeManager(mBoardless.get());
        for (UBYTE slot = 0; slot < 2; ++slot)
        {
            EXPECT_EQ(mManager->GetCardID(slot), c.mIDs[slot]) << label;
            EXPECT_EQ(mManager->GetCardDriver(slot) != nullptr, c.mDrivers[slot]) << label;
        }
        EXPECT_EQ(mManager->GetDiscoveryNetObject()->GetCardIDs(), c.mReported) << label;
        // The published form is the number of slots followed by pairs of slot and ID, so 1B and 3F
        // are sent as 2, 0, 27, 1, 63.
        EXPECT_EQ(Request(*mManager->GetDiscoveryNetObject(), 0x1000),
                  Bytes({2, 0, c.mReported[0], 1, c.mReported[1]}))
            << label;
        EXPECT_EQ(mManager->GetOutputEnableByte(), c.mOutputEnable) << label;
        EXPECT_EQ(mManager->GetHardwareFailure(), 0) << label;
        // The manager has to be gone before the next round builds its own.
        mManager.reset();
    }
}

// The manager asks for the board code while it is being constructed, at most twice in these cases.
// Which character counts as new hardware depends on which of the two requests it answers.
TEST_F(cPortBCardTest, TheBoardCodeTellsTheManagerWhetherTheHardwareIsNew)
{
    struct sCase
    {
        std::vector<std::string> mReplies; // the board's answers to the code request, in turn
        bool mNewHardware;
        size_t mRequests;
    };
    const sCase cases[] = {
        {{"30"}, true, 1},        // '0' at once
        {{"00", "21"}, true, 2},  // '!' on the second request
        {{"21", "21"}, true, 2},  // '!' counts only when asked again
        {{"21"}, false, 2},
        {{"00", "30"}, false, 2}, // '0' counts only at the first request
        {{}, false, 2},
    };
    SetCards({"3F"});
    for (const sCase& c : cases)
    {
        // Taken apart from the user down to the device. A new device starts reading the replies
        // from the first line, and the count below expects a log with the requests of this case
        // alone.
        mManager.reset();
        mUSB.reset();
        mDevice.reset();
        mDevice = std::make_unique<cScriptedUSBDevice>(mFolder.path().toStdString());
        std::ofstream replies(mFolder.filePath("replies-3E").toStdString());
        for (const std::string& line : c.mReplies)
        {
            replies << line << "\n";
        }
        // The replies must be in the file before the manager is built, because its constructor
        // already asks for them. In the case without replies, opening the file has emptied it, so
        // nothing is left over from the case before.
        replies.close();
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mDevice->File());
        MakeManager(mUSB.get());
        EXPECT_EQ(mManager->GetNewHardware(), c.mNewHardware) << c.mReplies.size();
        const std::vector<std::string> lines = WriteLines();
        EXPECT_EQ(size_t(std::count(lines.begin(), lines.end(), kBoardCodeRequest)), c.mRequests);
    }
    mManager.reset();
    MakeManager(mBoardless.get());
    EXPECT_FALSE(mManager->GetNewHardware()) << "no device, no new hardware";
}

// Without a device an unknown ID passes silently; with one it is traced. Either way the slot gets
// no driver. The second half covers what the manager refuses once it is built.
TEST_F(cPortBCardTest, UnknownCardsBuildNothingAndTraceOnlyWithADevice)
{
    SetCards({"10", "3F"});
    std::string errors = CaptureErrors([&] { MakeManager(mBoardless.get()); });
    EXPECT_FALSE(Contains(errors, "Invalid mOptionCardId"));
    mManager.reset();
    errors = CaptureErrors([&] { MakeManager(mUSB.get()); });
    EXPECT_TRUE(Contains(errors, "Invalid mOptionCardId = 0x10"));
    EXPECT_EQ(mManager->GetCardDriver(0), nullptr);
    EXPECT_EQ(mManager->GetCardDriver(1), nullptr);
    // The build pin (37) goes low, the board code is asked twice (no board answers '0' here),
    // and the pin goes high once every card is built.
    EXPECT_EQ(WriteLines(), (std::vector<std::string>{"00 05 0B 25 00", kBoardCodeRequest, kBoardCodeRequest,
                                                      "00 05 0B 25 01"}));
    mManager.reset();

    SetCards({"1B"});
    MakeManager(mBoardless.get());
    // The discovery object reports the IDs but does not take them from a message: the message asks
    // for 28 in both slots and slot 0 keeps 27, from the entry 1B.
    EXPECT_TRUE(Contains(CaptureErrors([&] {
                             Deliver(kLocalConnection, 0x4003, mManager->GetDiscoveryNetObject()->GetHandle(), 0x1000,
                                     Bytes({2, 0, 28, 1, 28}));
                         }),
                         "Option Card ID cannot be set"));
    EXPECT_EQ(mManager->GetCardID(0), 27);
    // A slot number out of range is traced and leaves the byte alone. Slot 1 is accepted although
    // it holds no card, and clearing its bit 0x20 turns 0x60 into 0x40.
    const std::string slot = CaptureErrors([&] { mManager->EnableOE(3); });
    EXPECT_TRUE(Contains(slot, "Invalid SlotNumber = 3"));
    EXPECT_EQ(mManager->GetOutputEnableByte(), 0x60);
    mManager->EnableOE(1);
    EXPECT_EQ(mManager->GetOutputEnableByte(), 0x40);
}

TEST_F(cPortBCardTest, TheManagerAnswersForItsKQCardAndNamesTheCardsNetObjectsByPortIndex)
{
    SetCards({"1B", "1D"});
    MakeManager(mBoardless.get());
    mManager->CreateNetObjects(*mStorage);
    // The casts rest on the settings above: 1B builds the KQ card and 1D the AES/XLR card. With
    // other entries they would point at the wrong type.
    auto* kq = static_cast<cPortBPlusKQ*>(mManager->GetCardDriver(0));
    auto* aes = static_cast<cPortBPlusAesXlr*>(mManager->GetCardDriver(1));
    EXPECT_EQ(kq->GetKQNetObject()->GetName(), std::string("Port B Plus KQ Link Option Card, 01"));
    EXPECT_EQ(aes->GetNetObject()->GetName(), std::string("Port B Plus AES Option Card, 02"));
    EXPECT_FALSE(mManager->GetKqRedundantMode(0));
    kq->SetEnableRedundant(true);
    EXPECT_TRUE(mManager->GetKqRedundantMode(0));
    // The slot holds no KQ card, and the manager answers false for it instead of failing.
    EXPECT_FALSE(mManager->GetKqRedundantMode(1));
    EXPECT_FALSE(mManager->IsSPITransactionAllowed(0)) << "the KQ card waits in its idle state";
    mManager->SetRecallFilter(1, true);
    Deliver(kLocalConnection, 0x4003, aes->GetNetObject()->GetHandle(), M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
            Bytes({1, 2, 1, 1, 1}));
    // The recall asked for sample rate 2, but the filter of slot 1 was set through the manager, so
    // the fresh value 3 stays.
    EXPECT_EQ(aes->GetAESNetObject()->GetSampleRate(), 3);
}

// The helper's status is the version followed by one output mode for each slot. Restoring it goes
// through to the cards that are there.
TEST_F(cPortBCardTest, TheAESOutModeShowHelperReportsAndRestoresTheRegisteredCardsOnly)
{
    // Slot 0 stays without a driver on purpose, to show that its byte in a restored status has no
    // effect.
    SetCards({"3F", "1C"});
    MakeManager(mBoardless.get());
    mManager->CreateNetObjects(*mStorage);
    cPortBPlusDigiOutModeShowHelper& helper = *mManager->GetShowHelper();
    EXPECT_EQ(helper.GetName(), std::string("PortB Plus AES Out Mode Show Helper"));
    EXPECT_EQ(AskStatus(helper).mData, Bytes({1, 0, 0}));
    auto* aes = static_cast<cPortBPlusAesXlr*>(mManager->GetCardDriver(1));
    Subscribe(*aes->GetNetObject(), kLocalConnection, mRecorder->GetHandle(), 0x1004, 0x1004);
    TakeParameters(*mRecorder);
    EXPECT_TRUE(Contains(CaptureErrors([&] {
                             Deliver(kLocalConnection, 0x4003, helper.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({2, 1, 1}));
                         }),
                         "cPZOutputModeConfigurator - unsupported version number"));
    Deliver(kLocalConnection, 0x4003, helper.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 1}));
    EXPECT_EQ(aes->GetDigiOutMode(), PORT_B_AES_XLR_MODE_1);
    // A mode restored by the helper reaches the card's own subscribers, once, as if it had been
    // set on the card.
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1004), std::vector<QByteArray>{Bytes({1})});
    // Slot 0 was sent a 1 as well but still reports 0, as no card is registered there to hold it.
    EXPECT_EQ(AskStatus(helper).mData, Bytes({1, 0, 1}));
    // The same modes again change nothing.
    Deliver(kLocalConnection, 0x4003, helper.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 1, 1}));
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
}
} // namespace
