// The bank switcher's strips: keys resolved to the channel list's strips, and the controllers each
// position is given from them (or from the band controls while the EQ is on the controls).
#include "Surface/Core/Bands/GEQBandControl.h"
#include "Surface/Core/Bands/GateCompControl.h"
#include "Surface/Core/Bands/PEQBandControl.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SurfaceChannels.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr UBYTE kInputsPerPair = 2;
constexpr UBYTE kGEQChannelPosition = 11;
constexpr UBYTE kNoPosition = 0xFF;
constexpr UBYTE kNumberOfGEQPages = 4;

// First and last band on a page's faders; a last band below the first puts no band there.
struct sGEQPage
{
    UBYTE mFirst;
    UBYTE mLast;
    bool mExists;
};

// The two banks of a full unit share a page: on page 1 the left bank has bands 0 to 11 and the
// right 12 to 19; on page 2 they have 8 to 19 and 20 to 27.
constexpr sGEQPage kFullLeftPages[kNumberOfGEQPages] = {{0, 11, true}, {8, 19, true}, {0, 0, true}, {0, 0, true}};
constexpr sGEQPage kFullRightPages[kNumberOfGEQPages] = {{12, 19, true}, {20, 27, true}, {0, 0, true}, {0, 0, true}};
// Neighbouring pages overlap: band 10 is on pages 1 and 2, bands 17 to 20 on pages 2 and 3. No
// page fills more than eleven faders, which leaves position 11 to the GEQ channel.
constexpr sGEQPage kHalfPages[kNumberOfGEQPages] = {{0, 10, true}, {10, 20, true}, {17, 27, true}, {0, 0, false}};

// Null for other unit types; FaderControllerAt then keeps the ordinary strips on the faders even
// with a GEQ page chosen.
const sGEQPage* GEQPagesFor(eUnitType unitType, eBank bank)
{
    if (unitType == TRELON_FULL)
    {
        return bank == LEFT_BANK ? kFullLeftPages : kFullRightPages;
    }
    return unitType == TRELON_HALF ? kHalfPages : nullptr;
}
} // namespace

cChannelStripControl* cBankSwitcher::UnusedStrip() const
{
    return mChannels != nullptr ? mChannels->GetUnusedChannel() : nullptr;
}

// Falls back to the unused strip when the channel list has no strip for the key, so the result is
// null only without a channel list or when that list has no unused strip.
cChannelStripControl* cBankSwitcher::ResolveKey(sChannelStripKey key) const
{
    if (mChannels == nullptr)
    {
        return nullptr;
    }
    const UBYTE number = key.mChannelStripTypeNumber;
    if (key.mChannelStripType == INPUT_CHANNEL && number % kInputsPerPair != 0)
    {
        // Input 5 is odd and, with more than five inputs, belongs to pair 5 / 2 = 2. If that pair
        // is stereo, input 4 keeps its strip and input 5 gets the empty one.
        const UBYTE pair = UBYTE((number % cSurfaceChannels::kNumberOfInputs) / kInputsPerPair);
        if (mInputConfiguration.mIsStereo[pair])
        {
            // The right side of a stereo pair shows as an empty strip.
            return UnusedStrip();
        }
    }
    cChannelStripControl* strip = mChannels->GetChannel(key.mChannelStripType, number);
    return strip != nullptr ? strip : UnusedStrip();
}

// Rebuilds the whole table of layers and positions from the keys, then hands the result to the
// controllers. Call it after a change to the layers' keys or to the spill, since the lookups below
// read only mLoaded.
void cBankSwitcher::ReloadStrips()
{
    mLoaded.assign(mNumberOfLayers, std::vector<cChannelStripControl*>(mNumberOfStrips, nullptr));
    for (UBYTE layer = 0; layer < mNumberOfLayers; ++layer)
    {
        for (UBYTE position = 0; position < mNumberOfStrips; ++position)
        {
            // Slots run through the layers one after another: with 12 strips, layer 2, position 3
            // is slot 2 * 12 + 3 = 27.
            const size_t slot = size_t(layer) * mNumberOfStrips + position;
            sChannelStripKey key = SlotKey(UWORD(slot));
            if (!mSpill.empty())
            {
                // A spill replaces the layers' own keys completely; slots past its end get a
                // default key rather than what the layer had there.
                key = slot < mSpill.size() ? mSpill[slot] : sChannelStripKey{};
            }
            mLoaded[layer][position] = ResolveKey(key);
        }
    }
    UpdateControllers();
}

