// The local input driver over a real storage file and a real channel mapper,
// and the two digital I/O setup drivers, each driven through a USB manager
// with no device or with a stand-in board. Messages are delivered on the
// test's own thread; ticks are driven by hand.
#include "Common/AnalogueInput.h"
#include "Common/DigitalInput.h"
#include "Common/Misc/CoeffLookup.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "StageBox/Core/DigitalInputSetupDriver.h"
#include "StageBox/Core/DigitalOutputSetupDriver.h"
#include "StageBox/Core/StageBoxInputDriver.h"
#include "tests/Support/FakeDeviceStream.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The gain of local input n sits at mapper entry 2 + 2 * n, so input 3 is read from entry 8.
constexpr UWORD kFirstLocalGainEntry = 2;

// Joins the driver under test to the mapper owned by a real mapper driver, so a gain set on one
// side can be read back as a coefficient on the other. The manager has no board behind it, so the
// tests see the driver's stored bytes and not bus traffic.
class cStageBoxInputDriverTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        // The folder is new for each test, so no settings carry over from one test to the next.
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("EngineNV.dat"), 0x40000, false, true);
        mMapperDriver = std::make_unique<cChannelMapperUSBDriver>(&mManager, *mStorage, nullptr, nullptr, nullptr,
                                                                  mFilter);
        // Borrowed, not owned: the pointer is good only while mMapperDriver lives, which fixes the
        // order both here and in TearDown.
        mMapper = mMapperDriver->GetChannelMapper();
        mDriver = std::make_unique<cStageBoxInputDriver>(&mManager, *mStorage, mMapper);
        mPeer = std::make_unique<cRecordingObject>("Peer");
        mPeer->mPassToBase = false;
        // Works off the messages queued during construction, so that a test's own first Send
        // doesn't deliver them along with its own.
        DeliverAll();
    }
    void TearDown() override
    {
        // Taken down in reverse order of creation, since the input driver holds the mapper and
        // both drivers were given the storage. It has to happen by hand before the base TearDown,
        // because the members' own destructors would run only after it.
        mPeer.reset();
        mDriver.reset();
        mMapperDriver.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }
    SLONG LocalGain(UWORD input) const { return mMapper->GetGainCoefficient(UWORD(kFirstLocalGainEntry + 2 * input)); }
    // Expected values come from the same lookup the trim is meant to go through, with the other
    // two arguments at zero, so the tests depend on the trim and not on the numbers in the
    // coefficient table.
    static SLONG Coefficient(SWORD trim) { return COEFF_LOOKUP.GetCoeffS4d27(trim, 0, 0); }
    void Send(cNetObject& target, UWORD method, const QByteArray& data)
    {
        mPeer->Send(kLocalConnection, target.GetHandle(), method, data);
        DeliverAll();
    }

    QTemporaryDir mFolder;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cStageBoxSceneSafesOrRecallFilter mFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cChannelMapperUSBDriver> mMapperDriver;
    cChannelMapper* mMapper = nullptr;
    std::unique_ptr<cStageBoxInputDriver> mDriver;
    std::unique_ptr<cRecordingObject> mPeer;
};

TEST_F(cStageBoxInputDriverTest, EachGainTakesTheSwitchCodeAndTrimOfItsWholeDecibelAndTheMapperGetsTheTrim)
{
    // Gains are in 1/256 dB. 0x1B80 is 27.5 dB and lands on the 27 dB row, like 0x1B00. Negative
    // gains take row 0, and 61 dB and above take row 60. The 0 and 1 dB rows share switch code
    // 0x88, so their trims, -256 and 0, make up the whole 1 dB between them.
    struct sCase
    {
        SWORD mGain;
        UBYTE mCode;
        SWORD mTrim;
    };
    const sCase kCases[] = {
        {0x1B80, 0x14, -25},  {0x1B00, 0x14, -25}, {0, 0x88, -256},       {-300, 0x88, -256},
        {255, 0x88, -256},    {256, 0x88, 0},      {5 * 256, 0x48, -691}, {15 * 256, 0x82, 0},
        {50 * 256, 0x37, 358}, {60 * 256, 0x77, 2278}, {61 * 256, 0x77, 2278}, {32767, 0x77, 2278},
    };
    for (const sCase& test : kCases)
    {
        mDriver->SetGain(3, test.mGain);
        EXPECT_EQ(mDriver->GetGainCode(3), test.mCode) << test.mGain;
        EXPECT_EQ(mDriver->GetTrim(3), test.mTrim) << test.mGain;
        // Read straight after SetGain, with no delivery in between: the trim has to reach the
        // mapper within the call itself.
        EXPECT_EQ(LocalGain(3), Coefficient(test.mTrim)) << test.mGain;
    }
}

