/*
 * Sorts every property change into one of two costs. New readings and a changed source only ask
 * for a repaint, in which updatePaintNode hands the existing node a fresh level and peak. Whatever
 * the node takes in at construction (images, inversion, peak thickness, look) goes through
 * MarkDirty, and the next paint replaces the node. Style and size changes first pass through
 * updateTextures, which renders the images on the GUI thread, so the render thread finds them
 * ready.
 */
#include "QtGUIComponents/qml/MeterItem.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/qml/MeterNode.h"
#include "TouchScreen/Core/MeterHubLookup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>

#include <algorithm>

namespace
{
// Both style members start with this text. It stands for "no look chosen", and updateTextures
// renders nothing for it.
const QString kNoStyle = QStringLiteral("{}");

// The share of bottom..top that gain reaches; nothing on a scale of no height.
float FractionOf(GAIN gain, GAIN bottom, GAIN top)
{
    // Covers an upside-down scale as well as an empty one: std::clamp needs its lower bound not
    // above its upper, and the division below needs a height other than zero.
    if (top <= bottom)
    {
        return 0.0f;
    }
    // Both differences become float before the division, so an integral GAIN would lose nothing.
    // On a scale of 0 to 200, a gain of 50 gives 0.25, and 250 is clamped to 200 and gives 1.
    return float(std::clamp(gain, bottom, top) - bottom) / float(top - bottom);
}
} // namespace

MeterItem::MeterItem(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode and the item stays invisible.
    setFlag(ItemHasContents, true);
    updateTextures();
}

MeterItem::~MeterItem() = default;

// Rounds to whole pixels, for the images and for the node's texture key alike: an item of 12.4 by
// 200.3 gets images of 12 by 200.
QSize MeterItem::PixelSize() const
{
    return QSize(qRound(width()), qRound(height()));
}

// The flag outlives the call: it stays set until a paint that can draw takes it up, so several
// changes before one frame cost a single rebuild.
void MeterItem::MarkDirty()
{
    mDirty = true;
    update();
}

bool MeterItem::RenderLook(const QString& style, QImage& background, QImage& foreground) const
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(style.toLatin1(), &error);
    // Valid JSON that is no object names no meter either.
    if (error.error != QJsonParseError::NoError || !document.isObject())
    {
        const QString reason =
            error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not a JSON object");
        DEBUG_TRACE("JSON parse error: %s", qPrintable(reason));
        DEBUG_TRACE("Json: %s", qPrintable(style));
        return false;
    }
    // Both images come from the same object and differ only in "active": false draws the unlit
    // one, true the lit one. An "active" already in the style is overwritten.
    QJsonObject object = document.object();
    const QSize size = PixelSize();
    object.insert(QStringLiteral("active"), false);
    background = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::MeterJsonStyle>(
        size, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
    object.insert(QStringLiteral("active"), true);
    foreground = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::MeterJsonStyle>(
        size, QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
    return true;
}

void MeterItem::updateTextures()
{
    // An item has no size while it is being constructed or before its layout, so nothing can be
    // drawn yet. geometryChanged calls again once there is a size.
    if (width() <= 0 || height() <= 0)
    {
        return;
    }
    if (mStyle != kNoStyle)
    {
        if (!RenderLook(mStyle, mBackground, mForeground))
        {
            return;
        }
        if (!mUseAlt)
        {
            MarkDirty();
        }
    }
    // A look not shown never rebuilds the node.
    if (mAltStyle != kNoStyle && RenderLook(mAltStyle, mAltBackground, mAltForeground) && mUseAlt)
    {
        MarkDirty();
    }
}

// The node wants the thickness as a share of the height, so a fixed thickness must be scaled anew
// whenever the height changes: 2 on a height of 200 gives 0.01. The node takes the share only at
// construction, hence the rebuild.
void MeterItem::updatePeakThickness()
{
    if (height() <= 0)
    {
        return;
    }
    const float scaled = float(mPeakThickness / height());
    if (!qFuzzyCompare(scaled, mScaledPeakThickness))
    {
        mScaledPeakThickness = scaled;
        MarkDirty();
    }
}

void MeterItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    const bool widthChanged = newGeometry.width() != oldGeometry.width();
    const bool heightChanged = newGeometry.height() != oldGeometry.height();
    // A mere move needs no new images, as updatePaintNode passes the current rectangle to the node
    // anyway. The peak's share depends on the height alone.
    if (widthChanged || heightChanged)
    {
        updateTextures();
    }
    if (heightChanged)
    {
        updatePeakThickness();
    }
}

