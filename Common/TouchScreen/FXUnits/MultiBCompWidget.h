#pragma once

// The graph of the three- and four-band compressor panels: the gain-curve view
// (upper three quarters) over the crossover view, the crossover sections and
// the bands, sampled once per pixel column. Setters store a value, mark what
// depends on it dirty and ask a view to repaint; the views' paints bring the
// curves up to date in the order of the dirty chain. GUI thread, except that
// the views' repaints are asked through cDrawingUtility::Update. Locks: the
// graph lock (slope mode, section frequencies and coefficient flags), each
// band's gain lock and potential lock; no operation holds two at once. Owns the
// sections, the bands and the pixel arrays; the views are its Qt children.
#include "Common/TouchScreen/FXUnits/MultiBCompBand.h"
#include "Common/TouchScreen/FXUnits/MultiBCompSPlanePEQBand.h"

#include <QColor>
#include <QMutex>
#include <QWidget>

#include <memory>
#include <vector>

class cMultiBCompCrossOverWidget;
class cMultiBCompOverallGainCurveWidget;
struct sGainFreqGraphLineData;
struct sGraphStyleData;

class cMultiBCompWidget : public QWidget
{
    Q_OBJECT
public:
    // Fixed types: a panel's value that names no member still is a value, and builds four bands.
    enum eMBCBandNumber : int
    {
        MBC_FOUR_BANDS = 0,
        MBC_THREE_BANDS = 1,
    };
    enum eMBCFreqParam : int
    {
        MBC_FREQ_0 = 0,
        MBC_FREQ_1 = 1,
        MBC_FREQ_2 = 2,
    };

    static constexpr UBYTE MBC3_BAND_0_SUB_BANDS[] = {0, 1};
    static constexpr UBYTE MBC3_BAND_1_SUB_BANDS[] = {2, 3, 4, 5};
    static constexpr UBYTE MBC3_BAND_2_SUB_BANDS[] = {6, 7};
    static constexpr UBYTE MBC3_BAND_0_SUB_BANDS_LENGTH = 2;
    static constexpr UBYTE MBC3_BAND_1_SUB_BANDS_LENGTH = 4;
    static constexpr UBYTE MBC3_BAND_2_SUB_BANDS_LENGTH = 2;
    static constexpr UBYTE MBC4_BAND_0_SUB_BANDS[] = {0, 1};
    static constexpr UBYTE MBC4_BAND_1_SUB_BANDS[] = {2, 3, 4, 5};
    static constexpr UBYTE MBC4_BAND_2_SUB_BANDS[] = {6, 7, 8, 9};
    static constexpr UBYTE MBC4_BAND_3_SUB_BANDS[] = {10, 11};
    static constexpr UBYTE MBC4_BAND_0_SUB_BANDS_LENGTH = 2;
    static constexpr UBYTE MBC4_BAND_1_SUB_BANDS_LENGTH = 4;
    static constexpr UBYTE MBC4_BAND_2_SUB_BANDS_LENGTH = 4;
    static constexpr UBYTE MBC4_BAND_3_SUB_BANDS_LENGTH = 2;
    // Adjacent crossovers stay at least a factor MBC_HIGHER_FREQ_BARRIER apart.
    static constexpr double MBC_LOWER_FREQ_BARRIER = 0.414;
    static constexpr double MBC_HIGHER_FREQ_BARRIER = 2.414;
    static constexpr double CROSSOVER_DB_RANGE_MIN = -6.0;
    static constexpr double CROSSOVER_DB_RANGE_MAX = 0.0;
    static constexpr double OVERALL_GAIN_CURVE_DB_RANGE_MIN = -26.0;
    static constexpr double OVERALL_GAIN_CURVE_DB_RANGE_MAX = 18.0;
    static constexpr int kNumberOfRatios = 53;
    // Entry i is 1 - 1/R(i) for the ratio parameter's index i.
    static const double MULTI_B_COMP_RATIO_LOOKUP[kNumberOfRatios];

    static constexpr tComplex ZERO_GAIN_ABS_COMPLEX{1.0, 0.0};
    static constexpr QColor MBC_BAND_0_COLOR{255, 0, 255, 255};
    static constexpr QColor MBC_BAND_1_COLOR{16, 176, 177, 255};
    static constexpr QColor MBC_BAND_2_COLOR{0, 0, 255, 255};
    static constexpr QColor MBC_BAND_3_COLOR{255, 0, 0, 255};
    // The whole parts of the frequency words of 10 Hz and 20 kHz: the graph's left and right edges.
    static constexpr UWORD AES_FREQ_MIN = 6091;
    static constexpr UWORD AES_FREQ_MAX = 56621;

