#include "Common/TouchScreen/FXUnits/FXTapNoteWidget.h"

#include "Common/TouchScreen/FXUnits/FXTapNoteWidgetImages.h"

#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/GestureMouse.h"

#include <QMetaObject>
#include <QPainter>

namespace
{
// A drag this far up or down moves one note.
constexpr int kPixelsPerNote = 12;
} // namespace

cFXTapNoteWidget::cFXTapNoteWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cUserControl(flags, parent), cStateMapable(UWORD(cFXTapNoteWidgetImages::kNumberOfNotes))
{
    StorePosition(1.0f);
}

cFXTapNoteWidget::~cFXTapNoteWidget()
{
    // The driver detaches before anything of the widget goes.
    SignalDeletion();
}

void cFXTapNoteWidget::Init(cFXTapNoteWidgetImages* images, bool fixedSize)
{
    mImages = images;
    mBPM = cFXTapUtility::GetGlobalBPMMax();
    mUnavailable = false;
    if (fixedSize && images != nullptr && !images->mNotes[0].isNull())
    {
        setFixedSize(images->mNotes[0].size());
    }
    update();
}

void cFXTapNoteWidget::SetStateMapForLinearOffsetParam(const sJVFXParameterType& type)
{
    cStateMapable::SetStateMapForLinearOffsetParam(type);
    UpdateUnavailable();
    update();
}

void cFXTapNoteWidget::SetBPM(UWORD bpm)
{
    if (bpm == mBPM)
    {
        return;
    }
    mBPM = bpm;
    UpdateUnavailable();
}

void cFXTapNoteWidget::UpdateUnavailable()
{
    const bool unavailable = mBPM != 0 && GetCurrentNote() >= UBYTE(cFXTapUtility::GetMaximumNoteForBPM(mBPM));
    if (unavailable != mUnavailable)
    {
        mUnavailable = unavailable;
        update();
    }
}

QImage cFXTapNoteWidget::CurrentPicture() const
{
    if (mImages == nullptr)
    {
        return QImage();
    }
    const size_t note = qMin<size_t>(GetCurrentNote(), cFXTapNoteWidgetImages::kNumberOfNotes - 1);
    if (mUnavailable && !mImages->mGreyed[note].isNull())
    {
        return mImages->mGreyed[note];
    }
    return mImages->mNotes[note];
}

void cFXTapNoteWidget::SetCurrentPos(float position)
{
    const float before = GetPosition();
    UpdateToPos(position);
    if (GetPosition() != before)
    {
        emit PositionChanged(GetPosition());
    }
}

void cFXTapNoteWidget::UpdateToPos(float position)
{
    StorePosition(qBound(0.0f, position, 1.0f));
    // The grey follows the note on the GUI thread; a widget gone by then drops
    // the call.
    QMetaObject::invokeMethod(this, [this] { UpdateUnavailable(); });
    cDrawingUtility::Update(this);
}

void cFXTapNoteWidget::BeginGesture(QPoint point)
{
    mLastGesturePoint = point;
    BeginDragGesture();
}

void cFXTapNoteWidget::UpdateGesture(QPoint point)
{
    if (!mDragging)
    {
        return;
    }
    // Up lengthens the note, by whole notes, so the driver only ever sends a
    // note's word.
    const int steps = (mLastGesturePoint.y() - point.y()) / kPixelsPerNote;
    if (steps == 0)
    {
        return;
    }
    mLastGesturePoint.ry() -= steps * kPixelsPerNote;
    const int note = qBound(0, int(GetCurrentNote()) + steps, int(GetNumberOfStates()) - 1);
    SetCurrentPos(GetStateValue(UBYTE(note)));
}

void cFXTapNoteWidget::EndGesture(QPoint)
{
    EndDragGesture();
}

void cFXTapNoteWidget::paintEvent(QPaintEvent*)
{
    const QImage picture = CurrentPicture();
    if (picture.isNull())
    {
        return;
    }
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    painter.drawImage(rect(), picture);
    const size_t note = qMin<size_t>(GetCurrentNote(), cFXTapNoteWidgetImages::kNumberOfNotes - 1);
    if (mUnavailable && mImages->mGreyed[note].isNull() && !mImages->mOverlay.isNull())
    {
        painter.drawImage(rect(), mImages->mOverlay);
    }
}

void cFXTapNoteWidget::mousePressEvent(QMouseEvent* event)
{
    nGestureMouse::Press(*this, *event);
}

void cFXTapNoteWidget::mouseMoveEvent(QMouseEvent* event)
{
    nGestureMouse::Move(*this, *event);
}

void cFXTapNoteWidget::mouseReleaseEvent(QMouseEvent* event)
{
    nGestureMouse::Release(*this, *event);
}
