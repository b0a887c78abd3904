#pragma once

// "Surface Scene Select": the fixed meeting point between whatever presses
// the scene keys (the scene soft keys, the switch manager's reset key) and the
// scene manager intermediate, so each side links to one name and parameter.
// It only relays; relaying skips the sender, so a key never hears its own
// press back. The surface makes and owns it under the message-poll lock once
// the initial enquiry is done; messages reach it on the syscall thread. No
// state, no lock.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

class cSceneSelectNetObject : public cNetObject
{
public:
    static constexpr const char* kName = "Surface Scene Select";
    static constexpr const char* kSwitchManagerName = "Surface Switch Manager";
    static constexpr UWORD kNumberOfParameters = 11;
    static constexpr UWORD M_GO = PARAMETER_BASE + 0;
    static constexpr UWORD M_GO_ADVANCING = PARAMETER_BASE + 1;
    static constexpr UWORD M_GO_NOT_ADVANCING = PARAMETER_BASE + 2;
    static constexpr UWORD M_NEXT = PARAMETER_BASE + 3;
    static constexpr UWORD M_PREVIOUS = PARAMETER_BASE + 4;
    static constexpr UWORD M_RESET_HELD = PARAMETER_BASE + 5;
    static constexpr UWORD M_STORE_ALL = PARAMETER_BASE + 6;
    static constexpr UWORD M_AUTO_UPDATE_ON_GO = PARAMETER_BASE + 7;
    static constexpr UWORD M_UPDATE_LEFT = PARAMETER_BASE + 8;
    static constexpr UWORD M_UPDATE_RIGHT = PARAMETER_BASE + 9;
    static constexpr UWORD M_NEW = PARAMETER_BASE + 10;
    // The switch manager's reset-key parameter, linked both ways with M_RESET_HELD.
    static constexpr UWORD kSwitchManagerResetParameter = PARAMETER_BASE + 2;

    // Queues the reset key's link with the switch manager (current value not sent).
    cSceneSelectNetObject();
    ~cSceneSelectNetObject() override;

    void EntrypointMessage(cJVNetMessage& message) override;
};
