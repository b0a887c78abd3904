/*
 * Delays page deletion by swallowing the DeferredDelete event of a watched item and posting a new
 * one later. Swallowed pages gather in mHeld until frameSwapped or the fallback timer calls
 * Release(), which then starts the timer that leads to Collect(). The QPointers turn null by
 * themselves if a page, the window or the engine is destroyed meanwhile.
 */
#include "Editor/PageTeardown.h"

#include <QEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

cPageTeardown::cPageTeardown(QObject* parent) : QObject(parent)
{
    mFallback.setSingleShot(true);
    mFallback.setInterval(kFallbackMilliseconds);
    connect(&mFallback, &QTimer::timeout, this, &cPageTeardown::Release);
    mCollect.setSingleShot(true);
    mCollect.setInterval(kCollectAfterMilliseconds);
    connect(&mCollect, &QTimer::timeout, this, &cPageTeardown::Collect);
}

void cPageTeardown::watch(QObject* page)
{
    auto* const item = qobject_cast<QQuickItem*>(page);
    if (item == nullptr || item->window() == nullptr)
    {
        return;
    }
    mWindow = item->window();
    if (QQmlEngine* const engine = qmlEngine(page))
    {
        mEngine = engine;
    }
    page->installEventFilter(this);
}

int cPageTeardown::held() const
{
    int count = 0;
    for (const QPointer<QObject>& page : mHeld)
    {
        count += page != nullptr ? 1 : 0;
    }
    return count;
}

bool cPageTeardown::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::DeferredDelete)
    {
        return false;
    }
    // Without this the deleteLater() in Release() would be caught here and the page held again.
    watched->removeEventFilter(this);
    if (mWindow == nullptr)
    {
        return false;
    }
    mHeld.emplace_back(watched);
    // Another page is being left: the collection waits until the pages are left alone.
    mCollect.stop();
    // One connection serves all pages held for the same frame; update() asks for that frame, as an
    // idle scene swaps none.
    if (!mFrame)
    {
        // Queued: the frame is still being finished when the signal comes.
        mFrame = connect(mWindow, &QQuickWindow::frameSwapped, this, &cPageTeardown::Release, Qt::QueuedConnection);
        mWindow->update();
    }
    if (!mFallback.isActive())
    {
        mFallback.start();
    }
    return true;
}

void cPageTeardown::Release()
{
    disconnect(mFrame);
    mFrame = QMetaObject::Connection();
    mFallback.stop();
    std::vector<QPointer<QObject>> held;
    held.swap(mHeld);
    for (const QPointer<QObject>& page : held)
    {
        if (page != nullptr)
        {
            page->deleteLater();
        }
    }
    if (mEngine != nullptr)
    {
        mCollect.start();
    }
}

void cPageTeardown::Collect()
{
    // A page held meanwhile puts the collection off; its own Release() starts the timer again.
    if (mEngine != nullptr && mHeld.empty())
    {
        mEngine->collectGarbage();
    }
}
