/*
 * Translates between a switch's state number and an EQ band's type, using one table row per band
 * kind. A read turns the held atomic state into a type without asking the control; a write finds
 * the state for a type, stores it and then moves the control.
 */
#include "TouchScreen/Forms/FX/EQTypeSwitchDriver.h"

#include "Common/StageBox/ParametricEQType.h"
#include "QtGUIComponents/Widgets/SwitchControl.h"

#include <array>

namespace
{
// The types by state number. Only the first mCount entries count; the closing 0 of a two-state row
// is filler.
struct sEQTypeStates
{
    UBYTE mCount;
    std::array<UBYTE, 3> mTypes;
};

// Per band kind, the band type of each switch state.
constexpr std::array<sEQTypeStates, 4> kTypeStates{{
    {3, {nPEQ::LFSHELF, nPEQ::BELL, nPEQ::HPASS}},
    {3, {nPEQ::HFSHELF, nPEQ::BELL, nPEQ::LPASS}},
    {2, {nPEQ::HPASS, nPEQ::LOW_CONTOUR, 0}},
    {2, {nPEQ::LPASS, nPEQ::HIGH_CONTOUR, 0}},
}};
static_assert(nPEQ::LOW_CONTOUR == 6 && nPEQ::HIGH_CONTOUR == 7, "two-state variants use the fixed-gain shelves");

bool Known(cEQTypeSwitchDriver::eEQFrequency frequency)
{
    const int value = int(frequency);
    return value >= 0 && size_t(value) < kTypeStates.size();
}
} // namespace

cEQTypeSwitchDriver::cEQTypeSwitchDriver(cSwitchControl* control, const char* name, eEQFrequency frequency)
    : cSwitchWidgetDriver(control, name), mControl(control), mFrequency(frequency)
{
    if (control != nullptr)
    {
        mState.store(control->GetCurrentState());
    }
}

UBYTE cEQTypeSwitchDriver::TypeForState(eEQFrequency frequency, UBYTE state)
{
    if (!Known(frequency))
    {
        return 0;
    }
    const sEQTypeStates& states = kTypeStates[size_t(frequency)];
    // A state past the row's count gives the first type: state 2 of a two-state row yields
    // mTypes[0], not the filler.
    return state < states.mCount ? states.mTypes[state] : states.mTypes[0];
}

UBYTE cEQTypeSwitchDriver::StateForType(eEQFrequency frequency, UBYTE type)
{
    if (!Known(frequency))
    {
        return 0;
    }
    const sEQTypeStates& states = kTypeStates[size_t(frequency)];
    for (UBYTE state = 0; state < states.mCount; ++state)
    {
        if (states.mTypes[state] == type)
        {
            return state;
        }
    }
    return 0;
}

UBYTE cEQTypeSwitchDriver::ReadSwitch()
{
    return TypeForState(mFrequency, mState.load());
}

void cEQTypeSwitchDriver::WriteSwitch(UBYTE type)
{
    const UBYTE state = StateForType(mFrequency, type);
    mState.store(state);
    if (mControl != nullptr)
    {
        mControl->SetState(state);
    }
}

void cEQTypeSwitchDriver::SetSwitchValue(UBYTE state)
{
    // Takes a state number as it is, where WriteSwitch takes a band type and looks the state up.
    mState.store(state);
    if (mControl != nullptr)
    {
        mControl->SetState(state);
    }
}
