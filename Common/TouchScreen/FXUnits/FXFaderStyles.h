#pragma once

// The FX panels' fader skins: the knob and the track of the pitch doubler's fader pictures, drawn
// at the fader's size, the track lit while the fader shows a link to the external controller. Both
// skins use the same pictures. Installed on a fader, which owns it from then on; GUI thread.
#include "QtGUIComponents/Widgets/FaderImageData.h"

class cFaderWidget;

class cFXFaderStyles : public cFaderImageData
{
public:
    enum eFXFaderStyle
    {
        FX_FADER_STYLE_0 = 0,
        FX_FADER_STYLE_1 = 1,
    };

    // Gives the fader the skin (a second call changes it); a null fader or an unknown skin is traced
    // and left as it is.
    static void SetFaderStyle(cFaderWidget* fader, eFXFaderStyle style);

    eFXFaderStyle GetStyle() const { return mStyle; }
    void CreateFader() override;
    void CreateBackground() override;

private:
    explicit cFXFaderStyles(eFXFaderStyle style) : mStyle(style) {}

    eFXFaderStyle mStyle;
};
