#include "StageBox/Core/PEQAttributesNetObject.h"

cPEQAttributesNetObject::cPEQAttributesNetObject(const char* name, cNonVolatileStorageManager& storage,
                                                 bool defaultValue)
    // The EQs relay whatever byte they were given: any but 0 allows the full range.
    : cStoredFlagNetObject(name, {kAllowFullRangeParameter, PEQ_ATTR_VERSION1, defaultValue,
                                  "PEQ - Mismatch version numbers", true})
{
    TakeStorage(storage, SENTINEL_BEGINNING, SENTINEL_END);
}
