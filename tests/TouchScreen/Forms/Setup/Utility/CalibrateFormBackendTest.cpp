// The calibration page's back end and its fader calibration client beside the in-process engine
// and the UI manager holder, with the surface's real fader calibration manager (no motor fader
// drivers behind it: it still answers the points and the motor check, and names the driver a
// touch command asked for in its trace). The page's timers are real: the motor calibration
// returns home 5 s after the surface reports it done, the touch calibration offers its exit
// options 16 s after "Start". Both unit types, the client's links and its bad input.
#include "Surface/Core/FaderCalibrationManager.h"
#include "TouchScreen/Forms/Setup/UtilitiesFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/CalibrateFormBackend.h"
#include "TouchScreen/Forms/Setup/Utility/FaderCalibrationClient.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{
namespace nState = nCalibrationScreenState;

// The surface's manager, keeping the methods and first bytes of what reaches it.
class cRecordingCalibrationManager : public cFaderCalibrationManager
{
public:
    // One message as it reached the manager: its method number and its payload bytes. Comparing
    // two of them compares both, so an expected list checks order, method and every byte at once.
    struct sReceived
    {
        UWORD mMethod;
        std::vector<UBYTE> mData;
        bool operator==(const sReceived& other) const { return mMethod == other.mMethod && mData == other.mData; }
    };
    // The driver getter hands back an empty list, so a command that names a motor fader driver
    // finds none; the tests use the error this traces to see which driver index was asked for.
    cRecordingCalibrationManager() : cFaderCalibrationManager([] { return std::vector<cMotorFaderUSBDriver*>(); }) {}
    // Records a message first and then passes it to the real manager, so the surface's own
    // handling and answers still take place. A test can therefore see a message in the list before
    // the page has its answer.
    void EntrypointMessage(cJVNetMessage& message) override
    {
        // Only methods from ENTER_CALIBRATION to SET_TOUCH_CALIBRATION are kept. Other messages go
        // straight on to the base class, so they never disturb the exact lists and counts the
        // tests compare.
        if (message.mMethod >= ENTER_CALIBRATION && message.mMethod <= SET_TOUCH_CALIBRATION)
        {
            sReceived received{message.mMethod, {}};
            for (UWORD index = 0; index < message.GetLength(); ++index)
            {
                received.mData.push_back(message.GetDataBufferUBYTE(index));
            }
            // The lock covers only the append and is let go before the base class handles the
            // message, so the manager's work never runs under it.
            std::lock_guard<std::mutex> guard(mLock);
            mReceived.push_back(received);
        }
        cFaderCalibrationManager::EntrypointMessage(message);
    }
    // Returns a copy made under the lock, so a test can compare it at leisure while further
    // messages are being recorded.
    std::vector<sReceived> Received() const
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mReceived;
    }
    size_t Count() const { return Received().size(); }
    // Starts a new expected list. Call it only once the earlier messages are known to have
    // arrived, or a late one lands in the next list.
    void Clear()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mReceived.clear();
    }

private:
    mutable std::mutex mLock;
    std::vector<sReceived> mReceived;
};
using sReceived = cRecordingCalibrationManager::sReceived;

