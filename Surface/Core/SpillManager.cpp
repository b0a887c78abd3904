/*
 * Shows the channels assigned to a DCA on the surface's banks, a spill, in place of the banks'
 * usual layout. The setters check a message, store the setting and call UpdateCurrentSpill, which
 * decides between showing and removing the spill. ShowSpill picks the banks, collects the members
 * in the chosen order and has FillSpillStripConfigs lay them out. mSpill holds the source and
 * mBankSpill the banks last chosen, which removal still needs in their old state.
 */
#include "Surface/Core/SpillManager.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/StripDCAChannel.h"
#include "Surface/Core/SurfaceChannels.h"

#include <cstring>

namespace
{
constexpr const char* kName = "Spill Manager";
} // namespace

// The manager and the channels may be null: the methods test both before use.
cSpillManager::cSpillManager(const sSettings& settings, cBankSwitcherManagerInterface* manager,
                             std::vector<cBankSwitcherSpillInterface*> banks, cSurfaceChannelsInterface* channels,
                             eUnitType unitType)
    : mSettings(settings), mManager(manager), mBanks(std::move(banks)), mChannels(channels), mUnitType(unitType)
{
}

// ---------------------------------------------------------------- settings

ULONG cSpillManager::Word(const UBYTE* setting)
{
    // A missing setting reads as 0. The bytes are copied because a plain byte pointer need not be
    // aligned for a wider read.
    ULONG value = 0;
    if (setting != nullptr)
    {
        memcpy(&value, setting, sizeof(value));
    }
    return value;
}

void cSpillManager::SetWord(UBYTE* setting, ULONG value)
{
    if (setting != nullptr)
    {
        memcpy(setting, &value, sizeof(value));
    }
}

bool cSpillManager::GetSpillBank(eBank bank) const
{
    return mSettings.mBanks != nullptr && (bank == LEFT_BANK || bank == RIGHT_BANK) && mSettings.mBanks[bank] != 0;
}

bool cSpillManager::ReadValue(const cJVNetMessage& message, UBYTE& value) const
{
    if (!cAudioDriver::HasPayload(message, 1, kName))
    {
        return false;
    }
    value = message.GetDataBufferUBYTE(0);
    return true;
}

// False means that the message was too short. True also covers a setting that is absent or already
// has the value, and then the spill is not laid out again.
bool cSpillManager::SetFlag(const cJVNetMessage& message, UBYTE* setting)
{
    UBYTE value = 0;
    if (!ReadValue(message, value))
    {
        return false;
    }
    const UBYTE flag = BoolToUBYTE(UBYTEToBool(value));
    if (setting == nullptr || *setting == flag)
    {
        return true;
    }
    *setting = flag;
    UpdateCurrentSpill(false);
    return true;
}

// Accepts 0 and 1; a 2 is traced with the refusal text and changes nothing. An equal value ends
// early, so a repeated message does not rebuild the spill.
bool cSpillManager::SetWordSetting(const cJVNetMessage& message, UBYTE* setting, const char* refusal)
{
    UBYTE value = 0;
    if (!ReadValue(message, value))
    {
        return false;
    }
    if (value > 1)
    {
        DEBUG_ERR_TRACE("%s", refusal);
        return false;
    }
    if (Word(setting) == value)
    {
        return true;
    }
    SetWord(setting, value);
    UpdateCurrentSpill(false);
    return true;
}

bool cSpillManager::SetSpillOrder(const cJVNetMessage& message)
{
    return SetWordSetting(message, mSettings.mOrder, "Unknown spill order");
}

bool cSpillManager::SetSpillLayout(const cJVNetMessage& message)
{
    return SetWordSetting(message, mSettings.mLayout, "Unknown spill layout");
}

bool cSpillManager::SetSpillDirection(const cJVNetMessage& message)
{
    return SetFlag(message, mSettings.mRightToLeft);
}

bool cSpillManager::SetSpillKeepFrozenChannels(const cJVNetMessage& message)
{
    return SetFlag(message, mSettings.mKeepFrozen);
}

bool cSpillManager::SetSpillPlaceSoftkeyActivatedDCAOnSurface(const cJVNetMessage& message)
{
    return SetFlag(message, mSettings.mPlaceSoftkeyDCA);
}

