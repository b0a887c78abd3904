/*
 * Runs the fader alignment, motor, fader touch and touch-screen calibrations as step-by-step
 * dialogues, in which button presses set what the page shows and ask the client to act on the
 * surface. The surface's answers come back through queued signals: alignment moves from one
 * position to the next only on them, motor calibration polls until one arrives, and touch
 * calibration is paced by a countdown instead. mScreenState decides what the shared option buttons
 * mean, while mAlignmentStage tells whether an alignment is under way. What the page shows is held
 * in properties set through Assign, and ResetScreen brings back the home view.
 */
#include "TouchScreen/Forms/Setup/Utility/CalibrateFormBackend.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Utility/FaderCalibrationClient.h"
#include "TouchScreen/Forms/Setup/Utility/TouchScreenCalibration.h"

namespace
{
// Fader indexes within a bank run from 0 to 11; StartTouchCalibrationPrompt uses this to tell a
// real index from other values.
constexpr UBYTE kFadersPerBank = 12;

// A missing discovery instance or surface object gives UNIT_TYPE_UNKNOWN, for which the touch
// calibration offers neither a bank nor a mode choice.
eUnitType SurfaceUnitType()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? surface->GetUnitType() : UNIT_TYPE_UNKNOWN;
}

// A property's setter: the new value kept and announced, an unchanged one not.
template <typename T, typename tSignalArgument>
void Assign(cCalibrateFormBackend* backend, T& member, const T& value,
            void (cCalibrateFormBackend::*changed)(tSignalArgument))
{
    // The member is stored before the signal goes out, so a slot that reads the property back sees
    // the new value. The signal's argument has its own template parameter because a bool signal
    // takes a value and a QString one may take a const reference.
    if (value != member)
    {
        member = value;
        emit (backend->*changed)(value);
    }
}
} // namespace

// The timers are members that also have this object as Qt parent. They are destroyed before the
// QObject base and detach themselves from it, so they are not deleted a second time as children.
cCalibrateFormBackend::cCalibrateFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mPIDTimer(this), mCountdownTimer(this)
{
    setObjectName(QStringLiteral("CalibrateForm"));
    setTextTouchscreenVisible(false);
    mUnitType = SurfaceUnitType();
    mAlignmentStage = 0;
    mMotorCalibrationFinished = false;
    mBank = false;
    // Not linked: only the surface's touch-calibration answer moves it.
    mTouchSensitivityDriver =
        new cQtSignalSlotContinuousControllerDriver(nullptr, 0, kTouchSensitivityMaximum, false, 50, this);
    {
        // The braces keep the lock to the making of the client and its assignments; it is released
        // before any signal is connected.
        cSyscallMessagesPollLocker pollLock;
        mClient = new cFaderCalibrationClient(ApplyPrefix(GetPosition(), "Fader Calibration Client").Text(), this);
        mClient->CreateAssignments();
    }
    // Queued, so an answer is handled from the event loop and cannot change the stage or the
    // screen in the middle of a page method that is still calling the client.
    connect(mClient, &cFaderCalibrationClient::Calibrated, this, &cCalibrateFormBackend::NextFaderPosition,
            Qt::QueuedConnection);
    connect(mClient, &cFaderCalibrationClient::PIDCalibrated, this, &cCalibrateFormBackend::ExitFaderPIDCalibration,
            Qt::QueuedConnection);
    connect(mClient, &cFaderCalibrationClient::GotTouchCal, this, &cCalibrateFormBackend::UpdateTouchSensitivity,
            Qt::QueuedConnection);
    connect(&mPIDTimer, &QTimer::timeout, this, &cCalibrateFormBackend::CheckFaderPIDCalibration);
    connect(&mCountdownTimer, &QTimer::timeout, this, &cCalibrateFormBackend::CountdownUpdate);
    // The first tick has to find exactly this value, as CountdownUpdate starts the second half of
    // the touch calibration on it.
    mCountdown = kCountdownStart;
    setButtonFadersNextText(QStringLiteral("Next"));
    setButtonTouchscreenCalibrateVisible(false);
    setButtonTouchscreenCalibrateEnabled(false);
    ResetScreen();
    setScreenState(nCalibrationScreenState::HOME);
}

