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

#include <cstdio>
#include <functional>
#include <vector>

namespace nBenchWindow
{
inline bool Wait(const std::function<bool()>& condition, int limitMilliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > limitMilliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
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

// Until the window renders a frame after ready() has held: the time from start in milliseconds,
// negative when it does not come within the limit (10 s unless given). onReady runs once when ready() first holds.
inline double FrameOnceReady(QQuickWindow* window, const QElapsedTimer& start, const std::function<bool()>& ready,
                             const std::function<void()>& onReady = {}, int limitMilliseconds = 10000)
{
    bool isReady = false;
    bool rendered = false;
    const QMetaObject::Connection heard = QObject::connect(
        window, &QQuickWindow::afterRendering, window, [&] { rendered = rendered || isReady; }, Qt::DirectConnection);
    const bool came = Wait(
        [&] {
            if (!isReady && ready())
            {
                isReady = true;
                if (onReady)
                {
                    onReady();
                }
                // A frame even when nothing changed since the last one.
                window->update();
            }
            return rendered;
        },
        limitMilliseconds);
    QObject::disconnect(heard);
    return came ? double(start.nsecsElapsed()) / 1e6 : -1.0;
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
