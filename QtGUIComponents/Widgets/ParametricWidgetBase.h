#pragma once

// The single-touch widget under the parametric EQ graph: it owns the graph's
// axes, converts through them for its curves and schedules their
// recalculation. GUI thread, except the conversions and
// RequestSPlaneCalculation, which the syscall thread's setters also call.
#include "QtGUIComponents/Widgets/SingleTouchWidget.h"

class cCurveData;
class cPEQGraph;

class cParametricWidgetBase : public cSingleTouchWidget
{
    Q_OBJECT
public:
    explicit cParametricWidgetBase(QWidget* parent);
    ~cParametricWidgetBase() override;

    float GetGraphPosFromFreq(UWORD word) const;
    float GetGraphPosFromGain(double dB) const;
    // Marks the curve out of date and repaints (queued from another thread); the next paint recalculates.
    void RequestSPlaneCalculation(cCurveData* curve);
    const cPEQGraph* GetGraph() const { return mGraph; }

protected:
    cPEQGraph* const mGraph;
};
