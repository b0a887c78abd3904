// The port-B expander driver with a registry, a real channel mapper and a port-B manager built from
// the settings; the digital output mode show helper over it; the AES mode selector's messages.
#include "Common/AnalogueInput.h"
#include "Common/DigitalOutput.h"
#include "Common/KessrinStatusManager.h"
#include "Common/Misc/CoeffLookup.h"
#include "Common/Misc/Settings.h"
#include "Common/PortBPlusKQ.h"
#include "Common/PortBPlusManager.h"
#include "Common/PortBSocketType.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "StageBox/Core/AESModeSelector.h"
#include "StageBox/Core/AESModeSelectorDriver.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "StageBox/Core/PZDigiOutModeShowHelper.h"
#include "StageBox/Core/PZDriver.h"
#include "StageBox/Core/PortBPlusKessrinDriver.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using tDevice = cKessrinDeviceManager::sDiscoveredSnakeDevice;

// Builds the entry that discovery would deliver for a connected device. Cards are given from the
// first position on; positions not listed keep the entry's default, and more than four are ignored
// because mCardType is filled only that far.
tDevice Device(cKessrinStatusManager::eAudioRackProductType type, UBYTE id, std::vector<UBYTE> cards,
               UBYTE firstInput = 0, UBYTE firstOutput = 0)
{
    tDevice device;
    device.mDevice = cKessrinStatusManager::GetAudioRackDevice(type);
    device.mState = cKessrinDeviceManager::DEVICE_CONNECTED;
    device.mDeviceID = id;
    device.mFirstInputPort = firstInput;
    device.mFirstOutputPort = firstOutput;
    for (size_t card = 0; card < cards.size() && card < 4; ++card)
    {
        device.mCardType[card] = cards[card];
    }
    return device;
}

