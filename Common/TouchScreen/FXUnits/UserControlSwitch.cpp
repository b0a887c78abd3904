/*
 * A multi-state switch that stores its state as a control position and derives the state from it.
 * Presses come in through BeginGesture and EndGesture and change it with SetState, while values
 * from outside come in through UpdateToPos. Both meet in StateChanged, which refreshes the label,
 * sends the signal and asks for a repaint, queuing the first two when called off the widget's
 * thread. Image set and label are both optional: without images nothing is painted, and without a
 * label the text updates do nothing.
 */
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include "JVNet/Core/Trace.h"

#include <QColor>
#include <QEvent>
#include <QMouseEvent>
#include <QThread>

// The look of a label style nobody has set.
static sFontStyle UnsetStyle()
{
    // Static because the style holds a pointer to the colour, which must outlive this call.
    static const QColor red(255, 0, 0);
    sFontStyle style;
    style.mColour = &red;
    return style;
}

// The number of states is taken from the image set here, once. A null set gives zero states, which
// NextState and paintEvent guard against.
cUserControlSwitch::cUserControlSwitch(cSwitchImages* images, QFlags<cControlData::ControlFlags> flags,
                                       QWidget* parent)
    : cUserControl(flags, parent), cStateMapable(images != nullptr ? images->GetNumberOfStates() : 0)
{
    if (images == nullptr)
    {
        DEBUG_ERR_TRACE("cUserControlSwitch needs an image set; it has no states");
    }
    Init(images);
}

cUserControlSwitch::cUserControlSwitch(UBYTE numberOfStates, QFlags<cControlData::ControlFlags> flags,
                                       QWidget* parent)
    : cUserControl(flags, parent), cStateMapable(numberOfStates)
{
    Init(nullptr);
}

cUserControlSwitch::~cUserControlSwitch()
{
    // The driver detaches before anything of the switch goes.
    SignalDeletion();
}

void cUserControlSwitch::Init(cSwitchImages* images)
{
    // Lets a queued connection carry the UBYTE argument of StateChangedSignal.
    qRegisterMetaType<UBYTE>("UBYTE");
    mSwitchImages = images;
    // Stored directly and not through SetState, so construction sends no signal.
    StorePosition(0.0f);
    mFirstText.clear();
    mSecondText.clear();
    mFirstStyle = mSecondStyle = mThirdStyle = UnsetStyle();
    mOffsetTop = mOffsetRight = mOffsetBottom = mOffsetLeft = 0;
    mPressActivated = true;
    mPressed = false;
    mMomentary = false;
    mRadioSwitch = false;
    mInverted = false;
    SetMouseControlForced(true);
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
    cDrawingUtility::Update(this);
}

// Changes the pictures only; the number of states stays as constructed, so the new set should have
// an image for each of them.
void cUserControlSwitch::SetSwitchImages(cSwitchImages* images)
{
    mSwitchImages = images;
    cDrawingUtility::Update(this);
}

// Inversion affects the painted image alone. The state, the signal and the label text keep to the
// real state.
void cUserControlSwitch::SetInverted(bool inverted)
{
    mInverted = inverted;
    UpdateLabel();
    cDrawingUtility::Update(this);
}

void cUserControlSwitch::SetOffsets(int horizontal, int vertical)
{
    SetOffsets(vertical, horizontal, vertical, horizontal);
}

void cUserControlSwitch::SetOffsets(int top, int right, int bottom, int left)
{
    mOffsetTop = top;
    mOffsetRight = right;
    mOffsetBottom = bottom;
    mOffsetLeft = left;
    cDrawingUtility::Update(this);
}

// ---------------------------------------------------------------- states

UBYTE cUserControlSwitch::NextState() const
{
    // Wraps round: with three states, 2 is followed by 0. The zero test prevents a division by
    // zero in the remainder.
    const UWORD count = GetNumberOfStates();
    return count == 0 ? UBYTE(0) : UBYTE((GetCurrentState() + 1) % count);
}

