#pragma once

// The graph of the dynamics unit's four-band dynamic EQ: a cached gain-over-frequency scale, each
// band's static curve as a line and its live dynamic curve as a filled area, and a drag point per
// band with a floating frequency text. A drag moves a band's frequency or, in gain mode, picks the
// cut/boost index whose static gain lands nearest the finger, and reports it through
// iDynamicsDynEQGraphDriver; the engine's answer comes back through the setters. GUI thread; a Qt
// child of the control form, which is its driver and outlives it. Owns its bands and its meter
// object, which it makes and deletes under the message-poll lock.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQBand.h"
#include "Common/TouchScreen/Dynamics/DynamicsDynEQGraphDriver.h"

#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;
class QTouchEvent;
class cDynamicsDynEQMeterNetObject;
class cJVCCTextHover;

class cDynamicsDynEQWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr QColor BAND_0_DRAGPOINT_COLOR{194, 0, 149, 255};
    static constexpr QColor BAND_0_LINE_COLOR{194, 0, 149, 255};
    static constexpr QColor BAND_0_POLY_COLOR_TOP{255, 82, 189, 120};
    static constexpr QColor BAND_0_POLY_COLOR_BOTTOM{195, 0, 149, 120};
    static constexpr QColor BAND_1_DRAGPOINT_COLOR{0, 206, 189, 255};
    static constexpr QColor BAND_1_LINE_COLOR{0, 206, 189, 255};
    static constexpr QColor BAND_1_POLY_COLOR_TOP{159, 221, 189, 120};
    static constexpr QColor BAND_1_POLY_COLOR_BOTTOM{0, 206, 189, 120};
    static constexpr QColor BAND_2_DRAGPOINT_COLOR{0, 60, 255, 255};
    static constexpr QColor BAND_2_LINE_COLOR{0, 60, 255, 255};
    static constexpr QColor BAND_2_POLY_COLOR_TOP{54, 101, 255, 120};
    static constexpr QColor BAND_2_POLY_COLOR_BOTTOM{0, 60, 255, 120};
    static constexpr QColor BAND_3_DRAGPOINT_COLOR{255, 57, 0, 255};
    static constexpr QColor BAND_3_LINE_COLOR{255, 57, 0, 255};
    static constexpr QColor BAND_3_POLY_COLOR_TOP{255, 131, 52, 120};
    static constexpr QColor BAND_3_POLY_COLOR_BOTTOM{255, 57, 0, 120};
    static constexpr QColor OUT_COLOUR{80, 80, 80, 255};
    static constexpr QColor OUT_COLOUR_ALPHA{140, 140, 140, 120};
    static constexpr QColor TFT_BRUSH_COLOUR{247, 173, 52, 220};

    static constexpr int kBands = ZEZOVU_DYN_EQ_BAND_COUNT;
    static constexpr UWORD kBandLowestFreq = 15307;
    static constexpr UWORD kBandHighestFreq = 55921;
    static constexpr SWORD kBandLowestGain = -3840;
    static constexpr SWORD kBandHighestGain = 3840;

    // name: the meter object's; lines' arrays stay the caller's and must outlive the graph.
    cDynamicsDynEQWidget(iDynamicsDynEQGraphDriver* driver, const char* name, const sGraphStyleData* style,
                         const sGainFreqGraphLineDataWithLegend* lines, QWidget* parent);
    ~cDynamicsDynEQWidget() override;

    // Band settings from the engine. A band above 3 is traced and changes nothing.
    void SetFreq(eZezovuDynEQBandSubType band, UWORD code);
    void SetEQTypeAndQ(eZezovuDynEQBandSubType band, cDynamicsDynEQBand::eZezovuDynEQBandType type, int width);
    void SetThreshdBFS(eZezovuDynEQBandSubType band, double dBFS);
    // A slope equal to the band's stores nothing, not even the index.
    void SetRatioG(eZezovuDynEQBandSubType band, double slope, UBYTE cutBoostIndex);
    void SetAboveBelow(eZezovuDynEQBandSubType band, bool above);
    void SetEQBandIn(eZezovuDynEQBandSubType band, bool in);
    void SetBypass(bool bypass);
    void SetDrawDragPoints(bool draw);
    void SetDragModeIsGain(bool gain);
    void SelectBand(cDynamicsDynEQBand* band);
    // band: 0 to 3; anything else is traced and changes nothing.
    void SelectTFTBand(int band);
    void SetTFTBand(cDynamicsDynEQBand* band);
    void DeSelectTFTBand();
    void HoverLastSelectedBand();

    // Axes and conversions.
    double GetGraphPosFromFreq(unsigned short code) const;
    UWORD GetFreqFromGraphPos(double x) const;
    UWORD GetFreqFromGraphPos(const cDynamicsDynEQBand* band) const;
    double GetGraphPosFromGain(double gain) const;
    // In 1/256 dB.
    double GetGainFromGraphPos(double y) const;

    // Calculations on a band.
    void RequestSPlaneCalculation(cDynamicsDynEQBand* band, bool repaint);
    void UpdateSPlaneCalculation(cDynamicsDynEQBand* band);
    void UpdateStaticGainCalculation(cDynamicsDynEQBand* band);
    void CalculateBand(cDynamicsDynEQBand* band);
    void CalculateDynamics(cDynamicsDynEQBand* band);

    cDynamicsDynEQBand* GetBand(int band) const;
    cDynamicsDynEQBand* GetSelectedBand() const { return mSelectedBand; }
    cDynamicsDynEQBand* GetTFTBand() const { return mTFTBand; }
    eZezovuDynEQBandSubType GetLastSelectedBand() const { return mLastSelectedBand; }
    int GetLastTouchedBand() const { return int(mLastSelectedBand); }
    cDynamicsDynEQMeterNetObject* GetMeterNetObject() const { return mMeterObject; }
    cJVCCTextHover* GetHoverText(int band) const;
    bool IsDragModeGain() const { return mDragModeIsGain; }
    bool DrawsDragPoints() const { return mDrawDragPoints; }
    bool IsBypassed() const { return mBypass; }
    bool IsTouchActive() const { return mTouchActive; }
    bool IsScaleDirty() const { return mScaleDirty; }
    int GetPlotWidth() const { return mPlotWidth; }
    int GetPlotHeight() const { return mPlotHeight; }
    double GetPixelsPerdB() const { return mPixelsPerdB; }
    double GetZeroGainY() const { return mZeroGainY; }
    UWORD GetLowestAxisCode() const { return mLowestAxisCode; }
    UWORD GetHighestAxisCode() const { return mHighestAxisCode; }
    int GetLabelColumnWidth() const { return mLabelColumnWidth; }
    const double* GetColumnOmega() const { return mOmega; }
    const double* GetColumnOmegaSquared() const { return mOmegaSquared; }
    // Curve recalculations so far (static and dynamic, every band); for tests.
    unsigned GetStaticCurveCount() const { return mStaticCurveCount; }
    unsigned GetDynamicCurveCount() const { return mDynamicCurveCount; }

