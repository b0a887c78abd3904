#pragma once

// Keeps the holder's copies of the surface bank switcher's current mix, spill
// channel and spill-active state up to date: two links from the bank switcher
// manager and a two-way one for the current mix, each sending its current
// value at once. Values come only from this process or from a peer a link
// listed; a stranger's are traced and dropped. Made by the holder at login
// under the message-poll lock and released by its lazy holder. Entry point on
// the syscall thread; what it changes reaches the holder on the GUI thread,
// queued.
#include "JVNet/Core/NetObject.h"

#include <string>

class cUIManagerHolder;

class cUIMixSpillListener : public cNetObject
{
public:
    static constexpr const char* kName = "UI Mix Spill Listener";
    static constexpr const char* kPeerName = "Bank Switcher Manager";
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD CURRENT_MIX_PARAMETER = PARAMETER_BASE;
    static constexpr UWORD SPILL_ACTIVE_PARAMETER = PARAMETER_BASE + 1;
    static constexpr UWORD SPILL_CHANNEL_PARAMETER = PARAMETER_BASE + 2;
    static constexpr UWORD kPeerCurrentMixParameter = 0x1005;
    static constexpr UWORD kPeerSpillActiveParameter = 0x1015;
    static constexpr UWORD kPeerSpillChannelParameter = 0x101A;

    // Queues the three links with the surface's bank switcher manager (the prefix goes in front).
    explicit cUIMixSpillListener(cUIManagerHolder* holder,
                                 const std::string& surfacePrefix = std::string());
    ~cUIMixSpillListener() override;

    void DestroyDrivers();
    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;

private:
    // Posts the lookup of the named channel and the setter to the GUI thread.
    void PostChannel(UBYTE type, UBYTE number, bool spill);

    cUIManagerHolder* const mHolder;
};