// The equality test comes first, so setting the current state again is silent and sends no signal.
// A state out of range is traced and leaves the position unchanged.
void cUserControlSwitch::SetState(UBYTE state)
{
    if (state == GetCurrentState())
    {
        return;
    }
    if (state >= GetNumberOfStates())
    {
        DEBUG_ERR_TRACE("SwitchValue out of range (%d)", int(state));
        return;
    }
    StorePosition(GetStateValue(state));
    StateChanged();
}

void cUserControlSwitch::AdvanceState()
{
    SetState(NextState());
}

// Each position is stored, but listeners hear of it only when it crosses into another state.
void cUserControlSwitch::UpdateToPos(float position)
{
    const UBYTE before = GetCurrentState();
    StorePosition(position);
    if (GetCurrentState() != before)
    {
        StateChanged();
    }
}

void cUserControlSwitch::StateChanged()
{
    const UBYTE state = GetCurrentState();
    if (QThread::currentThread() == thread())
    {
        UpdateLabel();
        emit StateChangedSignal(state);
    }
    else
    {
        // The driver writes under the message-poll lock: the label is a widget, and no signal goes
        // out under a lock, so both follow on the GUI thread with the state of this change. A change
        // made since (a press, a later value) has told its own state: this one, stale by then, is
        // not told after it, or an LED following the switch would show the older state.
        QMetaObject::invokeMethod(
            this,
            [this, state] {
                // For example, the driver moves the switch from 0 to 1 and a press sets it back to
                // 0 before this runs: 0 differs from 1, so the late call ends here. With this as
                // context object, Qt also drops the call if the switch is deleted first.
                if (GetCurrentState() != state)
                {
                    return;
                }
                UpdateLabel();
                emit StateChangedSignal(state);
            },
            Qt::QueuedConnection);
    }
    cDrawingUtility::Update(this);
}

// ---------------------------------------------------------------- gestures

void cUserControlSwitch::BeginGesture(QPoint)
{
    if (!isEnabled())
    {
        return;
    }
    // Forcing outweighs suspension, and Init turns it on. When mouse control is suspended and not
    // forced, the state stays put but Pressed is still sent.
    if (IsMouseControlForced() || !IsMouseControlSuspended())
    {
        mPressed = true;
        if (mMomentary)
        {
            // A momentary switch is 1 while held. With a single state, 1 would be out of range, so
            // the target is 0 and nothing changes.
            const UBYTE target = GetNumberOfStates() == 1 ? UBYTE(0) : UBYTE(1);
            if (target != GetCurrentState())
            {
                SetState(target);
            }
        }
        else if (mPressActivated)
        {
            // A radio switch that is already on ignores the press, so it cannot be turned off by
            // touching it again.
            if (!(mRadioSwitch && GetCurrentState() != 0))
            {
                SetState(NextState());
            }
        }
    }
    emit Pressed();
    cDrawingUtility::Update(this);
}

void cUserControlSwitch::EndGesture(QPoint point)
{
    if (!isEnabled())
    {
        return;
    }
    mPressed = false;
    // The release may fall up to kReleaseMargin outside the switch and still count.
    const bool near = cUIUtility::IsNearBounds(QRect(0, 0, width(), height()), point, kReleaseMargin);
    if (IsMouseControlForced() || !IsMouseControlSuspended())
    {
        // A momentary switch returns to 0 wherever the finger lifts; testing near here could leave
        // it stuck on. A switch that acts on release does need near, so sliding away cancels it.
        if (mMomentary)
        {
            if (GetNumberOfStates() == 0)
            {
                DEBUG_ERR_TRACE("SwitchValue out of range (%d)", 0);
            }
            else if (GetCurrentState() != 0)
            {
                SetState(0);
            }
        }
        else if (!mPressActivated && near)
        {
            SetState(NextState());
        }
    }
    if (near)
    {
        emit Released();
    }
    cDrawingUtility::Update(this);
}

void cUserControlSwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(event->localPos().toPoint());
    }
}

void cUserControlSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndGesture(event->localPos().toPoint());
    }
}

// ---------------------------------------------------------------- label

