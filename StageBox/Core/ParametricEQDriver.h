#pragma once

// Driver of a parametric filter: the processor, the filter's coefficient
// base, the processor's flag-address list (none for filters without a flag)
// and the channel's flag word; owns the unit, to which it passes the other
// construction arguments. Created and deleted by its channel under the
// message-poll lock; its calls come on the syscall thread.
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Types.h"

class cFPGAAudioProc;
class cNonVolatileStorageManager;
class cParametricEQUnit;
struct sInputFlagAddressList;

class cParametricEQDriver : public cAudioDriver
{
public:
    // attributeSetName and flagAddresses may be null (none).
    cParametricEQDriver(const char* name, UBYTE bands, cNonVolatileStorageManager& storage, double divisor,
                        double samplePeriod, double sampleRate, unsigned coefficientScale, unsigned coefficientBase,
                        cFPGAAudioProc* processor, bool forceDefaults, bool hardwareBypassFlag,
                        const char* attributeSetName, const sInputFlagAddressList* flagAddresses,
                        UWORD flagWordIndex, bool recomputeOlderStatus, bool enabled);
    ~cParametricEQDriver() override;

    // The unit's defaults (recorded for the tests' processing-call recorder).
    void Reset();
    void SetRecallFilter(bool filtered);
    // The global bypass flag of a unit in hardware-bypass-flag mode (the second bit of the flag-address
    // list in the channel's flag word); nothing without a processor or a list.
    void SetLPFBypassState(bool bypassed);
    // Band k's words b0, b1, b2, -a1, -a2 to the processor at base + 5k.
    void UpdateCoefficients(UBYTE band, const SLONG (&words)[5]);

    cParametricEQUnit* GetParametricEQUnit() const;
    cFPGAAudioProc* GetProcessor() const { return mProcessor; }
    unsigned GetCoefficientBase() const { return mCoefficientBase; }
    const sInputFlagAddressList* GetFlagAddressList() const { return mFlagAddresses; }
    UWORD GetFlagWordIndex() const { return mFlagWordIndex; }

private:
    cFPGAAudioProc* mProcessor;
    unsigned mCoefficientBase;
    const sInputFlagAddressList* mFlagAddresses;
    UWORD mFlagWordIndex;
};