bool cSpillManager::SetSpillBank(const cJVNetMessage& message)
{
    UBYTE value = 0;
    if (!ReadValue(message, value))
    {
        return false;
    }
    if (mUnitType == TRELON_HALF)
    {
        // One bank: it always takes the spill, whatever the message says.
        if (mSettings.mBanks != nullptr)
        {
            mSettings.mBanks[LEFT_BANK] = 1;
            mSettings.mBanks[RIGHT_BANK] = 0;
        }
        UpdateCurrentSpill(false);
        return true;
    }
    // Just these two parameters may reach the subtraction below. It turns them into a bank index
    // and so relies on the right one's number following the left one's.
    if (message.mMethod != SPILL_BANK_LEFT_PARAMETER && message.mMethod != SPILL_BANK_RIGHT_PARAMETER)
    {
        DEBUG_ERR_TRACE("Bank out of range");
        return false;
    }
    const size_t bank = message.mMethod - SPILL_BANK_LEFT_PARAMETER;
    UBYTE* flag = mSettings.mBanks != nullptr ? &mSettings.mBanks[bank] : nullptr;
    const UBYTE on = BoolToUBYTE(UBYTEToBool(value));
    if (flag == nullptr || *flag == on)
    {
        return true;
    }
    *flag = on;
    UpdateCurrentSpill(false);
    return true;
}

bool cSpillManager::SetSpillModeActive(const cJVNetMessage& message)
{
    UBYTE value = 0;
    if (!ReadValue(message, value))
    {
        return false;
    }
    const bool on = UBYTEToBool(value);
    if (mSettings.mModeActive == nullptr || Flag(mSettings.mModeActive) == on)
    {
        return true;
    }
    *mSettings.mModeActive = BoolToUBYTE(on);
    if (on && mManager != nullptr && mManager->GetSelectedMixChannel().mChannelStripType == DCA_CHANNEL)
    {
        // The DCA that was the selected mix becomes the spill.
        mManager->SelectDefaultMixChannel();
        // mPrevious supplies the bank, layer and position of the chosen DCA, which the selected
        // mix's key does not contain.
        if (mPrevious.mKey.mChannelStripType == DCA_CHANNEL)
        {
            // Clearing the key makes ToggleSpill take the DCA as a new source. If it were still
            // the source, the toggle would end the spill instead.
            mSpill.mKey.mChannelStripType = NO_CHANNEL;
            ToggleSpill(mPrevious.mBank, mPrevious.mLayer, mPrevious.mPosition, DCA_CHANNEL,
                        mPrevious.mKey.mChannelStripTypeNumber);
            mManager->SendSpillChannelMessage();
        }
        else
        {
            DEBUG_ERR_TRACE("Unexpected channel type");
        }
    }
    // Switching the mode off stops the flashing but leaves mSpill alone, so switching it on again
    // can show the same DCA.
    SetMixFlashing(mSpill.mKey.mChannelStripType != NO_CHANNEL && IsSpillModeActive());
    UpdateCurrentSpill(false);
    return true;
}

// ---------------------------------------------------------------- spill changes

void cSpillManager::SetPreviousSpillEligibleMixSource(eBank bank, UBYTE layer, UBYTE position,
                                                      eChannelStripType type, UBYTE number)
{
    // Changes nothing on the surface; SetSpillModeActive takes the source from here when the mode
    // is switched on.
    mPrevious = sSource{bank, layer, position, {type, number}};
}

bool cSpillManager::IsSpillKey(eChannelStripType type, UBYTE number) const
{
    return IsSameStripKey(mSpill.mKey, sChannelStripKey{type, number});
}

void cSpillManager::SetSpill(const sSource& source)
{
    mSpill = source;
}

// Choosing the source again ends the spill, choosing another replaces it: with DCA 3 spilled, 3
// clears it and 5 takes over. The match is on type and number, so the same DCA at another position
// also ends it.
void cSpillManager::ToggleSpill(eBank bank, UBYTE layer, UBYTE position, eChannelStripType type, UBYTE number)
{
    bool newSource = false;
    // Must come before mSpill changes, because SetMixFlashing finds the strip through it.
    // Afterwards the old DCA would be left flashing.
    SetMixFlashing(false);
    if (IsSpillKey(type, number))
    {
        SetSpill(sSource{});
    }
    else
    {
        SetSpill(sSource{bank, layer, position, {type, number}});
        SetMixFlashing(true);
        newSource = true;
    }
    UpdateCurrentSpill(newSource);
    if (mManager != nullptr)
    {
        mManager->SendSpillChannelMessage();
    }
}

