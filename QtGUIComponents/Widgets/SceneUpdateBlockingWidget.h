#pragma once

// Says whether the touch screen is to be blocked because a scene update runs:
// an update on the engine (remote) always blocks, one of this unit (local)
// blocks unless the scene-update manager runs it with a scope of its own. A
// plain QObject, child of the scene-update manager, which it reads through
// cSource (the widget library sits below the managers). GUI thread; it hears
// of scope changes by the scene client's signals, queued to that thread.
#include "Common/SceneManager.h"

#include <QObject>

class cSceneUpdateBlockingWidget : public QObject
{
    Q_OBJECT
public:
    // What the widget reads of the manager and the scene client.
    class cSource
    {
    public:
        virtual nSceneUpdate::eScope GetSceneUpdateScope() const = 0;
        virtual nSceneUpdate::eScope GetLocalSceneUpdateScope() const = 0;
        virtual nSceneUpdate::eScope GetRemoteSceneUpdateScope() const = 0;
        // The scene client, whose LocalSceneUpdateStatusChangedSignal() and
        // RemoteSceneUpdateStatusChangedSignal() the widget follows; may be null.
        virtual QObject* SceneUpdateStatusSender() const = 0;

    protected:
        ~cSource() = default;
    };

    static constexpr const char* kObjectName = "SceneUpdateBlockingWidget";

    // manager: the parent; source: usually the manager itself.
    cSceneUpdateBlockingWidget(QObject* manager, const cSource* source);

    virtual bool IsBlocking() const { return mBlockingIsActive; }
    virtual void CreatePopup() {}
    bool UpdateBlockingIsActive();
    void SetEnabled(bool enabled);

signals:
    void BlockingChanged(bool Blocking);

public slots:
    void RemoteUpdateStatusChangedSlot();
    void LocalUpdateStatusChangedSlot();

private:
    void Init();

    bool mRemoteUpdateActive = false;
    bool mLocalUpdateActive = false;
    bool mEnabled = true;
    bool mBlockingIsActive = false;
    const cSource* mSource;
};
