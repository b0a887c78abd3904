/*
 * Carries a touch on a highlighted target to the surface and keeps the highlight widgets in step
 * with the pending task. A click becomes a command holding the task pending at that moment;
 * PerformCommand checks and queues it, and ActionTick later drains the queue and sends each
 * command over the links made in the constructor. What the surface reports back reaches the
 * handlers through EntrypointMessage, and they use the status, notification and widget helpers
 * here. The static lookups turn task and target values into names, colours and icons, giving an
 * empty or transparent result for values outside their range.
 */
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "QtGUIComponents/ColourPalette.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"

#include <QMetaType>

namespace
{
constexpr const char* kDisambiguation = "Copy/Paste/Reset";
// The tasks' highlight colours, translucent, among the graphics factory's.
constexpr int kCopyColour = 40;
constexpr int kPasteColour = 41;
constexpr int kResetColour = 42;

// Must run before the first signal that crosses threads, because Qt can only queue arguments whose
// types are registered. The constructor therefore calls it before it queues any link.
void RegisterTypes()
{
    // The initialiser of a local static runs once per process, so further managers skip the
    // registration.
    static const bool registered = [] {
        // Queued signals to the GUI thread carry these.
        qRegisterMetaType<nCopyPasteReset::eTask>("nCopyPasteReset::eTask");
        qRegisterMetaType<nCopyPasteReset::eTarget>("nCopyPasteReset::eTarget");
        qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
        return true;
    }();
    (void)registered;
}

// Gives the prefix put in front of the peers' names. It is empty when there is no discovery
// object, no surface, or a surface with local objects enabled; the links then use the bare names.
std::string DiscoveredSurfacePrefix()
{
    cSurfaceDiscovery* const discovery = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        discovery != nullptr ? discovery->GetSurfaceDiscoveryObject() : nullptr;
    if (surface == nullptr || surface->GetEnableLocalObjects() == ENABLE_LOCAL_OBJECTS)
    {
        return std::string();
    }
    return surface->GetHostPrefix();
}

// Takes a UBYTE so that a value can be tested whether or not it is a valid enumerator. NO_TASK
// fails the test, since it asks for nothing to be done.
bool IsCommandTask(UBYTE task)
{
    return task >= nCopyPasteReset::COPY_TASK && task <= nCopyPasteReset::RESET_TASK;
}
} // namespace

cUICopyPasteResetManager::cUICopyPasteResetManager(const char* name, cNotificationPopupProxy* popups)
    : cUICopyPasteResetManager(name, popups, DiscoveredSurfacePrefix())
{
}

// The delegating constructor above ends up here as well, so both ways of making a manager register
// the types and queue the same six links.
cUICopyPasteResetManager::cUICopyPasteResetManager(const char* name, cNotificationPopupProxy* popups,
                                                   const std::string& surfacePrefix)
    : QObject(nullptr), cNetObject(name, kNumberOfParameters, true, false), mPopups(popups),
      mSurfacePrefix(surfacePrefix)
{
    RegisterTypes();
    CreateStaticAssignments();
}