void cSpillManager::Unspill()
{
    // The flashing stops while the source is still known, as in ToggleSpill.
    SetMixFlashing(false);
    SetSpill(sSource{});
    UpdateCurrentSpill(false);
    if (mManager != nullptr)
    {
        mManager->SendSpillChannelMessage();
    }
}

void cSpillManager::InformDCAAssign(UBYTE dca)
{
    // An assignment to another DCA does not alter the members shown.
    if (IsSpillKey(DCA_CHANNEL, dca))
    {
        UpdateCurrentSpill(false);
    }
}

void cSpillManager::VisibleChannelStripSettingsUpdated()
{
    if (GetSpillOrder() == SPILL_ORDER_STRIP)
    {
        UpdateCurrentSpill(false);
    }
}

bool cSpillManager::BankIsCurrentSpillBank(eBank bank) const
{
    // Answers from the last update of the spill banks, not from the settings.
    return (bank == LEFT_BANK || bank == RIGHT_BANK) && mBankSpill[bank];
}

bool cSpillManager::CurrentlySpilling() const
{
    // A source can be set while the mode is off, so both conditions are needed.
    return mSpill.mKey.mChannelStripType != NO_CHANNEL && IsSpillModeActive();
}

// Null when there is no source or no strip carries its key. SetMixFlashing then does nothing,
// since a dynamic_cast of null gives null.
cChannelStripControl* cSpillManager::GetSpillSourceChannelStripControl() const
{
    if (mSpill.mKey.mChannelStripType == NO_CHANNEL || mChannels == nullptr)
    {
        return nullptr;
    }
    for (cChannelStripControl* strip : mChannels->GetAllChannelStrips())
    {
        if (IsSameStripKey(strip->GetChannelStrip(), mSpill.mKey))
        {
            return strip;
        }
    }
    return nullptr;
}

void cSpillManager::SetMixFlashing(bool on)
{
    if (mSpill.mKey.mChannelStripType != DCA_CHANNEL)
    {
        return;
    }
    if (auto* dca = dynamic_cast<cStripDCAChannel*>(GetSpillSourceChannelStripControl()))
    {
        dca->SetMixFlashing(on);
    }
}

// ---------------------------------------------------------------- layouts

UBYTE cSpillManager::StripsOf(UBYTE bank) const
{
    const cBankSwitcherSpillInterface* b = Bank(bank);
    return b != nullptr ? b->GetNumberOfStrips() : 0;
}

void cSpillManager::UpdateCurrentSpillBanks()
{
    // With a single bank there is no other one to spill onto, so the automatic layout then uses
    // the source's own bank as well.
    const int withStrips = (StripsOf(LEFT_BANK) != 0 ? 1 : 0) + (StripsOf(RIGHT_BANK) != 0 ? 1 : 0);
    const bool fewBanks = withStrips < 2;
    const bool spilling = CurrentlySpilling();
    bool left = false;
    bool right = false;
    if (mUnitType == TRELON_HALF)
    {
        left = spilling;
    }
    else if (!spilling)
    {
    }
    else if (GetSpillLayout() == SPILL_LAYOUT_MANUAL)
    {
        left = GetSpillBank(LEFT_BANK);
        right = GetSpillBank(RIGHT_BANK);
    }
    else if (GetSpillLayout() == SPILL_LAYOUT_AUTOMATIC)
    {
        // A DCA chosen on one bank spills onto the other; one chosen elsewhere onto both.
        left = mSpill.mBank != LEFT_BANK || fewBanks;
        right = mSpill.mBank != RIGHT_BANK || fewBanks;
    }
    mBankSpill[LEFT_BANK] = left;
    mBankSpill[RIGHT_BANK] = right;
}

void cSpillManager::UpdateCurrentSpill(bool newSource)
{
    const eChannelStripType type = mSpill.mKey.mChannelStripType;
    // Another source type is refused before anything changes, so the banks keep what they show.
    if (type != NO_CHANNEL && type != DCA_CHANNEL)
    {
        DEBUG_ERR_TRACE("Currently only DCA spills are supported %d", int(type));
        return;
    }
    if (type == DCA_CHANNEL && IsSpillModeActive())
    {
        ShowSpill(newSource);
        return;
    }
    // This loop needs the old mBankSpill. Updating it first would clear both flags, and no bank
    // would have its spill removed.
    for (UBYTE b = 0; b < 2; ++b)
    {
        if (mBankSpill[b] && Bank(b) != nullptr)
        {
            Bank(b)->RemoveSpillConfig();
        }
    }
    UpdateCurrentSpillBanks();
}

