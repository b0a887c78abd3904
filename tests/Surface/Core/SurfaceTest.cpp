// The surface object: what it builds for each unit type from "Setup/ConsoleID",
// its storage against its layout table, what it adds once the stage box has
// answered, the surface lock (no unlock without a valid user) and the port-B
// socket types' fan-out.
#include "Common/PortBSocketType.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Platform/SurfaceUSB/SurfaceBoardStandIn.h"
#include "Surface/Core/ChromaticMeterSettings.h"
#include "Surface/Core/DisplayADriver.h"
#include "Surface/Core/FaderCalibrationManager.h"
#include "Surface/Core/Drivers/LEDBrightnessUSBDriver.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "Surface/Core/Drivers/RotaryUSBDriver.h"
#include "Surface/Core/Drivers/SwitchLEDUSBDriver.h"
#include "Surface/Core/Processing/PreAmpOptionDiscovery.h"
#include "Surface/Core/Surface.h"
#include "Surface/Core/CustomMeteringManager.h"
#include "Surface/Core/PreferencesManager.h"
#include "Surface/Core/QuickNameManager.h"
#include "Surface/Core/ShowManagement/SurfaceFileLoaders.h"
#include "Surface/Core/SurfaceHardwareDiscovery.h"
#include "Surface/Core/SurfaceIdentification.h"
#include "Surface/Core/SurfaceStorageLayout.h"
#include "Surface/Core/SurfaceSwitchManager.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/PendingFilesWritten.h"
#include "tests/Support/RecordedMessages.h"

#include <QCoreApplication>
#include <QSettings>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

class SurfaceTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        // The engine's analyser is not stood in for: its links give up at once.
        gSystemBuilder->SetRetryTimeLimit(1);
        ASSERT_TRUE(mFolder.isValid());
        // QSettings objects made without arguments take their organisation and application from
        // here, so both names and the paths have to be set before the first one is used. Where the
        // native format is a file, it then lies in the test's own folder and the user's settings
        // stay untouched.
        QCoreApplication::setOrganizationName("OstrandTest");
        QCoreApplication::setApplicationName("SurfaceTest");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.filePath("Settings"));
        QSettings().remove("Setup/ConsoleID");
        // What the surface links to on its stage box, so that every link it queues is made.
        for (const char* name : {"User Profile Manager", "Follow Pan Settings"})
        {
            mStageBox.push_back(std::make_unique<cRecordingObject>(name, 16));
        }
        mStageBox.push_back(std::make_unique<cRecordingObject>("Channel Mapper", 0x80));
        for (const char* name : {"Stagebox Port B Plus Socket Type, 01", "Stagebox Port B Plus Socket Type, 02"})
        {
            mPortB.push_back(std::make_unique<cPortBSocketType>(name));
        }
    }
    void TearDown() override
    {
        // The surface goes before the objects it is linked to.
        mSurface.reset();
        mPortB.clear();
        mStageBox.clear();
        QSettings().remove("Setup/ConsoleID");
        cRegistryWithBuilderFixture::TearDown();
    }
    // An invalid variant writes nothing and so means that the key is absent, but only while no
    // earlier Build of the same test has written it; just SetUp and TearDown remove it. The folder
    // stays the same within a test, so a second Build finds the files of the first.
    void Build(const QVariant& consoleID)
    {
        if (consoleID.isValid())
        {
            QSettings().setValue("Setup/ConsoleID", consoleID);
        }
        mSurface = std::make_unique<cSurface>(nullptr, sSurfaceFiles::InFolder(mFolder.path()));
        DeliverAll();
    }
    qint64 Used() const
    {
        const cNonVolatileStorageManager& storage = mSurface->GetStorage();
        // Rounded with the layout's own Aligned, so that the result can be compared with UsedAfter
        // exactly.
        return nSurfaceStorage::Aligned(storage.OffsetOf(storage.GetNextFreeAddress()));
    }

    QTemporaryDir mFolder;
    std::vector<std::unique_ptr<cRecordingObject>> mStageBox;
    std::vector<std::unique_ptr<cPortBSocketType>> mPortB;
    std::unique_ptr<cSurface> mSurface;
};

