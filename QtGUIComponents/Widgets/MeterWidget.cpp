/*
 * Turns levels into lit pixel counts for a child bar widget and keeps the pictures that the bar
 * and its surround show. A new level goes from NewMeterValueLog to UpdateMeter, which converts it
 * with LevelToPixels or SteppedPixels and hands the result to the bar. Changes of size, range or
 * channel go through SetScale, which places the bar, derives the conversion factors and rebuilds
 * the pictures by way of UpdatePixmaps. Init has to come first: until it sets mSetUp, SetScale
 * only traces and returns. The last level and peak stay stored, so a rescaled meter can be redrawn
 * without a new feed.
 */
#include "QtGUIComponents/Widgets/MeterWidget.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/OwnThreadCall.h"
#include "QtGUIComponents/Widgets/SharedPixmaps.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace
{
// One row per style number, which is the index into kMeterStyles.
struct sMeterStyle
{
    // mRising goes to the bar's SetRising, and mBorder is the inset in pixels when no image set is
    // given. A false mOverlayKept makes Init switch the overlay off, mRaw answers
    // UseDisplayValueNoBallistics, and mOffset adds the scale offset to the range named in the
    // pictures.
    bool mRising;
    int mBorder;
    bool mOverlayKept;
    bool mRaw;
    bool mOffset;
    const char* mMono;
    // The stereo name for the stereo painters; for the gain-reduction styles the greyed name.
    const char* mOther;
};

// mOther may be null only in rows that neither IsGainReduction nor UsesStereoPainters picks out,
// since FactoryStyle reads it for those. A new row must keep the count and both functions in step.
constexpr int kNumberOfStyles = 14;
constexpr sMeterStyle kMeterStyles[kNumberOfStyles] = {
    {true, 1, true, true, true, "METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT"},
    {true, 1, true, false, true, "METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT"},
    {false, 1, true, false, false, "GR_METER", "GREY_GR_METER"},
    {false, 0, true, false, true, "GR_METER", "GREY_GR_METER"},
    {true, 0, false, true, true, "SQUARE_THREE_COLOUR_METER", nullptr},
    {true, 0, false, false, true, "SQUARE_THREE_COLOUR_METER", nullptr},
    {true, 0, false, false, true, "SQUARE_GREEN_METER", nullptr},
    {false, 0, false, false, true, "SQUARE_GREEN_METER", nullptr},
    {true, 0, false, false, true, "SQUARE_RED_METER", nullptr},
    {false, 0, true, false, false, "SQUARE_RED_METER", nullptr},
    {true, 1, false, true, true, "DEFAULT_TINY_METER", "DEFAULT_TINY_STEREO_METER"},
    {false, 1, false, false, false, "TINY_GR_METER", "TINY_GREY_GR_METER"},
    {true, 1, false, false, true, "SQUARE_ORANGE_METER", nullptr},
    {true, 1, false, false, true, "SQUARE_GREY_METER", nullptr},
};

// A style is a plain int, so each lookup in the table is guarded by this test.
bool Known(int style)
{
    return style >= 0 && style < kNumberOfStyles;
}

bool IsGainReduction(int style)
{
    return style == 2 || style == 3 || style == 11;
}

const char* kOpaqueSheet = "background-color: rgb(77, 77, 79);";
} // namespace

