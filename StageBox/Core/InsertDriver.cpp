/*
 * Writes an insert's send, return and bypass words to the processor, and hands resets, recall
 * filter and assignment on to the insert object it owns. That object calls back from its ticks:
 * MuteReturn first, SetBypassAndLevel some ticks later.
 */
#include "StageBox/Core/InsertDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/InsertNetObject.h"

cInsertDriver::cInsertDriver(const char* name, cNonVolatileStorageManager& storage, cFPGAAudioProc* processor,
                             unsigned sendAddress, unsigned returnAddress, unsigned bypassAddress,
                             bool forceDefaults)
    : mSendAddress(sendAddress), mReturnAddress(returnAddress), mBypassAddress(bypassAddress), mProcessor(processor)
{
    // Comes after the member initialisers, so the addresses and processor are already set when the
    // insert is built with a pointer to this driver.
    mAudioObject = new cInsertNetObject(name, this, storage, forceDefaults);
}

cInsertDriver::~cInsertDriver()
{
    DestroyAudioObject();
}

void cInsertDriver::Reset()
{
    GetInsert()->Reset();
}

void cInsertDriver::SetRecallFilter(bool filtered)
{
    GetInsert()->mRecallFilter = filtered;
}

void cInsertDriver::AssignInsert(bool patched, bool fxInsert)
{
    GetInsert()->SetAssigned(patched, fxInsert);
}

void cInsertDriver::SetBypassAndLevel(bool assigned, bool bypassed, ULONG levelMode)
{
    if (mProcessor == nullptr)
    {
        return;
    }
    // Guards the table index: mode 3 or above must not reach kLevelWords.
    const bool knownMode = levelMode < kNumberOfLevelModes;
    if (!assigned || bypassed)
    {
        // The send keeps its level even here; only the return is closed and the bypass opened.
        Write(mReturnAddress, 0);
        Write(mBypassAddress, kBypassUnity);
        if (knownMode)
        {
            Write(mSendAddress, kLevelWords[levelMode].mSend);
        }
        return;
    }
    if (knownMode)
    {
        Write(mReturnAddress, kLevelWords[levelMode].mReturn);
        Write(mSendAddress, kLevelWords[levelMode].mSend);
    }
    Write(mBypassAddress, 0);
}

void cInsertDriver::MuteReturn(SWORD gain)
{
    if (mProcessor == nullptr)
    {
        return;
    }
    // One coefficient goes to both paths, so whichever of them carries the signal is covered.
    const ULONG coefficient = ULONG(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
    Write(mReturnAddress, coefficient);
    Write(mBypassAddress, coefficient);
}

cInsertNetObject* cInsertDriver::GetInsert() const
{
    return static_cast<cInsertNetObject*>(mAudioObject);
}

// Callers check for a null processor first; addresses must fit in 16 bits.
void cInsertDriver::Write(ULONG address, ULONG word)
{
    mProcessor->WriteCoefficientMemory(UWORD(address), word);
}
