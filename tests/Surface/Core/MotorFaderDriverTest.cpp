// A fader bank: its faders' names and the bank's PWM file on both unit
// types, positions and move flags, calibration, touch thresholds (no
// threshold wraps round), the status word and the surface lock.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Platform/SurfaceUSB/SurfaceBoardStandIn.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "tests/Surface/Core/SurfaceDriverFixture.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/NetObject.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class MotorFaderDriverTest : public cSurfaceDriverFixture
{
protected:
    void SetUp() override
    {
        cSurfaceDriverFixture::SetUp();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 4096, false, true);
        mFaderBoard = std::make_unique<cUSBManager>("/dev/jv_motor_left", "Version 1.7");
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp. The banks are locals of the tests, so they are
        // gone before the board and storage they were given.
        mFaderBoard.reset();
        mStorage.reset();
        cSurfaceDriverFixture::TearDown();
    }
    // The bank gets the discovery and the board as plain pointers, so both must outlive it. The
    // tests keep to this by declaring the discovery before the bank.
    std::unique_ptr<cMotorFaderUSBDriver> Bank(cSurfaceHardwareDiscoveryBase* discovery, eBank bank)
    {
        return std::make_unique<cMotorFaderUSBDriver>(discovery, mFaderBoard.get(),
                                                      sMotorFadersNonVolStorageData(*mStorage), bank, PWMFormat());
    }
    // The driver fills in %1 with a number that differs by bank, such as 0 for the left and 12 for
    // the right bank of a full unit.
    QString PWMFormat() const { return mFolder.filePath("FaderPWMSettings%1.dat"); }
    QByteArray ReadFile(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // Declared first so that the folder is removed last, after the storage that keeps its file
    // there.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cUSBManager> mFaderBoard;
};

TEST_F(MotorFaderDriverTest, EachBankNamesItsFadersAndKeepsItsOwnPWMFile)
{
    struct sCase
    {
        eUnitType mUnitType;
        eBank mBank;
        UBYTE mCount;
        const char* mFirstName;
        const char* mFile;
    };
    // On a full unit the number in the file name is the index of the bank's first fader, one below
    // the number in that fader's name. The right bank of a half unit has no faders, yet it has a
    // file of its own, numbered 24.
    const sCase cases[] = {
        {TRELON_FULL, LEFT_BANK, 12, "Control Surface Motor Fader 01", "FaderPWMSettings0.dat"},
        {TRELON_FULL, RIGHT_BANK, 12, "Control Surface Motor Fader 13", "FaderPWMSettings12.dat"},
        {TRELON_HALF, LEFT_BANK, 12, "Control Surface Motor Fader 01", "FaderPWMSettings0.dat"},
        {TRELON_HALF, RIGHT_BANK, 0, nullptr, "FaderPWMSettings24.dat"},
    };
    for (const sCase& c : cases)
    {
        const auto discovery = Discovery(c.mUnitType);
        auto bank = Bank(discovery.get(), c.mBank);
        ASSERT_EQ(bank->GetFaderCount(), c.mCount);
        // A bank without faders has no driver 0 to ask for a name.
        if (c.mFirstName != nullptr)
        {
            EXPECT_STREQ(bank->GetFaderDriver(0)->GetAudioObject()->GetName(), c.mFirstName);
        }
        EXPECT_EQ(bank->GetPWMSettingsFilePath(), mFolder.filePath(c.mFile));
        // A missing file is made with 450 for every value, one line a fader.
        QByteArray expected;
        // Twelve lines are expected even from the bank that has no faders.
        for (int fader = 0; fader < 12; ++fader)
        {
            expected += "450,450\n";
        }
        EXPECT_EQ(ReadFile(mFolder.filePath(c.mFile)), expected);
        // The inert board reports no version: the hardware ID is not known.
        EXPECT_FALSE(bank->IsHardwareIDKnown());
        EXPECT_TRUE(bank->GetTouchCalibrationPending());
    }
}

