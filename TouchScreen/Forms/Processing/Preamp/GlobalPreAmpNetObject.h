#pragma once

// The preamp options' carrier to the engine: three parameters linked one-way
// to the engine's preamp option manager (0x1000 disable all, 0x1001 enable
// all) and its global gain-tracking manager (0x1002). The two "all" requests
// are raised on the GUI thread and sent on the next action tick on the syscall
// thread, so their flags are atomic; a request raised twice before a tick goes
// once. The gain-tracking range goes at once, under the message-poll lock.
// Made and deleted under the message-poll lock by its owner; its destructor
// unregisters it.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <atomic>

class cGlobalPreAmpNetObject : public cNetObject
{
public:
    static constexpr UWORD kNumberOfParameters = 3;
    static constexpr UWORD kDisableAllParameter = 0x1000;
    static constexpr UWORD kEnableAllParameter = 0x1001;
    static constexpr UWORD kGainTrackingParameter = 0x1002;
    static constexpr UWORD kManagerDisableAllMethod = 0x0100;
    static constexpr UWORD kManagerEnableAllMethod = 0x0101;
    static constexpr UWORD kGainTrackingManagerParameter = 0x1000;
    static constexpr const char* kPreAmpOptionManagerName = "PreAmp Option Manager";
    static constexpr const char* kGainTrackingManagerName = "Global Gain Tracking Manager";

    // Caller holds the message-poll lock; the links are queued on the system builder.
    explicit cGlobalPreAmpNetObject(const char* name);
    ~cGlobalPreAmpNetObject() override;

    // Any thread: raised, sent on the next tick.
    void RequestDisableAll() { mDisableAllPending.store(true); }
    void RequestEnableAll() { mEnableAllPending.store(true); }
    bool IsDisableAllPending() const { return mDisableAllPending.load(); }
    bool IsEnableAllPending() const { return mEnableAllPending.load(); }
    // Caller holds the message-poll lock.
    void SetInputGainTrackingRange(UBYTE first, UBYTE last, bool on);

    // Syscall thread: the pending requests, disable-all first.
    void ActionTick() override;

private:
    void SendAll(UWORD parameter);

    std::atomic<bool> mDisableAllPending{false};
    std::atomic<bool> mEnableAllPending{false};
};