TEST_F(cStageBoxInputDriverTest, TheGainTableHasOneRowPerDecibelAndEachTrimStaysWithinTheSwitchStep)
{
    for (int decibel = 0; decibel <= 60; ++decibel)
    {
        const sStageBoxGainStep& step = cStageBoxInputDriver::GainStep(SWORD(decibel * 256));
        // Compares addresses, not contents, so two neighbouring rows with equal values would not
        // pass. At 60 dB the upper argument is 15615, still within a SWORD.
        EXPECT_EQ(&step, &cStageBoxInputDriver::GainStep(SWORD(decibel * 256 + 255))) << decibel;
        // The two limits are the trims of the 60 dB row (2278) and the 5 dB row (-691).
        EXPECT_LE(step.mTrim, 2278) << decibel;
        EXPECT_GE(step.mTrim, -691) << decibel;
    }
    // Spot rows of the table against its source.
    EXPECT_EQ(cStageBoxInputDriver::GainStep(27 * 256).mCode, 0x14);
    EXPECT_EQ(cStageBoxInputDriver::GainStep(44 * 256).mTrim, 204);
    EXPECT_EQ(cStageBoxInputDriver::GainStep(51 * 256).mTrim, -25);
}

TEST_F(cStageBoxInputDriverTest, PadAndPhantomBitsLieTwoPerInputFourInputsPerByte)
{
    // The fresh inputs told their defaults (pad and phantom off) when they were made.
    for (UWORD index = 0; index < 3; ++index)
    {
        EXPECT_EQ(mDriver->GetPadPhantomByte(index), 0x00) << index;
    }
    for (UWORD input = 0; input < cStageBoxInputDriver::kNumberOfAnalogueInputs; ++input)
    {
        mDriver->SetPad(input, true);
    }
    // Input n lies in byte n / 4, with phantom at bit 2 * (n % 4) and pad one bit above. All pads
    // on and all phantoms off therefore gives 10101010, or 0xAA.
    EXPECT_EQ(mDriver->GetPadPhantomByte(0), 0xAA);
    // Setting a pad that is already on must leave it on; a toggle would clear bit 3 here.
    mDriver->SetPad(5, true);
    EXPECT_EQ(mDriver->GetPadPhantomByte(1), 0xAA);
    mDriver->SetPhPwr(5, true);
    // Input 5 is the second input of byte 1, so its phantom bit is bit 2: 0xAA + 0x04 = 0xAE.
    EXPECT_EQ(mDriver->GetPadPhantomByte(1), 0xAE);
    mDriver->SetPad(11, false);
    // Input 11 is the last one in byte 2, with its pad at bit 7: 0xAA - 0x80 = 0x2A.
    EXPECT_EQ(mDriver->GetPadPhantomByte(2), 0x2A);
    // Out of range and offline calls change nothing.
    mDriver->SetPhPwr(12, true);
    mDriver->SetGain(12, 0);
    mDriver->SetOffline(true);
    mDriver->SetPhPwr(0, true);
    mDriver->SetGain(0, 40 * 256);
    EXPECT_EQ(mDriver->GetPadPhantomByte(0), 0xAA);
    EXPECT_EQ(mDriver->GetPadPhantomByte(2), 0x2A);
    // 0x14 is the code of the 27 dB row, left from the default gain; the 40 dB request made while
    // offline must not replace it.
    EXPECT_EQ(mDriver->GetGainCode(0), 0x14);
    mDriver->SetSRCBypass(9, true);
    EXPECT_EQ(mDriver->GetConverterByte(), 0x01) << "the one digital input, whatever the number";
}

TEST_F(cStageBoxInputDriverTest, ItsSocketsAnswerByNameAndOtherNumbersAreRefused)
{
    cAnalogueInput* first = mDriver->GetAnalogueInput(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetName(), "StageBox Analogue Input, Number 01");
    EXPECT_STREQ(mDriver->GetAnalogueInput(11)->GetName(), "StageBox Analogue Input, Number 12");
    EXPECT_EQ(mDriver->GetDigitalInput(7), mDriver->GetDigitalInput(0));
    EXPECT_STREQ(mDriver->GetDigitalInput(7)->GetName(), "StageBox Digital Input");
    // Starts out non-null, so the null check below passes only if the call really returned null.
    cAnalogueInput* none = first;
    const std::string traces = CaptureJVNetTraces([&] { none = mDriver->GetAnalogueInput(12); });
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(Contains(traces, "Invalid Port Number 12")) << traces;
}

