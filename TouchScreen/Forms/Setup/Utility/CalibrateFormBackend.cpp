#include "TouchScreen/Forms/Setup/Utility/CalibrateFormBackend.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Utility/FaderCalibrationClient.h"
#include "TouchScreen/Forms/Setup/Utility/TouchScreenCalibration.h"

namespace
{
constexpr UBYTE kFadersPerBank = 12;

eUnitType SurfaceUnitType()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? surface->GetUnitType() : UNIT_TYPE_UNKNOWN;
}
} // namespace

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
        cSyscallMessagesPollLocker pollLock;
        mClient = new cFaderCalibrationClient(ApplyPrefix(GetPosition(), "Fader Calibration Client").Text(), this);
        mClient->CreateAssignments();
    }
    connect(mClient, &cFaderCalibrationClient::Calibrated, this, &cCalibrateFormBackend::NextFaderPosition,
            Qt::QueuedConnection);
    connect(mClient, &cFaderCalibrationClient::PIDCalibrated, this, &cCalibrateFormBackend::ExitFaderPIDCalibration,
            Qt::QueuedConnection);
    connect(mClient, &cFaderCalibrationClient::GotTouchCal, this, &cCalibrateFormBackend::UpdateTouchSensitivity,
            Qt::QueuedConnection);
    connect(&mPIDTimer, &QTimer::timeout, this, &cCalibrateFormBackend::CheckFaderPIDCalibration);
    connect(&mCountdownTimer, &QTimer::timeout, this, &cCalibrateFormBackend::CountdownUpdate);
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

void cCalibrateFormBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mPIDTimer.stop();
    mCountdownTimer.stop();
    mClient->DestroyDrivers();
    mTouchSensitivityDriver->DestroyDriver();
}

QString cCalibrateFormBackend::BankName() const
{
    return mBank ? QStringLiteral("Right") : QStringLiteral("Left");
}

void cCalibrateFormBackend::HideCalibrateButtons()
{
    setButtonMotorFadersCalibrateVisible(false);
    setButtonMotorFadersPIDCalibrateVisible(false);
    setButtonTouchFadersCalibrateVisible(false);
}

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
    setButtonFadersNextText(QStringLiteral("Next"));
    setButtonMotorFadersNextVisible(true);
    setButtonTouchFadersNextVisible(false);
    HideCalibrateButtons();
    setButtonTouchscreenCalibrateEnabled(false);
    setButtonCancelVisible(true);
    setGraphicLeftRightVisible(false);
    setGraphicOtherVisible(false);
    mAlignmentStage = 1;
    mClient->EnterFaderCalibration();
    setTextMotorFadersText(QStringLiteral("Move all faders to +10dB and press Next"));
}

void cCalibrateFormBackend::CalibrateFaderPosition()
{
    if (mAlignmentStage >= 1 && mAlignmentStage <= 5)
    {
        mClient->Calibrate(eFaderCalibrationPoint(mAlignmentStage - 1));
    }
}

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
    setButtonCancelVisible(false);
    setButtonTouchscreenCalibrateEnabled(false);
    setScreenState(nCalibrationScreenState::PID_PWM_CAL);
    mClient->StartFaderPIDCalibration();
    mPIDTimer.start(kPIDCheckMilliseconds);
}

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
    mMotorCalibrationFinished = false;
}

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
    switch (mUnitType)
    {
    case TRELON_HALF:
        mBank = false;
        setTextMotorFadersText(QStringLiteral("Which faders do you want to calibrate?"));
        setButtonLeftOptionText(QStringLiteral("All"));
        setButtonRightOptionText(QStringLiteral("Individual"));
        setScreenState(nCalibrationScreenState::CHOOSE_MODE);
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

void cCalibrateFormBackend::LeftOptionPressed()
{
    switch (mScreenState)
    {
    case nCalibrationScreenState::CHOOSE_BANK:
        mBank = false;
        setTextMotorFadersText(QStringLiteral("Which faders do you want to calibrate?"));
        setButtonLeftOptionText(QStringLiteral("All"));
        setButtonRightOptionText(QStringLiteral("Individual"));
        setScreenState(nCalibrationScreenState::CHOOSE_MODE);
        break;
    case nCalibrationScreenState::CHOOSE_MODE:
        mValueSelectedFader = kAllFaders;
        emit valueSelectedFaderChanged(mValueSelectedFader);
        StartTouchCalibrationPrompt(QStringLiteral("All"), false);
        setScreenState(nCalibrationScreenState::TOUCH_CAL_P1);
        break;
    case nCalibrationScreenState::EXIT_OPTIONS:
        StartTouchCalibrationPrompt(QStringLiteral("Retry"), false);
        setButtonCancelVisible(true);
        setScreenState(nCalibrationScreenState::TOUCH_CAL_P1);
        break;
    default:
        break;
    }
}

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
        mClient->StartTouchCalibration(mBank, mValueSelectedFader, true);
        break;
    case nCalibrationScreenState::TOUCH_CAL_P2:
        setGraphicOtherVisible(false);
        setButtonCancelVisible(false);
        setWidgetFaderSelectVisible(false);
        setButtonTouchFadersNextVisible(false);
        mCountdownTimer.start(kCountdownMilliseconds);
        break;
    default:
        break;
    }
}

