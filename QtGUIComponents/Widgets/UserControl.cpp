/*
 * Turns pointer movement and raw controller values into positions from 0 to 1, and keeps the state
 * of the link to an external controller with its glow. GetNewFloatForDelta takes one copy of the
 * range, picks the arithmetic by controller type and returns the new position without storing it.
 * The public connection methods merely emit requests; the link state changes when
 * ConnectedToExternalControl or DisconnectedFromExternalControl is called, which then update the
 * glow through VisualUpdate. A leaf brackets a gesture with BeginDragGesture and EndDragGesture.
 */
#include "QtGUIComponents/Widgets/UserControl.h"

#include "QtGUIComponents/ThemeColours.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/OwnThreadCall.h"
#include "QtGUIComponents/Widgets/UISettings.h"

#include "JVNet/Core/Trace.h"

#include <QGraphicsDropShadowEffect>

#include <cmath>
#include <cstdlib>

// The two flags exclude each other and toggling wins. Otherwise EndDragGesture would take away the
// glow of a link that the same touch had just asked for.
cUserControl::cUserControl(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cSingleTouchWidget(parent),
      mExternalControlEnabled(flags.testFlag(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK)),
      mShowConnectedWhileTouched(flags.testFlag(cControlData::SHOW_LINKED_WHILE_TOUCHED) &&
                                 !flags.testFlag(cControlData::TOUCH_TOGGLES_EXTERNAL_LINK))
{
}

void cUserControl::ThreadSafeSetVisible(bool visible)
{
    // Called, not connected: two connections to itself on each of thousands of controls cost their
    // memory. As a connection would: at once on the control's thread, later from any other.
    nOwnThread::Call(this, [this, visible] { setVisible(visible); });
}

// The signal goes out at once on the calling thread, while the showing itself may still be waiting
// for the control's thread. A directly connected slot therefore can't count on the widget being
// visible yet.
void cUserControl::ThreadSafeShow()
{
    ThreadSafeSetVisible(true);
    emit RequestShow();
}

void cUserControl::ThreadSafeHide()
{
    ThreadSafeSetVisible(false);
    emit RequestHide();
}

// The leaf's own destructor has already run here, so a slot must not use leaf members or call the
// pure virtual methods. After SignalDeletion a receiver gets the signal a second time.
cUserControl::~cUserControl()
{
    emit AboutToBeDeleted();
}

void cUserControl::setObjectName(const QString& name)
{
    cSquishableWidget::setObjectName(name);
}

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
int cUserControl::CurrentPos() const
{
    return int(mPosition.load() * 255.0f + 0.5f);
}

// Goes through SetCurrentPos, so the leaf treats it as the control's own change. Values outside 0
// to 255 are traced and limited.
void cUserControl::SetCurrentIntPosSquish(int value)
{
    if (value > 255)
    {
        DEBUG_ERR_TRACE("Pos %d is greater than 255", value);
        value = 255;
    }
    else if (value < 0)
    {
        DEBUG_ERR_TRACE("Pos %d is negative", value);
        value = 0;
    }
    SetCurrentPos(qBound(0.0f, float(value) / 255.0f, 1.0f));
}

// The multiplier is the raw distance per count for the LINEAR type: three 256ths of the range,
// rounded and held within 1 to 256. A range of 0 to 1023 gives 11.99, so 12; 0 to 65535 gives 768,
// limited to 256. All fields are stored in one write, so a reader can't mix old and new ones.
void cUserControl::SetContinuousControlSettings(UWORD minimum, UWORD maximum, bool levelType)
{
    const int range = qMax(0, int(maximum) - int(minimum));
    const int multiplier = int(double(range) / 256.0 * 3.0 + 0.5);
    mRange.store(sRange{minimum, maximum, UWORD(qBound(1, multiplier, 256)), levelType, true});
}

// ---------------------------------------------------------------- position arithmetic

UWORD cUserControl::GetUWORDForFloat(float position, UWORD minimum, UWORD maximum, bool levelType)
{
    // Rounds to the nearest raw value. For 10 to 110, position 0.5 gives 60; position 0 gives 10,
    // or 0 for a level type, where 0 stands for the minimum.
    const int value = int(float(minimum) + float(int(maximum) - int(minimum)) * position + 0.5f);
    const UWORD limited = ClampValue(value, minimum, maximum);
    return (levelType && limited == minimum) ? 0 : limited;
}

// The way back from GetUWORDForFloat: for 10 to 110, 60 gives 0.5, and a level type's 0 is first
// turned into 10 and gives 0.0. An empty range returns 0 before it could divide by zero.
float cUserControl::GetFloatForUWORD(UWORD value, UWORD minimum, UWORD maximum, bool levelType)
{
    const UWORD decoded = DecodeLevelTypeValue(value, minimum, levelType);
    const UWORD limited = ClampValue(decoded, minimum, maximum);
    if (maximum == minimum || (levelType && limited == 0))
    {
        return 0.0f;
    }
    return float(int(limited) - int(minimum)) / float(int(maximum) - int(minimum));
}

// Takes an int so that a sum below 0 or above 65535 is limited before it is narrowed to UWORD,
// where it would wrap.
UWORD cUserControl::ClampValue(int value, UWORD minimum, UWORD maximum)
{
    if (value > maximum)
    {
        return maximum;
    }
    if (value < minimum)
    {
        return minimum;
    }
    return UWORD(value);
}

UWORD cUserControl::EncodeLevelTypeValue(const UWORD& value, UWORD minimum, bool levelType)
{
    return (levelType && value == minimum) ? 0 : value;
}

UWORD cUserControl::DecodeLevelTypeValue(const UWORD& value, UWORD minimum, bool levelType)
{
    return (levelType && value == 0) ? minimum : value;
}

// Unlike GetUWORDForFloat this leaves the minimum as it is for level types, so that steps can be
// added to the result.
int cUserControl::CurrentRaw(UWORD minimum, UWORD maximum) const
{
    const int range = int(maximum) - int(minimum);
    return ClampValue(int(float(minimum) + mPosition.load() * float(range) + 0.5f), minimum, maximum);
}

float cUserControl::StepFromRaw(int raw, int step, UWORD minimum, UWORD maximum, bool levelType) const
{
    const UWORD limited = ClampValue(raw + step, minimum, maximum);
    return GetFloatForUWORD(DecodeLevelTypeValue(limited, minimum, levelType), minimum, maximum, levelType);
}

// The sign of delta gives the direction alone; steps gives the distance. The retry by one unit is
// left out at the end of the range, where no move is left.
float cUserControl::ApplyRawModifierInt(SWORD delta, unsigned steps, UWORD minimum, UWORD maximum, bool levelType)
{
    const int current = CurrentRaw(minimum, maximum);
    const int signedSteps = delta >= 0 ? int(steps) : -int(steps);
    float result = StepFromRaw(current, signedSteps, minimum, maximum, levelType);
    // At least one raw unit where the float conversion would swallow the move.
    if (delta >= 0 && current < maximum && result == mPosition.load())
    {
        result = StepFromRaw(current, 1, minimum, maximum, levelType);
    }
    else if (delta < 0 && current > minimum && result == mPosition.load())
    {
        result = StepFromRaw(current, -1, minimum, maximum, levelType);
    }
    return result;
}

// Gathers counts until they make a whole raw step, so that a few steps don't fly past. A range of
// 20 needs 136 / 20 = 6 counts: a delta of 8 moves one step and leaves 2, and a further 4 moves
// the next. The range must not be 0; GetNewFloatForDelta returns before that.
float cUserControl::ApplyDeltaForSmallRange(UWORD range, SWORD delta, UWORD minimum, UWORD maximum, bool levelType)
{
    const int countsPerStep = qMin(int(mLargeRangeThreshold) / int(range), int(mMaxCountsPerStep));
    mDeltaRemainder = SWORD(mDeltaRemainder + delta);
    if (mDeltaRemainder >= countsPerStep)
    {
        const float result = ApplyRawModifierInt(delta, unsigned(mDeltaRemainder / countsPerStep), minimum, maximum,
                                                 levelType);
        mDeltaRemainder = SWORD(mDeltaRemainder % countsPerStep);
        return result;
    }
    if (mDeltaRemainder <= -countsPerStep)
    {
        const float result = ApplyRawModifierInt(delta, unsigned(-mDeltaRemainder / countsPerStep), minimum, maximum,
                                                 levelType);
        // The remainder keeps its sign: -8 with 6 counts per step leaves -2.
        mDeltaRemainder = SWORD(-((-mDeltaRemainder) % countsPerStep));
        return result;
    }
    return mPosition.load();
}

// The smallest move for a number of counts, as a fraction of the range. Counts must be at least 3,
// since the table is indexed from there. 20 counts give 0.06 + 0.007 * 8 = 0.116; above 26 a
// second slope is added.
float cUserControl::LargeRangeFraction(int counts)
{
    static constexpr double kSmallFractions[] = {0.0001, 0.00033, 0.001, 0.0033, 0.01, 0.02};
    if (counts <= 8)
    {
        return float(kSmallFractions[counts - 3]);
    }
    if (counts <= 10)
    {
        return 0.04f;
    }
    if (counts <= 12)
    {
        return 0.06f;
    }
    const double growth = 0.06 + 0.007 * double((counts - 12) % 256);
    if (counts <= 26)
    {
        return float(growth);
    }
    return float(growth + 0.01 * double((counts - 26) % 256));
}

// One or two counts move as many raw units, for fine setting. From three on, the fraction speeds
// the move up: 3 counts over 65535 give 0.0001 * 65535, so 7 units. In a range of 1000, 5 counts
// up keep their 5 units, as 0.005 exceeds the table's 0.001.
float cUserControl::ApplyDeltaForLargeRange(double range, SWORD delta, UWORD minimum, UWORD maximum, bool levelType)
{
    const int counts = std::abs(int(delta));
    unsigned steps = unsigned(counts);
    if (counts > 2)
    {
        const double fraction = LargeRangeFraction(counts);
        const double effective = qMax(double(delta) / range, fraction);
        steps = unsigned(std::abs(int(effective * range + 0.5)));
    }
    return ApplyRawModifierInt(delta, steps, minimum, maximum, levelType);
}

// The axis with the larger movement counts, dy on a tie, and two pixels make one count. The
// divisor is used for fine movement only and must not be 0 then.
float cUserControl::GetNewFloatForDelta(int dx, int dy, bool fine, float divisor)
{
    const int d = std::abs(dx) > std::abs(dy) ? dx : dy;
    int delta = int(std::floor(double(d) * 0.5));
    if (fine)
    {
        delta = int(float(delta) / divisor);
    }
    // Read once: a driver on the syscall thread may give a new range meanwhile.
    const sRange settings = mRange.load();
    const int range = int(settings.mMaximum) - int(settings.mMinimum);
    switch (mContinuousControllerType)
    {
    case DELTA:
    case DELAYED_DELTA:
        if (range <= 0)
        {
            return mPosition.load();
        }
        if (range >= mLargeRangeThreshold)
        {
            return ApplyDeltaForLargeRange(double(range), SWORD(delta), settings.mMinimum, settings.mMaximum,
                                           settings.mLevelType);
        }
        return ApplyDeltaForSmallRange(UWORD(range), SWORD(delta), settings.mMinimum, settings.mMaximum,
                                       settings.mLevelType);
    case LINEAR:
    case NON_LINEAR:
    {
        // With 0 to 1023 the multiplier is 12, so a delta of 3 moves 36 raw units for LINEAR and 3
        // for NON_LINEAR.
        const int multiplier = mContinuousControllerType == LINEAR ? settings.mStepMultiplier : 1;
        const int raw = CurrentRaw(settings.mMinimum, settings.mMaximum);
        UWORD value = ClampValue(raw + delta * multiplier, settings.mMinimum, settings.mMaximum);
        if (settings.mLevelType && value == 0)
        {
            value = settings.mMinimum;
        }
        return GetFloatForUWORD(value, settings.mMinimum, settings.mMaximum, settings.mLevelType);
    }
    default:
        DEBUG_ERR_TRACE("Unhandled mContinuousControllerType: %d", int(mContinuousControllerType));
        return mPosition.load();
    }
}

// ---------------------------------------------------------------- external control

void cUserControl::PublicToggleConnection()
{
    // With mDontToggleConnection set, a touch can still ask for a link but no longer ask to end
    // one.
    if (mExternalControlEnabled && !(mDontToggleConnection && mControlConnected) && !mExternalControlSuspended)
    {
        emit ToggleConnection();
    }
}

void cUserControl::PublicRequestConnection()
{
    if (mExternalControlEnabled && !mExternalControlSuspended)
    {
        emit ConnectionRequested();
    }
}

// Suspension doesn't block this, so a link can still be given up while new ones are refused.
void cUserControl::PublicRequestDisconnection()
{
    if (mExternalControlEnabled)
    {
        emit DisconnectionRequested();
    }
}

// A repeated call emits nothing. The flag is set before the signals, so slots already see the new
// state.
void cUserControl::ConnectedToExternalControl()
{
    if (mControlConnected)
    {
        return;
    }
    mControlConnected = true;
    DisplayAsConnectedToExternalControl();
    emit ConnectionChanged(true);
}

void cUserControl::DisconnectedFromExternalControl()
{
    if (!mControlConnected)
    {
        return;
    }
    mControlConnected = false;
    DisplayAsDisconnectedFromExternalControl();
    emit ConnectionChanged(false);
}

// The setting blocks showing the glow but not removing it, so a glow from before the setting
// changed can still be cleared.
void cUserControl::DisplayAsConnectedToExternalControl()
{
    if (mDisplayAsConnected || !cUISettings::DisplayAsConnectedEnabled())
    {
        return;
    }
    mDisplayAsConnected = true;
    VisualUpdate();
    emit DisplayAsConnected(true);
}

void cUserControl::DisplayAsDisconnectedFromExternalControl()
{
    if (!mDisplayAsConnected)
    {
        return;
    }
    mDisplayAsConnected = false;
    VisualUpdate();
    emit DisplayAsConnected(false);
}

void cUserControl::SetDisplayAsConnectedToExternalControl(bool connected)
{
    if (connected)
    {
        DisplayAsConnectedToExternalControl();
    }
    else
    {
        DisplayAsDisconnectedFromExternalControl();
    }
}

// The flag is set first, so a slot that answers by asking for a link is refused. Lifting the
// suspension doesn't restore the link.
void cUserControl::SetExternalControlSuspended(bool suspended)
{
    mExternalControlSuspended = suspended;
    if (suspended && mControlConnected)
    {
        emit DisconnectionRequested();
    }
}

void cUserControl::EnableExternalControlEffect(bool enabled)
{
    mExternalControlEffectEnabled = enabled;
    Repaint();
}

void cUserControl::SetBypassed(bool bypassed)
{
    mBypassed = bypassed;
    VisualUpdate();
}

cTextDisplay* cUserControl::GetTextDisplay()
{
    DEBUG_ERR_TRACE("GetTextDisplay was not overloaded");
    return nullptr;
}

// The effect is made when the glow is first needed and afterwards just switched on and off, so
// controls that never glow don't pay for one.
void cUserControl::VisualUpdate()
{
    if (mDisplayAsConnected && mExternalControlEffectEnabled)
    {
        if (mExternalControlEffect == nullptr)
        {
            mExternalControlEffect = new QGraphicsDropShadowEffect();
            const cThemeColours* const theme = cThemeColours::Instance();
            mExternalControlEffect->setColor(theme != nullptr ? theme->tftActiveColour : QColor(255, 165, 0));
            mExternalControlEffect->setBlurRadius(20);
            mExternalControlEffect->setOffset(0, 0);
            mExternalControlEffect->setEnabled(false);
            // Around the label too when the control is labelled.
            QWidget* const carrier = qobject_cast<cLabeledComponent*>(parentWidget()) != nullptr
                                         ? parentWidget()
                                         : static_cast<QWidget*>(this);
            // The carrier takes ownership of the effect, and Qt deletes it when another effect is
            // set there. Nothing else may set one on the carrier while mExternalControlEffect
            // points to this one.
            carrier->setGraphicsEffect(mExternalControlEffect);
        }
        mExternalControlEffect->setEnabled(true);
    }
    else if (mExternalControlEffect != nullptr)
    {
        mExternalControlEffect->setEnabled(false);
    }
    Repaint();
}

void cUserControl::Repaint()
{
    cDrawingUtility::Update(this);
}

void cUserControl::SetOpaque()
{
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Qt no longer clears the background before painting, so the paint event has to cover the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Forced mouse control overrides a suspended one. Suspension stops the dragging state alone: the
// link request and the glow still follow the touch.
void cUserControl::BeginDragGesture()
{
    if (!mDragging && (mMouseControlForced || !mMouseControlSuspended))
    {
        SetDragging(true);
        emit DraggingChanged(true);
    }
    PublicToggleConnection();
    if (mShowConnectedWhileTouched)
    {
        DisplayAsConnectedToExternalControl();
    }
}

void cUserControl::EndDragGesture()
{
    if (mDragging)
    {
        SetDragging(false);
        emit DraggingChanged(false);
    }
    if (mShowConnectedWhileTouched)
    {
        DisplayAsDisconnectedFromExternalControl();
    }
}
