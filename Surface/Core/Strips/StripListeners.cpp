/*
 * Links whatever a surface position shows to the display and bank control at that position. Input
 * goes from a binding to its controller with the binding named as origin, and the controller's
 * Update calls come back out to the bindings in its list. Connect lists a binding and pushes the
 * current state into it, Disconnect takes it out, and SetController leaves the old controller
 * before joining the new one, so a binding sits in one list at a time. Both sides hold raw
 * pointers, so whichever is destroyed first tells the other.
 */
#include "Surface/Core/Strips/StripListeners.h"

#include "JVNet/Core/FaderLookup.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/Strips/BankControls.h"

#include <algorithm>

namespace
{
// Compares pointers and drops every match, so a binding listed twice is gone after one call and an
// unlisted one changes nothing. With {a, b, a}, removing a shifts b to the front and erase cuts
// the two leftover slots, leaving {b}. The order of the rest is kept.
template <typename tBinding> void RemoveAll(std::vector<tBinding*>& list, tBinding* binding)
{
    list.erase(std::remove(list.begin(), list.end(), binding), list.end());
}

// Drawn where a controller reports no state: value 0 in a range of 0 to 0xFFFF, and for a rotary
// the LED off and no display type.
const sRotaryState kAbsentRotaryState{};
const sFaderState kAbsentFaderState{};
} // namespace

// ---- rotary ----

// A binding still showing a controller that goes must not reach it again, nor disconnect from it later.
cStripListenerRotaryInterface::~cStripListenerRotaryInterface()
{
    // ControllerGone only clears the binding's pointer and leaves this list alone, which keeps the
    // iteration valid. A Disconnect from there would erase from the vector being walked.
    for (auto* binding : mRotaryBindings)
    {
        binding->ControllerGone(this);
    }
}

void cStripListenerRotaryInterface::Connect(cStripListenerRotary* binding)
{
    // Nothing here checks for a binding that is already listed, and a second entry would make each
    // later update reach it twice. SetController prevents that by returning early or disconnecting
    // first.
    mRotaryBindings.push_back(binding);
    // All six rows are offered and the binding drops those that are not its active row, so at most
    // one is drawn. The controller therefore need not know which row a position shows.
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        binding->UpdateRotaryState(row, GetRotaryState(row), false);
    }
}

void cStripListenerRotaryInterface::Disconnect(cStripListenerRotary* binding)
{
    RemoveAll(mRotaryBindings, binding);
}

void cStripListenerRotaryInterface::UpdateRotaryState(cStripListenerRotary* origin, UBYTE row, tRotaryState state)
{
    // Walks a copy, so that a Connect or Disconnect made from within an update cannot invalidate
    // the loop. A binding that leaves during the pass still gets this call, so it has to stay
    // alive until the pass ends.
    const std::vector<cStripListenerRotary*> bindings = mRotaryBindings;
    for (cStripListenerRotary* binding : bindings)
    {
        // With bindings A and B and origin A, A is called with displayOnly true and B with false:
        // B's bank control follows while A's, where the change was made, is left alone. A null
        // origin matches no binding, so all bank controls follow.
        binding->UpdateRotaryState(row, state, binding == origin);
    }
}

void cStripListenerRotaryInterface::UpdateRotaryValue(cStripListenerRotary* origin, UBYTE row, UWORD value)
{
    const std::vector<cStripListenerRotary*> bindings = mRotaryBindings;
    for (cStripListenerRotary* binding : bindings)
    {
        binding->UpdateRotaryValue(row, value, binding == origin);
    }
}

void cStripListenerRotaryInterface::UpdateRotaryColour(cStripListenerRotary* origin, UBYTE row,
                                                       eRGBLEDColours colour)
{
    const std::vector<cStripListenerRotary*> bindings = mRotaryBindings;
    for (cStripListenerRotary* binding : bindings)
    {
        // A colour update has no display-only form, so the origin is left out altogether instead
        // of being called with a flag.
        if (binding != origin)
        {
            binding->UpdateRotaryColour(row, colour);
        }
    }
}

cStripListenerRotary::cStripListenerRotary(UBYTE position, cStripListenerRotaryInterface* controller,
                                           cDisplayADriver* display, cBankRotaries* bank)
    : mDisplay(display), mBank(bank), mPosition(position)
{
    // Has to come after the initialisers, because Connect calls straight back into
    // UpdateRotaryState, which uses the display, bank and position. During construction those
    // virtual calls run this class's versions, not a derived override. A null controller equals
    // the initial mController, so nothing is drawn.
    SetController(controller);
}

