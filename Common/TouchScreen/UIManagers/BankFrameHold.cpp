/*
 * Swallows the window's UpdateRequest events while the hold is on, and posts one to the window
 * when the hold ends, the window is changed or this object goes. One flag stands for however many
 * were swallowed, so one frame is asked for.
 */
#include "Common/TouchScreen/UIManagers/BankFrameHold.h"

#include <QCoreApplication>
#include <QEvent>

cBankFrameHold::cBankFrameHold(QObject* parent) : QObject(parent) {}

cBankFrameHold::~cBankFrameHold()
{
    SetWindow(nullptr);
}

void cBankFrameHold::SetWindow(QQuickWindow* window)
{
    if (window == mWindow)
    {
        return;
    }
    if (mWindow != nullptr)
    {
        // Done while mWindow still names the old window, so a frame it was denied is asked for
        // there and not at the new one.
        Release();
        mWindow->removeEventFilter(this);
    }
    mWindow = window;
    if (mWindow != nullptr)
    {
        mWindow->installEventFilter(this);
    }
    emit windowChanged();
}

void cBankFrameHold::SetHeld(bool held)
{
    if (held == mHeld)
    {
        return;
    }
    mHeld = held;
    if (!mHeld)
    {
        Release();
    }
    emit heldChanged();
}

void cBankFrameHold::Release()
{
    if (mFrameHeld && mWindow != nullptr)
    {
        // Straight to the window: a new request would wait out the window system's batching again.
        QCoreApplication::postEvent(mWindow, new QEvent(QEvent::UpdateRequest));
    }
    mFrameHeld = false;
}

bool cBankFrameHold::eventFilter(QObject* watched, QEvent* event)
{
    if (mHeld && watched == mWindow && event->type() == QEvent::UpdateRequest)
    {
        mFrameHeld = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
