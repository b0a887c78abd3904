#pragma once

// Holds the frames of the window a bank's pages lie in while the bank waits for a new layer's links
// (cBank::shownLayer), so that the window draws the change once, with the strips' values, and not
// first the rest of the window's share of it (the surface's layer keys, the south strips' names)
// and then the strips again. A frame asked for meanwhile is drawn at once when the wait ends; the
// bank's bound on the wait bounds the hold. Made and set from QML on the GUI thread (the window the
// grid lies in, whether its bank waits); owned by its QML parent.
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

class QEvent;

class cBankFrameHold : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickWindow* window READ GetWindow WRITE SetWindow NOTIFY windowChanged)
    Q_PROPERTY(bool held READ IsHeld WRITE SetHeld NOTIFY heldChanged)
public:
    explicit cBankFrameHold(QObject* parent = nullptr);
    ~cBankFrameHold() override;

    QQuickWindow* GetWindow() const { return mWindow; }
    void SetWindow(QQuickWindow* window);
    bool IsHeld() const { return mHeld; }
    // Let go, a frame held back is asked for at once.
    void SetHeld(bool held);

signals:
    void windowChanged();
    void heldChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Release();

    QPointer<QQuickWindow> mWindow;
    bool mHeld = false;
    bool mFrameHeld = false;
};