TEST_F(MotorFaderDriverTest, ThePWMFileIsReadBackAndADamagedLineKeepsItsDefaults)
{
    QFile file(mFolder.filePath("FaderPWMSettings0.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One good line, one that is no number at all and one with both fields empty. The remaining
    // lines are missing, so those faders fall back on defaults too.
    file.write("300,310\nnot a line\n,\n");
    // Closed before the bank is made, so that the buffered text is in the file when the bank reads
    // it.
    file.close();
    const auto discovery = Discovery(TRELON_HALF);
    const std::string errors = CaptureErrors([&] {
        auto bank = Bank(discovery.get(), LEFT_BANK);
        EXPECT_EQ(bank->GetPWMSetting(0), 300);
        // The settings are indexed by column: the first values of the twelve lines are 0 to 11 and
        // the second ones 12 to 23. The line "300,310" therefore fills settings 0 and 12.
        EXPECT_EQ(bank->GetPWMSetting(12), 310);
        EXPECT_EQ(bank->GetPWMSetting(1), 450);
        EXPECT_EQ(bank->GetPWMSetting(23), 450);
        // The end of a PID calibration writes the values back whole.
        bank->StartPIDCalibration();
        bank->ExitPIDCalibration();
    });
    EXPECT_TRUE(Contains(errors, "damaged")) << errors;
    EXPECT_TRUE(ReadFile(file.fileName()).startsWith("300,310\n450,450\n"));
}

TEST_F(MotorFaderDriverTest, APositionSetsTheMoveFlagAndTheExchangeSendsTheRightSet)
{
    const auto discovery = Discovery(TRELON_FULL);
    auto bank = Bank(discovery.get(), RIGHT_BANK);
    // Writing through the fader's driver stores the position in the bank and flags only that fader
    // as moved.
    bank->GetFaderDriver(3)->WriteControllerValue(180);
    EXPECT_EQ(bank->GetMotorFaderScaleValue(3), 180);
    EXPECT_EQ(bank->GetFaderDriver(3)->ReadControllerValue(), 180);
    EXPECT_TRUE(bank->GetMotorFaderMoveFlag(3));
    EXPECT_FALSE(bank->GetMotorFaderMoveFlag(2));
    // Outside the bank: reads 0 or false, writes nothing.
    bank->SetMotorFaderScaleValue(12, 9);
    EXPECT_EQ(bank->GetMotorFaderScaleValue(12), 0);
    EXPECT_FALSE(bank->GetMotorFaderMoveFlag(12));

    EXPECT_FALSE(bank->USBSetup()) << "not kicked";
    bank->Kick();
    EXPECT_TRUE(bank->USBSetup());
    EXPECT_TRUE(bank->GetMotorFaderMoveSentFlag(3));
    // Locked: nothing is exchanged; unlocked: every fader is sent again.
    bank->SetSurfaceLock(true);
    // Kicked again, so that the lock alone can be the reason nothing is exchanged.
    bank->Kick();
    EXPECT_FALSE(bank->USBSetup());
    bank->SetSurfaceLock(false);
    for (UBYTE fader = 0; fader < 12; ++fader)
    {
        EXPECT_TRUE(bank->GetMotorFaderMoveFlag(fader)) << int(fader);
    }
}

TEST_F(MotorFaderDriverTest, CalibrationStartsFromTheIdentityAndCancelRestoresTheRecords)
{
    const auto discovery = Discovery(TRELON_HALF);
    auto bank = Bank(discovery.get(), LEFT_BANK);
    const nMotorFaders::tRecord identity = nMotorFaders::kDefaultRecord;
    ASSERT_EQ(bank->GetCalibrationRecord(5), identity);
    bank->SetFaderCalibrationPoint(FADER_CALIBRATION_POINT_1, 5, 190);
    // The whole record is compared, so a change to any entry besides the point that was set would
    // show.
    const nMotorFaders::tRecord own = {255, 190, 196, 124, 124, 62, 62, 0};
    ASSERT_EQ(bank->GetCalibrationRecord(5), own);

    bank->EnterFaderCalibration();
    // The working record goes back to the identity, but the saved points are still remembered:
    // they give the positions the fader is driven to, and cancelling needs them.
    EXPECT_EQ(bank->GetCalibrationRecord(5), identity);
    EXPECT_EQ(bank->GetMotorFaderCalibrationScaleValue(5), 255) << "driven to its saved point 0";
    // A point takes the fader's calibration position, then drives it to the next saved point.
    bank->SetMotorFaderCalibrationScaleValue(5, 250);
    bank->Calibrate(FADER_CALIBRATION_POINT_0);
    // The position 250 is taken as point 0, entry 0 of the record. The fader is then driven to
    // 190, the point 1 saved above.
    EXPECT_EQ(bank->GetCalibrationRecord(5)[0], 250);
    EXPECT_EQ(bank->GetMotorFaderCalibrationScaleValue(5), 190);
    // Touches are not reported while calibrating.
    cSurfaceBoardStandIn board(nullptr, nullptr, {bank.get()});
    board.Touch(0, 5, true);
    EXPECT_FALSE(bank->GetMotorFaderIsTouched(5));
    // Cancelling only puts the records back. The bank stays in calibration mode until
    // ExitFaderCalibration is called.
    bank->CancelFaderCalibration();
    EXPECT_EQ(bank->GetCalibrationRecord(5), own);
    EXPECT_TRUE(bank->IsFaderCalibrationMode());
    bank->ExitFaderCalibration();
    // The touch made during calibration is still held, so it is reported as soon as the mode ends.
    EXPECT_TRUE(bank->GetMotorFaderIsTouched(5));
    EXPECT_EQ(bank->GetFaderDriver(5)->ReadControllerTouched(), 1);
    const std::string errors = CaptureErrors([&] { bank->Calibrate(eFaderCalibrationPoint(5)); });
    EXPECT_EQ(bank->GetCalibrationRecord(5), own);
    EXPECT_TRUE(Contains(errors, "out of range")) << errors;
}

TEST_F(MotorFaderDriverTest, NoTouchThresholdWrapsRound)
{
    const auto discovery = Discovery(TRELON_FULL);
    auto bank = Bank(discovery.get(), LEFT_BANK);
    // The normalised threshold is the raw one less 10, so the default of 30 reads as 20.
    EXPECT_EQ(bank->GetTouchCalibration(0), 30);
    EXPECT_EQ(bank->GetNormalisedTouchCalibration(0), 20);
    struct sCase
    {
        UBYTE mFader;
        UBYTE mNormalised;
        bool mTaken;
    };
    // 245 + 10 is 255, the largest value a byte holds. 246 would need 256 and wrap to 0, so it and
    // the values above it are refused and the old threshold stays.
    for (const sCase& c : {sCase{2, 245, true}, sCase{2, 246, false}, sCase{2, 250, false}, sCase{2, 255, false},
                           sCase{3, 0, true}})
    {
        const UBYTE before = bank->GetTouchCalibration(c.mFader);
        EXPECT_EQ(bank->SetNormalisedTouchCalibration(c.mFader, c.mNormalised), c.mTaken) << int(c.mNormalised);
        EXPECT_EQ(bank->GetTouchCalibration(c.mFader), c.mTaken ? UBYTE(c.mNormalised + 10) : before)
            << int(c.mNormalised);
    }
    // A raw threshold of 0 is refused, whereas a normalised 0 above is taken because it stands for
    // 10.
    EXPECT_FALSE(bank->SetTouchCalibration(1, 0));
    // A fader beyond the bank means every fader.
    EXPECT_TRUE(bank->SetNormalisedTouchCalibration(40, 50));
    for (UBYTE fader = 0; fader < 12; ++fader)
    {
        EXPECT_EQ(bank->GetTouchCalibration(fader), 60) << int(fader);
    }
    EXPECT_EQ(bank->GetTouchCalibration(40), 60) << "reads fader 0";
}

TEST_F(MotorFaderDriverTest, CalibrationIsKeptInStorageAcrossARestart)
{
    const auto discovery = Discovery(TRELON_HALF);
    {
        // This scope ends the first bank before the storage under it is closed.
        auto bank = Bank(discovery.get(), LEFT_BANK);
        bank->SetNormalisedTouchCalibration(4, 100);
        bank->SetFaderCalibrationPoint(FADER_CALIBRATION_POINT_3, 4, 70);
    }
    // The old manager is destroyed before a new one opens the same file, so the values read below
    // can only have come through that file.
    mStorage.reset();
    mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 4096, false, true);
    auto bank = Bank(discovery.get(), LEFT_BANK);
    EXPECT_EQ(bank->GetTouchCalibration(4), 110);
    // Point 3 is entry 5 of the record, so a point's number is not always its index; points 0 and
    // 1 do match theirs.
    EXPECT_EQ(bank->GetCalibrationRecord(4)[5], 70);
}

TEST_F(MotorFaderDriverTest, TheStatusWordReportsShortedFadersAndALostSupply)
{
    const auto discovery = Discovery(TRELON_FULL);
    auto bank = Bank(discovery.get(), LEFT_BANK);
    cSurfaceBoardStandIn board(nullptr, nullptr, {bank.get()});
    struct sCase
    {
        UWORD mStatus;
        bool mResult;
        std::vector<const char*> mTraced;
        const char* mNotTraced;
    };
    // A status of 1 reports no fault, although bit 0 is set. In 5, bits 0 and 2 name faders 1 and
    // 3. 0xFFFF is taken as a lost supply and not as a board full of shorted faders. It has to
    // come last, because the cases share one bank and it leaves communication disabled.
    const sCase cases[] = {
        {1, true, {}, "shorted"},
        {5, true, {"Fader 1 is shorted out", "Fader 3 is shorted out"}, "Fader 2 is"},
        {0xFFFF, false, {"Fader Board has lost 24V supply. Disabling Fader Board communication"}, "shorted"},
    };
    for (const sCase& c : cases)
    {
        board.SetStatusWord(0, c.mStatus);
        bool result = false;
        const std::string errors = CaptureErrors([&] { result = bank->CheckFaderStatus(); });
        EXPECT_EQ(result, c.mResult) << c.mStatus;
        for (const char* traced : c.mTraced)
        {
            EXPECT_TRUE(Contains(errors, traced)) << errors;
        }
        EXPECT_FALSE(Contains(errors, c.mNotTraced)) << errors;
    }
    EXPECT_TRUE(bank->GetCommunicationDisabled());
    // With communication disabled, even a kicked bank sets up no exchange.
    bank->Kick();
    EXPECT_FALSE(bank->USBSetup());
}

// The editor's on-screen fader has no sensor: its touch comes by message, and without a board the
// fader takes it and reports it as sensed; with a board behind it the board's sensor alone speaks.
TEST_F(MotorFaderDriverTest, ATouchByMessageIsTakenOnlyWithoutABoard)
{
    const auto discovery = Discovery(TRELON_FULL);
    struct sCase
    {
        const char* mName;
        bool mBoard;
        std::vector<int> mTouches;
        std::vector<QByteArray> mReported;
        bool mRefused;
    };
    const sCase cases[] = {
        {"touch and release", false, {1, 0}, {Bytes({1}), Bytes({0})}, false},
        {"the same touch twice is told once", false, {1, 1}, {Bytes({1})}, false},
        {"any non-zero byte is a touch", false, {0x40}, {Bytes({1})}, false},
        {"a board's fader", true, {1}, {}, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Each case makes a new bank, so its fader starts out untouched and the first touch counts
        // as a change.
        auto bank = Bank(discovery.get(), LEFT_BANK);
        cContinuousController& fader = *bank->GetFaderDriver(2)->GetController();
        cRecordingObject subscriber("Touch Subscriber");
        // The fader's touch messages reach the subscriber as its method 0x1001, which is the
        // number the payloads are looked up by.
        Subscribe(fader, kLocalConnection, subscriber.GetHandle(), 0x1001, M_CONTINUOUS_CONTROLLER_TOUCHED);
        std::unique_ptr<cSurfaceBoardStandIn> board;
        if (c.mBoard)
        {
            board = std::make_unique<cSurfaceBoardStandIn>(nullptr, nullptr, std::vector<cMotorFaderUSBDriver*>{bank.get()});
            // Reports fader 3 as not touched, which brings the board into play without disturbing
            // fader 2, the one under test.
            ASSERT_TRUE(board->Touch(0, 3, false));
            ASSERT_TRUE(bank->HasBoard());
        }
        Tick();
        const std::string errors = CaptureErrors([&] {
            for (const int touch : c.mTouches)
            {
                Deliver(kLocalConnection, subscriber.GetHandle(), fader.GetHandle(), M_CONTINUOUS_CONTROLLER_TOUCHED,
                        Bytes({touch}));
                Tick();
            }
        });
        EXPECT_EQ(Contains(errors, "is read only"), c.mRefused) << errors;
        EXPECT_EQ(Payloads(subscriber, 0x1001), c.mReported);
        // The last message decides the state, unless a board is present and the message was
        // refused.
        EXPECT_EQ(bank->GetMotorFaderIsTouched(2), !c.mRefused && c.mTouches.back() != 0);
        // The other faders stay untouched.
        EXPECT_FALSE(bank->GetMotorFaderIsTouched(1));
    }
}
