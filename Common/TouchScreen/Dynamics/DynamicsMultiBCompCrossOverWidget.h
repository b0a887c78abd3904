#pragma once

// The lower pane of the dynamics unit's multiband graph: over a cached grid with frequency
// labels, each band's crossover magnitude as a filled curve, and the crossover points at mid
// height with a value text each. A sideways drag on a point reports the code under the pointer,
// clamped to that crossover's range, through the frequency driver; the graph moves the point when
// the form answers. GUI thread; a Qt child of the graph, which feeds it.
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompFreqDriver.h"
#include "Common/TouchScreen/Dynamics/DynamicsMultiBCompPane.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"

#include "JVNet/Core/Types.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>

#include <memory>

class QPainter;
class QTouchEvent;
class cDynamicsMultiBCompBand;
class cDynamicsMultiBCompWidget;
class cJVCCFormat;
class cJVCCTextHover;

class cDynamicsMultiBCompCrossOverWidget : public cDynamicsMultiBCompPane
{
    Q_OBJECT
public:
    static constexpr QColor OUT_COLOUR{140, 140, 140, 255};
    static constexpr QColor OUT_COLOUR_ALPHA{140, 140, 140, 120};
    static constexpr QColor POINT_COLOUR{230, 230, 25, 255};
    static constexpr QColor TFT_FILL_COLOUR{247, 173, 52, 220};

    cDynamicsMultiBCompCrossOverWidget(iDynamicsMultiBCompFreqDriver* driver, cDynamicsMultiBCompWidget* graph,
                                       const sGraphStyleData* style, const sGainFreqGraphLineDataWithLegend* lineData);
    ~cDynamicsMultiBCompCrossOverWidget() override;

    void SetFreqDragPoints(int x1, int x2, int x3);
    void SetFreqValues(UWORD freq1, UWORD freq2, UWORD freq3, bool animate);
    void HideFreq2TextHover(bool hide);
    void SetScaleDirty();
    void SetBypass(bool bypass);
    void SetDrawDragPoints(bool draw);
    // -1 deselects; 0 to 2 also tells the driver.
    void SelectFreq(int param);
    void SetFreqsTFTActive(bool freq1, bool freq2, bool freq3);

    int GetSelectedFreq() const { return mSelectedFreq; }
    bool IsFreqTFTActive(int param) const { return param >= 0 && param < 3 && mFreqTFTActive[param]; }
    bool IsBypassed() const { return mBypass; }
    QPointF GetFreqDragPoint(int param) const { return param >= 0 && param < 3 ? mFreqDragPoints[param] : QPointF(); }
    cJVCCTextHover* GetTextHover(int param) const { return param >= 0 && param < 3 ? mFreqTextHovers[param] : nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateLabels();
    void CreateScale();
    void PaintBandCurve(const cDynamicsMultiBCompBand* band, QPainter& painter) const;
    void PaintDragPoint(QPainter& painter, int param) const;
    void BeginGesture(QPoint p) override;
    void UpdateGesture(QPoint p) override;
    void EndGesture() override;

    iDynamicsMultiBCompFreqDriver* const mFreqDriver;
    cDynamicsMultiBCompWidget* const mGraph;
    sGraphStyleData mStyle;
    const sGainFreqGraphLineDataWithLegend mLineData;
    std::unique_ptr<cJVCCFormat> mFreqFormat;
    bool mBypass = false;
    QPixmap mScalePixmap;
    bool mScaleDirty = true;
    QPointF mFreqDragPoints[3];
    bool mFreqTFTActive[3] = {};
    cJVCCTextHover* mFreqTextHovers[3] = {};
    QPointF mDragOffset;
    int mSelectedFreq = -1;
};
