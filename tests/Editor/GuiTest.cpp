// The editor's window in a real X server (the shared QML view needs GL):
// the connection page's first frame, an offline run up to the released
// interface, the menu table, and a quit while a system still starts.
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/CSVImport/ConfigCSVFile.h"
#include "Editor/Application.h"
#include "Editor/CSVImportBackend.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorMain.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "JVNet/Core/SystemBuilder.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Core/WestFormBackend.h"
#include "TouchScreen/Forms/Setup/ConnectionFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Support/EventLoopWait.h"

#include "tests/Editor/EditorWindowItems.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Object;
using nImageContent::DistinctColours;

class cEditorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { mProgram.Start(); }
    void TearDown() override { mProgram.ShutDown(); }

    cMainWidget& Window() { return *mProgram.GetMainWindow(); }

    bool WaitForDrawnFrame(QImage& frame)
    {
        return WaitUntil([&] {
            if (!Window().isVisible() || Window().rootObject() == nullptr)
            {
                return false;
            }
            frame = Window().grabFramebuffer();
            return !frame.isNull() && DistinctColours(frame) > 8;
        });
    }

    cEditorProgram mProgram;
};

TEST_F(cEditorWindowTest, ConnectionPageIsDrawnThenAnOfflineRunReleasesTheInterface)
{
    QImage page;
    ASSERT_TRUE(WaitForDrawnFrame(page)) << "status " << Window().status();
    page.save(EditorTestFolder() + "/connection-page.png");
    ASSERT_NE(Item(Window(), "connectionPage"), nullptr);
    EXPECT_TRUE(Item(Window(), "connectionPage")->isVisible());

    mProgram.GetLauncher()->connectionFormBackend()->runOffline();
    // After the automatic login the show-recall question is drawn over the page, and its
    // "Continue" lets the interface be built.
    ASSERT_NE(Object(Window(), "showRecallPopup"), nullptr);
    ASSERT_TRUE(nEditorWindowItems::ShowRecallQuestionOpens(Window()));
    QImage question;
    ASSERT_TRUE(WaitForDrawnFrame(question));
    question.save(EditorTestFolder() + "/show-recall-question.png");
    EXPECT_NE(question, page);
    EXPECT_FALSE(Object(Window(), "recallShowSwitch")->property("checked").toBool());
    // Offline there is no console's own show location.
    EXPECT_EQ(Object(Window(), "showLocationTabs")->property("count").toInt(), 2);
    EXPECT_TRUE(Object(Window(), "showRecallContinue")->property("enabled").toBool());
    EXPECT_FALSE(Item(Window(), "surfaceInterface")->property("active").toBool());
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "showRecallContinue"), "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; }));
    EXPECT_FALSE(Object(Window(), "showRecallPopup")->property("opened").toBool());
    EXPECT_FALSE(Item(Window(), "connectionPage")->isVisible());
    QImage surface;
    ASSERT_TRUE(WaitForDrawnFrame(surface));
    surface.save(EditorTestFolder() + "/surface-interface.png");
    EXPECT_NE(surface, page);
    // The page reported the connection: the entries that need one are usable.
    for (QAction* action : mProgram.GetMenuBar()->findChildren<QAction*>("actionDisconnectTriggered"))
    {
        EXPECT_TRUE(action->isEnabled());
    }
}

// Runs offline up to the released interface, as a user does: the automatic login, then "Continue".
bool ReachTheSurfaceInterface(cMainWidget& window, cApplicationLauncher& launcher, eUnitType unit)
{
    launcher.runOfflineSlot(unit);
    if (!nEditorWindowItems::ShowRecallQuestionOpens(window) ||
        !QMetaObject::invokeMethod(Object(window, "showRecallContinue"), "clicked"))
    {
        return false;
    }
    return WaitUntil([&] { return Item(window, "surfaceInterface")->property("status").toInt() == 1; });
}

// Through the visual tree: a repeater's and a loader's items are not always the QObject children of their parents.
QQuickItem* VisualChild(QQuickItem* item, const QString& name)
{
    if (item == nullptr)
    {
        return nullptr;
    }
    for (QQuickItem* child : item->childItems())
    {
        if (child->objectName() == name)
        {
            return child;
        }
        if (QQuickItem* const found = VisualChild(child, name))
        {
            return found;
        }
    }
    return nullptr;
}

