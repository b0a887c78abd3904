#pragma once

// A control with its value and units above or below it, fed by a value
// interpreter. GUI thread; owns the twin text, the control is its child.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/LabeledComponentLayout.h"

#include <QWidget>

class cTwinTextWidget;
class cValueInterpreterQObject;

class cWidgetWithValue : public QWidget
{
    Q_OBJECT
public:
    explicit cWidgetWithValue(QWidget* parent = nullptr);
    cWidgetWithValue(QWidget* component, cValueInterpreterQObject* interpreter, const sFontStyle& style, int spacing,
                     eLabelAlignment alignment, QWidget* parent = nullptr);
    cWidgetWithValue(QWidget* component, cValueInterpreterQObject* interpreter, const sFontStyle& valueStyle,
                     const sFontStyle& unitsStyle, int spacing, eLabelAlignment alignment, QWidget* parent = nullptr);

    void Init(QWidget* component, cValueInterpreterQObject* interpreter, const sFontStyle& valueStyle,
              const sFontStyle& unitsStyle, int spacing, eLabelAlignment alignment);
    void SetTwinTextBackground(QColor colour);
    cTwinTextWidget* GetTwinText() const { return mTwinText; }

private:
    cTwinTextWidget* mTwinText = nullptr;
};
