/*
 * Declares a switch whose state is one byte, read by atomic load from the inherited mCurrentState,
 * while its mode, label, font and image settings are plain members without a lock. The state can
 * therefore be read across threads, but the settings belong to the GUI thread. The setters written
 * inline for momentary, radio, press-activated and similar modes only record a flag: they neither
 * change the state nor ask for a repaint. Qt properties give access by name and funnel into the
 * same methods, with State going through SetState and LabelText through the one-argument
 * SetLabelText.
 */
#pragma once

// The touch screen's button: a small number of discrete states drawn from a
// cached image set chosen by style name, or painted by hand as a lit rounded
// button. Momentary, latching, press- or release-activated, radio-style or
// press-and-hold, with an optional label. Lives on the GUI thread; a switch
// driver calls SetState and reads the state from the syscall thread, and the
// label and repaint follow through the StateChangedSignal connection.
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/SwitchControlWidget.h"

#include <QColor>
#include <QString>

// Only pointers to these types are held, so their headers stay out of here; a caller that uses
// what GetLabel or GetSwitchImages returns must include the full type itself.
class QTimer;
class cSwitchImages;
class cTextDisplay;

class cSwitchWidget : public cSwitchControlWidget
{
    Q_OBJECT
    Q_PROPERTY(bool MousePressRedirect READ CanMousePressRedirect WRITE SetMousePressRedirect)
    Q_PROPERTY(bool MouseReleaseRedirect READ CanMouseReleaseRedirect WRITE SetMouseReleaseRedirect)
    Q_PROPERTY(QString LabelText READ GetLabelText WRITE SetLabelText)
    Q_PROPERTY(uint State READ GetStateProperty WRITE SetStateProperty)
    Q_PROPERTY(bool OnOff READ GetIsOn)
public:
    // A hold advances a press-and-hold switch after this long.
    static constexpr int kPressAndHoldMs = 1000;

    explicit cSwitchWidget(QWidget* parent = nullptr);

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;
    virtual void StateChanged();

    void SetStyle(QString style, bool shiftLabelWhenPressed = false);
    // The reference follows the member, so copy the name to keep it across a change of style or
    // the widget's end.
    const QString& GetStyle() const { return mStyleName; }
    void SetMomentary(bool momentary) { mMomentary = momentary; }
    bool IsMomentary() const { return mMomentary; }
    void SetPressActivated(bool pressActivated) { mPressActivated = pressActivated; }
    bool IsPressActivated() const { return mPressActivated; }
    void SetRadioSwitch(bool radio) { mRadioSwitch = radio; }
    bool IsRadioSwitch() const { return mRadioSwitch; }
    void SetMouseControlSuspended(bool suspended) { mMouseControlSuspended = suspended; }
    bool IsMouseControlSuspended() const { return mMouseControlSuspended; }
    void SetTransparent(bool transparent) { mTransparent = transparent; }
    // 1 to 256; others are refused with a trace.
    void SetNumberOfStates(UWORD count);
    UWORD GetNumberOfStates() const { return mNumberOfStates; }
    void CreateSwitchImages();
    void ResizeSwitchImages();
    void SetSwitchImages(cSwitchImages* images);
    cSwitchImages* GetSwitchImages() const { return mSwitchImages; }
    bool AreImagesPending() const { return mImagesPending; }
    void SetManualOnColour(QColor colour);
    // Mind the argument order of the two overloads: this one takes horizontal first, the other
    // starts at the top and runs clockwise. In SetOffsets(3, 5) the 3 is horizontal; in
    // SetOffsets(3, 5, 3, 5) the leading 3 is the top.
    void SetOffsets(int horizontal, int vertical);
    void SetOffsets(int top, int right, int bottom, int left);
    void SetRotateVirticaly(bool rotate);
    void SetInverted(bool inverted);
    void SetDisplayState();
    UBYTE GetDisplayState() const { return mDisplayState; }
    void SetPressAndHoldMode(bool enabled);
    bool StartPressAndHold();
    void StopPressAndHold();
    bool IsHoldTimerActive() const;
    bool IsPressed() const { return mPressed; }

