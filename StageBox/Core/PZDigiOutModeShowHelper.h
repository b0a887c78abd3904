#pragma once

// "Digital Output Mode Show Helper": lets a show store and restore the
// digital output mode of every digital output of the PZ expander driver and
// the two port-B expander drivers in one status message of 193 bytes
// (version 1, then 64 modes of each driver). A restore sets only the modes
// that differ. Created by the audio core under the message-poll lock and
// owned by it; it is given the PZ driver once that exists; syscall thread
// only; no lock.
#include "Common/DigiOutModeShowHelperBase.h"
#include "Common/OutputDriverBase.h"
#include "JVNet/Core/Types.h"

class cPortBPlusKessrinDriver;
class cPZDriver;

class cPZDigiOutModeShowHelper : public cDigiOutModeShowHelperBase
{
public:
    static constexpr const char* kName = "Digital Output Mode Show Helper";
    static constexpr UBYTE kNumberOfPortBDrivers = 2;
    static constexpr UBYTE kOutputsPerDriver = 64;
    static constexpr UWORD kStatusLength = 1 + 3 * kOutputsPerDriver;

    // portBDrivers points at the audio core's two port-B expander drivers; none is owned.
    cPZDigiOutModeShowHelper(cPZDriver* pzDriver, cPortBPlusKessrinDriver* const* portBDrivers);

    void SetPZDriver(cPZDriver* pzDriver) { mPZDriver = pzDriver; }
    // Passes a mode to the PZ driver.
    void SetMode(UBYTE output, eDigitalOutputMode mode);

private:
    // Output 0..191 in the message's order; mode 0 for a driver that is not there.
    eDigitalOutputMode GetMode(UWORD output) const;
    void SetModeOf(UWORD output, eDigitalOutputMode mode);
    UBYTE GetModeByte(UWORD output) const override;
    // Only a mode that differs is set.
    void RestoreMode(UWORD output, UBYTE mode) override;

    cPZDriver* mPZDriver;
    cPortBPlusKessrinDriver* const* mPortBDrivers;
};
