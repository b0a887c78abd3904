// The surface's light levels: the brightness curve and the strip balance
// into the six PWM lines, the settings' storage, status and scene handling,
// the PWM enable, and the home key that selects the first encoder function.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Surface/Core/Drivers/HomeKeyManager.h"
#include "Surface/Core/Drivers/LEDBrightnessUSBDriver.h"
#include "tests/Surface/Core/SurfaceDriverFixture.h"

#include <QTemporaryDir>

#include <array>

namespace
{
using tDuties = std::array<UWORD, 6>;
} // namespace

// The driver runs over a real storage file in a temporary folder, and a recorder object both sends
// its messages and collects the answers. The folder belongs to the fixture, so a test can close
// storage and driver midway, open them again and find what the first run saved.
class LEDBrightnessTest : public cSurfaceDriverFixture
{
protected:
    // The storage has to be open before the driver is built, because the driver's constructor is
    // handed a reference to it.
    void SetUp() override
    {
        cSurfaceDriverFixture::SetUp();
        OpenStorage();
        mDriver = std::make_unique<cLEDBrightnessUSBDriver>(mBoard.get(), *mStorage);
        mRecorder = std::make_unique<cRecordingObject>("Recorder", 8);
    }
    // Destroys in the reverse order of SetUp, so that the driver is gone before the storage it was
    // given, and the base fixture goes last.
    void TearDown() override
    {
        mRecorder.reset();
        mDriver.reset();
        mStorage.reset();
        cSurfaceDriverFixture::TearDown();
    }
    // Uses the same path on each call, so a second call reads what the first run left. The new
    // manager is built before the assignment frees the old one, so reset mStorage first when
    // reopening.
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 4096, false, true);
    }
    tDuties Duties() const
    {
        tDuties duties{};
        for (UBYTE line = 0; line < 6; ++line)
        {
            duties[line] = mDriver->GetDutyValue(line);
        }
        return duties;
    }
    // The recorder is the sender here, so direct replies land in its mReceived. Tests that expect
    // a change to be told to it send from kNoHandle instead.
    void Send(UWORD method, const QByteArray& data)
    {
        Deliver(kLocalConnection, mRecorder->GetHandle(), Brightness().GetHandle(), method, data);
    }
    cLEDBrightnessNetObject& Brightness() const { return *mDriver->GetNetObject(); }
    static QByteArray Status(UBYTE version, std::array<UWORD, 5> settings)
    {
        QByteArray status = Bytes({version});
        for (UWORD setting : settings)
        {
            status += Word(setting);
        }
        return status + Bytes({0, 0});
    }

    // Declared ahead of the storage, so it is destroyed after it and the folder outlives the file
    // in use.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cLEDBrightnessUSBDriver> mDriver;
    std::unique_ptr<cRecordingObject> mRecorder;
};

TEST_F(LEDBrightnessTest, TheCurveGivesItsKnownPoints)
{
    struct sCase
    {
        UBYTE mLine;
        UWORD mValue;
        UWORD mDuty;
    };
    for (const sCase& c : {sCase{0, 512, 320}, sCase{0, 256, 83}, sCase{0, 800, 775}, sCase{0, 801, 801},
                           sCase{0, 20, 2}, sCase{0, 700, 595}, sCase{4, 20, 20}, sCase{4, 700, 700},
                           sCase{5, 1025, 1024}, sCase{4, 4000, 1024}, sCase{1, 0, 0}})
    {
        // The line is cast to int so that a failure prints a number and not a character.
        EXPECT_EQ(nLEDBrightness::Curve(c.mLine, c.mValue, 0), c.mDuty) << int(c.mLine) << " " << c.mValue;
    }
    EXPECT_EQ(nLEDBrightness::Curve(0, 5, 6), 0) << "below the line's minimum";
}

