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

    void Reset();
    void SetRecallFilter(bool filtered);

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