// A pad change through the socket object takes the input off at the mapper for the switch and puts the trim back.
TEST_F(cStageBoxInputDriverTest, ThePadMuteSequenceReachesTheMappersInputStage)
{
    cAnalogueInput& input = *mDriver->GetAnalogueInput(2);
    // The gain travels with 0x8000 added, so 27.5 dB is sent as 0x9B80. Its row has trim -25, the
    // value the input must come back to at the end.
    Send(input, 0x1002, Word(0x8000 + 0x1B80));
    ASSERT_EQ(LocalGain(2), Coefficient(-25));
    Send(input, 0x1004, Bytes({1}));
    input.ActionTick();
    // The first tick only mutes, by way of a trim of -32767. The pad bit is checked after tick 6
    // and the mute must still hold then, so the switching stays inaudible; the old trim is back by
    // tick 26.
    EXPECT_EQ(LocalGain(2), Coefficient(-32767));
    for (int tick = 2; tick <= 6; ++tick)
    {
        input.ActionTick();
    }
    EXPECT_EQ(mDriver->GetPadPhantomByte(0) & 0x20, 0x20) << "input 2's pad bit is bit 5";
    EXPECT_EQ(LocalGain(2), Coefficient(-32767));
    for (int tick = 7; tick <= 26; ++tick)
    {
        input.ActionTick();
    }
    EXPECT_EQ(LocalGain(2), Coefficient(-25));
}

TEST_F(cStageBoxInputDriverTest, GoingOfflineKeepsEachInputsSettingsForItsReturn)
{
    cAnalogueInput& input = *mDriver->GetAnalogueInput(4);
    mDriver->SetHardwareOffline(true);
    // Set on the socket object while the hardware is offline, so the 50 dB is dropped and the
    // input returns with its default of 27 dB, 0x1B00.
    input.SetGain(SWORD(50 * 256));
    mDriver->SetHardwareOffline(false);
    EXPECT_EQ(input.GetGain(), 0x1B00);
}

// Runs without the fixture, so it brings the system layer up and down itself. The inner block
// makes sure the driver, manager and storage are gone before UninitialiseSyscall. A null mapper is
// accepted here.
TEST(StageBoxInputDriverCycles, WithoutADeviceItRegistersAndStartsNoTransaction)
{
    QTemporaryDir folder;
    InitialiseSyscall();
    {
        cNonVolatileStorageManager storage(folder.filePath("EngineNV.dat"), 0x40000, false, true);
        cUSBManager manager("/dev/jv_mix_rack", "Version 1.2");
        cStageBoxInputDriver driver(&manager, storage, nullptr);
        ASSERT_EQ(manager.GetDriverCount(), 1);
        EXPECT_EQ(manager.GetDriverEntry(0).mIdentifier, USB_DRIVER_STAGE_BOX_INPUT);
        EXPECT_EQ(manager.GetDriverEntry(0).mPriority, 21);
        EXPECT_EQ(manager.GetDriverEntry(0).mKickPeriod, 0);
        EXPECT_TRUE(driver.GetSettingsChanged()) << "no cycle ran";
    }
    UninitialiseSyscall();
}

TEST(StageBoxInputDriverCycles, WithABoardItReadsTheConverterTypeAndWritesTheConverterMode)
{
    struct sCase
    {
        UBYTE mConverterType;
        UBYTE mMode;
    };
    // Types 1 and 16 call for mode 0, while the other two, 0 among them, call for mode 1.
    const sCase kCases[] = {{1, 0}, {16, 0}, {2, 1}, {0, 1}};
    for (const sCase& test : kCases)
    {
        QTemporaryDir folder;
        InitialiseSyscall();
        {
            cFakeDeviceStream board;
            // Queued before the driver exists, because its constructor already runs the cycle that
            // reads the converter type.
            board.QueueReply({test.mConverterType});
            cNonVolatileStorageManager storage(folder.filePath("EngineNV.dat"), 0x40000, false, true);
            cUSBManager manager("/dev/jv_mix_rack", "Version 1.2", board.File());
            cStageBoxInputDriver driver(&manager, storage, nullptr);
            EXPECT_EQ(driver.GetConverterType(), test.mConverterType);
            // The order matters: the type is read first, since the last byte of the second request
            // depends on it. Each request opens with its own total length, 0x000B for 11 bytes and
            // 0x000F for 15.
            const std::vector<tBytes> expected = {
                {0x00, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x1C, 0x00, 0x00},
                {0x00, 0x0F, 0x02, 0x00, 0x00, 0x00, 0x05, 0x3E, 0x01, 0x00, 0xE1, 0x00, 0x00, 0x03, test.mMode}};
            EXPECT_EQ(board.Requests(), expected) << int(test.mConverterType);
            EXPECT_FALSE(driver.GetSettingsChanged());
            EXPECT_FALSE(driver.USBSetup()) << "nothing left to do";
        }
        UninitialiseSyscall();
    }
}

