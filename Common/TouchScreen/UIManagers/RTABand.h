#pragma once

// One analyser band as the RTA pages show it (QML "RTABand"): its meter range,
// its three values and whether it is the peak band of the RTA or of the GEQ.
// A child of the touch-screen RTA manager; changed and read on the GUI thread
// only, from the manager's queued copy of each frame.
#include "Common/RTAProcessedMeterData.h"
#include "JVNet/Core/Types.h"

#include <QObject>

class cRTABand : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int bottomOfMeter READ GetBottomOfMeter WRITE setBottomOfMeter NOTIFY bottomOfMeterChanged)
    Q_PROPERTY(int topOfMeter READ GetTopOfMeter WRITE setTopOfMeter NOTIFY topOfMeterChanged)
    Q_PROPERTY(bool isPeakBand READ IsPeakBand WRITE SetPeakBand NOTIFY isPeakBandChanged)
    Q_PROPERTY(bool isPeakGEQBand READ IsPeakGEQBand WRITE SetPeakGEQBand NOTIFY isPeakGEQBandChanged)
    Q_PROPERTY(double frequency READ GetFrequency CONSTANT)
    Q_PROPERTY(int rms READ GetRMS NOTIFY valueChanged)
    Q_PROPERTY(int peak READ GetPeak NOTIFY valueChanged)
    Q_PROPERTY(int max READ GetMax NOTIFY valueChanged)
public:
    static constexpr GAIN kInitialBottom = -19968; // -78 dB
    static constexpr GAIN kInitialValue = -19968;

    cRTABand(double frequency, QObject* parent);

    GAIN GetBottomOfMeter() const { return mBottomOfMeter; }
    GAIN GetTopOfMeter() const { return mTopOfMeter; }
    bool IsPeakBand() const { return mIsPeakBand; }
    bool IsPeakGEQBand() const { return mIsPeakGEQBand; }
    double GetFrequency() const { return mFrequency; }
    GAIN GetRMS() const { return mRMS; }
    GAIN GetPeak() const { return mPeak; }
    GAIN GetMax() const { return mMax; }

    // Takes a band's values; the flag is signalled only when it changes.
    void NewMeterData(const sRTABandData& band, bool isPeakBand);
    void SetPeakBand(bool isPeak);
    void SetPeakGEQBand(bool isPeak);
    // The meter range before anyone follows the band: nothing is signalled.
    void SetInitialRange(GAIN bottom, GAIN top)
    {
        mBottomOfMeter = bottom;
        mTopOfMeter = top;
    }

public slots:
    void setBottomOfMeter(int bottom);
    void setTopOfMeter(int top);

signals:
    void valueChanged();
    void bottomOfMeterChanged(int bottom);
    void topOfMeterChanged(int top);
    void isPeakBandChanged(bool isPeak);
    void isPeakGEQBandChanged(bool isPeak);

private:
    GAIN mBottomOfMeter = kInitialBottom;
    GAIN mTopOfMeter = 0;
    bool mIsPeakBand = false;
    bool mIsPeakGEQBand = false;
    double mFrequency;
    GAIN mRMS = kInitialValue;
    GAIN mPeak = kInitialValue;
    GAIN mMax = kInitialValue;
};