void cSpillManager::ShowSpill(bool newSource)
{
    // Kept to tell the banks that join the spill in this run from those already in it.
    const bool before[2] = {mBankSpill[0], mBankSpill[1]};
    UpdateCurrentSpillBanks();
    for (UBYTE b = 0; b < 2; ++b)
    {
        // A change of layout or source may just have taken the spill away from this bank.
        if (!mBankSpill[b] && Bank(b) != nullptr)
        {
            Bank(b)->RemoveSpillConfig();
        }
    }
    std::vector<sChannelStripKey> members;
    if (GetSpillOrder() == SPILL_ORDER_NUMERICAL)
    {
        members = GetSpillStripsNumericalOrder();
    }
    else if (GetSpillOrder() == SPILL_ORDER_STRIP)
    {
        members = GetSpillStripsStripOrder();
    }
    std::vector<sChannelStripKey> configs[2];
    FillSpillStripConfigs(configs, members);
    bool gained = false;
    for (UBYTE b = 0; b < 2; ++b)
    {
        if (mBankSpill[b] && Bank(b) != nullptr)
        {
            Bank(b)->UseSpillConfig(configs[b]);
        }
        gained = gained || (mBankSpill[b] && !before[b]);
    }
    // A change of members, order or direction alone leaves the operator on the present layer. A
    // new source, or a bank that has just joined, sends all spill banks to the first layer.
    if (!newSource && !gained)
    {
        return;
    }
    for (UBYTE b = 0; b < 2; ++b)
    {
        if (mBankSpill[b] && Bank(b) != nullptr)
        {
            Bank(b)->SetCurrentLayer(0);
        }
    }
}

std::vector<sChannelStripKey> cSpillManager::GetSpillStripsNumericalOrder() const
{
    std::vector<sChannelStripKey> members;
    if (mSpill.mKey.mChannelStripType != DCA_CHANNEL)
    {
        DEBUG_ERR_TRACE("Only DCA spills supported at present");
        return members;
    }
    if (mChannels == nullptr)
    {
        return members;
    }
    // The order is that of GetAllChannelStrips; nothing is sorted here.
    for (cChannelStripControl* strip : mChannels->GetAllChannelStrips())
    {
        if (strip->GetDCAAssign(mSpill.mKey.mChannelStripTypeNumber))
        {
            members.push_back(strip->GetChannelStrip());
        }
    }
    return members;
}

std::vector<sChannelStripKey> cSpillManager::GetSpillStripsStripOrder() const
{
    std::vector<sChannelStripKey> numerical = GetSpillStripsNumericalOrder();
    std::vector<sChannelStripKey> layouts[2];
    for (UBYTE b = 0; b < 2; ++b)
    {
        if (Bank(b) != nullptr)
        {
            layouts[b] = Bank(b)->GetStripConfigs();
        }
    }
    // The surface as the operator reads it: layer by layer, the left bank then the right.
    std::vector<sChannelStripKey> ordered;
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        for (UBYTE b = 0; b < 2; ++b)
        {
            const size_t n = StripsOf(b);
            // The lists are flat, one layer after another: with 8 strips, position 3 of layer 2
            // sits at 2 * 8 + 3 = 19. The size test covers a list that is shorter than all the
            // layers.
            for (size_t j = 0; j < n && layer * n + j < layouts[b].size(); ++j)
            {
                const sChannelStripKey shown = layouts[b][layer * n + j];
                for (auto it = numerical.begin(); it != numerical.end(); ++it)
                {
                    if (IsSameStripKey(*it, shown))
                    {
                        ordered.push_back(*it);
                        // Removing the member makes a channel shown on several layers count once,
                        // at its first place. The erase invalidates the iterator, so the search
                        // must stop here.
                        numerical.erase(it);
                        break;
                    }
                }
            }
        }
    }
    // Members found on no layer still belong to the spill and follow in their numerical order.
    ordered.insert(ordered.end(), numerical.begin(), numerical.end());
    return ordered;
}