// Sets up a page on the left screen facing a recording manager. The manager is created before the
// page and destroyed after it, so the page has a receiver for its messages for as long as it
// lives.
class cCalibrateFormBackendTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be looked for
        // here before anything is built on a broken fixture.
        if (HasFatalFailure())
        {
            return;
        }
        {
            // The manager is created, and in TearDown destroyed, under the poll lock, so no
            // message delivery runs while it is half built or half gone.
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cRecordingCalibrationManager>();
        }
        mPage = std::make_unique<cCalibrateFormBackend>(mScreen, nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    void TearDown() override
    {
        // The page is null when SetUp stopped early, and TearDown still runs then.
        if (mPage != nullptr)
        {
            // The page's drivers are destroyed before the page itself, while the manager still
            // exists.
            mPage->DestroyDrivers();
            mPage.reset();
        }
        {
            cSyscallMessagesPollLocker pollLock;
            mManager.reset();
        }
        Settle();
        mScreen.DestroyControlData();
        cHolderChannelsFixture::TearDown();
    }
    // Waits up to five seconds for the whole list to match exactly, so a missing, extra or
    // reordered message fails. It returns at the first match, though, so a message that comes
    // later goes unnoticed; tests that must rule one out call Settle and then check the count.
    bool Received(const std::vector<sReceived>& expected)
    {
        return WaitUntil([&] { return mManager->Received() == expected; }, 5000);
    }
    QString Text() const { return mPage->textMotorFadersText(); }
    // Home is checked by what is shown as well as by the state, because the state can read HOME
    // while the start buttons are hidden, as with an unknown unit type. The checks are EXPECTs, so
    // one run reports every control that is wrong.
    void ExpectHome()
    {
        EXPECT_EQ(mPage->screenState(), nState::HOME);
        EXPECT_TRUE(mPage->buttonMotorFadersCalibrateVisible());
        EXPECT_TRUE(mPage->buttonMotorFadersPIDCalibrateVisible());
        EXPECT_TRUE(mPage->buttonTouchFadersCalibrateVisible());
        EXPECT_TRUE(mPage->graphicLeftRightVisible());
        EXPECT_FALSE(mPage->textMotorFadersVisible());
        EXPECT_FALSE(mPage->buttonMotorFadersNextVisible());
        EXPECT_FALSE(mPage->buttonTouchFadersNextVisible());
        EXPECT_FALSE(mPage->buttonLeftOptionVisible());
        EXPECT_FALSE(mPage->buttonRightOptionVisible());
        EXPECT_FALSE(mPage->buttonCancelVisible());
        EXPECT_FALSE(mPage->graphicOtherVisible());
        EXPECT_FALSE(mPage->widgetFaderSelectVisible());
        EXPECT_FALSE(mPage->rotaryTouchSensVisible());
    }

    // Declared first and so destroyed last, after the page that was built on it.
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cRecordingCalibrationManager> mManager;
    std::unique_ptr<cCalibrateFormBackend> mPage;
};

TEST_F(cCalibrateFormBackendTest, ItStartsHomeWithItsClientNamedForTheScreen)
{
    EXPECT_EQ(mPage->objectName(), QStringLiteral("CalibrateForm"));
    ExpectHome();
    EXPECT_EQ(mPage->buttonFadersNextText(), QStringLiteral("Next"));
    EXPECT_FALSE(mPage->buttonTouchscreenCalibrateVisible());
    EXPECT_FALSE(mPage->buttonTouchscreenCalibrateEnabled());
    EXPECT_FALSE(mPage->textTouchscreenVisible());
    EXPECT_EQ(mPage->GetCountdown(), 15);
    EXPECT_EQ(std::string(mPage->GetClient()->GetName()),
              std::string(cControlData::ApplyPrefix(nTouchScreen::Left, "Fader Calibration Client").Text()));
    EXPECT_EQ(mPage->GetClient()->parent(), mPage.get());
    EXPECT_EQ(mPage->GetTouchSensitivityDriver()->GetObjectName(), nullptr);
    // The maximum matches the reading's range: the page shows 40 - value, so a reading of 0 gives
    // the full 40.
    EXPECT_EQ(mPage->GetTouchSensitivityDriver()->GetMaximumValue(), 40);
}

