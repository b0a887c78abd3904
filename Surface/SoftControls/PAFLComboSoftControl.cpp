/*
 * Joins several conditions in one key: PAFL on and, as the setting asks, one or two channel
 * selectors on the key's channel, its mix selected and its scene recalled last. Values arriving on
 * methods 0x1000 to 0x1006 update local copies, from which UpdateToggleState works out mActive and
 * the LED. A press flips mActive and sends what is needed to reach the new state, updating most
 * copies without waiting for an answer. Without helpers a press does nothing.
 */
#include "Surface/SoftControls/PAFLComboSoftControl.h"

#include "Common/SoftControls/ChannelSoftControlKey.h"
#include "JVNet/Core/Trace.h"
#include "Surface/SoftControls/SurfaceSoftControlNames.h"

#include <cstdio>
#include <string>

using namespace nSurfaceSoftControl;

cPAFLComboSoftControl::cPAFLComboSoftControl(const char* name, const cPAFLComboSoftSetting* setting, UWORD index,
                                             bool isLED, cSoftLEDCallback* callback,
                                             cSoftControlAssignmentHelpers* helpers, UBYTE role)
    : cSoftControl(name, 7, setting, index, isLED, callback), mHelpers(helpers),
      mKey(AdjustedSoftControlKey(setting, helpers)), mMixPAFL(setting->GetMixPAFL()),
      mLeftSelPAFL(setting->GetLeftSelPAFL()), mRightSelPAFL(setting->GetRightSelPAFL()),
      mSceneNumber(setting->GetSceneNumber()), mPAFLNumber(setting->GetPAFLNumber()),
      mFollowSurface(setting->GetFollowSurface()), mRole(role)
{
    if (mFollowSurface)
    {
        DEBUG_ERR_TRACE("mFollowSurface NYI!");
    }
    // Comes last because the links depend on the key, flags, scene and role set above.
    CreateAssignments(0);
}

// A non-zero remove takes away the links that zero makes. Both work out the link names from mKey
// and the settings, so links must be removed before any of these change.
void cPAFLComboSoftControl::CreateAssignments(UBYTE remove)
{
    cSoftControl::CreateAssignments(remove);
    if (mHelpers == nullptr)
    {
        return;
    }
    CreatePAFLAssignments(remove);
    if (DoesSceneRecall())
    {
        const std::string scenes = std::string(mHelpers->GetEnginePrefix()) + mHelpers->GetSceneManagerName();
        // The role picks the scene manager's method: role 2 links to 0x1002. This link does not
        // depend on the PAFL links, which may have been left out for the channel.
        Link(scenes.c_str(), UWORD(0x1000 + mRole), GetName(), 0x1004, true, true, remove != 0);
    }
}

void cPAFLComboSoftControl::CreatePAFLAssignments(UBYTE remove)
{
    // Starts empty, so that a name the helpers leave unfilled is caught by the test below.
    char object[cSoftControlAssignmentHelpersBase::kNameLength] = "";
    mHelpers->GetPAFLNetObjectName(object, mKey);
    const UWORD parameter = mHelpers->GetPAFLParameter(mKey, mPAFLNumber);
    // A channel without a PAFL object or parameter gets no selector or mix links either.
    if (parameter == 0 || object[0] == '\0')
    {
        return;
    }
    const bool removing = remove != 0;
    Link(object, parameter, GetName(), 0x1000, true, true, removing);
    char selector[64];
    if (mLeftSelPAFL)
    {
        snprintf(selector, sizeof(selector), kChannelSelectorFormat, 1);
        Link(selector, kChannelSelectorPAFLMethod, GetName(), 0x1001, true, true, removing);
    }
    // A half-size surface has one channel selector.
    if (mRightSelPAFL && mHelpers->GetUnitType() != TRELON_HALF)
    {
        snprintf(selector, sizeof(selector), kChannelSelectorFormat, 2);
        Link(selector, kChannelSelectorPAFLMethod, GetName(), 0x1002, true, true, removing);
    }
    if (!mMixPAFL)
    {
        return;
    }
    Link(kBankSwitcherName, kSelectedMixMethod, GetName(), 0x1003, true, true, removing);
    if (IsDCA(mKey))
    {
        Link(kBankSwitcherName, kDCASpillActiveMethod, GetName(), 0x1005, false, true, removing);
        Link(kBankSwitcherName, kSpilledChannelMethod, GetName(), 0x1006, false, true, removing);
    }
}