TEST_F(SurfaceTest, EachUnitTypeBuildsItsLayout)
{
    struct sCase
    {
        QVariant mConsoleID;
        eUnitType mUnitType;
        UBYTE mBoardID;
        size_t mFaderBanks;
        size_t mDisplays;
    };
    // The case without a key has to stay first, because the later ones leave theirs in the
    // settings. 7 ends up as the full-size unit, as does having no key.
    const sCase cases[] = {
        {QVariant(), TRELON_FULL, 0xC8, 2, 24},
        {QVariant(1), TRELON_FULL, 0xC8, 2, 24},
        {QVariant(3), TRELON_HALF, 0xCA, 1, 12},
        {QVariant(7), TRELON_FULL, 0xC8, 2, 24},
    };
    for (const sCase& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Build(c.mConsoleID); });
        EXPECT_FALSE(Contains(errors, "storage")) << errors;
        EXPECT_EQ(mSurface->GetUnitType(), c.mUnitType);
        EXPECT_EQ(mSurface->GetSurfaceHardwareDiscovery()->GetProcessingBoardID(), c.mBoardID);
        EXPECT_EQ(mSurface->GetSurfaceIdentification().GetUnitType(), c.mUnitType);
        EXPECT_EQ(mSurface->GetHardwareFailure(), HARDWARE_OKAY);
        ASSERT_EQ(mSurface->GetMotorFaderUSBDrivers().size(), c.mFaderBanks);
        // A bank holds twelve faders: the last bank starts at 12 when there are two and at 0 when
        // there is one.
        EXPECT_EQ(mSurface->GetMotorFaderUSBDrivers().back()->GetFirstFaderNumber(), (c.mFaderBanks - 1) * 12);
        ASSERT_EQ(mSurface->GetLCDDrivers().size(), c.mDisplays);
        // Displays are numbered from 0, so the last is 23 or 11. The name checks the order of the
        // list as well as its length.
        EXPECT_EQ(mSurface->GetLCDDrivers().back()->GetName(),
                  "LCD Driver NetObject " + std::to_string(c.mDisplays - 1));
        EXPECT_EQ(mSurface->GetRotaryDriver()->GetChannelRotaryCount(), c.mDisplays);
        EXPECT_EQ(Used(), nSurfaceStorage::UsedAfter(nSurfaceStorage::CONSTRUCTION, c.mUnitType == TRELON_FULL));
        // Index 1 is the socket named 02: indexes count from 0 and names from 01. Index 2 is past
        // the end and gives null.
        EXPECT_STREQ(mSurface->GetPortBSocketType(1)->GetName(), "Surface Port B Plus Socket Type, 02");
        EXPECT_EQ(mSurface->GetPortBSocketType(2), nullptr);
        // Nothing of the stage box's side yet.
        EXPECT_EQ(mSurface->GetUserIdentification(), nullptr);
        EXPECT_EQ(mSurface->GetSwitchManager(), nullptr);
        EXPECT_EQ(mSurface->GetPreAmpOptionDiscovery(), nullptr);
        // Destroyed before the next Build, as the assignment there would construct the next
        // surface while this one still exists.
        mSurface.reset();
    }
}