cCalibrateFormBackend::~cCalibrateFormBackend()
{
    DestroyDrivers();
}

// Can be called by the owner and again by the destructor; the flag makes the second call do
// nothing. The client and the driver are Qt children, so both pointers are still valid when the
// destructor gets here.
void cCalibrateFormBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    // The timers stop first, so no later tick can call the client after its drivers have gone.
    mPIDTimer.stop();
    mCountdownTimer.stop();
    mClient->DestroyDrivers();
    mTouchSensitivityDriver->DestroyDriver();
}

// The same flag goes to the client as the bank: false is left, true is right.
QString cCalibrateFormBackend::BankName() const
{
    return mBank ? QStringLiteral("Right") : QStringLiteral("Left");
}

// Used on entry to each fader calibration so that a second one cannot be started from the page
// meanwhile; ResetScreen shows the buttons again.
void cCalibrateFormBackend::HideCalibrateButtons()
{
    setButtonMotorFadersCalibrateVisible(false);
    setButtonMotorFadersPIDCalibrateVisible(false);
    setButtonTouchFadersCalibrateVisible(false);
}

// Changes only what is shown. The alignment stage, the chosen bank and fader, the texts and the
// timers stay as they are, so a caller that ends a calibration must also tell the client and clear
// its own state.
void cCalibrateFormBackend::ResetScreen()
{
    setTextMotorFadersVisible(false);
    setButtonMotorFadersNextVisible(false);
    setButtonTouchFadersNextVisible(false);
    setButtonLeftOptionVisible(false);
    setButtonRightOptionVisible(false);
    setWidgetFaderSelectVisible(false);
    setButtonCancelVisible(false);
    setGraphicOtherVisible(false);
    setRotaryTouchSensVisible(false);
    setButtonMotorFadersCalibrateVisible(true);
    setButtonMotorFadersPIDCalibrateVisible(true);
    setButtonTouchFadersCalibrateVisible(true);
    setGraphicLeftRightVisible(true);
    setButtonTouchscreenCalibrateEnabled(false);
    setScreenState(nCalibrationScreenState::HOME);
}

// ---------------------------------------------------------------- alignment

void cCalibrateFormBackend::FaderCalibrationPressed()
{
    setScreenState(nCalibrationScreenState::ALIGNMENT_CAL);
    setTextMotorFadersVisible(true);
    // The label is shared by the Next buttons of both flows and keeps its last text, such as
    // "Finish" from an earlier alignment, so it is set again on entry.
    setButtonFadersNextText(QStringLiteral("Next"));
    setButtonMotorFadersNextVisible(true);
    setButtonTouchFadersNextVisible(false);
    HideCalibrateButtons();
    setButtonTouchscreenCalibrateEnabled(false);
    setButtonCancelVisible(true);
    setGraphicLeftRightVisible(false);
    setGraphicOtherVisible(false);
    // Stages 1 to 5 stand for the five fader positions and 0 for no alignment. From here on,
    // leaving the page has to cancel on the surface too.
    mAlignmentStage = 1;
    mClient->EnterFaderCalibration();
    setTextMotorFadersText(QStringLiteral("Move all faders to +10dB and press Next"));
}

// Sends the request without moving on: the stage changes only when the answer reaches
// NextFaderPosition, so a second press before that asks for the same point again. At stage 0
// nothing is sent.
void cCalibrateFormBackend::CalibrateFaderPosition()
{
    if (mAlignmentStage >= 1 && mAlignmentStage <= 5)
    {
        // Stages count from 1 and points from 0: stage 1 asks for point value 0, and stage 5 for
        // point value 4.
        mClient->Calibrate(eFaderCalibrationPoint(mAlignmentStage - 1));
    }
}