bool cPAFLComboSoftControl::DoesSceneRecall() const
{
    // Scene numbers from kNoScene upwards mean that the key recalls no scene.
    return mSceneNumber < kNoScene;
}

bool cPAFLComboSoftControl::InSpillMode() const
{
    return IsDCA(mKey) && mSpillActive;
}

bool cPAFLComboSoftControl::MixerConfigurationDependent() const
{
    // The opposite of InputConfigurationDependent, so a key depends on exactly one of the two
    // configurations.
    return !IsInputKey(mKey);
}

bool cPAFLComboSoftControl::InputConfigurationDependent() const
{
    return IsInputKey(mKey);
}

bool cPAFLComboSoftControl::MixMatches() const
{
    // A key that does not select a mix must not be held dark by the mix, so this condition counts
    // as met.
    if (!mMixPAFL || mHelpers == nullptr)
    {
        return true;
    }
    // While DCA spill is active, the spilled channel decides for a DCA key, not the selected mix.
    if (InSpillMode())
    {
        return IsSameStripKey(mSpilledChannel, sChannelStripKey{DCA_CHANNEL, mKey.mChannelStripTypeNumber});
    }
    return mHelpers->MixSelectActiveForChannel(mSelectedMix, mKey);
}

void cPAFLComboSoftControl::UpdateToggleState()
{
    // A selector the key does not use cannot cause a mismatch. With only the left one in use, PAFL
    // on and selector 1 on another channel, the key is inactive and its LED dark.
    const bool selectorMismatch = (mLeftSelPAFL && !IsSameStripKey(mSelector1, mKey)) ||
                                  (mRightSelPAFL && !IsSameStripKey(mSelector2, mKey));
    // Without a scene in the setting this holds at once, so a key with PAFL alone simply follows
    // mPAFLOn.
    const bool sceneMatches = !DoesSceneRecall() || mSceneNumber == mLastRecalledScene;
    mActive = mPAFLOn && !selectorMismatch && sceneMatches && MixMatches();
    SetLEDState(mActive);
}

void cPAFLComboSoftControl::SwitchStateChangedAction(bool pressed)
{
    if (!pressed || mHelpers == nullptr)
    {
        return;
    }
    // The state before the press is kept for UpdateMix, which needs it in spill mode.
    const bool wasActive = mActive;
    mActive = !wasActive;
    // Switching off points the selectors in use at no channel.
    const sChannelStripKey selectorTarget = mActive ? mKey : sChannelStripKey{NO_CHANNEL, 0};
    // PAFL can already be as wanted. If it is on but a selector is elsewhere, the key was
    // inactive, so the press leaves PAFL alone and moves only what differs.
    if (mActive != mPAFLOn)
    {
        SendPAFLSelectMessage(mActive);
        mPAFLOn = mActive;
    }
    UpdateSelector(mLeftSelPAFL, mSelector1, 1, selectorTarget);
    UpdateSelector(mRightSelPAFL, mSelector2, 2, selectorTarget);
    UpdateMix(wasActive);
    // The scene is recalled when the key switches on, even if it was the last one recalled;
    // switching off leaves the scene as it is.
    if (DoesSceneRecall() && mActive)
    {
        SendSceneRecallMessage(mSceneNumber);
        mLastRecalledScene = mSceneNumber;
    }
    SetLEDState(mActive);
}

void cPAFLComboSoftControl::UpdateSelector(bool wanted, sChannelStripKey& selector, UWORD parameter,
                                           sChannelStripKey target)
{
    // The selector is passed by reference, so the new target is recorded in mSelector1 or
    // mSelector2 and is not sent a second time.
    if (wanted && !IsSameStripKey(selector, target))
    {
        SendChannelSelectMessage(parameter, target);
        selector = target;
    }
}

