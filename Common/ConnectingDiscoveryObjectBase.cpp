/*
 * Holds back a find until the host's connection exists, then has it go out without waiting for the
 * retry period. IsHostReachable notes that a find was held, and ActionTick watches for the end of
 * the connection attempt and asks for an early retry if it succeeded.
 */
#include "Common/ConnectingDiscoveryObjectBase.h"

cConnectingDiscoveryObjectBase::cConnectingDiscoveryObjectBase(eEnableLocalObjects localObjects,
                                                               eForceLocalConnection forceLocal,
                                                               const char* objectName, const char* hostName,
                                                               const char* identificationName,
                                                               UWORD numberOfParameters, unsigned maximumFinds)
    : cDiscoveryObjectBase(localObjects, forceLocal, objectName, hostName, identificationName, numberOfParameters,
                           true),
      mMaximumFinds(maximumFinds)
{
}

// Passes the table on together with the limit on finds given to the constructor. The table is set
// first because the find works through the state machine.
void cConnectingDiscoveryObjectBase::StartStateMachine(const sTransition (*table)[kNumberOfEvents],
                                                       int numberOfStates, int lastAction, int finalState,
                                                       SWORD retryPeriod, bool startAtOnce)
{
    SetStateMachine(table, numberOfStates, lastAction, finalState, retryPeriod, mMaximumFinds);
    if (startAtOnce)
    {
        FindIdentification();
    }
}

void cConnectingDiscoveryObjectBase::ActionTick()
{
    // An attempt that failed leaves the find to the retry timer, which starts the next attempt.
    if (mFindHeldForConnection && !mConnectionAttempt.IsAttemptInProgress())
    {
        // Cleared before the connection is tested, so each finished attempt is judged once and a
        // failed one does not ask for an early retry on every tick.
        mFindHeldForConnection = false;
        if (cDiscoveryConnectionAttempt::IsConnectedNow(GetHostPrefix()))
        {
            RetryOnTheNextTick();
        }
    }
    cDiscoveryObjectBase::ActionTick();
    mConnectionAttempt.Tick();
}

// Each call sets the flag anew: a failed check marks the find as held, and a later successful one
// clears the mark.
bool cConnectingDiscoveryObjectBase::IsHostReachable()
{
    const bool reachable = mConnectionAttempt.IsHostConnected(GetHostPrefix());
    mFindHeldForConnection = !reachable;
    return reachable;
}
