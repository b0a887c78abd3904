#pragma once

// Shows the note value of a tap delay as a picture and lets a vertical drag
// step through the notes; its linear driver moves it to the note the FX manager
// holds. Notes that at the delay's tempo would pass the longest delay are shown
// greyed. The position is atomic (cUserControl); the driver's UpdateToPos runs
// on the message thread and repaints through cDrawingUtility::Update;
// everything else is GUI-thread. The image set belongs to the catalogue.
#include "Common/TouchScreen/FXUnits/StateMapable.h"

#include "QtGUIComponents/Widgets/UserControl.h"

class cFXTapNoteWidgetImages;

class cFXTapNoteWidget : public cUserControl, public cStateMapable
{
    Q_OBJECT
public:
    cFXTapNoteWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cFXTapNoteWidget() override;

    // The image set, the global maximum tempo and no grey; fixed to the pictures'
    // size when asked.
    void Init(cFXTapNoteWidgetImages* images, bool fixedSize);
    void SetStateMapForLinearOffsetParam(const sJVFXParameterType& type);
    // Greys the widget when its note is at or beyond the longest note of the
    // tempo.
    void SetBPM(UWORD bpm);

    UWORD GetBPM() const { return mBPM; }
    bool IsUnavailable() const { return mUnavailable; }
    UBYTE GetCurrentNote() const { return GetCurrentIndex(GetPosition()); }
    // The picture painted for the current note and grey.
    QImage CurrentPicture() const;

    void SetCurrentPos(float position) override;
    // Any thread.
    void UpdateToPos(float position) override;
    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // GUI thread: the grey of the current note at the stored tempo; repaints when
    // it changes.
    void UpdateUnavailable();

    cFXTapNoteWidgetImages* mImages = nullptr;
    UWORD mBPM = 0;
    bool mUnavailable = false;
    QPoint mLastGesturePoint;
};