// Takes the next stage from the point that was answered, not from the current stage. The answer
// for point 1, for example, sets stage 3 and asks for the GEQ line, whose Next press then sends
// point value 2.
void cCalibrateFormBackend::NextFaderPosition(eFaderCalibrationPoint point)
{
    switch (int(point))
    {
    case FADER_CALIBRATION_POINT_0:
        mAlignmentStage = 2;
        setTextMotorFadersText(QStringLiteral("Move all faders to 0dB and press Next"));
        break;
    case FADER_CALIBRATION_POINT_1:
        mAlignmentStage = 3;
        setTextMotorFadersText(QStringLiteral("Move all faders to GEQ line and press Next"));
        break;
    case FADER_CALIBRATION_POINT_2:
        mAlignmentStage = 4;
        setTextMotorFadersText(QStringLiteral("Move all faders to -30dB and press Next"));
        break;
    case FADER_CALIBRATION_POINT_3:
        mAlignmentStage = 5;
        setTextMotorFadersText(QStringLiteral("Move all faders to -Inf and press Finish to exit"));
        setButtonFadersNextText(QStringLiteral("Finish"));
        break;
    case FADER_CALIBRATION_POINT_4:
        // Cleared with the last answer, so hiding the page afterwards does not cancel an alignment
        // that has been completed.
        mAlignmentStage = 0;
        mClient->ExitFaderCalibration();
        ResetScreen();
        break;
    default:
        // The surface's answers are trusted as they come; one outside the points means nothing here.
        DEBUG_ERR_TRACE("Calibration page: no fader calibration point %d", int(point));
        break;
    }
}

// Serves the touch calibration's prompts as well, where the stage is 0: then nothing is sent to
// the client and only the screen goes back.
void cCalibrateFormBackend::CancelPressed()
{
    if (mAlignmentStage != 0)
    {
        mClient->CancelFaderCalibration();
        mAlignmentStage = 0;
        mClient->ExitFaderCalibration();
    }
    ResetScreen();
}

// Unlike CancelPressed, leaves the screen untouched when no alignment is under way, so a page
// hidden in another flow keeps what it showed.
void cCalibrateFormBackend::AboutToHideForm()
{
    if (mAlignmentStage != 0)
    {
        mClient->CancelFaderCalibration();
        mAlignmentStage = 0;
        mClient->ExitFaderCalibration();
        ResetScreen();
    }
}

// Sends the exit even when no alignment is under way; the cancel still goes only to a running one,
// and before the exit.
void cCalibrateFormBackend::ExitCalibration()
{
    if (mAlignmentStage != 0)
    {
        mClient->CancelFaderCalibration();
        mAlignmentStage = 0;
    }
    mClient->ExitFaderCalibration();
    ResetScreen();
}

// ---------------------------------------------------------------- motor calibration

void cCalibrateFormBackend::FaderPIDCalibrationPressed()
{
    setTextMotorFadersVisible(true);
    setTextMotorFadersText(QStringLiteral("\n\nCalibrating Motor Faders... DO NOT TOUCH THE FADERS!"));
    setButtonMotorFadersNextVisible(false);
    setButtonTouchFadersNextVisible(false);
    HideCalibrateButtons();
    setButtonLeftOptionVisible(false);
    setButtonRightOptionVisible(false);
    // With Cancel hidden, the user is not offered a way to break off the motor run; the surface's
    // answer leads back to the home view.
    setButtonCancelVisible(false);
    setButtonTouchscreenCalibrateEnabled(false);
    setScreenState(nCalibrationScreenState::PID_PWM_CAL);
    mClient->StartFaderPIDCalibration();
    // The timer repeats, so the surface is asked again at each interval until PIDCalibrated
    // arrives.
    mPIDTimer.start(kPIDCheckMilliseconds);
}

// One slot serves two waits. Until the finished flag is set, each tick asks the surface for its
// progress; the first tick after that ends the calibration and restores the page.
void cCalibrateFormBackend::CheckFaderPIDCalibration()
{
    if (!mMotorCalibrationFinished)
    {
        mClient->CheckFaderPIDCalibration();
        return;
    }
    mPIDTimer.stop();
    mClient->ExitFaderPIDCalibration();
    ResetScreen();
    // Cleared for the next run, whose first tick would otherwise end it at once.
    mMotorCalibrationFinished = false;
}

// Does not leave the calibration yet, despite its name. It sets the flag and restarts the running
// timer with the restore interval, so the exit is sent by CheckFaderPIDCalibration once that time
// has passed.
void cCalibrateFormBackend::ExitFaderPIDCalibration()
{
    mMotorCalibrationFinished = true;
    mPIDTimer.start(kPIDRestoreMilliseconds);
    setTextMotorFadersText(QStringLiteral("\n\nMotor fader calibration finished. Restoring fader operation..."));
}