// SetUp makes what the manager and drivers depend on; a test then calls Build with its list of
// cards. Tests that build their own driver use only the mapper from here.
class cPortBExpanderDriverTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test writes settings or
        // storage to an invalid folder.
        ASSERT_TRUE(mFolder.isValid());
        QCoreApplication::setOrganizationName("OstrandTest");
        QCoreApplication::setApplicationName("PortBExpanderDriverTest");
        // Settings are written as INI files below the temporary folder, so a test neither reads
        // nor changes the settings of the user who runs it.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x100000, false, true);
        mRecorder = MakeRecorder("expander listener", 0);
        for (UBYTE slot = 0; slot < 2; ++slot)
        {
            char name[64];
            // Slots count from 0 in code and from 1 in registered names, hence the + 1 here and in
            // Build.
            std::snprintf(name, sizeof(name), cPortBSocketType::kNameFormat, int(slot) + 1);
            mSocketTypes[slot] = std::make_unique<cPortBSocketType>(name);
            // The manager takes an array of plain pointers, so the table mirrors the owning array.
            // Ownership stays with mSocketTypes, and the table is of no use once those are reset.
            mSocketTypeTable[slot] = mSocketTypes[slot].get();
        }
        cKessrinStatusManager* portB[2] = {nullptr, nullptr};
        mMapperDriver = std::make_unique<cChannelMapperUSBDriver>(&mUSB, *mStorage, nullptr, nullptr, portB, mFilter);
    }
    void TearDown() override
    {
        // Users go before what they use: the helper works on the drivers, and the drivers were
        // given the manager, the mapper, the socket types and the storage. Another order would
        // leave an object with a pointer to something already destroyed.
        mHelper.reset();
        for (std::unique_ptr<cPortBPlusKessrinDriver>& driver : mDrivers)
        {
            driver.reset();
        }
        mManager.reset();
        mMapperDriver.reset();
        for (std::unique_ptr<cPortBSocketType>& socketType : mSocketTypes)
        {
            socketType.reset();
        }
        mRecorder.reset();
        mStorage.reset();
        QSettings().clear();
        cRegistryWithBuilderFixture::TearDown();
    }
    // The manager from the given settings and both slots' drivers, as the audio core builds them.
    void Build(const QStringList& cards)
    {
        // The card list must be stored before the manager is made, because the manager takes its
        // cards from the settings when it is constructed.
        QSettings().setValue(nSettings::kPendrixOptionCardsKey, cards);
        mManager = std::make_unique<cPortBPlusManager>(&mUSB, 2, 0, 25, 49, 53, 26, 52, 7, 37,
                                                       cPortBPlusManager::kStageBoxDiscoveryName, nullptr,
                                                       mSocketTypeTable);
        for (UBYTE slot = 0; slot < 2; ++slot)
        {
            const cPortBPlusKessrinDriver::sSlotNames& names = cPortBPlusKessrinDriver::kSlotNames[slot];
            char name[64];
            std::snprintf(name, sizeof(name), cPortBPlusKessrinDriver::kNameFormat, int(slot) + 1);
            // Each driver gets the manager and its slot's socket types as plain pointers, so both
            // must exist by now and stay until the driver is reset.
            mDrivers[slot] = std::make_unique<cPortBPlusKessrinDriver>(
                &mUSB, *mStorage, Mapper(), nullptr, slot, name, names.mAnalogueInputFormat, names.mDigitalInputFormat,
                names.mDigitalOutputFormat, names.mUnitNumber, mManager.get(), mSocketTypes[slot].get());
            mDriverTable[slot] = mDrivers[slot].get();
        }
    }
    cChannelMapper* Mapper() const { return mMapperDriver->GetChannelMapper(); }
    // Turns a gain into the coefficient by table lookup, so tests can compare the mapper's entries
    // with a gain without spelling out fixed-point numbers.
    static SLONG Coefficient(SWORD gain) { return COEFF_LOOKUP.GetCoeffS4d27(gain, 0, 0); }
    // The mapper's gain entry of a port-B input (slot x 128 + input).
    SLONG MapperGain(UWORD input) const { return Mapper()->GetGainCoefficient(UWORD(282 + 2 * input)); }
    // The channel counter is a byte, so first + count must stay below 256 or the loop would wrap
    // round and not end.
    std::vector<int> SocketTypes(UBYTE slot, UBYTE first, UBYTE count) const
    {
        std::vector<int> types;
        for (UBYTE channel = first; channel < first + count; ++channel)
        {
            types.push_back(int(mSocketTypes[slot]->GetInputSocketType(channel)));
        }
        return types;
    }
    sReceivedMessage AskStatus(const cNetObject& object)
    {
        // Older messages are dropped first, so the last one received after the poll is the answer
        // to this request. If nothing comes back, an empty message is returned and the caller's
        // comparison fails.
        mRecorder->mReceived.clear();
        Deliver(kLocalConnection, mRecorder->GetHandle(), object.GetHandle(), M_ALL_GET_CURRENT_STORE);
        gRegistryRouter->SyscallPoll();
        return mRecorder->mReceived.empty() ? sReceivedMessage{} : mRecorder->mReceived.back();
    }

    QTemporaryDir mFolder;
    // Declared ahead of the drivers that hold a pointer to it; members are destroyed in reverse
    // order, so it outlives them.
    cUSBManager mUSB{"/dev/jv_mix_rack", "Version 1.2"};
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mRecorder;
    std::unique_ptr<cPortBSocketType> mSocketTypes[2];
    cPortBSocketType* mSocketTypeTable[2] = {};
    std::unique_ptr<cChannelMapperUSBDriver> mMapperDriver;
    std::unique_ptr<cPortBPlusManager> mManager;
    std::unique_ptr<cPortBPlusKessrinDriver> mDrivers[2];
    cPortBPlusKessrinDriver* mDriverTable[2] = {};
    std::unique_ptr<cPZDigiOutModeShowHelper> mHelper;
};

