#pragma once

// Model object of one input's processing-order switch, "Processing Ordering
// Select, Input Channel %02d": whether the EQ runs before the compressor
// ("PEQ / Comp") or after it ("Comp / PEQ"), kept in non-volatile storage and
// switched as one flag bit of the input processor. Controls link to it
// directly; it answers the store, recall and defaults methods but keeps no
// change tracking. A plain net object (it always informs). Syscall thread
// only, no lock; created and deleted by its cProcessingOrderingSelectDriver,
// and it unregisters itself when deleted.
#include "StageBox/Core/StoredFlagNetObject.h"

class cNonVolatileStorageManager;
class cProcessingOrderingSelectDriver;

class cProcessingOrderingSelect : public cStoredFlagNetObject
{
public:
    static constexpr UWORD kPEQBeforeCompressorParameter = 0x1000;
    static constexpr UBYTE PROCESSING_ORDERING_SELECT_VERSION = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 292;
    static constexpr UWORD SENTINEL_END = 16912;

    cProcessingOrderingSelect(const char* name, cProcessingOrderingSelectDriver* driver,
                              cNonVolatileStorageManager& storage);

    // EQ before the compressor (LoadDefaults), written and told to every subscriber.
    void Reset() { LoadDefaults(); }
    // Stores the choice and writes the bit when it differs; tells nobody.
    void SetPEQComp(bool peqFirst) { SetFlag(peqFirst); }

    bool IsPEQBeforeCompressor() const { return GetFlag(); }
    cProcessingOrderingSelectDriver* GetDriver() const { return mDriver; }

    // Set: scene recalls (method 14) leave the switch alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    // Writes the bit.
    void ApplyFlag() override;
    bool IsRecallFiltered() const override { return mRecallFilter; }

    cProcessingOrderingSelectDriver* mDriver;
};
