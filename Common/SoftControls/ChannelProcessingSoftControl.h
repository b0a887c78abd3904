#pragma once

// A key that switches one processing block of one channel in or out (code
// 35): linked two-way to the block's engine intermediate, it follows the
// block's state and, for the preamp model and the inserts, whether the block
// can be switched at all. A press sends the inverted state; a key that is not
// valid ignores presses. The LED shows the block in (some blocks' parameters
// say "bypassed", so their LED shows the inverse). Owned by the key's owner;
// syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/ChannelProcessingSoftSetting.h"

class cSoftControlAssignmentHelpers;

class cChannelProcessingSoftControl : public cSoftControl
{
public:
    using eMode = cChannelProcessingSoftSetting::eChannelProcessingMode;

    cChannelProcessingSoftControl(const char* name, const cChannelProcessingSoftSetting* setting, UWORD index,
                                  bool isLED, cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    ~cChannelProcessingSoftControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    bool MixerConfigurationDependent() const override { return true; }
    bool InputConfigurationDependent() const override;
    void SwitchStateChangedAction(bool pressed) override;

    // The block's state parameter as a method; 0 when the mode has none.
    static UWORD GetChannelProcessingParameter(eMode mode);
    // The block's validity parameter as a method; 0 for the modes that are always valid.
    static UWORD GetChannelProcessingValidityParameter(eMode mode);
    // The printf format of the block's object for the key's type; empty when there is none.
    static const char* GetModeNetObjectName(sChannelStripKey key, eMode mode);
    // The validity a method 0x1001 message carries; the caller checked its length.
    static bool ReadValidity(eMode mode, const cJVNetMessage& message);
    // Whether the LED is lit for this state of the block.
    static bool ProcessModeStateForLED(eMode mode, bool state);
    void SetChannelProcessingLEDState();

    sChannelStripKey GetAdjustedKey() const { return mKey; }
    bool GetProcessingState() const { return mProcessingState; }
    bool IsValid() const { return mValid; }

private:
    eMode Mode() const;
    // The channel number the object's name carries (from 1); 0 when it is not known.
    int ChannelNumber() const;
    void MakeLinks();

    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    bool mProcessingState = false;
    bool mValid = true;
};
