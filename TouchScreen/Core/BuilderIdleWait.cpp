/*
 * Holds a step back while the system builder is busy, either by running it again from the event
 * loop or by polling in place. The retry count lives in the caller's variable, so it survives
 * between runs of the step.
 */
#include "TouchScreen/Core/BuilderIdleWait.h"

#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/Wait.h"

#include <QElapsedTimer>
#include <QTimer>

bool nBuilderIdleWait::BuilderBusy()
{
    return gSystemBuilder != nullptr && gSystemBuilder->IsBusy();
}

bool nBuilderIdleWait::IdleOrRetry(bool busy, int& retries, int bound, QObject* context,
                                   const std::function<void()>& step, const char* what)
{
    if (!busy)
    {
        retries = 0;
        return true;
    }
    // With a bound of 3, three busy calls reschedule the step and the fourth returns true.
    if (retries >= bound)
    {
        DEBUG_ERR_TRACE("%s: the system builder is still busy after %d ms; going ahead", what, retries);
        retries = 0;
        return true;
    }
    ++retries;
    // The GUI thread never sleeps: the step runs again from the event loop.
    QTimer::singleShot(1, context, step);
    return false;
}

bool nBuilderIdleWait::WaitUntilIdle(int boundMilliseconds, const char* what)
{
    QElapsedTimer waited;
    waited.start();
    while (BuilderBusy())
    {
        if (waited.elapsed() >= boundMilliseconds)
        {
            DEBUG_ERR_TRACE("%s: the system builder is still busy after %d ms; going ahead", what, boundMilliseconds);
            return false;
        }
        Wait(1);
    }
    return true;
}
