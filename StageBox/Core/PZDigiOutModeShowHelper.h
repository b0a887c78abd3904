#pragma once

// "Digital Output Mode Show Helper": lets a show store and restore the
// digital output mode of every digital output of the PZ expander driver and
// the two port-B expander drivers in one status message. So far it stands
// under its name; its status messages come with those drivers. Created by the
// audio core after the drivers under the message-poll lock and owned by it;
// syscall thread only; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cPortBPlusKessrinDriver;
class cPZDriver;

class cPZDigiOutModeShowHelper : public cNetObject
{
public:
    static constexpr const char* kName = "Digital Output Mode Show Helper";
    static constexpr UWORD kNumberOfParameters = 0;
    static constexpr UBYTE kNumberOfPortBDrivers = 2;

    // portBDrivers points at the audio core's two port-B expander drivers; none is owned.
    cPZDigiOutModeShowHelper(cPZDriver* pzDriver, cPortBPlusKessrinDriver* const* portBDrivers);
    ~cPZDigiOutModeShowHelper() override;

private:
    [[maybe_unused]] cPZDriver* mPZDriver;
    [[maybe_unused]] cPortBPlusKessrinDriver* const* mPortBDrivers;
};
