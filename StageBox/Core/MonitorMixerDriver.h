#pragma once

// The monitor mixer's driver: creates the monitor mixer and writes its wedge,
// IEM and PFL trim coefficients to the monitor processor. Created by the
// engine's audio core while it builds the engine under the message-poll lock,
// which also deletes it; then syscall thread only; no lock. The monitor
// processor is not owned.
#include "JVNet/Core/Types.h"

#include <memory>

class cDCALevelsAndMutes;
class cFPGAMonitorProc;
class cMonitorMixer;
class cNonVolatileStorageManager;

class cMonitorMixerDriver
{
public:
    // Gains at or below this give an output coefficient of 0: lowered by the
    // output offset they reach the off gain.
    static constexpr SWORD kLowestOutputGain = -26603;
    // The outputs run this far (6164/256, about 24.08 dB) below their gain.
    static constexpr SWORD kOutputOffset = 6164;

    cMonitorMixerDriver(cFPGAMonitorProc* monitorProcessor, cNonVolatileStorageManager& storage,
                        cDCALevelsAndMutes* dca);
    virtual ~cMonitorMixerDriver();

    cMonitorMixerDriver(const cMonitorMixerDriver&) = delete;
    cMonitorMixerDriver& operator=(const cMonitorMixerDriver&) = delete;

    // The output coefficient of the gain, for PAFL bus 0.
    void SetWedgeGain(SWORD gain);
    void SetIEMGain(SWORD gain);
    // The coefficient of the gain as it is; a bus above 1 is refused with a trace.
    void SetPFLTrimAtten(UBYTE paflBus, SWORD gain);

    // 0 at or below the lowest output gain, else the S1.23 amplitude of the lowered gain.
    static ULONG OutputCoefficient(SWORD gain);

    cMonitorMixer* GetMonitorMixer() const { return mMonitorMixer.get(); }
    UWORD GetWedgeAddress() const { return mWedgeAddress; }
    UWORD GetIEMAddress() const { return mIEMAddress; }
    UWORD GetPFLTrimAddress() const { return mPFLTrimAddress; }

private:
    cFPGAMonitorProc* mMonitorProcessor;
    UWORD mWedgeAddress;
    UWORD mIEMAddress;
    UWORD mPFLTrimAddress;
    // Made last: its constructor writes through the addresses above.
    std::unique_ptr<cMonitorMixer> mMonitorMixer;
};
