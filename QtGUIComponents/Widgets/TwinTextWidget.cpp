#include "QtGUIComponents/Widgets/TwinTextWidget.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextLayout.h"
#include "QtGUIComponents/Widgets/UIUtility.h"
#include "QtGUIComponents/Widgets/UserControl.h"
#include "QtGUIComponents/Widgets/ValueInterpreterQObject.h"

#include <QMouseEvent>

cTwinTextWidget::cTwinTextWidget(QWidget* parent) : QWidget(parent)
{
}

cTwinTextWidget::cTwinTextWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, QWidget* parent)
    : QWidget(parent)
{
    Init(valueStyle, unitsStyle);
}

void cTwinTextWidget::Init(const sFontStyle& valueStyle, const sFontStyle& unitsStyle)
{
    mValueDisplay = new cTextDisplay(QString(), valueStyle, this);
    mUnitsDisplay = new cTextDisplay(QString(), unitsStyle, this);
    cTwinTextLayout* const layout = new cTwinTextLayout();
    layout->SetTextDisplays(mValueDisplay, mUnitsDisplay, cUIUtility::ALIGN_CENTRE);
    setLayout(layout);
    cUIUtility::SetTransparent(this);
}

void cTwinTextWidget::ConnectToValueInterpreter(cValueInterpreterQObject* interpreter)
{
    connect(interpreter, &cValueInterpreterQObject::ValueTextChanged, mValueDisplay, &cTextDisplay::TextChanged);
    connect(interpreter, &cValueInterpreterQObject::UnitsTextChanged, mUnitsDisplay, &cTextDisplay::TextChanged);
    interpreter->Broadcast();
}

void cTwinTextWidget::ConnectToExternalControlState(cUserControl* control)
{
    connect(control, &cUserControl::DisplayAsConnected, mValueDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
    connect(control, &cUserControl::DisplayAsConnected, mUnitsDisplay, &cTextDisplay::SetActive, Qt::UniqueConnection);
}

void cTwinTextWidget::SetBackground(QColor colour)
{
    mValueDisplay->SetBackground(colour);
    mUnitsDisplay->SetBackground(colour);
}

void cTwinTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit MousePressed();
    }
}