TEST_F(cCalibrateFormBackendTest, TheAlignmentWalksFivePointsWithTheSurfaceAndReturnsHome)
{
    mPage->buttonMotorFadersCalibrateTouched();
    EXPECT_EQ(mPage->screenState(), nState::ALIGNMENT_CAL);
    EXPECT_TRUE(mPage->buttonCancelVisible());
    EXPECT_FALSE(mPage->graphicLeftRightVisible());
    const char* const prompts[] = {"Move all faders to +10dB and press Next", "Move all faders to 0dB and press Next",
                                   "Move all faders to GEQ line and press Next",
                                   "Move all faders to -30dB and press Next",
                                   "Move all faders to -Inf and press Finish to exit"};
    // The list grows with the walk and ends at seven messages: one enter, five points and one
    // exit.
    std::vector<sReceived> expected{{cFaderCalibrationManager::ENTER_CALIBRATION, {}}};
    // The byte sent counts from 0 while the stage counts from 1. At point 2, for example, the
    // stage is 3, the prompt is the GEQ line, and "Next" sends {2}.
    for (UBYTE point = 0; point < 5; ++point)
    {
        EXPECT_EQ(Text(), QString::fromLatin1(prompts[point])) << int(point);
        EXPECT_EQ(mPage->GetAlignmentStage(), point + 1);
        // The same button serves all five points, and only its text tells the last one apart.
        EXPECT_EQ(mPage->buttonFadersNextText(), point == 4 ? QStringLiteral("Finish") : QStringLiteral("Next"));
        mPage->buttonMotorFadersNextTouched();
        expected.push_back({cFaderCalibrationManager::CALIBRATE_POINT, {point}});
        // The surface reports the point done; the page goes on only then.
        ASSERT_TRUE(WaitUntil([&] { return mPage->GetAlignmentStage() != point + 1; }, 5000)) << int(point);
    }
    // The exit follows the answer to the last point without another touch.
    expected.push_back({cFaderCalibrationManager::EXIT_CALIBRATION, {}});
    EXPECT_TRUE(Received(expected));
    ExpectHome();
    // Idle, "Next" sends nothing.
    mPage->buttonMotorFadersNextTouched();
    // A message that must not come can't be waited for, so the queues are given time to settle and
    // the count must still be seven.
    Settle();
    EXPECT_EQ(mManager->Count(), expected.size());
}

TEST_F(cCalibrateFormBackendTest, CancelDuringTheAlignmentCancelsAndExitsAndHidingThePageDoesTheSame)
{
    mPage->buttonMotorFadersCalibrateTouched();
    mPage->buttonCancelTouched();
    // The page is home at once, without waiting for the surface to take the messages.
    ExpectHome();
    EXPECT_TRUE(Received({{cFaderCalibrationManager::ENTER_CALIBRATION, {}},
                          {cFaderCalibrationManager::CANCEL_CALIBRATION, {}},
                          {cFaderCalibrationManager::EXIT_CALIBRATION, {}}}));
    // The Received check above has seen all three messages arrive, so nothing from the first round
    // can slip into the second.
    mManager->Clear();
    mPage->buttonMotorFadersCalibrateTouched();
    mPage->AboutToHideForm();
    ExpectHome();
    EXPECT_TRUE(Received({{cFaderCalibrationManager::ENTER_CALIBRATION, {}},
                          {cFaderCalibrationManager::CANCEL_CALIBRATION, {}},
                          {cFaderCalibrationManager::EXIT_CALIBRATION, {}}}));
    // Hidden while home, nothing goes.
    mManager->Clear();
    mPage->AboutToHideForm();
    Settle();
    EXPECT_EQ(mManager->Count(), 0u);
}

TEST_F(cCalibrateFormBackendTest, TheMotorCalibrationChecksEveryTenSecondsAndReturnsHomeFiveSecondsAfterDone)
{
    QElapsedTimer clock;
    // Started before the touch, so the measured time can't be shorter than the page's own timers
    // and the lower bounds below hold however slow the machine is.
    clock.start();
    mPage->buttonMotorFadersPIDCalibrateTouched();
    EXPECT_EQ(mPage->screenState(), nState::PID_PWM_CAL);
    EXPECT_EQ(Text(), QStringLiteral("\n\nCalibrating Motor Faders... DO NOT TOUCH THE FADERS!"));
    EXPECT_FALSE(mPage->buttonCancelVisible());
    // One timer serves both phases, and its interval tells them apart: 10000 ms while the motors
    // are being checked, 5000 ms once they are done and the page waits to go home.
    EXPECT_EQ(mPage->GetPIDTimer().interval(), 10000);
    // The surface has no motor in calibration, so its first check answers done.
    ASSERT_TRUE(WaitUntil([&] { return mPage->GetPIDTimer().interval() == 5000; }, 30000));
    // The check comes after 10 s. The bound is a second lower because Qt's coarse timers may fire
    // up to five percent early, which is 500 ms here.
    EXPECT_GE(clock.elapsed(), 9000);
    EXPECT_EQ(Text(), QStringLiteral("\n\nMotor fader calibration finished. Restoring fader operation..."));
    ASSERT_TRUE(WaitUntil([&] { return mPage->screenState() == nState::HOME; }, 30000));
    // The 10 s before the check and the 5 s after it make 15 s, again with a second of slack.
    EXPECT_GE(clock.elapsed(), 14000);
    EXPECT_FALSE(mPage->GetPIDTimer().isActive());
    ExpectHome();
    // A single check is expected: the first answer already says done, so the timer must not ask
    // again during the last five seconds.
    EXPECT_TRUE(Received({{cFaderCalibrationManager::START_PID_CALIBRATION, {}},
                          {cFaderCalibrationManager::CHECK_PID_CALIBRATION, {}},
                          {cFaderCalibrationManager::EXIT_PID_CALIBRATION, {}}}));
}

