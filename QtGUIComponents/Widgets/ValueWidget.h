#pragma once

// The plain, directly usable value box (see cValueWidgetBase); each
// constructor and Init ends by sizing its pictures and texts. GUI thread.
#include "QtGUIComponents/Widgets/ValueWidgetBase.h"

class cValueWidget : public cValueWidgetBase
{
    Q_OBJECT
public:
    cValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    cValueWidget(const sFontStyle& style, QSize size, QFlags<cControlData::ControlFlags> flags,
                 eDisplayStyle displayStyle, QWidget* parent);
    cValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, QFlags<cControlData::ControlFlags> flags,
                 eDisplayStyle displayStyle, QWidget* parent);
    cValueWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, sValueWidgetImages* images,
                 QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cValueWidget() override;

    void Init(const sFontStyle& style, eDisplayStyle displayStyle);
    void Init(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, eDisplayStyle displayStyle,
              sValueWidgetImages* images);
};