cStripListenerRotary::~cStripListenerRotary()
{
    // Without this the controller would keep a dangling pointer and call it on its next update. If
    // the controller went first, ControllerGone has already made the pointer null.
    if (mController != nullptr)
    {
        mController->Disconnect(this);
    }
}

void cStripListenerRotary::SetController(cStripListenerRotaryInterface* controller)
{
    // Giving the same controller again does nothing: the binding is neither listed twice nor
    // redrawn. The switches and fader bindings differ and rejoin each time.
    if (controller == mController)
    {
        return;
    }
    if (mController != nullptr)
    {
        mController->Disconnect(this);
    }
    mController = controller;
    // Null only detaches. The display and bank keep what they were last sent until something else
    // is drawn.
    if (mController != nullptr)
    {
        mController->Connect(this);
    }
}

void cStripListenerRotary::SetActiveRotary(UBYTE row)
{
    // Stored before the redraw, because UpdateRotaryState discards whatever is not for mActiveRow.
    // With no controller the absent state is drawn, which clears the values of the row shown
    // before.
    mActiveRow = row;
    UpdateRotaryState(row, mController != nullptr ? mController->GetRotaryState(row) : std::nullopt, false);
}

sRotaryState cStripListenerRotary::GetRotaryState(UBYTE row) const
{
    const tRotaryState state = mController != nullptr ? mController->GetRotaryState(row) : std::nullopt;
    // A missing controller and a row the controller lacks look the same to the caller: both read
    // as value 0 in 0 to 0xFFFF.
    return state.value_or(kAbsentRotaryState);
}

void cStripListenerRotary::SurfaceRotaryValue(UBYTE row, UWORD value)
{
    if (mController != nullptr)
    {
        // Names itself as origin, so that when the controller fans the new value out, this
        // position's bank control is not written back.
        mController->SurfaceRotaryValue(row, value, this);
    }
}

void cStripListenerRotary::UpdateRotaryState(UBYTE row, tRotaryState state, bool displayOnly)
{
    // Updates for other rows are dropped, not remembered. SetActiveRotary fetches a row's state
    // afresh when it becomes the active one.
    if (row != mActiveRow)
    {
        return;
    }
    // Refers to the parameter or to the constant, both of which outlive this call, so the state is
    // not copied again.
    const sRotaryState& shown = state ? *state : kAbsentRotaryState;
    if (mDisplay != nullptr)
    {
        // Type and range go ahead of the value, so the value arrives when its bounds are already
        // set. The bank is fed in the same order below.
        mDisplay->SetRotaryTypeAndRange(shown.mDisplayType, shown.mMinimum, shown.mMaximum);
        mDisplay->SetRotaryColour(shown.mColour);
        mDisplay->SetRotaryValue(shown.mValue);
    }
    if (!displayOnly && mBank != nullptr)
    {
        mBank->UpdateRotaryRange(mPosition, row, shown.mMinimum, shown.mMaximum, shown.mLevelType);
        mBank->UpdateRotaryValue(mPosition, row, shown.mValue);
        mBank->UpdateRotaryColour(mPosition, row, shown.mColour);
    }
}

void cStripListenerRotary::UpdateRotaryValue(UBYTE row, UWORD value, bool displayOnly)
{
    if (row != mActiveRow)
    {
        return;
    }
    if (mDisplay != nullptr)
    {
        mDisplay->SetRotaryValue(value);
    }
    if (!displayOnly && mBank != nullptr)
    {
        mBank->UpdateRotaryValue(mPosition, row, value);
    }
}

void cStripListenerRotary::UpdateRotaryColour(UBYTE row, eRGBLEDColours colour)
{
    // A colour change on its own goes to the bank only. The display gets its colour as part of a
    // whole state, in UpdateRotaryState.
    if (row == mActiveRow && mBank != nullptr)
    {
        mBank->UpdateRotaryColour(mPosition, row, colour);
    }
}

// ---- switches ----

// A binding still showing a controller that goes must not reach it again, nor disconnect from it later.
cStripListenerSwitchesInterface::~cStripListenerSwitchesInterface()
{
    for (auto* binding : mSwitchesBindings)
    {
        binding->ControllerGone(this);
    }
}