void cCalibrateFormBackend::StartTouchCalibrationPrompt(const QString& mode, bool start)
{
    if (start)
    {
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

void cCalibrateFormBackend::CountdownUpdate()
{
    switch (mCountdown)
    {
    case kCountdownStart:
        setTextMotorFadersText(QStringLiteral("\n\nKeep touching..."));
        setGraphicOtherVisible(false);
        mClient->StartTouchCalibration(mBank, mValueSelectedFader, false);
        break;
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
        return;
    default:
        break;
    }
    --mCountdown;
}

void cCalibrateFormBackend::UpdateTouchSensitivity(UBYTE value)
{
    if (value > kTouchSensitivityMaximum)
    {
        DEBUG_ERR_TRACE("Calibration page: touch calibration %d is above %d", int(value), int(kTouchSensitivityMaximum));
        return;
    }
    mTouchSensitivityDriver->setNetworkValue(int(kTouchSensitivityMaximum) - int(value));
}

void cCalibrateFormBackend::ExitTouchCalibration()
{
    mClient->ExitTouchCalibration(mBank);
}

// ---------------------------------------------------------------- touch screen

void cCalibrateFormBackend::TouchscreenCalibrationPressed()
{
    setTextTouchscreenVisible(true);
    setTextTouchscreenText(QStringLiteral("TouchScreen calibration in progress. DO NOT touch the screen!"));
    setButtonTouchscreenCalibrateEnabled(false);
    auto* const calibration = new cTouchScreenCalibration(this);
    connect(calibration, &cTouchScreenCalibration::TouchscreenCalibrationFinished, this,
            &cCalibrateFormBackend::TouchscreenCalibrationFinished);
    calibration->RunTouchScreenCalibration(cTouchScreenCalibration::CALIBRATE);
}

void cCalibrateFormBackend::TouchscreenCalibrationFinished(int exitCode)
{
    setTextTouchscreenText(exitCode == 0 ? QStringLiteral("TouchScreen calibration complete")
                                         : QStringLiteral("TouchScreen calibration failed"));
    setButtonTouchscreenCalibrateEnabled(true);
}

// ---------------------------------------------------------------- properties

void cCalibrateFormBackend::setTextMotorFadersVisible(bool value)
{
    if (value != mTextMotorFadersVisible)
    {
        mTextMotorFadersVisible = value;
        emit textMotorFadersVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setTextMotorFadersText(const QString& value)
{
    if (value != mTextMotorFadersText)
    {
        mTextMotorFadersText = value;
        emit textMotorFadersTextChanged(value);
    }
}

void cCalibrateFormBackend::setButtonMotorFadersNextVisible(bool value)
{
    if (value != mButtonMotorFadersNextVisible)
    {
        mButtonMotorFadersNextVisible = value;
        emit buttonMotorFadersNextVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonTouchFadersNextVisible(bool value)
{
    if (value != mButtonTouchFadersNextVisible)
    {
        mButtonTouchFadersNextVisible = value;
        emit buttonTouchFadersNextVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonFadersNextText(const QString& value)
{
    if (value != mButtonFadersNextText)
    {
        mButtonFadersNextText = value;
        emit buttonFadersNextTextChanged(value);
    }
}

void cCalibrateFormBackend::setButtonMotorFadersCalibrateVisible(bool value)
{
    if (value != mButtonMotorFadersCalibrateVisible)
    {
        mButtonMotorFadersCalibrateVisible = value;
        emit buttonMotorFadersCalibrateVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonMotorFadersPIDCalibrateVisible(bool value)
{
    if (value != mButtonMotorFadersPIDCalibrateVisible)
    {
        mButtonMotorFadersPIDCalibrateVisible = value;
        emit buttonMotorFadersPIDCalibrateVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonTouchFadersCalibrateVisible(bool value)
{
    if (value != mButtonTouchFadersCalibrateVisible)
    {
        mButtonTouchFadersCalibrateVisible = value;
        emit buttonTouchFadersCalibrateVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonLeftOptionVisible(bool value)
{
    if (value != mButtonLeftOptionVisible)
    {
        mButtonLeftOptionVisible = value;
        emit buttonLeftOptionVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonLeftOptionText(const QString& value)
{
    if (value != mButtonLeftOptionText)
    {
        mButtonLeftOptionText = value;
        emit buttonLeftOptionTextChanged(value);
    }
}

void cCalibrateFormBackend::setButtonRightOptionVisible(bool value)
{
    if (value != mButtonRightOptionVisible)
    {
        mButtonRightOptionVisible = value;
        emit buttonRightOptionVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonRightOptionText(const QString& value)
{
    if (value != mButtonRightOptionText)
    {
        mButtonRightOptionText = value;
        emit buttonRightOptionTextChanged(value);
    }
}

void cCalibrateFormBackend::setTextTouchscreenVisible(bool value)
{
    if (value != mTextTouchscreenVisible)
    {
        mTextTouchscreenVisible = value;
        emit textTouchscreenVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setTextTouchscreenText(const QString& value)
{
    if (value != mTextTouchscreenText)
    {
        mTextTouchscreenText = value;
        emit textTouchscreenTextChanged(value);
    }
}

void cCalibrateFormBackend::setButtonTouchscreenCalibrateVisible(bool value)
{
    if (value != mButtonTouchscreenCalibrateVisible)
    {
        mButtonTouchscreenCalibrateVisible = value;
        emit buttonTouchscreenCalibrateVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonTouchscreenCalibrateEnabled(bool value)
{
    if (value != mButtonTouchscreenCalibrateEnabled)
    {
        mButtonTouchscreenCalibrateEnabled = value;
        emit buttonTouchscreenCalibrateEnabledChanged(value);
    }
}

void cCalibrateFormBackend::setWidgetFaderSelectVisible(bool value)
{
    if (value != mWidgetFaderSelectVisible)
    {
        mWidgetFaderSelectVisible = value;
        emit widgetFaderSelectVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setButtonCancelVisible(bool value)
{
    if (value != mButtonCancelVisible)
    {
        mButtonCancelVisible = value;
        emit buttonCancelVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setGraphicLeftRightVisible(bool value)
{
    if (value != mGraphicLeftRightVisible)
    {
        mGraphicLeftRightVisible = value;
        emit graphicLeftRightVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setGraphicOtherVisible(bool value)
{
    if (value != mGraphicOtherVisible)
    {
        mGraphicOtherVisible = value;
        emit graphicOtherVisibleChanged(value);
    }
}

void cCalibrateFormBackend::setScreenState(int value)
{
    if (value != mScreenState)
    {
        mScreenState = value;
        emit screenStateChanged(value);
    }
}

void cCalibrateFormBackend::setValueSelectedFader(UBYTE value)
{
    const UBYTE fader = UBYTE(value - 1);
    if (fader != mValueSelectedFader)
    {
        mValueSelectedFader = fader;
        emit valueSelectedFaderChanged(fader);
    }
}

void cCalibrateFormBackend::setRotaryTouchSensVisible(bool value)
{
    if (value != mRotaryTouchSensVisible)
    {
        mRotaryTouchSensVisible = value;
        emit rotaryTouchSensVisibleChanged(value);
    }
}