QQuickItem* ScreenItem(cMainWidget& window, const char* screen, const char* name)
{
    return VisualChild(Item(window, screen), QString::fromLatin1(name));
}

TEST_F(cEditorWindowTest, EachScreenPageShowsItsDialogsTabAndItsCloseButtonGoesBackToBank)
{
    ASSERT_TRUE(ReachTheSurfaceInterface(Window(), *mProgram.GetLauncher(), TRELON_FULL));
    cApplication* const application = cApplication::Instance();
    ASSERT_NE(application, nullptr);
    cUserInterfaceDialog* const left = application->GetLeftUserInterfaceDialog();
    cUserInterfaceDialog* const right = application->GetRightUserInterfaceDialog();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The pages come once each dialog has its back ends and the user is logged in.
    ASSERT_TRUE(WaitUntil([&] { return left->IsReady() && right->IsReady(); }));
    for (const char* screen : {"leftScreenPage", "rightScreenPage"})
    {
        ASSERT_NE(Item(Window(), screen), nullptr) << screen;
        ASSERT_TRUE(WaitUntil([&] { return Item(Window(), screen)->isVisible(); })) << screen;
        for (const char* panel : {"westPanel", "southPanel", "eastPanel", "bankPage"})
        {
            QQuickItem* const item = ScreenItem(Window(), screen, panel);
            ASSERT_NE(item, nullptr) << screen << " " << panel;
            EXPECT_TRUE(item->isVisible()) << screen << " " << panel;
        }
        // Each panel bound its screen's back end, built as it was read.
        EXPECT_NE(ScreenItem(Window(), screen, "westPanel")->property("backend").value<QObject*>(), nullptr);
        EXPECT_NE(ScreenItem(Window(), screen, "bankPage")->property("backend").value<QObject*>(), nullptr);
    }
    EXPECT_EQ(ScreenItem(Window(), "leftScreenPage", "westPanel")->property("backend").value<QObject*>(),
              left->GetWestFormBackend());
    EXPECT_EQ(ScreenItem(Window(), "rightScreenPage", "westPanel")->property("backend").value<QObject*>(),
              right->GetWestFormBackend());

    // The left screen's Setup tab, pressed in its west panel.
    QQuickItem* const setupTab = ScreenItem(Window(), "leftScreenPage", "tab6");
    ASSERT_NE(setupTab, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(setupTab, "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return ScreenItem(Window(), "leftScreenPage", "setupPage") != nullptr; }));
    EXPECT_EQ(int(left->GetTFTState()), 6);
    EXPECT_EQ(int(right->GetTFTState()), 9);
    EXPECT_EQ(ScreenItem(Window(), "leftScreenPage", "setupPage")->property("backend").value<QObject*>(),
              left->GetSetupFormBackend());
    QImage setup;
    ASSERT_TRUE(WaitForDrawnFrame(setup));
    setup.save(EditorTestFolder() + "/screen-pages-setup.png");

    // Processing without a channel is refused: Bank again, the tab kept for later.
    ASSERT_TRUE(QMetaObject::invokeMethod(ScreenItem(Window(), "leftScreenPage", "tab0"), "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return ScreenItem(Window(), "leftScreenPage", "bankPage") != nullptr; }));
    EXPECT_EQ(left->GetCachedTabId(), 0);

    // A page's close button selects the first tab.
    left->setScreenState(cScreen::HOME_SCREEN_STATE);
    ASSERT_TRUE(WaitUntil([&] { return ScreenItem(Window(), "leftScreenPage", "utilityPage") != nullptr; }));
    QQuickItem* const close = VisualChild(ScreenItem(Window(), "leftScreenPage", "utilityPage"), QStringLiteral("closeButton"));
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(close, "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return ScreenItem(Window(), "leftScreenPage", "bankPage") != nullptr; }));
    EXPECT_EQ(left->GetMainTabModel()->currentIndex(), 0);

    // The automatic mic mixer's input assignment covers the screen while it is asked for.
    QQuickItem* const amm = ScreenItem(Window(), "leftScreenPage", "ammInputAssign");
    ASSERT_NE(amm, nullptr);
    EXPECT_FALSE(amm->isVisible());
    left->setShowAMMInputAssign(true);
    ASSERT_TRUE(WaitUntil([&] { return amm->isVisible(); }));
    left->setShowAMMInputAssign(false);
    ASSERT_TRUE(WaitUntil([&] { return !amm->isVisible(); }));

    // A show recall takes the pages away until it ends.
    cUIManagerHolder::Instance()->EnactRecallingShowSlot();
    ASSERT_TRUE(WaitUntil([&] { return !ScreenItem(Window(), "leftScreenPage", "westPanel")->isVisible(); }));
    cUIManagerHolder::Instance()->RecallShowFinished();
    ASSERT_TRUE(WaitUntil([&] { return ScreenItem(Window(), "leftScreenPage", "westPanel")->isVisible(); }));

    QImage bank;
    ASSERT_TRUE(WaitForDrawnFrame(bank));
    bank.save(EditorTestFolder() + "/screen-pages-bank.png");
    EXPECT_NE(bank, setup);
}

// A press and release at the item's centre, as a touch reaches the window.
void Touch(cMainWidget& window, QQuickItem* item)
{
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    {
        QMouseEvent event(type, centre, window.mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
}

TEST_F(cEditorWindowTest, TheSouthStripShowsTheSurfaceLCDsAndATouchSelectsTheirChannel)
{
    ASSERT_TRUE(ReachTheSurfaceInterface(Window(), *mProgram.GetLauncher(), TRELON_FULL));
    cUserInterfaceDialog* const left = cApplication::Instance()->GetLeftUserInterfaceDialog();
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return left->IsReady(); }));
    ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "leftScreenPage")->isVisible(); }));
    QQuickItem* const panel = ScreenItem(Window(), "leftScreenPage", "southPanel");
    ASSERT_NE(panel, nullptr);
    cSouthChannelStrips* const south = left->GetSouthFormBackend();
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(panel->property("backend").value<QObject*>(), south);
    ASSERT_EQ(south->GetDisplays()->count(), 12);

    // The offline surface's bank fills its display drivers, which the LCDs follow.
    cDisplayABackend* const first = south->GetDisplays()->at(0);
    ASSERT_TRUE(WaitUntil([&] { return first->GetChannel() != nullptr; }));
    QQuickItem* const lcd = VisualChild(panel, QStringLiteral("southLCD0"));
    ASSERT_NE(lcd, nullptr);
    EXPECT_NE(VisualChild(panel, QStringLiteral("southLCD11")), nullptr);
    QQuickItem* const name = VisualChild(lcd, QStringLiteral("channelName"));
    ASSERT_NE(name, nullptr);
    // Its name, or while it has none the strip's short name.
    const QString expected =
        first->GetChannel()->GetName().isEmpty() ? first->GetChannel()->ShortName() : first->GetChannel()->GetName();
    EXPECT_FALSE(expected.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return name->property("text").toString() == expected; }))
        << name->property("text").toString().toStdString();

    // A touch on the LCD selects its channel on its screen; a second one selects none.
    Touch(Window(), lcd);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == first->GetChannel(); }));
    EXPECT_EQ(south->GetSelectedChannel(), first->GetChannel());
    ASSERT_TRUE(WaitUntil([&] { return lcd->property("selected").toBool(); }));

    QImage frame;
    ASSERT_TRUE(WaitForDrawnFrame(frame));
    frame.save(EditorTestFolder() + "/south-strip.png");
    // The strip itself is drawn: its LCDs, names, bars and icons, in many colours.
    const double scale = double(frame.width()) / Window().width();
    const QPointF corner = panel->mapToScene(QPointF(0, 0));
    const QImage strip = frame.copy(QRectF(corner * scale, QSizeF(panel->width(), panel->height()) * scale).toRect());
    strip.save(EditorTestFolder() + "/south-strip-panel.png");
    EXPECT_GT(DistinctColours(strip), 12);

    Touch(Window(), lcd);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == nullptr; }));
    EXPECT_EQ(south->GetSelectedChannel(), nullptr);
}

