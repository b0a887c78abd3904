/*
 * Remembers for each side the strip key last reported by its selector or last sent by a press, and
 * works out the press action by comparing these with mKey. The constructor adjusts mKey before it
 * asks for links, because whatever arrives over them is compared with it. A press stores the
 * wanted key for each driven side before sending it, and an incoming selection overwrites one
 * side. A change of input configuration works out mKey anew and sets the LED from the stored
 * sides.
 */
#include "Common/SoftControls/SelSoftControl.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>

namespace
{

constexpr sChannelStripKey kNoChannel{};
// A unit with one screen has no right channel selector.
constexpr eUnitType kOneScreenUnit = TRELON_HALF;
} // namespace

cSelSoftControl::cSelSoftControl(const char* name, const cSelSoftSetting* setting, UWORD index, bool isLED,
                                 cSoftLEDCallback* callback, cSoftControlAssignmentHelpers* helpers)
    : cSoftControl(name, kNumberOfParameters, setting, index, isLED, callback), mHelpers(helpers),
      mKey(setting != nullptr ? setting->GetChannelStripKey() : kNoChannel),
      mLeftSel(setting != nullptr && setting->GetLeftSel()), mRightSel(setting != nullptr && setting->GetRightSel())
{
    // The base keeps a copy, which is always of code 33: check the setting as handed over.
    if (setting != nullptr && setting->GetFunction() != nSoftKey::SEL_FUNCTION)
    {
        DEBUG_ERR_TRACE("mFunction = %d", int(setting->GetFunction()));
    }
    if (mHelpers != nullptr)
    {
        // An odd input of a stereo pair becomes the even one: with pair 2 stereo, input 5 turns
        // into 4.
        mKey = mHelpers->AdjustChannelStripKey(mKey);
    }
    if (mLeftSel)
    {
        LinkSelector(1, LEFT_SELECTOR_PARAMETER);
    }
    if (mRightSel && (mHelpers == nullptr || mHelpers->GetUnitType() != kOneScreenUnit))
    {
        LinkSelector(2, RIGHT_SELECTOR_PARAMETER);
    }
}

void cSelSoftControl::LinkSelector(UBYTE selector, UWORD parameter)
{
    char name[cSoftControlAssignmentHelpersBase::kNameLength];
    // Selector 1 gives "Control Surface Channel Selector 01" behind the engine prefix; snprintf
    // cuts a name that does not fit.
    snprintf(name, sizeof(name), "%sControl Surface Channel Selector %02d",
             mHelpers != nullptr ? mHelpers->GetEnginePrefix() : "", int(selector));
    Link(name, kSelectorMethod, GetName(), parameter, true, true);
}

bool cSelSoftControl::SidesShowOwnKey() const
{
    // A side the key does not drive counts as matching.
    return (!mLeftSel || IsSameStripKey(mLeftKey, mKey)) && (!mRightSel || IsSameStripKey(mRightKey, mKey));
}

void cSelSoftControl::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != LEFT_SELECTOR_PARAMETER && message.mMethod != RIGHT_SELECTOR_PARAMETER)
    {
        cSoftControl::EntrypointMessage(message);
        return;
    }
    if (message.GetLength() < 2)
    {
        DEBUG_ERR_TRACE("%s: short selection 0x%x from handle %d on connection %d", GetName(), message.mMethod,
                        message.mSource, message.mConnectionId);
        return;
    }
    const sChannelStripKey key{eChannelStripType(message.GetDataBufferUBYTE(0)), message.GetDataBufferUBYTE(1)};
    (message.mMethod == LEFT_SELECTOR_PARAMETER ? mLeftKey : mRightKey) = key;
    SetLEDState(IsSameStripKey(key, mKey));
}

void cSelSoftControl::SwitchStateChangedAction(bool pressed)
{
    if (!pressed || mHelpers == nullptr)
    {
        return;
    }
    // One driven side on another channel is enough to select on both. A further press finds all
    // driven sides on mKey and sends kNoChannel instead.
    const bool select = (mLeftSel && !IsSameStripKey(mLeftKey, mKey)) || (mRightSel && !IsSameStripKey(mRightKey, mKey));
    const sChannelStripKey wanted = select ? mKey : kNoChannel;
    // Deselecting skips the test, because ChannelExists is false for NO_CHANNEL and would block
    // it.
    if (wanted.mChannelStripType != NO_CHANNEL && !mHelpers->ChannelExists(wanted))
    {
        return;
    }
    const UBYTE bytes[3] = {UBYTE(wanted.mChannelStripType), wanted.mChannelStripTypeNumber,
                            mHelpers->GetChannelNumber2(wanted)};
    if (mLeftSel)
    {
        mLeftKey = wanted;
        SendBytes(0, bytes, sizeof(bytes));
    }
    if (mRightSel)
    {
        mRightKey = wanted;
        SendBytes(1, bytes, sizeof(bytes));
    }
    SetLEDState(IsSameStripKey(wanted, mKey));
}

void cSelSoftControl::InputConfigurationChanged()
{
    if (mHelpers == nullptr)
    {
        return;
    }
    // Starts from the setting's key, not from mKey, so an input moved to its even partner returns
    // to its odd number when the pair is split.
    mKey = mHelpers->AdjustChannelStripKey(GetSetting() != nullptr
                                               ? static_cast<const cSelSoftSetting*>(GetSetting())->GetChannelStripKey()
                                               : kNoChannel);
    SetLEDState(SidesShowOwnKey());
}
