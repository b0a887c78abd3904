#pragma once

// Makes a row of latching keys one selector: exactly one key is lit,
// pressing another moves the selection, pressing the lit one again returns to
// the previous selection, and "all off" darkens the row without losing the
// selection. Linked both ways with each key's state by name. The switch and
// LED driver makes and owns the surface's three groups under the message-poll
// lock; messages arrive on the syscall thread. No lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

class cSurfacePermissionSource;

class cRadioSwitchManager : public cNetObject
{
public:
    static constexpr UWORD M_SELECTION = 0x1000;
    static constexpr UWORD M_ALL_OFF = 0x1002;
    static constexpr UWORD M_SWITCH_PRESSED = 0x1003;
    static constexpr UWORD M_FIRST_SWITCH_STATE = 0x1004;

    // switchNameFormat takes the key's number (index + 1).
    cRadioSwitchManager(const char* name, const char* switchNameFormat, UBYTE switchCount);
    ~cRadioSwitchManager() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Tells key index's subscribers (its own state parameter) the state.
    void SetSwitchState(UBYTE index, UBYTE state);

    UBYTE GetSelection() const { return mSelection; }
    UBYTE GetPreviousSelection() const { return mPreviousSelection; }
    bool GetAllOff() const { return mAllOff; }
    UBYTE GetSwitchCount() const { return mSwitchCount; }

protected:
    // The key index of a state method, or false when it is none of this row's.
    bool SwitchIndexOf(UWORD method, UBYTE& index) const;

private:
    void AllOff(cJVNetMessage& message);
    void Select(cJVNetMessage& message);
    void SwitchOn(UBYTE index);
    void SwitchOff(UBYTE index);

    UBYTE mSwitchCount;
    UBYTE mSelection = 0;
    UBYTE mPreviousSelection = 0;
    std::string mSwitchNameFormat;
    bool mAllOff = false;
};

// The encoder-function keys: only a user with the rotary-function permission may move them.
class cRotaryFnRadioSwitchMgr : public cRadioSwitchManager
{
public:
    using cRadioSwitchManager::cRadioSwitchManager;

    // Without a source every user may.
    void SetPermissionSource(cSurfacePermissionSource* permissions) { mPermissions = permissions; }
    void EntrypointMessage(cJVNetMessage& message) override;

private:
    cSurfacePermissionSource* mPermissions = nullptr;
};