const sFontStyle& cUserControlSwitch::CurrentStyle() const
{
    // Disabled comes before the state, so a disabled switch has the third style whether on or off.
    if (!isEnabled())
    {
        return mThirdStyle;
    }
    return GetCurrentState() != 0 ? mSecondStyle : mFirstStyle;
}

const QString& cUserControlSwitch::CurrentText() const
{
    return GetCurrentState() != 0 ? mSecondText : mFirstText;
}

void cUserControlSwitch::CreateLabel()
{
    // The old label goes first, so calling SetFonts again does not stack two labels.
    delete mLabel;
    mLabel = new cTextDisplay(CurrentText(), CurrentStyle(), this);
    // Presses on the text are the switch's.
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetLabelLocation();
    // Qt does not show a child added to a parent that is already visible, so it must be shown
    // here.
    if (isVisible())
    {
        mLabel->show();
    }
}

void cUserControlSwitch::SetFonts(const sFontStyle& first, const sFontStyle& second)
{
    // The third style is for the disabled look, which here equals that of state 0.
    SetFonts(first, second, first);
}

void cUserControlSwitch::SetFonts(const sFontStyle& first, const sFontStyle& second, const sFontStyle& third)
{
    mFirstStyle = first;
    mSecondStyle = second;
    mThirdStyle = third;
    CreateLabel();
}

void cUserControlSwitch::SetLabelText(QString text)
{
    SetLabelText(text, text);
}

void cUserControlSwitch::SetLabelText(QString first, QString second)
{
    if (mLabel == nullptr)
    {
        DEBUG_ERR_TRACE("Call to SetLabelText() for unconstructed label! (use SetFonts() initially). Using "
                        "default styles for now.");
        const cFontManager* fonts = cFontManager::Instance();
        mFirstStyle = fonts->mStyle12White;
        mSecondStyle = fonts->mStyle12Black;
        mThirdStyle = fonts->mStyle12White;
        // This label still has the old texts; UpdateLabel below puts in the new ones.
        CreateLabel();
    }
    mFirstText = first;
    mSecondText = second;
    UpdateLabel();
}

void cUserControlSwitch::SetLabelLocation()
{
    if (mLabel != nullptr)
    {
        // Inset by 2 pixels at the sides and 1 at top and bottom: a 64 by 64 switch gets a 60 by
        // 62 label.
        mLabel->setGeometry(2, 1, width() - 4, height() - 2);
    }
}

void cUserControlSwitch::UpdateLabel()
{
    if (mLabel == nullptr)
    {
        return;
    }
    mLabel->SetFontStyle(CurrentStyle());
    mLabel->SetText(CurrentText());
}

// ---------------------------------------------------------------- look

void cUserControlSwitch::paintEvent(QPaintEvent*)
{
    const UWORD count = GetNumberOfStates();
    const UBYTE state = GetCurrentState();
    // With two states inversion swaps the images; with three it shifts them by one, so state 2
    // paints image 0.
    PaintSwitch(mInverted && count != 0 ? UBYTE((state + 1) % count) : state);
}

void cUserControlSwitch::PaintSwitch(UBYTE state)
{
    if (mSwitchImages == nullptr)
    {
        return;
    }
    // Disabled outweighs pressed, so a switch disabled while held is not drawn as down.
    const cSwitchImages::eDisplayState look =
        !isEnabled() ? cSwitchImages::DISABLED : (mPressed ? cSwitchImages::DOWN : cSwitchImages::UP);
    mSwitchImages->Paint(this, state, look, mOffsetTop, mOffsetRight, mOffsetBottom, mOffsetLeft, false);
}

void cUserControlSwitch::resizeEvent(QResizeEvent* event)
{
    cUserControl::resizeEvent(event);
    // The label is in no layout, so it has to be fitted by hand after each resize.
    SetLabelLocation();
}

void cUserControlSwitch::changeEvent(QEvent* event)
{
    cUserControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
    {
        // Style and image both depend on isEnabled, so both are refreshed when it changes.
        UpdateLabel();
        cDrawingUtility::Update(this);
    }
}
