/*
 * Connects a bank's faders, channel rotaries and strip switches to the surface hardware. Three net
 * objects each keep one binding for each physical control, and a binding serves the strip
 * controller that SetController last gave it. Hardware messages enter through EntrypointMessage,
 * are checked for payload and reach the binding; values for the hardware leave through the Update
 * and Inform methods. CreateAssignments queues the links to the numbered controls, and
 * UpdateNewObject answers a new subscriber with the current state. The switches also track the
 * modifier keys, pass reset on to the faders, and can make PAFL drive channel and mix selection.
 */
#include "Surface/Core/Strips/BankControls.h"

#include "Common/RotaryBehaviour.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcher.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Strips/ChannelStripControl.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace
{
// Two UWORDs, minimum at byte 0 and maximum at byte 2, then one flag byte at 4.
constexpr UWORD kRangeLength = 5;

// Sends a range to the subscribers of one parameter. The caller's message object is reused between
// calls and other senders give it other lengths, so the length and each address field are set
// afresh here.
void InformRange(cNetObject& object, cJVNetMessage& message, UWORD method, UWORD minimum, UWORD maximum, bool flag)
{
    message.SetLength(kRangeLength);
    message.SetDataBufferUWORD(minimum, 0);
    message.SetDataBufferUWORD(maximum, 2);
    message.SetDataBufferUBYTE(BoolToUBYTE(flag), 4);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = object.GetHandle();
    message.mMethod = method;
    object.InformOtherObjects(message);
}

// Builds a control name from a printf format with one integer: 5 in a "%02d" format gives "05".
// The result is cut at 63 characters, and the formats used here stay well below that.
std::string Numbered(const char* format, int number)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

// A null array means the bank has no displays, and the binding then gets a null display. The index
// is not checked, so a non-null array needs an entry for each control the bank creates.
cDisplayADriver* DisplayAt(cDisplayADriver** displays, UBYTE index)
{
    return displays != nullptr ? displays[index] : nullptr;
}
} // namespace

// ---- faders ----

cBankFader::cBankFader(const char* name, eBank bank, cStripListenerFaderInterface* controller,
                       cDisplayADriver** displays, UBYTE numberOfFaders, UBYTE firstFader, UBYTE numberOfLayers,
                       cSurfaceChannels* surfaceChannels)
    : cNetObject(name, kNumberOfParameters), mBank(bank),
      mNumberOfFaders(std::min<UBYTE>(numberOfFaders, kNumberOfParameters / 2)), mFirstFader(firstFader),
      mNumberOfLayers(numberOfLayers), mSurfaceChannels(surfaceChannels), mPositions(mNumberOfFaders, kNoPosition)
{
    // mPositions is already sized here, because a binding may report its controller's value
    // through UpdateFaderValue while it is being made.
    for (UBYTE fader = 0; fader < mNumberOfFaders; ++fader)
    {
        mBindings.push_back(std::make_unique<cStripListenerFader>(fader, controller, DisplayAt(displays, fader), this));
    }
    // What the first controller showed as the bindings were made is no movement: no fader has a position yet.
    std::fill(mPositions.begin(), mPositions.end(), kNoPosition);
}

cBankFader::~cBankFader()
{
    // Unregistering comes first so that no message is dispatched to a binding that is gone. The
    // bindings hold a pointer to this object, so they are cleared while the other members still
    // exist.
    Unregister();
    mBindings.clear();
}

void cBankFader::CreateAssignments()
{
    for (UBYTE fader = 0; fader < mNumberOfFaders; ++fader)
    {
        // Control names count from 1 across the surface: with mFirstFader 8, fader 0 of this bank
        // is "Control Surface Motor Fader 09". The link runs both ways, because the same parameter
        // carries the hand's movement in and the motor position out.
        const std::string driver = Numbered("Control Surface Motor Fader %02d", mFirstFader + fader + 1);
        cAudioDriver::QueueLinkCommand(GetName(), UWORD(FIRST_POSITION_PARAMETER + fader), driver.c_str(),
                                       FIRST_POSITION_PARAMETER, false, true, true);
    }
}

