/*
 * Splits meter changes into cheap and costly ones. A new level, or a new source of levels, only
 * asks for a repaint, and updatePaintNode writes the state into the node it already has. A change
 * of picture, step ratio, orientation or direction goes through Rebuild, whose mDirty flag makes
 * the next paint delete the node and construct another, because the node takes those values at
 * construction. With no source of levels, a picture missing or no area to fill, there is no node
 * at all.
 */
#include "QtGUIComponents/qml/SteppedMeterItem.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/GraphicsFactoryInterface.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"
#include "QtGUIComponents/qml/SteppedMeterDriver.h"
#include "QtGUIComponents/qml/SteppedMeterNode.h"

#include <QQuickWindow>
#include <QRegularExpression>
#include <QtGlobal>

#include <cmath>

namespace
{
constexpr int kLargestPicture = 4096;
} // namespace

SteppedMeterItem::SteppedMeterItem(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode.
    setFlag(ItemHasContents, true);
    connect(this, &QQuickItem::widthChanged, this, [this] {
        update();
        updateScaledStep();
    });
    connect(this, &QQuickItem::heightChanged, this, [this] {
        update();
        updateScaledStep();
    });
    connect(this, &QQuickItem::windowChanged, this, &QQuickItem::update);
    updateTextures();
}

SteppedMeterItem::~SteppedMeterItem() = default;

QImage SteppedMeterItem::Picture(const QString& source)
{
    static const QString kFactory = QStringLiteral("image://graphicsfactory/");
    if (source.startsWith(kFactory))
    {
        // The factory paints the style at the size it names; a source without one gets no picture.
        const QString style = source.mid(kFactory.size());
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Size:(\\d+)x(\\d+)")).match(style);
        // A source ending in "Size:20x300" gives 20 by 300; toInt returns 0 for digits beyond
        // int's range, which the check below refuses like a missing size.
        const int width = size.hasMatch() ? size.captured(1).toInt() : 0;
        const int height = size.hasMatch() ? size.captured(2).toInt() : 0;
        // No meter is larger than a screen.
        if (width < 1 || height < 1 || width > kLargestPicture || height > kLargestPicture)
        {
            DEBUG_ERR_TRACE("Stepped meter picture \"%s\" names no size it can be painted at", qPrintable(style));
            return QImage();
        }
        return cGraphicsFactoryInterface<cProjectGraphicsFactory>::GetImage<cProjectGraphicsFactory::SteppedMeterFace>(
            QSize(width, height), style);
    }
    // "qrc:/South/..." names the resource ":/South/..."; the factory reads nothing outside the
    // program's resources.
    return cGraphicsFactoryInterface<cProjectGraphicsFactory>::GetImage<cProjectGraphicsFactory::ImageFromFile>(
        QSize(1, 1), source.mid(3));
}

void SteppedMeterItem::Rebuild()
{
    mDirty = true;
    update();
}

void SteppedMeterItem::updateTextures()
{
    // Sources are set one at a time, so the first setter stops here and the second loads both
    // pictures.
    if (mBackgroundSource.isEmpty() || mForegroundSource.isEmpty())
    {
        return;
    }
    mBackground = Picture(mBackgroundSource);
    mForeground = Picture(mForegroundSource);
    // The background alone sets the item's size; a change of size recomputes the scaled step
    // through the handlers made in the constructor. A null picture is 0 by 0 and so leaves nothing
    // to paint.
    setSize(QSizeF(mBackground.width(), mBackground.height()));
    Rebuild();
}

void SteppedMeterItem::updateScaledStep()
{
    const qreal length = mHorizontal ? width() : height();
    if (length <= 0.0)
    {
        return;
    }
    // The step as a fraction of the meter's length: 10 on a length of 200 gives 0.05.
    const float candidate = mStep / float(length);
    if (qFuzzyCompare(candidate, mScaledStep))
    {
        return;
    }
    mScaledStep = candidate;
    Rebuild();
}

void SteppedMeterItem::setBackgroundSource(const QString& source)
{
    if (source == mBackgroundSource)
    {
        return;
    }
    mBackgroundSource = source;
    emit backgroundSourceChanged();
    updateTextures();
}

