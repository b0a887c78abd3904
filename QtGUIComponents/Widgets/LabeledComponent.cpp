/*
 * The text form of Init derives the object names and builds the label, then hands over to the
 * widget form, which creates the layout and makes both widgets children. The plain constructor
 * leaves the widget empty until Init is called.
 */
#include "QtGUIComponents/Widgets/LabeledComponent.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"

cLabeledComponent::cLabeledComponent(QWidget* parent) : QWidget(parent)
{
}

cLabeledComponent::cLabeledComponent(QString label, const sFontStyle& style, QWidget* component, QWidget* parent)
    : QWidget(parent)
{
    Init(std::move(label), style, component, 2, ALIGN_TOP);
}

cLabeledComponent::cLabeledComponent(QWidget* label, QWidget* component, QWidget* parent) : QWidget(parent)
{
    Init(label, component, 2, ALIGN_TOP);
}

QWidget* cLabeledComponent::Init(QString label, const sFontStyle& style, QWidget* component, int spacing,
                                 eLabelAlignment alignment)
{
    // A label reading "Low Cut" gives the name LowCut here and LowCutLabel to the label widget; a
    // component that already has a name keeps it.
    QString name = label;
    name.remove(QLatin1Char('\n'));
    name.remove(QLatin1Char(' '));
    setObjectName(name);
    if (component != nullptr && component->objectName().isEmpty())
    {
        component->setObjectName(name);
    }
    return Init(new cTextDisplay(label, style, this), component, spacing, alignment);
}

QWidget* cLabeledComponent::Init(QWidget* label, QWidget* component, int spacing, eLabelAlignment alignment)
{
    label->setObjectName(objectName() + QStringLiteral("Label"));
    cLabeledComponentLayout* const layout = new cLabeledComponentLayout(spacing, alignment);
    layout->SetLabel(label);
    if (component != nullptr)
    {
        layout->SetComponent(component);
    }
    // Init works once per widget, since Qt refuses a second layout where one is set.
    setLayout(layout);
    if (label->parentWidget() != this)
    {
        label->setParent(this);
    }
    if (component != nullptr && component->parentWidget() != this)
    {
        component->setParent(this);
    }
    return label;
}