void MeterItem::setPeakThickness(float thickness)
{
    if (qFuzzyCompare(thickness, mPeakThickness))
    {
        return;
    }
    mPeakThickness = thickness;
    emit peakThicknessChanged(thickness);
    updatePeakThickness();
}

void MeterItem::setInverted(bool inverted)
{
    if (inverted == mInverted)
    {
        return;
    }
    mInverted = inverted;
    emit invertedChanged(inverted);
    MarkDirty();
}

void MeterItem::setStyle(const QString& style)
{
    if (style == mStyle)
    {
        return;
    }
    mStyle = style;
    emit styleChanged();
    updateTextures();
}

void MeterItem::setAltStyle(const QString& style)
{
    if (style == mAltStyle)
    {
        return;
    }
    mAltStyle = style;
    emit altStyleChanged();
    updateTextures();
}

void MeterItem::setDriver(cQtSignalSlotMeterDriver* driver)
{
    if (driver == mDriver)
    {
        return;
    }
    // The old source must be cut off first, or its readings would go on asking for paints.
    // Disconnecting a connection that was never made does nothing.
    QObject::disconnect(mDriverConnection);
    mDriver = driver;
    if (driver != nullptr)
    {
        mDriverConnection =
            connect(driver, &cQtSignalSlotMeterDriver::MeterValuesChanged1, this, &QQuickItem::update);
    }
    emit driverChanged(driver);
    update();
}

void MeterItem::setRtaDriver(cRTABand* band)
{
    if (band == mRtaDriver)
    {
        return;
    }
    QObject::disconnect(mRtaConnection);
    mRtaDriver = band;
    if (band != nullptr)
    {
        mRtaConnection = connect(band, &cRTABand::valueChanged, this, &QQuickItem::update);
    }
    emit rtaDriverChanged(band);
    update();
}

void MeterItem::setMeterHubDriver(cMeterHubDriver* driver)
{
    if (driver == mMeterHubDriver)
    {
        return;
    }
    QObject::disconnect(mHubConnection);
    mMeterHubDriver = driver;
    // The signal comes from the lookup, not from the driver, so this connection can outlive the
    // driver. HubMeteringProcessed therefore checks the pointer again.
    if (driver != nullptr)
    {
        mHubConnection = connect(driver->GetLookup(), &cMeterHubLookup::meteringProcessed, this,
                                 &MeterItem::HubMeteringProcessed);
    }
    emit meterHubDriverChanged();
    update();
}

// Compares with the pair last painted, not the one last reported, so a change that has not reached
// the screen yet keeps asking. The painted pair starts at -1, -1, outside the 0 to 1 range, so the
// first real reading counts as a change.
void MeterItem::HubMeteringProcessed()
{
    if (mMeterHubDriver != nullptr && mMeterHubDriver->FloatGainPeak() != mPaintedHubPair)
    {
        update();
    }
}

void MeterItem::setPersistTextures(bool persist)
{
    if (persist == mPersistTextures)
    {
        return;
    }
    mPersistTextures = persist;
    emit persistTexturesChanged(persist);
    // Letting go of persistence keeps the node and its pair as they are.
    if (persist)
    {
        MarkDirty();
    }
}