// Runs one operation on each binding, again over a copy of the list. No origin is involved: unlike
// a turned rotary or a moved fader, the position where a switch was pressed is updated in full
// with the others.
template <typename tOperation> void cStripListenerSwitchesInterface::ForEachSwitches(tOperation operation)
{
    const std::vector<cStripListenerSwitches*> bindings = mSwitchesBindings;
    for (cStripListenerSwitches* binding : bindings)
    {
        operation(*binding);
    }
}

void cStripListenerSwitchesInterface::UpdateMuted(bool on)
{
    // This and the calls below only announce a flag, and the interface stores none of them. The
    // controller's getter must already return the new value, or a binding that connects later
    // would show the old one.
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateMuted(on); });
}
void cStripListenerSwitchesInterface::UpdatePAFLd(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdatePAFLd(on); });
}
void cStripListenerSwitchesInterface::UpdateMutedByDCA(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateMutedByDCA(on); });
}
void cStripListenerSwitchesInterface::UpdateMixLEDOn(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateMixLEDOn(on); });
}
void cStripListenerSwitchesInterface::UpdateStereo(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateStereo(on); });
}
void cStripListenerSwitchesInterface::UpdateOnIcon(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateOnIcon(on); });
}
void cStripListenerSwitchesInterface::UpdatePreIcon(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdatePreIcon(on); });
}
void cStripListenerSwitchesInterface::UpdateInDCAGroup(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateInDCAGroup(on); });
}
void cStripListenerSwitchesInterface::UpdateAMMInputActive(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateAMMInputActive(on); });
}
void cStripListenerSwitchesInterface::UpdateSafeIcon(bool on)
{
    ForEachSwitches([on](cStripListenerSwitches& b) { b.UpdateSafeIcon(on); });
}

void cStripListenerSwitchesInterface::SpillDCA(cStripListenerSwitches* binding, sChannelStripKey key, UBYTE dca)
{
    // Goes to one binding and not through the list, because the binding adds its own position to
    // the request. Fanning it out would ask for a spill once for each position showing this strip.
    if (binding != nullptr)
    {
        binding->SpillDCA(key, dca);
    }
}

void cStripListenerSwitchesInterface::Connect(cStripListenerSwitches* binding)
{
    // A binding coming from another strip still shows that strip's flags, so each one it draws is
    // sent here. A new flag needs a line here besides its Update method, otherwise it would appear
    // only at its next change.
    mSwitchesBindings.push_back(binding);
    binding->UpdateMuted(IsMuted());
    binding->UpdatePAFLd(IsPAFLd());
    binding->UpdateMutedByDCA(IsMutedByDCA());
    binding->UpdateMixLEDOn(GetMixLEDOn());
    binding->UpdateOnIcon(GetOnIcon());
    binding->UpdatePreIcon(GetPreIcon());
    binding->UpdateInDCAGroup(GetInDCAGroup());
    binding->UpdateAMMInputActive(GetAMMInputActive());
    binding->UpdateSafeIcon(GetSafeIcon());
}

void cStripListenerSwitchesInterface::Disconnect(cStripListenerSwitches* binding)
{
    RemoveAll(mSwitchesBindings, binding);
}

cStripListenerSwitches::cStripListenerSwitches(UBYTE position, cStripListenerSwitchesInterface* controller,
                                               cDisplayADriver* display, cBankSwitches* switches,
                                               cBankSwitcher* switcher)
    : mDisplay(display), mSwitches(switches), mSwitcher(switcher), mPosition(position)
{
    // Display and switches must already be set, since Connect sends nine flags through them at
    // once.
    SetController(controller);
}

cStripListenerSwitches::~cStripListenerSwitches()
{
    if (mController != nullptr)
    {
        mController->Disconnect(this);
    }
}

void cStripListenerSwitches::SetController(cStripListenerSwitchesInterface* controller)
{
    // Always leaves and rejoins, so the same controller shows its whole state again.
    if (mController != nullptr)
    {
        // Leaving first keeps the list free of a second entry when the controller given is the one
        // already set.
        mController->Disconnect(this);
    }
    mController = controller;
    if (mController != nullptr)
    {
        mController->Connect(this);
    }
}

