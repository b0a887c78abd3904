/*
 * Shows an audio level by drawing one of a set of prepared frames. sVUMeterImages holds the
 * frames, either loaded from image files when first needed or rendered in advance from background,
 * needle and overlay, and cVUMeterLookup turns a level into a frame index. In the widget, a new
 * level is scaled by the meter's type into mMeterLevel, UpdateMeter derives mImageIndex from it,
 * and paintEvent draws that frame. Nothing is drawn until Init has supplied the images.
 */
#include "QtGUIComponents/Widgets/VUMeterWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

// Binary search, so the thresholds must ascend. With thresholds -60, -40, -20, 0 and level -30,
// the first middle is 1 (-40, too low), the next is 2 (-20, high enough), and the result is 2.
UBYTE cVUMeterLookup::GetMeterIndex(GAIN level) const
{
    // Levels at or above the top threshold stop here, so the search below always has an answer.
    if (mLastIndex == 0 || level >= mThresholds[mLastIndex])
    {
        return mLastIndex;
    }
    // The lowest index whose threshold is at or above the level.
    int low = 0;
    int high = mLastIndex;
    while (low < high)
    {
        const int middle = (low + high) / 2;
        if (mThresholds[middle] >= level)
        {
            high = middle;
        }
        else
        {
            low = middle + 1;
        }
    }
    return UBYTE(low);
}

// At least one slot is made even for a count of 0, so frame 0 exists. Only the names are stored
// here; Frame loads the pixmaps.
sVUMeterImages::sVUMeterImages(int count, cVUMeterLookup* lookup, QString* names)
    : mPixmaps(new QPixmap[std::max(count, 1)]),
      mImageNames(new QString[std::max(count, 1)]),
      mNumberOfImages(UWORD(std::max(count, 1))),
      mLookup(lookup)
{
    for (int i = 0; i < count && names != nullptr; ++i)
    {
        mImageNames[i] = names[i];
    }
}

namespace
{
// The needle is turned on a transparent layer of its own, which is then drawn over the background
// and under the overlay. Drawing the layer into a rectangle shorter by needleTrim squeezes it
// vertically: at height 200 and trim 10 it is scaled to 190. Only the clip area is returned, so
// that is the frame's size.
QPixmap RenderFrame(const QPixmap& background, const QPixmap& needle, const QPixmap& overlay, double angle,
                    QPointF pivot, QPoint needleAt, int needleTrim, QRect clip)
{
    QPixmap copy = background;
    QPainter painter(&copy);
    cDrawingUtility::SetHighQuality(painter);
    painter.setClipRect(clip);
    QPixmap layer(background.size());
    layer.fill(Qt::transparent);
    {
        QPainter needlePainter(&layer);
        cDrawingUtility::SetHighQuality(needlePainter);
        // Painter transforms act on the drawing in reverse order: the pivot is moved to the
        // origin, the needle turned, and the pivot moved back.
        needlePainter.translate(pivot);
        needlePainter.rotate(angle);
        needlePainter.translate(-pivot);
        needlePainter.drawPixmap(needleAt, needle);
    }
    painter.drawPixmap(QRect(0, 0, copy.width(), copy.height() - needleTrim), layer);
    painter.drawPixmap(copy.rect(), overlay);
    painter.end();
    return copy.copy(clip);
}

bool SavePixmap(const QPixmap& pixmap, const QString& path)
{
    const QByteArray name = path.toUtf8();
    if (pixmap.save(path, "PNG", 100))
    {
        // Kept an error trace: the frame export is a developer's tool and reports where it wrote.
        DEBUG_ERR_TRACE("Saved: %s", name.constData());
        return true;
    }
    DEBUG_ERR_TRACE("Failed to save: %s", name.constData());
    return false;
}
} // namespace

sVUMeterImages::sVUMeterImages(int count, cVUMeterLookup* lookup, QPixmap* background, QPixmap* needle,
                               QPixmap* overlay, double startAngle, double endAngle, double angleStep, float pivotX,
                               float pivotY, int needleX, int needleY, int needleTrim, QRect clip)
    : mPixmaps(new QPixmap[std::max(count, 1)]), mNumberOfImages(UWORD(std::max(count, 1))), mLookup(lookup)
{
    // std::clamp needs its bounds in order, and a needle may sweep either way. From -45 to 45 in
    // steps of 10, frame 9 is at 45 and frame 10 would be at 55 but stays at 45.
    const double lowest = std::min(startAngle, endAngle);
    const double highest = std::max(startAngle, endAngle);
    for (int i = 0; i < count; ++i)
    {
        const double angle = std::clamp(startAngle + i * angleStep, lowest, highest);
        mPixmaps[i] = RenderFrame(*background, *needle, *overlay, angle, QPointF(pivotX, pivotY),
                                  QPoint(needleX, needleY), needleTrim, clip);
    }
}

// The copy has its own arrays but points to the same lookup. Names exist only for frames loaded
// from files.
sVUMeterImages::sVUMeterImages(const sVUMeterImages& other)
    : mPixmaps(new QPixmap[other.mNumberOfImages]), mNumberOfImages(other.mNumberOfImages), mLookup(other.mLookup)
{
    std::copy(other.mPixmaps.get(), other.mPixmaps.get() + mNumberOfImages, mPixmaps.get());
    if (other.mImageNames)
    {
        mImageNames.reset(new QString[mNumberOfImages]);
        std::copy(other.mImageNames.get(), other.mImageNames.get() + mNumberOfImages, mImageNames.get());
    }
}

