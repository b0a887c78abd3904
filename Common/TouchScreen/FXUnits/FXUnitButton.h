#pragma once

// One FX slot's button in the rack form's row: the button face (lit while the slot is selected),
// the slot number, the logo of the loaded effect, the name of what feeds the unit's first input,
// the program name and one or two small meters of the unit's return, linked to the metering
// repeater. A left press or a touch asks the parent to select the slot; the parent lights the
// button with SetOn. GUI thread; the unit and the parent outlive it. The unit's and the holder's
// signals may come from the message thread and reach the button queued.
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

#include <QPixmap>

class cFXUnit;
class cFXUnitParent;
class cMeterWidget;
class cMeterWidgetDriverWrapper;
class cTextDisplay;

class cFXUnitButton : public cSingleTouchWidget, public cControlData
{
    Q_OBJECT
public:
    // Design size, scaled by the screen's factor.
    static constexpr int kWidth = 130;
    static constexpr int kHeight = 144;

    cFXUnitButton(cFXUnitParent* parent, cFXUnit* unit, const cControlData& data, QWidget* widgetParent);
    ~cFXUnitButton() override;

    // As given: the rack form names its buttons "cFXForm::mFXButton:%1" and is found by it.
    void setObjectName(const QString& name) override { QWidget::setObjectName(name); }

    void SetOn(bool on);
    bool IsOn() const { return mOn; }
    cFXUnit* GetFXUnit() const { return mFXUnit; }
    eFXUnitType GetShownFXUnitType() const { return mFXUnitType; }
    void SetFXReceivePointName(QString name);
    void SetFXProgramName(QString name);

    // For tests and the rack form.
    cTextDisplay* GetReceivePointNameDisplay() const { return mReceivePointNameDisplay; }
    cTextDisplay* GetProgramNameDisplay() const { return mProgramNameDisplay; }
    cMeterWidget* GetLeftMeter() const { return mLeftMeter; }
    cMeterWidget* GetRightMeter() const { return mRightMeter; }
    cMeterWidgetDriverWrapper* GetMeterDriver(bool right) const { return right ? mRightDriver : mLeftDriver; }

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}

public slots:
    void ShowHideMeters();
    void JVFXDSPProgTypeChanged(cFXUnit* unit);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetButtonPixmaps();
    void Select();
    cMeterWidgetDriverWrapper* CreateMeter(cMeterWidget* meter, bool right);

    cFXUnitParent* mParent;
    bool mOn = false;
    QPixmap mOffPixmap;
    QPixmap mOnPixmap;
    QPixmap mLogoPixmap;
    cFXUnit* mFXUnit;
    eFXUnitType mFXUnitType = FX_UNIT_EMPTY_RACK;
    cTextDisplay* mReceivePointNameDisplay = nullptr;
    cTextDisplay* mProgramNameDisplay = nullptr;
    cMeterWidget* mLeftMeter = nullptr;
    cMeterWidget* mRightMeter = nullptr;
    // Qt children of their meters.
    cMeterWidgetDriverWrapper* mLeftDriver = nullptr;
    cMeterWidgetDriverWrapper* mRightDriver = nullptr;
};
