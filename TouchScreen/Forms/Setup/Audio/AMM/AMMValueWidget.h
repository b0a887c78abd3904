#pragma once

// A user-control meter with its value written over it, changed by dragging:
// a move right or up raises it, 270 pixels span the whole range (2160 with the
// Control modifier held). While a drag runs the cursor is hidden; at its end
// it comes back where the drag began. Where the widget is drawn may change
// under a drag (a scaled form's view fitted again, or moved): a step across
// such a change only takes the new point, so the value moves with the finger
// alone. The value text is the driver's, through its value interpreter. GUI
// thread, apart from UpdateToPos (see the meter).
#include "QtGUIComponents/FontManager.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/UserControlMeter.h"

#include <QPoint>
#include <QTransform>

class cTwinTextWidget;
class cValueInterpreterQObject;

class cAMMValueWidget : public cUserControlMeter
{
    Q_OBJECT
public:
    // The pixels a full sweep takes, and the fine mode's divisor.
    static constexpr float kPixelsPerRange = 270.0f;
    static constexpr float kFineFactor = 0.125f;
    // The share of the height the text keeps above a slider.
    static constexpr double kTextShareWithSlider = 0.71875;

    cAMMValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);

    void Init(const sFontStyle& font, const QString& style, int farMargin, int nearMargin, bool vertical);
    void ConnectToValueInterpreter(cValueInterpreterQObject* interpreter);
    cTextDisplay* GetTextDisplay() override;
    cTwinTextWidget* GetTwinText() const { return mTwinText; }

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;

signals:
    void Pressed();
    void Released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The widget's own coordinates to its window's, through the view that draws its form, if any.
    QTransform DrawnTransform() const;

    QPoint mCursorReturnPos;
    QPoint mLastGesturePos;
    QTransform mLastGestureDrawn;
    cTwinTextWidget* mTwinText = nullptr;
    // The modifiers of the mouse event under way (a touch has none; the keyboard's are added).
    Qt::KeyboardModifiers mEventModifiers = Qt::NoModifier;
};
