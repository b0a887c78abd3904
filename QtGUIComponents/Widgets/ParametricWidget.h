#pragma once

// The parametric EQ or filter-pair graph of the QWidget forms: a frequency and
// a dB axis, one curve and one draggable handle per band, and the combined
// curve of the EQ bands. Init builds the bands of a layout and the drivers
// that tie them to the engine. The GUI thread runs events, drags and painting;
// the syscall thread calls the band setters and getters from the drivers. Band
// fields are guarded as cCurveData says, the band-pass values by
// mBandPassMutex; no two of these locks are held at once, and no signal is
// emitted under one. Owned by its parent form; it owns its bands and drivers
// and deletes the drivers under the message-poll lock.
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/FontManager.h"
#include "QtGUIComponents/Widgets/ParametricWidgetBase.h"

#include "StageBox/Core/HighPassFilter.h"

#include <QColor>
#include <QList>
#include <QMutex>
#include <QPainterPath>
#include <QPixmap>

#include <atomic>
#include <memory>

class cCurveData;
class cHPFBand;
class cHPFWidgetDriver;
class cLPFBand;
class cLPFWidgetDriver;
class cParametricWidgetDriver;
class cPEQBand;
class cPFBand;
class QPainter;
class QPainterPath;

class cParametricWidget : public cParametricWidgetBase, public cControlData
{
    Q_OBJECT
public:
    // The layouts Init builds; any other value builds four EQ bands with both filters as fills.
    enum ePEQModes
    {
        FOUR_BAND_PEQ = 2,
        TWO_BAND_FILTERS = 3,
        HPF_ONLY = 4,
        HPF_AND_LPF = 5,
        ONE_BAND_HIGH_PASS = 6,
        HPF_AT_TOP = 7,
        LPF_ONLY = 8,
        LPF_AT_TOP = 9,
    };

    // The selection: 0 and above a band index.
    static constexpr SWORD SELECTED_HPF = -1;
    static constexpr SWORD SELECTED_NONE = -2;
    static constexpr SWORD SELECTED_LPF = -3;
    static constexpr SWORD SELECTED_BAND_PASS = -4;

    static constexpr int NUMBER_FREQ_VALUES = 8;
    static constexpr int ALT_NUMBER_FREQ_VALUES = 3;
    static constexpr int NUMBER_SCALE_VALUES = 5;
    static constexpr int CUT_TYPE_NUMBER_SCALE_VALUES = 4;
    static constexpr float FREQ_VALUES[NUMBER_FREQ_VALUES] = {50, 100, 200, 500, 1000, 2000, 5000, 10000};
    static constexpr float ALT_FREQ_VALUES[ALT_NUMBER_FREQ_VALUES] = {100, 1000, 10000};
    static constexpr signed char SCALE_VALUES[NUMBER_SCALE_VALUES] = {12, 6, 0, -6, -12};
    static constexpr signed char CUT_TYPE_SCALE_VALUES[CUT_TYPE_NUMBER_SCALE_VALUES] = {0, -6, -12, -20};

    cParametricWidget(const cControlData& controlData, QWidget* parent);
    ~cParametricWidget() override;

    void BeginGesture(QPoint point) override;
    void UpdateGesture(QPoint point) override;
    void EndGesture(QPoint point) override;
    virtual void Init(const char* peqDriverName, ePEQModes mode, const char* hpfDriverName, const char* lpfDriverName);

    void InitBasedOnNumberOfBands(UBYTE count);
    void InitBasedOnSize();
    void CleanUpBasedOnSize();

    // Band values; a band index beyond the bands is traced and changes nothing (getters give 0).
    void SetGain(UBYTE band, SWORD gain);
    SWORD GetGraphGain(UBYTE band);
    void SetFreq(UBYTE band, UWORD word);
    UWORD GetGraphFreq(UBYTE band);
    void SetWidthIndex(UBYTE band, UWORD width);
    UWORD GetWidthIndex(UBYTE band);
    void SetFreqRange(UBYTE band, UWORD min, UWORD max);
    UWORD GetFreqRangeMin(UBYTE band);
    UWORD GetFreqRangeMax(UBYTE band);
    // Types 6 and 7 put the band at -9 dB, types 3 and 4 at 0 dB.
    void SetEQType(UBYTE band, UBYTE type);
    UBYTE GetEQType(UBYTE band);
    void SetBandBypass(UBYTE band, UBYTE bypass);
    UBYTE GetBandBypass(UBYTE band);

    void SetBypass(bool bypass);
    void SetBandPass(bool bandPass);
    void SetBandPassFreq(UWORD word);
    UWORD GetBandPassFreq();
    void SetGraphFreqRange(UWORD min, UWORD max);

    // The filter bands; null with a trace in a layout without them.
    cHPFBand* GetPreampHPFBand();
    cLPFBand* GetPreampLPFBand();
    UWORD GetHPFGraphFreq();
    nPEQ::eHighPassType GetHPFType();
    void SetHPFFreq(UWORD word);
    void SetHPFType(nPEQ::eHighPassType type);
    void SetHPFBypass(UBYTE bypass);
    UWORD GetLPFGraphFreq();
    void SetLPFFreq(UWORD word);
    void SetLPFBypass(UBYTE bypass);