TEST_F(cEditorWindowTest, TheHalfSizeConsoleHasOneScreenPage)
{
    ASSERT_TRUE(ReachTheSurfaceInterface(Window(), *mProgram.GetLauncher(), TRELON_HALF));
    ASSERT_TRUE(WaitUntil([&] { return cApplication::Instance()->GetLeftUserInterfaceDialog()->IsReady(); }));
    ASSERT_TRUE(WaitUntil([&] { return Item(Window(), "leftScreenPage")->isVisible(); }));
    EXPECT_EQ(cApplication::Instance()->GetRightUserInterfaceDialog(), nullptr);
    EXPECT_FALSE(Item(Window(), "rightScreenPage")->isVisible());
    QImage frame;
    ASSERT_TRUE(WaitForDrawnFrame(frame));
    frame.save(EditorTestFolder() + "/screen-page-half.png");
    // The one page fills the window: its west panel's tabs are drawn at the left.
    EXPECT_GT(DistinctColours(frame.copy(0, 0, frame.width() / 8, frame.height() / 3)), 8);
}

// Accepts the page's file dialog with the given file.
bool AcceptFileDialog(const QUrl& file, QString& title, QStringList* filters = nullptr, QString* folder = nullptr)
{
    QFileDialog* dialog = nullptr;
    if (!WaitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
            {
                if (auto* found = qobject_cast<QFileDialog*>(widget); found != nullptr && found->isVisible())
                {
                    dialog = found;
                }
            }
            return dialog != nullptr;
        }))
    {
        return false;
    }
    title = dialog->windowTitle();
    if (filters != nullptr)
    {
        *filters = dialog->nameFilters();
    }
    if (folder != nullptr)
    {
        *folder = dialog->directory().absolutePath();
    }
    dialog->selectUrl(file);
    QMetaObject::invokeMethod(dialog, "accept");
    return true;
}

