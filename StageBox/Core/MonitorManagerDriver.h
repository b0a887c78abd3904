#pragma once

// The monitor manager's driver: creates the monitor manager and programs the
// listen of each PAFL bus into the processors (the channel codes and pick-off
// points of the input, mix and dynamics processors, the FX channels' listen
// coefficients) and the listen units of the mixing matrix. Created by the
// engine's audio core while it builds the engine under the message-poll
// lock, which also deletes it; then syscall thread only; no lock. The
// processors and mixers are not owned, and every processor must be given.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/AudioChannelType.h"
#include "StageBox/Core/MonitorManager.h"

#include <memory>

class cFPGAAudioProc;
class cFPGADynProc;
class cFPGAFxChannelProc;
class cFPGAInputProc;
class cFPGAMixProc;
class cFPGAMixer;
class cFXMixerDriver;
class cFXSendMixerDriver;
class cInputMixer;
class cMixMixer;

class cMonitorManagerDriver
{
public:
    // The level of an FX unit's listen into its PAFL chain.
    static constexpr ULONG kFXListenOnCoefficient = 0x4000000;

    cMonitorManagerDriver(cInputMixer* inputMixer, cFXMixerDriver* fxReturnMixerDriver, cMixMixer* mixMixer,
                          cFXSendMixerDriver* fxSendMixerDriver, cFPGAInputProc* inputProcessor,
                          cFPGAMixProc* mixProcessor, cFPGADynProc* dynamicsProcessor,
                          cFPGAFxChannelProc* fxChannelProcessor, cFPGAMixer* fpgaMixer);
    virtual ~cMonitorManagerDriver();

    cMonitorManagerDriver(const cMonitorManagerDriver&) = delete;
    cMonitorManagerDriver& operator=(const cMonitorManagerDriver&) = delete;

    cMonitorManager* GetMonitorManager() const { return mMonitorManager.get(); }

    // Programs the listen of one PAFL bus; a bus above 1 is refused with a trace.
    void NewMonitorSettings(eAudioChannelType type, UBYTE left, UBYTE right, UBYTE fxUnit,
                            nMonitor::eSourcePoint point, UBYTE paflBus);
    // Switches the bus's two listen units of the mixing matrix off.
    void ClearFPGAProcessorListenPoints(UBYTE paflBus);
    // Zeroes the FX unit's four listen coefficients; the point and bus do not matter.
    void ClearFXMonitorSettings(UBYTE fxUnit, nMonitor::eSourcePoint point, UBYTE paflBus);

    // A channel number as the listen units take it: rotated left by 5 within 8 bits, times 16.
    static ULONG ChannelCode(UBYTE channel);

private:
    // The first of the bus's two listen units (of the processors and of the matrix).
    static UBYTE FirstListenUnit(UBYTE paflBus) { return UBYTE(2 * paflBus); }
    void SetMatrixListen(UBYTE paflBus, bool on, UBYTE sourceType);
    // The channel codes of left and right into a processor's two listen units,
    // then the pick-off into both listen points.
    static void WriteProcessorListen(cFPGAAudioProc* processor, const UWORD (&units)[2], const UWORD (&points)[2],
                                     UBYTE left, UBYTE right, ULONG pickOff);

    cFPGAInputProc* mInputProcessor;
    cFPGAMixProc* mMixProcessor;
    cFPGADynProc* mDynamicsProcessor;
    cFPGAFxChannelProc* mFXChannelProcessor;
    cFPGAMixer* mFPGAMixer;
    // Made last: its constructor programs through the processors above.
    std::unique_ptr<cMonitorManager> mMonitorManager;
};