    void SetOpaqueCornerColour(QColor colour);
    void SetBorderColour(QColor colour);
    void SetBorderWidth(double width);
    void SetBorderRadius(double radius);
    void SetUseAltFreqValues(bool use);
    void DimMinorGridLines(bool dim);
    void HideAllGridLines(bool hide);
    void SetAlwaysLabelAxes(bool label);
    void HideBorder(bool hide);
    void SetFontStyle(sFontStyle style);

    void SelectBand(SWORD selection, bool emitSignal);
    QRect GetRect(QPoint centre) const;

    // What the tests and forms read back. GUI thread.
    bool IsInitialised() const { return mInitialised; }
    int GetMode() const { return mMode; }
    int GetNumberOfBands() const { return mBands.size(); }
    cPEQBand* GetPEQBand(int band) const { return band >= 0 && band < mBands.size() ? mBands[band] : nullptr; }
    SWORD GetSelectedBand() const { return mSelectedBand; }
    bool IsBypassed() const { return mBypass; }
    bool IsBandPassMode() const { return mBandPassMode; }
    QPoint GetBandPassHandle();
    bool IsCutTypeScale() const { return mCutTypeScale; }
    const double* GetOverviewDB() const { return mOverviewDB.get(); }
    cParametricWidgetDriver* GetPEQDriver() const { return mPEQDriver; }
    cHPFWidgetDriver* GetHPFDriver() const { return mHPFDriver; }
    cLPFWidgetDriver* GetLPFDriver() const { return mLPFDriver; }

signals:
    void FrequencyChanged(UBYTE band, UWORD word);
    void GainChanged(UBYTE band, SWORD gain);
    void EQTypeChanged(UBYTE band);
    void BypassSignal();
    void BandPassSignal(bool on);
    void PEQBandSelected(SBYTE band);
    void HPFBandSelected();
    void LPFBandSelected();
    void BandPassSelected();

public slots:
    void ExternalSelectPEQBand(UBYTE band);
    void ExternalSelectHPFBand();
    void ExternalSelectLPFBand();
    void ExternalSelectBandPassBand();
    void BypassEvent();
    void BandPassEvent(bool on);
    void SetFillSeparateCurves(bool fill);
    void UpdateScale();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The band of an index, or null after the trace "Band out of range!".
    cPEQBand* Band(UBYTE band);
    // The handle nearest p within reach, in the order HPF, LPF, EQ bands; SELECTED_NONE for none.
    SWORD NearestHandle(QPoint p, QPoint& handle) const;
    void DragFilterBand(cPFBand* band, int x);
    void DragPEQBand(cPEQBand* band, int x, int y);

    // Painting (ParametricWidgetPaint.cpp).
    void CreateScale();
    // Calls line(x, decade) for each vertical grid line from the graph's lowest frequency; counter
    // carries the decade count across walks.
    template <typename tLine>
    void WalkVerticalLines(int& counter, tLine line) const;
    void UpdateOverview();
    void PaintOverview(QPainter& painter, bool fill);
    void PaintPFBandCurve(QPainter& painter, cPFBand* band);
    void PaintPEQBandCurve(QPainter& painter, cPEQBand* band);
    void PaintHandles(QPainter& painter);
    // The path under a curve's ys from the 0 dB line across every column.
    QPainterPath CurvePath(const float* ys, int columns) const;

    bool mInitialised = false;
    QList<cPEQBand*> mBands;
    QPixmap mScalePixmap;
    bool mScaleDirty = true;
    std::atomic<bool> mOverviewDirty{false};
    sFontStyle mFontStyle;
    int mMode = 0;
    cParametricWidgetDriver* mPEQDriver = nullptr;
    cHPFWidgetDriver* mHPFDriver = nullptr;
    cLPFWidgetDriver* mLPFDriver = nullptr;
    SWORD mSelectedBand = SELECTED_NONE;
    cHPFBand* mHPFBand = nullptr;
    cLPFBand* mLPFBand = nullptr;
    std::unique_ptr<double[]> mOverviewDB;
    std::unique_ptr<float[]> mOverviewY;
    int mOverviewColumns = 0;
    std::atomic<bool> mBypass{false};
    bool mBandPassMode = false;
    UWORD mBandPassFreq = 26007;
    int mBandPassX = 0;
    int mBandPassY = 0;
    QMutex mBandPassMutex;
    bool mFillSeparateCurves = false;
    bool mUseAltFreqValues = false;
    bool mCutTypeScale = false;
    bool mDimMinorGridLines = false;
    bool mHideAllGridLines = false;
    bool mAlwaysLabelAxes = false;
    bool mHideBorder = false;
    int mDragOffsetX = 0;
    int mDragOffsetY = 0;
    double mBorderWidth;
    double mBorderRadius = 0.0;
    QPainterPath mInnerPath;
    QColor mBorderColour;
    QColor mOpaqueCornerColour;
};