// ---------------------------------------------------------------- fader touch

void cCalibrateFormBackend::FaderTouchCalibrationPressed()
{
    setButtonMotorFadersNextVisible(false);
    setButtonTouchFadersNextVisible(false);
    HideCalibrateButtons();
    setButtonTouchscreenCalibrateEnabled(false);
    setTextMotorFadersVisible(true);
    setButtonLeftOptionVisible(true);
    setButtonRightOptionVisible(true);
    setButtonCancelVisible(true);
    // A half-size surface skips the bank question and goes straight to the mode choice for the
    // left bank; a full one asks for the bank first.
    switch (mUnitType)
    {
    case TRELON_HALF:
        ChooseLeftBankMode();
        break;
    case TRELON_FULL:
        setTextMotorFadersText(QStringLiteral("Choose Fader Bank"));
        setButtonLeftOptionText(QStringLiteral("Left Bank"));
        setButtonRightOptionText(QStringLiteral("Right Bank"));
        setScreenState(nCalibrationScreenState::CHOOSE_BANK);
        break;
    default:
        DEBUG_ERR_TRACE("ERROR: Unrecognised unit type!");
        break;
    }
}

// Reached directly on a half-size surface and through the left option on a full one. It sets the
// bank again because an earlier run may have left it on the right.
void cCalibrateFormBackend::ChooseLeftBankMode()
{
    mBank = false;
    setTextMotorFadersText(QStringLiteral("Which faders do you want to calibrate?"));
    setButtonLeftOptionText(QStringLiteral("All"));
    setButtonRightOptionText(QStringLiteral("Individual"));
    setScreenState(nCalibrationScreenState::CHOOSE_MODE);
}

// The button's meaning follows the screen state: left bank, then all faders, and after a finished
// calibration, retry. In other states a press is ignored.
void cCalibrateFormBackend::LeftOptionPressed()
{
    switch (mScreenState)
    {
    case nCalibrationScreenState::CHOOSE_BANK:
        ChooseLeftBankMode();
        break;
    case nCalibrationScreenState::CHOOSE_MODE:
        // Stored directly because setValueSelectedFader takes a number counted from 1 and would
        // subtract one from this marker. The signal goes out even if the value was already set.
        mValueSelectedFader = kAllFaders;
        emit valueSelectedFaderChanged(mValueSelectedFader);
        StartTouchCalibrationPrompt(QStringLiteral("All"), false);
        setScreenState(nCalibrationScreenState::TOUCH_CAL_P1);
        break;
    case nCalibrationScreenState::EXIT_OPTIONS:
        // A retry keeps the bank and fader of the last run and returns to the first prompt, so
        // both halves of the calibration are done again.
        StartTouchCalibrationPrompt(QStringLiteral("Retry"), false);
        // The countdown was started with Cancel hidden, so the retry has to bring it back.
        setButtonCancelVisible(true);
        setScreenState(nCalibrationScreenState::TOUCH_CAL_P1);
        break;
    default:
        break;
    }
}

// The counterpart of LeftOptionPressed: right bank, then a single fader, and finish after a
// completed calibration.
void cCalibrateFormBackend::RightOptionPressed()
{
    switch (mScreenState)
    {
    case nCalibrationScreenState::CHOOSE_BANK:
        mBank = true;
        setTextMotorFadersText(QStringLiteral("How many faders?"));
        setButtonLeftOptionText(QStringLiteral("All"));
        setButtonRightOptionText(QStringLiteral("Single"));
        setScreenState(nCalibrationScreenState::CHOOSE_MODE);
        break;
    case nCalibrationScreenState::CHOOSE_MODE:
        setButtonLeftOptionVisible(false);
        setButtonRightOptionVisible(false);
        setTextMotorFadersText(QStringLiteral("%1 Bank - Single\n\nChoose fader and then press next").arg(BankName()));
        // The fader picker appears only on this path; StartTouchCalibrationPrompt hides it again
        // once Next is pressed.
        setWidgetFaderSelectVisible(true);
        setButtonFadersNextText(QStringLiteral("Next"));
        setButtonTouchFadersNextVisible(true);
        setGraphicLeftRightVisible(false);
        setScreenState(nCalibrationScreenState::SELECT_FADER);
        break;
    case nCalibrationScreenState::EXIT_OPTIONS:
        ResetScreen();
        break;
    default:
        break;
    }
}

