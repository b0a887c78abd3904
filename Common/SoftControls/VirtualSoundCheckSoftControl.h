#pragma once

// A key that selects one virtual sound-check mode on the engine's channel
// mapper (code 34): a press asks for the key's mode, and the key lights only
// when the mapper reports that mode. Owned by the key's owner; syscall thread
// only.
#include "Common/SoftControls/SoftControl.h"
#include "Common/SoftSettings/VirtualSoundCheckSoftSetting.h"

class cSoftControlAssignmentHelpers;

class cVirtualSoundCheckSoftControl : public cSoftControl
{
public:
    static constexpr const char* kChannelMapperName = "Channel Mapper";
    static constexpr UWORD kModeMethod = 0x1066;

    cVirtualSoundCheckSoftControl(const char* name, const cVirtualSoundCheckSoftSetting* setting, UWORD index,
                                  bool isLED, cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers);
    ~cVirtualSoundCheckSoftControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool pressed) override;
    void SetVirtualSoundCheckLEDState(UBYTE mode);

    UBYTE GetCurrentMode() const { return mCurrentMode; }

private:
    UBYTE KeyMode() const;

    UBYTE mCurrentMode = VirtualSoundCheckModes::VSOff;
};