TEST_F(cEditorWindowTest, CsvPageImportsAppliesAndReportsAnExportThatFailed)
{
    ASSERT_TRUE(ReachTheSurfaceInterface(Window(), *mProgram.GetLauncher(), TRELON_FULL));
    cCSVImportBackend* backend = cApplication::Instance()->csvImportBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_NE(backend->GetImportDataManager(), nullptr);

    QAction* entry = mProgram.GetMenuBar()->findChild<QAction*>("actionCSVImportTriggered");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Object(Window(), "csvPopup")->property("opened").toBool(); }));
    EXPECT_TRUE(Object(Window(), "csvImportButton")->property("enabled").toBool());
    EXPECT_TRUE(Object(Window(), "csvExportButton")->property("enabled").toBool());

    const QString folder = EditorTestFolder() + "/csv-page";
    QDir().mkpath(folder);
    QFile file(folder + "/page.csv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Version],V1.0\n[Channels]\nInput,1,Vox,Red\nInput,99,Bad,Red\n");
    file.close();
    const QUrl url = QUrl::fromLocalFile(folder + "/page.csv");
    QString title;
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "csvImportButton"), "clicked"));
    QStringList filters;
    QString dialogFolder;
    ASSERT_TRUE(AcceptFileDialog(url, title, &filters, &dialogFolder));
    EXPECT_EQ(title, QStringLiteral("Select your CSV file for import"));
    EXPECT_EQ(filters, QStringList({"CSV files (*.csv)"}));
    // No import yet in this run's settings: the dialog opens in the home folder.
    EXPECT_EQ(dialogFolder, QDir::home().absolutePath());
    ASSERT_TRUE(WaitUntil([&] { return backend->GetFile() != nullptr; }));
    EXPECT_EQ(Object(Window(), "csvFileText")->property("text").toString(), "Import from: " + url.toString());
    EXPECT_FALSE(Object(Window(), "csvImportButton")->property("enabled").toBool());
    QObject* rows = Object(Window(), "csvRows");
    EXPECT_EQ(rows->property("count").toInt(), 3);
    Object(Window(), "csvOnlyErrors")->setProperty("checked", true);
    EXPECT_EQ(rows->property("count").toInt(), 1);
    QImage drawn;
    ASSERT_TRUE(WaitForDrawnFrame(drawn));
    drawn.save(EditorTestFolder() + "/csv-import-page.png");

    QObject* apply = Object(Window(), "csvApply");
    QObject* cancel = Object(Window(), "csvCancel");
    EXPECT_TRUE(apply->property("enabled").toBool());
    EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Cancel"));
    ASSERT_TRUE(QMetaObject::invokeMethod(apply, "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return backend->IsComplete(); }));
    EXPECT_FALSE(apply->property("enabled").toBool());
    EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Close"));
    ASSERT_TRUE(QMetaObject::invokeMethod(cancel, "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return !Object(Window(), "csvPopup")->property("opened").toBool(); }));
    ASSERT_TRUE(WaitUntil([&] { return Object(Window(), "csvImportButton")->property("enabled").toBool(); }));

    // An export into a folder that is not there completes and says it failed.
    entry->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Object(Window(), "csvPopup")->property("opened").toBool(); }));
    const QUrl nowhere = QUrl::fromLocalFile(folder + "/absent/out.csv");
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "csvExportButton"), "clicked"));
    QFileDialog* dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
        {
            if (auto* found = qobject_cast<QFileDialog*>(widget); found != nullptr && found->isVisible())
            {
                dialog = found;
            }
        }
        return dialog != nullptr;
    }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set your CSV file for export"));
    // The dialog opens where the import was taken from.
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder).absolutePath());
    // A save dialog would refuse a missing folder itself; its answer is given as the dialog gives it.
    QMetaObject::invokeMethod(dialog, "reject");
    emit backend->fileChosen(nowhere, false);
    ASSERT_TRUE(WaitUntil([&] { return backend->IsComplete(); }));
    EXPECT_FALSE(backend->IsWritten());
    EXPECT_EQ(Object(Window(), "csvFileText")->property("text").toString(), "File Export Failed: " + nowhere.toString());
    ASSERT_TRUE(QMetaObject::invokeMethod(Object(Window(), "csvPageClose"), "clicked"));
    ASSERT_TRUE(WaitUntil([&] { return !Object(Window(), "csvPopup")->property("opened").toBool(); }));
    EXPECT_EQ(backend->GetFile(), nullptr);
}