TEST_F(cCalibrateFormBackendTest, OnAHalfSizeUnitOneFaderIsTouchCalibratedWithTheCountdown)
{
    mPage->SetUnitType(TRELON_HALF);
    mPage->buttonTouchFadersCalibrateTouched();
    EXPECT_EQ(mPage->screenState(), nState::CHOOSE_MODE);
    EXPECT_EQ(Text(), QStringLiteral("Which faders do you want to calibrate?"));
    EXPECT_EQ(mPage->buttonLeftOptionText(), QStringLiteral("All"));
    EXPECT_EQ(mPage->buttonRightOptionText(), QStringLiteral("Individual"));
    // False stands for the left bank. A half size unit never asks for the bank, so it has to be
    // left already.
    EXPECT_FALSE(mPage->GetBank());

    mPage->buttonRightOptionTouched();
    EXPECT_EQ(mPage->screenState(), nState::SELECT_FADER);
    EXPECT_EQ(Text(), QStringLiteral("Left Bank - Single\n\nChoose fader and then press next"));
    EXPECT_TRUE(mPage->widgetFaderSelectVisible());
    // The setter takes the fader's number from 1 and the signal carries it from 0, so 3 goes out
    // as 2. Setting 3 a second time changes nothing and must not signal again.
    QSignalSpy fader(mPage.get(), &cCalibrateFormBackend::valueSelectedFaderChanged);
    mPage->setValueSelectedFader(3);
    mPage->setValueSelectedFader(3);
    ASSERT_EQ(fader.count(), 1);
    EXPECT_EQ(fader.at(0).at(0).value<UBYTE>(), 2);

    mPage->buttonTouchFadersNextTouched();
    EXPECT_EQ(mPage->screenState(), nState::TOUCH_CAL_P1);
    EXPECT_EQ(Text(), QStringLiteral("Left Bank - Single\n\nDo not touch any faders yet\nPress next when ready"));
    EXPECT_TRUE(mPage->graphicOtherVisible());
    mPage->buttonTouchFadersNextTouched();
    EXPECT_EQ(mPage->screenState(), nState::TOUCH_CAL_P2);
    EXPECT_EQ(Text(), QStringLiteral("\nTouch & hold Fader 3 on Left Bank\nPress start when ready"));
    EXPECT_EQ(mPage->buttonFadersNextText(), QStringLiteral("Start"));
    // The bytes are the bank, the fader counted from 0, and a flag that is 1 in this message and 0
    // in the one sent during the countdown. Left bank, fader 3 gives {0, 2, 1}. This goes out on
    // the way to the "Touch & hold" prompt, before "Start" is pressed.
    EXPECT_TRUE(Received({{cFaderCalibrationManager::START_TOUCH_CALIBRATION, {0, 2, 1}}}));

    QElapsedTimer clock;
    clock.start();
    mPage->buttonTouchFadersNextTouched();
    EXPECT_FALSE(mPage->buttonCancelVisible());
    EXPECT_FALSE(mPage->buttonTouchFadersNextVisible());
    // The first message was confirmed above, so a count of 2 means the second one has come. The
    // message counts mark the phases of the countdown, and each text is read as soon as its
    // message is seen.
    ASSERT_TRUE(WaitUntil([&] { return mManager->Count() == 2; }, 30000));
    EXPECT_EQ(Text(), QStringLiteral("\n\nKeep touching..."));
    ASSERT_TRUE(WaitUntil([&] { return mManager->Count() == 3; }, 30000));
    EXPECT_GE(clock.elapsed(), 10000);
    EXPECT_EQ(Text(), QStringLiteral("\n\nDone! Please stop touching the fader now"));
    ASSERT_TRUE(WaitUntil([&] { return mPage->screenState() == nState::EXIT_OPTIONS; }, 30000));
    // The exit options come after 16 s; the bound leaves a second for timer accuracy.
    EXPECT_GE(clock.elapsed(), 15000);
    EXPECT_EQ(Text(), QStringLiteral("Fader touch calibration complete. Please test your faders."));
    EXPECT_EQ(mPage->buttonLeftOptionText(), QStringLiteral("Retry"));
    EXPECT_EQ(mPage->buttonRightOptionText(), QStringLiteral("Finish"));
    EXPECT_TRUE(mPage->graphicLeftRightVisible());
    // The countdown is back at its starting value and stopped, so a retry runs its full length.
    EXPECT_EQ(mPage->GetCountdown(), 15);
    EXPECT_FALSE(mPage->GetCountdownTimer().isActive());
    // The exit message carries only the bank, with no fader and no flag.
    EXPECT_TRUE(Received({{cFaderCalibrationManager::START_TOUCH_CALIBRATION, {0, 2, 1}},
                          {cFaderCalibrationManager::START_TOUCH_CALIBRATION, {0, 2, 0}},
                          {cFaderCalibrationManager::EXIT_TOUCH_CALIBRATION, {0}}}));
    // The manager has no driver behind it and says which it was asked for.
    EXPECT_TRUE(WaitUntil(
        [&] { return mLog.HasErrorContaining("Touch calibration 0x1008 for motor fader driver 0: the surface has 0"); },
        5000));

    // "Retry" prompts again; "Cancel" then returns home without a message.
    mPage->buttonLeftOptionTouched();
    // A retry skips the bank, mode and fader choices and keeps the bank; only the heading changes,
    // from "Single" to "Retry".
    EXPECT_EQ(mPage->screenState(), nState::TOUCH_CAL_P1);
    EXPECT_EQ(Text(), QStringLiteral("Left Bank - Retry\n\nDo not touch any faders yet\nPress next when ready"));
    mManager->Clear();
    // Nothing has been started again at this point, since the start message goes out only with
    // "Next" on this prompt, so there is nothing to call off.
    mPage->buttonCancelTouched();
    ExpectHome();
    Settle();
    EXPECT_EQ(mManager->Count(), 0u);
}

