/*
 * Runs the editor's application object one run at a time and outlives each run. Requests from the
 * connection page arrive as slots that store the host name, stop the present run, record the kind
 * of the next one and start it. Start brings up the syscall layer and the busy-status objects
 * before the application, and Stop takes them down after it; mStarted keeps the two in step.
 * During a run the application's questions go to the page's back end and the answers come back as
 * calls that move the connection on. The rest keeps the host-name file, the scale factor, and the
 * about and manual boxes.
 */
#include "Editor/ApplicationLauncher.h"

#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/Application.h"
#include "Common/Misc/DataFolderProvisioning.h"
#include "Common/Misc/FileLocations.h"
#include "Common/Misc/Settings.h"
#include "JVNet/Core/NetworkTransport.h"
#include "JVNet/Core/Syscall.h"
#include "Common/ShowRecallActivationManager.h"
#include "Common/SystemBusyStatusManager.h"
#include "JVNet/Core/SystemBuilderZentrel.h"
#include "JVNet/Core/SystemBusyStatusNode.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <cmath>
#include <cstring>
#include <utility>

// main sets it first thing; a program that runs the editor without it (a test) counts from the time
// the library was loaded, not from 1970.
qint64 gApplicationStartTime = QDateTime::currentMSecsSinceEpoch();

namespace
{
// Sets the root context property that cApplication::timerEvent clears when it releases the
// interface.
void SetInhibit(bool inhibit)
{
    cQMLEngineManager::Instance()->SetRootContextProperty("_inhibit", inhibit);
}
} // namespace

cApplicationLauncher::cApplicationLauncher(QWidget* mainWidget, double scaleFactor, QObject* parent)
    : QObject(parent), mConnectionFormBackend(nullptr), mMaxScaleFactor(MaximumScaleFactorFor(scaleFactor)),
      mMainWidget(mainWidget)
{
    // Comes first, so that the data folder has been seen to before the back end and the managers
    // below are created.
    CheckDataDirAndCreate();
    mConnectionFormBackend = new cConnectionFormBackend(this);
    // These connections are made once and last as long as the launcher, unlike those of
    // WireApplication, which are made anew for each run.
    connect(mConnectionFormBackend, &cConnectionFormBackend::connectToRemoteUnitSignal, this,
            &cApplicationLauncher::connectToRemoteUnitSlot);
    connect(mConnectionFormBackend, &cConnectionFormBackend::runOfflineSignal, this,
            &cApplicationLauncher::runOfflineSlot);
    connect(mConnectionFormBackend, &cConnectionFormBackend::disconnectFromRemoteUnitSignal, this,
            &cApplicationLauncher::disconnectFromRemoteUnitSlot);
    connect(this, &cApplicationLauncher::actionDisconnectTriggered, this,
            [] { DEBUG_TRACE("actionDisconnectTriggered"); });
    connect(this, &cApplicationLauncher::actionSelectUSBDriveTriggered, this,
            [] { DEBUG_TRACE("actionSelectUSBDriveTriggered"); });
    // Stop does not delete the holder, so it carries over from run to run. cApplication looks it
    // up when its enquiry completes and needs it to ask for the login.
    cUIManagerHolder::CreateInstance();
    cApplication::SetScreenScalingFactor();
}

cApplicationLauncher::~cApplicationLauncher() = default;

// Rounds up to one decimal: 1.25 gives 12.5, then 13, then 1.3. The small subtraction absorbs
// rounding errors: a product of 11.0000000000002 stays 11 and gives 1.1, where a bare ceil would
// give 1.2.
double cApplicationLauncher::MaximumScaleFactorFor(double scaleFactor)
{
    // To the next tenth; a value a hair above a tenth (0.9998 → 1.0) is that tenth.
    return std::ceil(scaleFactor * 10.0 - 1e-9) / 10.0;
}

cApplication* cApplicationLauncher::application() const
{
    return cApplication::Instance();
}

double cApplicationLauncher::scaleFactor() const
{
    return gScaleFactor;
}

// ---------------------------------------------------------------- data folder

void cApplicationLauncher::CheckDataDirAndCreate()
{
    ProvisionDataFolder();
}

// ---------------------------------------------------------------- the page's requests

void cApplicationLauncher::DisconnectCurrentHost()
{
    // Outside a started run the table is not even looked up. Callers must come here before
    // SetHostName, since mSurfaceHostName still has to name the host being left.
    cNetworkConnection* const table = mRunRequested && mStarted ? cNetworkConnection::Instance() : nullptr;
    if (table != nullptr && table->GetNumberOfConnections() > 0)
    {
        table->DisconnectFromHost(mSurfaceHostName);
    }
}