TEST_F(cEditorWindowTest, MenuBarHoldsTheTableOnTopOfThePage)
{
    QMenuBar* const bar = mProgram.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    QStringList menus;
    for (QAction* menu : bar->actions())
    {
        menus << menu->text();
    }
    EXPECT_EQ(menus, QStringList({"&Connection", "&Settings", "&Help"}));
    // The page starts where the bar, as laid out, ends.
    ASSERT_TRUE(WaitUntil([&] { return bar->isVisible() && bar->height() > 0; }));
    EXPECT_TRUE(WaitUntil([&] {
        return Window().engine()->rootContext()->contextProperty("_menuBarHeight").toInt() == bar->height();
    })) << Window().engine()->rootContext()->contextProperty("_menuBarHeight").toInt() << " " << bar->height();
    for (const nEditorMain::sMenuEntry& entry : nEditorMain::kMenuEntries)
    {
        QAction* const action = bar->findChild<QAction*>(entry.mTrigger);
        ASSERT_NE(action, nullptr) << entry.mAction;
        EXPECT_EQ(action->text(), entry.mAction);
        EXPECT_EQ(action->isCheckable(), entry.mCheckable) << entry.mAction;
        EXPECT_EQ(action->isEnabled(), entry.mEnabledAtStart) << entry.mAction;
    }
    // Closing the window does not close it: it is a quit request.
    int quits = 0;
    QObject::connect(mProgram.GetLauncher(), &cApplicationLauncher::actionQuitTriggered, [&] { ++quits; });
    Window().close();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Window().isVisible());
}