TEST_F(cPortBExpanderDriverTest, EachSlotsLinkStartsByItsCardAndItsObjectsAnswerByName)
{
    Build({"1B", "11"});
    // The card decides how a link begins: "1B" in slot 0 starts with a transmit reset, while "11"
    // in slot 1 goes straight to messages and uses the gigabit hub link. The buffers of slot 1 lie
    // 0x200 above those of slot 0.
    EXPECT_EQ(mDrivers[0]->GetLinkState(), cPortBPlusKessrinDriverBase::LINK_RESET_TX);
    EXPECT_EQ(mDrivers[0]->GetTransmitBufferAddress(), 0x0700);
    EXPECT_EQ(mDrivers[0]->GetReceiveStatusAddress(), 0x0800);
    EXPECT_FALSE(mDrivers[0]->UsesGigabitHubLink());
    EXPECT_EQ(mDrivers[1]->GetLinkState(), cPortBPlusKessrinDriverBase::LINK_MESSAGES);
    EXPECT_EQ(mDrivers[1]->GetTransmitBufferAddress(), 0x0900);
    EXPECT_EQ(mDrivers[1]->GetReceiveStatusAddress(), 0x0A00);
    EXPECT_TRUE(mDrivers[1]->UsesGigabitHubLink());
    EXPECT_FALSE(mDrivers[0]->IsTransactionAllowed()) << "the KQ card is still idle";
    EXPECT_FALSE(mDrivers[1]->IsTransactionAllowed()) << "no driver for the gigabit card yet";
    for (const char* name : {"Stagebox Port B Plus Kessrin Option Card, 1", "Stagebox Port B Plus Kessrin Option Card, 2",
                             "StageBox Port B Analogue Input, Slot 1, Number 128",
                             "StageBox Port B Analogue Input, Slot 2 Number 01",
                             "StageBox Port B Digital Input, Slot 2, Number 64",
                             "StageBox port B Digital Output, Slot 1, Number 64"})
    {
        // Objects are found by their exact names, uneven commas and capitals included, so tidying
        // a name format would break the lookup. The numbers count from 1: 128 is the last analogue
        // input of a slot and 64 the last digital port.
        EXPECT_NE(gRegistryRouter->GetHandle(name), kNoHandle) << name;
    }
    // Each driver registers with the USB manager once, at address 33 with kick interval 1.
    int registered = 0;
    for (UBYTE entry = 0; entry < mUSB.GetDriverCount(); ++entry)
    {
        // Other drivers may be registered with the same USB manager, so only entries with this
        // identifier are counted.
        if (mUSB.GetDriverEntry(entry).mIdentifier == USB_DRIVER_PORT_B_PLUS_KESSRIN)
        {
            ++registered;
            EXPECT_EQ(mUSB.GetDriverEntry(entry).mPriority, 33);
            EXPECT_EQ(mUSB.GetDriverEntry(entry).mKickPeriod, 1);
        }
    }
    EXPECT_EQ(registered, 2);
    // The KQ card's object takes the stored flag, off in fresh storage.
    mManager->CreateNetObjects(*mStorage);
    EXPECT_FALSE(mDrivers[0]->GetRedundantModeEnabled());
    // The cast holds because slot 0 was built with the "1B" card. The drivers read the flag
    // through the manager, so the change shows in slot 0 at once and leaves slot 1 alone.
    static_cast<cPortBPlusKQ*>(mManager->GetCardDriver(0))->SetEnableRedundant(true);
    EXPECT_TRUE(mDrivers[0]->GetRedundantModeEnabled());
    EXPECT_FALSE(mDrivers[1]->GetRedundantModeEnabled());
}

TEST_F(cPortBExpanderDriverTest, TheBoardCodeGivesTheOutputsTheirFirstMode)
{
    struct sCase
    {
        std::vector<UBYTE> mBoardCode; // the board's answer, none for no answer
        eDigitalOutputMode mMode;
    };
    const sCase cases[] = {{{0x30}, DIGITAL_OUTPUT_MODE_1}, // '0'
                           {{0x21}, DIGITAL_OUTPUT_MODE_1}, // '!'
                           {{0x20}, DIGITAL_OUTPUT_MODE_0},
                           {{}, DIGITAL_OUTPUT_MODE_0}};
    int round = 0;
    // Only the codes 0x30 and 0x21 lead to mode 1. Another code and a board that does not answer
    // both fall back to mode 0.
    for (const sCase& c : cases)
    {
        // The reply is queued before the USB manager and the driver are built, because the outputs
        // already have their first mode when the driver's constructor returns.
        cFakeDeviceStream board;
        if (!c.mBoardCode.empty())
        {
            board.QueueReply(c.mBoardCode);
        }
        cUSBManager usb("/dev/jv_mix_rack", "Version 1.2", board.File());
        // Fresh storage each round: a stored mode outlives the default.
        cNonVolatileStorageManager storage(mFolder.filePath(QStringLiteral("SRAM %1").arg(++round)), 0x100000, false,
                                           true);
        const cPortBPlusKessrinDriver::sSlotNames& names = cPortBPlusKessrinDriver::kSlotNames[0];
        cPortBPlusKessrinDriver driver(&usb, storage, Mapper(), nullptr, 0, "Board Code Port B Driver",
                                       names.mAnalogueInputFormat, names.mDigitalInputFormat,
                                       names.mDigitalOutputFormat, names.mUnitNumber, nullptr, nullptr);
        // The first and last of the 64 pairs stand for the whole range.
        for (UWORD pair : {0, 63})
        {
            EXPECT_EQ(driver.GetDigitalOutput(pair)->GetMode(), c.mMode) << round << " pair " << pair;
        }
    }
}

