#include "QtGUIComponents/qml/MeterItem.h"

#include "TouchScreen/Core/MeterHubDriver.h"

#include <QSGSimpleRectNode>

#include <algorithm>

namespace
{
// The node's children, in drawing order.
enum eChild
{
    BAR = 0,
    PEAK = 1,
};
} // namespace

MeterItem::MeterItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

MeterItem::~MeterItem() = default;

void MeterItem::setMeterHubDriver(cMeterHubDriver* driver)
{
    if (mHub.Set(this, driver))
    {
        emit meterHubDriverChanged();
    }
}

void MeterItem::setBarColour(const QColor& colour)
{
    mBarColour = colour;
    emit coloursChanged();
    update();
}

void MeterItem::setPeakColour(const QColor& colour)
{
    mPeakColour = colour;
    emit coloursChanged();
    update();
}

void MeterItem::setBackgroundColour(const QColor& colour)
{
    mBackgroundColour = colour;
    emit coloursChanged();
    update();
}

QSGNode* MeterItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* background = static_cast<QSGSimpleRectNode*>(old);
    if (background == nullptr)
    {
        background = new QSGSimpleRectNode();
        background->appendChildNode(new QSGSimpleRectNode());
        background->appendChildNode(new QSGSimpleRectNode());
    }
    const QRectF all = boundingRect();
    background->setRect(all);
    background->setColor(mBackgroundColour);
    // Read as the meter draws: a signalling driver gives its held pair, a silent one the live entry.
    const std::pair<float, float> fractions =
        mHub.mDriver != nullptr ? mHub.mDriver->FloatGainPeak() : std::pair<float, float>{0, 0};
    const qreal value = std::clamp(qreal(fractions.first), 0.0, 1.0);
    const qreal peak = std::clamp(qreal(fractions.second), 0.0, 1.0);
    auto* bar = static_cast<QSGSimpleRectNode*>(background->childAtIndex(BAR));
    bar->setRect(QRectF(all.left(), all.bottom() - all.height() * value, all.width(), all.height() * value));
    bar->setColor(mBarColour);
    auto* peakLine = static_cast<QSGSimpleRectNode*>(background->childAtIndex(PEAK));
    const qreal peakHeight = peak > 0 ? std::min(kPeakLineHeight, all.height()) : 0.0;
    peakLine->setRect(QRectF(all.left(), std::max(all.top(), all.bottom() - all.height() * peak), all.width(),
                             peakHeight));
    peakLine->setColor(mPeakColour);
    return background;
}