void cPAFLComboSoftControl::UpdateMix(bool wasActive)
{
    if (!mMixPAFL)
    {
        return;
    }
    if (InSpillMode())
    {
        // The DCA is sent only when the spill differs from what the press wants: switching on
        // while another channel is spilled, or switching off while this one is. mSpilledChannel is
        // not set here but changes when method 0x1006 reports it.
        const bool spillingThis = IsSameStripKey(mSpilledChannel, sChannelStripKey{DCA_CHANNEL, mKey.mChannelStripTypeNumber});
        if ((!wasActive && !spillingThis) || (wasActive && spillingThis))
        {
            SendMixSelectMessage(mKey);
        }
        return;
    }
    // Outside spill mode, switching off goes back to the default mix, and nothing is sent if the
    // target is already selected.
    const sChannelStripKey target = mActive ? mKey : mHelpers->GetDefaultMixChannel();
    if (!IsSameStripKey(mSelectedMix, target))
    {
        SendMixSelectMessage(target);
        mSelectedMix = target;
    }
}

void cPAFLComboSoftControl::SendPAFLSelectMessage(bool on)
{
    SendBool(0, on);
}

void cPAFLComboSoftControl::SendChannelSelectMessage(UWORD parameter, sChannelStripKey channel)
{
    if (mHelpers == nullptr)
    {
        DEBUG_ERR_TRACE("SoftControlAssignmentHelpers is NULL");
        return;
    }
    const tChannelMessage message = SelectorMessage(*mHelpers, channel);
    SendBytes(parameter, message.data(), UWORD(message.size()));
}

void cPAFLComboSoftControl::SendMixSelectMessage(sChannelStripKey channel)
{
    if (mHelpers == nullptr)
    {
        DEBUG_ERR_TRACE("SoftControlAssignmentHelpers is NULL");
        return;
    }
    const tChannelMessage message = MixMessage(*mHelpers, channel);
    // Parameter numbers match the incoming methods: the mix is sent on 3 and arrives on 0x1003, as
    // selectors use 1 and 2 and the scene uses 4.
    SendBytes(3, message.data(), UWORD(message.size()));
}

void cPAFLComboSoftControl::SendSceneRecallMessage(UWORD scene)
{
    SendWord(4, scene);
}

void cPAFLComboSoftControl::SetSpillActive(bool on)
{
    if (on == mSpillActive)
    {
        return;
    }
    mSpillActive = on;
    // Spill has just become active while this DCA is the selected mix, so the DCA is sent again.
    // Becoming inactive sends nothing.
    if (IsDCA(mKey) && on && IsSameStripKey(mSelectedMix, sChannelStripKey{DCA_CHANNEL, mKey.mChannelStripTypeNumber}))
    {
        SendMixSelectMessage(mKey);
    }
}

void cPAFLComboSoftControl::SetSpillChannel(sChannelStripKey channel)
{
    mSpilledChannel = channel;
}

void cPAFLComboSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod < 0x1000 || message.mMethod > 0x1006)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    // The LED is worked out again only when a value was taken.
    if (ReadParameter(message))
    {
        UpdateToggleState();
    }
}

// False when nothing was taken: a short value, or a spill state or channel that did not change.
bool cPAFLComboSoftControl::ReadParameter(const cJVNetMessage& message)
{
    bool on = false;
    sChannelStripKey channel;
    switch (message.mMethod)
    {
    case 0x1000:
        // This case and the next four do not compare with the stored value, so a repeated value
        // also brings the LED up to date.
        return ReadBool(message, mPAFLOn);
    case 0x1001:
        return ReadChannel(GetName(), message, mSelector1);
    case 0x1002:
        return ReadChannel(GetName(), message, mSelector2);
    case 0x1003:
        return ReadChannel(GetName(), message, mSelectedMix);
    case 0x1004:
        return ReadWord(message, mLastRecalledScene);
    case 0x1005:
        // SetSpillActive makes the same comparison, but here it also decides the result.
        if (!ReadBool(message, on) || on == mSpillActive)
        {
            return false;
        }
        SetSpillActive(on);
        return true;
    // Only 0x1006, the spilled channel, gets here, because EntrypointMessage passes on nothing
    // outside 0x1000 to 0x1006.
    default:
        if (!ReadChannel(GetName(), message, channel) || IsSameStripKey(channel, mSpilledChannel))
        {
            return false;
        }
        SetSpillChannel(channel);
        return true;
    }
}