// The unused strip covers three cases: a layer without a row, a position past the row's end, and
// an entry that StripGone has cleared.
cChannelStripControl* cBankSwitcher::GetLoadedStrip(UBYTE layer, UBYTE position) const
{
    if (layer >= mLoaded.size() || position >= mLoaded[layer].size() || mLoaded[layer][position] == nullptr)
    {
        return UnusedStrip();
    }
    return mLoaded[layer][position];
}

// One strip can be loaded in several slots, so the search goes on after a match. The pointer is
// only compared, not followed.
void cBankSwitcher::StripGone(const cChannelStripControl* strip)
{
    for (std::vector<cChannelStripControl*>& row : mLoaded)
    {
        for (cChannelStripControl*& loaded : row)
        {
            if (loaded == strip)
            {
                loaded = nullptr;
            }
        }
    }
}

void cBankSwitcher::StartConfigurationChange()
{
    // Must be set before UpdateControllers, which then gives every position the dummies instead of
    // strips.
    mConfigurationChange = true;
    UpdateControllers();
    mSelectedChannel = sChannelStripKey{};
    mSelectedMixNumber = 0;
}

void cBankSwitcher::FinishConfigurationChange()
{
    // Must be cleared before ReloadStrips, whose UpdateControllers would otherwise hand out the
    // dummies again. They also stay as long as the channel list reports a pending configuration.
    mConfigurationChange = false;
    ReloadStrips();
}

bool cBankSwitcher::InConfigurationChange() const
{
    return mConfigurationChange || (mChannels != nullptr && mChannels->IsConfigurationPending());
}

// A null strip doesn't count as hidden; callers deal with null themselves.
bool cBankSwitcher::IsHidden(const cChannelStripControl* strip) const
{
    return strip != nullptr && !IsVisible(strip->GetChannelStrip());
}

// The GEQ channel sits on one bank only: the right one of a full unit or the left one of a half
// unit. A bank with fewer than 12 strips has no position 11 and gets kNoPosition.
UBYTE cBankSwitcher::GEQChannelPosition() const
{
    const bool here = (mEngineUnitType == TRELON_FULL && mBank == RIGHT_BANK) ||
                      (mEngineUnitType == TRELON_HALF && mBank == LEFT_BANK);
    return here && kGEQChannelPosition < mNumberOfStrips ? kGEQChannelPosition : kNoPosition;
}

cChannelStripControl* cBankSwitcher::GEQChannelAt(UBYTE position) const
{
    return position == GEQChannelPosition() && mManager != nullptr ? mManager->GetGEQChannel() : nullptr;
}

// The first case that applies wins: configuration change, GEQ channel, spill, frozen layer,
// current layer. Visibility is tested only for the current layer, so a spilled or frozen strip
// shows even when it is hidden.
cChannelStripControl* cBankSwitcher::GetChannelStripControl(UBYTE position) const
{
    if (InConfigurationChange())
    {
        return UnusedStrip();
    }
    if (mGEQPage != 0 && position == GEQChannelPosition())
    {
        cChannelStripControl* geq = GEQChannelAt(position);
        return geq != nullptr ? geq : UnusedStrip();
    }
    if (!mSpill.empty())
    {
        return GetLoadedStrip(mSpillLayer, position);
    }
    const UBYTE frozen = GetChannelStripFreezeLayer(position);
    if (frozen != kNotFrozen)
    {
        return GetLoadedStrip(frozen, position);
    }
    cChannelStripControl* strip = GetLoadedStrip(mCurrentLayer, position);
    return IsHidden(strip) ? UnusedStrip() : strip;
}

cChannelStripControl* cBankSwitcher::SelectedStrip() const
{
    return mChannels != nullptr ? mChannels->GetChannel(mSelectedChannel) : nullptr;
}

nRotaryMode::eRotaryMode cBankSwitcher::ActiveRotaryMode() const
{
    // The manager's function, not the rotaries' row: the controllers are chosen before the row moves.
    return mManager != nullptr ? mManager->GetRotaryMode(mManager->GetActiveRotaryFunction())
                               : nRotaryMode::NONE;
}

// A GEQ page outranks the rotary mode. In the PEQ and gate/compressor modes, a position for which
// the selected channel has no such control falls through to its own strip.
cStripListenerRotaryInterface* cBankSwitcher::RotaryControllerAt(UBYTE position)
{
    if (InConfigurationChange())
    {
        return &mDummyRotary;
    }
    if (mGEQPage != 0)
    {
        cChannelStripControl* geq = GEQChannelAt(position);
        return geq != nullptr ? static_cast<cStripListenerRotaryInterface*>(geq)
                              : &mDummyRotary;
    }
    const nRotaryMode::eRotaryMode mode = ActiveRotaryMode();
    const cChannelStripControl* selected = SelectedStrip();
    if (mode == nRotaryMode::PEQ_CONTROLS && selected != nullptr && selected->HasPEQ(position) &&
        position < mPEQBands.size())
    {
        return mPEQBands[position].get();
    }
    // Positions below kFirstCompressorPosition need a gate and the others a compressor, so a
    // channel with only a gate takes over just the lower positions.
    if (mode == nRotaryMode::GATE_COMP_CONTROLS && selected != nullptr && position < mGateComps.size() &&
        (position < cGateCompControl::kFirstCompressorPosition ? selected->HasGate() : selected->HasCompressor()))
    {
        return mGateComps[position].get();
    }
    cChannelStripControl* strip = GetChannelStripControl(position);
    return strip != nullptr ? static_cast<cStripListenerRotaryInterface*>(strip)
                            : &mDummyRotary;
}

