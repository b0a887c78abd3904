/*
 * Keeps a pixel scale for each axis of the EQ graph and converts between pixels and frequency or
 * gain words with them. Resize and the range setters store their values first and then rebuild the
 * affected axis, so the conversions and the per-column tables work from the stored size and range.
 * The overloads that take a curve hold its handle to the curve's own limits before they use the
 * plain conversion.
 */
#include "QtGUIComponents/qml/PEQGraph.h"

#include "QtGUIComponents/Widgets/CurveData.h"

#include "AES-Standards/GainConvert.h"

#include <QSize>

namespace
{
// Pi to ten significant digits, as the engine's own graphs take it.
constexpr double kPi = 3.141592654;
} // namespace

cPEQGraph::cPEQGraph() : mMinFreqWord(FreqToUWORD(20.0)), mMaxFreqWord(FreqToUWORD(20000.0)) {}

cPEQGraph::~cPEQGraph() = default;

void cPEQGraph::SetGainRange(signed char minDB, signed char maxDB)
{
    mMinGain = minDB;
    mMaxGain = maxDB;
    UpdateYAxis();
}

void cPEQGraph::UpdateYAxis()
{
    const int span = int(mMaxGain) - int(mMinGain);
    mPixelsPerDB = span != 0 ? double(mHeight) / double(span) : 0.0;
}

void cPEQGraph::SetFreqRange(unsigned short minWord, unsigned short maxWord)
{
    mMinFreqWord = minWord;
    mMaxFreqWord = maxWord;
    mMinFreq = UWORDToFreq(minWord);
    mMaxFreq = UWORDToFreq(maxWord);
    UpdateXAxis();
}

void cPEQGraph::UpdateXAxis()
{
    const int width = mWidth;
    // The tables go before the width test, so a graph of width 0 hands out null instead of tables
    // of the old width.
    mOmega.reset();
    mOmegaSquared.reset();
    if (width == 0)
    {
        return;
    }
    mOmega.reset(new double[size_t(width)]);
    mOmegaSquared.reset(new double[size_t(width)]);
    for (int i = 0; i < width; ++i)
    {
        const UWORD word = GetFreqFromGraphPos(UWORD(i));
        const double omega = 2.0 * UWORDToFreq(word) * kPi;
        mOmega[size_t(i)] = omega;
        mOmegaSquared[size_t(i)] = omega * omega;
    }
}

void cPEQGraph::Resize(const QSize& size)
{
    if (UWORD(size.width()) == mWidth)
    {
        return;
    }
    mWidth = UWORD(size.width());
    mHeight = UWORD(size.height());
    UpdateYAxis();
    UpdateXAxis();
}

UWORD cPEQGraph::GetFreqFromGraphPos(unsigned short x) const
{
    const int width = mWidth;
    const int minWord = mMinFreqWord;
    if (width == 0)
    {
        return UWORD(minWord);
    }
    // Multiplying before the integer division keeps the precision: words 1000 to 5000 over 400
    // columns give 1000 + 4000 * 100 / 400 = 2000 at x 100.
    return UWORD(minWord + ((int(mMaxFreqWord) - minWord) * int(x)) / width);
}

UWORD cPEQGraph::GetFreqFromGraphPos(const cCurveData* curve) const
{
    const int x = UWORD(curve->mHandleX);
    // At or past a limit the curve's exact word is returned, not one rounded through a pixel.
    if (x <= curve->mFreqMinX)
    {
        return curve->mFreqMin;
    }
    if (x >= curve->mFreqMaxX)
    {
        return curve->mFreqMax;
    }
    return GetFreqFromGraphPos(UWORD(x));
}

float cPEQGraph::GetGraphPosFromFreq(unsigned short word) const
{
    const int minWord = mMinFreqWord;
    const int span = int(mMaxFreqWord) - minWord;
    if (span == 0)
    {
        return 0.0f;
    }
    return float(int(mWidth) * (int(word) - minWord)) / float(span);
}

float cPEQGraph::YOrigin() const
{
    return float(double(mMaxGain) * mPixelsPerDB);
}

float cPEQGraph::GetGraphPosFromGain(double dB) const
{
    return GainToY(dB, double(mMaxGain), mPixelsPerDB);
}

double cPEQGraph::GetGainFromGraphPos(unsigned short y) const
{
    const double pixelsPerDB = mPixelsPerDB;
    if (pixelsPerDB == 0.0)
    {
        return double(mMaxGain) * 256.0;
    }
    // Gain words count 256 to the dB: with 15 dB at the top and 10 pixels per dB, row 30 gives 12
    // dB, or 3072.
    return (double(mMaxGain) - double(y) / pixelsPerDB) * 256.0;
}

double cPEQGraph::GetGainFromGraphPos(const cCurveData* curve) const
{
    const int y = UWORD(curve->mHandleY);
    if (y <= curve->mGainMaxY)
    {
        return curve->mGainMax * 256.0;
    }
    if (y >= curve->mGainMinY)
    {
        return curve->mGainMin * 256.0;
    }
    return GetGainFromGraphPos(UWORD(y));
}
