#pragma once

// Shows and hides the value widgets of one EQ band (frequency, width, gain)
// by the band's type, and enables or disables the band's highlight with the
// gain. A hidden widget bound to the hardware control is let go of (through
// the base). SetState may come from any thread: the widgets change on their
// own thread. None of the widgets is owned.
#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

class cCPRHighlightWidget;
class cValueWidget;

class cEQUserControlVisibilityManager : public cUserControlVisibilityManagerInterface
{
    Q_OBJECT
public:
    static constexpr UBYTE kHighestBandType = 5;

    cEQUserControlVisibilityManager(cExternalControllerManagerBase* manager, QObject* parent);

    void Init(cValueWidget* frequency, cValueWidget* width, cValueWidget* gain, cCPRHighlightWidget* highlight);
    // Nothing before Init or for a band type above 5.
    void SetState(UBYTE bandType) override;

private:
    bool mInitialised = false;
    cValueWidget* mFrequency = nullptr;
    cValueWidget* mWidth = nullptr;
    cValueWidget* mGain = nullptr;
    cCPRHighlightWidget* mHighlight = nullptr;
};
