#pragma once

// For editor GUI tests: the system builder idle with nothing queued for a while, so that the links a
// page just opened asked for are made and the current values they bring have come. A change made
// before then reaches nothing and is undone when the link's value comes. Main thread; runs its events
// while it waits.
#include "JVNet/Core/SystemBuilder.h"
#include "tests/Support/EventLoopWait.h"

#include <QElapsedTimer>

inline bool BuilderSettled()
{
    QElapsedTimer quiet;
    quiet.start();
    return WaitUntil(
        [&] {
            if (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0)
            {
                quiet.restart();
            }
            return quiet.elapsed() > 300;
        },
        60000);
}

// The same, at once when no link has been asked for since the last settled wait of this program's
// builder, whose count of requests the caller keeps.
inline bool BuilderSettled(ULONG& settledRequests)
{
    if (gSystemBuilder->GetRequested() == settledRequests && !gSystemBuilder->IsBusy() &&
        gSystemBuilder->GetQueued() == 0)
    {
        return true;
    }
    if (!BuilderSettled())
    {
        return false;
    }
    settledRequests = gSystemBuilder->GetRequested();
    return true;
}
