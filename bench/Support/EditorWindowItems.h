#pragma once

// What the editor window's benches share: a wait that runs the event loop as the program's own
// would, and the window's items found by name.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>
#include <QString>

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
} // namespace nBenchWindow
