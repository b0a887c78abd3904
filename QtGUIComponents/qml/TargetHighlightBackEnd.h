#pragma once

// The back end of one copy/paste/reset overlay ("TargetHighlightBackEnd" in
// "Trelon" 1.0): a page binds a channel and a target; while the touch
// screen's copy/paste/reset manager has a task pending, the overlay shows
// where that task can act on that target of that channel for the current
// user, and a touch hands the target to the manager. It keeps one entry per
// task (copy, paste, reset) in its info model for QML to draw.
// GUI thread only: the manager's signals, emitted on the message thread,
// arrive queued. QML owns it (no parent); the entries are its children, the
// channel and the manager are watched, not owned. No lock.
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "QtGUIComponents/qml/TargetInfo.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cChannel;
class cUICopyPasteResetManager;

class cTargetHighlightBackEnd : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(nCopyPasteReset::eTarget target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(nCopyPasteReset::eTask pendingTask READ pendingTask NOTIFY pendingTaskChanged)
    Q_PROPERTY(QQmlObjectListModel<cTargetInfo>* infoModel READ infoModel CONSTANT)
public:
    static constexpr int kPermissionDeniedMilliseconds = 2000;

    explicit cTargetHighlightBackEnd(QObject* parent = nullptr);

    bool visible() const { return mVisible; }
    cChannel* channel() const { return mChannel; }
    nCopyPasteReset::eTarget target() const { return mTarget; }
    nCopyPasteReset::eTask pendingTask() const { return mPendingTask; }
    QQmlObjectListModel<cTargetInfo>* infoModel() const { return mInfoModel; }
    // The target the pending task acts on: the copied one during a paste, else the own target.
    nCopyPasteReset::eTarget GetTaskTarget() const { return mTaskTarget; }
    bool IsPressed() const { return mPressed; }

    void setChannel(cChannel* channel);
    void setTarget(nCopyPasteReset::eTarget target);

    Q_INVOKABLE void connectToUICopyPasteResetManager();
    Q_INVOKABLE void mousePressed();

    // The rules, for the QWidget pages' highlight too.
    static QString GetTargetText(nCopyPasteReset::eTarget target, const cChannel* channel, nCopyPasteReset::eTask task);
    static bool IsTargetValidOnChannel(nCopyPasteReset::eTarget target, nCopyPasteReset::eTask task,
                                       const cChannel* channel);
    // The current user's right to act on the target of the channel; a whole channel's processing
    // needs the right of every block it holds, as the surface asks when it pastes or resets.
    static bool UserHasPermissionForTarget(const cChannel* channel, nCopyPasteReset::eTarget target);
    static bool TargetMatches(nCopyPasteReset::eTarget target, nCopyPasteReset::eTarget copied);
    static bool HasMixProcessing(sChannelStripKey key);

public slots:
    void HighlightIfMatchingTargetAndChannel(nCopyPasteReset::eTarget Target, sChannelStripKey Channel);
    void Update();

signals:
    void visibleChanged();
    void channelChanged();
    void targetChanged();
    void pendingTaskChanged();

private:
    QString EntryText(nCopyPasteReset::eTarget target, nCopyPasteReset::eTask task) const;
    bool ShowFor(nCopyPasteReset::eTask task, nCopyPasteReset::eTarget taskTarget) const;
    void RefreshEntries();
    void Highlight(bool on);
    void SetVisible(bool visible);
    static void ShowPermissionDenied();

    QPointer<cChannel> mChannel;
    bool mVisible = false;
    nCopyPasteReset::eTarget mTarget = nCopyPasteReset::NO_TARGET;
    nCopyPasteReset::eTarget mTaskTarget = nCopyPasteReset::NO_TARGET;
    nCopyPasteReset::eTask mPendingTask = nCopyPasteReset::NO_TASK;
    bool mPressed = false;
    QQmlObjectListModel<cTargetInfo>* mInfoModel;
    // The holder deletes it at an unload; this then stays as it was until connected again.
    QPointer<cUICopyPasteResetManager> mManager;
};
