/*
 * Stores a pass-filter band's state and requests a new curve when that state changes and the graph
 * width is known.
 */
#include "QtGUIComponents/Widgets/PFBand.h"

#include "QtGUIComponents/Widgets/ParametricWidget.h"

cPFBand::cPFBand(cParametricWidget* widget, bool fillOnly) : cCurveData(widget), mFillOnly(fillOnly) {}

void cPFBand::SetVisible(bool visible)
{
    // The exchange compares and stores in one step, so two threads setting the same value cannot
    // both see a change.
    if (mVisible.exchange(visible) != visible && mPixelWidthSet)
    {
        mWidget->RequestSPlaneCalculation(this);
    }
}

void cPFBand::SetBypassed(bool bypassed)
{
    if (mBypassed.exchange(bypassed) != bypassed && mPixelWidthSet)
    {
        mWidget->RequestSPlaneCalculation(this);
    }
}

void cPFBand::SetSmallColour(QColor colour)
{
    mSmallColour = colour;
    mWidget->update();
}

void cPFBand::SetPFFreq(UWORD word)
{
    if (word == mFreq)
    {
        return;
    }
    {
        QMutexLocker freq(&mFreqMutex);
        mFreq = word;
    }
    {
        // Taken after the frequency lock is released; the two are not nested.
        QMutexLocker handle(&mHandleMutex);
        mHandleX = int(mWidget->GetGraphPosFromFreq(word));
    }
    if (mPixelWidthSet)
    {
        mWidget->RequestSPlaneCalculation(this);
    }
}
