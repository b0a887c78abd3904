#pragma once

// What the editor window's benches share: a wait that runs the event loop as the program's own
// would, and the window's items found by name.
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nBenchWindow
{
inline bool Wait(const std::function<bool()>& condition, int limitMilliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    // The loop sleeps between events as the program's does; the tick only bounds how late a
    // condition that no event announces is seen. A spinning wait would make the scheduler treat
    // the GUI thread as a batch job once the machine is busy, which the program's never is.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    while (!condition())
    {
        if (timer.elapsed() > limitMilliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // As the program's own event loop would: a loader's old page goes with deleteLater, which
        // processEvents outside an event loop leaves undone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

inline void Collect(QQuickItem* item, const std::function<bool(QQuickItem*)>& match, std::vector<QQuickItem*>& found)
{
    for (QQuickItem* child : item != nullptr ? item->childItems() : QList<QQuickItem*>())
    {
        if (match(child))
        {
            found.push_back(child);
        }
        Collect(child, match, found);
    }
}

// The first visible item of that name below below.
inline QQuickItem* Named(QQuickItem* below, const QString& name)
{
    std::vector<QQuickItem*> found;
    Collect(below, [&](QQuickItem* item) { return item->objectName() == name && item->isVisible(); }, found);
    return found.empty() ? nullptr : found.front();
}

// With BENCH_FRAME_SPLIT set, where a timed frame's time went, printed as one line when it goes:
// each phase of the frame (its start since the clock's) and every event the GUI thread took more
// than BENCH_FRAME_SPLIT milliseconds (2 if it is no number) over while it was being waited for, named by
// its type and receiver.
class cFrameSplit : public QObject
{
public:
    cFrameSplit(QQuickWindow* window, const QElapsedTimer& clock, std::function<bool()> waiting)
        : mClock(clock), mWaiting(std::move(waiting))
    {
        if (!qEnvironmentVariableIsSet("BENCH_FRAME_SPLIT"))
        {
            return;
        }
        bool isNumber = false;
        const int threshold = qEnvironmentVariableIntValue("BENCH_FRAME_SPLIT", &isNumber);
        mThreshold = isNumber && threshold > 0 ? qint64(threshold) * 1000000 : mThreshold;
        QCoreApplication::instance()->installEventFilter(this);
        const auto mark = [this](const char* phase) {
            return [this, phase] { Note(phase); };
        };
        mConnections = {
            connect(window, &QQuickWindow::afterAnimating, this, mark("polish"), Qt::DirectConnection),
            connect(window, &QQuickWindow::beforeSynchronizing, this, mark("sync"), Qt::DirectConnection),
            connect(window, &QQuickWindow::beforeRendering, this, mark("render"), Qt::DirectConnection),
            connect(window, &QQuickWindow::afterRendering, this, mark("rendered"), Qt::DirectConnection),
        };
    }
    ~cFrameSplit() override
    {
        if (mConnections.empty())
        {
            return;
        }
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QMetaObject::Connection& connection : mConnections)
        {
            disconnect(connection);
        }
        std::printf("BENCH frame split:%s\n", mLine.c_str());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const qint64 now = mClock.nsecsElapsed();
        if (now - mLastEventAt > mThreshold && !mLastEvent.empty())
        {
            mLine += " [" + mLastEvent + " " + Milliseconds(now - mLastEventAt) + "]";
        }
        mLastEventAt = now;
        mLastEvent = std::to_string(int(event->type())) + " " + watched->metaObject()->className() + " " +
                     watched->objectName().toStdString();
        return false;
    }

private:
    static std::string Milliseconds(qint64 nanoseconds)
    {
        return QString::number(double(nanoseconds) / 1e6, 'f', 1).toStdString();
    }
    // Basic render loop: every phase on the GUI thread, as the event filter.
    void Note(const char* phase)
    {
        if (mWaiting())
        {
            mLine += std::string(" ") + phase + " " + Milliseconds(mClock.nsecsElapsed());
        }
    }

    const QElapsedTimer mClock;
    const std::function<bool()> mWaiting;
    std::vector<QMetaObject::Connection> mConnections;
    std::string mLine;
    std::string mLastEvent;
    qint64 mLastEventAt = 0;
    qint64 mThreshold = 2000000;
};

// Until the window renders a frame after ready() has held: the time from start in milliseconds,
// negative when it does not come within the limit (10 s unless given). onReady runs once when ready() first holds.
inline double FrameOnceReady(QQuickWindow* window, const QElapsedTimer& start, const std::function<bool()>& ready,
                             const std::function<void()>& onReady = {}, int limitMilliseconds = 10000)
{
    // Shared with the render thread's handler, which may still be running when this returns.
    struct sState
    {
        std::atomic<bool> mReady{false};
        std::atomic<qint64> mRenderedAt{-1};
    };
    const auto state = std::make_shared<sState>();
    const auto check = [&] {
        if (!state->mReady && ready())
        {
            state->mReady = true;
            if (onReady)
            {
                onReady();
            }
            // A frame even when nothing changed since the last one.
            window->update();
        }
    };
    cFrameSplit split(window, start, [state] { return state->mReady && state->mRenderedAt < 0; });
    // Checked again just before each frame takes the scene, so that the first frame holding what
    // ready() asks for is the one counted; its end is taken where the frame is rendered.
    const QMetaObject::Connection animated =
        QObject::connect(window, &QQuickWindow::afterAnimating, window, check, Qt::DirectConnection);
    const QMetaObject::Connection heard = QObject::connect(
        window, &QQuickWindow::afterRendering, window,
        [state, start] {
            if (state->mReady && state->mRenderedAt < 0)
            {
                state->mRenderedAt = start.nsecsElapsed();
            }
        },
        Qt::DirectConnection);
    const bool came = Wait(
        [&] {
            check();
            return state->mRenderedAt >= 0;
        },
        limitMilliseconds);
    QObject::disconnect(animated);
    QObject::disconnect(heard);
    return came ? double(state->mRenderedAt) / 1e6 : -1.0;
}

// Run Offline on a full-size console, the show-recall question answered as a user with no show
// does, until the interface is released.
inline bool RunOfflineUntilReleased(cEditorProgram& program)
{
    if (!Wait([&] { return program.GetMainWindow() != nullptr && program.GetMainWindow()->isVisible(); }))
    {
        std::printf("no window\n");
        return false;
    }
    cConnectionFormBackend* const connection = program.GetLauncher()->connectionFormBackend();
    QObject::connect(connection, &cConnectionFormBackend::showRecallPromptOpenChanged, connection, [connection] {
        if (connection->IsShowRecallPromptOpen())
        {
            connection->continueConnection(false);
        }
    });
    program.GetLauncher()->runOfflineSlot(TRELON_FULL);
    if (!Wait([] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); }, 600000))
    {
        std::printf("the interface is not released\n");
        return false;
    }
    return true;
}
} // namespace nBenchWindow