public slots:
    void UpdateScale();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual bool touchEvent(QTouchEvent* event);

private:
    bool BandValid(int band, const char* format) const;
    void InitBasedOnSize();
    void CreateScale();
    void PlaceHoverText(cDynamicsDynEQBand* band, UWORD code, bool animate);
    void FillCurve(const cDynamicsDynEQBand* band, double gain, double* target) const;
    void PaintBandCurve(cDynamicsDynEQBand* band, QPainter& painter);
    void PaintBandDynamicCurve(cDynamicsDynEQBand* band, QPainter& painter);
    void PaintDragPoint(const cDynamicsDynEQBand* band, QPainter& painter);
    void BeginGesture(QPoint point);
    void UpdateGesture(QPoint point);
    void UpdateGainGesture(cDynamicsDynEQBand* band, QPoint point);
    void Repaint();

    iDynamicsDynEQGraphDriver* const mDriver;
    sGraphStyleData mStyle;
    const sGainFreqGraphLineDataWithLegend mLines;
    cDynamicsDynEQMeterNetObject* mMeterObject = nullptr;
    // Axes.
    double mLowestAxisFreq = 10.0;
    double mHighestAxisFreq = 20000.0;
    int mPlotWidth = 0;
    int mPlotHeight = 0;
    double mPixelsPerdB = 0.0;
    double mZeroGainY = 0.0;
    UWORD mLowestAxisCode = 0;
    UWORD mHighestAxisCode = 0;
    double mLowestAxisGain = -16.0;
    double mHighestAxisGain = 16.0;
    int mLabelColumnWidth = 0;
    cDynamicsDynEQBand* mBands[kBands] = {};
    cDynamicsDynEQBand* mSelectedBand = nullptr;
    cDynamicsDynEQBand* mTFTBand = nullptr;
    eZezovuDynEQBandSubType mLastSelectedBand = ZEZOVU_DYN_EQ_BAND_0;
    bool mDragModeIsGain = false;
    cJVCCTextHover** mHoverTexts = nullptr;
    // Column tables for the plot width the scale was last built for.
    double* mOmega = nullptr;
    double* mOmegaSquared = nullptr;
    int mColumnTableWidth = 0;
    int* mPolygonX = nullptr;
    UWORD mPolygonCount = 0;
    QPixmap mScalePixmap;
    bool mScaleDirty = true;
    double mDragOffsetX = 0.0;
    double mDragOffsetY = 0.0;
    bool mBypass = false;
    bool mDrawDragPoints = false;
    bool mTouchActive = false;
    int mTouchId = -2;
    unsigned mStaticCurveCount = 0;
    unsigned mDynamicCurveCount = 0;
};
