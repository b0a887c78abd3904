#pragma once

// "Custom Controller User List Server": answers a new subscriber of its one
// parameter with the unit's active users, each with whether it has a
// password, when the configuration allows user lists; otherwise with an
// empty list. Never a password or its hash. Owned by the configuration
// manager; syscall thread; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <string>

namespace CustomController
{
class cConfigManager;

class cUserListServer : public cNetObject
{
public:
    static constexpr const char* kName = "Custom Controller User List Server";

    cUserListServer(const std::string& name, cConfigManager* manager);
    ~cUserListServer() override;

    void UpdateNewObject(UWORD connectionId, UWORD destinationHandle, UWORD destinationMethod,
                         UWORD sourceMethod) override;

private:
    cConfigManager* mManager;
};
} // namespace CustomController