cUICopyPasteResetManager::~cUICopyPasteResetManager()
{
    // DestroyDrivers may already have unregistered the object, so the destructor only does it when
    // that call was not made.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cUICopyPasteResetManager::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Queues three links in and three out. The two ends number their parameters differently: the
// surface manager's status leaves it as 0x1004 and arrives here as 0x1000, while our copy request
// leaves as 0x1003 and arrives there as 0x1000. A change to either set of constants must keep
// these pairs matched.
void cUICopyPasteResetManager::CreateStaticAssignments()
{
    const std::string manager = mSurfacePrefix + kSurfaceManagerName;
    const std::string interpreter = mSurfacePrefix + kSwitchInterpreterName;
    const char* const own = GetName();
    cAudioDriver::QueueLinkCommand(manager.c_str(), kSurfaceStatusParameter, own, STATUS_PARAMETER, false, false,
                                   false);
    cAudioDriver::QueueLinkCommand(interpreter.c_str(), kInterpreterPendingTaskParameter, own, PENDING_TASK_PARAMETER,
                                   false, false, false);
    cAudioDriver::QueueLinkCommand(manager.c_str(), kSurfaceActionDoneParameter, own, ACTION_DONE_PARAMETER, false,
                                   false, false);
    cAudioDriver::QueueLinkCommand(own, COPY_PARAMETER, manager.c_str(), kSurfaceCopyParameter, false, false, false);
    cAudioDriver::QueueLinkCommand(own, PASTE_PARAMETER, manager.c_str(), kSurfacePasteParameter, false, false, false);
    cAudioDriver::QueueLinkCommand(own, RESET_PARAMETER, manager.c_str(), kSurfaceResetParameter, false, false, false);
}

void cUICopyPasteResetManager::TargetClicked(nCopyPasteReset::eTarget target, sChannelStripKey channel)
{
    // Read once, so the task that was tested is the task that is queued. If the pending task
    // changes before the next tick, the command still carries the one the user saw when touching.
    const nCopyPasteReset::eTask task = mPendingTask.load();
    if (task == nCopyPasteReset::NO_TASK)
    {
        return;
    }
    PerformCommand(sUICopyPasteResetCommand{task, target, channel});
}

void cUICopyPasteResetManager::PerformCommand(const sUICopyPasteResetCommand& command)
{
    if (!IsCommandTask(command.mTask))
    {
        DEBUG_ERR_TRACE("%d is not a valid task", int(command.mTask));
        return;
    }
    if (!IsKnownTarget(command.mTarget))
    {
        DEBUG_ERR_TRACE("Unknown target %d", int(command.mTarget));
        return;
    }
    // Allocated before the lock is taken, which keeps the time the mutex is held down to the
    // append; a tick that meets the held mutex has to put its work off.
    auto copy = std::make_unique<sUICopyPasteResetCommand>(command);
    QMutexLocker lock(&mCommandMutex);
    mCommands.push_back(std::move(copy));
    // Set after the append and still under the lock, so a tick that sees the flag and gets the
    // mutex finds the command in the queue.
    mCommandsQueued.store(true);
}

void cUICopyPasteResetManager::ActionTick()
{
    // The flag spares an idle tick the mutex. When tryLock fails the flag stays set, so the
    // commands are neither lost nor reordered, only sent on a later tick.
    if (!mCommandsQueued.load() || !mCommandMutex.tryLock())
    {
        return;
    }
    // Taken out under the lock, which the GUI thread only holds to append, and sent after it: the
    // send announces each command, and no signal goes out under the lock.
    decltype(mCommands) commands;
    commands.swap(mCommands);
    // Cleared before the unlock: a command appended afterwards sets the flag again. Clearing it
    // after the unlock could wipe out that new mark and leave the command waiting until another
    // one was queued.
    mCommandsQueued.store(false);
    mCommandMutex.unlock();
    for (const std::unique_ptr<sUICopyPasteResetCommand>& command : commands)
    {
        SendCommand(*command);
    }
}

// Builds the three-byte request: target, strip type, number within the type. A reset of target 21
// on strip type 2, number 5, goes out as method 0x1005 with the bytes 21, 2, 5. The link on that
// method decides which surface parameter receives it.
void cUICopyPasteResetManager::SendCommand(const sUICopyPasteResetCommand& command)
{
    cJVNetMessage message(kCommandLength);
    message.mConnectionId = kNoConnection;
    message.mDestination = kNoHandle;
    message.mSource = GetHandle();
    message.mMethod = GetMethodFromTask(command.mTask);
    message.SetDataBufferUBYTE(UBYTE(command.mTarget), 0);
    message.SetDataBufferUBYTE(UBYTE(command.mChannel.mChannelStripType), 1);
    message.SetDataBufferUBYTE(command.mChannel.mChannelStripTypeNumber, 2);
    // Method 0 marks a task without a request. PerformCommand has already refused such tasks, so
    // queued commands get past this test.
    if (message.mMethod != 0)
    {
        InformOtherObjects(message);
    }
    // Announced as soon as the request is sent, without waiting for the surface; ActionDoneMessage
    // emits the same signal again when the action is reported done.
    emit CurrentActiveTarget(command.mTarget, command.mChannel);
}

UWORD cUICopyPasteResetManager::GetMethodFromTask(nCopyPasteReset::eTask task)
{
    if (!IsCommandTask(task))
    {
        DEBUG_ERR_TRACE("%d is not a valid task", int(task));
        return 0;
    }
    // Relies on the copy, paste and reset parameters following ACTION_DONE_PARAMETER in task
    // order: copy is 0x1002 + 1 = 0x1003 and reset is 0x1002 + 3 = 0x1005. Renumbering the tasks
    // or these parameters breaks the sum.
    return UWORD(ACTION_DONE_PARAMETER + task);
}

bool cUICopyPasteResetManager::IsKnownTarget(UBYTE target)
{
    // Both ends are excluded: NO_TARGET names nothing and the upper value is a count. Taking a
    // UBYTE lets ActionDoneMessage test a received byte before casting it to the enum.
    return target > nCopyPasteReset::NO_TARGET && target < nCopyPasteReset::NUMBER_OF_COPY_PASTE_RESET_TARGETS;
}

void cUICopyPasteResetManager::ShowNotification(const QString& text)
{
    if (mPopups != nullptr)
    {
        emit mPopups->showMessageSignal(text, kNotificationPriority);
    }
}

void cUICopyPasteResetManager::HideNotification()
{
    if (mPopups != nullptr)
    {
        // Uses the same priority as ShowNotification, so the hide request refers to the messages
        // this manager shows.
        emit mPopups->hideMessageSignal(kNotificationPriority, 0);
    }
}

// Only the three refusals have a text. Any other status leaves it empty and changes neither the
// status string nor the notification.
void cUICopyPasteResetManager::UpdateStatusString(nCopyPasteReset::eStatus status)
{
    QString text;
    switch (status)
    {
    case nCopyPasteReset::CANNOT_COPY_STATUS:
        text = tr("Cannot copy this!");
        break;
    case nCopyPasteReset::CANNOT_PASTE_STATUS:
        text = tr("Cannot paste here!", kDisambiguation);
        break;
    case nCopyPasteReset::CANNOT_RESET_STATUS:
        text = tr("Cannot reset this!", kDisambiguation);
        break;
    default:
        break;
    }
    // Suppression is set while the last reported task is NO_TASK, so a refusal that arrives after
    // the task has ended is not shown.
    if (text.isEmpty() || mStatusSuppressed.load())
    {
        return;
    }
    emit StatusStringChanged(text);
    ShowNotification(text);
}

// Call once per widget: a second call would add a second set of connections, and one touch would
// then queue its command twice.
void cUICopyPasteResetManager::ConnectCPRHighlightWidget(cCPRHighlightWidget* widget)
{
    if (widget == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no widget to connect", GetName());
        return;
    }
    connect(this, &cUICopyPasteResetManager::UpdateWidgetColour, widget, &cHighlightWidget::UpdateColour);
    connect(this, &cUICopyPasteResetManager::UpdateWidgetIcon, widget, &cHighlightWidget::UpdateIcon);
    connect(this, &cUICopyPasteResetManager::UpdateWidgetText, widget, &cHighlightWidget::UpdateText);
    connect(this, &cUICopyPasteResetManager::CPRHighlightWidgetsVisible, widget, &cCPRHighlightWidget::SetVisible);
    connect(this, &cUICopyPasteResetManager::MostRecentCopiedTarget, widget,
            &cCPRHighlightWidget::SetVisibleIfMatchingTarget);
    connect(this, &cUICopyPasteResetManager::CurrentActiveTarget, widget,
            &cCPRHighlightWidget::HighlightIfMatchingTargetAndChannel);
    connect(widget, &cCPRHighlightWidget::MousePressed, this, &cUICopyPasteResetManager::TargetClicked);
    // Tested after the connections are made, so a task change on the message thread around this
    // point still reaches the widget by signal. With the test first, a change between the two
    // would be missed.
    if (mPendingTask.load() == nCopyPasteReset::NO_TASK)
    {
        widget->hide();
    }
    else
    {
        // The signals go to every connected widget, not just the new one; the others simply
        // receive their current state again.
        UpdateHighlightWidgetsForPendingTask();
    }
}

void cUICopyPasteResetManager::UpdateHighlightWidgetsForPendingTask()
{
    // One read serves all the signals below, so visibility, colour, icon and text describe the
    // same task even if another arrives meanwhile.
    const nCopyPasteReset::eTask task = mPendingTask.load();
    if (task >= nCopyPasteReset::NUMBER_OF_TASKS)
    {
        DEBUG_ERR_TRACE("Unknown nCopyPasteReset::eTask!");
        return;
    }
    emit CPRHighlightWidgetsVisible(task != nCopyPasteReset::NO_TASK, task);
    // Pasting depends on what was copied, so the copied target follows the general visibility
    // signal. It is NO_TARGET until a copy has been reported done.
    if (task == nCopyPasteReset::PASTE_TASK)
    {
        emit MostRecentCopiedTarget(mMostRecentlyCopiedTarget.load());
    }
    emit UpdateWidgetColour(GetColourForTask(task));
    emit UpdateWidgetIcon(GetIconStyleForTask(task));
    emit UpdateWidgetText(GetTextForTask(task));
}

QString cUICopyPasteResetManager::GetTargetName(nCopyPasteReset::eTarget target)
{
    struct sName
    {
        const char* mSource;
        const char* mDisambiguation;
    };
    // Indexed directly by target value, which is why the first entry is an empty placeholder and
    // why the order must follow the enum. The macro only marks the texts for translation; the
    // lookup happens in the tr call at the end, so a language change takes effect on the next
    // call.
    static const sName kNames[] = {
        {nullptr, nullptr},
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Channel Processing", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Channel Processing", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Channel Processing", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Channel Processing", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Mix Levels", "Copy/Paste/Reset"), // 5
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Mix Levels", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Mix Levels", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Mix Levels", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Mix Levels", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Mix Levels", "Copy/Paste/Reset"), // 10
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "DCA Members", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Ip Direct Out", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Preamp and Trim", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Preamp", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Trim", "Copy/Paste/Reset"), // 15
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Stereo Image", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Preamp Model", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Filter", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "High Pass Filter", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Low Pass Filter", "Copy/Paste/Reset"), // 20
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Gate", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Gate SCF", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "PEQ", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "PEQ LF Gain", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "PEQ LM Gain", "Copy/Paste/Reset"), // 25
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "PEQ HM Gain", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "PEQ HF Gain", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "NEQ", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Compressor", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "FX PEQ", "Copy/Paste/Reset"), // 30
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "FX PEQ LF Gain", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "FX PEQ LM Gain", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "FX PEQ HM Gain", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "FX PEQ HF Gain", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Metering Ballistics", "Reset"), // 35
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Dynamics", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "Dynamics", "Copy/Paste/Reset"),
        QT_TRANSLATE_NOOP3("cUICopyPasteResetManager", "AMM Priority", "Copy/Paste/Reset"),
    };
    // Catches a target added below the bands without a name, but not two names in the wrong order.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == nCopyPasteReset::NEQ12_BAND_1_GAIN_TARGET,
                  "one name per target below the graphic EQ bands");
    if (!IsKnownTarget(target))
    {
        DEBUG_ERR_TRACE("Unknown target %d", int(target));
        return QString();
    }
    // Band targets lie past the end of the table and are numbered from 1. The table has 39
    // entries, so target 39 gives 39 - 39 + 1, "NEQ Band 1", and target 50 would give "NEQ Band
    // 12".
    if (target >= nCopyPasteReset::NEQ12_BAND_1_GAIN_TARGET)
    {
        return tr("NEQ Band %1", kDisambiguation).arg(int(target) - nCopyPasteReset::NEQ12_BAND_1_GAIN_TARGET + 1);
    }
    return tr(kNames[target].mSource, kNames[target].mDisambiguation);
}

