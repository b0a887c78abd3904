/*
 * Keeps all that the page shows in Qt properties and turns each button touch into one step that
 * takes no argument. A touch enters through an invokable method, which passes it to a slot; those
 * slots return nothing, so the page learns the outcome from the properties' change signals. The
 * screen state, alignment stage, bank and selected fader last from one touch to the next and give
 * a step its context. The steps therefore depend on the order of earlier touches, and a new one
 * has to leave these fields matching the screen it shows.
 */
#pragma once

// The back end of the calibration page: a state machine over the page's texts, buttons and
// pictures that walks the user through the motor faders' alignment at five points, their motor
// calibration and their touch calibration, talking to the surface only through its fader
// calibration client. It can also start a touch-screen calibration, which the page does not offer.
// Made on first use by the utilities back end, its Qt parent, on the GUI thread, where it lives;
// the client, the timers and the drivers are its Qt children. The client's answers arrive queued.
// No lock of its own.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "Surface/Core/Drivers/MotorFaderUSBDriver.h"
#include "TouchScreen/Forms/Setup/Utility/CalibrationScreenState.h"

#include <QObject>
#include <QString>
#include <QTimer>

// Named only, because this header just holds and returns a pointer to it. Code that calls anything
// on what GetClient returns must include the client's own header.
class cFaderCalibrationClient;
class cTouchScreenCalibration;

// QObject has to stay the first base, as Qt's meta-object compiler requires it. Bases are
// destroyed in reverse order, so the control data is already gone when QObject deletes the Qt
// children; a child's destructor must not reach back for it.
class cCalibrateFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(bool textMotorFadersVisible READ textMotorFadersVisible WRITE setTextMotorFadersVisible NOTIFY textMotorFadersVisibleChanged)
    Q_PROPERTY(QString textMotorFadersText READ textMotorFadersText WRITE setTextMotorFadersText NOTIFY textMotorFadersTextChanged)
    Q_PROPERTY(bool buttonMotorFadersNextVisible READ buttonMotorFadersNextVisible WRITE setButtonMotorFadersNextVisible NOTIFY buttonMotorFadersNextVisibleChanged)
    Q_PROPERTY(bool buttonTouchFadersNextVisible READ buttonTouchFadersNextVisible WRITE setButtonTouchFadersNextVisible NOTIFY buttonTouchFadersNextVisibleChanged)
    Q_PROPERTY(QString buttonFadersNextText READ buttonFadersNextText WRITE setButtonFadersNextText NOTIFY buttonFadersNextTextChanged)
    Q_PROPERTY(bool buttonMotorFadersCalibrateVisible READ buttonMotorFadersCalibrateVisible WRITE setButtonMotorFadersCalibrateVisible NOTIFY buttonMotorFadersCalibrateVisibleChanged)
    Q_PROPERTY(bool buttonMotorFadersPIDCalibrateVisible READ buttonMotorFadersPIDCalibrateVisible WRITE setButtonMotorFadersPIDCalibrateVisible NOTIFY buttonMotorFadersPIDCalibrateVisibleChanged)
    Q_PROPERTY(bool buttonTouchFadersCalibrateVisible READ buttonTouchFadersCalibrateVisible WRITE setButtonTouchFadersCalibrateVisible NOTIFY buttonTouchFadersCalibrateVisibleChanged)
    Q_PROPERTY(bool buttonLeftOptionVisible READ buttonLeftOptionVisible WRITE setButtonLeftOptionVisible NOTIFY buttonLeftOptionVisibleChanged)
    Q_PROPERTY(QString buttonLeftOptionText READ buttonLeftOptionText WRITE setButtonLeftOptionText NOTIFY buttonLeftOptionTextChanged)
    Q_PROPERTY(bool buttonRightOptionVisible READ buttonRightOptionVisible WRITE setButtonRightOptionVisible NOTIFY buttonRightOptionVisibleChanged)
    Q_PROPERTY(QString buttonRightOptionText READ buttonRightOptionText WRITE setButtonRightOptionText NOTIFY buttonRightOptionTextChanged)
    Q_PROPERTY(bool textTouchscreenVisible READ textTouchscreenVisible WRITE setTextTouchscreenVisible NOTIFY textTouchscreenVisibleChanged)
    Q_PROPERTY(QString textTouchscreenText READ textTouchscreenText WRITE setTextTouchscreenText NOTIFY textTouchscreenTextChanged)
    Q_PROPERTY(bool buttonTouchscreenCalibrateVisible READ buttonTouchscreenCalibrateVisible WRITE setButtonTouchscreenCalibrateVisible NOTIFY buttonTouchscreenCalibrateVisibleChanged)
    Q_PROPERTY(bool buttonTouchscreenCalibrateEnabled READ buttonTouchscreenCalibrateEnabled WRITE setButtonTouchscreenCalibrateEnabled NOTIFY buttonTouchscreenCalibrateEnabledChanged)
    Q_PROPERTY(bool widgetFaderSelectVisible READ widgetFaderSelectVisible WRITE setWidgetFaderSelectVisible NOTIFY widgetFaderSelectVisibleChanged)
    Q_PROPERTY(bool buttonCancelVisible READ buttonCancelVisible WRITE setButtonCancelVisible NOTIFY buttonCancelVisibleChanged)
    Q_PROPERTY(bool graphicLeftRightVisible READ graphicLeftRightVisible WRITE setGraphicLeftRightVisible NOTIFY graphicLeftRightVisibleChanged)
    Q_PROPERTY(bool graphicOtherVisible READ graphicOtherVisible WRITE setGraphicOtherVisible NOTIFY graphicOtherVisibleChanged)
    Q_PROPERTY(int screenState READ screenState WRITE setScreenState NOTIFY screenStateChanged)
    Q_PROPERTY(UBYTE valueSelectedFader READ valueSelectedFader WRITE setValueSelectedFader NOTIFY valueSelectedFaderChanged)
    Q_PROPERTY(bool rotaryTouchSensVisible READ rotaryTouchSensVisible WRITE setRotaryTouchSensVisible NOTIFY rotaryTouchSensVisibleChanged)
    Q_PROPERTY(cQtSignalSlotContinuousControllerDriver* touchSensitivityDriver READ GetTouchSensitivityDriver CONSTANT)
