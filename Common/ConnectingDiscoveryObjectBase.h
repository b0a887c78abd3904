#pragma once

// A discovery object whose unit is reached over a connection of its own (the
// stage box and the surface): each find waits until the connection to the
// host exists, opened off the syscall thread by the connection attempt, and
// the enquiry gives up after a number of finds. Syscall thread; made and
// deleted as its derived class is, under the message-poll lock.
#include "Common/DiscoveryConnectionAttempt.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Types.h"

class cConnectingDiscoveryObjectBase : public cDiscoveryObjectBase
{
public:
    void ActionTick() override;

    unsigned GetMaximumNumberOfFinds() const { return mMaximumFinds; }
    bool IsConnectionAttemptInProgress() const { return mConnectionAttempt.IsAttemptInProgress(); }

protected:
    cConnectingDiscoveryObjectBase(eEnableLocalObjects localObjects, eForceLocalConnection forceLocal,
                                   const char* objectName, const char* hostName, const char* identificationName,
                                   UWORD numberOfParameters, unsigned maximumFinds);

    // The derived class's table, with the maximum number of finds; the first find goes out at once when asked.
    void StartStateMachine(const sTransition (*table)[kNumberOfEvents], int numberOfStates, int lastAction,
                           int finalState, SWORD retryPeriod, bool startAtOnce);
    // True once a connection to the host exists; until then an attempt is under way.
    bool IsHostReachable() override;

private:
    const unsigned mMaximumFinds;
    cDiscoveryConnectionAttempt mConnectionAttempt;
    // A find waits for the attempt: it goes out on the tick the connection is there, not a retry
    // period later (the stage box's is seconds long).
    bool mFindHeldForConnection = false;
};