// A link to a strip the surface's hardware never has is given up at its first miss with one trace,
// not set aside to be retried; one to a strip it has is made. The half-size surface has twelve
// motor faders, the full-size one twenty-four; both have the switch board's twenty-four channels.
TEST_F(SurfaceTest, ALinkToAStripItsHardwareNeverHasIsGivenUpAtItsFirstMiss)
{
    struct sCase
    {
        QVariant mConsoleID;
        const char* mSource;
        bool mMade;
    };
    // Strip names count from 1, so 00 is refused as well as the number one past the last. On the
    // half-size unit fader 13 is refused while channel 24's switch is made, because faders and
    // switch channels have limits of their own.
    const sCase cases[] = {
        {QVariant(3), "Control Surface Motor Fader 13", false},
        {QVariant(3), "Control Surface Motor Fader 12", true},
        {QVariant(3), "Control Surface Channel 24 Mute Switch", true},
        {QVariant(1), "Control Surface Motor Fader 24", true},
        {QVariant(1), "Control Surface Motor Fader 25", false},
        {QVariant(1), "Control Surface Channel 25 Mute Switch", false},
        {QVariant(1), "Control Surface Channel 00 Rotary LED", false},
    };
    // Outlives the surfaces of the loop, so the destination is there in each case and a miss is
    // due to the source alone.
    cRecordingObject listener("Surface Made Names Listener", 1);
    for (const sCase& c : cases)
    {
        Build(c.mConsoleID);
        sParameterLinkingCommand command;
        snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", c.mSource);
        snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", listener.GetName());
        command.mSourceParameter = 0x1000;
        command.mDestinationParameter = 0x1000;
        // What the surface's own start left set aside for the engine's analyser is not this link's.
        const UWORD queued = gSystemBuilder->GetQueued();
        const size_t waiting = gSystemBuilder->GetNumberOfWaitingRetries();
        const std::string errors = CaptureErrors([&] {
            ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
            DeliverAll();
        });
        // Both counts have to come back to where they were in either outcome: a link that is made
        // leaves the queue, and a refused one leaves it too, without entering the waiting retries.
        EXPECT_EQ(gSystemBuilder->GetQueued(), queued) << c.mSource;
        EXPECT_EQ(gSystemBuilder->GetNumberOfWaitingRetries(), waiting) << c.mSource;
        const std::string refusal = std::string("the current configuration makes no \"") + c.mSource + "\"";
        EXPECT_EQ(Contains(errors, refusal), !c.mMade) << c.mSource << ": " << errors;
        EXPECT_EQ(Contains(errors, "Can't find"), !c.mMade) << c.mSource << ": " << errors;
        mSurface.reset();
    }
    // Gone with the surface: the name is sought as any other again, and set aside to be retried.
    sParameterLinkingCommand command;
    // This source was refused above while a full-size surface stood. With no surface left, nothing
    // declares that the name will not come, so the link joins the waiting retries, one more than
    // before.
    snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", "Control Surface Motor Fader 25");
    snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", listener.GetName());
    const size_t waiting = gSystemBuilder->GetNumberOfWaitingRetries();
    const std::string errors = CaptureErrors([&] {
        ASSERT_TRUE(gSystemBuilder->AddLinkCommandToList(command, false));
        DeliverAll();
    });
    EXPECT_EQ(gSystemBuilder->GetNumberOfWaitingRetries(), waiting + 1);
    EXPECT_FALSE(Contains(errors, "the current configuration makes no")) << errors;
}