TEST_F(cPortBExpanderDriverTest, OutOfRangePortsAreTracedByTheGettersAndIgnoredByTheSetters)
{
    Build({});
    struct sCase
    {
        // Each call returns whether it gave the expected answer, which lets getters with different
        // return types share one table. Valid numbers end at 63 for digital pairs and at 127 for
        // analogue inputs; the last case takes that upper edge.
        std::function<bool()> mCall;
        const char* mTrace;
    };
    const sCase cases[] = {
        {[&] { return mDrivers[0]->GetDigitalOutput(64) == nullptr; }, "Invalid Port Number 64"},
        {[&] { return mDrivers[0]->GetDigitalInput(64) == nullptr; }, "Invalid Port Number 64"},
        {[&] { return mDrivers[1]->GetAnalogueInput(128) == nullptr; }, "Invalid Port Number 128"},
        {[&] { return mDrivers[1]->GetMode(64) == DIGITAL_OUTPUT_MODE_0; }, "Stereo Port Out Of Range."},
        {[&] { return mDrivers[0]->GetAnalogueInput(127) != nullptr; }, ""},
    };
    for (const sCase& c : cases)
    {
        bool answered = false;
        // CaptureErrors returns the traced text, so the result of the call itself is brought out
        // through the captured variable.
        const std::string errors = CaptureErrors([&] { answered = c.mCall(); });
        EXPECT_TRUE(answered) << c.mTrace;
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mTrace;
    }
    const std::string quiet = CaptureErrors([&] {
        mDrivers[0]->SetGain(128, 0);
        // 300 would pass as port 44 if it were cut to a byte before the range check.
        mDrivers[0]->SetPad(300, true);
        mDrivers[0]->SetSRCBypass(64, true);
        mDrivers[0]->SetMode(64, DIGITAL_OUTPUT_MODE_1);
        mDrivers[0]->MuteInput(128);
    });
    EXPECT_TRUE(quiet.empty()) << quiet;
}

TEST_F(cPortBExpanderDriverTest, MuteAndUnmuteGoToTheMapperAtSlotTimes128PlusTheInput)
{
    Build({});
    // A KQ32 at position 0 with a mic card first: input 5 is analogue with digital assistance.
    mDrivers[1]->GetDeviceManager()->SetDeviceEntry(0, Device(cKessrinStatusManager::eAudioRackProductType(0), 0, {1, 1, 1, 1}));
    // The gain is split between the analogue stage and a digital trim. The trim is the upper 16
    // bits of the lookup result, and only this part reaches the mapper's entry.
    mDrivers[1]->SetGain(5, 3 * 256);
    const SWORD trim = mDrivers[1]->GetDigitalGain(5);
    EXPECT_EQ(trim, SWORD(mDrivers[1]->GetMicPreLookup(5, 3 * 256) >> 16));
    // Slot 1, input 5 is 1 x 128 + 5 = 133, read at mapper entry 282 + 2 x 133 = 548.
    EXPECT_EQ(MapperGain(133), Coefficient(trim));
    mDrivers[1]->MuteInput(5);
    EXPECT_EQ(MapperGain(133), 0);
    mDrivers[1]->UnMuteInput(5);
    // Muting only puts 0 into the mapper's entry; the trim is kept in the driver, so unmuting can
    // restore the same coefficient without a new SetGain.
    EXPECT_EQ(MapperGain(133), Coefficient(trim));
    // Slot 0 has no device: its ports are not analogue inputs and its entries stay as they are.
    const SLONG before = MapperGain(5);
    mDrivers[0]->MuteInput(5);
    EXPECT_EQ(MapperGain(5), before);
}