public:
    // Lies outside the faders that can be picked: the page's 1 to 12 are kept as 0 to 11, so 254
    // can never be mistaken for one of them. A replacement must stay outside that range and still
    // fit in a UBYTE.
    static constexpr UBYTE kAllFaders = 254;
    // With one step every kCountdownMilliseconds, 15 steps of 1000 ms span 15 seconds. Changing
    // either constant changes the length of the wait.
    static constexpr UBYTE kCountdownStart = 15;
    static constexpr int kPIDCheckMilliseconds = 10000;
    // Half of kPIDCheckMilliseconds, 5 seconds against 10. A QTimer has one interval at a time, so
    // on mPIDTimer the two delays can only follow one another, and starting one replaces the
    // other.
    static constexpr int kPIDRestoreMilliseconds = 5000;
    static constexpr int kCountdownMilliseconds = 1000;
    // A UWORD here, while UpdateTouchSensitivity takes the value as a UBYTE. 40 fits; a maximum
    // above 255 would lose its upper bits on the way into that slot.
    static constexpr UWORD kTouchSensitivityMaximum = 40;

    cCalibrateFormBackend(const cControlData& controlData, QObject* parent);
    ~cCalibrateFormBackend() override;

    // The getters return the stored field and compute nothing, so a value is only as fresh as the
    // last setter call. QML finds a property by its name as text: after a rename the C++ can still
    // compile while the page's binding fails at run time.
    bool textMotorFadersVisible() const { return mTextMotorFadersVisible; }
    QString textMotorFadersText() const { return mTextMotorFadersText; }
    bool buttonMotorFadersNextVisible() const { return mButtonMotorFadersNextVisible; }
    bool buttonTouchFadersNextVisible() const { return mButtonTouchFadersNextVisible; }
    // One text serves both Next buttons, the motor one and the touch one, which have separate
    // visibility flags. Setting it for one also changes what the other would show.
    QString buttonFadersNextText() const { return mButtonFadersNextText; }
    bool buttonMotorFadersCalibrateVisible() const { return mButtonMotorFadersCalibrateVisible; }
    bool buttonMotorFadersPIDCalibrateVisible() const { return mButtonMotorFadersPIDCalibrateVisible; }
    bool buttonTouchFadersCalibrateVisible() const { return mButtonTouchFadersCalibrateVisible; }
    bool buttonLeftOptionVisible() const { return mButtonLeftOptionVisible; }
    QString buttonLeftOptionText() const { return mButtonLeftOptionText; }
    bool buttonRightOptionVisible() const { return mButtonRightOptionVisible; }
    QString buttonRightOptionText() const { return mButtonRightOptionText; }
    bool textTouchscreenVisible() const { return mTextTouchscreenVisible; }
    QString textTouchscreenText() const { return mTextTouchscreenText; }
    bool buttonTouchscreenCalibrateVisible() const { return mButtonTouchscreenCalibrateVisible; }
    bool buttonTouchscreenCalibrateEnabled() const { return mButtonTouchscreenCalibrateEnabled; }
    bool widgetFaderSelectVisible() const { return mWidgetFaderSelectVisible; }
    bool buttonCancelVisible() const { return mButtonCancelVisible; }
    bool graphicLeftRightVisible() const { return mGraphicLeftRightVisible; }
    bool graphicOtherVisible() const { return mGraphicOtherVisible; }
    // A plain int, so the compiler does not check it against nCalibrationScreenState::eState. The
    // screens are 0 to 9; NUMBER_OF_SCREEN_STATES, 10, is their count and not a screen.
    int screenState() const { return mScreenState; }
    // Returns the fader as kept, counted from 0, not the number the page wrote. Writing 5 reads
    // back as 4, so a caller that shows it to the user has to add one.
    UBYTE valueSelectedFader() const { return mValueSelectedFader; }
    bool rotaryTouchSensVisible() const { return mRotaryTouchSensVisible; }
    // The property is CONSTANT and has no change signal, so QML may read the pointer once and keep
    // it. The driver must exist before the page binds to it and must not be replaced by another
    // afterwards.
    cQtSignalSlotContinuousControllerDriver* GetTouchSensitivityDriver() const { return mTouchSensitivityDriver; }
    cFaderCalibrationClient* GetClient() const { return mClient; }
    eUnitType GetUnitType() const { return mUnitType; }
    // Tests only: the unit type read at construction, as another surface would give it.
    void SetUnitType(eUnitType unitType) { mUnitType = unitType; }
    // Always one more than the point being waited at, which leaves 0 free for idle: stage 3 means
    // point 2. Using the stage directly as a point would be off by one.
    int GetAlignmentStage() const { return mAlignmentStage; }
    bool GetBank() const { return mBank; }
    UBYTE GetCountdown() const { return mCountdown; }
    // A const reference lets a caller ask whether the timer runs and for how long, but not start
    // or stop it. It is valid only while this object lives.
    const QTimer& GetPIDTimer() const { return mPIDTimer; }
    const QTimer& GetCountdownTimer() const { return mCountdownTimer; }

    // The page calls these thin forwards and C++ uses the slots behind them, so a step can be
    // renamed or reworked without touching the QML, provided the names here stay.
    Q_INVOKABLE void buttonMotorFadersCalibrateTouched() { FaderCalibrationPressed(); }
    Q_INVOKABLE void buttonMotorFadersNextTouched() { CalibrateFaderPosition(); }
    Q_INVOKABLE void buttonMotorFadersPIDCalibrateTouched() { FaderPIDCalibrationPressed(); }
    Q_INVOKABLE void buttonTouchFadersCalibrateTouched() { FaderTouchCalibrationPressed(); }
    Q_INVOKABLE void buttonTouchFadersNextTouched() { CalibrateFaderTouch(); }
    // The two option buttons are reused with different texts. The touch carries no hint of which
    // question was on show, so the answer's meaning can come only from the state held here; text
    // and state have to change together.
    Q_INVOKABLE void buttonLeftOptionTouched() { LeftOptionPressed(); }
    Q_INVOKABLE void buttonRightOptionTouched() { RightOptionPressed(); }
    Q_INVOKABLE void buttonTouchscreenCalibrateTouched() { TouchscreenCalibrationPressed(); }
    Q_INVOKABLE void buttonCancelTouched() { CancelPressed(); }

    // The page is hidden: a running alignment is cancelled and left.
    virtual void AboutToHideForm();
    void ExitCalibration();
    void DestroyDrivers();
    void ExitTouchCalibration();