// ---------------------------------------------------------------- setup drivers

TEST(DigitalIOSetupDrivers, TheInputSetupRunsItsTwoStepsOnceDuringConstruction)
{
    // Declared ahead of the manager and the driver so that it outlives both, as they use its
    // stream.
    cFakeDeviceStream board;
    cUSBManager manager("/dev/jv_mix_rack", "Version 1.2", board.File());
    cDigitalInputSetupDriver driver(&manager);
    EXPECT_TRUE(driver.GetDone());
    EXPECT_EQ(driver.GetStep(), 2);
    EXPECT_FALSE(driver.USBSetup());
    EXPECT_EQ(manager.GetDriverEntry(0).mIdentifier, USB_DRIVER_DIGITAL_INPUT_SETUP);

    cUSBManager idle("/dev/jv_mix_rack", "Version 1.2");
    cDigitalInputSetupDriver waiting(&idle);
    EXPECT_FALSE(waiting.GetDone()) << "without a device no cycle runs";
}

// The output setup's steps after the identifier read, for each identifier the board may answer with.
class cTestOutputSetupDriver : public cDigitalOutputSetupDriver
{
public:
    using cDigitalOutputSetupDriver::cDigitalOutputSetupDriver;
    using cDigitalOutputSetupDriver::SetHardwareIdentifier;
};

TEST(DigitalIOSetupDrivers, TheOutputSetupFollowsTheHardwareIdentifier)
{
    struct sCase
    {
        UBYTE mIdentifier;
        int mTransactions; // answered true after the identifier read
        // 2 once the sequence has ended, 1 when the identifier was refused. Identifiers 4 and 9
        // both need no transactions, so only the step tells them apart.
        ULONG mFinalStep;
        const char* mTrace;
    };
    const sCase kCases[] = {
        {1, 1, 2, "PerformAKM4104Setup()"},  {2, 1, 2, "PerformAKM4104Setup()"},
        {4, 0, 2, ""},                       {16, 3, 2, "PerformAKM4118Setup()"},
        {17, 4, 2, "PerformAKM4118Setup()"}, {9, 0, 1, "Unhandled HardwareID 9"},
    };
    for (const sCase& test : kCases)
    {
        cUSBManager idle("/dev/jv_mix_rack", "Version 1.2");
        cTestOutputSetupDriver driver(&idle);
        EXPECT_EQ(idle.GetDriverEntry(0).mIdentifier, USB_DRIVER_DIGITAL_OUTPUT_SETUP);
        ASSERT_EQ(driver.GetStep(), 0u);
        int transactions = 0;
        const std::string traces = CaptureJVNetTraces([&] {
            ASSERT_TRUE(driver.USBSetup());
            driver.USBReturn();
            // With no device to answer, the identifier is put in by hand. It goes in after
            // USBReturn has closed the read and before the next USBSetup, which picks its branch
            // from it.
            driver.SetHardwareIdentifier(test.mIdentifier);
            // USBSetup returns true for as long as it has a transaction to start, so identifier 16
            // gives three rounds and the fourth call ends the loop. The limit of 10 keeps a
            // sequence that never finishes from hanging the test.
            while (transactions < 10 && driver.USBSetup())
            {
                driver.USBReturn();
                ++transactions;
            }
        });
        EXPECT_TRUE(Contains(traces, "GetHardwareID()")) << traces;
        EXPECT_EQ(transactions, test.mTransactions) << int(test.mIdentifier);
        EXPECT_EQ(driver.GetStep(), test.mFinalStep) << int(test.mIdentifier);
        EXPECT_TRUE(Contains(traces, test.mTrace)) << int(test.mIdentifier) << ": " << traces;
        EXPECT_FALSE(driver.USBSetup()) << "a finished or refused sequence stays finished";
    }
}
} // namespace