// Handles the touch flow's Next button, which needs two presses after the mode is chosen: the
// first confirms that no fader is being touched, the second that the named one is held. Choosing a
// single fader adds one press before these.
void cCalibrateFormBackend::CalibrateFaderTouch()
{
    switch (mScreenState)
    {
    case nCalibrationScreenState::SELECT_FADER:
        StartTouchCalibrationPrompt(QStringLiteral("Single"), false);
        setScreenState(nCalibrationScreenState::TOUCH_CAL_P1);
        break;
    case nCalibrationScreenState::TOUCH_CAL_P1:
        StartTouchCalibrationPrompt(QString(), true);
        setScreenState(nCalibrationScreenState::TOUCH_CAL_P2);
        // The bank and fader go to the client twice: with true here, after the prompt not to
        // touch, and with false on the first countdown tick, when the fader should be held.
        mClient->StartTouchCalibration(mBank, mValueSelectedFader, true);
        break;
    case nCalibrationScreenState::TOUCH_CAL_P2:
        setGraphicOtherVisible(false);
        setButtonCancelVisible(false);
        setWidgetFaderSelectVisible(false);
        // Next and Cancel are both hidden before the countdown starts, so neither can be pressed
        // while it runs. The screen state stays TOUCH_CAL_P2 until the countdown ends.
        setButtonTouchFadersNextVisible(false);
        // The first tick comes one full interval after this call, which gives the user that long
        // to settle on the fader.
        mCountdownTimer.start(kCountdownMilliseconds);
        break;
    default:
        break;
    }
}

// With start false it shows the hands-off prompt headed by the mode; with start true it names the
// fader to hold and the mode is not used.
void cCalibrateFormBackend::StartTouchCalibrationPrompt(const QString& mode, bool start)
{
    if (start)
    {
        // The stored index counts from 0 and the text from 1: index 4 reads "Fader 5" and index 11
        // "Fader 12". An index of 12 or more asks for Fader 1.
        const int fader = mValueSelectedFader < kFadersPerBank ? mValueSelectedFader + 1 : 1;
        setTextMotorFadersText(
            QStringLiteral("\nTouch & hold Fader %1 on %2 Bank\nPress start when ready").arg(fader).arg(BankName()));
        setButtonFadersNextText(QStringLiteral("Start"));
    }
    else
    {
        setTextMotorFadersText(
            QStringLiteral("%1 Bank - %2\n\nDo not touch any faders yet\nPress next when ready").arg(BankName(), mode));
        setButtonFadersNextText(QStringLiteral("Next"));
    }
    setButtonLeftOptionVisible(false);
    setButtonRightOptionVisible(false);
    setWidgetFaderSelectVisible(false);
    setGraphicOtherVisible(true);
    setGraphicLeftRightVisible(false);
    setButtonTouchFadersNextVisible(true);
}

// Called once per timer tick with the count still to go. Only three counts do anything, and the
// start value must be above 5 for the middle one to be reached.
void cCalibrateFormBackend::CountdownUpdate()
{
    switch (mCountdown)
    {
    case kCountdownStart:
        setTextMotorFadersText(QStringLiteral("\n\nKeep touching..."));
        setGraphicOtherVisible(false);
        mClient->StartTouchCalibration(mBank, mValueSelectedFader, false);
        break;
    // Ends the measurement on the surface five ticks before the options appear, leaving time to
    // let go of the fader.
    case 5:
        setTextMotorFadersText(QStringLiteral("\n\nDone! Please stop touching the fader now"));
        setGraphicOtherVisible(false);
        mClient->ExitTouchCalibration(mBank);
        break;
    case 0:
        mCountdownTimer.stop();
        mCountdown = kCountdownStart;
        setScreenState(nCalibrationScreenState::EXIT_OPTIONS);
        setTextMotorFadersText(QStringLiteral("Fader touch calibration complete. Please test your faders."));
        setButtonLeftOptionText(QStringLiteral("Retry"));
        setButtonRightOptionText(QStringLiteral("Finish"));
        setButtonLeftOptionVisible(true);
        setButtonRightOptionVisible(true);
        setGraphicLeftRightVisible(true);
        // Returns past the decrement below; otherwise a retry would begin one below the start
        // value and never send its second request.
        return;
    default:
        break;
    }
    --mCountdown;
}

