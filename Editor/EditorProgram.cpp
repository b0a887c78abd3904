#include "Editor/EditorProgram.h"

#include "Common/EventLogger.h"
#include "Common/Misc/Settings.h"
#include "Common/TouchScreen/UIManagers/ImageManager.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/MainWidget.h"
#include "JVNet/QT/MultiUnitFinder.h"
#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Core/ApplicationUtility.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QSettings>
#include <QSharedMemory>
#include <QSpacerItem>
#include <QStyleHints>
#include <QUrl>
#include <QVBoxLayout>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <algorithm>

// The libraries' QML compiled when they were built (cmake/CompiledQml.cmake); named here, as a static
// library's object is linked only then. Shared libraries hand theirs over as they are loaded.
void OstrandCompiledQml_QtGUIComponents();
void OstrandCompiledQml_TouchScreen();
void OstrandCompiledQml_EditorProgram();

// The root page and the connection tab's images are resources of this library; a static library's
// resources are made known by hand, from outside any namespace.
static void InitialiseResources()
{
    Q_INIT_RESOURCE(editor);
    Q_INIT_RESOURCE(images);
    OstrandCompiledQml_QtGUIComponents();
    OstrandCompiledQml_TouchScreen();
    OstrandCompiledQml_EditorProgram();
}

namespace
{
// The page below the menu bar starts where the bar ends. The bar's height is known only once the
// window lays it out (a hint taken before that may differ by its style's margins), so the page
// follows each height the bar takes.
class cMenuBarHeightFollower : public QObject
{
public:
    explicit cMenuBarHeightFollower(QMenuBar* bar) : QObject(bar) { bar->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
        {
            cQMLEngineManager::Instance()->SetRootContextProperty("_menuBarHeight",
                                                                  static_cast<QWidget*>(watched)->height());
        }
        return false;
    }
};
} // namespace

cEditorProgram::cEditorProgram() = default;

cEditorProgram::~cEditorProgram()
{
    ShutDown();
}

bool cEditorProgram::IsAnotherInstanceRunning(QSharedMemory& guard)
{
    if (guard.attach())
    {
        guard.detach();
    }
    return guard.attach();
}

void cEditorProgram::ApplyScale()
{
    const QScreen* const screen = QGuiApplication::primaryScreen();
    const int height = screen != nullptr ? screen->availableGeometry().height() : 1080;
    const double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    mScale = nEditorMain::DecideScale(height, ratio);
    gScaleFactor = mScale.mScaleFactor;
    cScreenScaling::SetPixelDensity(ratio);
    // Qt scales the drawing and the fonts itself in its own mode; otherwise the program draws at its factor.
    if (mScale.mQtScaling)
    {
        QHighDpiScaling::setGlobalFactor(qreal(gScaleFactor));
        InitGraphicsGlobals(1.0f);
    }
    else
    {
        cScreenScaling::SetScalingFactor(gScaleFactor);
        InitGraphicsGlobals(float(gScaleFactor));
    }
    // Qt's scaling would draw the application's font larger by the factor, which this undoes. In the
    // own mode nothing enlarges it, and the pages draw it at the factor with the rest of their
    // drawing: divided as well, it would stand 1/factor times too large beside everything it labels.
    // From the platform's font, so that a second start in the process does not divide it again.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (mScale.mQtScaling && font.pointSize() > 0)
    {
        font.setPointSizeF(double(font.pointSize()) / gScaleFactor);
    }
    // At a size between whole pixels Qt Quick elides a control's word once it changes ("Out" to
    // "In" drew a blank button, "Off" to "On" "..."): its label is sized to the word's measured
    // width, which falls a fraction short of the laid-out word. The nearest whole pixel size keeps
    // every control without a font of its own whole.
    font.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    QApplication::setFont(font);
    cQQuickWidgetWithOwnContext::ReloadScreenScaling();
}

void cEditorProgram::CreateUnitFinder()
{
    gMultiUnitFinder = new cMultiUnitFinder(nullptr);
    mUnitFinder = gMultiUnitFinder;
    for (const char* name : nEditorMain::kDiscoveryNames)
    {
        gMultiUnitFinder->StartFindingUnits(QString::fromLatin1(name), true);
    }
}

