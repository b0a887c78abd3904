/*
 * Adds a value text and a units text to the rotary and keeps them laid out inside it. Init creates
 * the pair or restyles it, and the interpreter's signals then feed the texts directly. Resizing,
 * alignment changes and the displays' own UpdateVisuals signals all lead to LayoutTextDisplays.
 * Until Init has run there are no displays, and the methods that use them return early.
 */
#include "QtGUIComponents/Widgets/RotaryValueWidget.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

// Creates no texts: Init must follow before ConnectToValueInterpreter or
// ConnectTextDisplayToExternalControlState has an effect.
cRotaryValueWidget::cRotaryValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cRotaryWidget(flags, parent)
{
}

cRotaryValueWidget::cRotaryValueWidget(const sFontStyle& style, QFlags<cControlData::ControlFlags> flags,
                                       QWidget* parent)
    : cRotaryWidget(flags, parent)
{
    Init(style, style);
}

cRotaryValueWidget::cRotaryValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                                       QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cRotaryWidget(flags, parent)
{
    Init(valueStyle, unitsStyle);
}

cRotaryValueWidget::~cRotaryValueWidget()
{
    // Before the rotary part goes, so a driver lets go while the control is whole.
    SignalDeletion();
}

// A second call restyles the existing displays instead of replacing them, so pointers handed out
// and connections made earlier stay valid.
void cRotaryValueWidget::Init(const sFontStyle& valueStyle, const sFontStyle& unitsStyle)
{
    mValueFontStyle = valueStyle;
    mUnitsFontStyle = unitsStyle;
    if (mValueTextDisplay == nullptr)
    {
        mValueTextDisplay = new cTextDisplay(QString(), mValueFontStyle, this);
        mUnitsTextDisplay = new cTextDisplay(QString(), mUnitsFontStyle, this);
        // Either display asking for an update places both again, because they share one area.
        connect(mValueTextDisplay, &cTextDisplay::UpdateVisuals, this, &cRotaryValueWidget::LayoutTextDisplays);
        connect(mUnitsTextDisplay, &cTextDisplay::UpdateVisuals, this, &cRotaryValueWidget::LayoutTextDisplays);
    }
    else
    {
        mValueTextDisplay->SetFontStyle(mValueFontStyle);
        mUnitsTextDisplay->SetFontStyle(mUnitsFontStyle);
    }
    updateGeometry();
    LayoutTextDisplays();
}

void cRotaryValueWidget::UpdateToPos(float position)
{
    const float before = GetPosition();
    cRotaryWidget::UpdateToPos(position);
    // Compared after the base class has limited the value: at position 1.0, a request for 1.5
    // stores 1.0 again and emits nothing.
    if (GetPosition() != before)
    {
        emit PositionUpdated(GetPosition());
    }
}

cTextDisplay* cRotaryValueWidget::GetTextDisplay()
{
    return mValueTextDisplay;
}

void cRotaryValueWidget::ConnectToValueInterpreter(cValueInterpreterQObject* interpreter)
{
    if (interpreter == nullptr || mValueTextDisplay == nullptr)
    {
        return;
    }
    connect(interpreter, &cValueInterpreterQObject::ValueTextChanged, mValueTextDisplay, &cTextDisplay::TextChanged);
    connect(interpreter, &cValueInterpreterQObject::UnitsTextChanged, mUnitsTextDisplay, &cTextDisplay::TextChanged);
    // Comes after the connections, so that the displays receive the present texts and need not
    // wait for the next change.
    interpreter->Broadcast();
}

void cRotaryValueWidget::ConnectTextDisplayToExternalControlState()
{
    if (mValueTextDisplay == nullptr)
    {
        return;
    }
    // UniqueConnection lets this be called repeatedly without a second delivery of the same
    // signal.
    connect(this, &cUserControl::DisplayAsConnected, mValueTextDisplay, &cTextDisplay::SetActive,
            Qt::UniqueConnection);
    connect(this, &cUserControl::DisplayAsConnected, mUnitsTextDisplay, &cTextDisplay::SetActive,
            Qt::UniqueConnection);
}

void cRotaryValueWidget::SetTwinTextAlignment(cUIUtility::eAlignment alignment, UBYTE inset)
{
    mTwinTextAlignment = alignment;
    mTwinTextInset = inset;
    LayoutTextDisplays();
}

void cRotaryValueWidget::UpdateSizes()
{
    LayoutTextDisplays();
}

void cRotaryValueWidget::ExternalControlSlaved(bool connectionState)
{
    if (connectionState)
    {
        ConnectedToExternalControl();
    }
    else
    {
        DisconnectedFromExternalControl();
    }
}

void cRotaryValueWidget::LayoutTextDisplays()
{
    if (mValueTextDisplay == nullptr)
    {
        return;
    }
    // The inset is taken from both sides: 10 on a widget 80 wide leaves an area from x = 10, 60
    // wide.
    const QRect area = rect().adjusted(mTwinTextInset, 0, -int(mTwinTextInset), 0);
    cUIUtility::LayoutTwinTextDisplays(area, mValueTextDisplay, mUnitsTextDisplay, mTwinTextAlignment);
}

void cRotaryValueWidget::resizeEvent(QResizeEvent* event)
{
    // Qt has already applied the new size, so rect() is current here.
    LayoutTextDisplays();
    cRotaryWidget::resizeEvent(event);
}
