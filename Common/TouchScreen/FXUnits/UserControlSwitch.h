#pragma once

// A touch switch with up to 255 discrete states that a linear controller
// driver moves like any user control: the position (atomic, in cUserControl) is
// the only store of the state, mapped through the state map. Latching on press
// (the default) or on release, radio or momentary. Gestures, slots and set-up
// run on the GUI thread; the driver calls UpdateToPos on the message thread
// under the message-poll lock, so the label and StateChangedSignal follow on the
// GUI thread by a queued call there, and repaints go through
// cDrawingUtility::Update. Images belong to their provider; the label is a Qt child.
#include "Common/TouchScreen/FXUnits/StateMapable.h"

#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include <QString>

class cSwitchImages;
class cTextDisplay;

class cUserControlSwitch : public cUserControl, public cStateMapable
{
    Q_OBJECT
public:
    // A release this far outside the switch still counts as on it.
    static constexpr int kReleaseMargin = 20;

    // As many states as the image set has; the set must exist.
    cUserControlSwitch(cSwitchImages* images, QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    // Without images: hidden carriers of a parameter, or images given later.
    cUserControlSwitch(UBYTE numberOfStates, QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cUserControlSwitch() override;

    void Init(cSwitchImages* images);
    void SetSwitchImages(cSwitchImages* images);
    cSwitchImages* GetSwitchImages() const { return mSwitchImages; }
    void SetMomentary(bool momentary) { mMomentary = momentary; }
    void SetPressActivated(bool pressActivated) { mPressActivated = pressActivated; }
    void SetRadioSwitch(bool radio) { mRadioSwitch = radio; }
    void SetInverted(bool inverted);
    bool IsPressed() const { return mPressed; }
    void SetOffsets(int horizontal, int vertical);
    void SetOffsets(int top, int right, int bottom, int left);
    void SetFonts(const sFontStyle& first, const sFontStyle& second);
    void SetFonts(const sFontStyle& first, const sFontStyle& second, const sFontStyle& third);
    void SetLabelText(QString text);
    void SetLabelText(QString first, QString second);
    void SetLabelLocation();
    cTextDisplay* GetLabel() const { return mLabel; }

    UBYTE GetCurrentState() const { return GetCurrentIndex(GetPosition()); }
    UBYTE NextState() const;

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint point) override;
    // Dragging and direct setting do nothing: a switch moves by states.
    void SetCurrentPos(float) override {}
    // The driver's new position; any thread.
    void UpdateToPos(float position) override;

signals:
    void StateChangedSignal(UBYTE state);
    void Pressed();
    void Released();

public slots:
    void SetState(UBYTE state);
    void AdvanceState();

protected:
    virtual void StateChanged();
    virtual void PaintSwitch(UBYTE state);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // GUI thread: the style and text of the current state on the label.
    void UpdateLabel();
    const sFontStyle& CurrentStyle() const;
    const QString& CurrentText() const;
    void CreateLabel();

    cSwitchImages* mSwitchImages = nullptr;
    bool mPressActivated = true;
    bool mPressed = false;
    bool mMomentary = false;
    bool mRadioSwitch = false;
    bool mInverted = false;
    int mOffsetTop = 0;
    int mOffsetRight = 0;
    int mOffsetBottom = 0;
    int mOffsetLeft = 0;
    cTextDisplay* mLabel = nullptr;
    QString mFirstText;
    QString mSecondText;
    sFontStyle mFirstStyle;
    sFontStyle mSecondStyle;
    sFontStyle mThirdStyle;
};
