#pragma once

// One FX unit's button in the rack's row: the unit's number and the logo of its effect, lit while
// the unit is selected; a left press selects the unit through the parent. GUI thread; made by the
// rack form, a child of its button row; the unit and the parent outlive it. The unit's type
// changes reach it queued from the syscall thread.
#include "QtGUIComponents/ControlData.h"

#include <QWidget>

class cFXUnit;
class cFXUnitParent;

class cFXUnitButton : public QWidget
{
    Q_OBJECT
public:
    // Design size, scaled by the screen's factor.
    static constexpr int kWidth = 130;
    static constexpr int kHeight = 118;

    cFXUnitButton(cFXUnitParent* parent, cFXUnit* unit, const cControlData& controlData, QWidget* parentWidget);

    void SetOn(bool on);
    bool IsOn() const { return mOn; }
    cFXUnit* GetFXUnit() const { return mUnit; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    cFXUnitParent* const mParent;
    cFXUnit* const mUnit;
    bool mOn = false;
};