// The bar is a child of this widget, so Qt deletes it along with the meter.
cMeterWidget::cMeterWidget(QWidget* parent) : cMeterWidgetBase(parent), mBasicMeter(new cBasicMeterWidget(this))
{
    resize(5, 125);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void cMeterWidget::AskForPixmaps()
{
    // Called, not connected: a connection to itself on each of thousands of meters costs its memory.
    // As a connection would: at once on the meter's thread, later from any other.
    nOwnThread::Call(this, [this] { UpdatePixmaps(); });
    emit RequestPixmapUpdate();
}

QSize cMeterWidget::minimumSizeHint() const
{
    return mStereoChannel == MONO ? QSize(5, 3) : QSize(2, 3);
}

// The active flag matters only to gain-reduction styles: style 2 gives GR_METER when active and
// GREY_GR_METER when not. Elsewhere the channel decides: style 10 gives DEFAULT_TINY_STEREO_METER
// for LEFT and DEFAULT_TINY_METER for MONO.
QString cMeterWidget::FactoryStyle(eMeterStyle style, eStereoChannel channel, bool active)
{
    if (!Known(style))
    {
        return QStringLiteral("METER_STYLE_DEFAULT");
    }
    const sMeterStyle& entry = kMeterStyles[style];
    if (IsGainReduction(style))
    {
        return QString::fromLatin1(active ? entry.mMono : entry.mOther);
    }
    return QString::fromLatin1(UsesStereoPainters(style, channel) ? entry.mOther : entry.mMono);
}

// Limited to the styles whose mOther is a stereo name; a LEFT meter of style 4 is still drawn by
// the mono painters.
bool cMeterWidget::UsesStereoPainters(eMeterStyle style, eStereoChannel channel)
{
    return channel != MONO && (style == 0 || style == 1 || style == 10);
}

// The image set is kept by pointer and read again at each rebuild, so it must outlive its use
// here. Style, range, border and mSetUp are all set before SetScale, which depends on them.
void cMeterWidget::Init(GAIN min, GAIN max, eMeterStyle style, sMeterWidgetImages* images, SWORD scaleOffset)
{
    mStyle = style;
    if (Known(style))
    {
        mBasicMeter->SetRising(kMeterStyles[style].mRising);
        // The overlay is only ever switched off here; a later Init with another style does not
        // bring it back.
        if (!kMeterStyles[style].mOverlayKept)
        {
            mOverlay = false;
        }
    }
    mImages = images;
    mMinGain = min;
    mMaxGain = max;
    mScaleOffset = scaleOffset;
    mSetUp = true;
    const auto noAlpha = [](const QImage& image) { return image.isNull() || !image.hasAlphaChannel(); };
    // The bar counts as opaque only if no picture it may show has an alpha channel. A null greyed
    // image passes, because the normal one replaces it.
    const bool opaque = images == nullptr ||
                        (!images->mInactiveImage.hasAlphaChannel() && !images->mActiveImage.hasAlphaChannel() &&
                         noAlpha(images->mGreyedInactiveImage) && noAlpha(images->mGreyedActiveImage));
    if (opaque)
    {
        mBasicMeter->MakeOpaque();
    }
    if (images != nullptr)
    {
        mBorder = 0;
    }
    else if (Known(style))
    {
        mBorder = kMeterStyles[style].mBorder;
    }
    // Without a border the opaque bar covers the whole widget, so Qt need not clear the background
    // before painting. With a border, the strip around the bar still has to be painted.
    if (opaque && mBorder == 0)
    {
        setStyleSheet(QLatin1String(kOpaqueSheet));
        setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    SetScale();
    UpdateMeter();
}

void cMeterWidget::SetMinAndMaxGain(GAIN min, GAIN max)
{
    mMinGain = min;
    mMaxGain = max;
    SetScale();
    UpdateMeter();
}

// Before Init the channel is merely stored, and the pictures Init makes then use it.
void cMeterWidget::SetStereoChannel(eStereoChannel channel)
{
    mStereoChannel = channel;
    SetScale();
}

// The thresholds are not copied: the array needs at least count entries and must stay alive while
// the meter is stepped. On the first call mStepped is set after them, so a feed on another thread
// that sees stepped mode also sees its thresholds.
void cMeterWidget::SetStepped(UBYTE count, const GAIN* thresholds, cBasicMeterWidget::eAlignment alignment)
{
    mStepThresholds = thresholds;
    mNumberOfSteps = count;
    mStepped = true;
    mBasicMeter->SetAlignment(alignment);
    mPixelsPerStep = count == 0 ? 0.0f : float(mMaxPixels) / float(count);
    UpdateMeter();
}

void cMeterWidget::SetAlignment(cBasicMeterWidget::eAlignment alignment)
{
    if (mBasicMeter->GetAlignment() == alignment)
    {
        return;
    }
    mBasicMeter->SetAlignment(alignment);
    if (mStepped && mNumberOfSteps != 0)
    {
        mPixelsPerStep = float(mMaxPixels) / float(mNumberOfSteps);
    }
    UpdateMeter();
}

void cMeterWidget::DisableOverlay(bool disable)
{
    // The flags have opposite senses, so equal values mean a change: overlay on and disable true
    // switches it off. Before Init the flag is just stored.
    if (mOverlay == disable)
    {
        mOverlay = !disable;
        if (mSetUp)
        {
            AskForPixmaps();
        }
    }
}

void cMeterWidget::ShowScaleNumbers(bool show)
{
    if (mLineScale == show)
    {
        mLineScale = !show;
        if (mSetUp)
        {
            AskForPixmaps();
        }
    }
}

void cMeterWidget::SetDisplayStateToggle(bool active)
{
    // The exchange returns the old state, so of several calls with the same value only the one
    // that changes it rebuilds the pictures.
    if (mDisplayActive.exchange(active) != active)
    {
        AskForPixmaps();
    }
}

void cMeterWidget::SetConnected(bool connected)
{
    mBasicMeter->SetDisconnected(!connected);
    cDrawingUtility::Update(mBasicMeter);
}

void cMeterWidget::NewMeterValueLog(GAIN level, GAIN peak)
{
    mMeterLevel = level;
    mPeakLevel = peak;
    UpdateMeter();
}

bool cMeterWidget::UseDisplayValueNoBallistics()
{
    return !Known(mStyle) || kMeterStyles[mStyle].mRaw;
}

void cMeterWidget::SetName(const char* name)
{
    cMeterWidgetBase::SetName(name);
    mBasicMeter->setObjectName(QStringLiteral("BasicMeterWidget:%1").arg(QString::fromUtf8(name ? name : "")));
}

// The bar is placed first, because its length sets the factors and its size sets the pictures.
// Pixel counts already given to the bar are not converted again here; that takes an UpdateMeter
// afterwards.
void cMeterWidget::SetScale()
{
    if (!mSetUp)
    {
        DEBUG_ERR_TRACE("SetScale() on cMeterWidget before Setup() (did you call SetStereo()?)");
        return;
    }
    mBasicMeter->setGeometry(mBorder, mBorder, width() - 2 * mBorder, height() - 2 * mBorder);
    mBasicMeter->NoteSize();
    const int maxPixels = mBasicMeter->GetMaxPixels();
    mPixelsPerUnit = float(maxPixels) / float(std::abs(int(mMaxGain) - int(mMinGain)));
    if (mStepped)
    {
        mPixelsPerStep = float(maxPixels) / float(mNumberOfSteps);
    }
    mMaxPixels = maxPixels;
    UpdatePixmaps();
}

// Example: a range of -200 to 0 on 100 pixels gives 0.5 pixels per unit, so level -50 lights 150 *
// 0.5 = 75. With equal ends, one of the two tests answers for any value and the factor goes
// unused.
int cMeterWidget::LevelToPixels(GAIN value) const
{
    const int maxPixels = mMaxPixels;
    if (value <= mMinGain)
    {
        return 0;
    }
    if (value >= mMaxGain)
    {
        return maxPixels;
    }
    const int pixels = int(float(int(value) - int(mMinGain)) * mPixelsPerUnit);
    // The factor, range and length are separate atomics, so a feed during a resize may mix old and
    // new values; the clamp keeps the result within the bar.
    return std::clamp(pixels, 0, maxPixels);
}

// Lights as many steps as precede the first threshold above the level, so thresholds must ascend.
// With 4 steps on 100 pixels and thresholds -60, -40, -20 and 0, level -30 stops at index 2 and
// lights 50 pixels. A level equal to a threshold has reached it.
int cMeterWidget::SteppedPixels(GAIN level) const
{
    const int count = mNumberOfSteps;
    const GAIN* const thresholds = mStepThresholds;
    const int maxPixels = mMaxPixels;
    if (count == 0 || thresholds == nullptr)
    {
        return maxPixels;
    }
    for (int i = 0; i < count; ++i)
    {
        if (thresholds[i] > level)
        {
            return std::clamp(int(float(i) * mPixelsPerStep), 0, maxPixels);
        }
    }
    return maxPixels;
}

void cMeterWidget::UpdateMeter()
{
    // Stepped mode passes on the level alone; the peak is not shown.
    if (mStepped)
    {
        mBasicMeter->SetLevelInPixels(SteppedPixels(mMeterLevel));
        return;
    }
    mBasicMeter->SetLevelAndPeakInPixels(LevelToPixels(mMeterLevel), LevelToPixels(mPeakLevel));
}

void cMeterWidget::UpdatePixmaps()
{
    if (mImages != nullptr)
    {
        CreatePixmapsFromImages();
    }
    else
    {
        GetPixmapsFromGraphicsFactory();
    }
    cDrawingUtility::Update(mBasicMeter);
    cDrawingUtility::Update(this);
}

QPixmap cMeterWidget::CreateScaledPixmap(const QImage& image, QSize size)
{
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, and an image with alpha would blend with them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    cDrawingUtility::SetHighQuality(painter);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    return pixmap;
}

void cMeterWidget::CreatePixmapsFromImages()
{
    const QSize size = mBasicMeter->size();
    const bool active = mDisplayActive;
    const QImage& inactive =
        active || mImages->mGreyedInactiveImage.isNull() ? mImages->mInactiveImage : mImages->mGreyedInactiveImage;
    const QImage& lit =
        active || mImages->mGreyedActiveImage.isNull() ? mImages->mActiveImage : mImages->mGreyedActiveImage;
    mBasicMeter->mInactivePixmap = CreateScaledPixmap(inactive, size);
    mBasicMeter->mActivePixmap = CreateScaledPixmap(lit, size);
    // A null scale pixmap makes paintEvent draw nothing; with an image set the border is 0 and the
    // bar fills the widget.
    mScalePixmap = QPixmap();
}

namespace
{
// The lit and unlit bar of one painter: with the scale ending when it has an overlay.
template <class tPainter>
void FetchBars(QSize size, const QString& style, const QString& ending, QImage& active, QImage& inactive)
{
    active = tProjectGraphicsFactory::GetImage<tPainter>(size, style + QStringLiteral("ACTIVE") + ending);
    inactive = tProjectGraphicsFactory::GetImage<tPainter>(size, style + QStringLiteral("INACTIVE") + ending);
}
} // namespace

void cMeterWidget::GetPixmapsFromGraphicsFactory()
{
    using tFactory = cProjectGraphicsFactory;
    // A name from SetStyleName replaces the table's name, greyed variant included, but mStyle
    // still chooses the painters and the offset.
    QString style = mStyleName.isEmpty() ? FactoryStyle(mStyle, mStereoChannel, mDisplayActive) : mStyleName;
    if (!Known(mStyle))
    {
        DEBUG_ERR_TRACE("Meter graphics NYI");
    }
    const bool offset = !Known(mStyle) || kMeterStyles[mStyle].mOffset;
    // The offset shifts only the range written into the style text, not the level conversion: -200
    // to 0 with offset 50 is labelled -150 to 50.
    const SWORD bottom = SWORD(mMinGain + (offset ? mScaleOffset : 0));
    const SWORD top = SWORD(mMaxGain + (offset ? mScaleOffset : 0));
    const bool horizontal = mBasicMeter->GetAlignment() == cBasicMeterWidget::HORIZONTAL;
    // Bars are painted upright and turned afterwards.
    const QSize barSize = horizontal ? mBasicMeter->size().transposed() : mBasicMeter->size();
    const QString ending = !mOverlay ? QString()
                           : mLineScale ? QStringLiteral("_LINE_SCALE")
                                        : QStringLiteral("_NUMERICAL_SCALE");
    QImage active;
    QImage inactive;
    if (UsesStereoPainters(mStyle, mStereoChannel))
    {
        style += (mStereoChannel == LEFT ? QStringLiteral(" LEFT Min:**%1** Max:**%2** ")
                                         : QStringLiteral(" RIGHT Min:**%1** Max:**%2** "))
                     .arg(bottom)
                     .arg(top);
        mScalePixmap = nSharedPixmaps::FromImage(
            tProjectGraphicsFactory::GetImage<tFactory::StereoMeterBorderedBackground>(size(), style));
        mOverlay ? FetchBars<tFactory::ScaledStereoMeter>(barSize, style, ending, active, inactive)
                 : FetchBars<tFactory::StereoMeterGradient>(barSize, style, ending, active, inactive);
    }
    else
    {
        mScalePixmap = nSharedPixmaps::FromImage(
            tProjectGraphicsFactory::GetImage<tFactory::MeterBorderedBackground>(size(), style));
        // The range is added after the background is fetched, so mono backgrounds are requested by
        // the bare style name; the stereo branch adds it before.
        style += QStringLiteral(" Mono Min:**%1** Max:**%2** ").arg(bottom).arg(top);
        mOverlay ? FetchBars<tFactory::ScaledMeter>(barSize, style, ending, active, inactive)
                 : FetchBars<tFactory::MeterGradient>(barSize, style, ending, active, inactive);
    }
    // The factory's pictures are the same for every meter of a size and style, and so are their
    // pixmaps: one each, however many meters show them (turning one makes a new pixmap).
    QPixmap activePixmap = nSharedPixmaps::FromImage(active);
    QPixmap inactivePixmap = nSharedPixmaps::FromImage(inactive);
    if (horizontal)
    {
        cDrawingUtility::RotateByDegrees(activePixmap, 90);
        cDrawingUtility::RotateByDegrees(inactivePixmap, 90);
    }
    mBasicMeter->mActivePixmap = activePixmap;
    mBasicMeter->mInactivePixmap = inactivePixmap;
}

void cMeterWidget::paintEvent(QPaintEvent*)
{
    if (!mSetUp || mScalePixmap.isNull())
    {
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(rect(), mScalePixmap);
}

void cMeterWidget::resizeEvent(QResizeEvent* event)
{
    cMeterWidgetBase::resizeEvent(event);
    // Qt may resize the widget before Init, when there is no scale yet. Afterwards the levels are
    // converted again, because the old pixel counts belong to the old length.
    if (mSetUp)
    {
        SetScale();
        UpdateMeter();
    }
}
