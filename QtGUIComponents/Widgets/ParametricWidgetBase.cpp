/*
 * Passes axis conversions to a graph held for the widget's whole life, and defers curve
 * recalculation to painting.
 */
#include "QtGUIComponents/Widgets/ParametricWidgetBase.h"

#include "QtGUIComponents/Widgets/CurveData.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/qml/PEQGraph.h"

cParametricWidgetBase::cParametricWidgetBase(QWidget* parent) : cSingleTouchWidget(parent), mGraph(new cPEQGraph())
{
}

cParametricWidgetBase::~cParametricWidgetBase()
{
    // Derived destructors have already run, so their teardown can still convert through the graph.
    delete mGraph;
}

float cParametricWidgetBase::GetGraphPosFromFreq(UWORD word) const
{
    return mGraph->GetGraphPosFromFreq(word);
}

float cParametricWidgetBase::GetGraphPosFromGain(double dB) const
{
    return mGraph->GetGraphPosFromGain(dB);
}

void cParametricWidgetBase::RequestSPlaneCalculation(cCurveData* curve)
{
    // Set before the update request, so the paint it causes finds the flag raised.
    curve->mCalculationRequested = true;
    cDrawingUtility::Update(this);
}
