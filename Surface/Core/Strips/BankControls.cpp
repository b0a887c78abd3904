#include "Surface/Core/Strips/BankControls.h"

#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/FaderLookup.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr UWORD kRangeLength = 5;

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

std::string Numbered(const char* format, int number)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, number);
    return name;
}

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
    for (UBYTE fader = 0; fader < mNumberOfFaders; ++fader)
    {
        mBindings.push_back(std::make_unique<cStripListenerFader>(fader, controller, DisplayAt(displays, fader), this));
    }
}

cBankFader::~cBankFader()
{
    Unregister();
    mBindings.clear();
}

void cBankFader::CreateAssignments()
{
    for (UBYTE fader = 0; fader < mNumberOfFaders; ++fader)
    {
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
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UBYTE fader = UBYTE(message.mMethod - FIRST_POSITION_PARAMETER);
    UWORD position = message.GetDataBufferUWORD(0);
    cStripListenerFader& binding = *mBindings[fader];
    const tResetValues reset = binding.ResetValues();
    if (mResetHeld && reset && position != mPositions[fader])
    {
        // A held reset key sends the fader to its reset position in the direction it moved.
        position = mPositions[fader] < position ? reset->mUp : reset->mDown;
        mPositions[fader] = position;
        InformParameterUWORD(UWORD(FIRST_POSITION_PARAMETER + fader), position);
    }
    mPositions[fader] = position;
    binding.SurfaceFader(kFaderLaw.mEntries[position & 0xFF], position);
}

void cBankFader::SetController(UBYTE fader, cStripListenerFaderInterface* controller)
{
    if (fader < mNumberOfFaders && controller != nullptr)
    {
        mBindings[fader]->SetController(controller);
    }
}

void cBankFader::UpdateFaderValue(UBYTE fader, UWORD position, bool force)
{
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

void cBankFader::HideSendsOnFadersChanged(bool hide)
{
    for (const std::unique_ptr<cStripListenerFader>& binding : mBindings)
    {
        binding->SetHideSendsOnFaders(hide);
    }
}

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
    if (sourceMethod < FIRST_POSITION_PARAMETER || sourceMethod >= FIRST_POSITION_PARAMETER + mNumberOfFaders)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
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
      mCache(size_t(mNumberOfRotaries) * kNumberOfRotaryRows, 0)
{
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
    const UWORD values = UWORD(mNumberOfRotaries * kNumberOfRotaryRows);
    if (method >= FIRST_VALUE_PARAMETER && method < FIRST_VALUE_PARAMETER + values)
    {
        if (!cAudioDriver::HasPayload(message, 2, GetName()))
        {
            return;
        }
        const UWORD index = UWORD(method - FIRST_VALUE_PARAMETER);
        mBindings[index % mNumberOfRotaries]->SurfaceRotaryValue(UBYTE(index / mNumberOfRotaries),
                                                                 message.GetDataBufferUWORD(0));
        InformOtherObjects(message);
        return;
    }
    if (method >= FIRST_DELTA_PARAMETER && method < FIRST_DELTA_PARAMETER + mNumberOfRotaries)
    {
        if (!cAudioDriver::HasPayload(message, 2, GetName()))
        {
            return;
        }
        SurfaceRotaryDelta(message);
        InformOtherObjects(message);
        return;
    }
    cNetObject::EntrypointMessage(message);
}

void cBankRotaries::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    const UWORD slots = UWORD(mNumberOfRotaries * kNumberOfRotaryRows);
    cJVNetMessage message(kRangeLength);
    if (sourceMethod >= FIRST_VALUE_PARAMETER && sourceMethod < FIRST_VALUE_PARAMETER + slots)
    {
        const UWORD index = UWORD(sourceMethod - FIRST_VALUE_PARAMETER);
        const sRotaryState state = mBindings[index % mNumberOfRotaries]->GetRotaryState(UBYTE(index / mNumberOfRotaries));
        message.SetLength(2);
        message.SetDataBufferUWORD(state.mValue, 0);
    }
    else if (sourceMethod >= FIRST_RANGE_PARAMETER && sourceMethod < FIRST_RANGE_PARAMETER + slots)
    {
        const UWORD index = UWORD(sourceMethod - FIRST_RANGE_PARAMETER);
        const sRotaryState state = mBindings[index % mNumberOfRotaries]->GetRotaryState(UBYTE(index / mNumberOfRotaries));
        message.SetDataBufferUWORD(state.mMinimum, 0);
        message.SetDataBufferUWORD(state.mMaximum, 2);
        message.SetDataBufferUBYTE(BoolToUBYTE(state.mLevelType), 4);
    }
    else if (sourceMethod >= FIRST_COLOUR_PARAMETER && sourceMethod < FIRST_COLOUR_PARAMETER + mNumberOfRotaries)
    {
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

void cBankRotaries::SurfaceRotaryDelta(const cJVNetMessage& message)
{
    const UBYTE rotary = UBYTE(message.mMethod - FIRST_DELTA_PARAMETER);
    // Only the low byte counts, as signed steps.
    const int delta = SBYTE(message.GetDataBufferSWORD(0) & 0xFF);
    const sRotaryState state = mBindings[rotary]->GetRotaryState(mActiveRow);
    int step = int((state.mMaximum - state.mMinimum) / 256.0 * 3 + 0.5);
    step = std::clamp(step, 1, 256);
    UWORD& cached = Cached(rotary, mActiveRow);
    const int value = std::clamp(int(cached) + delta * step, int(state.mMinimum), int(state.mMaximum));
    cached = UWORD(value);
    mBindings[rotary]->SurfaceRotaryValue(mActiveRow, cached);
}

void cBankRotaries::SetController(UBYTE rotary, cStripListenerRotaryInterface* controller)
{
    if (rotary >= mNumberOfRotaries || controller == nullptr)
    {
        return;
    }
    mBindings[rotary]->SetController(controller);
    for (UBYTE row = 0; row < kNumberOfRotaryRows; ++row)
    {
        const sRotaryState state = mBindings[rotary]->GetRotaryState(row);
        Cached(rotary, row) = state.mLevelType && state.mValue == 0 ? state.mMinimum : state.mValue;
    }
}

void cBankRotaries::ActiveRotaryChange(UBYTE row)
{
    if (row >= kNumberOfRotaryRows)
    {
        DEBUG_ERR_TRACE("%s: no rotary row %d", GetName(), row);
        return;
    }
    mActiveRow = row;
    for (const std::unique_ptr<cStripListenerRotary>& binding : mBindings)
    {
        binding->SetActiveRotary(row);
    }
}

void cBankRotaries::UpdateRotaryValue(UBYTE rotary, UBYTE row, UWORD value)
{
    if (rotary >= mBindings.size() || row >= kNumberOfRotaryRows)
    {
        return;
    }
    InformParameterUWORD(UWORD(FIRST_VALUE_PARAMETER + rotary + row * mNumberOfRotaries), value);
    const sRotaryState active = mBindings[rotary]->GetRotaryState(mActiveRow);
    Cached(rotary, row) = active.mLevelType && value == 0 ? active.mMinimum : value;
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

cBankSwitches::cBankSwitches(const char* name, cStripListenerSwitchesInterface* controller,
                             cDisplayADriver** displays, UBYTE numberOfPositions, cBankSwitcher* switcher)
    : cNetObject(name, kNumberOfParameters, true)
{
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

bool cBankSwitches::Press(UWORD method, UWORD first, cStripListenerSwitches*& binding) const
{
    if (method < first || method >= first + mBindings.size())
    {
        return false;
    }
    binding = mBindings[method - first].get();
    return true;
}

void cBankSwitches::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    cStripListenerSwitches* binding = nullptr;
    const bool mute = Press(method, FIRST_MUTE_PARAMETER, binding);
    const bool pafl = !mute && Press(method, FIRST_PAFL_PARAMETER, binding);
    const bool mix = !mute && !pafl && Press(method, FIRST_MIX_PARAMETER, binding);
    const bool assign = !mute && !pafl && !mix && Press(method, FIRST_MIX_ASSIGN_PARAMETER, binding);
    if (binding == nullptr)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (!cAudioDriver::HasPayload(message, 1, GetName()) || message.GetDataBufferUBYTE(0) == 0)
    {
        return; // a release
    }
    if (mute)
    {
        binding->SurfaceMute(!binding->IsMuted());
    }
    else if (pafl)
    {
        binding->SurfacePAFL(!binding->IsPAFLd());
    }
    else if (mix)
    {
        binding->SurfaceMix(true);
    }
    else if (assign)
    {
        binding->SurfaceMixAssign();
    }
}

void cBankSwitches::SetController(UBYTE position, cStripListenerSwitchesInterface* controller)
{
    if (position < mBindings.size() && controller != nullptr)
    {
        mBindings[position]->SetController(controller);
    }
}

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

