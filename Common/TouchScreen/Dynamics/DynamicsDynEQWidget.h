#pragma once

// The dynamic-EQ graph of a dynamics unit's control form: the FX dynamic-EQ graph with what the
// form needs on top: a drag that moves either a band's frequency or its cut/boost step, the band
// last touched (kept through a deselection), the band the external controller holds drawn framed,
// and callbacks through iDynamicsDynEQGraphDriver. GUI thread; a Qt child of the form, which is
// its driver and outlives it; its meter object is made and deleted as the FX graph's is.
#include "Common/TouchScreen/Dynamics/DynamicsDynEQGraphDriver.h"
#include "Common/TouchScreen/FXUnits/DynEQFreqDriver.h"
#include "Common/TouchScreen/FXUnits/DynEQWidget.h"

class cDynamicsDynEQWidget : public cDynEQWidget
{
    Q_OBJECT
public:
    // The band shapes a width step selects.
    enum eZezovuDynEQBandType
    {
        ZEZOVU_DYN_EQ_BELL = cDynEQBand::DYNEQ_BELL,
        ZEZOVU_DYN_EQ_LOW_SHELF = cDynEQBand::DYNEQ_LOW_SHELF,
        ZEZOVU_DYN_EQ_HIGH_SHELF = cDynEQBand::DYNEQ_HIGH_SHELF,
    };
    static constexpr int kNoBand = -1;
    static constexpr int kCutBoostSteps = 109;

    cDynamicsDynEQWidget(iDynamicsDynEQGraphDriver* driver, const char* meterName, const sGraphStyleData* style,
                         const sGainFreqGraphLineDataWithLegend* lineData, QWidget* parent);

    // ratio: the cut/boost ratio value (-0.96 to 0.96); step: the raw cut/boost step it came from.
    void SetRatioG(int band, double ratio, UBYTE step);
    void SetEQTypeAndQ(int band, eZezovuDynEQBandType type, int q);
    void SetDragModeIsGain(bool gain);
    void SetDrawDragPoints(bool draw);
    // A band stores itself as the band last touched and calls the driver's drag-point callback of
    // the drag mode; null selects none and keeps the band last touched.
    void SelectBand(cDynEQBand* band);
    void SelectTFTBand(int band);
    void DeSelectTFTBand();

    bool IsDragModeGain() const { return mDragModeIsGain; }
    bool DrawsDragPoints() const { return mDrawDragPoints; }
    int GetLastTouchedBand() const { return mLastTouchedBand; }
    int GetTFTBand() const { return mTFTBand; }
    UBYTE GetCutBoostStep(int band) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool touchEvent(QTouchEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Hands the FX graph's frequency drags to the dynamics driver.
    class cFrequencyForwarder : public iDynEQFreqDriver
    {
    public:
        explicit cFrequencyForwarder(cDynamicsDynEQWidget* graph) : mGraph(graph) {}
        void FrequencyDraged(int band, UWORD freq) override;

    private:
        cDynamicsDynEQWidget* const mGraph;
    };

    void Begin(QPoint point);
    void Drag(QPoint point);
    // The cut/boost step whose ratio lies nearest the gain at height y.
    UBYTE CutBoostStepAt(double y) const;

    iDynamicsDynEQGraphDriver* const mDriver;
    cFrequencyForwarder mForwarder;
    bool mDragModeIsGain = false;
    bool mDrawDragPoints = true;
    bool mDragging = false;
    int mLastTouchedBand = 0;
    int mTFTBand = kNoBand;
    UBYTE mCutBoost[ZEZOVU_DYN_EQ_BAND_COUNT] = {54, 54, 54, 54};
};
