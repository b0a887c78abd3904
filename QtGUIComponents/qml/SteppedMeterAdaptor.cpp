#include "QtGUIComponents/qml/SteppedMeterAdaptor.h"

#include "JVNet/Core/Types.h"
#include "TouchScreen/Core/MeterHubDriver.h"

#include <QSGSimpleRectNode>

cSteppedMeterAdaptor::cSteppedMeterAdaptor(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

cSteppedMeterAdaptor::~cSteppedMeterAdaptor() = default;

void cSteppedMeterAdaptor::setHubDriver(cMeterHubDriver* driver)
{
    if (mHub.Set(this, driver))
    {
        emit hubDriverChanged();
    }
}

void cSteppedMeterAdaptor::setGainThresholds(const QList<int>& thresholds)
{
    mThresholds = thresholds;
    emit gainThresholdsChanged();
    update();
}

void cSteppedMeterAdaptor::setLitColour(const QColor& colour)
{
    mLitColour = colour;
    emit coloursChanged();
    update();
}

void cSteppedMeterAdaptor::setUnlitColour(const QColor& colour)
{
    mUnlitColour = colour;
    emit coloursChanged();
    update();
}

int cSteppedMeterAdaptor::LitSteps(int value) const
{
    int lit = 0;
    while (lit < mThresholds.size() && value >= mThresholds[lit])
    {
        ++lit;
    }
    return lit;
}

int cSteppedMeterAdaptor::PeakStep(int peak) const
{
    return LitSteps(peak) - 1;
}

QSGNode* cSteppedMeterAdaptor::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    QSGNode* root = old != nullptr ? old : new QSGNode();
    const int steps = mThresholds.size();
    while (root->childCount() > steps)
    {
        QSGNode* const last = root->lastChild();
        root->removeChildNode(last);
        delete last;
    }
    while (root->childCount() < steps)
    {
        root->appendChildNode(new QSGSimpleRectNode());
    }
    if (steps == 0)
    {
        return root;
    }
    // Read as the meter draws: value in the low half, peak in the high half.
    const ULONG word = mHub.mDriver != nullptr ? mHub.mDriver->GainPeak() : ULONG(0x80018001u);
    const int lit = LitSteps(GAIN(UWORD(word & 0xFFFF)));
    const int peakStep = PeakStep(GAIN(UWORD(word >> 16)));
    const QRectF all = boundingRect();
    const qreal pitch = all.height() / steps;
    for (int step = 0; step < steps; ++step)
    {
        auto* lamp = static_cast<QSGSimpleRectNode*>(root->childAtIndex(step));
        const qreal bottom = all.bottom() - pitch * step;
        lamp->setRect(QRectF(all.left(), bottom - pitch + kStepGap, all.width(), std::max(0.0, pitch - kStepGap)));
        lamp->setColor(step < lit || step == peakStep ? mLitColour : mUnlitColour);
    }
    return root;
}
