#pragma once

// The engine side of the driver tests: a switch or a continuous parameter of a named object,
// polled on the tick, that keeps every value written to it. Reached by the syscall thread under
// the test's registry; made and deleted by the test.
#include "JVNet/Core/ContinuousControllerDriver.h"
#include "JVNet/Core/SwitchBaseDriver.h"

#include <vector>

class cProbeSwitch : public cSwitchBaseDriver
{
public:
    explicit cProbeSwitch(const char* name) : cSwitchBaseDriver(name, true) {}
    UBYTE ReadSwitch() override { return mSwitch; }
    void WriteSwitch(UBYTE value) override
    {
        mWrites.push_back(value);
        mSwitch = value;
    }

    UBYTE mSwitch = 0;
    std::vector<UBYTE> mWrites;
};

class cProbeParameter : public cContinuousControllerDriver
{
public:
    explicit cProbeParameter(const char* name, UWORD minimum = 0, UWORD maximum = 0xFFFF, bool levelType = false)
        : cContinuousControllerDriver(name, minimum, maximum, levelType)
    {
    }
    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override { return mValue; }
    void WriteControllerValue(UWORD value) override
    {
        mWrites.push_back(value);
        mValue = value;
    }

    UWORD mValue = 0;
    std::vector<UWORD> mWrites;
};
