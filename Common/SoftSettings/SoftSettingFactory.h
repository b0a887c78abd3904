#pragma once

// Turns a function code into a blank setting of the class that carries it,
// and rebuilds a setting from a message or a storage slot by making the blank
// for the code in its first byte and letting it read itself. The base knows
// the settings engine and surface share; the surface factory adds the
// surface-only keys. Every setting returned is new, owned by the caller and
// never null. Stateless; used on the owner's thread.
#include "Common/SoftSettings/SoftSetting.h"

class cSoftSettingFactoryBase
{
public:
    cSoftSettingFactoryBase() = default;
    virtual ~cSoftSettingFactoryBase() = default;

    // An unknown code is traced and gives an unused setting with colour off.
    virtual cSoftSetting* CreateBlankSoftSetting(nSoftKey::eFunction function) const;

    // complete, when given, says whether the data held the whole setting; a
    // setting cut short is traced and comes back as the blank for its code.
    cSoftSetting* FromJVNetMessage(const cJVNetMessage& message, bool* complete = nullptr) const;
    cSoftSetting* FromJVNetMessage(const cJVNetMessage& message, UWORD& offset, bool* complete = nullptr) const;
    cSoftSetting* FromBBSRAM(const UBYTE* slot, bool* complete = nullptr) const;
};

class cSurfaceSoftSettingFactory : public cSoftSettingFactoryBase
{
public:
    cSoftSetting* CreateBlankSoftSetting(nSoftKey::eFunction function) const override;
};
