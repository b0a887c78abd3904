#pragma once

// The RTA's RMS, current-peak and maximum curves and the area under the RMS
// curve as painter paths over the 61 band centres, on a logarithmic frequency
// axis (20 Hz at the left edge, 20 kHz at the right) and a linear dB axis
// (maxGain at the top), for QML shapes to stroke and fill (QML
// "RTALineGraphDriver"). Rebuilt when the touch screen's RTA manager announces
// new data, queued on the GUI thread; everything here runs on the GUI thread.
#include "JVNet/Core/Types.h"

#include <QQuickItem>

class QPainterPathWrapper;
class QPainterPathWrapperBase;
struct sRTACombinedMeterData;

class cRTALineGraphDriver : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double minGain READ minGain WRITE setMinGain NOTIFY minGainChanged)
    Q_PROPERTY(double maxGain READ maxGain WRITE setMaxGain NOTIFY maxGainChanged)
    Q_PROPERTY(QPainterPathWrapperBase* averagePath READ averagePath CONSTANT)
    Q_PROPERTY(QPainterPathWrapperBase* averageFillPath READ averageFillPath CONSTANT)
    Q_PROPERTY(QPainterPathWrapperBase* peakPath READ peakPath CONSTANT)
    Q_PROPERTY(QPainterPathWrapperBase* maximumPath READ maximumPath CONSTANT)
public:
    // The delivered levels are shown this much higher, in dB.
    static constexpr double kDisplayOffsetDB = 18.0;

    explicit cRTALineGraphDriver(QQuickItem* parent = nullptr);

    double minGain() const { return mMinGain; }
    double maxGain() const { return mMaxGain; }
    QPainterPathWrapperBase* averagePath() const;
    QPainterPathWrapperBase* averageFillPath() const;
    QPainterPathWrapperBase* peakPath() const;
    QPainterPathWrapperBase* maximumPath() const;
    double GetPixelsPerDB() const { return mPixelsPerDB; }

    // gainDB: the RTA level in dB, before the display offset.
    double GetGraphPosFromGain(double gainDB) const;
    double GetGraphPosFromFreq(unsigned short freqWord) const;
    // The four paths from one frame of data. An empty gain range or an item without width or
    // height draws nothing: the paths become empty.
    void BuildPaths(const sRTACombinedMeterData& data);

public slots:
    void UpdateSizes();
    void setMinGain(double gain);
    void setMaxGain(double gain);
    void NewMeterData();

signals:
    void minGainChanged();
    void maxGainChanged();

private:
    bool HasDrawableRange() const;

    QPainterPathWrapper* mAveragePath;
    QPainterPathWrapper* mAverageFillPath;
    QPainterPathWrapper* mPeakPath;
    QPainterPathWrapper* mMaximumPath;
    double mMinFrequency = 20.0;
    double mMaxFrequency = 20000.0;
    UWORD mMinFrequencyWord;
    UWORD mMaxFrequencyWord;
    double mMinGain = -60.0;
    double mMaxGain = 18.0;
    double mPixelsPerDB = 325.0 / 78.0;
};