TEST_F(SurfaceTest, TheInitialEnquiryAddsTheUserAndTheManagersAtTheirPlaceInStorage)
{
    Build(3);
    // Called by hand in place of the stage box's answer; DeliverAll then carries out what the call
    // queued, before the checks.
    mSurface->InitialEnquiryComplete();
    DeliverAll();
    ASSERT_NE(mSurface->GetUserIdentification(), nullptr);
    EXPECT_STREQ(mSurface->GetUserIdentification()->GetName(), "Surface User Identification");
    ASSERT_NE(mSurface->GetBankSwitcherManager(), nullptr);
    ASSERT_NE(mSurface->GetSwitchManager(), nullptr);
    ASSERT_NE(mSurface->GetPreAmpOptionDiscovery(), nullptr);
    EXPECT_STREQ(mSurface->GetPreAmpOptionDiscovery()->GetName(), "PreAmp Option Discovery");
    // The half-size layout, now measured after the second stage of building. A manager that takes
    // more or less storage than the table says shows as a different total.
    EXPECT_EQ(Used(), nSurfaceStorage::UsedAfter(nSurfaceStorage::INITIAL_ENQUIRY, false));
    // The file-backed managers, each with its file made in the unit's folder.
    ASSERT_NE(mSurface->GetQuickNameManager(), nullptr);
    ASSERT_NE(mSurface->GetPreferencesManager(), nullptr);
    ASSERT_NE(mSurface->GetCustomMeteringManager(), nullptr);
    ASSERT_NE(mSurface->GetLibraryFileManager(), nullptr);
    EXPECT_STREQ(mSurface->GetQuickNameManager()->GetName(), "Quick Name Manager");
    EXPECT_STREQ(mSurface->GetPreferencesManager()->GetName(), "Preferences Manager");
    EXPECT_STREQ(mSurface->GetCustomMeteringManager()->GetName(), "Custom Metering Manager Name");
    EXPECT_STREQ(mSurface->GetLibraryFileManager()->GetName(), "Library File Manager");
    // Their files are written by the pending-files worker, maybe not yet on a loaded machine.
    ASSERT_TRUE(PendingFilesWritten());
    for (const char* file : {"QuickName/ChannelQuickName.dat", "Preferences/Preferences.dat",
                             "CustomMetering/Custom4.dat", "Libraries/User/Library.dat"})
    {
        EXPECT_TRUE(QFileInfo::exists(mFolder.filePath(file))) << file;
    }
    // The show file manager's quick name component restores into the surface's manager.
    QDir(mFolder.path()).mkpath("show/QuickName");
    // The 1 on the first line is not a name; Kick on the second becomes name 0.
    QFile show(mFolder.filePath("show/QuickName/ChannelQuickName.dat"));
    ASSERT_TRUE(show.open(QIODevice::WriteOnly));
    show.write("1\nKick\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    show.close();
    nSurfaceFileLoaders::MakeQuickNames("")->Restore(QDir(mFolder.filePath("show")), 4);
    EXPECT_EQ(mSurface->GetQuickNameManager()->GetNames().value(0), "Kick");
    // Only once.
    const std::string errors = CaptureErrors([&] { mSurface->InitialEnquiryComplete(); });
    EXPECT_TRUE(Contains(errors, "already")) << errors;

    // The surface's keys reach the switch manager through the links it made.
    cSurfaceBoardStandIn board(*mSurface);
    // One Tick comes before the press and one after it, then the messages are delivered: the key
    // goes from the board into the surface and over a link to the switch manager.
    Tick();
    board.Press("Control Surface Copy Switch");
    Tick();
    DeliverAll();
    EXPECT_TRUE(mSurface->GetSwitchManager()->CurrentlyPressedSwitchesContains(SURFACE_SWITCH_COPY));
}

TEST_F(SurfaceTest, NoValidUserMeansNoUnlock)
{
    Build(QVariant());
    // Before the stage box has answered there is nobody to ask: a lock and an unlock both apply.
    mSurface->SetSurfaceLock(true);
    // Two different drivers are asked, the switch LEDs about the lock and the rotaries about the
    // unlock, so the check covers more than one receiver of the state.
    EXPECT_TRUE(mSurface->GetSwitchLEDDriver()->GetSurfaceLock());
    mSurface->SetSurfaceLock(false);
    EXPECT_FALSE(mSurface->GetRotaryDriver()->GetSurfaceLock());

    mSurface->InitialEnquiryComplete();
    DeliverAll();
    // The user identification locks the surface until a valid user logs in.
    EXPECT_TRUE(mSurface->GetSurfaceLock());
    // The surface was unlocked just before the enquiry, so this lock comes from the enquiry. On a
    // fader bank the lock shows as disabled communication.
    for (cMotorFaderUSBDriver* faders : mSurface->GetMotorFaderUSBDrivers())
    {
        EXPECT_TRUE(faders->GetCommunicationDisabled());
    }
    const std::string errors = CaptureErrors([&] { mSurface->SetSurfaceLock(false); });
    EXPECT_TRUE(Contains(errors, "no valid user")) << errors;
    // The refused unlock must leave the surface and its drivers locked alike; an unlock that got
    // only part of the way would show here.
    EXPECT_TRUE(mSurface->GetSurfaceLock());
    EXPECT_TRUE(mSurface->GetSwitchLEDDriver()->GetSurfaceLock());
    EXPECT_TRUE(mSurface->GetMotorFaderUSBDrivers().front()->GetCommunicationDisabled());
    EXPECT_FALSE(mSurface->GetCurrentUserPermission(nPermissions::ROTARY_FUNCTION));
}

TEST_F(SurfaceTest, AHalfSizeLockReachesItsOneFaderBank)
{
    Build(3);
    mSurface->SetSurfaceLock(true);
    // The lock has to work with a single bank: nothing on its path may count on a second one.
    const std::vector<cMotorFaderUSBDriver*> banks = mSurface->GetMotorFaderUSBDrivers();
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_TRUE(banks.front()->GetCommunicationDisabled());
    EXPECT_TRUE(mSurface->GetRotaryDriver()->GetSurfaceLock());
}

TEST_F(SurfaceTest, ItsPortBSocketTypesFollowTheStageBoxAndReachTheSurface)
{
    Build(QVariant());
    mSurface->InitialEnquiryComplete();
    DeliverAll();
    // Every link's current value arrives as the links are made.
    const int before = mSurface->GetNumberOfPortBChanges();
    EXPECT_GT(before, 0);
    // Parameter 0x1007 is input 7 of the second socket. The message goes to the stage box's
    // object, and the surface's copy at index 1 has to follow through the link while index 0 keeps
    // its type.
    Deliver(kLocalConnection, kNoHandle, mPortB[1]->GetHandle(), 0x1007, Bytes({INPUT_SOCKET_REMOTE_PREAMP}));
    DeliverAll();
    EXPECT_EQ(mSurface->GetPortBSocketType(1)->GetInputSocketType(7), INPUT_SOCKET_REMOTE_PREAMP);
    EXPECT_EQ(mSurface->GetPortBSocketType(0)->GetInputSocketType(7), INPUT_SOCKET_NO_REMOTE_PREAMP);
    EXPECT_EQ(mSurface->GetNumberOfPortBChanges(), before + 2) << "changing and changed";
}

TEST_F(SurfaceTest, SettingsAreFoundAgainAfterARestart)
{
    Build(QVariant());
    // The low digits pick the item: 0x1002 is setting 2, read back after the restart as 300.
    Deliver(kLocalConnection, kNoHandle, mSurface->GetLEDBrightnessDriver()->GetNetObject()->GetHandle(), 0x1002,
            Word(300));
    // Band 5 and then the colour in four bytes, 00 11 22 33, which read back as 0x00112233.
    Deliver(kLocalConnection, kNoHandle, mSurface->GetChromaticMeterSettings()->GetHandle(), 0x1001,
            Bytes({5, 0, 0x11, 0x22, 0x33}));
    // A band out of range or a short message is dropped.
    const std::string errors = CaptureErrors([&] {
        // Band 5 was accepted above, so 6 is the first one past the end. The second message is in
        // range but carries one byte only.
        Deliver(kLocalConnection, kNoHandle, mSurface->GetChromaticMeterSettings()->GetHandle(), 0x1000,
                Bytes({6, 0, 0}));
        Deliver(kLocalConnection, kNoHandle, mSurface->GetChromaticMeterSettings()->GetHandle(), 0x1002, Bytes({1}));
    });
    EXPECT_TRUE(Contains(errors, "band 6 out of range")) << errors;
    // Written to the driver directly and on the last bank, so the second bank's place in storage
    // is checked as well.
    mSurface->GetMotorFaderUSBDrivers().back()->SetNormalisedTouchCalibration(2, 77);
    mSurface.reset();

    Build(QVariant());
    EXPECT_EQ(mSurface->GetLEDBrightnessDriver()->GetNetObject()->GetSetting(2), 300);
    EXPECT_EQ(mSurface->GetChromaticMeterSettings()->GetColour(5), 0x00112233u);
    // Band 0's threshold was sent nothing and still has its starting value, so the dropped message
    // for band 6 did not land there.
    EXPECT_EQ(mSurface->GetChromaticMeterSettings()->GetThreshold(0), 0x8C00);
    EXPECT_EQ(mSurface->GetMotorFaderUSBDrivers().back()->GetNormalisedTouchCalibration(2), 77);
}

TEST_F(SurfaceTest, TheMonoMeterPointsAreNoneWithoutAMonoMain)
{
    // 0 stands for no parameter here; SetUp provides no mono main.
    Build(QVariant());
    EXPECT_EQ(mSurface->GetMonoMeterParamPoint(), 0);
    EXPECT_EQ(mSurface->GetMonoMeterPeakParamPoint(), 0);
}

// ---------------------------------------------------------------- fader calibration

class FaderCalibrationTest : public SurfaceTest
{
protected:
    // Brings the surface to its state after the enquiry, then subscribes the page to the three
    // parameters that carry answers. Two of them, CHECK_PID_CALIBRATION and GET_TOUCH_CALIBRATION,
    // are also the commands that ask for the answer.
    cFaderCalibrationManager& Start(const QVariant& consoleID)
    {
        Build(consoleID);
        mSurface->InitialEnquiryComplete();
        DeliverAll();
        mPage = MakeRecorder("Calibration page");
        cFaderCalibrationManager& manager = *mSurface->GetFaderCalibrationManager();
        for (UWORD parameter : {cFaderCalibrationManager::POINT_CALIBRATED, cFaderCalibrationManager::CHECK_PID_CALIBRATION,
                                cFaderCalibrationManager::GET_TOUCH_CALIBRATION})
        {
            Subscribe(manager, kLocalConnection, mPage->GetHandle(), parameter, parameter);
        }
        return manager;
    }
    void TearDown() override
    {
        mPage.reset();
        SurfaceTest::TearDown();
    }
    void Send(UWORD method, const QByteArray& data = QByteArray())
    {
        // Sender and subscriber are the same page, so replies and informs share one recorder, and
        // Heard empties it with each call.
        Deliver(kLocalConnection, mPage->GetHandle(), mSurface->GetFaderCalibrationManager()->GetHandle(), method, data);
    }
    std::vector<QByteArray> Heard(UWORD method) { return DataOf(TakeParameters(*mPage), method); }

    std::unique_ptr<cRecordingObject> mPage;
};

TEST_F(FaderCalibrationTest, CommandsReachEveryDriverInListOrderAndAreAnswered)
{
    Start(QVariant());
    const std::vector<cMotorFaderUSBDriver*> drivers = mSurface->GetMotorFaderUSBDrivers();
    ASSERT_EQ(drivers.size(), 2u);
    Send(cFaderCalibrationManager::ENTER_CALIBRATION);
    for (cMotorFaderUSBDriver* driver : drivers)
    {
        EXPECT_TRUE(driver->IsFaderCalibrationMode());
    }
    Send(cFaderCalibrationManager::CALIBRATE_POINT, Bytes({3}));
    // One acknowledgement with the point's number, although two drivers handled the command.
    EXPECT_EQ(Heard(cFaderCalibrationManager::POINT_CALIBRATED), (std::vector<QByteArray>{Bytes({3})}));
    const std::string errors = CaptureErrors([&] { Send(cFaderCalibrationManager::CALIBRATE_POINT, Bytes({5})); });
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(Heard(cFaderCalibrationManager::POINT_CALIBRATED).empty()) << "no point 5 to acknowledge";
    Send(cFaderCalibrationManager::POINT_CALIBRATED, Bytes({2}));
    EXPECT_TRUE(Heard(cFaderCalibrationManager::POINT_CALIBRATED).empty()) << "the acknowledgement is not a command";
    Send(cFaderCalibrationManager::CANCEL_CALIBRATION);
    for (cMotorFaderUSBDriver* driver : drivers)
    {
        // The storage is new in this test, so the points kept from before the calibration are the
        // default record.
        EXPECT_EQ(driver->GetCalibrationRecord(0), nMotorFaders::kDefaultRecord) << "the kept points are back";
    }

}

// Start, ask until done, exit: the motors' calibration ends when the boards report it, at once
// without boards, and always at the exit, after which the faders are driven again.
TEST_F(FaderCalibrationTest, TheMotorCalibrationEndsByTheBoardsReportAtOnceWithoutBoardsAndAtTheExit)
{
    Start(QVariant());
    const std::vector<cMotorFaderUSBDriver*> drivers = mSurface->GetMotorFaderUSBDrivers();
    ASSERT_EQ(drivers.size(), 2u);
    // Asks and reads the answer in one step. Heard leaves the recorder empty, so a check cannot
    // see the answer of the one before.
    const auto check = [this] {
        Send(cFaderCalibrationManager::CHECK_PID_CALIBRATION);
        return Heard(cFaderCalibrationManager::CHECK_PID_CALIBRATION);
    };
    const std::vector<QByteArray> done{Bytes({1})};
    const std::vector<QByteArray> calibrating{Bytes({0})};
    EXPECT_EQ(check(), done);
    // No board: nothing to calibrate, so the page's first check finds it done.
    Send(cFaderCalibrationManager::START_PID_CALIBRATION);
    EXPECT_EQ(check(), done);
    Send(cFaderCalibrationManager::EXIT_PID_CALIBRATION);

    // Boards that have reported: calibrating until both report the end.
    cSurfaceBoardStandIn board(*mSurface);
    // A status word makes a board count as having reported. It has to come before the start, or
    // the start would find no board to calibrate and be done at once, as above.
    ASSERT_TRUE(board.SetStatusWord(0, 0) && board.SetStatusWord(1, 0));
    Send(cFaderCalibrationManager::START_PID_CALIBRATION);
    EXPECT_EQ(check(), calibrating);
    // The answer is one byte for both banks together, so it stays 0 until the slower one has
    // finished.
    ASSERT_TRUE(board.FinishMotorCalibration(0));
    EXPECT_EQ(check(), calibrating) << "the right bank still calibrates";
    ASSERT_TRUE(board.FinishMotorCalibration(1));
    EXPECT_EQ(check(), done);
    Send(cFaderCalibrationManager::EXIT_PID_CALIBRATION);

    // An exit ends a calibration that no board reported.
    Send(cFaderCalibrationManager::START_PID_CALIBRATION);
    // The two boards were heard from earlier, so this start waits for them again. Neither
    // finishes, and the exit alone has to turn the answer to done and take the drivers out of the
    // mode.
    EXPECT_EQ(check(), calibrating);
    Send(cFaderCalibrationManager::EXIT_PID_CALIBRATION);
    EXPECT_EQ(check(), done);
    for (cMotorFaderUSBDriver* driver : drivers)
    {
        EXPECT_FALSE(driver->IsPIDCalibrationMode());
    }
}

TEST_F(FaderCalibrationTest, TouchCommandsNameTheirDriverAndOneNotInTheListIsTracedAndIgnored)
{
    struct sCase
    {
        QVariant mConsoleID;
        int mDriver;
        bool mPresent;
    } const cases[] = {{QVariant(), 1, true}, {QVariant(), 2, false}, {3, 0, true}, {3, 1, false}};
    // Each case its own fader: the storage keeps what an earlier case wrote.
    UBYTE fader = 0;
    // The cases without a key come before those with 3, as Build does not remove the key. Index 2
    // is one past the full-size list and index 1 one past the half-size one.
    for (const sCase& c : cases)
    {
        ++fader;
        Start(c.mConsoleID);
        const std::string label = "driver " + std::to_string(c.mDriver) + " of " + c.mConsoleID.toString().toStdString();
        const std::string errors = CaptureErrors([&] {
            Send(cFaderCalibrationManager::START_TOUCH_CALIBRATION, Bytes({c.mDriver, fader, 1}));
            Send(cFaderCalibrationManager::SET_TOUCH_CALIBRATION, Bytes({c.mDriver, fader, 50}));
            Send(cFaderCalibrationManager::GET_TOUCH_CALIBRATION, Bytes({c.mDriver, fader}));
            Send(cFaderCalibrationManager::EXIT_TOUCH_CALIBRATION, Bytes({c.mDriver}));
        });
        const std::vector<cMotorFaderUSBDriver*> drivers = mSurface->GetMotorFaderUSBDrivers();
        if (c.mPresent)
        {
            EXPECT_EQ(Heard(cFaderCalibrationManager::GET_TOUCH_CALIBRATION), (std::vector<QByteArray>{Bytes({50})}))
                << label;
            EXPECT_EQ(drivers[c.mDriver]->GetNormalisedTouchCalibration(fader), 50) << label;
        }
        else
        {
            // One trace for each of the four commands, including the exit, which names only the
            // driver.
            EXPECT_EQ(CountOf(errors, "Touch calibration"), 4u) << label << errors;
            EXPECT_TRUE(Heard(cFaderCalibrationManager::GET_TOUCH_CALIBRATION).empty()) << label;
            for (cMotorFaderUSBDriver* driver : drivers)
            {
                // A command for a missing driver must not land on another one: this fader keeps a
                // value other than 50 on the drivers that do exist.
                EXPECT_NE(driver->GetNormalisedTouchCalibration(fader), 50) << label;
            }
        }
        // Page before surface, as in TearDown, and both gone before the next Start builds anew.
        mPage.reset();
        mSurface.reset();
    }
}

TEST_F(FaderCalibrationTest, AHalfSizeSurfaceAnswersForItsOneDriver)
{
    Start(3);
    ASSERT_EQ(mSurface->GetMotorFaderUSBDrivers().size(), 1u);
    cSurfaceBoardStandIn board(*mSurface);
    ASSERT_TRUE(board.SetStatusWord(0, 0));
    EXPECT_FALSE(board.SetStatusWord(1, 0)) << "no right bank";
    Send(cFaderCalibrationManager::START_PID_CALIBRATION);
    Send(cFaderCalibrationManager::CHECK_PID_CALIBRATION);
    // With one driver its board alone decides: calibrating until bank 0 finishes, without waiting
    // for a second.
    EXPECT_EQ(Heard(cFaderCalibrationManager::CHECK_PID_CALIBRATION), (std::vector<QByteArray>{Bytes({0})}));
    ASSERT_TRUE(board.FinishMotorCalibration(0));
    Send(cFaderCalibrationManager::CHECK_PID_CALIBRATION);
    EXPECT_EQ(Heard(cFaderCalibrationManager::CHECK_PID_CALIBRATION), (std::vector<QByteArray>{Bytes({1})}));
}
