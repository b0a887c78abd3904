#pragma once

// A tap delay's note value (or fraction) as a picture that a drag changes: right or up raises the
// position, 270 pixels over the whole range, an eighth of that with Control held, the other way
// for a set that inverts the drag; the cursor hides during a mouse drag and comes back where it
// started. A note at or beyond the longest note of the current tempo is shown in its unavailable
// look. The note map and pictures are the shared set's (cFXTapNoteWidgetImages, the catalogue's).
// The position, the tempo and the unavailable flag are atomic: the driver's UpdateToPos runs on
// the thread that delivers its messages and repaints through cDrawingUtility::Update; gestures,
// SetBPM and painting run on the GUI thread.
#include "QtGUIComponents/Widgets/UserControl.h"

#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"

#include <QPoint>
#include <QSize>

#include <atomic>

class cFXTapNoteWidgetImages;
class QImage;

class cFXTapNoteWidget : public cUserControl
{
    Q_OBJECT
public:
    // Pixels of drag that cover the whole range.
    static constexpr double kDragRange = 270.0;
    static constexpr double kFineFactor = 0.125;

    cFXTapNoteWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent);
    ~cFXTapNoteWidget() override;

    // The set, the global maximum tempo and nothing unavailable; fixed to the overlay's size when
    // asked.
    void Init(cFXTapNoteWidgetImages* images, bool fixSize);
    void MakeRigid(int width, int height);
    // Sets the shared set's state map; nothing without a set.
    void SetStateMapForLinearOffsetParam(const sJVFXParameterType& type);
    void SetBPM(UWORD bpm);
    // Re-evaluates the unavailable look; true when it changed. Repaints nothing.
    bool CheckDisabled();
    void SetMouseMoveControlEnabled(bool enabled) { mMouseMoveControlEnabled = enabled; }

    UWORD GetBPM() const { return mBPM.load(); }
    bool IsUnavailable() const { return mNoteUnavailable.load(); }
    // The set's note index of the position; 0 without a set.
    UBYTE GetCurrentNote() const { return NoteOf(GetPosition()); }
    cFXTapNoteWidgetImages* GetImages() const { return mImages.load(); }
    // GUI thread: the picture painted for the current note and look; null without a set.
    QImage CurrentPicture() const;

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override { return QSize(5, 5); }

    void SetCurrentPos(float) override {}
    // Any thread.
    void UpdateToPos(float position) override;
    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;

signals:
    void Pressed();
    void Released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    UBYTE NoteOf(float position) const;
    bool UnavailableAt(UBYTE note) const;

    std::atomic<cFXTapNoteWidgetImages*> mImages{nullptr};
    bool mMouseMoveControlEnabled = true;
    QPoint mCursorReturnPos;
    QPoint mLastGesturePos;
    std::atomic<UWORD> mBPM{0};
    std::atomic<bool> mNoteUnavailable{false};
};
