/*
 * Supplies the steps from which the program's start is put together: heap tuning, graphics
 * singletons, the scale decision, type registration and the menu bar. The menu is driven by two
 * parallel tables, kMenuEntries for what an entry shows and kTriggers for what it does, which
 * BuildMenuBar joins by index. Type registration also installs the help dialog source, which looks
 * up the running application at each call. CallWhenIdle is the general idle timer on which the
 * heap trimming rests.
 */
#include "Editor/EditorMain.h"
#include "QtGUIComponents/HeaderConstants.h"

#include "Common/TouchScreen/UIManagers/ChannelTypes.h"
#include "Common/TouchScreen/UIManagers/FreezeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIRTAControlManager.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/MainWidget.h"
#include "Editor/PageTeardown.h"
#include "Editor/USBDriveSelector.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "Common/CSVImport/CSVImportDefines.h"
#include "Common/CSVImport/ConfigCSVFile.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "QtGUIComponents/Widgets/HelpBubbleDialog.h"
#include "QtGUIComponents/Widgets/HelpBubbleDialogSource.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "TouchScreen/Forms/Setup/IPCtlrDefines.h"

#include "JVNet/Core/Syscall.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif


void InitGraphicsGlobals(float scale)
{
    // In the widget library's order, with the touch-screen fonts as the chain's next link right after
    // the fonts below them, and the channel types and controller definitions after the identity.
    InitWidgetGraphicsGlobals(scale, [scale](eGraphicsStartStep step) {
        if (step == eGraphicsStartStep::FONTS)
        {
            cTouchScreenFontManager::Init(scale);
        }
        else if (step == eGraphicsStartStep::IDENTITY)
        {
            // These outlive a shut-down; a second start keeps them.
            if (gChannelTypes == nullptr)
            {
                gChannelTypes = new cChannelTypes();
            }
            if (gIPCtlrDefines == nullptr)
            {
                gIPCtlrDefines = new cIPCtlrDefines();
            }
        }
    });
}

void UnInitGraphicsGlobals()
{
    UnInitWidgetGraphicsGlobals();
}

