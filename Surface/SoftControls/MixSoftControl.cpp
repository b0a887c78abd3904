/*
 * Holds the key's own channel and the last known selected mix, and compares the two to light the
 * LED and to decide what a press sends. The selection arrives on method 0x1000, so the LED also
 * follows a mix chosen elsewhere. A DCA key has two more links, one for an LED state and one for
 * the spill state, and the spill state changes what a press does.
 */
#include "Surface/SoftControls/MixSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "Surface/SoftControls/SurfaceSoftControlNames.h"

#include "JVNet/Core/Trace.h"

#include <cstdio>

using namespace nSurfaceSoftControl;

cMixSoftControl::cMixSoftControl(const char* name, const cChannelBasedSoftSetting* setting, UWORD index, bool isLED,
                                 cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, 3, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers))
{
    CheckFunction(GetSetting()->GetFunction() == nSoftKey::MIX_FUNCTION);
    Link(kBankSwitcherName, kSelectedMixMethod, GetName(), 0x1000, true, true);
    CreateSpillAssignments();
}

void cMixSoftControl::CreateSpillAssignments()
{
    if (!IsDCA(mKey))
    {
        return;
    }
    char strip[64];
    // Strip numbers count from 0 and strip names from 1, so the DCA with number 2 links to strip
    // 3.
    snprintf(strip, sizeof(strip), kDCAStripFormat, mKey.mChannelStripTypeNumber + 1);
    Link(strip, kDCAStripMixLEDMethod, GetName(), 0x1001, false, false);
    Link(kBankSwitcherName, kDCASpillActiveMethod, GetName(), 0x1002, false, true);
}

bool cMixSoftControl::InSpillMode() const
{
    return IsDCA(mKey) && mSpillActive;
}

bool cMixSoftControl::Selected() const
{
    return mHelpers != nullptr && mHelpers->MixSelectActiveForChannel(mKey, mSelected);
}

void cMixSoftControl::ShowSelection()
{
    if (mHelpers != nullptr)
    {
        SetLEDState(Selected());
    }
}

void cMixSoftControl::SendMixMessage(sChannelStripKey key)
{
    if (mHelpers == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no assignment helpers to form the mix message", GetName());
        return;
    }
    const tChannelMessage message = MixMessage(*mHelpers, key);
    SendBytes(0, message.data(), UWORD(message.size()));
}

void cMixSoftControl::SwitchStateChangedAction(bool pressed)
{
    if (!pressed || mHelpers == nullptr)
    {
        return;
    }
    // In spill mode the press does not toggle: the key's own DCA is sent each time and mSelected
    // stays as it is.
    if (InSpillMode())
    {
        SendMixMessage(mKey);
        return;
    }
    const sChannelStripKey target = Selected() ? mHelpers->GetDefaultMixChannel() : mKey;
    // NO_CHANNEL may pass without existing. Any other target that does not exist ends the press
    // before something is stored or sent.
    if (target.mChannelStripType != NO_CHANNEL && !mHelpers->ChannelExists(target))
    {
        return;
    }
    // Stored without waiting for an answer, so that a quick second press already toggles back and
    // the LED follows at once.
    mSelected = target;
    SendMixMessage(target);
    ShowSelection();
}

void cMixSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    bool on = false;
    switch (message.mMethod)
    {
    case 0x1000:
        if (ReadChannel(GetName(), message, mSelected))
        {
            ShowSelection();
        }
        break;
    case 0x1001:
        // This state goes straight to the LED and leaves mSelected alone.
        if (ReadBool(message, on))
        {
            SetLEDState(on);
        }
        break;
    case 0x1002:
        if (ReadBool(message, on))
        {
            SetSpillActive(on);
        }
        break;
    default:
        cSoftControl::EntrypointMessage(message);
        break;
    }
}

void cMixSoftControl::SetSpillActive(bool on)
{
    if (on == mSpillActive)
    {
        return;
    }
    mSpillActive = on;
    // Only the change to active sends the DCA again, and only if it is the selected mix; the
    // change to inactive sends nothing.
    if (IsDCA(mKey) && on && Selected())
    {
        SendMixMessage(mKey);
    }
}

void cMixSoftControl::InputConfigurationChanged()
{
    // A new configuration can give the setting another key, so the LED is worked out again against
    // the unchanged selection.
    mKey = AdjustedSoftControlKey(dynamic_cast<const cChannelBasedSoftSetting*>(GetSetting()), mHelpers);
    ShowSelection();
}
