#pragma once

// Holds a page the screen's loader has let go until the window has shown the page that replaces
// it: a page's teardown (its items, bindings and links) costs as much as several milliseconds, and
// paid between the new page's making and its first frame it delays what the user waits to see. A
// page watched here that is deleted later (deleteLater) is kept, hidden and out of the scene as
// its loader left it, until the window's next frame is swapped, or kFallbackMilliseconds have
// passed without one, and then deleted. GUI thread.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class QQuickWindow;

class cPageTeardown : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFallbackMilliseconds = 250;

    explicit cPageTeardown(QObject* parent = nullptr);

    // page: an item of the window whose deferred deletion is to wait for the next frame.
    Q_INVOKABLE void watch(QObject* page);
    // How many pages are held now.
    Q_INVOKABLE int held() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();

    std::vector<QPointer<QObject>> mHeld;
    QPointer<QQuickWindow> mWindow;
    QMetaObject::Connection mFrame;
    QTimer mFallback;
};