// The scene is drawn straight into a window of its own, under the window's widgets: on the screen a
// form hosted as the pages host theirs (lowered below the menu bar) and the menu bar lie over the
// scene after its next frame, and beside them the screen shows the scene as the scene draws itself.
TEST_F(cEditorWindowTest, TheScreenShowsTheWidgetsOverTheSceneAndTheSceneBesideThem)
{
    QImage page;
    ASSERT_TRUE(WaitForDrawnFrame(page));
    QMenuBar* const bar = mProgram.GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return bar->isVisible() && bar->height() > 0; }));
    constexpr QRgb kFormColour = 0xFF00FF;
    QWidget form(&Window());
    form.setAutoFillBackground(true);
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(kFormColour));
    form.setPalette(palette);
    form.setGeometry(200, 300, 240, 160);
    form.show();
    form.lower();
    const qreal ratio = Window().devicePixelRatioF();
    const auto at = [ratio](const QImage& image, const QPoint& point) {
        return image.pixel((QPointF(point) * ratio).toPoint()) & 0xFFFFFF;
    };
    const QPoint onForm = form.geometry().center();
    const QPoint beside = onForm + QPoint(form.width(), 0);
    const QPoint onBar(bar->width() - 4, bar->height() / 2);
    QImage shown;
    EXPECT_TRUE(WaitUntil([&] {
        shown = nEditorWindowItems::OnScreen(Window());
        return !shown.isNull() && at(shown, onForm) == kFormColour;
    })) << std::hex << (shown.isNull() ? 0 : at(shown, onForm));
    ASSERT_FALSE(shown.isNull());
    const QImage scene = Window().grabFramebuffer();
    EXPECT_NE(at(scene, onForm), kFormColour);
    EXPECT_EQ(at(shown, beside), at(scene, beside)) << std::hex << at(shown, beside) << " " << at(scene, beside);
    const QImage barPicture = bar->grab().toImage();
    EXPECT_EQ(at(shown, bar->mapTo(&Window(), onBar)), at(barPicture, onBar));
    EXPECT_NE(at(shown, bar->mapTo(&Window(), onBar)), at(scene, bar->mapTo(&Window(), onBar)));
}

