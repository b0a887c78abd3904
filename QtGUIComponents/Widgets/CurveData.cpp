/*
 * Holds one curve's sampled response and places its handle and limits in the graph's pixels. A new
 * graph width starts in SetPixelWidth, which flattens the response, maps the limits and the
 * handle, and then requests a calculation; EvaluateSections fills the arrays with the real
 * response.
 */
#include "QtGUIComponents/Widgets/CurveData.h"

#include "QtGUIComponents/Widgets/ParametricWidgetBase.h"
#include "QtGUIComponents/qml/PEQGraph.h"

#include <cmath>

cCurveData::cCurveData(cParametricWidgetBase* widget) : mWidget(widget) {}

cCurveData::~cCurveData() = default;

void cCurveData::SetPixelWidth(const cPEQGraph* graph)
{
    mColumns = graph->GetWidth();
    // Without columns both arrays become null, and the loop below does not run.
    mResponseDB.reset(mColumns > 0 ? new double[size_t(mColumns)] : nullptr);
    mResponseY.reset(mColumns > 0 ? new float[size_t(mColumns)] : nullptr);
    const float zeroY = float(int(graph->GetGraphPosFromGain(0.0)));
    for (int i = 0; i < mColumns; ++i)
    {
        mResponseDB[size_t(i)] = 0.0;
        mResponseY[size_t(i)] = zeroY;
    }
    // The limits must be mapped first, since SanitiseCoords clamps the handle against them.
    SetRangeCoords();
    {
        // The inner block releases the mutex before the widget is called below.
        QMutexLocker handle(&mHandleMutex);
        mHandleX = int(graph->GetGraphPosFromFreq(mFreq));
        // Gain is stored in steps of 1/256 dB, so 1536 means 6 dB.
        mHandleY = int(graph->GetGraphPosFromGain(double(mGain) / 256.0));
        SanitiseCoords();
    }
    mPixelWidthSet = true;
    mWidget->RequestSPlaneCalculation(this);
}

void cCurveData::SetRange(UWORD freqMin, UWORD freqMax, SWORD gainMin, SWORD gainMax)
{
    SetFreqRange(freqMin, freqMax);
    SetGainRange(gainMin, gainMax);
}

// Stores the limits alone; their pixel positions follow at the next SetFreqRangeCoords, whereas
// SetGainRange maps its own at once.
void cCurveData::SetFreqRange(UWORD freqMin, UWORD freqMax)
{
    QMutexLocker range(&mRangeMutex);
    mFreqMin = freqMin;
    mFreqMax = freqMax;
}

void cCurveData::SetFreqRangeCoords()
{
    mFreqMinX = SWORD(int(mWidget->GetGraphPosFromFreq(mFreqMin)));
    mFreqMaxX = SWORD(int(mWidget->GetGraphPosFromFreq(mFreqMax)));
}

void cCurveData::SetGainRange(SWORD gainMin, SWORD gainMax)
{
    mGainMin = double(gainMin) / 256.0;
    mGainMax = double(gainMax) / 256.0;
    SetGainRangeCoords();
}

void cCurveData::SetGainRangeCoords()
{
    mGainMaxY = SWORD(int(mWidget->GetGraphPosFromGain(mGainMax)));
    mGainMinY = SWORD(int(mWidget->GetGraphPosFromGain(mGainMin)));
}

void cCurveData::SetRangeCoords()
{
    SetFreqRangeCoords();
    SetGainRangeCoords();
}

void cCurveData::SanitiseCoords()
{
    if (mHandleX > mFreqMaxX)
    {
        mHandleX = int(mFreqMaxX);
    }
    else if (mHandleX < mFreqMinX)
    {
        mHandleX = int(mFreqMinX);
    }
    // The gain axis points down: the upper limit has the smaller y.
    if (mHandleY > mGainMinY)
    {
        mHandleY = int(mGainMinY);
    }
    else if (mHandleY < mGainMaxY)
    {
        mHandleY = int(mGainMaxY);
    }
}

void cCurveData::SetColour(QColor colour)
{
    mColour = colour;
    mWidget->update();
}

void cCurveData::EvaluateSections(const cPEQGraph* graph, const sSPlaneSection* sections, int count)
{
    const double* const omega = graph->GetAngularFrequencies();
    const double* const omegaSquared = graph->GetSquaredAngularFrequencies();
    // The graph's width may differ from that of the arrays, so the smaller one keeps both in
    // bounds.
    const int columns = std::min<int>(mColumns, graph->GetWidth());
    if (omega == nullptr || omegaSquared == nullptr || columns <= 0)
    {
        return;
    }
    const double maxGain = graph->GetMaxGain();
    const double pixelsPerDB = graph->GetPixelsPerDB();
    for (int i = 0; i < columns; ++i)
    {
        const double w = omega[i];
        const double w2 = omegaSquared[i];
        // |H|^2 as the quotient of the products of the sections' squared magnitudes: one logarithm a column.
        double numerator = 1.0;
        double denominator = 1.0;
        for (int s = 0; s < count; ++s)
        {
            const sSPlaneSection& section = sections[s];
            // At s = jw, s^2 is -w^2: the even coefficients form the real part and the middle one
            // the imaginary part.
            const double nr = section.mB0 - section.mB2 * w2;
            const double ni = section.mB1 * w;
            const double dr = section.mA0 - section.mA2 * w2;
            const double di = section.mA1 * w;
            numerator *= nr * nr + ni * ni;
            denominator *= dr * dr + di * di;
        }
        // The factor is 10, not 20, because the magnitudes are already squared: a quotient of 4
        // gives about 6 dB. A zero numerator would give minus infinity, so the fixed floor is
        // stored. With no sections the quotient is 1, a flat 0 dB.
        const double dB = numerator == 0.0 ? kSilenceDB : 10.0 * std::log10(numerator / denominator);
        mResponseDB[size_t(i)] = dB;
        mResponseY[size_t(i)] = cPEQGraph::GainToY(dB, maxGain, pixelsPerDB);
    }
}
