#pragma once

// One runner on the configuration manager's runner list: where its notices go
// (connection ID and handle) and what selects its layouts (device kind, the
// user it logged in as). Copied to the reply worker with each scene change.
#include "JVNet/Core/Types.h"

#include <string>

namespace CustomController
{
struct sRunnerInformItem
{
    UWORD mConnectionId = 0xFFFF;
    UWORD mHandle = 0xFFFF;
    // 0 desktop, 1 phone, 2 tablet.
    UBYTE mDeviceKind = 0;
    std::string mUserName;
};
} // namespace CustomController