TEST_F(LEDBrightnessTest, TheDefaultsDimTheFirstStripLine)
{
    EXPECT_EQ(Duties(), (tDuties{320, 320, 83, 320, 20, 320}));
    EXPECT_EQ(mDriver->GetPWMEnable(), 1);
    EXPECT_TRUE(mDriver->GetEnableChanged());
    // The enable mark has to be read before this call: USBSetup returns false here, yet afterwards
    // no line is dirty and the mark is cleared.
    EXPECT_FALSE(mDriver->USBSetup());
    EXPECT_EQ(mDriver->GetDirtyLines(), 0u);
    EXPECT_FALSE(mDriver->GetEnableChanged());
}

TEST_F(LEDBrightnessTest, TheBalanceShiftsTheStripBetweenItsTwoLines)
{
    struct sCase
    {
        UWORD mBalance;
        UWORD mLine2;
        UWORD mLine3;
    };
    for (const sCase& c : {sCase{1024, 512, 512}, sCase{0, 0, 512}, sCase{2048, 512, 0}, sCase{1536, 512, 256},
                           sCase{4000, 512, 0}})
    {
        Send(0x1004, Word(c.mBalance));
        // Line values are taken before the curve, so full strip level reads 512 here where the
        // duty would be 320.
        EXPECT_EQ(Brightness().GetLineValue(2), c.mLine2) << c.mBalance;
        EXPECT_EQ(Brightness().GetLineValue(3), c.mLine3) << c.mBalance;
    }
}

TEST_F(LEDBrightnessTest, ASettingIsStoredToldAndKeptAcrossARestart)
{
    Subscribe(Brightness(), kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001);
    // Drops whatever the subscription itself delivered, so that the payloads below come from the
    // change alone.
    mRecorder->mReceived.clear();
    // From another object: a setter is not told its own value back.
    Deliver(kLocalConnection, kNoHandle, Brightness().GetHandle(), 0x1001, Word(700));
    EXPECT_EQ(mDriver->GetDutyValue(4), 700);
    EXPECT_EQ(Payloads(*mRecorder, 0x1001), std::vector<QByteArray>{Word(700)});
    EXPECT_TRUE(Brightness().GetChangedSinceStore());
    // A short setting is dropped whole.
    Send(0x1002, Bytes({1}));
    EXPECT_EQ(Brightness().GetSetting(2), 512);

    // Ends the first run completely before the storage is reopened, so the 700 read afterwards can
    // come only from the file.
    mRecorder.reset();
    mDriver.reset();
    mStorage.reset();
    OpenStorage();
    mDriver = std::make_unique<cLEDBrightnessUSBDriver>(mBoard.get(), *mStorage);
    mRecorder = std::make_unique<cRecordingObject>("Recorder", 8);
    EXPECT_EQ(Brightness().GetSetting(1), 700);
    EXPECT_EQ(Brightness().GetSetting(0), 512);
    // A new subscriber hears the stored setting.
    Subscribe(Brightness(), kLocalConnection, mRecorder->GetHandle(), 0x1001, 0x1001, true);
    EXPECT_EQ(Payloads(*mRecorder, 0x1001), std::vector<QByteArray>{Word(700)});
}