void cApplicationLauncher::SetHostName(const QByteArray& name)
{
    // At most 16 bytes; always terminated.
    const int length = std::min(int(name.size()), kHostNameLength);
    // A 20-byte name keeps its first 16 bytes and gets its terminator at index 16, so the buffer
    // needs room for 17.
    memcpy(mSurfaceHostName, name.constData(), size_t(length));
    mSurfaceHostName[length] = '\0';
}

void cApplicationLauncher::connectToRemoteUnitSlot(QString hostName, bool noLocalObjects)
{
    // The order matters: the old host is disconnected under its old name, then the new name
    // replaces it in memory and on disk, and then the old run is stopped, because Start returns at
    // once while mStarted is set.
    DisconnectCurrentHost();
    SetHostName(hostName.toLocal8Bit());
    WriteSurfaceHostNameToFile();
    if (mStarted)
    {
        Stop();
    }
    // Set after Stop and before Start, which reads all three to decide whether and how to run.
    mRunRequested = true;
    mOffline = false;
    mLocalObjects = noLocalObjects ? DISABLE_LOCAL_OBJECTS : ENABLE_LOCAL_OBJECTS;
    Start();
}

void cApplicationLauncher::runOfflineSlot(eUnitType unitType)
{
    // Start takes no unit type; it reads it back from the settings, so it has to be stored before
    // Start is called.
    nSettings::WriteConsoleID(int(unitType));
    DisconnectCurrentHost();
    SetHostName(QByteArray());
    WriteSurfaceHostNameToFile();
    if (mStarted)
    {
        Stop();
    }
    mRunRequested = true;
    mOffline = true;
    mLocalObjects = ENABLE_LOCAL_OBJECTS;
    Start();
}

void cApplicationLauncher::disconnectFromRemoteUnitSlot()
{
    // Goes the way of the other two slots but ends without a start. With mRunRequested cleared, a
    // later call of Start does nothing until a new request sets it.
    DisconnectCurrentHost();
    SetHostName(QByteArray());
    WriteSurfaceHostNameToFile();
    if (mStarted)
    {
        Stop();
    }
    mRunRequested = false;
    mOffline = false;
    mLocalObjects = DISABLE_LOCAL_OBJECTS;
}

// Leaves the host name and its file alone, so a restart goes to the same host as before. With run
// false it stops the present run and merely records the other two values.
void cApplicationLauncher::RequestApplicationRestart(bool run, bool offline, eEnableLocalObjects localObjects)
{
    if (mStarted)
    {
        Stop();
    }
    mRunRequested = run;
    mOffline = offline;
    mLocalObjects = localObjects;
    if (run)
    {
        Start();
    }
}

// ---------------------------------------------------------------- start and stop

void cApplicationLauncher::Start()
{
    if (!mRunRequested || mStarted)
    {
        return;
    }
    // Set before any of the work, so that a call of Start made from within this one returns at the
    // top.
    mStarted = true;
    const qint64 start = QDateTime::currentMSecsSinceEpoch();

    cNetworkConnection::AllowInstanceOf(true);
    // Installed just for the duration of InitialiseSyscall and withdrawn right after it.
    SetNetworkInitialiser(&NetworkConnectionInitialiser);
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, false);
    SetNetworkInitialiser(nullptr);
    {
        cSyscallMessagesPollLocker pollLock;
        // The busy-status manager comes first because the recall manager is handed it. Stop
        // deletes the recall manager before it for the same reason.
        mBusyStatusManager = new cSystemBusyStatusManager();
        gSystemBusyStatusNode = new cSystemBusyStatusNode(SYSTEM_BUSY_DEVICE_EDITOR);
        SetSystemBuilder(new cSystemBuilderZentrel(nullptr));
        mShowRecallActivationManager = new cShowRecallActivationManager(mBusyStatusManager);
    }
    if (cNetworkConnection* const table = cNetworkConnection::Instance())
    {
        // Paired with UninitialiseLostComms in Stop.
        table->InitialiseLostComms();
    }
    cApplication::CreateInstance(mSurfaceHostName, mMainWidget);
    cApplication* const application = cApplication::Instance();
    // Receivers get the application while it exists but has not started, so they can attach to it
    // before its first signals.
    emit applicationChanged(true);
    // Has to precede StartApplication; a prompt or a change of connection emitted earlier would
    // reach nobody.
    WireApplication(application);

    // 1 when missing, 0 when the stored value is no number.
    application->StartApplication(mOffline, mLocalObjects, eUnitType(nSettings::ReadConsoleID()));
    ApplicationStarted(start);
}

