#include "Common/TouchScreen/Dynamics/DynamicsDynEQWidget.h"

#include "JVNet/Core/Trace.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include <cmath>

namespace
{
// The largest cut or boost a band draws, in dB, at ratio value 1.
constexpr double kFullCutBoostdB = 16.0;
} // namespace

void cDynamicsDynEQWidget::cFrequencyForwarder::FrequencyDraged(int band, UWORD freq)
{
    if (mGraph->mDriver != nullptr && band >= 0 && band < ZEZOVU_DYN_EQ_BAND_COUNT)
    {
        mGraph->mDriver->DynEQFrequencyDragged(eZezovuDynEQBandSubType(band), freq);
    }
}

cDynamicsDynEQWidget::cDynamicsDynEQWidget(iDynamicsDynEQGraphDriver* driver, const char* meterName,
                                           const sGraphStyleData* style,
                                           const sGainFreqGraphLineDataWithLegend* lineData, QWidget* parent)
    : cDynEQWidget(&mForwarder, meterName, DYNEQ_MODE_STANDARD, style, lineData, parent), mDriver(driver),
      mForwarder(this)
{
}

void cDynamicsDynEQWidget::SetRatioG(int band, double ratio, UBYTE step)
{
    if (band < 0 || band >= ZEZOVU_DYN_EQ_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Band out of range! DynEQBand: %d", band);
        return;
    }
    mCutBoost[band] = step;
    cDynEQWidget::SetRatioG(band, ratio);
}

void cDynamicsDynEQWidget::SetEQTypeAndQ(int band, eZezovuDynEQBandType type, int q)
{
    cDynEQWidget::SetEQTypeAndQ(band, cDynEQBand::eDynEQBandType(type), q);
}

UBYTE cDynamicsDynEQWidget::GetCutBoostStep(int band) const
{
    return band >= 0 && band < ZEZOVU_DYN_EQ_BAND_COUNT ? mCutBoost[band] : 0;
}

void cDynamicsDynEQWidget::SetDragModeIsGain(bool gain)
{
    mDragModeIsGain = gain;
    RequestRepaint();
}

void cDynamicsDynEQWidget::SetDrawDragPoints(bool draw)
{
    mDrawDragPoints = draw;
    RequestRepaint();
}

void cDynamicsDynEQWidget::SelectBand(cDynEQBand* band)
{
    cDynEQWidget::SelectBand(band);
    if (band == nullptr)
    {
        return;
    }
    mLastTouchedBand = band->GetBandIndex();
    if (mDriver == nullptr)
    {
        return;
    }
    const auto which = eZezovuDynEQBandSubType(mLastTouchedBand);
    if (mDragModeIsGain)
    {
        mDriver->DynEQCutBoostDragpointActive(which);
    }
    else
    {
        mDriver->DynEQFrequencyDragpointActive(which);
    }
}

void cDynamicsDynEQWidget::SelectTFTBand(int band)
{
    if (band < 0 || band >= ZEZOVU_DYN_EQ_BAND_COUNT)
    {
        DEBUG_ERR_TRACE("Band out of range! DynEQBand: %d", band);
        return;
    }
    mTFTBand = band;
    RequestRepaint();
}

void cDynamicsDynEQWidget::DeSelectTFTBand()
{
    mTFTBand = kNoBand;
    RequestRepaint();
}

UBYTE cDynamicsDynEQWidget::CutBoostStepAt(double y) const
{
    const double gain = GetGainFromGraphPos(y);
    const double wanted = std::max(-1.0, std::min(1.0, gain / kFullCutBoostdB));
    // The driver knows the ratio of each step; try them all and keep the nearest.
    UBYTE best = 54;
    double bestDistance = 2.0;
    for (int c = 0; c < kCutBoostSteps; ++c)
    {
        const double distance = std::fabs(mDriver->DynEQGetRatioForCutBoost(SBYTE(c)) - wanted);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = UBYTE(c);
        }
    }
    return best;
}

void cDynamicsDynEQWidget::Begin(QPoint point)
{
    if (!mDrawDragPoints)
    {
        return;
    }
    BeginGesture(point);
    cDynEQBand* const touched = GetSelectedBand();
    mDragging = touched != nullptr;
    if (touched != nullptr)
    {
        // Touching the selected band again is a touch all the same.
        SelectBand(touched);
    }
}

void cDynamicsDynEQWidget::Drag(QPoint point)
{
    if (!mDragging || !mDrawDragPoints)
    {
        return;
    }
    if (!mDragModeIsGain)
    {
        UpdateGesture(point);
        return;
    }
    cDynEQBand* const band = GetSelectedBand();
    if (band == nullptr || mDriver == nullptr)
    {
        return;
    }
    const UBYTE step = CutBoostStepAt(point.y());
    if (step != mCutBoost[band->GetBandIndex()])
    {
        mDriver->DynEQCutBoostDragged(eZezovuDynEQBandSubType(band->GetBandIndex()), step);
    }
}

void cDynamicsDynEQWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        Begin(event->pos());
    }
    event->accept();
}

void cDynamicsDynEQWidget::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) != 0)
    {
        Drag(event->pos());
    }
    event->accept();
}

void cDynamicsDynEQWidget::mouseReleaseEvent(QMouseEvent* event)
{
    mDragging = false;
    event->accept();
}

bool cDynamicsDynEQWidget::touchEvent(QTouchEvent* event)
{
    const QList<QTouchEvent::TouchPoint>& points = event->touchPoints();
    if (points.isEmpty())
    {
        return false;
    }
    const QPoint point = points.first().pos().toPoint();
    switch (event->type())
    {
    case QEvent::TouchBegin:
        Begin(point);
        break;
    case QEvent::TouchUpdate:
        Drag(point);
        break;
    default:
        mDragging = false;
        break;
    }
    event->accept();
    return true;
}

void cDynamicsDynEQWidget::paintEvent(QPaintEvent* event)
{
    cDynEQWidget::paintEvent(event);
    cDynEQBand* const held = mTFTBand >= 0 ? GetBand(mTFTBand) : nullptr;
    if (held == nullptr)
    {
        return;
    }
    QPainter painter(this);
    painter.setPen(QPen(QColor(255, 255, 255), 2));
    painter.drawRect(held->GetRect().adjusted(-2, -2, 2, 2));
}