TEST_F(LEDBrightnessTest, PWMOffDarkensEveryLineUntilItIsOnAgain)
{
    Send(0x1005, Bytes({0}));
    EXPECT_EQ(Duties(), (tDuties{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mDriver->GetPWMEnable(), 0);
    // Switching the PWM is not a change to the stored settings, so the mark stays clear.
    EXPECT_FALSE(Brightness().GetChangedSinceStore());
    // A level set while the PWM is off still updates its line's duty, 256 giving 83, but does not
    // switch the enable back on.
    Send(0x1000, Word(256));
    EXPECT_EQ(mDriver->GetDutyValue(0), 83);
    EXPECT_EQ(mDriver->GetPWMEnable(), 0);
    Send(0x1005, Bytes({1}));
    EXPECT_EQ(mDriver->GetPWMEnable(), 1);
}

TEST_F(LEDBrightnessTest, StatusScenesAndTrackedStoresFollowTheirRules)
{
    // The status reply: the version and the five settings.
    Send(11, QByteArray());
    EXPECT_EQ(Payloads(*mRecorder, 2), std::vector<QByteArray>{Status(1, {512, 20, 512, 512, 512})});
    // Another version changes nothing and leaves the change mark as it was.
    Send(18, Bytes({1}));
    // All five values differ from the current settings, so a wrongly accepted status would show in
    // setting 0.
    const std::string errors = CaptureErrors([&] { Send(10, Status(2, {1, 2, 3, 4, 5})); });
    EXPECT_TRUE(Contains(errors, "Version mismatch")) << errors;
    EXPECT_EQ(Brightness().GetSetting(0), 512);
    EXPECT_FALSE(Brightness().GetChangedSinceStore());
    // Tracking with nothing changed: method 3 without data.
    mRecorder->mReceived.clear();
    Send(15, QByteArray());
    EXPECT_EQ(Payloads(*mRecorder, 3), std::vector<QByteArray>{QByteArray()});
    // A scene recall sets the status, unless recalls are filtered.
    mDriver->SetRecallFilter(true);
    // The same message is sent twice, so the filter alone decides whether setting 0 becomes 100.
    Send(14, Status(1, {100, 20, 512, 512, 512}));
    EXPECT_EQ(Brightness().GetSetting(0), 512);
    mDriver->SetRecallFilter(false);
    Send(14, Status(1, {100, 20, 512, 512, 512}));
    EXPECT_EQ(Brightness().GetSetting(0), 100);
    mRecorder->mReceived.clear();
    // Setting 0 has changed by now, so method 15 answers with method 2 and the whole status
    // instead of an empty method 3.
    Send(15, QByteArray());
    EXPECT_EQ(Payloads(*mRecorder, 2), std::vector<QByteArray>{Status(1, {100, 20, 512, 512, 512})});
    // A short status is dropped whole.
    Send(10, Bytes({1, 0, 5}));
    EXPECT_EQ(Brightness().GetSetting(0), 100);
}

TEST_F(LEDBrightnessTest, ALineBeyondTheSixIsRefused)
{
    // Lines run from 0 to 5, which makes 6 the first one out of range.
    const std::string errors = CaptureErrors([&] { mDriver->SetGenBrightness(6, 100); });
    EXPECT_TRUE(Contains(errors, "Error: PWMLine value 6 out of range")) << errors;
    // Without a device no frame can be written.
    const std::string txErrors = CaptureErrors([&] { EXPECT_FALSE(mDriver->USBWriteDutyCycle(0)); });
    EXPECT_TRUE(Contains(txErrors, "Error Tx File")) << txErrors;
}

TEST_F(LEDBrightnessTest, TheHomeKeySelectsTheFirstEncoderFunction)
{
    // The recorder takes this name because it is the object to which the home key manager sends
    // its selection.
    cRecordingObject functions("Control Surface Encoder Function Switch Manager", 8);
    cHomeKeyManager home;
    DeliverAll();
    functions.mReceived.clear();
    // A 0 selects nothing, while a 1 sends function 0.
    Deliver(kLocalConnection, kNoHandle, home.GetHandle(), 0x1000, Bytes({0}));
    EXPECT_TRUE(Payloads(functions, 0x1000).empty());
    Deliver(kLocalConnection, kNoHandle, home.GetHandle(), 0x1000, Bytes({1}));
    EXPECT_EQ(Payloads(functions, 0x1000), std::vector<QByteArray>{Bytes({0})});
    // Calling the method directly selects again without an incoming message. The recorder was not
    // cleared, so the count of 2 covers both selections.
    home.HomeKeyPressed();
    DeliverAll();
    EXPECT_EQ(Payloads(functions, 0x1000).size(), 2u);
}
