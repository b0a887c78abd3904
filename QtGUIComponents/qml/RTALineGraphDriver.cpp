/*
 * Turns frames of RTA band levels into four painter paths scaled to the item's size. A signal from
 * the RTA manager leads to NewMeterData, which fetches the latest frame and hands it to
 * BuildPaths; this maps levels and band frequencies to pixels and replaces the paths. Size and
 * gain range changes only refresh the shared pixels-per-dB factor, so curves already built keep
 * their old scale until the next frame.
 */
#include "QtGUIComponents/qml/RTALineGraphDriver.h"

#include "Common/RTAProcessedMeterData.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "AES-Standards/GainConvert.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"

#include <QPainterPath>
#include <QtGlobal>

#include <cmath>

// The default frequencies are declared before the two words, so they already hold 20 and 20000
// when FreqToUWORD reads them here.
cRTALineGraphDriver::cRTALineGraphDriver(QQuickItem* parent)
    : QQuickItem(parent),
      mAveragePath(new QPainterPathWrapper(this)),
      mAverageFillPath(new QPainterPathWrapper(this)),
      mPeakPath(new QPainterPathWrapper(this)),
      mMaximumPath(new QPainterPathWrapper(this)),
      mMinFrequencyWord(FreqToUWORD(mMinFrequency)),
      mMaxFrequencyWord(FreqToUWORD(mMaxFrequency))
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cUIRTAControlManager* const meters = holder != nullptr ? holder->GetRTAMeters() : nullptr)
    {
        connect(meters, &cUIRTAControlManager::RTAMeterDataUpdated, this, &cRTALineGraphDriver::NewMeterData);
    }
    connect(this, &QQuickItem::widthChanged, this, &cRTALineGraphDriver::UpdateSizes);
    connect(this, &QQuickItem::heightChanged, this, &cRTALineGraphDriver::UpdateSizes);
}

QPainterPathWrapperBase* cRTALineGraphDriver::averagePath() const
{
    return mAveragePath;
}

QPainterPathWrapperBase* cRTALineGraphDriver::averageFillPath() const
{
    return mAverageFillPath;
}

QPainterPathWrapperBase* cRTALineGraphDriver::peakPath() const
{
    return mPeakPath;
}

QPainterPathWrapperBase* cRTALineGraphDriver::maximumPath() const
{
    return mMaximumPath;
}

void cRTALineGraphDriver::UpdateSizes()
{
    // With the default range of -60 to 18, a height of 390 gives 390 / 78 = 5 pixels per dB. An
    // empty range divides by zero, which HasDrawableRange catches before anything is drawn.
    mPixelsPerDB = height() / (mMaxGain - mMinGain);
}

void cRTALineGraphDriver::setMinGain(double gain)
{
    if (qFuzzyCompare(gain, mMinGain))
    {
        return;
    }
    mMinGain = gain;
    UpdateSizes();
    emit minGainChanged();
}

void cRTALineGraphDriver::setMaxGain(double gain)
{
    if (qFuzzyCompare(gain, mMaxGain))
    {
        return;
    }
    mMaxGain = gain;
    UpdateSizes();
    emit maxGainChanged();
}

double cRTALineGraphDriver::GetGraphPosFromGain(double gainDB) const
{
    // At 5 pixels per dB and a maximum of 18, a level of -20 lands at (18 - 18 + 20) * 5 + 0.5 =
    // 100.5.
    return (mMaxGain - kDisplayOffsetDB - gainDB) * mPixelsPerDB + 0.5;
}

double cRTALineGraphDriver::GetGraphPosFromFreq(unsigned short freqWord) const
{
    const int span = int(mMaxFrequencyWord) - int(mMinFrequencyWord);
    return width() * double(int(freqWord) - int(mMinFrequencyWord)) / double(span);
}

bool cRTALineGraphDriver::HasDrawableRange() const
{
    return width() > 0.0 && height() > 0.0 && std::isfinite(mPixelsPerDB) && mMaxGain != mMinGain;
}

void cRTALineGraphDriver::NewMeterData()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIRTAControlManager* const meters = holder != nullptr ? holder->GetRTAMeters() : nullptr;
    if (meters == nullptr)
    {
        return;
    }
    sRTACombinedMeterData data;
    meters->SetUIMeterDataToLatest(data);
    BuildPaths(data);
}

void cRTALineGraphDriver::BuildPaths(const sRTACombinedMeterData& data)
{
    QPainterPath average;
    QPainterPath fill;
    QPainterPath peak;
    QPainterPath maximum;
    if (HasDrawableRange())
    {
        const sRTABandData* const bands = data.mProcessedData.mBands;
        // Levels count in 1/256 dB, so -5120 stands for -20 dB.
        const auto y = [this](GAIN level) { return GetGraphPosFromGain(level / 256.0); };
        const double bottom = height();
        // The first band is pinned to the left edge whatever its own frequency, so the curves
        // start at x = 0.
        average.moveTo(0, y(bands[0].mRMS));
        fill.moveTo(0, bottom);
        fill.lineTo(0, y(bands[0].mRMS));
        peak.moveTo(0, y(bands[0].mPeak));
        maximum.moveTo(0, y(bands[0].mMax));
        for (int band = 1; band < nRTA::kNumberOfBands; ++band)
        {
            const double x = GetGraphPosFromFreq(FreqToUWORD(nRTA::RTA_BAND_FREQUENCIES[band]));
            average.lineTo(x, y(bands[band].mRMS));
            fill.lineTo(x, y(bands[band].mRMS));
            peak.lineTo(x, y(bands[band].mPeak));
            maximum.lineTo(x, y(bands[band].mMax));
        }
        // 20 kHz is the top of the axis, so this takes the outline to the bottom right corner;
        // filling closes it along the bottom edge.
        fill.lineTo(GetGraphPosFromFreq(FreqToUWORD(20000.0)), bottom);
    }
    // Set even when nothing was drawn, so that empty paths replace the earlier curves.
    mAveragePath->setPainterPath(average);
    mAverageFillPath->setPainterPath(fill);
    mPeakPath->setPainterPath(peak);
    mMaximumPath->setPainterPath(maximum);
}