TEST_F(cCalibrateFormBackendTest, OnAFullSizeUnitTheBankComesFirstAndAllFadersStartWithFaderOne)
{
    mPage->SetUnitType(TRELON_FULL);
    mPage->buttonTouchFadersCalibrateTouched();
    EXPECT_EQ(mPage->screenState(), nState::CHOOSE_BANK);
    EXPECT_EQ(Text(), QStringLiteral("Choose Fader Bank"));
    EXPECT_EQ(mPage->buttonLeftOptionText(), QStringLiteral("Left Bank"));
    EXPECT_EQ(mPage->buttonRightOptionText(), QStringLiteral("Right Bank"));
    mPage->buttonRightOptionTouched();
    EXPECT_TRUE(mPage->GetBank());
    EXPECT_EQ(Text(), QStringLiteral("How many faders?"));
    EXPECT_EQ(mPage->buttonRightOptionText(), QStringLiteral("Single"));
    mPage->buttonLeftOptionTouched();
    // "All" is held as the value 254 in place of a fader index, and the page goes straight to the
    // first touch prompt without asking for a fader.
    EXPECT_EQ(mPage->valueSelectedFader(), 254);
    EXPECT_EQ(Text(), QStringLiteral("Right Bank - All\n\nDo not touch any faders yet\nPress next when ready"));
    mPage->buttonTouchFadersNextTouched();
    // 254 names no single fader, so the prompt asks for fader 1, while the message below still
    // carries 254.
    EXPECT_EQ(Text(), QStringLiteral("\nTouch & hold Fader 1 on Right Bank\nPress start when ready"));
    EXPECT_TRUE(Received({{cFaderCalibrationManager::START_TOUCH_CALIBRATION, {1, 254, 1}}}));
    EXPECT_TRUE(WaitUntil(
        [&] { return mLog.HasErrorContaining("Touch calibration 0x1008 for motor fader driver 1: the surface has 0"); },
        5000));
}

