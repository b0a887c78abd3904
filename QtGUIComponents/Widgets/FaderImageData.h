#pragma once

// The images a fader draws: a scale and a track over the whole widget and a
// knob in the knob's rectangle. The default set paints a dark knob with a
// white centre line and a thin black track; forms derive their own skins.
// Owned by its fader; GUI thread.
#include <QPixmap>

class cFaderWidget;

class cFaderImageData
{
public:
    cFaderImageData() = default;
    virtual ~cFaderImageData() = default;

    virtual void CreateScale() {}
    virtual void CreateFader();
    virtual void CreateBackground();

    cFaderWidget* mFader = nullptr;
    QPixmap mScalePixmap;
    QPixmap mTrackPixmap;
    QPixmap mKnobPixmap;
    bool mClipTrackUnderKnob = false;
};