void cStripListenerSwitches::UpdateMuted(bool on)
{
    // Display and switches are each optional, so an update checks just the one it writes to. Mute,
    // PAFL, DCA mute and the mix LED go to the bank switches, the other five flags to the display.
    if (mSwitches != nullptr)
    {
        mSwitches->UpdateMainMute(mPosition, on);
    }
}
void cStripListenerSwitches::UpdatePAFLd(bool on)
{
    if (mSwitches != nullptr)
    {
        mSwitches->UpdatePAFL(mPosition, on);
    }
}
void cStripListenerSwitches::UpdateMutedByDCA(bool on)
{
    if (mSwitches != nullptr)
    {
        // Sent apart from the strip's own mute, so either flag can change without disturbing the
        // other.
        mSwitches->UpdateDCAMute(mPosition, on);
    }
}
void cStripListenerSwitches::UpdateMixLEDOn(bool on)
{
    if (mSwitches != nullptr)
    {
        mSwitches->UpdateMixLED(mPosition, on);
    }
}
void cStripListenerSwitches::UpdateOnIcon(bool on)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetOnIcon(on);
    }
}
void cStripListenerSwitches::UpdatePreIcon(bool on)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetPreIcon(on);
    }
}
void cStripListenerSwitches::UpdateInDCAGroup(bool on)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetDCA(on);
    }
}
void cStripListenerSwitches::UpdateAMMInputActive(bool on)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetAMMInputActive(on);
    }
}
void cStripListenerSwitches::UpdateSafeIcon(bool on)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetSafe(on);
    }
}

void cStripListenerSwitches::SpillDCA(sChannelStripKey key, UBYTE dca)
{
    if (mSwitcher != nullptr)
    {
        // The position is added here because the controller's call does not carry it.
        mSwitcher->SpillDCA(key, dca, mPosition);
    }
}

// ---- fader ----

// A binding still showing a controller that goes must not reach it again, nor disconnect from it later.
cStripListenerFaderInterface::~cStripListenerFaderInterface()
{
    for (auto* binding : mFaderBindings)
    {
        binding->ControllerGone(this);
    }
}

void cStripListenerFaderInterface::Connect(cStripListenerFader* binding)
{
    mFaderBindings.push_back(binding);
    // Each UpdateFaderState call first works out which fader is active and then draws only if the
    // type matches. A strip offering both is drawn by the second call when sends are not hidden,
    // one offering just a channel fader by the first. One offering neither is put to rest by both
    // calls.
    binding->UpdateGEQBand(GetGEQBand());
    binding->UpdateFaderState(CHANNEL_FADER, GetFaderState(CHANNEL_FADER), false);
    binding->UpdateFaderState(SENDS_ON_FADER, GetFaderState(SENDS_ON_FADER), false);
}

void cStripListenerFaderInterface::Disconnect(cStripListenerFader* binding)
{
    RemoveAll(mFaderBindings, binding);
}

void cStripListenerFaderInterface::UpdateFaderState(cStripListenerFader* origin, eFaderType type, tFaderState state)
{
    const std::vector<cStripListenerFader*> bindings = mFaderBindings;
    for (cStripListenerFader* binding : bindings)
    {
        binding->UpdateFaderState(type, state, binding == origin);
    }
}

void cStripListenerFaderInterface::UpdateFaderValue(cStripListenerFader* origin, eFaderType type, UWORD value,
                                                    bool useFaderLaw)
{
    const std::vector<cStripListenerFader*> bindings = mFaderBindings;
    for (cStripListenerFader* binding : bindings)
    {
        // The law flag matters only to the bank. The display shows the value as given.
        binding->UpdateFaderValue(type, value, useFaderLaw, binding == origin);
    }
}

cStripListenerFader::cStripListenerFader(UBYTE position, cStripListenerFaderInterface* controller,
                                         cDisplayADriver* display, cBankFader* bank)
    : mDisplay(display), mBank(bank), mPosition(position)
{
    SetController(controller);
}

cStripListenerFader::~cStripListenerFader()
{
    if (mController != nullptr)
    {
        mController->Disconnect(this);
    }
}

void cStripListenerFader::SetController(cStripListenerFaderInterface* controller)
{
    if (mController != nullptr)
    {
        mController->Disconnect(this);
    }
    // Has to be set before Connect, whose UpdateFaderState calls make the binding ask mController
    // which fader is active. With the old pointer the choice would follow the previous strip.
    mController = controller;
    if (mController != nullptr)
    {
        mController->Connect(this);
    }
}

void cStripListenerFader::SurfaceFader(UWORD value, UWORD raw)
{
    // Both tests are needed: ControllerGone clears mController but leaves mHasActiveFader as it
    // was, while a placeholder is a controller that offers no fader.
    if (mHasActiveFader && mController != nullptr)
    {
        mController->SurfaceFader(mActiveType, value, raw, this);
        return;
    }
    // A fader that moves nothing (a position with no channel) goes back to rest, where its state put it.
    MoveBankFader(0, true);
}

