#pragma once

// A key that shows a fader (codes 24 and 25): Fader On-Off lights while the
// fader is above off; Fader Start flashes for 5 ticks each time the fader
// leaves off. Follows the engine's level through a one-way link; switch
// changes do nothing. Owned by the key's owner; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/ChannelBasedSoftSetting.h"

class cFaderIndicatorSoftControl : public cSoftControl
{
public:
    static constexpr UBYTE kFlashTicks = 5;

    cFaderIndicatorSoftControl(const char* name, const cChannelBasedSoftSetting* setting, UWORD index, bool isLED,
                               cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    bool MixerConfigurationDependent() const override;
    bool InputConfigurationDependent() const override;
    void CreateAssignments(UBYTE remove) override;

    void NewGainReceived(SWORD gain);

private:
    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    bool mFaderOff = true;
    UBYTE mFlashCountdown = 0;
};
