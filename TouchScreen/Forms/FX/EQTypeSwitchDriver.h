#pragma once

// Drives a three-state shelf/bell/pass switch from a PEQ band's type parameter and back: the switch
// state maps to the engine's band type through a small table per band kind. The net object reads
// ReadSwitch on the syscall thread every tick, so the driver keeps its own atomic copy of the state
// (set by WriteSwitch and, on the GUI thread, by the switch's state changes) and never reads the
// widget from there. Made and deleted under the message-poll lock by cEQTypeSwitchDriverWrapper.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/SwitchWidgetDriver.h"

#include <atomic>

class cEQTypeSwitchDriver : public cSwitchWidgetDriver
{
    Q_OBJECT
public:
    enum eEQFrequency
    {
        LOW_FREQUENCY = 0,
        HIGH_FREQUENCY = 1,
        LOW_TWO_STATE = 2,
        HIGH_TWO_STATE = 3,
    };

    cEQTypeSwitchDriver(cSwitchControl* control, const char* name, eEQFrequency frequency);

    // Syscall thread: the band type of the held state; 0 for an unknown band kind.
    UBYTE ReadSwitch() override;
    // Syscall thread: the state showing the type (state 0 for a type the switch cannot show), set on
    // the switch directly; neither Pressed nor StateChanged follows.
    void WriteSwitch(UBYTE type) override;
    void SetSwitchValue(UBYTE state) override;

    // The band type a state stands for, and the state showing a type; pure.
    static UBYTE TypeForState(eEQFrequency frequency, UBYTE state);
    static UBYTE StateForType(eEQFrequency frequency, UBYTE type);

public slots:
    // GUI thread: the user moved the switch.
    void StoreState(UBYTE state) { mState.store(state); }

private:
    cSwitchControl* const mControl;
    const eEQFrequency mFrequency;
    std::atomic<UBYTE> mState{0};
};