TEST_F(cPortBExpanderDriverTest, TheSocketTypesFollowTheCardsOfEachDevice)
{
    Build({});
    const auto kq32 = cKessrinStatusManager::eAudioRackProductType(0);
    const auto pz4816 = cKessrinStatusManager::AUDIO_RACK_PRODUCT_PZ4816;
    // The device ID times 16 gives the first channel, so ID 2 starts at 32, and each card covers
    // eight channels. Cards 1, 2, 0 and 3 give the types 2, 0, 0 and 1.
    mDrivers[0]->NewDeviceStatus(Device(kq32, 2, {1, 2, 0, 3}));
    std::vector<int> expected(8, 2);
    for (int type : {0, 0, 1})
    {
        expected.insert(expected.end(), 8, type);
    }
    EXPECT_EQ(SocketTypes(0, 32, 32), expected);
    // The first two cards fill channels 0 to 23 with type 2, so the third would begin at 24.
    mDrivers[1]->NewDeviceStatus(Device(pz4816, 0, {11, 16, 12}));
    EXPECT_EQ(SocketTypes(1, 0, 24), std::vector<int>(24, 2));
    EXPECT_EQ(SocketTypes(1, 24, 8), std::vector<int>(8, 0)) << "the third card sets nothing";
    // An unknown card is traced and sets nothing; the next card takes its channels.
    const std::string errors =
        CaptureErrors([&] { mDrivers[0]->NewDeviceStatus(Device(kq32, 4, {0x33, 7, 2, 2})); });
    EXPECT_TRUE(Contains(errors, "Unknown Card ID = 0x33"));
    // The channel position moves on only past a known card. 0x33 leaves it at 4 x 16 = 64, so card
    // 7 sets 64 to 71 and the next card starts at 72.
    EXPECT_EQ(SocketTypes(0, 64, 8), std::vector<int>(8, 3));
    EXPECT_EQ(SocketTypes(0, 72, 8), std::vector<int>(8, 0));
    // A device at the end of the slot: its empty cards' channels beyond 127 are skipped without a trace.
    EXPECT_TRUE(CaptureErrors([&] { mDrivers[0]->NewDeviceStatus(Device(kq32, 7, {3, 0, 0, 0})); }).empty());
    // ID 7 starts at 112, so the card takes 112 to 119 and the first empty position 120 to 127.
    // The last two would begin at 128 and 136, past the end of the table.
    EXPECT_EQ(SocketTypes(0, 112, 8), std::vector<int>(8, 1));
}

TEST_F(cPortBExpanderDriverTest, SetModeAppliesToAllSixteenPairsOfTheExpanderThatOwnsThePair)
{
    Build({});
    // A KQ32 owning outputs 32..63 whose first input port is 32.
    mDrivers[0]->GetDeviceManager()->SetDeviceEntry(
        0, Device(cKessrinStatusManager::eAudioRackProductType(0), 1, {2, 2, 2, 2}, 32, 32));
    // Pair 20 is outputs 40 and 41, which belong to the device that owns 32 to 63. All its pairs,
    // 32 / 2 = 16 up to 31, must change together, and the pairs on either side must not.
    mDrivers[0]->SetMode(20, DIGITAL_OUTPUT_MODE_1);
    for (UWORD pair = 0; pair < 64; ++pair)
    {
        const bool inRange = pair >= 16 && pair < 32;
        EXPECT_EQ(mDrivers[0]->GetMode(pair), inRange ? DIGITAL_OUTPUT_MODE_1 : DIGITAL_OUTPUT_MODE_0) << pair;
    }
    // Without a device only the pair itself is stored.
    mDrivers[1]->SetMode(3, DIGITAL_OUTPUT_MODE_1);
    EXPECT_EQ(mDrivers[1]->GetMode(3), DIGITAL_OUTPUT_MODE_1);
    EXPECT_EQ(mDrivers[1]->GetMode(2), DIGITAL_OUTPUT_MODE_0);
}

