#pragma once

// A key that toggles the bank switcher manager's master-strips mode (code 37):
// follows the mode through a two-way link and sends the inverted mode on a
// press; lit while the master strips are locked. Owned by the key's owner;
// syscall thread only.
#include "Common/SoftControls/SoftControl.h"

class cLockMasterSoftSetting;

class cLockMasterSoftControl : public cSoftControl
{
public:
    static constexpr const char* kBankSwitcherManagerName = "Bank Switcher Manager";
    static constexpr UWORD kMasterStripsModeMethod = 0x101E;

    cLockMasterSoftControl(const char* name, const cLockMasterSoftSetting* setting, UWORD index, bool isLED,
                           cSoftLEDCallback* callback);
    ~cLockMasterSoftControl() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void SwitchStateChangedAction(bool pressed) override;

    bool GetLockState() const { return mLockState; }

private:
    bool mLockState = false;
};