// Builds one flat list per spill bank, layer by layer. At a position the rules apply in turn: the
// source DCA, a frozen strip, a leading blank, the next member, and an empty key once the members
// run out. Members beyond the room on all layers are left off.
void cSpillManager::FillSpillStripConfigs(std::vector<sChannelStripKey> configs[2],
                                          const std::vector<sChannelStripKey>& members) const
{
    const UBYTE strips[2] = {StripsOf(LEFT_BANK), StripsOf(RIGHT_BANK)};
    // A DCA spilled from outside the banks may get a strip of its own, at the end of a bank.
    const bool dcaSlot = mSpill.mBank == kNoBank && PlacesSoftkeyActivatedDCA();
    // The right bank is preferred; the left one serves when the right takes no part or has no
    // strips.
    const UBYTE placement = mBankSpill[RIGHT_BANK] && strips[RIGHT_BANK] > 0 ? RIGHT_BANK : LEFT_BANK;
    auto isDCASlot = [&](UBYTE b, UBYTE j) { return dcaSlot && b == placement && j + 1 == strips[b]; };
    // The position the DCA was chosen at shows it on all layers of the spill, not just on the
    // layer it was chosen on.
    auto isSource = [&](UBYTE b, UBYTE j) { return mSpill.mBank == eBank(b) && mSpill.mPosition == j; };
    const bool keepFrozen = KeepsFrozenChannels();
    UBYTE frozenLayer[2][cBankSwitcher::kLaidOutPositions] = {};
    int free[2] = {};
    std::vector<sChannelStripKey> own[2];
    for (UBYTE b = 0; b < 2; ++b)
    {
        const cBankSwitcherSpillInterface* bank = Bank(b);
        for (UBYTE j = 0; j < strips[b] && j < cBankSwitcher::kLaidOutPositions; ++j)
        {
            frozenLayer[b][j] = keepFrozen && bank != nullptr ? bank->GetChannelStripFreezeLayer(j) : kNotFrozen;
            const bool reserved = isDCASlot(b, j) || isSource(b, j);
            // Counts the positions members can use on one layer. With 8 strips, one holding the
            // DCA and two others frozen, 5 are free.
            free[b] += !reserved && frozenLayer[b][j] == kNotFrozen ? 1 : 0;
        }
        if (keepFrozen && bank != nullptr)
        {
            own[b] = bank->GetStripConfigs();
        }
    }
    size_t next = 0;
    size_t unplaced = members.size();
    for (UBYTE layer = 0; layer < kNumberOfLayers; ++layer)
    {
        size_t blanks = 0;
        // With 8 free positions on both banks and 10 members, the left bank lowers unplaced to 2
        // and the right adds 6 blanks, so the layer shows 6 blanks and then 10 members. From left
        // to right the loop does not run and blanks stays 0.
        for (UBYTE b = 0; b < 2 && IsRightToLeft(); ++b)
        {
            if (!mBankSpill[b] || strips[b] == 0)
            {
                continue;
            }
            // The partly filled layer starts with its blanks, so its members end at the right.
            if (size_t(free[b]) > unplaced)
            {
                blanks += free[b] - unplaced;
                unplaced = 0;
            }
            else
            {
                unplaced -= free[b];
            }
        }
        for (UBYTE b = 0; b < 2; ++b)
        {
            if (!mBankSpill[b])
            {
                continue;
            }
            for (UBYTE j = 0; j < strips[b]; ++j)
            {
                const UBYTE frozen = j < cBankSwitcher::kLaidOutPositions ? frozenLayer[b][j] : kNotFrozen;
                // A frozen strip keeps the channel of the layer it was frozen on: layer 2, 8
                // strips and position 3 give slot 19. For kNotFrozen the result is not used.
                const size_t ownSlot = size_t(frozen) * strips[b] + j;
                if (isDCASlot(b, j) || isSource(b, j))
                {
                    configs[b].push_back(mSpill.mKey);
                }
                else if (frozen != kNotFrozen)
                {
                    configs[b].push_back(ownSlot < own[b].size() ? own[b][ownSlot] : sChannelStripKey{});
                }
                else if (blanks > 0)
                {
                    // The count carries over from the left bank to the right, so the blanks come
                    // before the layer's first member.
                    configs[b].push_back(sChannelStripKey{});
                    --blanks;
                }
                else
                {
                    // The index runs on through the left bank, the right bank and then the next
                    // layer, so a member is placed once.
                    configs[b].push_back(next < members.size() ? members[next++] : sChannelStripKey{});
                }
            }
        }
    }
}