    // name names the gain-reduction meter object; style and lines are copied by the views.
    cMultiBCompWidget(const char* name, eMBCBandNumber bands, const sGraphStyleData* style,
                      const sGainFreqGraphLineData* lines, QWidget* parent);
    ~cMultiBCompWidget() override;

    // Applies crossover which from the words of all crossovers, kept apart from its neighbours.
    void SetFourBandFreqs(eMBCFreqParam which, UWORD f0, UWORD f1, UWORD f2);
    void SetThreeBandFreqs(eMBCFreqParam which, UWORD f0, UWORD f1);
    // t is the threshold parameter's word: (t - 4608) / 256 dB.
    void SetThreshold(UBYTE band, double t);
    void SetGain(UBYTE band, double dB);
    // An index above 52 is traced and held at 52.
    void SetRatio(UBYTE band, UWORD index);
    // The ratio index of a ratio parameter value, held to 0..52.
    static UWORD RatioIndexFromValue(UWORD value);
    void SetMBCSlopeMode(eMBCompSlopeMode mode);
    void SetBypass(bool bypass);
    void SetMBCBandIn(UBYTE band, bool in);

    // Used by the views, and by tests.
    void InitBasedOnSize();
    void Resizeing();
    static UWORD GetFreqFromGraphPos(int x, int width);
    static double GetGraphPosFromFreq(int word, int width);
    double GetCrossOverGraphPosFromGain(double dB) const { return (0.0 - dB) * mCrossOverScale; }
    double GetGainFromCrossOverGraphPos(double y) const { return 0.0 - y / mCrossOverScale; }
    double GetOverallGainCurveGraphPosFromGain(double dB) const
    {
        return (OVERALL_GAIN_CURVE_DB_RANGE_MAX - dB) * mGainCurveScale;
    }
    double GetGainFromOverallGainCurveGraphPos(double y) const
    {
        return OVERALL_GAIN_CURVE_DB_RANGE_MAX - y / mGainCurveScale;
    }
    static double ComplexAbs(double re, double im);
    void UpdatePEQBBands();
    void UpdateSplaneFunction(cMultiBCompSPlanePEQBand* section);
    void UpdateMBCFunctionStash(cMultiBCompBand* band);
    void UpdateMBCCrossOverPixelY(cMultiBCompBand* band);
    void UpdateMBCStaticGainFunctionStash(cMultiBCompBand* band);
    void UpdateMBCPotentialGain(cMultiBCompBand* band);
    void UpdateMBCPotentialGainFunctionStash(cMultiBCompBand* band);
    void UpdateMBCBandsForCrossOver();
    void UpdateMBCBandsForOverallGainCurve();

    UBYTE GetBandCount() const { return mBandCount; }
    UBYTE GetSectionCount() const { return mSectionCount; }
    cMultiBCompBand* GetBand(UBYTE band) const { return mBands[band].get(); }
    cMultiBCompSPlanePEQBand* GetSection(UBYTE position) const { return mSections[position].get(); }
    UWORD GetPixelCount() const { return mPixelCount; }
    const double* GetPixelOmega() const { return mPixelOmega.get(); }
    eMBCompSlopeMode GetSlopeMode() const { return mSlopeMode; }
    cMultiBCompCrossOverWidget* GetCrossOverView() const { return mCrossOverView; }
    cMultiBCompOverallGainCurveWidget* GetGainCurveView() const { return mGainCurveView; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Under the graph lock: the word to four consecutive sections from first.
    void ApplyFreq(UBYTE first, UWORD word);
    void RepaintViews();
    bool IsBandValid(UBYTE band) const;

    UBYTE mSectionCount;
    UBYTE mBandCount;
    std::vector<std::unique_ptr<cMultiBCompSPlanePEQBand>> mSections;
    std::vector<std::unique_ptr<cMultiBCompBand>> mBands;
    QMutex mGraphLock;
    eMBCompSlopeMode mSlopeMode = MBCOMP_SLOPE_6;
    cMultiBCompCrossOverWidget* mCrossOverView = nullptr;
    cMultiBCompOverallGainCurveWidget* mGainCurveView = nullptr;
    UWORD mPixelCount = 0;
    double mCrossOverScale = 1.0;
    double mGainCurveScale = 1.0;
    std::unique_ptr<double[]> mPixelOmega;
    std::unique_ptr<double[]> mPixelOmega2;
};