QString cUICopyPasteResetManager::GetTaskNamePast(nCopyPasteReset::eTask task)
{
    switch (task)
    {
    case nCopyPasteReset::COPY_TASK:
        return tr("Copied", kDisambiguation);
    case nCopyPasteReset::PASTE_TASK:
        return tr("Pasted", kDisambiguation);
    case nCopyPasteReset::RESET_TASK:
        return tr("Reset", kDisambiguation);
    default:
        return QString();
    }
}

// PendingTaskMessage relies on the empty result for NO_TASK: it leaves the status text empty and
// so hides the notification.
QString cUICopyPasteResetManager::GetTaskNamePresent(nCopyPasteReset::eTask task)
{
    switch (task)
    {
    case nCopyPasteReset::COPY_TASK:
        return tr("Copy", kDisambiguation);
    case nCopyPasteReset::PASTE_TASK:
        return tr("Paste", kDisambiguation);
    case nCopyPasteReset::RESET_TASK:
        return tr("Reset", kDisambiguation);
    default:
        return QString();
    }
}

QColor cUICopyPasteResetManager::GetColourForTask(nCopyPasteReset::eTask task)
{
    switch (task)
    {
    case nCopyPasteReset::COPY_TASK:
        return GraphicsFactoryColour(kCopyColour);
    case nCopyPasteReset::PASTE_TASK:
        return GraphicsFactoryColour(kPasteColour);
    case nCopyPasteReset::RESET_TASK:
        return GraphicsFactoryColour(kResetColour);
    default:
        // With no task the widgets get a transparent colour together with an empty icon name and
        // text, which clears the look of the previous task.
        return QColor(Qt::transparent);
    }
}

QString cUICopyPasteResetManager::GetIconStyleForTask(nCopyPasteReset::eTask task)
{
    switch (task)
    {
    case nCopyPasteReset::COPY_TASK:
        return QStringLiteral("COPY_INDICATOR_ICON");
    case nCopyPasteReset::PASTE_TASK:
        return QStringLiteral("PASTE_INDICATOR_ICON");
    case nCopyPasteReset::RESET_TASK:
        return QStringLiteral("RESET_INDICATOR_ICON");
    default:
        return QString();
    }
}

// Supplies the widgets' text as fixed literals, whereas GetTaskNamePresent passes the same words
// through tr for the status line.
QString cUICopyPasteResetManager::GetTextForTask(nCopyPasteReset::eTask task)
{
    switch (task)
    {
    case nCopyPasteReset::COPY_TASK:
        return QStringLiteral("Copy");
    case nCopyPasteReset::PASTE_TASK:
        return QStringLiteral("Paste");
    case nCopyPasteReset::RESET_TASK:
        return QStringLiteral("Reset");
    default:
        return QString();
    }
}