void SteppedMeterItem::setForegroundSource(const QString& source)
{
    if (source == mForegroundSource)
    {
        return;
    }
    mForegroundSource = source;
    emit foregroundSourceChanged();
    updateTextures();
}

void SteppedMeterItem::setAdaptor(cSteppedMeterAdaptor* adaptor)
{
    if (adaptor == mAdaptor.data())
    {
        return;
    }
    QObject::disconnect(mAdaptorConnection);
    mAdaptor = adaptor;
    if (adaptor != nullptr)
    {
        // The signal's state is dropped: update() only marks the item, so several announcements
        // before a frame cost one paint, which reads the latest state.
        mAdaptorConnection = connect(adaptor, &cSteppedMeterAdaptor::meterStateChanged, this, &QQuickItem::update);
    }
    emit adaptorChanged(adaptor);
    update();
}

void SteppedMeterItem::setDriver(cSteppedMeterDriver* driver)
{
    if (driver == mDriver.data())
    {
        return;
    }
    QObject::disconnect(mDriverConnection);
    mDriver = driver;
    if (driver != nullptr)
    {
        mDriverConnection = connect(driver, &cSteppedMeterDriver::meterStateChanged, this, &QQuickItem::update);
    }
    emit driverChanged(driver);
    update();
}

void SteppedMeterItem::setStep(float step)
{
    if (qFuzzyCompare(step, mStep))
    {
        return;
    }
    mStep = step;
    emit stepChanged(step);
    updateScaledStep();
    Rebuild();
}

void SteppedMeterItem::setHorizontal(bool horizontal)
{
    if (horizontal == mHorizontal)
    {
        return;
    }
    mHorizontal = horizontal;
    emit horizontalChanged(horizontal);
    // The ratio now divides by the other side: on an item 20 wide and 300 high, turning horizontal
    // takes a step of 10 from 0.033 to 0.5.
    updateScaledStep();
    // On a square item the ratio stays the same, so the new orientation needs its own Rebuild.
    Rebuild();
}

void SteppedMeterItem::setInverted(bool inverted)
{
    if (inverted == mInverted)
    {
        return;
    }
    mInverted = inverted;
    emit invertedChanged(inverted);
    Rebuild();
}

QSGNode* SteppedMeterItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<SteppedMeterNode*>(oldNode);
    if (width() <= 0.0 || height() <= 0.0)
    {
        // The old node belongs to this call: returning null without deleting it would leak it.
        delete node;
        return nullptr;
    }
    bool missing = false;
    if (mDriver.isNull() && mAdaptor.isNull())
    {
        // Usually a binding yet to come.
        DEBUG_NOTIF_TRACE("mDriver / mAdaptor is missing");
        missing = true;
    }
    if (mBackground.isNull())
    {
        DEBUG_ERR_TRACE("mBackground is missing (Size: %fx%f, mStyle: %s)", width(), height(),
                    qPrintable(mBackgroundSource));
        missing = true;
    }
    if (mForeground.isNull())
    {
        DEBUG_ERR_TRACE("mForeground is missing (Size: %fx%f, mStyle: %s)", width(), height(),
                    qPrintable(mForegroundSource));
        missing = true;
    }
    if (missing)
    {
        delete node;
        return nullptr;
    }
    if (mDirty)
    {
        delete node;
        node = nullptr;
        // The flag is cleared only here; an early return leaves it set, at no cost, as the next
        // node is built from the current members anyway.
        mDirty = false;
    }
    if (node == nullptr)
    {
        const QSize size(qRound(width()), qRound(height()));
        node = new SteppedMeterNode(size, QStringLiteral("%1:%2").arg(mBackgroundSource, mForegroundSource), window(),
                                    mBackground, mForeground, mScaledStep, mHorizontal, mInverted);
    }
    node->setRect(boundingRect());
    // A driver wins when both sources are set; with neither, the call has already returned above.
    const cMeterState state = !mDriver.isNull() ? mDriver->meterState() : mAdaptor->meterState();
    node->setMeterValue(state.litPips, state.litPeak);
    return node;
}
