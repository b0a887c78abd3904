#pragma once

// A text display that draws its text as a filled outline with a black edge,
// readable over any background. GUI thread.
#include "QtGUIComponents/Widgets/TextDisplay.h"

class cOutlinedTextDisplay : public cTextDisplay
{
    Q_OBJECT
public:
    using cTextDisplay::cTextDisplay;

    QPixmap CreatePixmap() override;
};
