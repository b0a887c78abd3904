#pragma once

// For the benchmarks that time what a Quick view draws: the next frame rendered and how long its
// synchronisation and rendering took. Main thread of a benchmark program, the view's render loop
// on the same thread or its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QQuickView>
#include <QQuickWindow>

namespace nQuickViewFrame
{
// Renders the next frame of the window; its synchronisation and rendering time in milliseconds,
// negative when no frame comes within a second.
inline double NextFrame(QQuickView& view)
{
    QElapsedTimer clock;
    clock.start();
    qint64 synchronising = -1;
    qint64 rendered = -1;
    bool swapped = false;
    const QMetaObject::Connection sync = QObject::connect(
        &view, &QQuickWindow::beforeSynchronizing, &view,
        [&] {
            if (synchronising < 0)
            {
                synchronising = clock.nsecsElapsed();
            }
        },
        Qt::DirectConnection);
    const QMetaObject::Connection render = QObject::connect(
        &view, &QQuickWindow::afterRendering, &view, [&] { rendered = clock.nsecsElapsed(); }, Qt::DirectConnection);
    const QMetaObject::Connection swap =
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&swapped] { swapped = true; });
    view.update();
    while (!swapped && clock.elapsed() < 1000)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(sync);
    QObject::disconnect(render);
    QObject::disconnect(swap);
    if (!swapped || synchronising < 0 || rendered < synchronising)
    {
        return -1.0;
    }
    return double(rendered - synchronising) / 1e6;
}
} // namespace nQuickViewFrame
