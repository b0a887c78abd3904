/*
 * Keeps one key of a row selected by reacting to the messages sent to the row. EntrypointMessage
 * sorts them by method number, hands foreign ones to cNetObject and, once a payload byte is
 * confirmed, passes the rest to AllOff, Select, SwitchOn or SwitchOff. These change mSelection,
 * mPreviousSelection and mAllOff and publish the outcome through SetSwitchState, one parameter per
 * key. cRotaryFnRadioSwitchMgr puts a permission test in front of the same path.
 */
#include "Surface/Core/Drivers/RadioSwitchManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/Drivers/SurfacePermissionSource.h"

#include <cstdio>

// A null format is replaced because a std::string may not be built from a null pointer. The 4
// added to the key count is the distance from 0x1000 to M_FIRST_SWITCH_STATE.
cRadioSwitchManager::cRadioSwitchManager(const char* name, const char* switchNameFormat, UBYTE switchCount)
    : cNetObject(name, UWORD(switchCount + 4)), mSwitchCount(switchCount),
      mSwitchNameFormat(switchNameFormat != nullptr ? switchNameFormat : "")
{
    for (UBYTE index = 0; index < mSwitchCount; ++index)
    {
        char switchName[64];
        snprintf(switchName, sizeof(switchName), mSwitchNameFormat.c_str(), index + 1);
        cAudioDriver::QueueLinkCommand(GetName(), UWORD(M_FIRST_SWITCH_STATE + index), switchName, 0x1000, false,
                                       true, true);
    }
}

cRadioSwitchManager::~cRadioSwitchManager()
{
    Unregister();
}

bool cRadioSwitchManager::SwitchIndexOf(UWORD method, UBYTE& index) const
{
    // index is written only on success. A row of 6 answers to methods 0x1004 to 0x1009; 0x100A is
    // already foreign.
    if (method < M_FIRST_SWITCH_STATE || method >= M_FIRST_SWITCH_STATE + mSwitchCount)
    {
        return false;
    }
    index = UBYTE(method - M_FIRST_SWITCH_STATE);
    return true;
}

void cRadioSwitchManager::SetSwitchState(UBYTE index, UBYTE state)
{
    InformParameterUBYTE(UWORD(M_FIRST_SWITCH_STATE + index), state);
}

void cRadioSwitchManager::EntrypointMessage(cJVNetMessage& message)
{
    UBYTE index = 0;
    const bool isSwitch = SwitchIndexOf(message.mMethod, index);
    if (message.mMethod != M_ALL_OFF && message.mMethod != M_SELECTION && !isSwitch)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.mMethod == M_ALL_OFF)
    {
        AllOff(message);
    }
    else if (message.mMethod == M_SELECTION)
    {
        Select(message);
    }
    else
    {
        if (message.GetDataBufferUBYTE(0) != 0)
        {
            SwitchOn(index);
        }
        else
        {
            SwitchOff(index);
        }
    }
}

void cRadioSwitchManager::AllOff(cJVNetMessage& message)
{
    mAllOff = UBYTEToBool(message.GetDataBufferUBYTE(0));
    SetSwitchState(mSelection, mAllOff ? 0 : 1);
    InformOtherObjects(message);
}

void cRadioSwitchManager::Select(cJVNetMessage& message)
{
    const UBYTE selection = message.GetDataBufferUBYTE(0);
    if (selection >= mSwitchCount)
    {
        DEBUG_ERR_TRACE("Radio Switch %s, Out-of-range, %d", GetName(), selection);
        return;
    }
    if (selection != mSelection)
    {
        const UBYTE old = mSelection;
        mSelection = selection;
        // While the row is dark the choice is just stored, and AllOff lights it when the row comes
        // back.
        if (!mAllOff)
        {
            SetSwitchState(old, 0);
            SetSwitchState(mSelection, 1);
        }
    }
    InformOtherObjects(message);
}

void cRadioSwitchManager::SwitchOn(UBYTE index)
{
    // On a dark row the pressed key is put out again and the selection stays, yet the press is
    // still reported below.
    if (mAllOff)
    {
        SetSwitchState(index, 0);
    }
    else if (index != mSelection)
    {
        // The old selection has to be saved before it is overwritten. With key index 1 selected,
        // pressing 3 puts out 1, stores 1 as previous and lights 3.
        SetSwitchState(mSelection, 0);
        mPreviousSelection = mSelection;
        mSelection = index;
        SetSwitchState(index, 1);
        InformParameterUBYTE(M_SELECTION, mSelection);
    }
    InformParameterUBYTE(M_SWITCH_PRESSED, index);
}

void cRadioSwitchManager::SwitchOff(UBYTE index)
{
    // The two selections swap: with 3 selected and 1 previous, switching 3 off selects 1, and
    // switching 1 off then returns to 3.
    if (index == mSelection && mPreviousSelection != mSelection)
    {
        mSelection = mPreviousSelection;
        mPreviousSelection = index;
        SetSwitchState(mSelection, 1);
        InformParameterUBYTE(M_SELECTION, mSelection);
    }
    else if (mSelection == mPreviousSelection)
    {
        // With no other key to go back to, as at the start when both are 0, the selected key is
        // lit again.
        SetSwitchState(mSelection, 1);
    }
}

void cRadioSwitchManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                          UWORD sourceMethod)
{
    UBYTE value = 0;
    UBYTE index = 0;
    if (sourceMethod == M_ALL_OFF)
    {
        value = BoolToUBYTE(mAllOff);
    }
    else if (sourceMethod == M_SELECTION)
    {
        value = mSelection;
    }
    else if (SwitchIndexOf(sourceMethod, index))
    {
        value = index == mSelection ? 1 : 0;
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SendUBYTE(connectionId, handle, destinationMethod, value);
}

void cRotaryFnRadioSwitchMgr::EntrypointMessage(cJVNetMessage& message)
{
    UBYTE index = 0;
    // The method is tested first, so permission is asked for key-state messages alone. A refused
    // one does not reach the base and leaves the selection unchanged.
    if (SwitchIndexOf(message.mMethod, index) && mPermissions != nullptr &&
        !mPermissions->GetCurrentUserPermission(nPermissions::ROTARY_FUNCTION))
    {
        mPermissions->NotifyPermissionBlocked();
        SetSwitchState(index, 0);
        return;
    }
    cRadioSwitchManager::EntrypointMessage(message);
}
