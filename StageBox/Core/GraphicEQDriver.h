#pragma once

// Driver of a mix bus's graphic EQ: the mix processor, the bus's graphic EQ
// coefficient base and its dry and wet bypass words; owns the unit. Created
// and deleted by its mix channel under the message-poll lock; its calls come
// on the syscall thread. The processor is not owned.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/GraphicEQConsts.h"

class cFPGAMixProc;
class cGraphicEQUnit;
class cNonVolatileStorageManager;

class cGraphicEQDriver : public cAudioDriver
{
public:
    // processor may be null.
    cGraphicEQDriver(const char* name, cFPGAMixProc* processor, unsigned coefficientBase, unsigned dryBypassAddress,
                     unsigned wetBypassAddress, cNonVolatileStorageManager& storage, bool forceDefaults);
    ~cGraphicEQDriver() override;

    cGraphicEQUnit* GetGraphicEQUnit() const;

    // The unit's defaults with the type back to constant Q.
    void Reset();
    void SetRecallFilter(bool filtered);
    // Biquad slot band (0-27) at base + 5 * band.
    void UpdateCoeff(UBYTE band, const nGEQ::sBiquadWords& words);
    // Bypassed: dry unity, then wet off; otherwise dry off, then wet unity.
    void SetBypass(bool bypassed);
    // Only the wet gain: off while on.
    void SetTempBypass(bool on);
    cFPGAMixProc* GetProcessor() const { return mProcessor; }
    unsigned GetCoefficientBase() const { return mCoefficientBase; }
    unsigned GetDryBypassAddress() const { return mDryBypassAddress; }
    unsigned GetWetBypassAddress() const { return mWetBypassAddress; }

private:
    cFPGAMixProc* mProcessor;
    unsigned mCoefficientBase;
    unsigned mDryBypassAddress;
    unsigned mWetBypassAddress;
};