TEST_F(cPortBExpanderDriverTest, TheOutputModeShowHelperReportsAndRestoresOnlyTheModesThatDiffer)
{
    Build({});
    cPZDriver pz(&mUSB, *mStorage);
    mHelper = std::make_unique<cPZDigiOutModeShowHelper>(nullptr, mDriverTable);
    mHelper->SetPZDriver(&pz);
    pz.SetMode(1, DIGITAL_OUTPUT_MODE_1);
    mDrivers[1]->SetMode(63, DIGITAL_OUTPUT_MODE_1);
    QByteArray status = AskStatus(*mHelper).mData;
    // One version byte and then three blocks of 64 modes: the PZ driver's from offset 1, slot 0's
    // from 65 and slot 1's from 129, so 1 + 3 x 64 = 193.
    ASSERT_EQ(status.size(), 193);
    EXPECT_EQ(status.at(0), 1);
    EXPECT_EQ(status.at(1 + 1), 1);
    EXPECT_EQ(status.at(129 + 63), 1);
    // The version byte is itself a 1, so three ones mean the version and the two modes set above,
    // with every other pair at 0.
    EXPECT_EQ(status.count(char(1)), 3);

    // The new status takes back pair 1 of the PZ driver, sets pair 10 of slot 0 and leaves pair 63
    // of slot 1 as it is, so it holds both modes that differ and one that does not.
    status.fill(0);
    status[0] = 1;
    status[65 + 10] = 1;
    status[129 + 63] = 1;
    Subscribe(*mDrivers[0]->GetDigitalOutput(10), kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000);
    Deliver(kLocalConnection, 0x4003, mHelper->GetHandle(), M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(pz.GetMode(1), DIGITAL_OUTPUT_MODE_0);
    EXPECT_EQ(mDrivers[0]->GetMode(10), DIGITAL_OUTPUT_MODE_1);
    EXPECT_EQ(mDrivers[1]->GetMode(63), DIGITAL_OUTPUT_MODE_1);
    EXPECT_EQ(AskStatus(*mHelper).mData, status);

    // The unsupported version also carries a changed mode for pair 10. The mode read at the end is
    // still 1, so neither this message nor the shortened one was applied in part.
    QByteArray other = status;
    other[0] = 2;
    other[65 + 10] = 0;
    EXPECT_TRUE(Contains(CaptureErrors([&] { Deliver(kLocalConnection, 0x4003, mHelper->GetHandle(), M_ALL_SET_CURRENT_STORE, other); }),
                         "cPZOutputModeConfigurator - unsupported version number"));
    EXPECT_FALSE(CaptureErrors([&] {
                     Deliver(kLocalConnection, 0x4003, mHelper->GetHandle(), M_ALL_SET_CURRENT_STORE, status.left(100));
                 }).empty());
    EXPECT_EQ(mDrivers[0]->GetMode(10), DIGITAL_OUTPUT_MODE_1);
    // The helper holds a pointer to the local PZ driver, so it has to go before that object leaves
    // scope; waiting for TearDown would be too late.
    mHelper.reset();
}

// ---------------------------------------------------------------- the AES mode selector

TEST_F(cPortBExpanderDriverTest, TheAESModeSelectorStoresAndReportsTheModeItIsSent)
{
    auto driver = std::make_unique<cAESModeSelectorDriver>(&mUSB, *mStorage);
    // The selector belongs to the driver, so this reference is valid only until the driver is
    // reset.
    cAESModeSelector& selector = *driver->GetSelector();
    EXPECT_EQ(selector.GetAESMode(), 0) << "fresh storage: mode 0";
    Subscribe(selector, kLocalConnection, mRecorder->GetHandle(), 0x1000, 0x1000);
    TakeParameters(*mRecorder);
    // The stored mode by status informs nobody; by parameter it is still stored and passed on.
    Deliver(kLocalConnection, 0x4003, selector.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 0}));
    EXPECT_TRUE(TakeParameters(*mRecorder).empty());
    Deliver(kLocalConnection, 0x4003, selector.GetHandle(), 0x1000, Bytes({0}));
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1000), std::vector<QByteArray>{Bytes({0})});

    // A status is a version byte, 1, and the mode. Mode 2 is traced as unhandled and leaves the
    // driver's flag off, yet it is stored, told to subscribers and returned in the next status.
    const std::string errors = CaptureErrors(
        [&] { Deliver(kLocalConnection, 0x4003, selector.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 2})); });
    EXPECT_TRUE(Contains(errors, "Unhandled eAESMode"));
    EXPECT_EQ(selector.GetAESMode(), 2);
    EXPECT_FALSE(driver->GetAESModeFlag());
    EXPECT_EQ(DataOf(TakeParameters(*mRecorder), 0x1000), std::vector<QByteArray>{Bytes({2})});
    EXPECT_EQ(AskStatus(selector).mData, Bytes({1, 2}));
    Deliver(kLocalConnection, 0x4003, selector.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({1, 1}));
    EXPECT_TRUE(driver->GetAESModeFlag());

    // A wrong version, a missing mode byte and an empty message must each leave a trace. The first
    // asks for mode 0, so the mode 1 found at the end shows that it was not taken over.
    for (const QByteArray& refused : {Bytes({2, 0}), Bytes({1}), QByteArray()})
    {
        EXPECT_FALSE(CaptureErrors([&] {
                         Deliver(kLocalConnection, 0x4003, selector.GetHandle(), M_ALL_SET_CURRENT_STORE, refused);
                     }).empty())
            << refused.toHex().toStdString();
    }
    EXPECT_TRUE(Contains(CaptureErrors([&] {
                             Deliver(kLocalConnection, 0x4003, selector.GetHandle(), M_ALL_SET_CURRENT_STORE, Bytes({2, 0}));
                         }),
                         "cAESModeSelector - Mismatch version numbers"));
    EXPECT_EQ(selector.GetAESMode(), 1);
    driver.reset();
}
} // namespace