// The scale is turned round for display: a value of 0 puts the control at its maximum, and the
// maximum puts it at 0. A larger value would come out negative, so it is traced and dropped.
void cCalibrateFormBackend::UpdateTouchSensitivity(UBYTE value)
{
    if (value > kTouchSensitivityMaximum)
    {
        DEBUG_ERR_TRACE("Calibration page: touch calibration %d is above %d", int(value), int(kTouchSensitivityMaximum));
        return;
    }
    mTouchSensitivityDriver->setNetworkValue(int(kTouchSensitivityMaximum) - int(value));
}

// Only tells the client to leave touch calibration on the current bank; the screen state and the
// countdown are not changed.
void cCalibrateFormBackend::ExitTouchCalibration()
{
    mClient->ExitTouchCalibration(mBank);
}

// ---------------------------------------------------------------- touch screen

void cCalibrateFormBackend::TouchscreenCalibrationPressed()
{
    setTextTouchscreenVisible(true);
    setTextTouchscreenText(QStringLiteral("TouchScreen calibration in progress. DO NOT touch the screen!"));
    // Disabled until the result is in, so a second run cannot be started over the first from this
    // button.
    setButtonTouchscreenCalibrateEnabled(false);
    auto* const calibration = new cTouchScreenCalibration(this);
    // Connected before the run starts, so a result that comes at once is not missed.
    connect(calibration, &cTouchScreenCalibration::TouchscreenCalibrationFinished, this,
            &cCalibrateFormBackend::TouchscreenCalibrationFinished);
    calibration->RunTouchScreenCalibration(cTouchScreenCalibration::CALIBRATE);
}

// Zero means success and any other exit code failure; either way the result text stays and the
// button can be used again.
void cCalibrateFormBackend::TouchscreenCalibrationFinished(int exitCode)
{
    setTextTouchscreenText(exitCode == 0 ? QStringLiteral("TouchScreen calibration complete")
                                         : QStringLiteral("TouchScreen calibration failed"));
    setButtonTouchscreenCalibrateEnabled(true);
}

// ---------------------------------------------------------------- properties

void cCalibrateFormBackend::setTextMotorFadersVisible(bool value)
{
    // As in the setters below, setting the current value again emits nothing, so the flows can set
    // every control they need without first checking it.
    Assign(this, mTextMotorFadersVisible, value, &cCalibrateFormBackend::textMotorFadersVisibleChanged);
}

void cCalibrateFormBackend::setTextMotorFadersText(const QString& value)
{
    Assign(this, mTextMotorFadersText, value, &cCalibrateFormBackend::textMotorFadersTextChanged);
}

void cCalibrateFormBackend::setButtonMotorFadersNextVisible(bool value)
{
    Assign(this, mButtonMotorFadersNextVisible, value, &cCalibrateFormBackend::buttonMotorFadersNextVisibleChanged);
}

void cCalibrateFormBackend::setButtonTouchFadersNextVisible(bool value)
{
    Assign(this, mButtonTouchFadersNextVisible, value, &cCalibrateFormBackend::buttonTouchFadersNextVisibleChanged);
}

// One text for the alignment and touch Next buttons, which have separate visibility flags; the
// flows show one and hide the other.
void cCalibrateFormBackend::setButtonFadersNextText(const QString& value)
{
    Assign(this, mButtonFadersNextText, value, &cCalibrateFormBackend::buttonFadersNextTextChanged);
}

void cCalibrateFormBackend::setButtonMotorFadersCalibrateVisible(bool value)
{
    Assign(this, mButtonMotorFadersCalibrateVisible, value,
            &cCalibrateFormBackend::buttonMotorFadersCalibrateVisibleChanged);
}

