#pragma once

// A key that steps a fader level or a send level up or down while held
// (codes 6 to 9): one step on the press, then one per tick from the 12th tick
// on. Levels at or below the floor 0x5800 jump to it going up and to off going
// down. The switch control follows the engine's level through a two-way link;
// the LED control makes no link and stays dark. Owned by the key's owner;
// syscall thread only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftControls/SoftControlAssignmentHelpers.h"
#include "Common/SoftSettings/SendLevelSoftSetting.h"

class cLevelSoftControl : public cSoftControl
{
public:
    static constexpr UWORD kStep = 192;
    static constexpr UWORD kFloor = 0x5800;
    static constexpr UWORD kRepeatDelay = 12;

    cLevelSoftControl(const char* name, const cLevelSoftSetting* setting, UWORD index, bool isLED,
                      cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    cLevelSoftControl(const char* name, const cSendLevelSoftSetting* setting, UWORD index, bool isLED,
                      cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);

    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;
    bool MixerConfigurationDependent() const override;
    bool InputConfigurationDependent() const override;
    void SwitchStateChangedAction(bool state) override;

    void StepGain();
    UWORD IncreaseGain() const;
    UWORD DecreaseGain() const;
    void SendGainLevelMessage(UWORD level);

    UWORD GetCurrentLevel() const { return mCurrentLevel; }

private:
    UWORD Clamp(int level) const;
    bool IsSendLevel() const;

    cSoftControlAssignmentHelpers* mHelpers;
    sChannelStripKey mKey;
    sChannelStripKey mReceivingKey;
    bool mUp;
    UWORD mMinGain;
    UWORD mMaxGain;
    UWORD mCurrentLevel = 0;
    UWORD mRepeatCountdown = kRepeatDelay;
};