namespace nEditorMain
{
void LimitTheHeap()
{
#if defined(__GLIBC__)
    // Each thread that allocates would get an arena of its own, up to eight a core, and each keeps
    // the free pages its blocks leave: the program runs some seventy threads, of which only the GUI,
    // the syscall and the rendering threads allocate much.
    constexpr int kArenas = 2;
    // Left to itself the threshold rises to the largest mapped block yet freed (a page's picture, a
    // layer's texture): blocks up to that size are then cut from an arena, and the holes they leave
    // there stay resident. Blocks from this size on are mapped and unmapped on their own.
    constexpr int kOwnMappingBytes = 1024 * 1024;
    mallopt(M_ARENA_MAX, kArenas);
    // Setting the threshold at all also switches off the C library's own adjustment of it, which
    // is what keeps it from rising. With 1048576 bytes, a 4 MB picture gets its own mapping and a
    // 100 KB block still comes from an arena.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

void TrimTheHeapWhenIdle(QQuickWindow& window)
{
#if defined(__GLIBC__)
    // The zero asks for no spare room to be kept at the top of the heap.
    CallWhenIdle(window, [] { malloc_trim(0); });
#else
    (void)window;
#endif
}

void CallWhenIdle(QQuickWindow& window, std::function<void()> action)
{
    // As the window's child, the timer is destroyed with it, and the connections and the stored
    // action go too.
    QTimer* const idle = new QTimer(&window);
    idle->setSingleShot(true);
    idle->setInterval(kIdleMilliseconds);
    // Each frame puts the call off again; a frame swapped on a rendering thread of its own reaches the
    // timer queued.
    QObject::connect(&window, &QQuickWindow::frameSwapped, idle, qOverload<>(&QTimer::start));
    // The timer is not started here, so nothing runs before the first frame. Each start call
    // restarts a timer that is already running: with frames at 0, 16 and 32 ms the action runs
    // once, at about 532 ms, and then not again until another frame is swapped. Using the timer as
    // the context makes the action run in the timer's thread.
    QObject::connect(idle, &QTimer::timeout, idle, std::move(action));
}

namespace
{
// The smallest window size at a scale factor of 1; DecideScale shrinks both values when the
// program does its own scaling.
constexpr int kMinimumWidth = 2404;
constexpr int kMinimumHeight = 1530;

using tTrigger = void (*)(cApplicationLauncher&, cMainWidget&, bool checked);

// The action each entry of kMenuEntries calls, in the same order.
const tTrigger kTriggers[] = {
    [](cApplicationLauncher& l, cMainWidget&, bool checked) { emit l.actionManageShowsToggled(checked); },
    [](cApplicationLauncher& l, cMainWidget&, bool checked) { emit l.actionLibraryManagerToggled(checked); },
    [](cApplicationLauncher& l, cMainWidget&, bool) { emit l.actionCSVImportTriggered(); },
    [](cApplicationLauncher& l, cMainWidget&, bool) { emit l.actionDisconnectTriggered(); },
    [](cApplicationLauncher& l, cMainWidget& window, bool) {
        emit l.actionQuitTriggered();
        window.raise();
        window.activateWindow();
    },
    [](cApplicationLauncher& l, cMainWidget&, bool) { emit l.actionSelectUSBDriveTriggered(); },
    [](cApplicationLauncher& l, cMainWidget&, bool) { l.openHelpManual(); },
    [](cApplicationLauncher& l, cMainWidget&, bool) { l.openAboutDialog(); },
};

// The tab controllers refresh help bubbles on the dialogs of the running application, when one runs.
class cApplicationHelpDialogs : public cHelpBubbleDialogSource
{
public:
    cHelpBubbleDialog* GetHelpBubbleDialog(UBYTE screen) const override
    {
        // Looked up afresh each time, because this source is a static that can exist before the
        // application is made and after it is gone.
        cApplication* const application = cApplication::Instance();
        return application == nullptr ? nullptr
                                      : application->GetUserInterfaceDialog(nTouchScreen::ePosition(screen));
    }
    QString GetUSBFolder() const override
    {
        cApplication* const application = cApplication::Instance();
        cUSBHotPlugFileManager* const usb = application != nullptr ? application->GetUSBHotPlugFileManager() : nullptr;
        // An empty string covers both a missing application and a missing file manager, so callers
        // need no null check.
        return usb != nullptr ? usb->GetUSBFolder() : QString();
    }
    const cUserIdentification* GetUserIdentification() const override
    {
        cApplication* const application = cApplication::Instance();
        return application != nullptr ? application->GetUserIdentification() : nullptr;
    }
};
} // namespace

// The order of the rows carries meaning. Rows of one menu must stand next to each other, since
// BuildMenuBar starts a new menu whenever the title differs from the row before. The first two
// rows get extra wiring by their index, and each row needs its counterpart at the same place in
// kTriggers.
const std::array<sMenuEntry, 8> kMenuEntries = {{
    {"&Connection", "&Manage Shows", true, false, "actionManageShowsToggled", true},
    {"&Connection", "&Manage Libraries", true, false, "actionLibraryManagerToggled", true},
    {"&Connection", "&CSV Import/Export", false, false, "actionCSVImportTriggered", true},
    {"&Connection", "&Disconnect", false, false, "actionDisconnectTriggered", true},
    {"&Connection", "&Quit", false, true, "actionQuitTriggered", false},
    {"&Settings", "Select &USB Drive", false, true, "actionSelectUSBDriveTriggered", false},
    {"&Help", "&Manual", false, true, "openHelpManual", false},
    {"&Help", "&About", false, true, "openAboutDialog", false},
}};
// Checks the count only: swapping two rows in one table still compiles and makes entries call each
// other's triggers.
static_assert(sizeof(kTriggers) / sizeof(kTriggers[0]) == 8, "one trigger for each menu entry");

// For an available height of 1080 the factor is 1080 * 0.68 / 1080 = 0.68. At a pixel ratio of 1
// the product is 0.68, so the program scales itself and the minimum window is 1634 by 1040. At a
// ratio of 2 the product is 1.36, so Qt scales and the minimum stays 2404 by 1530.
sScaleDecision DecideScale(int availableHeight, double devicePixelRatio)
{
    sScaleDecision decision;
    decision.mDevicePixelRatio = devicePixelRatio;
    decision.mScaleFactor = double(availableHeight) * 0.68 / 1080.0;
    const double product = devicePixelRatio * decision.mScaleFactor;
    // The fuzzy comparison lets a product that rounding left just short of 1 still count as 1.
    decision.mQtScaling = product > 1.0 || qFuzzyCompare(product, 1.0);
    // Under Qt's scaling the size is given unscaled, because Qt applies the global factor to it;
    // multiplying here as well would apply it twice. In the other mode the fraction is cut off,
    // not rounded.
    decision.mMinimumWidth = decision.mQtScaling ? kMinimumWidth : int(kMinimumWidth * decision.mScaleFactor);
    decision.mMinimumHeight = decision.mQtScaling ? kMinimumHeight : int(kMinimumHeight * decision.mScaleFactor);
    return decision;
}

// Has to run before the QML source is set, as cEditorProgram::Start does it, because a page that
// imports a type not yet registered fails to load. The uncreatable types can be named in QML, for
// their enums and properties, but not instantiated there; the text given with each is the error
// shown on an attempt.
void RegisterMetaTypes()
{
    qRegisterMetaType<eSurfaceApplicationState>("eSurfaceApplicationState");
    qRegisterMetaType<eSurfaceConnectionFailedSubTypes>("eSurfaceConnectionFailedSubTypes");
    qRegisterMetaType<eTouchScreenApplicationState>("eTouchScreenApplicationState");
    qRegisterMetaType<eTouchScreenConnectionFailedSubTypes>("eTouchScreenConnectionFailedSubTypes");
    qRegisterMetaType<eUnitType>("eUnitType");
    qRegisterMetaType<UWORD>("UWORD");
    qRegisterMetaType<UBYTE>("UBYTE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<cConnectionFormBackend*>("cConnectionFormBackend*");
    qmlRegisterUncreatableType<cConnectionFormBackend>("Trelon.Editor", 1, 0, "ConnectionFormBackend",
                                                       "ConnectionForm Backend");
    qmlRegisterUncreatableType<cEditorUnitInfo>("Trelon.Editor", 1, 0, "EditorUnitInfo",
                                                "Made by the connection page's back end");
    qRegisterMetaType<cApplication*>("cApplication*");
    qmlRegisterUncreatableType<cApplication>("Trelon.Editor", 1, 0, "Application",
                                             "Created and owned by cApplicationLauncher");
    qmlRegisterUncreatableType<cFreezeSwitchManager>("Trelon", 1, 0, "FreezeSwitchManager",
                                                     "Created and owned by UIManagerHolder");
    cUIRTAControlManager::RegisterQmlTypes();
    cTabModel::RegisterQmlTypes();
    RegisterWidgetGraphicsQmlTypes();
    cJVCCFormat::RegisterQmlTypes();
    // Static, because SetInstance is given its address and the object must outlive this call.
    static cApplicationHelpDialogs helpDialogs;
    cHelpBubbleDialogSource::SetInstance(&helpDialogs);
    qRegisterMetaType<cCSVImportBackend*>("cCSVImportBackend*");
    qmlRegisterUncreatableType<cCSVImportBackend>("Trelon.Editor", 1, 0, "CSVImportBackend",
                                                  "This type is created and owned by cApplication");
    qRegisterMetaType<QQmlObjectListModel<cCSVDataLineBase>*>("QQmlObjectListModel<cCSVDataLineBase>*");
    qRegisterMetaType<cConfigCSVFile*>("cConfigCSVFile*");
    qmlRegisterUncreatableType<cConfigCSVFile>("Trelon.Editor", 1, 0, "ConfigCSVFile",
                                               "This type is created and by CSVImportBackend");
    qmlRegisterUncreatableMetaObject(nCSVImportDefines::staticMetaObject, "Trelon.Editor", 1, 0, "CSVImportDefines",
                                     "This contains csv import defines");
    qRegisterMetaType<nCSVImportDefines::eCSVLineStatus>("eCSVLineStatus");
    // The touch screen's registration would make it known; the class is the editor's own.
    qmlRegisterType<cUSBDriveSelector>("Trelon.Editor", 1, 0, "USBDriveSelector");
    qmlRegisterType<cPageTeardown>("Trelon.Editor", 1, 0, "PageTeardown");
    cUIManagerHolder::SetApplicationStartTime(gApplicationStartTime);
    RegisterTouchScreenMetaTypes();
}

void ApplicationStopping()
{
    SyscallSetStartTicks(false);
}

int DisplayErrorSplash(const QString& text, QApplication& application)
{
    const QPixmap image(QStringLiteral("://Backgrounds/Splash screen.png"));
    QLabel* const splash = new QLabel();
    splash->setPixmap(image);
    splash->setFixedSize(image.size());
    QLabel* const message = new QLabel(text, splash);
    // The label is half as tall again as the image, so centring puts the text below the middle: on
    // an image 400 high the label is 600 high and the text is centred at 300.
    message->setFixedSize(image.width(), int(image.height() * 1.5));
    message->setAlignment(Qt::AlignCenter);
    message->setFont(QFont(DEFAULT_FONT_FAMILY, 20));
    message->setStyleSheet(QStringLiteral("QLabel { color : white; }"));
    splash->show();
    const int exitCode = application.exec();
    // Takes the message label with it, as its child.
    delete splash;
    return exitCode != 0 ? 1 : 0;
}

QMenuBar* BuildMenuBar(cMainWidget& window, cApplicationLauncher& launcher)
{
    QMenuBar* const bar = new QMenuBar(&window);
    QMenu* menu = nullptr;
    for (size_t index = 0; index < kMenuEntries.size(); ++index)
    {
        const sMenuEntry& entry = kMenuEntries[index];
        // Only the latest menu is compared, not every menu on the bar. The null test covers the
        // first row, where there is no menu yet.
        if (menu == nullptr || menu->title() != QLatin1String(entry.mMenu))
        {
            menu = bar->addMenu(QString::fromLatin1(entry.mMenu));
        }
        QAction* const action = menu->addAction(QString::fromLatin1(entry.mAction));
        // The trigger's name doubles as the object name, by which the action can be found from
        // outside.
        action->setObjectName(QString::fromLatin1(entry.mTrigger));
        action->setCheckable(entry.mCheckable);
        action->setEnabled(entry.mEnabledAtStart);
        // The trigger and the two pointers are captured by value, since the connections outlive
        // this function and its loop variables.
        const tTrigger trigger = kTriggers[index];
        cApplicationLauncher* const target = &launcher;
        cMainWidget* const view = &window;
        // A checkable entry listens to toggled, which is also emitted when setChecked changes the
        // state from code, so the launcher's own show signals below run the trigger too. The
        // exchange ends there, because setting the state it already has emits nothing. Plain
        // entries listen to triggered and pass false, which their triggers ignore.
        if (entry.mCheckable)
        {
            QObject::connect(action, &QAction::toggled, &launcher,
                             [trigger, target, view](bool checked) { trigger(*target, *view, checked); });
        }
        else
        {
            QObject::connect(action, &QAction::triggered, &launcher,
                             [trigger, target, view] { trigger(*target, *view, false); });
        }
        if (entry.mEnabledByConnection)
        {
            // The table's start value holds until the launcher first emits setConnected, which
            // then sets the enabled state each time.
            QObject::connect(&launcher, &cApplicationLauncher::setConnected, action, &QAction::setEnabled);
        }
        // The first two rows follow the launcher as well as drive it, so that the check mark
        // matches a manager shown or hidden from elsewhere.
        if (index == 0)
        {
            QObject::connect(&launcher, &cApplicationLauncher::showLocalShowManager, action, &QAction::setChecked);
        }
        if (index == 1)
        {
            QObject::connect(&launcher, &cApplicationLauncher::showLocalLibraryManager, action,
                             &QAction::setChecked);
        }
        // The row is recognised by its label, mnemonic sign included, so a new label in the table
        // needs the same change here.
        if (QLatin1String(entry.mAction) == QLatin1String("&Quit"))
        {
            action->setShortcut(QKeySequence::Quit);
        }
    }
    return bar;
}
} // namespace nEditorMain