// updateTextures renders the alternative look even while it is hidden, so switching needs only a
// new node and no new images.
void MeterItem::setUseAlt(bool useAlt)
{
    if (useAlt == mUseAlt)
    {
        return;
    }
    mUseAlt = useAlt;
    emit useAltChanged(useAlt);
    MarkDirty();
}

void MeterItem::setHideAllExceptPeak(bool hide)
{
    if (hide == mHideAllExceptPeak)
    {
        return;
    }
    mHideAllExceptPeak = hide;
    emit hideAllExceptPeakChanged();
    MarkDirty();
}

void MeterItem::setRTAStyle(bool rtaStyle)
{
    if (rtaStyle == mRtaStyle)
    {
        return;
    }
    mRtaStyle = rtaStyle;
    emit rtaStyleChanged();
    MarkDirty();
}

bool MeterItem::HasImages() const
{
    // Every missing image is named, not only the first.
    bool all = true;
    if (mBackground.isNull())
    {
        DEBUG_TRACE("mBackground is missing (Size: %fx%f, mStyle: %s)", width(), height(), qPrintable(mStyle));
        all = false;
    }
    if (mForeground.isNull())
    {
        DEBUG_TRACE("mForeground is missing (Size: %fx%f, mStyle: %s)", width(), height(), qPrintable(mStyle));
        all = false;
    }
    if (mUseAlt && mAltBackground.isNull())
    {
        DEBUG_TRACE("mAltBackground is missing (Size: %fx%f, mStyle: %s)", width(), height(), qPrintable(mStyle));
        all = false;
    }
    if (mUseAlt && mAltForeground.isNull())
    {
        DEBUG_TRACE("mAltForeground is missing (Size: %fx%f, mStyle: %s)", width(), height(), qPrintable(mStyle));
        all = false;
    }
    return all;
}

// Needs at least one source: the RTA band is used unchecked when the other two are absent, and
// updatePaintNode makes sure of that beforehand. The hub's pair is remembered here for
// HubMeteringProcessed to compare with.
std::pair<float, float> MeterItem::LevelAndPeak()
{
    if (mMeterHubDriver != nullptr)
    {
        mPaintedHubPair = mMeterHubDriver->FloatGainPeak();
        return mPaintedHubPair;
    }
    if (mDriver != nullptr)
    {
        return {mDriver->FractionOf(mDriver->GetGainValue()), mDriver->FractionOf(mDriver->GetGainPeak())};
    }
    const GAIN bottom = mRtaDriver->GetBottomOfMeter();
    const GAIN top = mRtaDriver->GetTopOfMeter();
    return {FractionOf(mRtaDriver->GetRMS(), bottom, top), FractionOf(mRtaDriver->GetMax(), bottom, top)};
}

QSGNode* MeterItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<MeterNode*>(old);
    const bool hasSource = mMeterHubDriver != nullptr || mDriver != nullptr || mRtaDriver != nullptr;
    // With nothing to draw, the old node is deleted here and null returned, so the scene graph
    // keeps no stale meter. A pending mDirty is left for a later paint.
    if (width() <= 0 || height() <= 0 || !hasSource || !HasImages())
    {
        delete node;
        return nullptr;
    }
    if (mDirty)
    {
        delete node;
        node = nullptr;
        mDirty = false;
    }
    if (node == nullptr)
    {
        // The last argument makes the node opaque unless an RTA band is attached; a meter with a
        // band is blended over what lies behind it.
        node = new MeterNode(PixelSize(), mUseAlt ? mAltStyle : mStyle, window(),
                             mUseAlt ? mAltBackground : mBackground, mUseAlt ? mAltForeground : mForeground,
                             mScaledPeakThickness, mInverted, mPersistTextures, mRtaStyle, mHideAllExceptPeak,
                             mRtaDriver == nullptr);
    }
    node->setRect(boundingRect());
    const std::pair<float, float> levelAndPeak = LevelAndPeak();
    node->setMeterValue(levelAndPeak.first, levelAndPeak.second);
    return node;
}