TEST_F(cCalibrateFormBackendTest, AnUnknownUnitTypeStopsTheTouchFlowAndCancelReturnsHome)
{
    mPage->SetUnitType(TRELON_EDITOR);
    mPage->buttonTouchFadersCalibrateTouched();
    // The flow stops before any touch state is entered, but the start buttons are already hidden,
    // so Cancel is needed to bring them back even though the state reads HOME.
    EXPECT_EQ(mPage->screenState(), nState::HOME);
    EXPECT_FALSE(mPage->buttonMotorFadersCalibrateVisible());
    EXPECT_TRUE(mLog.HasErrorContaining("ERROR: Unrecognised unit type!"));
    mPage->buttonCancelTouched();
    ExpectHome();
    Settle();
    EXPECT_EQ(mManager->Count(), 0u);
}

// The page lets go of its client on the GUI thread, so the client's answers must never be emitted
// inside a delivery (Qt then keeps the connection's slot object for ever): a delivery on the
// client's own thread holds the poll lock, and the answers go out once it is let go, in order.
TEST_F(cCalibrateFormBackendTest, TheClientsAnswersGoOutOnItsThreadOutsideTheDelivery)
{
    cFaderCalibrationClient* const client = mPage->GetClient();
    // Filled by the slots in the order the answers are emitted, so one comparison checks order,
    // thread and lock together.
    std::vector<std::string> heard;
    const auto record = [&](const char* what) {
        // An answer counts as inside when the emitting thread holds the poll lock or isn't the
        // client's own thread.
        const bool inside = SyscallMessagesPollLockHeldByThisThread() || QThread::currentThread() != client->thread();
        heard.push_back(std::string(what) + (inside ? " inside" : " outside"));
    };
    // The connections are direct so that the slot runs within the emit itself and sees its thread
    // and lock. A queued slot would run later and show nothing of how the signal was emitted.
    QObject::connect(client, &cFaderCalibrationClient::Calibrated, client, [&] { record("point"); },
                     Qt::DirectConnection);
    QObject::connect(client, &cFaderCalibrationClient::PIDCalibrated, client, [&] { record("motors"); },
                     Qt::DirectConnection);
    QObject::connect(client, &cFaderCalibrationClient::GotTouchCal, client, [&] { record("touch"); },
                     Qt::DirectConnection);
    {
        cSyscallMessagesPollLocker pollLock;
        for (UWORD method : {cFaderCalibrationClient::POINT_CALIBRATED, cFaderCalibrationClient::CHECK_PID_CALIBRATION,
                             cFaderCalibrationClient::GET_TOUCH_CALIBRATION})
        {
            cJVNetMessage answer(1);
            answer.mMethod = method;
            // The one byte is 1, which the motor check needs to count as done; with 0 it would
            // send no answer and the list below would be one short.
            answer.SetDataBufferUBYTE(1, 0);
            client->EntrypointMessage(answer);
        }
    }
    EXPECT_TRUE(heard.empty());
    // Runs the calls queued for this thread's objects here and now. The list was still empty just
    // before, which shows that the answers were posted and not emitted while the messages were
    // handed in.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(heard, (std::vector<std::string>{"point outside", "motors outside", "touch outside"}));
    Settle();
}