public slots:
    // Each setter is the WRITE side of a property, so QML can assign it as well as C++. Going
    // through the setter, and not the field, is what gives the change signal its chance to reach
    // the page.
    void setTextMotorFadersVisible(bool value);
    void setTextMotorFadersText(const QString& value);
    void setButtonMotorFadersNextVisible(bool value);
    void setButtonTouchFadersNextVisible(bool value);
    void setButtonFadersNextText(const QString& value);
    void setButtonMotorFadersCalibrateVisible(bool value);
    void setButtonMotorFadersPIDCalibrateVisible(bool value);
    void setButtonTouchFadersCalibrateVisible(bool value);
    void setButtonLeftOptionVisible(bool value);
    void setButtonLeftOptionText(const QString& value);
    void setButtonRightOptionVisible(bool value);
    void setButtonRightOptionText(const QString& value);
    void setTextTouchscreenVisible(bool value);
    void setTextTouchscreenText(const QString& value);
    void setButtonTouchscreenCalibrateVisible(bool value);
    void setButtonTouchscreenCalibrateEnabled(bool value);
    void setWidgetFaderSelectVisible(bool value);
    void setButtonCancelVisible(bool value);
    void setGraphicLeftRightVisible(bool value);
    void setGraphicOtherVisible(bool value);
    void setScreenState(int value);
    // The page gives 1 to 12; the fader kept is one less.
    void setValueSelectedFader(UBYTE value);
    void setRotaryTouchSensVisible(bool value);
    void FaderCalibrationPressed();
    void CalibrateFaderPosition();
    void FaderPIDCalibrationPressed();
    void FaderTouchCalibrationPressed();
    void CalibrateFaderTouch();
    void LeftOptionPressed();
    void RightOptionPressed();
    void TouchscreenCalibrationPressed();
    void CancelPressed();
    // If this slot is reached through a queued connection, Qt copies the argument into an event,
    // so the point's type must be known to Qt's meta-type system. By then the user may have moved
    // on, so the state at delivery counts, not the state at sending.
    void NextFaderPosition(eFaderCalibrationPoint point);
    void CheckFaderPIDCalibration();
    void ExitFaderPIDCalibration();
    void CountdownUpdate();
    void UpdateTouchSensitivity(UBYTE value);
    void TouchscreenCalibrationFinished(int exitCode);

