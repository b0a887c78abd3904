/*
 * Turns a position from 0 to 1 into a note index through the shared picture set and paints that
 * note's picture. Positions arrive in two ways: UpdateToPos takes them silently from the driver,
 * while a gesture announces its own with PositionChanged. Both check the note against the tempo
 * again, and repaint only when note or look has changed. A gesture runs BeginGesture,
 * UpdateGesture, EndGesture, since the first stores the points the other two start from. Without a
 * picture set the note is 0 and nothing is painted.
 */
#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"

#include "Common/TouchScreen/FXUnits/FXTapNoteWidgetImages.h"

#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

cFXTapNoteWidget::cFXTapNoteWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cUserControl(flags, parent)
{
    StorePosition(1.0f);
    SetMousePressRedirect(true);
    SetMouseReleaseRedirect(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

cFXTapNoteWidget::~cFXTapNoteWidget()
{
    // The driver lets go before anything of the widget goes.
    SignalDeletion();
}

void cFXTapNoteWidget::Init(cFXTapNoteWidgetImages* images, bool fixSize)
{
    mImages.store(images);
    mBPM.store(cFXTapUtility::GetGlobalBPMMax());
    // The flag is cleared, not computed, so the usual look holds until the next CheckDisabled.
    mNoteUnavailable.store(false);
    {
        // Resetting the connection emits nothing from this widget while the blocker lives, so
        // listeners don't take it for a user's action.
        const QSignalBlocker quiet(this);
        DisconnectedFromExternalControl();
        SetDisplayAsConnectedToExternalControl(false);
    }
    if (fixSize && images != nullptr)
    {
        const QPixmap& overlay = images->OverlayPixmap();
        MakeRigid(overlay.width(), overlay.height());
    }
    cDrawingUtility::Update(this);
}

void cFXTapNoteWidget::MakeRigid(int width, int height)
{
    setFixedSize(width, height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

UBYTE cFXTapNoteWidget::NoteOf(float position) const
{
    const cFXTapNoteWidgetImages* const images = mImages.load();
    return images != nullptr ? images->GetCurrentIndex(position) : 0;
}

bool cFXTapNoteWidget::UnavailableAt(UBYTE note) const
{
    // The maximum is an exclusive bound: if it is 10, note 9 is still available and note 10 is
    // not.
    return int(note) >= int(cFXTapUtility::GetMaximumNoteForBPM(mBPM.load()));
}

void cFXTapNoteWidget::SetStateMapForLinearOffsetParam(const sJVFXParameterType& type)
{
    if (cFXTapNoteWidgetImages* const images = mImages.load())
    {
        images->SetStateMapForLinearOffsetParam(type);
    }
    cDrawingUtility::Update(this);
}

bool cFXTapNoteWidget::CheckDisabled()
{
    const bool unavailable = UnavailableAt(GetCurrentNote());
    // The exchange stores the new flag and fetches the old one in a single step, so when two
    // threads get here together, one flip is reported to only one of them.
    return mNoteUnavailable.exchange(unavailable) != unavailable;
}

void cFXTapNoteWidget::SetBPM(UWORD bpm)
{
    if (bpm == mBPM.load())
    {
        return;
    }
    // Stored before the check, because UnavailableAt reads the tempo from mBPM.
    mBPM.store(bpm);
    if (CheckDisabled())
    {
        cDrawingUtility::Update(this);
    }
}

void cFXTapNoteWidget::UpdateToPos(float position)
{
    const UBYTE before = GetCurrentNote();
    StorePosition(position);
    const UBYTE after = GetCurrentNote();
    // Neighbouring positions share a note, and the look depends only on note and tempo, so within
    // a note there is nothing to evaluate or paint.
    if (after == before)
    {
        return;
    }
    CheckDisabled();
    cDrawingUtility::Update(this);
}

void cFXTapNoteWidget::BeginGesture(QPoint point)
{
    if (mMouseMoveControlEnabled)
    {
        // Saved before the cursor is hidden; EndGesture puts it back here.
        mCursorReturnPos = QCursor::pos();
        setCursor(Qt::BlankCursor);
    }
    mLastGesturePos = point;
    // Forced mouse control overrides a suspension. If no drag can start, the press toggles the
    // connection instead, and UpdateGesture then ignores the moves.
    if (!mDragging && (IsMouseControlForced() || !IsMouseControlSuspended()))
    {
        SetDragging(true);
        emit DraggingChanged(true);
    }
    if (mDragging)
    {
        if (ShowsConnectedWhileTouched())
        {
            DisplayAsConnectedToExternalControl();
        }
    }
    else
    {
        PublicToggleConnection();
    }
    emit Pressed();
}

void cFXTapNoteWidget::UpdateGesture(QPoint point)
{
    if (!mDragging || !mMouseMoveControlEnabled)
    {
        return;
    }
    // Screen y grows downwards, so subtracting it makes up count as plus. A move from (100, 100)
    // to (110, 83) gives 10 + 17 = 27 pixels, a delta of 0.1, or 0.0125 with Control held.
    double delta = double((point.x() - mLastGesturePos.x()) - (point.y() - mLastGesturePos.y())) / kDragRange;
    // The reference point follows each move, even past the end of the range, so turning back takes
    // effect at once and pressing Control midway scales only the movement after it.
    mLastGesturePos = point;
    if (QApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
    {
        delta *= kFineFactor;
    }
    const cFXTapNoteWidgetImages* const images = mImages.load();
    if (images != nullptr && images->IsDragInverted())
    {
        delta = -delta;
    }
    const float old = GetPosition();
    const float position = float(std::clamp(double(old) + delta, 0.0, 1.0));
    if (position == old)
    {
        return;
    }
    const UBYTE before = GetCurrentNote();
    StorePosition(position);
    const bool lookChanged = CheckDisabled();
    // Sent for each changed position, even inside one note; the repaint below waits for a new note
    // or look.
    emit PositionChanged(position);
    if (lookChanged || GetCurrentNote() != before)
    {
        cDrawingUtility::Update(this);
    }
}

void cFXTapNoteWidget::EndGesture(QPoint)
{
    if (mMouseMoveControlEnabled)
    {
        QCursor::setPos(mCursorReturnPos);
        unsetCursor();
    }
    if (mDragging)
    {
        SetDragging(false);
        emit DraggingChanged(false);
    }
    if (ShowsConnectedWhileTouched())
    {
        DisplayAsDisconnectedFromExternalControl();
    }
    emit Released();
}

QImage cFXTapNoteWidget::CurrentPicture() const
{
    cFXTapNoteWidgetImages* const images = mImages.load();
    return images != nullptr ? images->NotePixmap(GetCurrentNote(), IsUnavailable()).toImage() : QImage();
}

void cFXTapNoteWidget::paintEvent(QPaintEvent*)
{
    cFXTapNoteWidgetImages* const images = mImages.load();
    if (images == nullptr)
    {
        return;
    }
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    const QRect area(0, 0, width(), height());
    // Both pictures are stretched over the whole widget so that they line up at any size, and the
    // overlay is drawn second to lie on top.
    painter.drawPixmap(area, images->NotePixmap(GetCurrentNote(), IsUnavailable()));
    if (IsDisplayedAsConnected())
    {
        painter.drawPixmap(area, images->OverlayPixmap());
    }
}

void cFXTapNoteWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        BeginGesture(event->localPos().toPoint());
    }
}

void cFXTapNoteWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own, so the held buttons are tested here, unlike in
    // press and release.
    if (event->buttons().testFlag(Qt::LeftButton))
    {
        UpdateGesture(event->localPos().toPoint());
    }
}

void cFXTapNoteWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndGesture(event->localPos().toPoint());
    }
}
