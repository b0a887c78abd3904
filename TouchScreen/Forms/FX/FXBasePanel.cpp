#include "TouchScreen/Forms/FX/FXBasePanel.h"

#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"

#include <QPainter>

cFXBasePanel::cFXBasePanel(const char* controlName, cFormBase* parentForm, cFXUnit* fxUnit, eFXUnitType type)
    : cFXControlUnitBase(controlName, parentForm, fxUnit, type)
{
}

cFXBasePanel::~cFXBasePanel() = default;

void cFXBasePanel::ResetControlUnit()
{
    ++mResets;
    update();
}

void cFXBasePanel::paintEvent(QPaintEvent* event)
{
    {
        // The braces end this painter before the base class paints, as Qt allows one active
        // painter on a widget at a time.
        QPainter painter(this);
        painter.fillRect(rect(), QColor(77, 77, 79));
    }
    cFXControlUnitBase::paintEvent(event);
    QPainter painter(this);
    const QImage logo = cFXImages::Current().GetFXUnitLogo(GetFXUnitType());
    const QPoint at((width() - logo.width()) / 2, height() / 3);
    painter.drawImage(at, logo);
    painter.setPen(QColor(230, 230, 230));
    painter.drawText(QRect(0, at.y() + logo.height() + 8, width(), 30), Qt::AlignCenter,
                     QString(cFXGUIIdentity::GetSFXUnitType(GetFXUnitType()).mName));
}
