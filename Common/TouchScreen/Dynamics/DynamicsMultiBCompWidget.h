#pragma once

// The multiband compressor graph of a dynamics unit's control form: the gain-curve pane (upper
// three quarters) over the crossover pane, and the model both draw: three crossovers, the slope
// mode, two fixed sets of crossover sections (8 for three bands, 12 for four), four bands and the
// per-pixel frequency grid. Setters store a value, mark what depends on it and ask a pane to
// repaint; the panes' paints bring the chain up to date. GUI thread; repaints go through
// cDrawingUtility::Update. Locks: mPEQBandMutex (mode, slope mode, section frequencies and
// coefficient state), then each band's own; no operation holds two at once. A Qt child of the
// form, which drives it and outlives it; owns the sections, bands and arrays.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompBand.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompFreqDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompGainDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompSPlanePEQBand.h"
#include "StageBox/Core/DynamicsProgramDefines.h"

#include <QColor>
#include <QMutex>
#include <QWidget>

#include <memory>

class cDynamicsMultiBCompCrossOverWidget;
class cDynamicsMultiBCompOverallGainCurveWidget;
class QImage;
class QTouchEvent;
class cJVCCFormat;
class cJVCCTextHover;
struct sGainFreqGraphLineDataWithLegend;
struct sGraphStyleData;

class cDynamicsMultiBCompWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr UBYTE MBC3_8PEQ_BANDS = 8;
    static constexpr UBYTE MBC4_12PEQ_BANDS = 12;
    static constexpr UBYTE MBC4_BAND_0_SUB_BANDS[] = {0, 1};
    static constexpr UBYTE MBC4_BAND_1_SUB_BANDS[] = {2, 3, 4, 5};
    static constexpr UBYTE MBC4_BAND_2_SUB_BANDS[] = {6, 7, 8, 9};
    static constexpr UBYTE MBC4_BAND_3_SUB_BANDS[] = {10, 11};
    static constexpr UBYTE MBC4_BAND_0_SUB_BANDS_LENGTH = 2;
    static constexpr UBYTE MBC4_BAND_1_SUB_BANDS_LENGTH = 4;
    static constexpr UBYTE MBC4_BAND_2_SUB_BANDS_LENGTH = 4;
    static constexpr UBYTE MBC4_BAND_3_SUB_BANDS_LENGTH = 2;
    static constexpr UBYTE MBC3_BAND_0_SUB_BANDS[] = {0, 1};
    static constexpr UBYTE MBC3_BAND_1_SUB_BANDS[] = {2, 3, 4, 5};
    // Band 2 has no part in three-band mode; its list is never read there.
    static constexpr UBYTE MBC3_BAND_2_SUB_BANDS[] = {6, 7};
    static constexpr UBYTE MBC3_BAND_3_SUB_BANDS[] = {6, 7};
    static constexpr UBYTE MBC3_BAND_0_SUB_BANDS_LENGTH = 2;
    static constexpr UBYTE MBC3_BAND_1_SUB_BANDS_LENGTH = 4;
    static constexpr UBYTE MBC3_BAND_2_SUB_BANDS_LENGTH = 2;
    static constexpr UBYTE MBC3_BAND_3_SUB_BANDS_LENGTH = 2;
    // Adjacent crossovers stay a factor MBC_HIGHER_FREQ_BARRIER apart; pulling back uses the lower.
    static constexpr double MBC_LOWER_FREQ_BARRIER = 0.414;
    static constexpr double MBC_HIGHER_FREQ_BARRIER = 2.414;
    static constexpr double CROSSOVER_DB_RANGE_MIN = -6.0;
    static constexpr double CROSSOVER_DB_RANGE_MAX = 0.0;
    static constexpr double OVERALL_GAIN_CURVE_DB_RANGE_MIN = -26.0;
    static constexpr double OVERALL_GAIN_CURVE_DB_RANGE_MAX = 18.0;
    static constexpr tDynComplex ZERO_GAIN_ABS_COMPLEX{1.0, 0.0};
    // The codes of 10 Hz and 20 kHz: the graph's left and right edges.
    static constexpr UWORD AES_FREQ_MIN = 6091;
    static constexpr UWORD AES_FREQ_MAX = 56621;
    static constexpr int kNumberOfRatios = 53;
    // Entry i is 1 - 1/ratio(i) for the ratio index i.
    static const double DYNAMCIS_MULTI_B_COMP_RATIO_LOOKUP[kNumberOfRatios];
    static constexpr QColor MBC_BAND_0_COLOR{194, 0, 149, 255};
    static constexpr QColor MBC_BAND_1_COLOR{0, 206, 189, 255};
    static constexpr QColor MBC_BAND_2_COLOR{0, 60, 255, 255};
    static constexpr QColor MBC_BAND_3_COLOR{255, 57, 0, 255};
    static constexpr QColor MBC_BAND_0_POLY_COLOR_TOP{255, 82, 189, 120};
    static constexpr QColor MBC_BAND_1_POLY_COLOR_TOP{159, 221, 189, 120};
    static constexpr QColor MBC_BAND_2_POLY_COLOR_TOP{54, 101, 255, 120};
    static constexpr QColor MBC_BAND_3_POLY_COLOR_TOP{255, 131, 52, 120};
    static constexpr QColor MBC_BAND_0_POLY_COLOR_BOTTOM{195, 0, 149, 120};
    static constexpr QColor MBC_BAND_1_POLY_COLOR_BOTTOM{0, 206, 189, 120};
    static constexpr QColor MBC_BAND_2_POLY_COLOR_BOTTOM{0, 60, 255, 120};
    static constexpr QColor MBC_BAND_3_POLY_COLOR_BOTTOM{255, 57, 0, 120};
    // The "Freq 1" to "Freq 3" and "Gain" rows of the dynamics parameter types.
    static constexpr ULONG kFreq1Type = 6;
    static constexpr ULONG kGainType = 4;

    // name names the gain-curve pane's meter object; style and line data are copied by both panes.
    cDynamicsMultiBCompWidget(iDynamicsMultiBCompFreqDriver* freqDriver, iDynamicsMultiBCompGainDriver* gainDriver,
                              const char* name, const sGraphStyleData* style,
                              const sGainFreqGraphLineDataWithLegend* lineData, QWidget* parent);
    ~cDynamicsMultiBCompWidget() override;

    void SetNumberOfActiveBands(bool threeBands, UWORD freq1, UWORD freq2, UWORD freq3);
    // Applies a change of param given the current codes of the other two; returns param's code as
    // now held after range limiting and clamping, which the form sends to the unit.
    UWORD SetBandFreqs(eDynMBCFreqParam param, UWORD freq1, UWORD freq2, UWORD freq3);
    void SetMBCSlopeMode(UBYTE mode);
    void SetBypass(bool bypass);
    void SetDrawDragPoints(bool draw);
    void SetMBCBandIn(UBYTE band, bool in);
    void SetGain(UBYTE band, UWORD code);
    // threshold in 1/256 dB of the threshold's own scale.
    void SetThreshold(UBYTE band, double threshold);
    // index: the row of the ratio table, 0 to 52.
    void SetRatio(UBYTE band, UWORD index);
    void DeSelectGainBand();
    void DeSelectFreq();
    void DeSelectTFTBand();
    void SelectAllTFTBands();
    void SelectTFTBand(int band);
    void SetFreqsTFTActive(bool freq1, bool freq2, bool freq3);

    // Geometry and mappings.
    void Resizeing();
    void InitBasedOnSize();
    void UpdateFreqPositions(bool updateSections);
    static UWORD GetFreqFromGraphPos(int x, int n);
    static double GetGraphPosFromFreq(int code, int n);
    double GetCrossOverGraphPosFromGain(double dB) const
    {
        return (CROSSOVER_DB_RANGE_MAX - dB) * mCrossOverPixelsPerDB;
    }
    double GetGainFromCrossOverGraphPos(double y) const { return CROSSOVER_DB_RANGE_MAX - y / mCrossOverPixelsPerDB; }
    double GetOverallGainCurveGraphPosFromGain(double dB) const
    {
        return (OVERALL_GAIN_CURVE_DB_RANGE_MAX - dB) * mOverallGainCurvePixelsPerDB;
    }
    double GetGainFromOverallGainCurveGraphPos(double y) const
    {
        return OVERALL_GAIN_CURVE_DB_RANGE_MAX - y / mOverallGainCurvePixelsPerDB;
    }

    // For the panes' paints, in this order: sections, then the crossover curves; the gain-curve inputs.
    void UpdatePEQBBands();
    void UpdateMBCBandsForCrossOver();
    void UpdateMBCBandsForOverallGainCurve();
    static double ComplexAbs(double re, double im);
    // Whether band takes part: band 2 does not in three-band mode.
    bool IsBandActive(UBYTE band) const { return band < ZEZOVU_MBC_BAND_COUNT && !(mThreeBands && band == 2); }
    // A value text of the panes: the value in 12-point regular, the units in 8-point.
    static cJVCCTextHover* CreateTextHover(const cJVCCFormat* format, QWidget* area);
    // The touch point a pane follows: while one is tracked only its id counts, else the event's
    // last point. Updates the pane's id and flag; false when no point was taken.
    static bool PickTouchPoint(const QTouchEvent* event, int& touchId, bool& touchActive, QPoint& position);
    // The ring drawn over a drag point selected for the touch controls; null when absent.
    static QImage HollowCentreImage();

    // Read access for the panes, the form and tests.
    bool IsThreeBand() const { return mThreeBands; }
    bool IsBypassed() const { return mBypass; }
    UWORD GetPixelWidth() const { return mPixelWidth; }
    cDynamicsMultiBCompBand* GetBand(UBYTE band) const { return mMBCBands[band].get(); }
    cDynamicsMultiBCompSPlanePEQBand* GetSection(bool threeBands, UBYTE index) const;
    UWORD GetFreq(int param) const;
    UWORD GetGain(int band) const;
    UWORD GetRatio(int band) const;
    double GetThreshold(int band) const;
    eZezovuMBCompSlopeMode GetSlopeMode() const;
    const double* GetOmega() const { return mOmega.get(); }
    const double* GetOmegaSquared() const { return mOmegaSquared.get(); }
    cDynamicsMultiBCompCrossOverWidget* GetCrossOverWidget() const { return mCrossOverWidget; }
    cDynamicsMultiBCompOverallGainCurveWidget* GetOverallGainCurveWidget() const { return mOverallGainCurveWidget; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void RangeLimitThreeBandFreqs(eDynMBCFreqParam param, UWORD& freq1, UWORD& freq3) const;
    void RangeLimitFourBandFreqs(eDynMBCFreqParam param, UWORD& freq1, UWORD& freq2, UWORD& freq3) const;
    void UpdateSplaneFunction(cDynamicsMultiBCompSPlanePEQBand* section);
    void UpdateMBCFunctionStash(cDynamicsMultiBCompBand* band);
    void UpdateMBCCrossOverPixelY(cDynamicsMultiBCompBand* band);
    void UpdateMBCStaticGainFunctionStash(cDynamicsMultiBCompBand* band);
    void UpdateMBCPotentialGain(cDynamicsMultiBCompBand* band);
    void UpdateMBCPotentialGainFunctionStash(cDynamicsMultiBCompBand* band);
    // Under mPEQBandMutex.
    void MarkActiveSectionsDirty();
    void SetSectionFreqs(UBYTE first, UBYTE count, UWORD code);
    bool IsBandInRange(UBYTE band) const;
    void RepaintChildren();

    bool mThreeBands = false;
    std::unique_ptr<cDynamicsMultiBCompSPlanePEQBand> mMBC3PEQBands[MBC3_8PEQ_BANDS];
    std::unique_ptr<cDynamicsMultiBCompSPlanePEQBand> mMBC4PEQBands[MBC4_12PEQ_BANDS];
    std::unique_ptr<cDynamicsMultiBCompBand> mMBCBands[ZEZOVU_MBC_BAND_COUNT];
    mutable QMutex mPEQBandMutex;
    eZezovuMBCompSlopeMode mSlopeMode = ZEZOVU_MBC_SLOPE_6;
    cDynamicsMultiBCompCrossOverWidget* mCrossOverWidget = nullptr;
    cDynamicsMultiBCompOverallGainCurveWidget* mOverallGainCurveWidget = nullptr;
    UWORD mPixelWidth = 0;
    UWORD mFreq1;
    UWORD mFreq2;
    UWORD mFreq3;
    double mCrossOverPixelsPerDB = 1.0;
    double mOverallGainCurvePixelsPerDB = 1.0;
    std::unique_ptr<double[]> mOmega;
    std::unique_ptr<double[]> mOmegaSquared;
    bool mBypass = false;
};