// A frame's polish may move a hosted form's placeholder, which takes a picture of the form; a form
// holding a QQuickWidget renders it for that in the widget's own context and leaves that current.
// The scene's frame is still synchronised and rendered in the scene's own context (in another its
// textures and buffers are not its own: Mesa's rasteriser read through null pointers there).
TEST_F(cEditorWindowTest, AFormWithAQuickWidgetPicturedInAFramesPolishLeavesTheFrameItsOwnContext)
{
    QImage page;
    ASSERT_TRUE(WaitForDrawnFrame(page));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile source(folder.filePath(QStringLiteral("Form.qml")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("import QtQuick 2.12\nRectangle { color: \"#3060c0\"; Text { text: \"Form\" } }\n");
    source.close();
    QWidget form;
    auto* const quick = new QQuickWidget(&form);
    quick->setResizeMode(QQuickWidget::SizeRootObjectToView);
    quick->setSource(QUrl::fromLocalFile(source.fileName()));
    ASSERT_EQ(quick->status(), QQuickWidget::Ready);
    quick->setGeometry(0, 0, 120, 60);
    form.resize(120, 60);

    QQuickWindow* const scene = Window().quickWindow();
    bool pictured = false;
    bool pictureTookTheContext = false;
    bool rendered = false;
    bool renderedInItsOwn = false;
    // After the frame's polish, before its synchronisation, as a placeholder moved by the polish does.
    const QMetaObject::Connection polished = QObject::connect(
        scene, &QQuickWindow::afterAnimating, scene,
        [&] {
            if (pictured)
            {
                return;
            }
            const QImage picture = form.grab().toImage();
            pictured = !picture.isNull();
            pictureTookTheContext = QOpenGLContext::currentContext() != scene->openglContext();
        },
        Qt::DirectConnection);
    const QMetaObject::Connection rendering = QObject::connect(
        scene, &QQuickWindow::beforeRendering, scene,
        [&] {
            if (pictured && !rendered)
            {
                rendered = true;
                renderedInItsOwn = QOpenGLContext::currentContext() == scene->openglContext();
            }
        },
        Qt::DirectConnection);
    scene->update();
    EXPECT_TRUE(WaitUntil([&] { return rendered; }));
    QObject::disconnect(polished);
    QObject::disconnect(rendering);
    // The picture did take the context away: the frame's own is what gave it back.
    EXPECT_TRUE(pictureTookTheContext);
    EXPECT_TRUE(renderedInItsOwn);
    QImage after;
    EXPECT_TRUE(WaitForDrawnFrame(after));
}

// A change inside an item layer of the scene is drawn by the frame the change asks for, with the
// layer's picture made again: the layer asks for no second frame that would only draw the same
// picture again (a whole frame's cost without a GPU), and each change is shown.
TEST_F(cEditorWindowTest, AChangeInsideALayerIsShownInOneFrame)
{
    QImage page;
    ASSERT_TRUE(WaitForDrawnFrame(page));
    QQuickWindow* const scene = Window().quickWindow();
    QQmlComponent component(Window().engine());
    component.setData("import QtQuick 2.12\n"
                      "Rectangle { width: 40; height: 40; z: 100; color: \"#102030\"; layer.enabled: true\n"
                      "    Rectangle { objectName: \"inner\"; anchors.fill: parent; anchors.margins: 10;"
                      " color: \"#ff0000\" } }\n",
                      QUrl());
    std::unique_ptr<QQuickItem> layered(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(layered, nullptr) << component.errorString().toStdString();
    layered->setParentItem(Window().rootObject());
    QQuickItem* const inner = layered->findChild<QQuickItem*>(QStringLiteral("inner"));
    ASSERT_NE(inner, nullptr);
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(scene, &QQuickWindow::frameSwapped, scene, [&frames] { ++frames; });
    // The window looks for layers with a frame at most once a second: a frame more than a second
    // after the layer's first.
    frames = 0;
    scene->update();
    ASSERT_TRUE(WaitUntil([&] { return frames > 0; }));
    QElapsedTimer made;
    made.start();
    WaitUntil([&] { return made.elapsed() > 1100; });
    frames = 0;
    scene->update();
    ASSERT_TRUE(WaitUntil([&] { return frames > 0; }));
    const qreal ratio = Window().devicePixelRatioF();
    const QPoint middle = (QPointF(layered->mapToScene(QPointF(20, 20))) * ratio).toPoint();
    const QColor kinds[] = {QColor(0x00, 0xff, 0x00), QColor(0x00, 0x00, 0xff)};
    for (const QColor& colour : kinds)
    {
        frames = 0;
        inner->setProperty("color", colour);
        EXPECT_TRUE(WaitUntil([&] { return frames > 0; }));
        // The render loop asks for a frame 5 ms after a request: forty times that without another.
        QElapsedTimer after;
        after.start();
        WaitUntil([&] { return after.elapsed() > 200; });
        EXPECT_EQ(frames, 1) << colour.name().toStdString();
        EXPECT_EQ(Window().grabFramebuffer().pixel(middle) & 0xFFFFFF, colour.rgb() & 0xFFFFFF)
            << colour.name().toStdString();
    }
    QObject::disconnect(counting);
}

TEST_F(cEditorWindowTest, QuitWhileASystemStartsStopsItBeforeTheEngineGoes)
{
    mProgram.GetLauncher()->runOfflineSlot(TRELON_HALF);
    ASSERT_NE(cApplication::Instance(), nullptr);
    mProgram.ShutDown();
    EXPECT_EQ(cApplication::Instance(), nullptr);
    EXPECT_FALSE(cQMLEngineManager::HasInstance());
    EXPECT_EQ(cTouchScreenFontManager::Instance(), nullptr);
}

TEST_F(cEditorWindowTest, FontsAreSizedForWhoScales)
{
    // Qt scales the fonts itself in its own mode; otherwise they are drawn at the program's factor.
    const nEditorMain::sScaleDecision& scale = mProgram.GetScaleDecision();
    ASSERT_NE(cTouchScreenFontManager::Instance(), nullptr);
    const float fontScale = scale.mQtScaling ? 1.0f : float(scale.mScaleFactor);
    EXPECT_EQ(cTouchScreenFontManager::Instance()->GetScale(), fontScale);
    // The links below were made by the same start at the same scale (Arial Narrow 7, Arial 12).
    ASSERT_TRUE(cProjectFontManager::HasInstance());
    EXPECT_EQ(cProjectFontManager::Instance()->mScaledFonts[0].mFont.pointSize(),
              cFontManager::ScaledPointSize(7, fontScale));
    EXPECT_EQ(cFontManager::Instance()->mScaledFonts[cFontManager::kStandardFontSlot].mFont.pointSize(),
              cFontManager::ScaledPointSize(12, fontScale));
}

TEST_F(cEditorWindowTest, OwnOrQtScalingSetsTheWindowTheFactorsAndTheGraphicsSingletons)
{
    // Run under two screens (see the CMake file): one where Qt scales, one where the program does.
    const nEditorMain::sScaleDecision& scale = mProgram.GetScaleDecision();
    if (qEnvironmentVariableIsSet("OSTRAND_TEST_OWN_SCALING"))
    {
        ASSERT_FALSE(scale.mQtScaling) << "screen too large for the program's own scaling";
    }
    EXPECT_EQ(Window().minimumSize(), QSize(scale.mMinimumWidth, scale.mMinimumHeight));
    EXPECT_DOUBLE_EQ(cScreenScaling::GetPixelDenisty(), scale.mDevicePixelRatio);
    EXPECT_DOUBLE_EQ(cScreenScaling::GetScalingFactor(), scale.mQtScaling ? 1.0 : scale.mScaleFactor);
    if (!scale.mQtScaling)
    {
        EXPECT_EQ(Window().minimumSize(), QSize(int(2404 * scale.mScaleFactor), int(1530 * scale.mScaleFactor)));
        EXPECT_DOUBLE_EQ(cScreenScaling::GetQMLFontScalingFactor(),
                         scale.mScaleFactor * double(qApp->devicePixelRatio()));
    }

    const std::vector<const void*> released = {gThemeColours, gQmlValueInterpreterSingleton, gDrawingUtility,
                                               gFontStyles, gUISettings, gProjectSwitchImageFactory};
    const std::vector<const void*> kept = {gQmlIdentity, gChannelTypes, gIPCtlrDefines};
    for (const void* singleton : released)
    {
        EXPECT_NE(singleton, nullptr);
    }
    for (const void* singleton : kept)
    {
        EXPECT_NE(singleton, nullptr);
    }
    cSwitchImageFactory::Instance();
    mProgram.ShutDown();
    EXPECT_EQ(gThemeColours, nullptr);
    EXPECT_EQ(gQmlValueInterpreterSingleton, nullptr);
    EXPECT_EQ(gDrawingUtility, nullptr);
    EXPECT_EQ(gFontStyles, nullptr);
    EXPECT_EQ(gUISettings, nullptr);
    EXPECT_EQ(gProjectSwitchImageFactory, nullptr);
    EXPECT_FALSE(cSwitchImageFactory::HasInstance());
    // The identity, channel types and controller definitions stay, and a new start keeps them.
    EXPECT_EQ(std::vector<const void*>({gQmlIdentity, gChannelTypes, gIPCtlrDefines}), kept);
    mProgram.Start();
    EXPECT_EQ(std::vector<const void*>({gQmlIdentity, gChannelTypes, gIPCtlrDefines}), kept);
    EXPECT_NE(gThemeColours, nullptr);
}

struct sScaleCase
{
    int mHeight;
    double mRatio;
    bool mQtScaling;
    int mWidth;
    int mMinimumHeight;
};

class cScaleDecisionTest : public ::testing::TestWithParam<sScaleCase>
{
};

TEST_P(cScaleDecisionTest, ChoosesWhoScalesAndTheMinimumWindow)
{
    const nEditorMain::sScaleDecision decision = nEditorMain::DecideScale(GetParam().mHeight, GetParam().mRatio);
    EXPECT_DOUBLE_EQ(decision.mScaleFactor, GetParam().mHeight * 0.68 / 1080.0);
    EXPECT_EQ(decision.mQtScaling, GetParam().mQtScaling);
    EXPECT_EQ(decision.mMinimumWidth, GetParam().mWidth);
    EXPECT_EQ(decision.mMinimumHeight, GetParam().mMinimumHeight);
}

INSTANTIATE_TEST_SUITE_P(Screens, cScaleDecisionTest,
                         ::testing::Values(sScaleCase{1588, 2.0, true, 2404, 1530},
                                           sScaleCase{1588, 1.0, false, 2403, 1529},
                                           // Exactly 1 within the tolerance: Qt scales.
                                           sScaleCase{1588, 1080.0 / (1588 * 0.68), true, 2404, 1530},
                                           sScaleCase{2160, 1.0, true, 2404, 1530}));
} // namespace

int main(int argc, char** argv)
{
    StartEditorTestProcess(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
