/*
 * Puts a control and its twin text into one labelled layout and lets the text follow a value
 * interpreter. Both filling constructors go through Init; a widget made with a parent alone has no
 * twin text until Init is called.
 */
#include "QtGUIComponents/Widgets/WidgetWithValue.h"

#include "QtGUIComponents/Widgets/TwinTextWidget.h"

cWidgetWithValue::cWidgetWithValue(QWidget* parent) : QWidget(parent)
{
}

cWidgetWithValue::cWidgetWithValue(QWidget* component, cValueInterpreterQObject* interpreter,
                                   const sFontStyle& style, int spacing, eLabelAlignment alignment, QWidget* parent)
    : QWidget(parent)
{
    Init(component, interpreter, style, style, spacing, alignment);
}

cWidgetWithValue::cWidgetWithValue(QWidget* component, cValueInterpreterQObject* interpreter,
                                   const sFontStyle& valueStyle, const sFontStyle& unitsStyle, int spacing,
                                   eLabelAlignment alignment, QWidget* parent)
    : QWidget(parent)
{
    Init(component, interpreter, valueStyle, unitsStyle, spacing, alignment);
}

void cWidgetWithValue::Init(QWidget* component, cValueInterpreterQObject* interpreter, const sFontStyle& valueStyle,
                            const sFontStyle& unitsStyle, int spacing, eLabelAlignment alignment)
{
    // Run once for each widget: every call makes another twin text, and QWidget refuses a second
    // layout.
    mTwinText = new cTwinTextWidget(valueStyle, unitsStyle, this);
    cLabeledComponentLayout* const layout = new cLabeledComponentLayout(spacing, alignment);
    layout->SetLabel(mTwinText);
    if (component != nullptr)
    {
        // Reparenting hides a visible widget in Qt, so a control that is already a child is left
        // as it is.
        if (component->parentWidget() != this)
        {
            component->setParent(this);
        }
        layout->SetComponent(component);
    }
    setLayout(layout);
    if (interpreter != nullptr)
    {
        mTwinText->ConnectToValueInterpreter(interpreter);
    }
}

// Call only after Init, which creates the twin text.
void cWidgetWithValue::SetTwinTextBackground(QColor colour)
{
    mTwinText->SetBackground(colour);
}