signals:
    // These signals are the NOTIFY side of the properties, and a QML binding reads the getter
    // again when one fires. The field must therefore hold its new value before the signal is
    // emitted. QML handlers can also use the argument by the name given here.
    void textMotorFadersVisibleChanged(bool textMotorFadersVisible);
    void textMotorFadersTextChanged(QString textMotorFadersText);
    void buttonMotorFadersNextVisibleChanged(bool buttonMotorFadersNextVisible);
    void buttonTouchFadersNextVisibleChanged(bool buttonTouchFadersNextVisible);
    void buttonFadersNextTextChanged(QString buttonFadersNextText);
    void buttonMotorFadersCalibrateVisibleChanged(bool buttonMotorFadersCalibrateVisible);
    void buttonMotorFadersPIDCalibrateVisibleChanged(bool buttonMotorFadersPIDCalibrateVisible);
    void buttonTouchFadersCalibrateVisibleChanged(bool buttonTouchFadersCalibrateVisible);
    void buttonLeftOptionVisibleChanged(bool buttonLeftOptionVisible);
    void buttonLeftOptionTextChanged(QString buttonLeftOptionText);
    void buttonRightOptionVisibleChanged(bool buttonRightOptionVisible);
    void buttonRightOptionTextChanged(QString buttonRightOptionText);
    void textTouchscreenVisibleChanged(bool textTouchscreenVisible);
    void textTouchscreenTextChanged(QString textTouchscreenText);
    void buttonTouchscreenCalibrateVisibleChanged(bool buttonTouchscreenCalibrateVisible);
    void buttonTouchscreenCalibrateEnabledChanged(bool buttonTouchscreenCalibrateEnabled);
    void widgetFaderSelectVisibleChanged(bool widgetFaderSelectVisible);
    void buttonCancelVisibleChanged(bool buttonCancelVisible);
    void graphicLeftRightVisibleChanged(bool graphicLeftRightVisible);
    void graphicOtherVisibleChanged(bool graphicOtherVisible);
    void screenStateChanged(int screenState);
    void valueSelectedFaderChanged(UBYTE valueSelectedFader);
    void rotaryTouchSensVisibleChanged(bool rotaryTouchSensVisible);

