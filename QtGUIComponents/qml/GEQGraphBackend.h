#pragma once

// The QML back end of the graphic-EQ response graph (GEQGraph.qml): it takes
// per band the biquad coefficients the engine loads into the DSP, evaluates
// each band at one frequency per pixel column at the DSP's 96 kHz, sums the
// bands in dB and hands the curve to QML as a painter path. A band update
// replaces only that band's share of the total, and recalculation waits for
// one zero-time timer, so a burst of band messages and a redraw request cost
// one path rebuild. GUI thread only: made by QML, which owns it; the driver's
// signals arrive queued from the message thread. The driver is not owned.
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "QtGUIComponents/qml/GEQDriverInterface.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"

#include "JVNet/Core/Types.h"

#include <QObject>
#include <QPointer>

#include <bitset>
#include <complex>
#include <vector>

class QPainterPathWrapper;
class QTimerEvent;

class cGEQGraphBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool bypassed READ bypassed NOTIFY bypassedChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(cGEQDriverInterface* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(QPainterPathWrapperBase* path READ path CONSTANT)
    Q_PROPERTY(QQmlVariantListModel* bandFrequencies READ bandFrequencies CONSTANT)
    Q_PROPERTY(double graphMinFreq READ graphMinFreq WRITE setGraphMinFreq NOTIFY graphMinFreqChanged)
    Q_PROPERTY(double graphMaxFreq READ graphMaxFreq WRITE setGraphMaxFreq NOTIFY graphMaxFreqChanged)
public:
    static constexpr int kNumberOfBands = 28;
    static constexpr double kSampleRate = 96000.0;
    // 2 pi to ten digits, as the DSP's own tables have it.
    static constexpr double kTwoPi = 6.283185308;
    // The graph spans +24 dB at the top to -30 dB at the bottom.
    static constexpr double kTopDB = 24.0;
    static constexpr double kRangeDB = 54.0;
    // What a band of no magnitude at a column adds.
    static constexpr double kSilenceDB = -80.0;
    // Coefficients carry 28 fraction bits.
    static constexpr double kCoefficientScale = 1.0 / 268435456.0;
    static const double kBandFrequencies[kNumberOfBands];

    explicit cGEQGraphBackend(QObject* parent = nullptr);
    ~cGEQGraphBackend() override;

    bool bypassed() const { return mBypassed; }
    double height() const { return mHeight; }
    double width() const { return mWidth; }
    cGEQDriverInterface* driver() const { return mDriver; }
    QPainterPathWrapperBase* path() const;
    QQmlVariantListModel* bandFrequencies() const { return mBandFrequencies; }
    double graphMinFreq() const { return mGraphMinFreq; }
    double graphMaxFreq() const { return mGraphMaxFreq; }

    // What a test and the bench read: the columns computed, the total and one band's response in
    // dB at each, and whether a recalculation is pending.
    int GetColumnCount() const { return int(mTotalResponse.size()); }
    const std::vector<double>& GetTotalResponse() const { return mTotalResponse; }
    const std::vector<double>& GetBandResponse(int band) const { return mBandResponses[band]; }
    bool IsReady() const { return mReady; }
    bool IsTimerPending() const { return mTimerId != 0; }

    // Recomputes the column frequencies and clears every band; nothing while the size is not positive.
    void Resize();

public slots:
    void setHeight(double height);
    void setWidth(double width);
    void setDriver(cGEQDriverInterface* driver);
    void SetBypassed(bool bypassed);
    // Stores a band's record for the next timer; a band outside 0 to 27 is traced and refused.
    void SetBandData(int BandNum, SLONG a0, SLONG a1, SLONG a2, SLONG b1, SLONG b2);
    double getGraphPosFromGain(double Gain) const;
    double getGraphPosFromFreq(double Freq) const;
    // A frequency that is not positive and finite is traced and refused.
    void setGraphMinFreq(double freq);
    void setGraphMaxFreq(double freq);
    // Replaces one band's share of the total at every column, and with UpdatePath rebuilds the
    // path; a band outside 0 to 27 is traced and refused.
    void CalculateBiQuad(int BandNum, SLONG a0, SLONG a1, SLONG a2, SLONG b1, SLONG b2, bool UpdatePath = true);
    // Reloads the bypass state and every band from the driver and schedules one recalculation;
    // nothing without a driver.
    void UpdateGraph();

signals:
    void RequestGraphRedraw();
    void heightChanged(double height);
    void widthChanged(double width);
    void driverChanged(cGEQDriverInterface* driver);
    void graphMinFreqChanged(double freq);
    void graphMaxFreqChanged(double freq);
    void bypassedChanged(bool bypassed);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    static bool ValidBand(int band, const char* what);
    static bool ValidFrequency(double freq, const char* what);
    void UpdatePathFromTotal();

    bool mReady = false;
    double mDBScale = 0.0;
    sGEQBandCoefficients mBandTable[kNumberOfBands];
    std::bitset<kNumberOfBands> mDirty;
    std::vector<double> mBandResponses[kNumberOfBands];
    std::vector<double> mTotalResponse;
    std::vector<std::complex<double>> mColumnPoints;
    bool mBypassed = false;
    double mHeight = 0.0;
    double mWidth = 0.0;
    // Cleared by Qt if the driver goes first.
    QPointer<cGEQDriverInterface> mDriver;
    QPainterPathWrapper* mPath;
    QQmlVariantListModel* mBandFrequencies;
    double mGraphMinFreq = 30.0;
    double mGraphMaxFreq = 22500.0;
    int mTimerId = 0;
};