void cBankFader::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod >= FIRST_POSITION_PARAMETER && message.mMethod < FIRST_POSITION_PARAMETER + mNumberOfFaders)
    {
        SurfaceFader(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cBankFader::SurfaceFader(const cJVNetMessage& message)
{
    // A message shorter than the two position bytes is dropped, leaving the stored position and
    // the strip as they were.
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UBYTE fader = UBYTE(message.mMethod - FIRST_POSITION_PARAMETER);
    UWORD position = message.GetDataBufferUWORD(0);
    cStripListenerFader& binding = *mBindings[fader];
    const tResetValues reset = binding.ResetValues();
    // A reset needs a direction, so a repeat of the stored position is handled as a plain move.
    // With 300 stored, an incoming 310 picks mUp and 290 picks mDown. A strip without reset values
    // ignores the held key.
    if (mResetHeld && reset && position != mPositions[fader])
    {
        // A held reset key sends the fader to its reset position in the direction it moved.
        position = mPositions[fader] < position ? reset->mUp : reset->mDown;
        mPositions[fader] = position;
        // The hand has left the fader somewhere else, so the reset position has to be sent to the
        // motor. A plain move sends nothing back, since the fader is already there.
        InformParameterUWORD(UWORD(FIRST_POSITION_PARAMETER + fader), position);
    }
    // Stored before the binding is told: if the strip answers with this same position,
    // UpdateFaderValue sees no change and does not drive the motor against the hand.
    mPositions[fader] = position;
    binding.SurfaceFader(kFaderLaw.mEntries[position & 0xFF], position);
}

void cBankFader::SetController(UBYTE fader, cStripListenerFaderInterface* controller)
{
    // A null controller is ignored, so the binding keeps the one it has.
    if (fader < mNumberOfFaders && controller != nullptr)
    {
        mBindings[fader]->SetController(controller);
    }
}

void cBankFader::UpdateFaderValue(UBYTE fader, UWORD position, bool force)
{
    // An unchanged position is not sent again unless forced. Force is for when the physical fader
    // may have to be driven although the stored value already matches.
    if (fader >= mNumberOfFaders || (position == mPositions[fader] && !force))
    {
        return;
    }
    mPositions[fader] = position;
    InformParameterUWORD(UWORD(FIRST_POSITION_PARAMETER + fader), position);
}

void cBankFader::UpdateFaderRange(UBYTE fader, UWORD minimum, UWORD maximum, bool flag)
{
    if (fader < mNumberOfFaders)
    {
        InformRange(*this, mInformMessage, UWORD(FIRST_RANGE_PARAMETER + fader), minimum, maximum, flag);
    }
}

// Resets one fader without a movement to take a direction from, so it uses mDown. The position is
// sent even when it equals the stored one, and the strip is then told as if the fader had been
// moved there.
void cBankFader::ResetGEQFader(UBYTE fader)
{
    if (fader >= mNumberOfFaders)
    {
        DEBUG_ERR_TRACE("%s: no fader %d to reset", GetName(), fader);
        return;
    }
    const tResetValues reset = mBindings[fader]->ResetValues();
    if (!reset)
    {
        return;
    }
    const UWORD position = reset->mDown;
    mPositions[fader] = position;
    InformParameterUWORD(UWORD(FIRST_POSITION_PARAMETER + fader), position);
    mBindings[fader]->SurfaceFader(kFaderLaw.mEntries[position & 0xFF], position);
}

void cBankFader::HideSendsOnFadersChanged(bool hide)
{
    for (const std::unique_ptr<cStripListenerFader>& binding : mBindings)
    {
        binding->SetHideSendsOnFaders(hide);
    }
}

// Gives 0 for a fader outside the bank, but kNoPosition for a fader of the bank that has not had a
// position yet.
UWORD cBankFader::GetCurrentFaderValue(UBYTE fader) const
{
    return fader < mNumberOfFaders ? mPositions[fader] : 0;
}

cStripListenerFader* cBankFader::GetBinding(UBYTE fader) const
{
    return fader < mNumberOfFaders ? mBindings[fader].get() : nullptr;
}

void cBankFader::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    // Only position parameters are answered from the stored values; range parameters and the rest
    // go to the base class.
    if (sourceMethod < FIRST_POSITION_PARAMETER || sourceMethod >= FIRST_POSITION_PARAMETER + mNumberOfFaders)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // A message of its own, addressed to the one new subscriber, so the others are not told again.
    cJVNetMessage message(2);
    message.SetDataBufferUWORD(mPositions[sourceMethod - FIRST_POSITION_PARAMETER], 0);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

// ---- rotaries ----

cBankRotaries::cBankRotaries(const char* name, cDisplayADriver** displays, UBYTE numberOfRotaries,
                             UBYTE firstRotary, UBYTE numberOfLayers, cSurfaceChannels* surfaceChannels,
                             cStripListenerRotaryInterface* controller)
    : cNetObject(name, kNumberOfParameters), mNumberOfRotaries(std::min(numberOfRotaries, kLaidOutRotaries)),
      mFirstRotary(firstRotary), mNumberOfLayers(numberOfLayers), mSurfaceChannels(surfaceChannels),
      mCache(size_t(mNumberOfRotaries) * kNumberOfRotaryRows, 0), mRemainders(mNumberOfRotaries, 0)
{
    // Values and ranges are laid out row by row: slot = rotary + row * mNumberOfRotaries. With 8
    // rotaries, rotary 3 of row 1 is slot 11, and 11 % 8 = 3 and 11 / 8 = 1 lead back. The count
    // is capped at kLaidOutRotaries before the cache is sized, and must not change afterwards.
    for (UBYTE rotary = 0; rotary < mNumberOfRotaries; ++rotary)
    {
        mBindings.push_back(
            std::make_unique<cStripListenerRotary>(rotary, controller, DisplayAt(displays, rotary), this));
    }
}

cBankRotaries::~cBankRotaries()
{
    Unregister();
    mBindings.clear();
}

void cBankRotaries::CreateAssignments()
{
    // n counts from 1 to match the control names, hence the n - 1 in the parameters. Turns come in
    // one way from the rotary, and colours go out one way to its LED.
    for (UBYTE n = 1; n <= mNumberOfRotaries; ++n)
    {
        const std::string rotary = Numbered("Control Surface Channel Rotary %02d", mFirstRotary + n);
        cAudioDriver::QueueLinkCommand(rotary.c_str(), 0x1004, GetName(), UWORD(FIRST_DELTA_PARAMETER + n - 1), false,
                                       false, false);
        const std::string led = Numbered("Control Surface Channel %02d Rotary LED", mFirstRotary + n);
        cAudioDriver::QueueLinkCommand(GetName(), UWORD(FIRST_COLOUR_PARAMETER + n - 1), led.c_str(), 0x1000, false,
                                       true, false);
    }
}

void cBankRotaries::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // With no rotaries both ranges are empty and each message goes to the base class, so the
    // divisions by mNumberOfRotaries further on are not reached.
    const UWORD values = UWORD(mNumberOfRotaries * kNumberOfRotaryRows);
    const bool value = method >= FIRST_VALUE_PARAMETER && method < FIRST_VALUE_PARAMETER + values;
    const bool delta = method >= FIRST_DELTA_PARAMETER && method < FIRST_DELTA_PARAMETER + mNumberOfRotaries;
    if (!value && !delta)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    if (value)
    {
        SurfaceRotary(message);
    }
    else
    {
        SurfaceRotaryDelta(message);
    }
    // Values and deltas alike are passed on to the subscribers, after the binding has handled
    // them. A message without its two bytes is neither handled nor passed on.
    InformOtherObjects(message);
}

void cBankRotaries::SurfaceRotary(const cJVNetMessage& message)
{
    const UWORD values = UWORD(mNumberOfRotaries * kNumberOfRotaryRows);
    // Repeats the checks made in EntrypointMessage, so that the index below stays within the
    // bindings for a direct call too.
    if (message.mMethod < FIRST_VALUE_PARAMETER || message.mMethod >= FIRST_VALUE_PARAMETER + values ||
        !cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD index = UWORD(message.mMethod - FIRST_VALUE_PARAMETER);
    mBindings[index % mNumberOfRotaries]->SurfaceRotaryValue(UBYTE(index / mNumberOfRotaries),
                                                             message.GetDataBufferUWORD(0));
}

void cBankRotaries::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD rotarySlots = UWORD(mNumberOfRotaries * kNumberOfRotaryRows);
    // Created at the range length, the longest of the three answers; the value and colour branches
    // shorten it to 2 and 1 bytes.
    cJVNetMessage message(kRangeLength);
    if (sourceMethod >= FIRST_VALUE_PARAMETER && sourceMethod < FIRST_VALUE_PARAMETER + rotarySlots)
    {
        const UWORD index = UWORD(sourceMethod - FIRST_VALUE_PARAMETER);
        const sRotaryState state = mBindings[index % mNumberOfRotaries]->GetRotaryState(UBYTE(index / mNumberOfRotaries));
        message.SetLength(2);
        message.SetDataBufferUWORD(state.mValue, 0);
    }
    else if (sourceMethod >= FIRST_RANGE_PARAMETER && sourceMethod < FIRST_RANGE_PARAMETER + rotarySlots)
    {
        const UWORD index = UWORD(sourceMethod - FIRST_RANGE_PARAMETER);
        const sRotaryState state = mBindings[index % mNumberOfRotaries]->GetRotaryState(UBYTE(index / mNumberOfRotaries));
        message.SetDataBufferUWORD(state.mMinimum, 0);
        message.SetDataBufferUWORD(state.mMaximum, 2);
        message.SetDataBufferUBYTE(BoolToUBYTE(state.mLevelType), 4);
    }
    else if (sourceMethod >= FIRST_COLOUR_PARAMETER && sourceMethod < FIRST_COLOUR_PARAMETER + mNumberOfRotaries)
    {
        // Colour has one parameter for each rotary, not one for each row, so the subscriber gets
        // the colour of the active row.
        const sRotaryState state = mBindings[sourceMethod - FIRST_COLOUR_PARAMETER]->GetRotaryState(mActiveRow);
        message.SetLength(1);
        message.SetDataBufferUBYTE(UBYTE(state.mColour), 0);
    }
    else
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

// Turns a hardware delta into a new value for the active row. The low byte is read as signed, so
// 0x0002 is +2 and 0x00FF is -1. The strip's state is read at every turn, because its range and
// delta mode belong to the controller now bound.
void cBankRotaries::SurfaceRotaryDelta(const cJVNetMessage& message)
{
    const UBYTE rotary = UBYTE(message.mMethod - FIRST_DELTA_PARAMETER);
    // Only the low byte counts, as signed steps.
    const SBYTE delta = SBYTE(message.GetDataBufferSWORD(0) & 0xFF);
    const sRotaryState state = mBindings[rotary]->GetRotaryState(mActiveRow);
    if (state.mDeltaMode)
    {
        ScaledDelta(rotary, delta, state);
    }
    else
    {
        StepDelta(rotary, delta, state);
    }
}

// Works from the cached value, so successive turns add up. The remainder is kept for each rotary,
// not for each row, which is why it is cleared when the row or the controller changes. For a
// level-type range with minimum 20, an adjusted value of 0 is cached as 20 while the strip is sent
// 0.
void cBankRotaries::ScaledDelta(UBYTE rotary, SBYTE delta, const sRotaryState& state)
{
    UWORD& cached = Cached(rotary, mActiveRow);
    const cRotaryBehaviour::sAdjusted adjusted = cRotaryBehaviour::AdjustDeltaValue(
        cached, delta, state.mMinimum, state.mMaximum, mRemainders[rotary], state.mLevelType);
    // A turn that changes nothing leaves the cache alone and sends the strip nothing.
    if (!adjusted.mChanged)
    {
        return;
    }
    // The cache keeps the minimum itself, not the 0 a level-type minimum travels as.
    cached = cRotaryBehaviour::DecodeLevelTypeValue(adjusted.mValue, state.mMinimum, state.mLevelType);
    mBindings[rotary]->SurfaceRotaryValue(mActiveRow, adjusted.mValue);
}

// Moves the value by a step taken from the size of the range. A range of 1023 gives 1023 / 256 * 3
// + 0.5 = 12.49, so 12. Unlike ScaledDelta it does not write the cache; UpdateRotaryValue does
// that when the row's value is reported.
void cBankRotaries::StepDelta(UBYTE rotary, SBYTE delta, const sRotaryState& state)
{
    // Three detents cover about 1/256 of the range.
    int step = int((state.mMaximum - state.mMinimum) / 256.0 * 3 + 0.5);
    // Keeps small ranges movable and large ones controllable: a range of 10 works out at 0 and is
    // raised to 1, and a range of 65535 works out at 768 and is cut to 256.
    step = std::clamp(step, 1, 256);
    const UWORD value = cRotaryBehaviour::AdjustValue(Cached(rotary, mActiveRow), true, state.mMinimum,
                                                      state.mMaximum, delta, UWORD(step), state.mLevelType);
    mBindings[rotary]->SurfaceRotaryValue(mActiveRow, value);
}

void cBankRotaries::SetController(UBYTE rotary, cStripListenerRotaryInterface* controller)
{
    if (rotary >= mNumberOfRotaries || controller == nullptr)
    {
        return;
    }
    mBindings[rotary]->SetController(controller);
    // The cache of all rows is reloaded from the new controller. Otherwise the next turn would
    // start from the previous strip's value and make the new strip jump.
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        const sRotaryState state = mBindings[rotary]->GetRotaryState(row);
        Cached(rotary, row) = cRotaryBehaviour::DecodeLevelTypeValue(state.mValue, state.mMinimum, state.mLevelType);
    }
    // A part step left over from the previous strip must not count towards the new one.
    mRemainders[rotary] = 0;
}

void cBankRotaries::ActiveRotaryChange(UBYTE row)
{
    if (row >= kNumberOfRotaryRows)
    {
        DEBUG_ERR_TRACE("%s: no rotary row %d", GetName(), row);
        return;
    }
    // Set before the bindings are told, because UpdateRotaryColour drops colours for rows other
    // than mActiveRow, and a colour reported during SetActiveRotary has to pass that test.
    mActiveRow = row;
    for (const std::unique_ptr<cStripListenerRotary>& binding : mBindings)
    {
        binding->SetActiveRotary(row);
    }
    std::fill(mRemainders.begin(), mRemainders.end(), SWORD(0));
}

void cBankRotaries::UpdateRotaryValue(UBYTE rotary, UBYTE row, UWORD value)
{
    // Tested against the bindings made so far, not the planned count: a binding that reports while
    // it is being constructed is not in the vector yet, and the lookup below would run past the
    // end.
    if (rotary >= mBindings.size() || row >= kNumberOfRotaryRows)
    {
        return;
    }
    InformParameterUWORD(UWORD(FIRST_VALUE_PARAMETER + rotary + row * mNumberOfRotaries), value);
    const sRotaryState active = mBindings[rotary]->GetRotaryState(mActiveRow);
    Cached(rotary, row) = cRotaryBehaviour::DecodeLevelTypeValue(value, active.mMinimum, active.mLevelType);
}

void cBankRotaries::UpdateRotaryRange(UBYTE rotary, UBYTE row, UWORD minimum, UWORD maximum, bool levelType)
{
    if (rotary < mBindings.size() && row < kNumberOfRotaryRows)
    {
        InformRange(*this, mInformMessage, UWORD(FIRST_RANGE_PARAMETER + rotary + row * mNumberOfRotaries), minimum,
                    maximum, levelType);
    }
}

void cBankRotaries::UpdateRotaryColour(UBYTE rotary, UBYTE row, eRGBLEDColours colour)
{
    // The LED shows one row at a time, so colours for the other rows are dropped here; a new
    // subscriber's colour is read from the binding instead.
    if (rotary < mBindings.size() && row == mActiveRow)
    {
        InformParameterUBYTE(UWORD(FIRST_COLOUR_PARAMETER + rotary), colour);
    }
}

cStripListenerRotary* cBankRotaries::GetBinding(UBYTE rotary) const
{
    return rotary < mNumberOfRotaries ? mBindings[rotary].get() : nullptr;
}

// ---- switches ----

namespace
{

// Strips whose PAFL selects their own sends as the mix: inputs, groups and FX returns.
bool IsInputKind(eChannelStripType type)
{
    return type == INPUT_CHANNEL || type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL ||
           type == FX_RETURN_CHANNEL;
}

// Auxes, FX sends, mains and matrices.
bool IsMixKind(eChannelStripType type)
{
    // Relies on these types being contiguous in eChannelStripType: a type inserted between the two
    // ends would count as a mix here.
    return type >= MONO_AUX_CHANNEL && type <= STEREO_MATRIX_CHANNEL;
}

// One link of the switches to a numbered surface control.
struct sSwitchLink
{
    // The bank position is added to this, so each link stands for a run of parameters, one for
    // each position.
    UWORD mFirstParameter;
    const char* mControlFormat;
    // Whether the current state is sent as the link is made.
    bool mSendNow;
    // Set for real switches, which both report presses and take state back; clear for the LEDs,
    // which only take state.
    bool mBothWays;
};
// The mix switch LED is fed by two parameters, the mix state and the mix LED parameter. The second
// does not send at linking: it has no entry in kSwitchStates, so there is no state of its own to
// give.
constexpr sSwitchLink kSwitchLinks[] = {
    {cBankSwitches::FIRST_MUTE_PARAMETER, "Control Surface Channel %02d Mute Switch", true, true},
    {cBankSwitches::FIRST_DCA_MUTE_PARAMETER, "Control Surface Channel %02d DCA Mute LED", true, false},
    {cBankSwitches::FIRST_PAFL_PARAMETER, "Control Surface Channel %02d PAFL Switch", true, true},
    {cBankSwitches::FIRST_MIX_PARAMETER, "Control Surface Channel %02d Mix Switch", true, true},
    {cBankSwitches::FIRST_MIX_PARAMETER, "Control Surface Channel %02d Mix Switch LED", true, false},
    {cBankSwitches::FIRST_MIX_LED_PARAMETER, "Control Surface Channel %02d Mix Switch LED", false, false},
};

// The modifier keys' sources: the assign key, then the switch manager's copy, paste and reset keys.
struct sModifierLink
{
    const char* mSource;
    UWORD mSourceParameter;
};
// The order is fixed: the row index is added to ASSIGN_HELD_PARAMETER in CreateAssignments, and
// ReceiveModifier tells the keys apart by that parameter. Swapping two rows would swap two keys.
constexpr sModifierLink kModifierLinks[] = {
    {"Control Surface Assign Switch", 0x1000},
    {"Surface Switch Manager", 0x1000},
    {"Surface Switch Manager", 0x1001},
    {"Surface Switch Manager", 0x1002},
};

// What a new subscriber of each per-position parameter is told.
struct sSwitchState
{
    UWORD mFirstParameter;
    // A const query on the binding of the position, called through this pointer by ValueOf.
    bool (cStripListenerSwitches::*mState)() const;
};
// A parameter run without an entry here is left to the base class when a new object subscribes.
constexpr sSwitchState kSwitchStates[] = {
    {cBankSwitches::FIRST_MUTE_PARAMETER, &cStripListenerSwitches::IsMuted},
    {cBankSwitches::FIRST_PAFL_PARAMETER, &cStripListenerSwitches::IsPAFLd},
    {cBankSwitches::FIRST_MIX_PARAMETER, &cStripListenerSwitches::GetMixLEDOn},
    {cBankSwitches::FIRST_ON_ICON_PARAMETER, &cStripListenerSwitches::GetOnIcon},
    {cBankSwitches::FIRST_DCA_MUTE_PARAMETER, &cStripListenerSwitches::IsMutedByDCA},
    {cBankSwitches::FIRST_IN_DCA_GROUP_PARAMETER, &cStripListenerSwitches::GetInDCAGroup},
};
} // namespace

cBankSwitches::cBankSwitches(const char* name, cBankSwitcherManager* manager, eBank bank, cBankSwitcher* switcher,
                             cStripListenerSwitchesInterface* controller, cDisplayADriver** displays,
                             UBYTE numberOfPositions, UBYTE firstPosition, UBYTE numberOfLayers)
    : cNetObject(name, kNumberOfParameters, true), mManager(manager), mBank(bank), mSwitcher(switcher),
      mFirstPosition(firstPosition), mNumberOfLayers(numberOfLayers)
{
    // The capped count is not stored: the size of mBindings is the number of positions, and the
    // range checks below use it.
    const UBYTE positions = std::min(numberOfPositions, kLaidOutPositions);
    for (UBYTE position = 0; position < positions; ++position)
    {
        mBindings.push_back(std::make_unique<cStripListenerSwitches>(position, controller,
                                                                     DisplayAt(displays, position), this, switcher));
    }
}

cBankSwitches::~cBankSwitches()
{
    Unregister();
    mBindings.clear();
}

void cBankSwitches::CreateAssignments()
{
    for (UBYTE modifier = 0; modifier < std::size(kModifierLinks); ++modifier)
    {
        const sModifierLink& link = kModifierLinks[modifier];
        cAudioDriver::QueueLinkCommand(link.mSource, link.mSourceParameter, GetName(),
                                       UWORD(ASSIGN_HELD_PARAMETER + modifier), false, true, false);
    }
    for (UBYTE position = 0; position < mBindings.size(); ++position)
    {
        for (const sSwitchLink& link : kSwitchLinks)
        {
            // Counts from 1 across the surface: with mFirstPosition 8, position 2 is channel 11.
            const std::string control = Numbered(link.mControlFormat, mFirstPosition + position + 1);
            cAudioDriver::QueueLinkCommand(GetName(), UWORD(link.mFirstParameter + position), control.c_str(), 0x1000,
                                           false, link.mSendNow, link.mBothWays);
        }
    }
}

void cBankSwitches::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method >= ASSIGN_HELD_PARAMETER && method <= RESET_HELD_PARAMETER)
    {
        ReceiveModifier(message);
        return;
    }
    // ReceivePress also returns true for a press it has refused, so such a message does not go on
    // to the base class. The ignored parameters are taken and dropped without a trace.
    if (ReceivePress(message) || (method >= FIRST_IGNORED_PARAMETER && method <= LAST_IGNORED_PARAMETER))
    {
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cBankSwitches::ReceiveModifier(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const bool held = UBYTEToBool(message.GetDataBufferUBYTE(0));
    switch (message.mMethod)
    {
    case ASSIGN_HELD_PARAMETER: mAssignHeld = held; break;
    case COPY_HELD_PARAMETER: mCopyHeld = held; break;
    case PASTE_HELD_PARAMETER: mPasteHeld = held; break;
    // Stands for the reset key, the only one left of the four that EntrypointMessage lets through.
    default:
        mResetHeld = held;
        // The faders act on a held reset by themselves, so they are told when the key goes down
        // and when it comes up. A bank may have no switcher or no fader block.
        if (mSwitcher != nullptr && mSwitcher->GetFader() != nullptr)
        {
            mSwitcher->GetFader()->ResetButtonPressed(held);
        }
        break;
    }
}

bool cBankSwitches::ReceivePress(const cJVNetMessage& message)
{
    // Must stay in the order of ePress, because the index found here is cast to it.
    // FIRST_PAFL_PARAMETER + 3 is found at index 1 and becomes PRESS_PAFL at position 3.
    constexpr UWORD kFirsts[NUMBER_OF_PRESSES] = {FIRST_MUTE_PARAMETER, FIRST_PAFL_PARAMETER, FIRST_MIX_PARAMETER,
                                                  FIRST_MIX_ASSIGN_PARAMETER};
    const UWORD method = message.mMethod;
    const UWORD* first = std::find_if(std::begin(kFirsts), std::end(kFirsts), [method](UWORD start) {
        // Uses the full laid-out width, not the number of bindings, so that a press beyond this
        // bank's positions is recognised and traced below instead of being passed to the base
        // class.
        return method >= start && method < start + kLaidOutPositions;
    });
    if (first == std::end(kFirsts))
    {
        return false;
    }
    const UBYTE position = UBYTE(method - *first);
    if (position >= mBindings.size())
    {
        DEBUG_ERR_TRACE("%s: no position %d for method 0x%X from handle %d on connection %d", GetName(), position,
                        method, message.mSource, message.mConnectionId);
        return true;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return true;
    }
    const bool pressed = UBYTEToBool(message.GetDataBufferUBYTE(0));
    switch (ePress(first - std::begin(kFirsts)))
    {
    case PRESS_MUTE: mBindings[position]->SurfaceMute(pressed); break;
    case PRESS_PAFL: SurfacePAFL(position, pressed); break;
    case PRESS_MIX:
        if (Permitted(nPermissions::CHANNEL_MIX))
        {
            SurfaceMix(position, pressed);
            break;
        }
        Blocked();
        // Puts the latching switch back where it was.
        InformParameterUBYTE(method, BoolToUBYTE(!pressed));
        break;
    default:
        // Only the press assigns; the release is accepted and does nothing.
        if (pressed)
        {
            SurfaceMixAssign(position);
        }
        break;
    }
    return true;
}

void cBankSwitches::SurfacePAFL(UBYTE position, bool pressed)
{
    // The strip takes its PAFL first, whatever the links do. Each link then checks its own setting
    // and permission, so one may act without the other.
    mBindings[position]->SurfacePAFL(pressed);
    const sShownStrip strip = ShownStrip(position);
    LinkPAFLToSelect(strip, pressed);
    LinkPAFLToMix(position, strip, pressed);
}

void cBankSwitches::LinkPAFLToSelect(const sShownStrip& strip, bool pressed)
{
    // The link does nothing for MIDI strips, while a GEQ page is shown, or when the user may not
    // select channels.
    if (!mPAFLToSelect || mSwitcher == nullptr || !Permitted(nPermissions::CHANNEL_SELECT) ||
        strip.mKey.mChannelStripType == MIDI_CHANNEL || mSwitcher->GetGEQPage() != 0)
    {
        return;
    }
    // PAFL on strip A selects A. If B is selected in this bank before A is released, the release
    // stops here and B stays selected.
    if (!pressed && !IsSameStripKey(mSwitcher->GetSelectedChannel(), strip.mKey))
    {
        return;
    }
    // Normally only this bank follows. In single channel select mode the list is rebuilt from all
    // bank switchers, so that they keep showing the same selection.
    std::vector<cBankSwitcher*> banks{mSwitcher};
    if (mManager != nullptr && mManager->GetSingleChannelSelectMode())
    {
        banks.clear();
        for (UBYTE bank = 0; bank < mManager->GetNumberOfBankSwitchers(); ++bank)
        {
            banks.push_back(mManager->GetBankSwitcher(bank));
        }
    }
    for (cBankSwitcher* bank : banks)
    {
        if (pressed)
        {
            bank->SelectChannel(strip.mKey, strip.mMixNumber);
        }
        else if (IsSameStripKey(bank->GetSelectedChannel(), strip.mKey))
        {
            // Released: only where the strip is still selected does the unused strip take over.
            bank->SelectChannel(sChannelStripKey{}, 0);
        }
    }
}

void cBankSwitches::LinkPAFLToMix(UBYTE position, const sShownStrip& strip, bool pressed)
{
    const eChannelStripType type = strip.mKey.mChannelStripType;
    // Inputs and mixes have separate settings. A strip of neither kind, such as a DCA, does not
    // change the mix.
    const bool linked = (mInputPAFLToMix && IsInputKind(type)) || (mMixPAFLToMix && IsMixKind(type));
    if (!linked || mManager == nullptr || !Permitted(nPermissions::CHANNEL_MIX))
    {
        return;
    }
    if (pressed)
    {
        mManager->SelectMixChannel(strip.mKey, strip.mMixNumber);
    }
    else if (mBindings[position]->GetMixLEDOn())
    {
        mManager->SelectDefaultMixChannel();
    }
}

void cBankSwitches::SurfaceMix(UBYTE position, bool pressed)
{
    // The assign key is tested first, so it wins when several modifiers are held. With any of the
    // four held the press does not select a mix.
    if (mAssignHeld)
    {
        mBindings[position]->SurfaceMixAssign();
        return;
    }
    if (mCopyHeld || mPasteHeld || mResetHeld)
    {
        // For the copy, paste and reset handling: which strip was pressed, nothing more.
        const sChannelStripKey key = ShownStrip(position).mKey;
        mInformMessage.SetLength(2);
        mInformMessage.SetDataBufferUBYTE(UBYTE(key.mChannelStripType), 0);
        mInformMessage.SetDataBufferUBYTE(key.mChannelStripTypeNumber, 1);
        mInformMessage.mConnectionId = 0xFFFF;
        mInformMessage.mDestination = 0xFFFF;
        mInformMessage.mSource = GetHandle();
        // The same parameter is used for copy, paste and reset, so the message names the strip but
        // not which key is held.
        mInformMessage.mMethod = COPY_HELD_PARAMETER;
        InformOtherObjects(mInformMessage);
        return;
    }
    mBindings[position]->SurfaceMix(pressed);
}

void cBankSwitches::SurfaceMixAssign(UBYTE position)
{
    if (Permitted(nPermissions::CHANNEL_ASSIGNMENTS))
    {
        mBindings[position]->SurfaceMixAssign();
        return;
    }
    Blocked();
}

// Finds which strip a position shows by asking what kind of controller its binding has. The
// position is not checked here, so callers must have compared it with the number of bindings, as
// ReceivePress does.
cBankSwitches::sShownStrip cBankSwitches::ShownStrip(UBYTE position) const
{
    // The strip shown at a position is the one its binding serves; a placeholder shows none.
    cStripListenerSwitchesInterface* controller = mBindings[position]->GetController();
    sShownStrip shown;
    // Tried first because only this type supplies a mix number; the channel interface below gives
    // just the key. A null or other controller fails both casts and the default key and mix number
    // are returned.
    if (const auto* strip = dynamic_cast<const cChannelStripControl*>(controller))
    {
        shown.mKey = strip->GetChannelStrip();
        shown.mMixNumber = strip->GetMixNumber();
    }
    else if (const auto* channel = dynamic_cast<const cStripListenerChannelInterface*>(controller))
    {
        shown.mKey = channel->GetChannelStrip();
    }
    return shown;
}

bool cBankSwitches::Permitted(nPermissions::eUserPermissions permission) const
{
    // Without a manager there is nobody to ask, and the answer is no.
    return mManager != nullptr && mManager->GetCurrentUserPermission(permission);
}

void cBankSwitches::Blocked() const
{
    if (mManager != nullptr)
    {
        mManager->NotifyPermissionBlocked();
    }
}

void cBankSwitches::SetController(UBYTE position, cStripListenerSwitchesInterface* controller)
{
    if (position < mBindings.size() && controller != nullptr)
    {
        mBindings[position]->SetController(controller);
    }
}

void cBankSwitches::SetPAFLLinks(bool toSelect, bool inputToMix, bool mixToMix)
{
    // Takes effect at the next PAFL press or release; the current selection and mix are not
    // touched.
    mPAFLToSelect = toSelect;
    mInputPAFLToMix = inputToMix;
    mMixPAFLToMix = mixToMix;
}

// Finds the run of parameters that the method falls in and asks the binding at that offset:
// FIRST_PAFL_PARAMETER + 2 calls IsPAFLd on binding 2. When no run matches it returns false and
// leaves value as it was.
bool cBankSwitches::ValueOf(UWORD method, UBYTE& value) const
{
    for (const sSwitchState& state : kSwitchStates)
    {
        if (method >= state.mFirstParameter && method < state.mFirstParameter + mBindings.size())
        {
            value = BoolToUBYTE((mBindings[method - state.mFirstParameter].get()->*state.mState)());
            return true;
        }
    }
    return false;
}

void cBankSwitches::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    UBYTE value = 0;
    // Parameters without a stored state, the modifier keys among them, are left to the base class.
    if (!ValueOf(sourceMethod, value))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(value, 0);
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

// first picks the run of parameters and position the strip within it. A position with no binding
// yet, as during construction, sends nothing.
void cBankSwitches::InformLED(UWORD first, UBYTE position, bool on)
{
    if (position < mBindings.size())
    {
        InformParameterUBYTE(UWORD(first + position), BoolToUBYTE(on));
    }
}

cStripListenerSwitches* cBankSwitches::GetBinding(UBYTE position) const
{
    return position < mBindings.size() ? mBindings[position].get() : nullptr;
}