const QPixmap& sVUMeterImages::Frame(int index)
{
    QPixmap& frame = mPixmaps[index];
    // A loaded frame is kept for later calls. One that fails to load stays null and is tried again
    // next time; rendered sets have no names and skip this.
    if (frame.isNull() && mImageNames)
    {
        frame.load(mImageNames[index]);
    }
    return frame;
}

bool sVUMeterImages::SaveAll(QString pathPrefix, bool reverse)
{
    bool saved = true;
    for (int i = 0; i < mNumberOfImages; ++i)
    {
        // Files are numbered from 1; with five frames, reverse gives frame 0 the number 5.
        const int number = reverse ? mNumberOfImages - i : i + 1;
        // The save stands left of the && so that one failure does not keep the remaining frames
        // from being written.
        saved = SavePixmap(Frame(i), pathPrefix + QStringLiteral("_%1").arg(number) + QStringLiteral(".png")) && saved;
    }
    return saved;
}

bool sVUMeterImages::SaveBackground(QString pathPrefix, QPixmap* background, QPixmap* overlay)
{
    QPixmap copy = *background;
    QPainter painter(&copy);
    cDrawingUtility::SetHighQuality(painter);
    painter.drawPixmap(copy.rect(), *overlay);
    painter.end();
    return SavePixmap(copy, pathPrefix + QStringLiteral("VUBackground.png"));
}

cVUMeterWidget::cVUMeterWidget(QWidget* parent) : cMeterWidgetBase(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setStyleSheet(QStringLiteral("background-color: rgb(77, 77, 79);"));
    // Qt no longer clears the widget before painting, so the frame has to cover the whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void cVUMeterWidget::Init(sVUMeterImages* images, bool rigid, SWORD levelOffset)
{
    mImages = images;
    mImageIndex = 0;
    if (images != nullptr && images->mLookup != nullptr)
    {
        mMeterLevel = images->mLookup->GetThreshold(0);
    }
    mLevelOffset = levelOffset;
    mSetUp = true;
    if (rigid && images != nullptr)
    {
        // A rigid meter takes its fixed size from frame 0, which is loaded here if it has not been
        // yet.
        const QPixmap& first = images->Frame(0);
        MakeRigid(first.width(), first.height());
    }
    cDrawingUtility::Update(this);
}

void cVUMeterWidget::MakeRigid(int width, int height)
{
    setFixedSize(width, height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The stored level is not rescaled; the new type counts from the next NewMeterValueLog.
void cVUMeterWidget::SetType(eVUType type)
{
    mType = type;
    UpdateMeter(false);
}

void cVUMeterWidget::UpdateMeter(bool force)
{
    if (mImages == nullptr || mImages->mLookup == nullptr)
    {
        return;
    }
    // The lookup may have more steps than there are images; the surplus ones show the last frame.
    const int index = std::min<int>(mImages->mLookup->GetMeterIndex(mMeterLevel), mImages->mNumberOfImages - 1);
    // The exchange returns the previous index, so levels that stay on the same frame cause no
    // repaint unless forced.
    if (mImageIndex.exchange(UWORD(index)) != index || force)
    {
        cDrawingUtility::Update(this);
    }
}

// Stretches the scale below -64 in steps, each band subtracting its own amount: -64 stays -64,
// -100 becomes -125, -150 becomes -406 and -200 becomes -584. A lower level never gives a higher
// result.
int cVUMeterWidget::SegmentLevel(GAIN level)
{
    const int v = level;
    if (v >= -64)
    {
        return v;
    }
    if (v >= -128)
    {
        return v - 25;
    }
    if (v >= -192)
    {
        return v - 256;
    }
    if (v >= -384)
    {
        return v - 384;
    }
    if (v >= -512)
    {
        return v - 512;
    }
    if (v >= -640)
    {
        return v - 640;
    }
    return v - 768;
}

void cVUMeterWidget::NewMeterValueLog(GAIN level, GAIN)
{
    switch (mType.load())
    {
    case VU_OFFSET:
        mMeterLevel = GAIN(level + mLevelOffset);
        break;
    case VU_PLAIN:
        mMeterLevel = level;
        break;
    case VU_SEGMENTED:
        // A level of -100 with offset 0 becomes -125 * 5, that is -625.
        mMeterLevel = GAIN(SegmentLevel(level) * 5 + mLevelOffset);
        break;
    default:
        DEBUG_ERR_TRACE("Unahndled Type: %d", mType.load());
        break;
    }
    UpdateMeter(false);
}

void cVUMeterWidget::SetConnected(bool connected)
{
    mDisconnected = !connected;
    cDrawingUtility::Update(this);
}

void cVUMeterWidget::PositionChanged(float position)
{
    if (mImages == nullptr || mImages->mLookup == nullptr)
    {
        return;
    }
    const int top = mImages->mLookup->GetThreshold(mImages->mNumberOfImages - 1);
    mMeterLevel = GAIN(int(float(top) * position) % 256);
    UpdateMeter(false);
}

void cVUMeterWidget::paintEvent(QPaintEvent*)
{
    if (mImages == nullptr)
    {
        return;
    }
    QPainter painter(this);
    // A disconnected meter shows frame 0 while mImageIndex goes on following the levels, so
    // reconnecting shows the current one at once. The frame is stretched to the widget's size.
    painter.drawPixmap(rect(), mImages->Frame(mDisconnected ? 0 : mImageIndex.load()));
}

void cVUMeterWidget::resizeEvent(QResizeEvent* event)
{
    cMeterWidgetBase::resizeEvent(event);
    // Forced, because the new size needs a repaint even when the index is unchanged.
    UpdateMeter(true);
}
