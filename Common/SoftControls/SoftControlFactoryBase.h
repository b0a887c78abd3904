#pragma once

// Builds the soft control that carries out a setting, named after its owner's
// prefix, its role (switch or LED), its key index and its function. The
// surface and IP-controller factories derive from it and handle their own
// codes first. Stateless; called by the key's owner on the syscall thread
// (or under the message-poll lock); the caller owns what it returns.
#include "JVNet/Core/Types.h"

class cSoftControl;
class cSoftControlAssignmentHelpers;
class cSoftLEDCallback;
class cSoftSetting;

class cSoftControlFactoryBase
{
public:
    virtual ~cSoftControlFactoryBase() = default;

    // Null, traced, for a null setting or null helpers.
    virtual cSoftControl* FromSoftSetting(const cSoftSetting* setting, UWORD index, bool isLED,
                                          cSoftLEDCallback* callback, const char* prefix,
                                          cSoftControlAssignmentHelpers* helpers);

    // "%s Soft %s Control %d : Function ID %d" into name (kNameLength characters).
    static void MakeControlName(char* name, const char* prefix, bool isLED, UWORD index, int function);
    static constexpr int kNameLength = 160;
};
