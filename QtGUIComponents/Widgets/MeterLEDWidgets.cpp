/*
 * Shows a gain level as one of several prepared pixmaps. A new level is turned into an image
 * index, and a repaint is requested only when that index changes or the call is forced; paintEvent
 * then just draws the chosen pixmap. The pulsing LED divides its gain range into equal steps,
 * while the multi-state LED searches a table of thresholds. Both widgets keep a plain pointer to
 * the image set given to Init, so the set must stay alive while they use it.
 */
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>

#include <algorithm>

namespace
{
void FixSize(QWidget* widget, int width, int height)
{
    widget->setFixedSize(width, height);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PaintFrame(QWidget* widget, const QPixmap& frame)
{
    QPainter painter(widget);
    // Stretches the pixmap to the whole widget, without keeping its proportions.
    painter.drawPixmap(widget->rect(), frame);
}

std::unique_ptr<QPixmap[]> CopyPixmaps(const QPixmap* source, int count)
{
    std::unique_ptr<QPixmap[]> copy(new QPixmap[count]);
    // Copies the QPixmap handles; Qt shares the pixel data until one of them is modified.
    std::copy(source, source + count, copy.get());
    return copy;
}
} // namespace

cLEDMeterWidgetBase::cLEDMeterWidgetBase(QWidget* parent) : cMeterWidgetBase(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
}

void cLEDMeterWidgetBase::SetConnected(bool connected)
{
    // The level and index keep being updated while disconnected, so reconnecting shows the current
    // state at once.
    mDisconnected = !connected;
    cDrawingUtility::Update(this);
}

void cLEDMeterWidgetBase::MakeRigid(int width, int height)
{
    FixSize(this, width, height);
}

// Frame 0 is the off image and the last frame has the lit image at full strength; those between
// grow with the square of their share. With five images, frames 1, 2 and 3 get alpha 10, 40 and
// 91. A count of zero is raised to one, so mPixmaps[0] exists.
sPulsingLEDImages::sPulsingLEDImages(QImage offImage, QImage litImage, UWORD numberOfImages)
    : mPixmaps(new QPixmap[std::max<int>(numberOfImages, 1)]), mNumberOfImages(std::max<UWORD>(numberOfImages, 1))
{
    const int count = mNumberOfImages;
    mPixmaps[0] = QPixmap::fromImage(offImage);
    for (int i = 1; i < count; ++i)
    {
        // Each frame starts again from the off image, so the lit layers do not add up from frame
        // to frame.
        QImage frame = offImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage lit = litImage;
        if (i < count - 1)
        {
            const double share = double(i) / double(count);
            cDrawingUtility::ApplyAlpha(lit, UBYTE(std::clamp(int(share * share * 255.0), 0, 255)));
        }
        QPainter painter(&frame);
        cDrawingUtility::SetHighQuality(painter);
        painter.drawImage(0, 0, lit);
        painter.end();
        mPixmaps[i] = QPixmap::fromImage(frame);
    }
}

sPulsingLEDImages::sPulsingLEDImages(const sPulsingLEDImages& other)
    : mPixmaps(CopyPixmaps(other.mPixmaps.get(), other.mNumberOfImages)), mNumberOfImages(other.mNumberOfImages)
{
}

cPulsingLEDWidget::cPulsingLEDWidget(QWidget* parent) : cLEDMeterWidgetBase(parent)
{
}

void cPulsingLEDWidget::Init(GAIN min, GAIN max, sPulsingLEDImages* images, bool rigid)
{
    mMinGain = min;
    mMaxGain = max;
    mImages = images;
    mMeterLevel = min;
    // An index left from a larger image set would read past the end of the new array when
    // painting.
    mImageIndex = 0;
    // A range of 0 to 100 with five images gives 20 per image, so level 50 selects frame int(2.5)
    // = 2.
    mGainPerImage = images != nullptr ? (double(max) - double(min)) / double(images->mNumberOfImages) : 0.0;
    mSetUp = true;
    if (rigid && images != nullptr)
    {
        FixSize(this, images->mPixmaps[0].width(), images->mPixmaps[0].height());
    }
    cDrawingUtility::Update(this);
}

// Levels at or beyond the ends are stored clamped, so UpdateMeter can replay the stored level and
// get the same frame. When both limits are equal the step is zero, but the first two branches
// already catch every level, so nothing is divided by it.
void cPulsingLEDWidget::ChooseFrame(GAIN level, bool force)
{
    if (mImages == nullptr)
    {
        return;
    }
    const int last = mImages->mNumberOfImages - 1;
    int frame = 0;
    if (level >= mMaxGain)
    {
        level = mMaxGain;
        frame = last;
    }
    else if (level <= mMinGain)
    {
        level = mMinGain;
    }
    else if (mGainPerImage > 0)
    {
        frame = std::clamp(int((double(level) - double(mMinGain)) / mGainPerImage), 0, last);
    }
    mMeterLevel = level;
    // The exchange stores the new index and returns the old one in a single step, so the
    // comparison cannot miss a change made in between.
    if (mImageIndex.exchange(UWORD(frame)) != frame || force)
    {
        cDrawingUtility::Update(this);
    }
}

void cPulsingLEDWidget::NewMeterValueLog(GAIN level, GAIN)
{
    ChooseFrame(level, false);
}

void cPulsingLEDWidget::UpdateMeter(bool force)
{
    ChooseFrame(mMeterLevel, force);
}

void cPulsingLEDWidget::paintEvent(QPaintEvent*)
{
    if (mImages != nullptr)
    {
        PaintFrame(this, mImages->mPixmaps[mDisconnected ? 0 : mImageIndex.load()]);
    }
}

void cPulsingLEDWidget::resizeEvent(QResizeEvent* event)
{
    cMeterWidgetBase::resizeEvent(event);
    // Forced, because the index is unchanged but the pixmap must be drawn at the new size.
    ChooseFrame(mMeterLevel, true);
}

// At least one state is allocated even for zero. The thresholds start zeroed, and a state that is
// never filled in keeps a null pixmap.
sMultiLEDImages::sMultiLEDImages(UBYTE numberOfStates)
    : mPixmaps(new QPixmap[std::max<int>(numberOfStates, 1)]),
      mThresholds(new GAIN[std::max<int>(numberOfStates, 1)]()),
      mLastIndex(UBYTE(std::max<int>(numberOfStates, 1) - 1))
{
}

sMultiLEDImages::sMultiLEDImages(const sMultiLEDImages& other)
    : mPixmaps(CopyPixmaps(other.mPixmaps.get(), other.mLastIndex + 1)),
      mThresholds(new GAIN[other.mLastIndex + 1]),
      mLastIndex(other.mLastIndex)
{
    std::copy(other.mThresholds.get(), other.mThresholds.get() + mLastIndex + 1, mThresholds.get());
}

// Thresholds must rise with the index from 1 upwards, because the lookup stops at the first one
// above the level. An index beyond the last state is ignored.
void sMultiLEDImages::AddTransition(QImage image, GAIN threshold, UBYTE index)
{
    if (index > mLastIndex)
    {
        return;
    }
    mPixmaps[index] = QPixmap::fromImage(image);
    mThresholds[index] = threshold;
}

UBYTE sMultiLEDImages::GetLEDImageIndex(GAIN level) const
{
    // With a single state there is no mThresholds[1], so the first test must come first. The
    // threshold of state 0 is not compared at all; it only supplies the starting level in Init.
    if (mLastIndex == 0 || level < mThresholds[1])
    {
        return 0;
    }
    UBYTE state = 1;
    // With thresholds 10, 20 and 30 for states 1 to 3, level 25 passes 20, stops at 30 and gives
    // state 2. A level equal to a threshold already belongs to the higher state.
    while (state < mLastIndex && mThresholds[state + 1] <= level)
    {
        ++state;
    }
    return state;
}

cMultiLEDWidget::cMultiLEDWidget(QWidget* parent) : cLEDMeterWidgetBase(parent)
{
}

void cMultiLEDWidget::Init(sMultiLEDImages* images, bool rigid)
{
    mImages = images;
    mSetUp = true;
    mImageIndex = 0;
    mMeterLevel = images != nullptr ? images->mThresholds[0] : 0;
    if (rigid && images != nullptr)
    {
        FixSize(this, images->mPixmaps[0].width(), images->mPixmaps[0].height());
    }
    cDrawingUtility::Update(this);
}

void cMultiLEDWidget::UpdateMeter(bool force)
{
    if (mImages == nullptr)
    {
        return;
    }
    const UBYTE state = mImages->GetLEDImageIndex(mMeterLevel);
    if (mImageIndex.exchange(state) != state || force)
    {
        cDrawingUtility::Update(this);
        // Also emitted on a forced update, such as a resize, so a receiver cannot take it as proof
        // that the index differs.
        emit MeterIndexChanged();
    }
}

void cMultiLEDWidget::NewMeterValueLog(GAIN level, GAIN)
{
    mMeterLevel = level;
    UpdateMeter(false);
}

void cMultiLEDWidget::paintEvent(QPaintEvent*)
{
    if (mImages != nullptr)
    {
        PaintFrame(this, mImages->mPixmaps[mDisconnected ? 0 : mImageIndex.load()]);
    }
}

void cMultiLEDWidget::resizeEvent(QResizeEvent* event)
{
    cMeterWidgetBase::resizeEvent(event);
    UpdateMeter(true);
}
