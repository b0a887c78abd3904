#pragma once

// A value and its units side by side on one baseline, fed by a value
// interpreter and turned to the active colour while its control shows a link
// to an external controller. GUI thread; owns its two displays.
#include "QtGUIComponents/FontManager.h"

#include <QWidget>

class cTextDisplay;
class cUserControl;
class cValueInterpreterQObject;

class cTwinTextWidget : public QWidget
{
    Q_OBJECT
public:
    explicit cTwinTextWidget(QWidget* parent = nullptr);
    cTwinTextWidget(const sFontStyle& valueStyle, const sFontStyle& unitsStyle, QWidget* parent = nullptr);

    void Init(const sFontStyle& valueStyle, const sFontStyle& unitsStyle);
    void ConnectToValueInterpreter(cValueInterpreterQObject* interpreter);
    void ConnectToExternalControlState(cUserControl* control);
    void SetBackground(QColor colour);
    cTextDisplay* GetValueDisplay() const { return mValueDisplay; }
    cTextDisplay* GetUnitsDisplay() const { return mUnitsDisplay; }

signals:
    void MousePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    cTextDisplay* mValueDisplay = nullptr;
    cTextDisplay* mUnitsDisplay = nullptr;
};
