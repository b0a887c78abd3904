/*
 * Puts a rotary knob, its value text and a label together in one widget and passes calls on to
 * them. The constructor makes the parts, Init gives them pictures, fonts and places, and only
 * after that can a value interpreter be connected. The widget keeps no value of its own.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/OrbitalValueWidget.h"

#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"

#include <cmath>

cOrbitalValueWidget::cOrbitalValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cSquishableWidget(parent, false)
{
    // Qt draws later siblings on top, so the knob is made first and the texts lie over it.
    mKnob = new cRotaryWidgetWithMask(flags, this);
    mKnob->setObjectName(QStringLiteral("Knob"));
    mKnob->EnableExternalControlEffect(false);
    mValueText = new cTwinTextWidget(this);
    mValueText->setObjectName(QStringLiteral("ValueText"));
    mValueText->setAttribute(Qt::WA_TransparentForMouseEvents);
    mLabel = new cTextDisplay(this);
    mLabel->setObjectName(QStringLiteral("Label"));
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void cOrbitalValueWidget::Init(sAffinePotImages* images, const sFontStyle& labelStyle, const sFontStyle& valueStyle,
                               const sFontStyle& secondValueStyle)
{
    // Without images the knob stays as it is, and the sizes below come from its present height and
    // width.
    if (images != nullptr)
    {
        mKnob->SetAffinePotImages(images, true);
    }
    // Rounded up, so no part of a pixel row is lost: a knob 160 high gives 139.26, hence 140.
    setFixedHeight(int(std::ceil(mKnob->height() * kHeightShare)));
    setFixedWidth(mKnob->width());
    if (mValueText->GetValueDisplay() == nullptr)
    {
        mValueText->Init(valueStyle, secondValueStyle);
    }
    // These places are fixed pixels and do not follow the knob's size.
    mValueText->setGeometry(38, 79, 85, 23);
    mLabel->SetFontStyle(labelStyle);
    mLabel->SetAlignment(Qt::AlignCenter);
    mLabel->setGeometry(0, 27, 158, 44);
}

void cOrbitalValueWidget::SetText(const QString& text)
{
    mLabel->SetText(text);
}

void cOrbitalValueWidget::SetMaskingPixmap(QPixmap pixmap)
{
    mKnob->SetMaskingLayerPixmap(pixmap);
}

void cOrbitalValueWidget::ConnectToValueInterpreter(cValueInterpreterQObject* interpreter)
{
    if (interpreter != nullptr && mValueText->GetValueDisplay() != nullptr)
    {
        mValueText->ConnectToValueInterpreter(interpreter);
    }
}

void cOrbitalValueWidget::PublicRequestDisconnection()
{
    if (mKnob != nullptr)
    {
        mKnob->PublicRequestDisconnection();
    }
}
