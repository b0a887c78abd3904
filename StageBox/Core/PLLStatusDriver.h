#pragma once

// "PLL Locked Source": the lock indicator of the audio clock's PLL, a switch
// that publishes 1 while the clock source driver's PLL is locked (state 3)
// and 0 otherwise; its switch object polls it every action tick. A written
// value is published until the next poll reads the PLL again. Created and
// owned by the cClockSourceSelectorDriver under the message-poll lock; syscall
// thread (ticks, messages); the PLL state it reads is atomic in the driver.
#include "JVNet/Core/SwitchBaseDriver.h"
#include "JVNet/Core/Types.h"

class cClockSourceSelectorDriver;

class cPLLStatusDriver : public cSwitchBaseDriver
{
public:
    static constexpr const char* kName = "PLL Locked Source";

    explicit cPLLStatusDriver(cClockSourceSelectorDriver* clockDriver);
    ~cPLLStatusDriver() override;

    UBYTE ReadSwitch() override;
    void WriteSwitch(UBYTE value) override { mValue = value; }

    UBYTE GetWrittenValue() const { return mValue; }

private:
    cClockSourceSelectorDriver* mClockDriver;
    UBYTE mValue = 1;
};
