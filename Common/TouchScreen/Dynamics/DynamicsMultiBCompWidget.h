#pragma once

// The multiband graph of a dynamics unit's control form: the FX multiband graph (rebuilt when the
// unit switches between three and four bands) with what the form needs on top: touches on a band's
// gain point or a crossover reported through the two dynamics driver interfaces, crossovers held
// apart and to their range, and which band or crossovers the user and the external controller
// hold. GUI thread; a Qt child of the form, which drives it and outlives it.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompFreqDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompGainDriver.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include <QByteArray>
#include <QWidget>

#include <array>

class cDynamicsMultiBCompWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kNoBand = -1;
    static constexpr UWORD kCrossoverMinimum = 10699;
    static constexpr UWORD kCrossoverMaximum = 55921;
    static constexpr UWORD kGainCentre = 32768;
    // Raw gain steps per dB.
    static constexpr double kGainStepsPerdB = 16.0;

    cDynamicsMultiBCompWidget(iDynamicsMultiBCompFreqDriver* freqDriver, iDynamicsMultiBCompGainDriver* gainDriver,
                              const char* meterName, const sGraphStyleData* style,
                              const sGainFreqGraphLineDataWithLegend* lineData, QWidget* parent);

    void SetBypass(bool bypass);
    void SetMBCBandIn(UBYTE band, bool in);
    void SetNumberOfActiveBands(bool threeBands, UWORD f1, UWORD f2, UWORD f3);
    void SetDrawDragPoints(bool draw);
    void DeSelectGainBand();
    void DeSelectFreq();
    void SelectTFTBand(int band);
    void SelectAllTFTBands();
    void DeSelectTFTBand();
    void SetFreqsTFTActive(bool first, bool second, bool third);
    // Holds the named crossover to its range and its neighbours, stores and draws all three, and
    // returns the named one as stored.
    UWORD SetBandFreqs(eDynMBCFreqParam crossover, UWORD f1, UWORD f2, UWORD f3);
    void SetGain(UBYTE band, UWORD raw);
    // threshold in 1/256 dB.
    void SetThreshold(UBYTE band, double threshold);
    void SetRatio(UBYTE band, UWORD step);
    void SetMBCSlopeMode(UBYTE mode);
    void RequestRepaint();

    bool IsThreeBand() const { return mThreeBands; }
    bool IsBypassed() const { return mBypass; }
    bool DrawsDragPoints() const { return mDrawDragPoints; }
    int GetSelectedGainBand() const { return mSelectedGainBand; }
    int GetSelectedFreq() const { return mSelectedFreq; }
    int GetTFTBand() const { return mTFTBand; }
    bool AreAllTFTBandsSelected() const { return mAllTFTBands; }
    bool IsFreqTFTActive(int crossover) const;
    UWORD GetFreq(int crossover) const;
    UWORD GetGain(int band) const;
    UWORD GetRatio(int band) const;
    double GetThreshold(int band) const;
    UBYTE GetSlopeMode() const { return mSlopeMode; }
    cMultiBCompWidget* GetGraph() const { return mGraph; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildGraph();
    void ApplyFreqs(eDynMBCFreqParam changed);
    bool IsBandValid(UBYTE band) const;
    // The band whose section of the graph holds x, and the crossover nearest x.
    int BandAt(int x) const;
    int CrossoverAt(int x) const;
    int XOfFreq(UWORD word) const;
    UWORD GainAt(int y) const;
    // Below this row a touch takes a crossover, above it a band's gain.
    int CrossoverRow() const { return height() * 3 / 4; }

    iDynamicsMultiBCompFreqDriver* const mFreqDriver;
    iDynamicsMultiBCompGainDriver* const mGainDriver;
    const QByteArray mMeterName;
    const sGraphStyleData mStyle;
    const sGainFreqGraphLineDataWithLegend mLineData;
    cMultiBCompWidget* mGraph = nullptr;
    bool mThreeBands = false;
    bool mBypass = false;
    bool mDrawDragPoints = false;
    std::array<bool, ZEZOVU_MBC_BAND_COUNT> mBandIn{{true, true, true, true}};
    std::array<UWORD, ZEZOVU_MBC_BAND_COUNT> mGain{{kGainCentre, kGainCentre, kGainCentre, kGainCentre}};
    std::array<double, ZEZOVU_MBC_BAND_COUNT> mThreshold{};
    std::array<UWORD, ZEZOVU_MBC_BAND_COUNT> mRatio{};
    std::array<UWORD, DYN_MBC_FREQ_COUNT> mFreqs{{21398, 32098, 44009}};
    std::array<bool, DYN_MBC_FREQ_COUNT> mFreqTFT{};
    UBYTE mSlopeMode = 0;
    int mSelectedGainBand = kNoBand;
    int mSelectedFreq = kNoBand;
    int mTFTBand = kNoBand;
    bool mAllTFTBands = false;
};
