#pragma once

// What the surface knows of the manager of its user soft keys, which lives in
// a layer above it: the notifications it hands on and the recall safes it
// writes. The application that runs the surface gives it the maker; without
// one the surface has no soft keys. Everything here runs on the syscall
// thread, or under the message-poll lock for the maker.
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"

#include <functional>
#include <memory>

class cNonVolatileStorageManager;
class cStageBoxDiscoveryObjectBase;

// The surface scene filter's soft-key bytes, which a scene store leaves alone
// for the keys it marks: the surface gives those of its scene manager's
// manual update.
class cSurfaceSoftKeyStoreFilter
{
public:
    virtual ~cSurfaceSoftKeyStoreFilter() = default;
    virtual bool GetSoftKeyStoreFilter(UBYTE key) const = 0;
};

class cSurfaceSoftKeys
{
public:
    virtual ~cSurfaceSoftKeys() = default;
    virtual void RoleChanged() = 0;
    virtual void MixerConfigurationChanged(bool showRecall) = 0;
    virtual void InputConfigurationChanged() = 0;
    // Written before every recall: a safe key keeps both its switch and its LED setting.
    virtual void SetRecallSafe(UBYTE key, bool safe) = 0;
};

// What the surface hands the maker once its initial enquiry is complete.
struct sSurfaceSoftKeysArguments
{
    const char* mNamePrefix;
    cNonVolatileStorageManager& mStorage;
    // Null: no key is kept on a store.
    cSurfaceSoftKeyStoreFilter* mStoreFilter;
    UBYTE mNumberOfKeys;
    eUnitType mUnitType;
    // Null: the process's stage-box discovery object.
    cStageBoxDiscoveryObjectBase* mStageBox;
};

using tSurfaceSoftKeysMaker = std::function<std::unique_ptr<cSurfaceSoftKeys>(const sSurfaceSoftKeysArguments&)>;
