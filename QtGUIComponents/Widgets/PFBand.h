#pragma once

// Base of the pass-filter bands of the EQ graph: a corner frequency moved
// along the 0 dB line, a small colour for the compact layouts, and flags
// that hide it, draw it bypassed, or draw it as a fill alone. The flags are
// written by both the GUI and the syscall thread, so they are atomic; owned
// by the widget.
#include "QtGUIComponents/Widgets/CurveData.h"

class cParametricWidget;

class cPFBand : public cCurveData
{
public:
    cPFBand(cParametricWidget* widget, bool fillOnly);

    void SetVisible(bool visible);
    void SetBypassed(bool bypassed);
    void SetSmallColour(QColor colour);
    UWORD GetGraphFreq() const { return mFreq; }
    // Moves the handle with the corner (not held to the range); nothing for the present word.
    void SetPFFreq(UWORD word);

    QColor mSmallColour;
    std::atomic<bool> mVisible{true};
    std::atomic<bool> mBypassed{false};
    const bool mFillOnly;
};
