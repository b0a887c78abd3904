#pragma once

// One setting shared by a family of parametric EQs ("Input Type PEQ
// Attributes", "Mix Type PEQ Attributes", "FX Channel type PEQ Attributes"):
// whether their bands may use the full 20 Hz to 20 kHz instead of each band's
// normal range. Kept in non-volatile storage; every EQ of the family links
// this object's parameter to its own with send-now, so it learns the value
// when linked and whenever it changes. Created and deleted by the audio core
// under the message-poll lock; syscall thread only; no lock. It unregisters
// itself when deleted. There is no recall filter: a guarded recall applies
// as a plain one.
#include "StageBox/Core/StoredFlagNetObject.h"

class cNonVolatileStorageManager;

class cPEQAttributesNetObject : public cStoredFlagNetObject
{
public:
    static constexpr UWORD kAllowFullRangeParameter = 0x1000;
    static constexpr UBYTE PEQ_ATTR_VERSION1 = 1;
    static constexpr UWORD SENTINEL_BEGINNING = 49169;
    static constexpr UWORD SENTINEL_END = 43962;

    cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager& storage, bool defaultValue);

    bool GetAllowFullFreqRange() const { return GetFlag(); }
};
