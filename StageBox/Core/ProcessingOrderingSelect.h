#pragma once

// Model object of one input's processing-order switch, "Processing Ordering
// Select, Input Channel %02d": whether the EQ runs before the compressor
// ("PEQ / Comp") or after it ("Comp / PEQ"), kept in non-volatile storage and
// switched as one flag bit of the input processor. Controls link to it
// directly; it answers the store, recall and defaults methods but keeps no
// change tracking. A plain net object (it always informs). Syscall thread
// only, no lock; created and deleted by its cProcessingOrderingSelectDriver,
// and it unregisters itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"

class cNonVolatileStorageManager;
class cProcessingOrderingSelectDriver;

class cProcessingOrderingSelect : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kPEQBeforeCompressorParameter = 0x1000;
    static constexpr UBYTE PROCESSING_ORDERING_SELECT_VERSION = 1;
    static constexpr UWORD kStatusLength = 2;
    static constexpr UWORD SENTINEL_BEGINNING = 292;
    static constexpr UWORD SENTINEL_END = 16912;

    cProcessingOrderingSelect(const char* name, cProcessingOrderingSelectDriver* driver,
                              cNonVolatileStorageManager& storage);
    ~cProcessingOrderingSelect() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // EQ before the compressor, written and told to every subscriber.
    void LoadDefaults();
    void Reset() { LoadDefaults(); }
    // Stores the choice and writes the bit when it differs; tells nobody.
    void SetPEQComp(bool peqFirst);

    bool IsPEQBeforeCompressor() const { return *mStored != 0; }
    cProcessingOrderingSelectDriver* GetDriver() const { return mDriver; }

    // Set: scene recalls (method 14) leave the switch alone. Its driver sets it.
    bool mRecallFilter = false;

private:
    void WriteBit();
    void SetParameter(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void Inform();

    cProcessingOrderingSelectDriver* mDriver;
    cGuardedStorageBlock<UBYTE> mStored;
};