TEST_F(cCalibrateFormBackendTest, TheSurfacesAnswersOutsideTheirRangeChangeNothing)
{
    mPage->buttonMotorFadersCalibrateTouched();
    // The points run from 0 to 4, so 7 belongs to no stage, and the page must stay at stage 1 with
    // its first prompt.
    mPage->NextFaderPosition(eFaderCalibrationPoint(7));
    EXPECT_EQ(mPage->GetAlignmentStage(), 1);
    EXPECT_EQ(Text(), QStringLiteral("Move all faders to +10dB and press Next"));
    // The touch reading shows as sensitivity 40 - value; one above 40 is refused.
    mPage->UpdateTouchSensitivity(15);
    EXPECT_EQ(mPage->GetTouchSensitivityDriver()->GetNetworkValue(), 25);
    mPage->UpdateTouchSensitivity(41);
    EXPECT_EQ(mPage->GetTouchSensitivityDriver()->GetNetworkValue(), 25);
    EXPECT_TRUE(mLog.HasErrorContaining("touch calibration 41 is above 40"));

    // Messages without their byte are traced and dropped; a false check answer is no news.
    QSignalSpy calibrated(mPage->GetClient(), &cFaderCalibrationClient::Calibrated);
    QSignalSpy pid(mPage->GetClient(), &cFaderCalibrationClient::PIDCalibrated);
    QSignalSpy touch(mPage->GetClient(), &cFaderCalibrationClient::GotTouchCal);
    {
        cSyscallMessagesPollLocker pollLock;
        for (UWORD method : {cFaderCalibrationClient::POINT_CALIBRATED, cFaderCalibrationClient::CHECK_PID_CALIBRATION,
                             cFaderCalibrationClient::GET_TOUCH_CALIBRATION})
        {
            // With a length of 0 there is no byte to read, so none of the three methods may pass
            // on an answer.
            cJVNetMessage empty(0);
            empty.mMethod = method;
            mPage->GetClient()->EntrypointMessage(empty);
        }
        cJVNetMessage notDone(1);
        notDone.mMethod = cFaderCalibrationClient::CHECK_PID_CALIBRATION;
        notDone.SetDataBufferUBYTE(0, 0);
        mPage->GetClient()->EntrypointMessage(notDone);
    }
    // The client posts its answers, so they have to be given time to go out before their absence
    // means anything.
    Settle();
    // Counts can't be negative, so a sum of 0 means that none of the three signals was emitted.
    EXPECT_EQ(calibrated.count() + pid.count() + touch.count(), 0);
}

TEST_F(cCalibrateFormBackendTest, TheTouchScreenCalibrationShowsItsTextAndWaitsForAFinishThatNeverComesHere)
{
    mPage->buttonTouchscreenCalibrateTouched();
    EXPECT_TRUE(mPage->textTouchscreenVisible());
    EXPECT_EQ(mPage->textTouchscreenText(), QStringLiteral("TouchScreen calibration in progress. DO NOT touch the screen!"));
    // The button stays disabled while the calibration runs, so it can't be started twice; either
    // result enables it again.
    EXPECT_FALSE(mPage->buttonTouchscreenCalibrateEnabled());
    Settle();
    EXPECT_EQ(mPage->textTouchscreenText(), QStringLiteral("TouchScreen calibration in progress. DO NOT touch the screen!"));
    // The result is handed in directly. Here -1 reads as failed and 0 as complete, and the second
    // result simply replaces the text of the first.
    mPage->TouchscreenCalibrationFinished(-1);
    EXPECT_EQ(mPage->textTouchscreenText(), QStringLiteral("TouchScreen calibration failed"));
    EXPECT_TRUE(mPage->buttonTouchscreenCalibrateEnabled());
    mPage->TouchscreenCalibrationFinished(0);
    EXPECT_EQ(mPage->textTouchscreenText(), QStringLiteral("TouchScreen calibration complete"));
}

TEST_F(cCalibrateFormBackendTest, TheUtilitiesTabBuildsThePageOnceAndDestroyDriversUnregistersItsClient)
{
    // Registered before the property is read, because the page's pointer comes back inside a
    // QVariant.
    qRegisterMetaType<cCalibrateFormBackend*>("cCalibrateFormBackend*");
    cUtilitiesFormBackend utilities(mScreen, nullptr, nullptr);
    EXPECT_FALSE(utilities.GetTabModel()->tabs()->at(cUtilitiesFormBackend::CALIBRATE)->enabled());
    EXPECT_FALSE(utilities.IsCalibrateBuilt());
    // Reading the property is what builds the page, as QML would do on first use; until then the
    // tab reports it as not built. The getter below must return the same page and not make a
    // second one.
    auto* const page = utilities.property("calibrateFormBackend").value<cCalibrateFormBackend*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(utilities.GetCalibrateFormBackend(), page);
    EXPECT_TRUE(page->GetClient()->IsRegistered());
    utilities.DestroyDrivers();
    // The page is still there after DestroyDrivers, and only its client has been unregistered, so
    // the pointer can still be used.
    EXPECT_FALSE(page->GetClient()->IsRegistered());
    // A second call has to get by with drivers that are already gone.
    utilities.DestroyDrivers();
}
} // namespace