// Closes the circle of questions and answers: the login prompt leads to userLoggedIn, which asks
// about show recall, whose answer leads to continueConnection. Qt drops these connections when
// Stop deletes the application, so the next run's wiring does not double them.
void cApplicationLauncher::WireApplication(cApplication* application)
{
    connect(application, &cApplication::connectedChanged, this, &cApplicationLauncher::OnConnectedChanged);
    connect(application, &cApplication::safeShutdownSignal, this, &cApplicationLauncher::safeShutdownTriggered);
    // The page's answers to the application's questions.
    connect(application, &cApplication::promptForUserLogin, mConnectionFormBackend,
            &cConnectionFormBackend::answerLoginPrompt);
    connect(mConnectionFormBackend, &cConnectionFormBackend::userLoginAccepted, application,
            &cApplication::userLoggedIn);
    connect(application, &cApplication::promptForShowRecall, mConnectionFormBackend,
            &cConnectionFormBackend::answerShowRecallPrompt);
    // The application is the context object, so the lambda cannot run after it is gone. It fills
    // the arguments that continueConnection ignores.
    connect(mConnectionFormBackend, &cConnectionFormBackend::continueConnectionRequested, application,
            [application](bool recallShow) { application->continueConnection(recallShow, nullptr, false, false); });
}

void cApplicationLauncher::ApplicationStarted(qint64 startMilliseconds)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The first figure counts from the program's start, the second from the entry into Start. With
    // the program started at 10000, Start entered at 12500 and now at 13000, they read 3000 and
    // 500. On a later run the first includes the time of the earlier ones.
    DEBUG_TRACE("Booted in: %lld ms", static_cast<long long>(now - gApplicationStartTime));
    DEBUG_TRACE("Booted");
    DEBUG_DIAGNOSTIC_TRACE("System Started");
    // Stop switches this off again as its first step.
    SyscallSetStartTicks(true);
    DEBUG_TRACE("Booted in: %lld ms", static_cast<long long>(now - startMilliseconds));
    DEBUG_TRACE("Booted");
}

void cApplicationLauncher::OnConnectedChanged(bool connected)
{
    if (connected)
    {
        return;
    }
    // The pages are inhibited before lostComms goes out and stay so until a later run releases its
    // interface.
    SetInhibit(true);
    emit lostComms();
    // After the current event: the application is still emitting. Only the run that was lost is
    // stopped; a run started meanwhile is left alone.
    QPointer<cApplication> lost(cApplication::Instance());
    // The QPointer turns null when the application is deleted, so a new one that happens to get
    // the same address is not mistaken for the lost one. The comparison with Instance covers a
    // lost application that is no longer the current one.
    QTimer::singleShot(0, this, [this, lost] {
        if (mStarted && !lost.isNull() && lost.data() == cApplication::Instance())
        {
            Stop();
        }
    });
}

void cApplicationLauncher::Stop()
{
    if (!mStarted)
    {
        return;
    }
    // Teardown begins with the ticks, then stops the application and waits for the syscall thread,
    // so that nothing below is deleted while that thread still runs.
    SyscallSetStartTicks(false);
    cApplication* const running = cApplication::Instance();
    if (running != nullptr)
    {
        running->StopApplication();
        running->QuitSyscallAndWait();
    }
    // The discovery objects' connection attempts run on threads of their own inside the connection
    // table: they are aborted and awaited before the table goes.
    cSurfaceDiscovery::DeleteInstance();
    cDiscovery::DeleteInstance();
    if (cNetworkConnection* const table = cNetworkConnection::Instance())
    {
        table->UninitialiseLostComms();
        cNetworkConnection::DeleteInstance();
        // Carries out pending deleteLater requests now, while the application and the syscall
        // layer still exist, instead of leaving them for the event loop after both have gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    cApplication* application = nullptr;
    {
        // The pointer is cleared under the mutex but the object is deleted outside it. Whoever
        // asks for the instance meanwhile gets null, and the destructor does not run with the
        // mutex held.
        QMutexLocker guard(&cApplication::SingletonMutex);
        application = std::exchange(cApplication::Application, nullptr);
    }
    delete application;
    // The old application is already deleted here, so receivers must drop their pointers without
    // using them.
    emit applicationChanged(false);
    {
        cSyscallMessagesPollLocker pollLock;
        delete std::exchange(gSystemBusyStatusNode, nullptr);
        delete std::exchange(mShowRecallActivationManager, nullptr);
        delete std::exchange(mBusyStatusManager, nullptr);
    }
    // Follows the last block that takes the message-poll lock, as the layer has to be up for it.
    UninitialiseSyscall();
    // The editor outlives its runs: a power-down asked for on the unconnected form, with no desk to
    // act on, ends with its run, and the next run's widget forms are placed again.
    if (cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance())
    {
        legacy->SetShuttingDown(false);
    }
    // Cleared last, so a Start called during the teardown returns without doing anything.
    mStarted = false;
}

// ---------------------------------------------------------------- host-name file

void cApplicationLauncher::WriteSurfaceHostNameToFile()
{
    const QString path = cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE);
    // Makes the folder if it is missing. Should that fail, the open below fails too and is traced;
    // the name in memory remains in force.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", path.toLocal8Bit().constData());
        return;
    }
    // Writes up to the terminator and no line end. Truncation at opening removes the rest of a
    // longer earlier name.
    file.write(mSurfaceHostName, qint64(strlen(mSurfaceHostName)));
    file.flush();
    file.close();
}

