#pragma once

// The AMM strips' priority fader skin: the knob picture, and the groove, lit
// while the fader shows a link to the external controller. Installed on a
// fader, which owns it from then on; GUI thread.
#include "QtGUIComponents/Widgets/FaderImageData.h"

#include <QPixmap>

class cAMMFaderStyle : public cFaderImageData
{
public:
    explicit cAMMFaderStyle(cFaderWidget* fader);

    // Installs a skin on the fader unless it has one already.
    static void SetFaderStyle(cFaderWidget* fader);

    // The knob is the picture as it is.
    void CreateFader() override {}
    void CreateBackground() override;

    const QPixmap& GetGroove() const { return mGroove; }
    const QPixmap& GetSelectedGroove() const { return mSelectedGroove; }

private:
    QPixmap mGroove;
    QPixmap mSelectedGroove;
};
