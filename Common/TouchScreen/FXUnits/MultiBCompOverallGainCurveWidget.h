#pragma once

// The upper view of the multiband graph: the overall static gain curve over
// the live gain-reduction area and the potential (full-scale) curve, on a
// cached scale. Paints on the GUI thread. Its meter object takes the bands'
// gain reduction on the syscall thread and asks for a repaint through
// RepaintMeters; the dirty flag it sets is atomic. The meter object is made
// and deleted under the message-poll lock, so no message reaches it half made
// or gone. A Qt child of the graph, which sets its dirty flags directly.
#include "QtGUIComponents/Widgets/GainFreqGraphLineData.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include "JVNet/Core/Types.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <atomic>
#include <memory>

class QPainter;
class cMultiBCompMeterNetObject;
class cMultiBCompWidget;

class cMultiBCompOverallGainCurveWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr QColor GRAPH_LINE_1_IN_COLOR{200, 200, 0, 255};
    static constexpr QColor GRAPH_LINE_1_OUT_COLOR{173, 173, 173, 255};
    static constexpr QColor GRAPH_LINE_2_IN_COLOR{150, 150, 150, 255};
    static constexpr QColor GRAPH_LINE_2_OUT_COLOR{80, 80, 80, 255};
    static constexpr QColor GRAPH_LINE_GR_IN_COLOR{255, 0, 0, 255};
    static constexpr QColor GRAPH_LINE_GR_IN_COLOR_ALPHA{255, 0, 0, 180};
    static constexpr QColor GRAPH_LINE_GR_OUT_COLOR{173, 173, 173, 255};
    static constexpr QColor GRAPH_LINE_GR_OUT_COLOR_ALPHA{173, 173, 173, 120};

    cMultiBCompOverallGainCurveWidget(cMultiBCompWidget* graph, const sGraphStyleData* style,
                                      const sGainFreqGraphLineData* lines, const char* name, UBYTE bandCount);
    ~cMultiBCompOverallGainCurveWidget() override;

    // Fresh, zeroed curves of n samples and the polygon's 2n + 1 columns; dirty flags untouched.
    void SetPixelWidth(UWORD n);
    void SetBypass(bool bypass);
    bool IsBypassed() const { return mBypass; }
    void SetScaleDirty();
    // Syscall thread: a meter cycle changed a value.
    void RepaintMeters();
    void CreateScale();
    void UpdateMBCOverallStaticGainCurvePixelY();
    void UpdateMBCOverallPotentialGainCurvePixelY();
    void UpdateMBCOverallDynamicGainCurvePixelY();
    void PaintGRPolygon(QPainter& painter);

    cMultiBCompMeterNetObject* GetMeterObject() const { return mMeterObject; }
    UWORD GetPixelCount() const { return mPixelCount; }
    const double* GetStaticCurve() const { return mStaticCurve.get(); }
    const double* GetDynamicCurve() const { return mDynamicCurve.get(); }
    const double* GetPotentialCurve() const { return mPotentialCurve.get(); }
    const UWORD* GetPolygonColumns() const { return mPolygonColumns.get(); }
    UWORD GetPolygonVertexCount() const { return mPolygonVertexCount; }

    // Set by the graph on the GUI thread; the dynamic one by the meter object too.
    bool mStaticDirty = true;
    std::atomic<bool> mDynamicDirty{true};
    bool mPotentialDirty = true;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum eCurve
    {
        STATIC_CURVE,
        POTENTIAL_CURVE,
        DYNAMIC_CURVE,
    };
    void UpdateCurve(eCurve which, double* curve);
    void DrawSegments(QPainter& painter, const double* curve);

    cMultiBCompWidget* const mGraph;
    const sGraphStyleData mStyle;
    const sGainFreqGraphLineData mLines;
    cMultiBCompMeterNetObject* mMeterObject = nullptr;
    std::unique_ptr<double[]> mStaticCurve;
    std::unique_ptr<double[]> mDynamicCurve;
    std::unique_ptr<double[]> mPotentialCurve;
    UWORD mPixelCount = 0;
    std::unique_ptr<UWORD[]> mPolygonColumns;
    UWORD mPolygonVertexCount = 0;
    bool mBypass = false;
    QPixmap mScale;
    bool mScaleDirty = true;
};