void cApplicationLauncher::ReadSurfaceNameFromFile()
{
    const QString path = cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", path.toLocal8Bit().constData());
        // The name set before the call stays in force, which LoadSurfaceHostName relies on for its
        // default.
        return;
    }
    // Takes the first line alone. Text mode has already turned a CR LF into LF, so cutting one
    // character is enough: "desk1" and its line end, six bytes, become five.
    QByteArray line = file.readLine();
    if (line.endsWith('\n'))
    {
        line.chop(1);
    }
    SetHostName(line);
}

void cApplicationLauncher::LoadSurfaceHostName()
{
    // The loopback address is the default. It stands when the file exists but cannot be opened,
    // and is written out when there is no file, so the next load finds one.
    SetHostName(kLoopbackAddress);
    if (QFileInfo::exists(cFileLocations::SurfaceHostNameFilePath(OSTRAND_APP_TYPE)))
    {
        ReadSurfaceNameFromFile();
    }
    else
    {
        WriteSurfaceHostNameToFile();
    }
}

void cApplicationLauncher::SetTargetSurfaceHostName(const char* name)
{
    // A null name is taken as empty. No run is stopped or started here.
    SetHostName(QByteArray(name != nullptr ? name : ""));
    WriteSurfaceHostNameToFile();
}

// ---------------------------------------------------------------- scale factor

void cApplicationLauncher::setScaleFactor(double scaleFactor)
{
    // Setting the value already in force is ignored, so a receiver of scaleFactorChanged that
    // writes the same factor back does not start a loop.
    if (qFuzzyCompare(scaleFactor, gScaleFactor))
    {
        return;
    }
    gScaleFactor = scaleFactor;
    QHighDpiScaling::setGlobalFactor(qreal(scaleFactor));
    emit scaleFactorChanged();
}

void cApplicationLauncher::refreshAfterResize()
{
    if (mMainWidget == nullptr)
    {
        return;
    }
    SetInhibit(true);
    const QSize size = mMainWidget->size();
    // Resizing to the present size would change nothing, so the widget goes one percent smaller
    // and back to force a new layout: 1000 by 800 becomes 990 by 792 and then 1000 by 800 again.
    // The pages are inhibited meanwhile.
    mMainWidget->resize(int(std::lround(size.width() * 0.99)), int(std::lround(size.height() * 0.99)));
    mMainWidget->resize(size);
    SetInhibit(false);
}

// ---------------------------------------------------------------- about box and manual

QString cApplicationLauncher::AboutTitle()
{
    return QStringLiteral("About ") + QStringLiteral("Tarquel Ostrand");
}

QString cApplicationLauncher::AboutText()
{
    return QStringLiteral("Tarquel Ostrand ") + cApplication::kSoftwareVersion +
           QStringLiteral("\n\n(c) Jorvane. All rights reserved.\nThis program is the property of Jorvane.");
}

void cApplicationLauncher::openAboutDialog()
{
    // Not modal: the event loop, and with it the running system, goes on while it is open.
    QMessageBox* const box = new QMessageBox(QMessageBox::Information, AboutTitle(), AboutText(), QMessageBox::Ok);
    box->setObjectName(QStringLiteral("AboutBox"));
    // The box has no parent and nobody keeps its pointer, so closing it is what frees it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void cApplicationLauncher::openHelpManual()
{
    const QString path = cFileLocations::EditorHelpManual();
    const QUrl url(QStringLiteral("file:///") + path);
    // Tests the path as the URL yields it, so the file checked is the one that would be opened.
    if (QFileInfo::exists(url.toLocalFile()))
    {
        QDesktopServices::openUrl(url);
        return;
    }
    // Shown without waiting for an answer, as the about box is, and freed on closing.
    QMessageBox* const box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"),
                                             QStringLiteral("Help file does not exist") + path, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("HelpManualMissing"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}
