#include "QtGUIComponents/Widgets/ValueWidget.h"

cValueWidget::cValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cValueWidgetBase(flags, parent)
{
    UpdateSizes();
}

cValueWidget::cValueWidget(const sFontStyle& style, QSize size, QFlags<cControlData::ControlFlags> flags,
                           eDisplayStyle displayStyle, QWidget* parent)
    : cValueWidgetBase(style, size, flags, displayStyle, parent)
{
    UpdateSizes();
}

cValueWidget::cValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                           QFlags<cControlData::ControlFlags> flags, eDisplayStyle displayStyle, QWidget* parent)
    : cValueWidgetBase(valueStyle, unitsStyle, flags, displayStyle, parent)
{
    UpdateSizes();
}

cValueWidget::cValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, sValueWidgetImages* images,
                           QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cValueWidgetBase(valueStyle, unitsStyle, images, flags, parent)
{
    UpdateSizes();
}

cValueWidget::~cValueWidget()
{
    SignalDeletion();
}

void cValueWidget::Init(const sFontStyle& style, eDisplayStyle displayStyle)
{
    InitBase(style, displayStyle);
    UpdateSizes();
}

void cValueWidget::Init(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, eDisplayStyle displayStyle,
                        sValueWidgetImages* images)
{
    InitBase(valueStyle, unitsStyle, displayStyle, images);
    UpdateSizes();
}
