#pragma once

// "Custom Controller Manager Version": tells any client the version of the
// configuration server and the oldest client application it accepts, so a
// client can tell a unit without login tokens from one that has them. Owned
// by the configuration manager; syscall thread; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

namespace CustomController
{
class cConfigManagerVersion : public cNetObject
{
public:
    static constexpr const char* kName = "Custom Controller Manager Version";
    static constexpr UWORD kRequestMethod = 256;
    static constexpr UWORD kManagerVersion = 1;
    static constexpr UBYTE kClientMinimum[3] = {1, 3, 0};

    explicit cConfigManagerVersion(const char* name);
    ~cConfigManagerVersion() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void ReplyWithManagerVersion(const cJVNetMessage& request);
};
} // namespace CustomController
