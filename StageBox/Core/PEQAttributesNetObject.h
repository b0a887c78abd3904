#pragma once

// One setting shared by a family of parametric EQs ("Input Type PEQ
// Attributes", "Mix Type PEQ Attributes", "FX Channel type PEQ Attributes"):
// whether their bands may use the full 20 Hz to 20 kHz instead of each band's
// normal range. Kept in non-volatile storage; every EQ of the family links
// this object's parameter to its own with send-now, so it learns the value
// when linked and whenever it changes. Created and deleted by the audio core
// under the message-poll lock; syscall thread only; no lock. It unregisters
// itself when deleted.
#include "Common/Qt/GuardedStorageBlock.h"
#include "JVNet/Core/NetObject.h"

class cNonVolatileStorageManager;

class cPEQAttributesNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 1;
    static constexpr UWORD kAllowFullRangeParameter = 0x1000;
    static constexpr UBYTE PEQ_ATTR_VERSION1 = 1;
    static constexpr UWORD kStatusLength = 2;
    static constexpr UWORD SENTINEL_BEGINNING = 49169;
    static constexpr UWORD SENTINEL_END = 43962;

    cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager& storage, bool defaultValue);
    ~cPEQAttributesNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // Back to the default, told to every subscriber whether or not it changed.
    void LoadDefaults();
    bool GetAllowFullFreqRange() const { return *mStored != 0; }

private:
    void SetAllowFullFreqRange(const cJVNetMessage& message);
    void GetStatus(const cJVNetMessage& request);
    void SetStatus(const cJVNetMessage& message);
    void InformObjectsOfNewSettings();

    bool mDefault;
    cGuardedStorageBlock<UBYTE> mStored;
};
