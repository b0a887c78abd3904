#pragma once

// Holds a page the screen's loader has let go until the window has shown the page that replaces
// it: a page's teardown (its items, bindings and links) costs as much as several milliseconds, and
// paid between the new page's making and its first frame it delays what the user waits to see. A
// page watched here that is deleted later (deleteLater) is kept, hidden and out of the scene as
// its loader left it, until the window's next frame is swapped, or kFallbackMilliseconds have
// passed without one, and then deleted. Once no page has been let go for kCollectAfterMilliseconds
// after that, the script engine of the pages collects its garbage: the pages left behind are most of
// it, and a collection of the whole heap (10 to 15 ms) then falls while the user looks at the page,
// not in the making of the next one, where the engine would run it once its heap had grown enough.
// GUI thread.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class QQmlEngine;
class QQuickWindow;

class cPageTeardown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFallbackMilliseconds = 250;
    static constexpr int kCollectAfterMilliseconds = 250;

    explicit cPageTeardown(QObject* parent = nullptr);

    // page: an item of the window whose deferred deletion is to wait for the next frame.
    Q_INVOKABLE void watch(QObject* page);
    // How many pages are held now.
    Q_INVOKABLE int held() const;
    // Whether a collection waits for the pages let go to be left alone long enough.
    bool IsCollectionWaiting() const { return mCollect.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();
    void Collect();

    std::vector<QPointer<QObject>> mHeld;
    QPointer<QQuickWindow> mWindow;
    QMetaObject::Connection mFrame;
    QTimer mFallback;
    QPointer<QQmlEngine> mEngine;
    QTimer mCollect;
};