void cCalibrateFormBackend::setButtonMotorFadersPIDCalibrateVisible(bool value)
{
    Assign(this, mButtonMotorFadersPIDCalibrateVisible, value,
            &cCalibrateFormBackend::buttonMotorFadersPIDCalibrateVisibleChanged);
}

void cCalibrateFormBackend::setButtonTouchFadersCalibrateVisible(bool value)
{
    Assign(this, mButtonTouchFadersCalibrateVisible, value,
            &cCalibrateFormBackend::buttonTouchFadersCalibrateVisibleChanged);
}

void cCalibrateFormBackend::setButtonLeftOptionVisible(bool value)
{
    Assign(this, mButtonLeftOptionVisible, value, &cCalibrateFormBackend::buttonLeftOptionVisibleChanged);
}

// The option buttons' texts change with the screen state, so a new state that uses them needs its
// text set along with it.
void cCalibrateFormBackend::setButtonLeftOptionText(const QString& value)
{
    Assign(this, mButtonLeftOptionText, value, &cCalibrateFormBackend::buttonLeftOptionTextChanged);
}

void cCalibrateFormBackend::setButtonRightOptionVisible(bool value)
{
    Assign(this, mButtonRightOptionVisible, value, &cCalibrateFormBackend::buttonRightOptionVisibleChanged);
}

void cCalibrateFormBackend::setButtonRightOptionText(const QString& value)
{
    Assign(this, mButtonRightOptionText, value, &cCalibrateFormBackend::buttonRightOptionTextChanged);
}

void cCalibrateFormBackend::setTextTouchscreenVisible(bool value)
{
    Assign(this, mTextTouchscreenVisible, value, &cCalibrateFormBackend::textTouchscreenVisibleChanged);
}

void cCalibrateFormBackend::setTextTouchscreenText(const QString& value)
{
    Assign(this, mTextTouchscreenText, value, &cCalibrateFormBackend::textTouchscreenTextChanged);
}

void cCalibrateFormBackend::setButtonTouchscreenCalibrateVisible(bool value)
{
    Assign(this, mButtonTouchscreenCalibrateVisible, value,
            &cCalibrateFormBackend::buttonTouchscreenCalibrateVisibleChanged);
}

void cCalibrateFormBackend::setButtonTouchscreenCalibrateEnabled(bool value)
{
    Assign(this, mButtonTouchscreenCalibrateEnabled, value,
            &cCalibrateFormBackend::buttonTouchscreenCalibrateEnabledChanged);
}

void cCalibrateFormBackend::setWidgetFaderSelectVisible(bool value)
{
    Assign(this, mWidgetFaderSelectVisible, value, &cCalibrateFormBackend::widgetFaderSelectVisibleChanged);
}

void cCalibrateFormBackend::setButtonCancelVisible(bool value)
{
    Assign(this, mButtonCancelVisible, value, &cCalibrateFormBackend::buttonCancelVisibleChanged);
}

void cCalibrateFormBackend::setGraphicLeftRightVisible(bool value)
{
    Assign(this, mGraphicLeftRightVisible, value, &cCalibrateFormBackend::graphicLeftRightVisibleChanged);
}

void cCalibrateFormBackend::setGraphicOtherVisible(bool value)
{
    Assign(this, mGraphicOtherVisible, value, &cCalibrateFormBackend::graphicOtherVisibleChanged);
}

// Changes the state alone; showing the controls that belong to it is left to the caller.
void cCalibrateFormBackend::setScreenState(int value)
{
    Assign(this, mScreenState, value, &cCalibrateFormBackend::screenStateChanged);
}

void cCalibrateFormBackend::setValueSelectedFader(UBYTE value)
{
    // The page counts faders from 1 and the member from 0, so 5 is stored and announced as 4. An
    // argument of 0 wraps to 255. The cast is needed because the subtraction gives an int, which
    // would not match the member's type in Assign.
    Assign(this, mValueSelectedFader, UBYTE(value - 1), &cCalibrateFormBackend::valueSelectedFaderChanged);
}

void cCalibrateFormBackend::setRotaryTouchSensVisible(bool value)
{
    Assign(this, mRotaryTouchSensVisible, value, &cCalibrateFormBackend::rotaryTouchSensVisibleChanged);
}
