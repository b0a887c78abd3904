#pragma once

// The shape that a processing block's model object has until its processing
// (parameters, stored blocks, coefficients, status) is written: registered
// under its name with the block's parameter count, never for ticks, with the
// frame's recall-filter flag and a pointer to its driver. The calls its
// channel makes reach cProcessingCallRecorder instead of the processor.
// Syscall thread only, no lock; created and deleted by its driver, and it
// unregisters itself when deleted.
#include "JVNet/Core/Types.h"
#include "StageBox/Core/ProcessingCallRecorder.h"

template <typename tBase, typename tDriver>
class cProcessingBlockStandIn : public tBase
{
public:
    cProcessingBlockStandIn(const char* name, UWORD numberOfParameters, tDriver* driver)
        : tBase(name, numberOfParameters, false), mDriver(driver)
    {
    }
    ~cProcessingBlockStandIn() override
    {
        if (this->IsRegistered())
        {
            this->Unregister();
        }
    }

    tDriver* GetDriver() const { return mDriver; }

    // A link that asks for the present value gets none yet: the block keeps no values until its
    // processing is written, and its subscribers start from their own.
    void UpdateNewObject(UWORD, UWORD, UWORD, UWORD) override {}

    // Back to the block's defaults.
    void LoadDefaults() { Record(PROCESSING_CALL_DEFAULTS); }

    // Set: scene recalls (method 14) leave the block alone. Its owners set it directly.
    bool mRecallFilter = false;

protected:
    void Record(eProcessingCall call, UBYTE argument = 0) const
    {
        cProcessingCallRecorder::Record(this->GetName(), call, argument);
    }

    tDriver* mDriver;
};
