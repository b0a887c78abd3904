#pragma once

// "Custom Controller Config Manager Param Interface": follows the automatic mic mixer's count of
// mixers (its parameter 0x1061, one byte) and hands each value to the engine's configuration
// manager, which relinks the control paths that depend on it. Made by that manager under the
// message-poll lock, which also delivers its messages (syscall thread); it links itself through the
// system builder and has no parameters of its own and no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

namespace CustomController
{
class cConfigManagerQRM;

class cConfigManagerParamInterface : public cNetObject
{
public:
    static constexpr const char* kName = "Custom Controller Config Manager Param Interface";
    static constexpr UWORD M_NUMBER_OF_AMMS = 0x1000;

    cConfigManagerParamInterface(const char* name, cConfigManagerQRM* manager);
    ~cConfigManagerParamInterface() override;

    void EntrypointMessage(cJVNetMessage& message) override;

private:
    cConfigManagerQRM* mConfigManager;
};
} // namespace CustomController
