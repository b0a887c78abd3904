/*
 * Copies each set of gain, oscillator or filter words into all generator slots of the monitor
 * processor through address lists fetched once at construction. The manager it owns works out the
 * words and calls the three write methods. A slot without a list is skipped, which also covers a
 * missing monitor.
 */
#include "StageBox/Core/SignalGeneratorDriver.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/SignalGeneratorManager.h"

// The noise level has the highest index, 5, so checking it covers the other positions too.
static_assert(cSignalGeneratorDriver::SIG_GEN_NOISE_LEVEL < sSigGenParameterList::kEntries,
              "every parameter lies in a generator's list");

// Without a monitor the lists stay null. A list that isn't null thus implies a monitor, and the
// write methods rely on this when they use mMonitor without testing it.
cSignalGeneratorDriver::cSignalGeneratorDriver(cFPGAMonitorProc* monitor, cNonVolatileStorageManager& storage)
    : mMonitor(monitor)
{
    if (mMonitor == nullptr)
    {
        DEBUG_ERR_TRACE("No monitor processor: the signal generator writes nothing");
    }
    else
    {
        for (UBYTE generator = 0; generator < cFPGAMonitorProc::kNumberOfSignalGenerators; ++generator)
        {
            mParameterLists[generator] = mMonitor->GetSigGenParameterList(generator);
        }
    }
    // The manager writes through this driver while it is constructed, so the lists come first.
    mManager.reset(new cSignalGeneratorManager(this, storage));
}

// The manager is unregistered and then deleted while the lists and the monitor pointer it writes
// through still exist.
cSignalGeneratorDriver::~cSignalGeneratorDriver()
{
    mManager->Unregister();
    mManager.reset();
}

// Two zeros silence the generator, which the manager uses before it changes the signal.
void cSignalGeneratorDriver::NewGainCoeffs(ULONG sine, ULONG noise)
{
    for (const sSigGenParameterList* list : mParameterLists)
    {
        if (list != nullptr)
        {
            mMonitor->WriteCoefficientMemory(list->mAddress[SIG_GEN_SINE_LEVEL], sine);
            mMonitor->WriteCoefficientMemory(list->mAddress[SIG_GEN_NOISE_LEVEL], noise);
        }
    }
}

// The manager passes twice the cosine of the step angle as a and its sine as b.
void cSignalGeneratorDriver::NewOscCoeffs(ULONG a, ULONG b)
{
    for (const sSigGenParameterList* list : mParameterLists)
    {
        if (list != nullptr)
        {
            mMonitor->WriteCoefficientMemory(list->mAddress[SIG_GEN_OSC_COEFF_B], b);
            mMonitor->WriteCoefficientMemory(list->mAddress[SIG_GEN_OSC_COEFF_A], a);
        }
    }
}

void cSignalGeneratorDriver::NewFilterCoeffs(const ULONG words[kFilterWords])
{
    for (const sSigGenParameterList* list : mParameterLists)
    {
        if (list != nullptr)
        {
            // Word 2 is the b0 of this biquad and word 7 that of the next, so a filter with only
            // those two set is a plain gain.
            mMonitor->WriteOneBiquad(list->mAddress[SIG_GEN_FILTER_BIQUAD_1], words[0], words[1], words[2], words[3],
                                     words[4]);
            mMonitor->WriteOneBiquad(list->mAddress[SIG_GEN_FILTER_BIQUAD_2], words[5], words[6], words[7], words[8],
                                     words[9]);
        }
    }
}