cStripListenerSwitchesInterface* cBankSwitcher::SwitchesControllerAt(UBYTE position)
{
    cStripListenerSwitchesInterface* dummy = &mDummySwitches;
    if (InConfigurationChange())
    {
        return dummy;
    }
    // With a GEQ page on, the GEQ channel alone keeps its switches; other positions get the dummy.
    cChannelStripControl* strip = mGEQPage != 0 ? GEQChannelAt(position) : GetChannelStripControl(position);
    return strip != nullptr ? static_cast<cStripListenerSwitchesInterface*>(strip) : dummy;
}

cStripListenerFaderInterface* cBankSwitcher::FaderControllerAt(UBYTE position)
{
    cStripListenerFaderInterface* dummy = &mDummyFader;
    if (InConfigurationChange())
    {
        return dummy;
    }
    const sGEQPage* pages = GEQPagesFor(mEngineUnitType, mBank);
    if (mGEQPage != 0 && pages != nullptr)
    {
        // mGEQPage counts from 1, with 0 meaning that the EQ is off the faders, hence the - 1.
        const sGEQPage* page = mGEQPage <= kNumberOfGEQPages ? &pages[mGEQPage - 1] : nullptr;
        // The 0xFFFF for a page that doesn't exist is above any UBYTE mLast, so the test below
        // fails. On a full unit's right bank, page 1, position 3 gives band 15, while position 8
        // gives 20, past the last band 19, and gets the dummy.
        const UWORD band = page != nullptr && page->mExists ? UWORD(position + page->mFirst) : UWORD(0xFFFF);
        cGEQBandControl* control = band <= (page != nullptr ? page->mLast : 0) && mManager != nullptr
                                       ? mManager->GetGEQBandControl(UBYTE(band))
                                       : nullptr;
        if (control != nullptr)
        {
            return control;
        }
        // Reached where the page puts no band, which is how position 11 gets the GEQ channel's own
        // fader.
        cChannelStripControl* geq = GEQChannelAt(position);
        return geq != nullptr ? static_cast<cStripListenerFaderInterface*>(geq) : dummy;
    }
    cChannelStripControl* strip = GetChannelStripControl(position);
    return strip != nullptr ? static_cast<cStripListenerFaderInterface*>(strip) : dummy;
}

cStripListenerChannelInterface* cBankSwitcher::ChannelControllerAt(UBYTE position) const
{
    // The display names what the position shows: the unused strip while nothing is shown.
    cChannelStripControl* strip = GetChannelStripControl(position);
    return strip != nullptr ? static_cast<cStripListenerChannelInterface*>(strip) : nullptr;
}

// Chooses everything afresh from the current state, so it has to run after any change to that
// state. The rotaries, switches and fader must exist by then.
void cBankSwitcher::UpdateControllers()
{
    for (UBYTE position = 0; position < mNumberOfStrips; ++position)
    {
        mRotaries->SetController(position, RotaryControllerAt(position));
        mSwitches->SetController(position, SwitchesControllerAt(position));
        mFader->SetController(position, FaderControllerAt(position));
        // There may be fewer channel listeners than strips.
        if (position < mChannelListeners.size())
        {
            mChannelListeners[position]->SetController(ChannelControllerAt(position));
        }
    }
}

// Looks at the loaded table rather than at what is shown, so a layer that is not on the surface
// can report a peak too. Hidden strips don't count.
bool cBankSwitcher::ScanPeaks(UBYTE layer) const
{
    if (layer >= mLoaded.size())
    {
        // Before the initial enquiry there are no rows at all; afterwards one is always there.
        if (!mLoaded.empty())
        {
            DEBUG_ERR_TRACE("Invalid Channel Strip Control");
        }
        return false;
    }
    for (const cChannelStripControl* strip : mLoaded[layer])
    {
        if (strip != nullptr && strip->IsPeaking() && !IsHidden(strip))
        {
            return true;
        }
    }
    return false;
}
