#pragma once

// A key that resets the meters' peak hold through the metering repeater
// (code 27), passing the switch state on, pressed and released, and lighting
// as the repeater says. The first switch state after it is built is dropped:
// at start-up that is the state the key's link delivers at once. Built by the
// surface's factory; syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/MeterPeakHoldResetSoftSetting.h"

class cMeterPeakHoldResetSoftControl : public cSoftControl
{
public:
    cMeterPeakHoldResetSoftControl(const char* name, const cMeterPeakHoldResetSoftSetting* setting, UWORD index,
                                   bool isLED, cSoftLEDCallback* callback);
    ~cMeterPeakHoldResetSoftControl() override { UnregisterControl(); }

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool state) override;

    bool IsArmed() const { return mArmed; }

private:
    bool mArmed = false;
};
