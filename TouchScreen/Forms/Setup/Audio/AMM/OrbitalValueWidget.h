#pragma once

// A knob drawn from a pot image set with its value text and a label over it;
// every touch reaches the knob (the texts pass them through). The value text
// is the driver's, through its value interpreter. GUI thread; its three parts
// are children.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SquishableWidget.h"

#include <QPixmap>

class cRotaryWidgetWithMask;
class cTextDisplay;
class cTwinTextWidget;
class cValueInterpreterQObject;
struct sAffinePotImages;

class cOrbitalValueWidget : public cSquishableWidget
{
public:
    // The widget's height as a share of the knob's: the lower part of the pot set is margin.
    static constexpr double kHeightShare = 47.0 / 54.0;

    cOrbitalValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);

    void Init(sAffinePotImages* images, const sFontStyle& labelStyle, const sFontStyle& valueStyle,
              const sFontStyle& secondValueStyle);
    void SetText(const QString& text);
    void SetMaskingPixmap(QPixmap pixmap);
    void ConnectToValueInterpreter(cValueInterpreterQObject* interpreter);
    void PublicRequestDisconnection();

    cRotaryWidgetWithMask* GetKnob() const { return mKnob; }
    cTwinTextWidget* GetValueText() const { return mValueText; }
    cTextDisplay* GetLabel() const { return mLabel; }

private:
    cTextDisplay* mLabel = nullptr;
    cTwinTextWidget* mValueText = nullptr;
    cRotaryWidgetWithMask* mKnob = nullptr;
};