tResetValues cStripListenerFader::ResetValues() const
{
    return mController != nullptr ? mController->ResetValues() : std::nullopt;
}

void cStripListenerFader::UpdateActiveFader()
{
    // Cleared first so that each path that finds no fader, the null controller included, leaves it
    // false. mActiveType then keeps its old value, which means nothing until the flag is true
    // again.
    mHasActiveFader = false;
    if (mController == nullptr)
    {
        return;
    }
    // Sends on faders take the fader whenever the controller offers them.
    if (!mHideSendsOnFaders && mController->GetFaderState(SENDS_ON_FADER))
    {
        // With both faders offered the result is SENDS_ON_FADER, or CHANNEL_FADER if sends are
        // hidden. With sends alone and hidden, neither branch runs and the position has no active
        // fader.
        mActiveType = SENDS_ON_FADER;
        mHasActiveFader = true;
    }
    else if (mController->GetFaderState(CHANNEL_FADER))
    {
        mActiveType = CHANNEL_FADER;
        mHasActiveFader = true;
    }
}

void cStripListenerFader::SetHideSendsOnFaders(bool hide)
{
    // Stored before the choice is made, because UpdateActiveFader reads it.
    mHideSendsOnFaders = hide;
    UpdateActiveFader();
    // The flag also guards the pointer used below: UpdateActiveFader leaves it false when
    // mController is null.
    if (mHasActiveFader)
    {
        UpdateFaderState(mActiveType, mController->GetFaderState(mActiveType), false);
    }
}

void cStripListenerFader::ShowValue(UWORD value)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetFaderValue(value);
    }
}

void cStripListenerFader::MoveBankFader(UWORD value, bool useFaderLaw)
{
    if (mBank != nullptr)
    {
        // With the law, the value is a level and the lookup gives the position for it. Without the
        // law, the value already is a position and goes out unchanged.
        mBank->UpdateFaderValue(mPosition, useFaderLaw ? FULL_FADER_LOOKUP.GetIndex(value) : value, false);
    }
}

void cStripListenerFader::UpdateFaderState(eFaderType type, tFaderState state, bool displayOnly)
{
    // The choice comes from asking the controller, not from the state passed in, so GetFaderState
    // must already give the new answer when this is called. When a strip stops offering sends, the
    // update for SENDS_ON_FADER only switches the choice to the channel fader, and the one for
    // CHANNEL_FADER draws it.
    UpdateActiveFader();
    if (!mHasActiveFader)
    {
        // Reached for either type when there is no fader to show. The bank gets the full range
        // before the move, so the previous strip's limits no longer apply.
        ShowValue(0);
        if (!displayOnly && mBank != nullptr)
        {
            mBank->UpdateFaderRange(mPosition, 0, 0xFFFF, false);
            MoveBankFader(0, true);
        }
        return;
    }
    if (mActiveType != type)
    {
        return;
    }
    const sFaderState& shown = state ? *state : kAbsentFaderState;
    ShowValue(shown.mValue);
    if (!displayOnly && mBank != nullptr)
    {
        mBank->UpdateFaderRange(mPosition, shown.mLow, shown.mHigh, shown.mLevelType);
        MoveBankFader(shown.mValue, shown.mFaderLaw);
    }
}

void cStripListenerFader::UpdateFaderValue(eFaderType type, UWORD value, bool useFaderLaw, bool displayOnly)
{
    // Relies on the choice stored by the last UpdateActiveFader and does not ask the controller
    // again. A change in which faders are offered therefore has to come through UpdateFaderState.
    if (!mHasActiveFader || mActiveType != type)
    {
        return;
    }
    ShowValue(value);
    if (!displayOnly)
    {
        MoveBankFader(value, useFaderLaw);
    }
}

void cStripListenerFader::UpdateFaderRange(eFaderType type, UWORD low, UWORD high, UWORD value, bool levelType,
                                           bool displayOnly)
{
    if (!mHasActiveFader || mActiveType != type)
    {
        return;
    }
    ShowValue(value);
    if (!displayOnly && mBank != nullptr)
    {
        // The range goes first so that the value is placed within the new limits. There is no law
        // flag here: the value is passed to the bank as a position, unconverted.
        mBank->UpdateFaderRange(mPosition, low, high, levelType);
        mBank->UpdateFaderValue(mPosition, value, false);
    }
}