    UBYTE NextState() const;
    // Any nonzero state counts as on, so a four-state switch is on in states 1, 2 and 3 alike. The
    // OnOff property has no writer; change it through the state.
    bool GetIsOn() const { return mCurrentState.load() != 0; }
    uint GetStateProperty() const { return mCurrentState.load(); }
    // Keeps the low byte only: 256 becomes 0 and 257 becomes 1. The number of states is not
    // checked here.
    void SetStateProperty(uint value) { SetState(UBYTE(value & 0xFF)); }

    void SetFonts(const sFontStyle& off, const sFontStyle& on);
    void SetFonts(const sFontStyle& off, const sFontStyle& on, const sFontStyle& disabled);
    void SetLabelText(QString off, QString on);
    QString GetLabelText() const;
    cTextDisplay* GetLabel() const { return mLabel; }
    void SetAlignment(Qt::Alignment alignment);
    void SetLabelXOffset(int offset);
    void UpdateLabel();

    // A fixed preference that depends on neither the label nor the images.
    QSize sizeHint() const override { return QSize(40, 20); }
    // The argument is ignored and false is stored, so writing true to the MousePressRedirect
    // property reads back false. The release setter below works the same way.
    void SetMousePressRedirect(bool) { mMousePressRedirect = false; }
    void SetMouseReleaseRedirect(bool) { mMouseReleaseRedirect = false; }
    bool CanMousePressRedirect() const { return mMousePressRedirect; }
    bool CanMouseReleaseRedirect() const { return mMouseReleaseRedirect; }
    void SwitchImagesPaintSwitch();
    void ManuallyPaintSwitch();

signals:
    // A receiver on another thread gets a copy of NewState taken at the emit, so by the time it
    // runs GetStateProperty may already return a later state.
    void StateChangedSignal(UBYTE NewState);
    void Pressed();
    void Released();

public slots:
    void SetState(UBYTE State) override;
    // Passes one text as both the off and the on text, so a separate on text needs the
    // two-argument form. This is the overload the LabelText property writes through.
    void SetLabelText(QString Label) { SetLabelText(Label, Label); }

private slots:
    void StateChangeReceived();
    void PressAndHoldTimeout();

private:
    // The label and picture follow the state, then StateChangedSignal; on the switch's thread.
    void AnnounceState();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Press();
    void Move(const QPoint& point);
    void Release(const QPoint& point);
    bool IsInside(const QPoint& point) const;
    const sFontStyle& CurrentFontStyle() const;
    void PlaceLabel(int y);
    QPixmap BuildManualPixmap(int w, int h) const;

    bool mMousePressRedirect = false;
    bool mMouseReleaseRedirect = false;
    // A plain byte held apart from the atomic mCurrentState; code on another thread that wants the
    // live state must use GetStateProperty instead.
    UBYTE mDisplayState = 0;
    // Wider than the state itself because 256 is a legal count and would wrap to 0 in a UBYTE. The
    // default of 2 gives states 0 and 1.
    UWORD mNumberOfStates = 2;
    bool mPressActivated = true;
    bool mPressed = false;
    bool mMouseControlSuspended = false;
    bool mInverted = false;
    bool mMomentary = false;
    bool mRadioSwitch = false;
    bool mPressAndHoldMode = false;
    QTimer* mHoldTimer = nullptr;
    QString mStyleName;
    cSwitchImages* mSwitchImages = nullptr;
    bool mImagesPending = false;
    int mOffsetTop = 0;
    int mOffsetRight = 0;
    int mOffsetBottom = 0;
    int mOffsetLeft = 0;
    int mLabelXOffset = 2;
    cTextDisplay* mLabel = nullptr;
    QString mOffLabelText;
    QString mOnLabelText;
    sFontStyle mOffFontStyle;
    sFontStyle mOnFontStyle;
    sFontStyle mDisabledFontStyle;
    bool mShiftLabelWhenPressed = false;
    // Opaque green until another colour is set.
    QColor mManualOnColour{0, 255, 0, 255};
    bool mRotateVertically = false;
    bool mTransparent = false;
};