private:
    void ResetScreen();
    // The left bank (a half-size surface's only one) chosen: all its faders or one of them.
    void ChooseLeftBankMode();
    // The touch prompts: with a mode before the touch, or the start prompt naming the fader.
    void StartTouchCalibrationPrompt(const QString& mode, bool start);
    QString BankName() const;
    void HideCalibrateButtons();

    // Every visibility flag starts false, so nothing is shown until a setter turns it on. Writing
    // a field directly sends no signal, and a page already bound to it would keep the old picture.
    bool mTextMotorFadersVisible = false;
    QString mTextMotorFadersText;
    bool mButtonMotorFadersNextVisible = false;
    bool mButtonTouchFadersNextVisible = false;
    QString mButtonFadersNextText;
    bool mButtonMotorFadersCalibrateVisible = false;
    bool mButtonMotorFadersPIDCalibrateVisible = false;
    bool mButtonTouchFadersCalibrateVisible = false;
    bool mButtonLeftOptionVisible = false;
    QString mButtonLeftOptionText;
    bool mButtonRightOptionVisible = false;
    QString mButtonRightOptionText;
    bool mTextTouchscreenVisible = false;
    QString mTextTouchscreenText;
    bool mButtonTouchscreenCalibrateVisible = false;
    // Apart from the visibility flag, and false at first too: a button that is to be seen and used
    // needs both set.
    bool mButtonTouchscreenCalibrateEnabled = false;
    bool mWidgetFaderSelectVisible = false;
    bool mButtonCancelVisible = false;
    bool mGraphicLeftRightVisible = false;
    bool mGraphicOtherVisible = false;
    int mScreenState = 0;
    // Zero is a real fader, the page's number 1, so this field cannot express that none has been
    // chosen yet.
    UBYTE mValueSelectedFader = 0;
    bool mRotaryTouchSensVisible = false;
    cQtSignalSlotContinuousControllerDriver* mTouchSensitivityDriver = nullptr;
    cFaderCalibrationClient* mClient = nullptr;
    eUnitType mUnitType = UNIT_TYPE_UNKNOWN;
    // 0 idle, 1 to 5 waiting for the user at point 0 to 4.
    int mAlignmentStage = 0;
    bool mMotorCalibrationFinished = false;
    // False the left bank, true the right.
    bool mBank = false;
    // Eight bits and unsigned: taking one from 0 gives 255, so the count has to be stopped by the
    // time it reaches 0.
    UBYTE mCountdown = kCountdownStart;
    // Both timers are held by value, so they are destroyed with the fields, before the QObject
    // base deletes its children. No timeout can arrive while the client or the driver is being
    // deleted.
    QTimer mPIDTimer;
    QTimer mCountdownTimer;
    bool mDestroyed = false;
};