void cStripListenerFader::UpdateGEQBand(UBYTE band)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetGEQBand(band);
    }
}

// ---- channel ----

// A binding still showing a controller that goes must not reach it again, nor disconnect from it later.
cStripListenerChannelInterface::~cStripListenerChannelInterface()
{
    for (auto* binding : mChannelBindings)
    {
        binding->ControllerGone(this);
    }
}

void cStripListenerChannelInterface::Connect(cStripListenerChannel* binding)
{
    mChannelBindings.push_back(binding);
    binding->UpdateChannelStrip(GetChannelStrip());
    binding->UpdateMixChannelStrip(GetMixChannelStrip());
    // Only the two sides are pushed. The combined IsPeaking is read from the controller when
    // someone asks for it.
    binding->UpdatePeakingLeft(IsPeakingLeft());
    binding->UpdatePeakingRight(IsPeakingRight());
}

void cStripListenerChannelInterface::Disconnect(cStripListenerChannel* binding)
{
    RemoveAll(mChannelBindings, binding);
}

// The origin is unnamed and unused: a key moves no control that would have to be spared, so the
// binding it came from is updated like the rest.
void cStripListenerChannelInterface::UpdateChannelStrip(cStripListenerChannel*, sChannelStripKey key)
{
    const std::vector<cStripListenerChannel*> bindings = mChannelBindings;
    for (cStripListenerChannel* binding : bindings)
    {
        binding->UpdateChannelStrip(key);
    }
}

void cStripListenerChannelInterface::UpdateMixChannelStrip(cStripListenerChannel*, sChannelStripKey key)
{
    const std::vector<cStripListenerChannel*> bindings = mChannelBindings;
    for (cStripListenerChannel* binding : bindings)
    {
        binding->UpdateMixChannelStrip(key);
    }
}

void cStripListenerChannelInterface::UpdatePeakingLeft(bool on)
{
    const std::vector<cStripListenerChannel*> bindings = mChannelBindings;
    for (cStripListenerChannel* binding : bindings)
    {
        binding->UpdatePeakingLeft(on);
    }
}

void cStripListenerChannelInterface::UpdatePeakingRight(bool on)
{
    const std::vector<cStripListenerChannel*> bindings = mChannelBindings;
    for (cStripListenerChannel* binding : bindings)
    {
        binding->UpdatePeakingRight(on);
    }
}

// Takes no controller, unlike the other three bindings, so it starts detached and sends nothing to
// the display until SetController is called.
cStripListenerChannel::cStripListenerChannel(UBYTE position, cDisplayADriver* display)
    : mDisplay(display), mPosition(position)
{
}

cStripListenerChannel::~cStripListenerChannel()
{
    if (mController != nullptr)
    {
        mController->Disconnect(this);
    }
}

void cStripListenerChannel::SetController(cStripListenerChannelInterface* controller)
{
    // The keys and peak flags of this controller were sent when the binding joined, and its Update
    // calls keep them current, so there is nothing to redo.
    if (controller == mController)
    {
        return;
    }
    if (mController != nullptr)
    {
        mController->Disconnect(this);
    }
    mController = controller;
    if (mController != nullptr)
    {
        mController->Connect(this);
    }
}

sChannelStripKey cStripListenerChannel::GetChannelStrip() const
{
    // With no controller the caller gets a default-built key and no other sign that the position
    // is detached.
    return mController != nullptr ? mController->GetChannelStrip() : sChannelStripKey{};
}

sChannelStripKey cStripListenerChannel::GetMixChannelStrip() const
{
    return mController != nullptr ? mController->GetMixChannelStrip() : sChannelStripKey{};
}

bool cStripListenerChannel::IsPeaking() const
{
    return mController != nullptr && mController->IsPeaking();
}

void cStripListenerChannel::UpdateChannelStrip(sChannelStripKey key)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetChannelStrip(key);
    }
}

void cStripListenerChannel::UpdateMixChannelStrip(sChannelStripKey key)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetMixChannelStrip(key);
    }
}

void cStripListenerChannel::UpdatePeakingLeft(bool on)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetChannelPeakLEDLeft(on);
    }
}

void cStripListenerChannel::UpdatePeakingRight(bool on)
{
    if (mDisplay != nullptr)
    {
        mDisplay->SetChannelPeakLEDRight(on);
    }
}
