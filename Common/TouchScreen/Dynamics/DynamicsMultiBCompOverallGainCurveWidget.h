#pragma once

// The upper pane of the dynamics unit's multiband graph: over a cached scale, the summed static,
// potential and metered gain of the bands across frequency, the gain-reduction area between the
// static and the metered curve, and one make-up-gain drag point per band with its value text.
// Paints and takes touches on the GUI thread. Its meter object takes the bands' meters on the
// syscall thread and calls RepaintMeters there, which touches only an atomic flag and posts the
// repaint to this pane's thread: no geometry is read off the GUI thread. The meter object is made
// and deleted under the message-poll lock. A Qt child of the graph, which sets the curve flags.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompGainDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompPane.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include "JVNet/Core/Types.h"

#include <QColor>
#include <QPixmap>

#include <atomic>
#include <memory>

class QPainter;
class QTouchEvent;
class cDynamicsMultiBCompBand;
class cDynamicsMultiBCompMeterNetObject;
class cDynamicsMultiBCompWidget;
class cJVCCTextHover;

class cDynamicsMultiBCompOverallGainCurveWidget : public cDynamicsMultiBCompPane
{
    Q_OBJECT
public:
    static constexpr QColor STATIC_COLOUR{200, 200, 0, 255};
    static constexpr QColor STATIC_BYPASS_COLOUR{173, 173, 173, 255};
    static constexpr QColor POTENTIAL_COLOUR{0, 89, 89, 255};
    static constexpr QColor POTENTIAL_BYPASS_COLOUR{77, 77, 77, 255};
    static constexpr QColor GR_OUTLINE_COLOUR{255, 131, 52, 255};
    static constexpr QColor GR_FILL_TOP_COLOUR{255, 57, 0, 150};
    static constexpr QColor GR_FILL_BOTTOM_COLOUR{255, 131, 52, 150};
    static constexpr QColor GR_BYPASS_OUTLINE_COLOUR{173, 173, 173, 255};
    static constexpr QColor GR_BYPASS_FILL_COLOUR{173, 173, 173, 120};
    static constexpr QColor TFT_FILL_COLOUR{247, 173, 52, 220};
    // The value format of the dynamics "Gain" type.
    static constexpr int kGainFormat = 10;

    enum eCurve
    {
        STATIC_CURVE = 0,
        POTENTIAL_CURVE = 1,
        DYNAMIC_CURVE = 2,
        CURVE_COUNT = 3,
    };

    cDynamicsMultiBCompOverallGainCurveWidget(iDynamicsMultiBCompGainDriver* driver, cDynamicsMultiBCompWidget* graph,
                                              const sGraphStyleData* style,
                                              const sGainFreqGraphLineDataWithLegend* lineData, const char* meterName);
    ~cDynamicsMultiBCompOverallGainCurveWidget() override;

    // Fresh, zeroed curves of n points and the polygon's 2n + 1 columns; the hovers follow the points.
    void SetPixelWidth(UWORD n);
    void UpdateTextHover(UBYTE band, bool withoutAnimation);
    void HideBand3TextHover(bool hide);
    void SetScaleDirty();
    void SetBypass(bool bypass);
    void SetDrawDragPoints(bool draw);
    void SelectBand(cDynamicsMultiBCompBand* band);
    void SetTFTBand(cDynamicsMultiBCompBand* band, bool all);
    // Any thread: the meters changed.
    void RepaintMeters();
    // What a paint recomputes before it draws: the graph's inputs, then each flagged curve; the
    // metered one only while a band is in. True when a band is in.
    bool UpdateCurves();

    cDynamicsMultiBCompMeterNetObject* GetMeterNetObject() const { return mMeterNetObject; }
    cDynamicsMultiBCompBand* GetSelectedBand() const { return mSelectedBand; }
    cDynamicsMultiBCompBand* GetTFTBand() const { return mTFTBand; }
    bool AreAllTFTBands() const { return mAllTFTBands; }
    bool IsBypassed() const { return mBypass; }
    cJVCCTextHover* GetTextHover(UBYTE band) const { return band < 4 ? mTextHovers[band] : nullptr; }
    const double* GetCurve(eCurve curve) const;
    UWORD GetPixelWidth() const { return mPixelWidth; }
    // How often each curve was recomputed, for tests and benches.
    int GetCurveUpdateCount(eCurve curve) const { return mCurveUpdates[curve]; }

    // Set by the graph on the GUI thread; the dynamic one by the meter object too.
    bool mStaticGainCurveDirty = true;
    std::atomic<bool> mDynamicGainCurveDirty{true};
    bool mPotentialGainCurveDirty = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateScale();
    void UpdateCurve(eCurve curve);
    void DrawCurve(QPainter& painter, const double* curve, const QColor& colour) const;
    void PaintGRPolygon(QPainter& painter);
    void PaintDragPoint(QPainter& painter, const cDynamicsMultiBCompBand* band) const;
    void PaintFrame(QPainter& painter) const;
    void BeginGesture(QPoint p) override;
    void UpdateGesture(QPoint p) override;
    void EndGesture() override;
    void ShowAllHovers();

    iDynamicsMultiBCompGainDriver* const mGainDriver;
    cDynamicsMultiBCompWidget* const mGraph;
    sGraphStyleData mStyle;
    const sGainFreqGraphLineDataWithLegend mLineData;
    cDynamicsMultiBCompMeterNetObject* mMeterNetObject = nullptr;
    cJVCCTextHover* mTextHovers[4] = {};
    std::unique_ptr<double[]> mCurves[CURVE_COUNT];
    UWORD mPixelWidth = 0;
    std::unique_ptr<UWORD[]> mPolygonPixelX;
    UWORD mPolygonPointCount = 0;
    bool mBypass = false;
    QPixmap mScalePixmap;
    bool mScaleDirty = true;
    double mDragOffsetY = 0.0;
    double mZeroGainPixelY = 0.0;
    cDynamicsMultiBCompBand* mSelectedBand = nullptr;
    cDynamicsMultiBCompBand* mTFTBand = nullptr;
    bool mAllTFTBands = false;
    int mCurveUpdates[CURVE_COUNT] = {};
};
