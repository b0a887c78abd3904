#pragma once

// The touch screen's side of copy, paste and reset: it mirrors the surface
// switch interpreter's pending task, tells the highlight widgets and the QML
// highlight back ends which targets to offer and how to draw them, turns a
// touch on a target into a copy, paste or reset request for the surface's
// copy/paste/reset manager, and shows the outcome as a status text and a
// notification. Net object "UI Copy Paste Reset Status" of 6 parameters.
// Threads: messages and ticks on the message thread; TargetClicked,
// ConnectCPRHighlightWidget and the getters on the GUI thread. The command
// mutex guards only the queue and its flag; the tick only tries it, so the
// message thread never waits for the GUI thread. Signals reach GUI-thread
// receivers queued. Made by the UI manager holder under the message-poll lock;
// DestroyDrivers under that lock, deleted later on the GUI thread.
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"
#include "Surface/Core/CopyPasteReset/CopyPasteResetTypes.h"

#include <QColor>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <memory>
#include <string>

class cCPRHighlightWidget;
class cJVNetMessage;
class cNotificationPopupProxy;

struct sUICopyPasteResetCommand
{
    nCopyPasteReset::eTask mTask = nCopyPasteReset::NO_TASK;
    nCopyPasteReset::eTarget mTarget = nCopyPasteReset::NO_TARGET;
    sChannelStripKey mChannel;
};

class cUICopyPasteResetManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "UI Copy Paste Reset Status";
    static constexpr const char* kSurfaceManagerName = "Copy Paste Reset Manager";
    static constexpr const char* kSwitchInterpreterName = "Copy Paste Reset Switch Interpreter";
    static constexpr UWORD kNumberOfParameters = 6;
    static constexpr int kNotificationPriority = 3;

    // This manager's parameters.
    static constexpr UWORD STATUS_PARAMETER = 0x1000;
    static constexpr UWORD PENDING_TASK_PARAMETER = 0x1001;
    static constexpr UWORD ACTION_DONE_PARAMETER = 0x1002;
    static constexpr UWORD COPY_PARAMETER = 0x1003;
    static constexpr UWORD PASTE_PARAMETER = 0x1004;
    static constexpr UWORD RESET_PARAMETER = 0x1005;
    static constexpr UWORD kActionDoneLength = 4;
    static constexpr UWORD kCommandLength = 3;

    // The peers' parameters.
    static constexpr UWORD kSurfaceCopyParameter = 0x1000;
    static constexpr UWORD kSurfacePasteParameter = 0x1001;
    static constexpr UWORD kSurfaceResetParameter = 0x1002;
    static constexpr UWORD kSurfaceActionDoneParameter = 0x1003;
    static constexpr UWORD kSurfaceStatusParameter = 0x1004;
    static constexpr UWORD kInterpreterPendingTaskParameter = 0x1017;

    // The caller holds the message-poll lock. The surface prefix comes from the surface discovery
    // object; popups (may be null) outlives the manager.
    explicit cUICopyPasteResetManager(const char* name, cNotificationPopupProxy* popups = nullptr);
    // The same with the surface's prefix given (ends in "/" or is empty).
    cUICopyPasteResetManager(const char* name, cNotificationPopupProxy* popups, const std::string& surfacePrefix);
    ~cUICopyPasteResetManager() override;

    void DestroyDrivers();

    // Any thread; written on the message thread.
    nCopyPasteReset::eTask GetPendingTask() const { return mPendingTask.load(); }
    nCopyPasteReset::eTarget GetMostRecentlyCopiedTarget() const { return mMostRecentlyCopiedTarget.load(); }

    // Queues the command for the next tick; a task outside 1 to 3 or an unknown target is traced
    // and nothing is queued. Any thread.
    void PerformCommand(const sUICopyPasteResetCommand& command);
    // GUI thread: wires the widget to the manager and brings it up to date.
    void ConnectCPRHighlightWidget(cCPRHighlightWidget* widget);
    void UpdateHighlightWidgetsForPendingTask();

    // Message thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    void ActionTick() override;

    static QString GetTargetName(nCopyPasteReset::eTarget target);
    static QString GetTaskNamePast(nCopyPasteReset::eTask task);
    static QString GetTaskNamePresent(nCopyPasteReset::eTask task);
    static QColor GetColourForTask(nCopyPasteReset::eTask task);
    static QString GetIconStyleForTask(nCopyPasteReset::eTask task);
    static QString GetTextForTask(nCopyPasteReset::eTask task);
    // 0x1003 to 0x1005 for copy, paste and reset; 0, with a trace, for any other task.
    static UWORD GetMethodFromTask(nCopyPasteReset::eTask task);
    static bool IsKnownTarget(UBYTE target);

signals:
    void StatusStringChanged(QString);
    void TaskPendingChanged(nCopyPasteReset::eTask);
    void UpdateWidgetColour(QColor Colour);
    void UpdateWidgetIcon(QString GraphicsFactoryIconString);
    void UpdateWidgetText(QString Text);
    void MostRecentCopiedTarget(nCopyPasteReset::eTarget);
    void CurrentActiveTarget(nCopyPasteReset::eTarget, sChannelStripKey);
    void CPRHighlightWidgetsVisible(bool Visible, nCopyPasteReset::eTask PendingTask);

public slots:
    // GUI thread: nothing while no task is pending.
    void TargetClicked(nCopyPasteReset::eTarget target, sChannelStripKey channel);

protected:
    // Protected so that a test can hold it and see a tick leave the commands for later.
    QMutex mCommandMutex;

private:
    typedef void (cUICopyPasteResetManager::*tHandler)(const cJVNetMessage& message);
    struct sHandler
    {
        UWORD mMethod;
        UWORD mLength;
        tHandler mHandler;
        const char* mWhat;
    };
    static const sHandler kHandlers[];

    void CreateStaticAssignments();
    void SendCommand(const sUICopyPasteResetCommand& command);
    void UpdateStatusString(nCopyPasteReset::eStatus status);
    void ShowNotification(const QString& text);
    void HideNotification();

    void StatusMessage(const cJVNetMessage& message);
    void PendingTaskMessage(const cJVNetMessage& message);
    void ActionDoneMessage(const cJVNetMessage& message);

    std::atomic<bool> mStatusSuppressed{false};
    std::atomic<nCopyPasteReset::eTask> mPendingTask{nCopyPasteReset::NO_TASK};
    std::atomic<nCopyPasteReset::eTarget> mMostRecentlyCopiedTarget{nCopyPasteReset::NO_TARGET};
    // Under the command mutex; the flag is read first without it.
    std::atomic<bool> mCommandsQueued{false};
    std::deque<std::unique_ptr<sUICopyPasteResetCommand>> mCommands;
    cNotificationPopupProxy* mPopups;
    std::string mSurfacePrefix;
};
