#pragma once

// Writes the signal generator's coefficients into the eight generator slots
// of the monitor processor, every slot alike, and owns the generator's net
// object. Created by the audio core with the engine, under the message-poll
// lock, and then called only on the syscall thread by its manager; no lock
// of its own. The monitor processor and the storage manager must outlive it.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FPGAMonitorProc.h"

#include <memory>

class cNonVolatileStorageManager;
class cSignalGeneratorManager;

class cSignalGeneratorDriver
{
public:
    // Five words per biquad, two biquads, each in the processor's order b2, b1, b0, -a2, -a1.
    static constexpr int kFilterWords = 10;

    // The positions in a generator's parameter list.
    enum eSigGenParameter : UBYTE
    {
        SIG_GEN_OSC_COEFF_A = 0,
        SIG_GEN_OSC_COEFF_B = 1,
        SIG_GEN_SINE_LEVEL = 2,
        SIG_GEN_FILTER_BIQUAD_1 = 3,
        SIG_GEN_FILTER_BIQUAD_2 = 4,
        SIG_GEN_NOISE_LEVEL = 5,
    };

    // Fetches the generators' parameter lists, then creates the manager, which
    // takes its settings from storage and starts its output muted.
    cSignalGeneratorDriver(cFPGAMonitorProc* monitor, cNonVolatileStorageManager& storage);
    // Unregisters and deletes the manager.
    virtual ~cSignalGeneratorDriver();

    cSignalGeneratorDriver(const cSignalGeneratorDriver&) = delete;
    cSignalGeneratorDriver& operator=(const cSignalGeneratorDriver&) = delete;

    // For each generator in turn: sine to its sine level, noise to its noise level.
    void NewGainCoeffs(ULONG sine, ULONG noise);
    // For each generator in turn: b to oscillator coefficient B, then a to A.
    void NewOscCoeffs(ULONG a, ULONG b);
    // For each generator in turn: words 0-4 as filter biquad 1, words 5-9 as filter biquad 2.
    void NewFilterCoeffs(const ULONG words[kFilterWords]);

    cSignalGeneratorManager* GetManager() const { return mManager.get(); }

private:
    cFPGAMonitorProc* mMonitor;
    const sSigGenParameterList* mParameterLists[cFPGAMonitorProc::kNumberOfSignalGenerators] = {};
    std::unique_ptr<cSignalGeneratorManager> mManager;
};