void cEditorProgram::CreateMainWindow()
{
    // The window's scene renders on this thread, between its events, as a QQuickWidget's did: the
    // pages' back ends and their scene-graph items were written for that, and the frame's cost is
    // then this thread's to measure. Unless the user asks for another render loop.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
    {
        qputenv("QSG_RENDER_LOOP", "basic");
    }
    // The console's screens are touch screens: no control shows a pointer passing over it, so the
    // controls ask for no hover events, and the window does not walk its whole scene for their
    // hover targets at each frame after the scene changed under the pointer.
    QGuiApplication::styleHints()->setUseHoverEffects(false);
    // The widgets over the window's scene become native windows one by one as they are first shown
    // (cMainWidget), not all of the window's children whenever one does.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    mWindow = std::make_unique<cMainWidget>();
    mWindow->setMinimumSize(mScale.mMinimumWidth, mScale.mMinimumHeight);
    mWindow->setAttribute(Qt::WA_AcceptTouchEvents);
    qmlRegisterUncreatableType<cApplicationLauncher>("Trelon.Editor", 1, 0, "ApplicationLauncher",
                                                     "cApplicationLauncher");
    mLauncher = new cApplicationLauncher(mWindow.get(), gScaleFactor, nullptr);
    QQmlEngine::setObjectOwnership(mLauncher, QQmlEngine::CppOwnership);
    cMainWidget* const window = mWindow.get();
    QObject::connect(window, &cMainWidget::closeRequest, mLauncher, &cApplicationLauncher::actionQuitTriggered);
    QObject::connect(window, &cMainWidget::closeRequest, window, [window] {
        window->raise();
        window->activateWindow();
        window->show();
    });
    mMenuBar = nEditorMain::BuildMenuBar(*window, *mLauncher);
    QVBoxLayout* const layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mMenuBar);
    layout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Expanding));

    cQMLEngineManager* const engine = cQMLEngineManager::Instance();
    engine->SetRootContextProperty("_menuBarHeight", mMenuBar->sizeHint().height());
    new cMenuBarHeightFollower(mMenuBar);
    engine->SetRootContextProperty("_applicationLauncher", QVariant::fromValue<QObject*>(mLauncher));
    engine->SetRootContextProperty("_inhibit", true);
    // The pages reach the holder as the singleton UI of "UIManager" 1.0.
    cUIManagerHolder::RegisterQmlSingleton();
    // The QWidget forms the pages host lie over the QML scene, in the window's coordinates.
    if (cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance())
    {
        legacy->SetParentWidget(window);
    }
    window->setSource(QUrl(QStringLiteral("qrc:/Editor/main.qml")));
    window->show();
}

void cEditorProgram::Start()
{
    if (mStarted)
    {
        return;
    }
    mStarted = true;
    InitialiseResources();
    ApplyScale();
    nEditorMain::RegisterMetaTypes();
    // Returns once the logger thread runs.
    mEventLogger = cEventLoggerController::InitEventLogger();
    nSettings::UseApplicationSettings();
    cApplicationUtility::RegisterFonts();
    CreateUnitFinder();
    CreateMainWindow();
}

void cEditorProgram::ShutDown()
{
    if (!mStarted)
    {
        return;
    }
    mStarted = false;
    // A system still running (quit before its initial enquiry) goes before what it reports to.
    if (mLauncher != nullptr)
    {
        mLauncher->Stop();
    }
    delete mLauncher;
    mLauncher = nullptr;
    delete mUnitFinder;
    mUnitFinder = nullptr;
    gMultiUnitFinder = nullptr;
    // Ends the logger thread once it has handled every event reported so far.
    delete mEventLogger;
    mEventLogger = nullptr;
    UnInitGraphicsGlobals();
    // The event loop has ended: what was released through it goes now, not never.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mWindow.reset();
    mMenuBar = nullptr;
    cUIManagerHolder::DeleteInstance();
    cQMLEngineManager::DeleteInstance();
    cTouchScreenFontManager::Cleanup();
    cImageManager::DeleteInstance();
    cApplicationUtility::UnRegisterFonts();
}
