#pragma once

// The page tour's machinery, shared by the tours: the editor run offline as a user runs it, every
// tab and sub-tab below a page pressed by a real click, each page judged by the page checks and
// shot to OSTRAND_PAGE_SHOTS, and the verdicts held against a list of pages known to fail.
// Main thread, in an X server.
#include "Common/EventLogger.h"
#include "Editor/Application.h"
#include "Editor/ApplicationLauncher.h"
#include "Editor/EditorProgram.h"
#include "Editor/MainWidget.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Core/WidgetPlaceHolder.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/PageChecks.h"
#include "tests/Editor/WidgetTextChecks.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nPageTour
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

// A page the tour knows will fail: the unit ("tarquel", "tarquel-pocra" or "any"), the screen
// ("left", "right" or "any"), the page's path of tab names as in its picture's name, and why.
struct sListedPage
{
    const char* mUnit;
    const char* mScreen;
    const char* mPath;
    const char* mReason;
};

inline bool Matches(const char* wanted, const std::string& value)
{
    return std::string(wanted) == "any" || value == wanted;
}

// A tab's name as a part of a picture's name: lower case, blanks as "-", nothing that leaves the folder.
inline std::string FileNamePart(const QString& name)
{
    QString part = name.toLower().simplified();
    part.replace(QLatin1Char(' '), QLatin1Char('-'));
    part.remove(QRegularExpression(QStringLiteral("[^a-z0-9&+().,_-]")));
    return part.toStdString();
}

// The buttons that choose a page: the main tabs, each page's tab bars and their sub-tabs.
inline bool IsTabButton(const QQuickItem* item)
{
    static const QRegularExpression names(QStringLiteral(
        "^(tab\\d+|[a-z][A-Za-z0-9]*Tab\\d+|tab_.+|rtaTab[A-Z]\\w*|Gang Tab .+|Gang (Input|Mix) Channels Tab"
        "|Gang Page Tab \\d+|ammInputAssign Tab \\d+)$"));
    return names.match(item->objectName()).hasMatch() && !item->objectName().endsWith(QLatin1String("Text"));
}

// A button of a screen's top row that opens a page over the screen's tabs: the main tab it is on,
// its object name.
struct sTopButton
{
    const char* mMainTab;
    const char* mName;
};
const sTopButton kTopButtons[] = {
    {"tab6", "sourceSelectButton"}, {"tab6", "nameAndColourButton"}, {"tab6", "meteringBallisticsButton"},
    {"tab6", "paflTargetButton"},   {"tab6", "userProfilesButton"},  {"tab6", "rolesButton"},
    {"tab6", "roleSafesButton"},
};

// The pages' pictures, written to their files on a thread of their own while the tour goes on: a
// PNG of a screen takes about as long to write as a page to judge. Its lock guards the failures
// alone.
class cShotWriter
{
public:
    cShotWriter() { mPool.setMaxThreadCount(1); }
    ~cShotWriter() { mPool.waitForDone(); }
    cShotWriter(const cShotWriter&) = delete;
    cShotWriter& operator=(const cShotWriter&) = delete;

    void Write(QImage image, const QString& path)
    {
        mPool.start(QRunnable::create([this, image, path] {
            QImageWriter writer(path, "png");
            if (!writer.write(image))
            {
                QMutexLocker lock(&mMutex);
                mFailures << QStringLiteral("%1 not written: %2").arg(path, writer.errorString());
            }
        }));
    }
    // Every picture asked for written: those that could not be.
    QStringList Finish()
    {
        mPool.waitForDone();
        QMutexLocker lock(&mMutex);
        QStringList failures;
        failures.swap(mFailures);
        return failures;
    }

private:
    QThreadPool mPool;
    QMutex mMutex;
    QStringList mFailures;
};

// One unit and screen the editor is run offline to: its run button, its unit name in the pictures
// and the screen ("left" or "right").
struct sOfflineScreen
{
    const char* mRunButton;
    const char* mUnit;
    const char* mScreen;
};
constexpr sOfflineScreen kTarquelLeft{"runOfflineButton", "tarquel", "left"};
constexpr sOfflineScreen kTarquelRight{"runOfflineButton", "tarquel", "right"};
constexpr sOfflineScreen kPocraLeft{"runOfflineSoloButton", "tarquel-pocra", "left"};

struct sPageVisit
{
    std::string mPath;
    QStringList mFaults;
};

class cPageTour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mClock.start();
        mProgram.Start();
        const QByteArray shots = qgetenv("OSTRAND_PAGE_SHOTS");
        if (!shots.isEmpty())
        {
            mShots = QString::fromLocal8Bit(shots);
            QDir().mkpath(mShots);
        }
    }
    void TearDown() override
    {
        for (const QString& failure : mShotWriter.Finish())
        {
            ADD_FAILURE() << failure.toStdString();
        }
        mProgram.ShutDown();
        if (mUnit.empty())
        {
            return;
        }
        std::printf("[tour] %s %s: %zu pages in %.1f s, %.1f s of it drawing %d pictures\n",
                    mUnit.c_str(), mScreenName.c_str(), mVisits.size(), mClock.elapsed() / 1000.0,
                    mGrabMilliseconds / 1000.0, mShotCount);
    }
    cMainWidget& Window() { return *mProgram.GetMainWindow(); }
    // The dialog of the screen the tour works.
    cUserInterfaceDialog* Dialog() const { return mScreen->property("dialog").value<cUserInterfaceDialog*>(); }

    // A real click at the centre of the item, which must lie in the window.
    ::testing::AssertionResult Touch(QQuickItem* item)
    {
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
        {
            return ::testing::AssertionFailure() << "not shown enabled";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        if (!Window().rect().contains(centre))
        {
            return ::testing::AssertionFailure() << nPageChecks::Describe(item).toStdString() << " lies outside the window";
        }
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }

    // The editor offline on the full-size unit's left screen, and its Processing side tab touched.
    void RunOfflineToProcessing()
    {
        mUnit = "tarquel";
        mScreenName = "left";
        RunOffline("runOfflineButton", "leftScreenPage");
        ASSERT_FALSE(HasFatalFailure());
        TouchProcessing();
    }
    // The screen's Processing side tab touched and taken.
    void TouchProcessing()
    {
        QQuickItem* const processing = nEditorWindowItems::Named(
            nEditorWindowItems::Named(mScreen, QStringLiteral("westPanel")), QStringLiteral("tab0"));
        ASSERT_TRUE(Touch(processing));
        Chosen(processing, kMainTabChosenMilliseconds);
    }
    // The main tab of that object name pressed and shown.
    ::testing::AssertionResult MainTab(const char* name)
    {
        QQuickItem* const tab = nEditorWindowItems::Named(nEditorWindowItems::Named(mScreen, QStringLiteral("westPanel")),
                                                          QString::fromLatin1(name));
        const ::testing::AssertionResult touched = Touch(tab);
        if (!touched)
        {
            return touched;
        }
        Chosen(tab, kMainTabChosenMilliseconds);
        return ::testing::AssertionSuccess();
    }

    // The shown item of that name on the page, or null.
    QQuickItem* Shown(const char* name) const
    {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            mArea, [&](QQuickItem* item) { return item->objectName() == QLatin1String(name) && nPageChecks::Shown(item); },
            found);
        return found.empty() ? nullptr : found.front();
    }
    // A real click that reaches a pop-up's overlay too: the pointer comes to the item first.
    ::testing::AssertionResult TouchInPopup(QQuickItem* item)
    {
        if (item == nullptr || !item->isVisible() || !item->isEnabled())
        {
            return ::testing::AssertionFailure() << (item != nullptr ? item->objectName().toStdString() : "an item")
                                                 << " is not shown enabled"
                                                 << (item != nullptr && !item->isVisible() ? " (hidden)" : "")
                                                 << (item != nullptr && !item->isEnabled() ? " (disabled)" : "");
        }
        nEditorWindowItems::ClickWithThePointerThere(Window(), item);
        return ::testing::AssertionSuccess();
    }

    // A press, moves and a release with the left button held, as the window gets them from a finger.
    void Drag(const QPoint& from, const QPoint& to, int steps)
    {
        const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, Window().mapToGlobal(at), button, held, Qt::NoModifier);
            QCoreApplication::sendEvent(&Window(), &event);
            QCoreApplication::processEvents();
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= steps; ++step)
        {
            send(QEvent::MouseMove, from + (to - from) * step / steps, Qt::NoButton, Qt::LeftButton);
            QTest::qWait(10);
        }
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // The shown enabled item of that name below below, waited for.
    QQuickItem* Await(QQuickItem* below, const char* name, int timeOut = kEventLoopTimeOutMilliseconds)
    {
        QQuickItem* item = nullptr;
        WaitUntil(
            [&] {
                item = Named(below, QString::fromLatin1(name));
                return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0;
            },
            timeOut);
        return item;
    }
    // A part of the screen fading in or out (the I/O matrix's regions as a tab changes): a page is
    // judged once its fades end.
    bool Fading() const
    {
        // An animation of an item's property is the item's own child, though the item may be no
        // child of its parent item.
        bool fading = false;
        nPageChecks::Walk(mScreen, [&](QQuickItem* item) {
            for (const QAbstractAnimation* const animation :
                 item->findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly))
            {
                fading = fading || (animation->state() == QAbstractAnimation::Running && animation->loopCount() > 0);
            }
            return !fading;
        });
        return fading;
    }

    // The page made: no loader below the screen still loading, no object still being made in the
    // background (a list view makes its rows past the shown ones so, a row at a time; a row half
    // made has no size yet) and no part still fading, then the back ends' first values through the
    // event loop.
    // The links the page asked for made, and the page settled after their first values: a value a
    // test sets before them is replaced by the engine's as they come.
    ::testing::AssertionResult LinksMade()
    {
        if (!WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->HasLinksUnderWay(); }))
        {
            return ::testing::AssertionFailure() << "the page's links are still being made";
        }
        Settle();
        return ::testing::AssertionSuccess();
    }
    void Settle()
    {
        QQmlEngine* const engine = qmlEngine(mScreen);
        QQmlIncubationController* const incubation = engine != nullptr ? engine->incubationController() : nullptr;
        const auto idle = [&] {
            if (incubation != nullptr && incubation->incubatingObjectCount() > 0)
            {
                return false;
            }
            bool loading = false;
            nPageChecks::Walk(mScreen, [&](QQuickItem* item) {
                if (item->inherits("QQuickLoader") && item->property("status").toInt() == 2)
                {
                    loading = true;
                }
                return !loading;
            });
            return !loading && !Fading();
        };
        // A list makes the rows past its shown ones in the background, a batch after each layout:
        // idle once is not idle for good, so the pause must also end idle.
        for (int round = 0; round < kSettleRounds; ++round)
        {
            WaitUntil(idle);
            QTest::qWait(kSettleMilliseconds);
            if (idle())
            {
                return;
            }
        }
    }

    // The connection page's button for the unit, "Continue" at the show-recall question, and the
    // screen's main tabs shown.
    void RunOffline(const char* button, const char* screenName)
    {
        QQuickItem* const run = Await(Item(Window(), "connectionPage"), button);
        ASSERT_TRUE(Touch(run)) << button;
        ASSERT_TRUE(nEditorWindowItems::ShowRecallQuestionOpens(Window()));
        auto* const carryOn = qobject_cast<QQuickItem*>(Object(Window(), "showRecallContinue"));
        ASSERT_TRUE(WaitUntil([&] { return carryOn->isVisible() && carryOn->width() > 0; }));
        ASSERT_TRUE(Touch(carryOn));
        ASSERT_TRUE(WaitUntil(
            [&] { return Item(Window(), "surfaceInterface")->property("status").toInt() == 1; },
            nEditorWindowItems::kOfflineStartTimeOutMilliseconds));
        mScreen = Item(Window(), screenName);
        ASSERT_NE(mScreen, nullptr);
        ASSERT_TRUE(WaitUntil([&] {
            QQuickItem* const bank = Named(mScreen, QStringLiteral("tab9"));
            return mScreen->isVisible() && bank != nullptr && bank->isVisible();
        }, nEditorWindowItems::kOfflineStartTimeOutMilliseconds));
        mArea = Named(mScreen, QStringLiteral("mainArea"));
        ASSERT_NE(mArea, nullptr);
        // A channel chosen, so that Processing shows its tabs: the one the start selects, or else the
        // first of the south strip, touched (a touch on the selected one would let it go).
        cUserInterfaceDialog* const dialog = mScreen->property("dialog").value<cUserInterfaceDialog*>();
        ASSERT_NE(dialog, nullptr);
        if (!WaitUntil([&] { return dialog->GetSelectedChannel() != nullptr; }, kStartSelectionMilliseconds))
        {
            QQuickItem* const strip = Named(mScreen, QStringLiteral("southLCD0"));
            ASSERT_NE(strip, nullptr);
            ASSERT_TRUE(Touch(Await(strip, "touchArea")));
            ASSERT_TRUE(WaitUntil([&] { return dialog->GetSelectedChannel() != nullptr; }));
        }
        Settle();
    }

    // The shown tab buttons below item, in the order of the item tree.
    std::vector<QPointer<QQuickItem>> TabButtons(QQuickItem* below)
    {
        std::vector<QPointer<QQuickItem>> found;
        nPageChecks::Walk(below, [&](QQuickItem* item) {
            if (!nPageChecks::Shown(item))
            {
                return false;
            }
            if (IsTabButton(item))
            {
                found.emplace_back(item);
                return false;
            }
            return true;
        });
        return found;
    }
    // Whether button lies in a page loaded beside first's bar: a loader between their nearest common
    // item and button.
    static bool InPageOf(QQuickItem* first, QQuickItem* button)
    {
        std::set<QQuickItem*> aboveFirst;
        for (QQuickItem* up = first; up != nullptr; up = up->parentItem())
        {
            aboveFirst.insert(up);
        }
        for (QQuickItem* up = button->parentItem(); up != nullptr && aboveFirst.count(up) == 0; up = up->parentItem())
        {
            if (up->inherits("QQuickLoader"))
            {
                return true;
            }
        }
        return false;
    }
    static QString TabName(const QQuickItem* button)
    {
        const QString text = button->property("text").toString().simplified();
        if (!text.isEmpty())
        {
            return text;
        }
        // The matrices' and routing's bars name their buttons by the tab.
        return button->objectName().startsWith(QLatin1String("tab_")) ? button->objectName().mid(4) : button->objectName();
    }
    // The page area's tab button of that name once it shows; null if none comes.
    QQuickItem* AwaitTab(const char* name)
    {
        QQuickItem* tab = nullptr;
        WaitUntil([&] {
            for (const QPointer<QQuickItem>& button : TabButtons(mArea))
            {
                if (TabName(button.data()) == QLatin1String(name))
                {
                    tab = button.data();
                }
            }
            return tab != nullptr;
        });
        return tab;
    }
    // A tab pressed: its page once the tab shows chosen (a main tab goes through the dialog's back
    // end), then that page made. A press on the tab already chosen changes no page and must leave it
    // shown chosen. A tab drawn without a button's check shows its choice in its colour alone.
    void Chosen(QQuickItem* button, int timeOut)
    {
        QPointer<QQuickItem> pressed(button);
        const QString name = button->objectName();
        if (button->metaObject()->indexOfProperty("checked") >= 0
            && !WaitUntil([&] { return pressed.isNull() || pressed->property("checked").toBool(); }, timeOut))
        {
            ADD_FAILURE() << name.toStdString() << " does not show chosen " << timeOut << " ms after a press";
        }
        Settle();
    }

    // Visits the page shown under path: each tab button not among those above it is pressed in
    // turn and its page visited; a page with no tabs of its own is judged.
    void Visit(const QStringList& path, const std::set<QQuickItem*>& above)
    {
        // A tab container's bar comes with its back end's tab model, which may follow the page.
        const auto below = [&] {
            std::vector<QPointer<QQuickItem>> buttons;
            for (const QPointer<QQuickItem>& button : TabButtons(mArea))
            {
                if (above.count(button.data()) == 0)
                {
                    buttons.push_back(button);
                }
            }
            return buttons;
        };
        std::vector<QPointer<QQuickItem>> level = below();
        for (int look = 0; look < kTabLooks; ++look)
        {
            QTest::qWait(kSettleMilliseconds);
            std::vector<QPointer<QQuickItem>> again = below();
            if (again.size() == level.size())
            {
                break;
            }
            level = again;
        }
        if (level.empty())
        {
            WaitUntil([&] { return !Fading(); });
            Judge(path);
            return;
        }
        // The first bar's tabs and those of bars beside it on the same page (a matrix's two bars); a
        // bar inside the page the first bar shows is its tab's sub-tabs, visited under that tab.
        QQuickItem* const first = level.front().data();
        level.erase(std::remove_if(level.begin(), level.end(),
                                   [&](const QPointer<QQuickItem>& button) { return InPageOf(first, button.data()); }),
                    level.end());
        std::set<QQuickItem*> withLevel = above;
        std::vector<QString> names;
        for (const QPointer<QQuickItem>& button : level)
        {
            withLevel.insert(button.data());
            names.push_back(button->objectName());
        }
        for (size_t index = 0; index < level.size(); ++index)
        {
            QPointer<QQuickItem> button = level[index];
            // A bar made again under a press: its button of the same name.
            if (button.isNull())
            {
                button = Named(mArea, names[index]);
            }
            // A tab offered disabled (a page the offline editor has not) is no page a user reaches.
            if (button.isNull() || !nPageChecks::Shown(button.data()) || !button->isEnabled())
            {
                continue;
            }
            const QString name = TabName(button.data());
            const ::testing::AssertionResult touched = Touch(button.data());
            if (!touched)
            {
                mVisits.push_back({Path(path + QStringList(name)), {QString::fromStdString(touched.message())}});
                continue;
            }
            Chosen(button.data(), kTabChosenMilliseconds);
            Visit(path + QStringList(name), withLevel);
        }
    }

    std::string Path(const QStringList& path) const
    {
        std::string joined;
        for (const QString& name : path)
        {
            joined += (joined.empty() ? "" : "-") + FileNamePart(name);
        }
        return joined;
    }

    // The hosted widget forms below the page: each lies in the page and shows all it holds.
    void CheckHostedForms(QStringList& faults)
    {
        cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
        const QRectF area = nPageChecks::SceneRect(mArea);
        nPageChecks::Walk(mArea, [&](QQuickItem* item) {
            if (!nPageChecks::Shown(item))
            {
                return false;
            }
            auto* const holder = qobject_cast<cWidgetPlaceHolder*>(item);
            if (holder == nullptr || manager == nullptr || holder->GetSuppress())
            {
                return true;
            }
            QWidget* const form = manager->GetWidget(holder->GetPosition(), holder->GetWidgetID());
            if (form == nullptr || !form->isVisible())
            {
                return true;
            }
            // A fitted form is drawn shrunk in a view of its own, outside the window's widgets: where it
            // is drawn is the manager's to say, and the page-fit test looks into its controls.
            const auto side = nTouchScreen::ePosition(holder->GetPosition());
            const auto id = cLegacyWidgetManager::eLegacyWidgetID(holder->GetWidgetID());
            const bool fitted = holder->GetFitted();
            if (!fitted && !Window().isAncestorOf(form))
            {
                faults << QStringLiteral("hosted form %1 is not in the window").arg(form->objectName());
                return true;
            }
            const QSize laidOut = manager->GetLaidOutSize(side, id);
            const QRect placed = fitted ? QRectF(manager->MapFromWidget(side, id, QPointF(0, 0)),
                                                 manager->MapFromWidget(side, id, QPointF(laidOut.width(), laidOut.height())))
                                              .toAlignedRect()
                                        : QRect(form->mapTo(&Window(), QPoint(0, 0)), form->size());
            const QRect content = fitted ? placed : form->childrenRect().translated(placed.topLeft());
            const QRect shownArea = holder->GetScrolled() || fitted ? placed : nPageChecks::SceneRect(holder).toAlignedRect();
            const QRect page = area.toAlignedRect().adjusted(-1, -1, 1, 1);
            if (!page.contains(shownArea.intersected(placed)))
            {
                faults << QStringLiteral("hosted form %1 at %2 lies outside the page %3")
                              .arg(form->objectName(), nPageChecks::Rect(placed), nPageChecks::Rect(area));
            }
            if (!holder->GetScrolled() && !shownArea.adjusted(-1, -1, 1, 1).contains(content))
            {
                faults << QStringLiteral("hosted form %1 holds %2 beyond its area %3")
                              .arg(form->objectName(), nPageChecks::Rect(content), nPageChecks::Rect(shownArea));
            }
            if (mCheckHostedTexts)
            {
                QStringList texts;
                nWidgetTextChecks::CheckTexts(form, texts);
                for (const QString& text : texts)
                {
                    faults << QStringLiteral("hosted form %1: %2").arg(form->objectName(), text);
                }
            }
            return true;
        });
    }

    // The page's faults, its picture, and the record of its visit. A pop-up is judged below its own
    // item, inside the whole screen.
    void Judge(const QStringList& path, QQuickItem* popup = nullptr)
    {
        // The picture: the page as the screen shows it, with the window's widgets, as the hosted forms
        // lie over the page there (the page's own frame holds only their placeholders' snapshots,
        // taken twice a second). Reading the screen is most of a picture's cost, so a tour without
        // pictures reads nothing.
        QImage frame;
        if (!mShots.isEmpty())
        {
            QElapsedTimer grabbing;
            grabbing.start();
            frame = nEditorWindowItems::OnScreen(Window());
            mGrabMilliseconds += grabbing.elapsed();
        }
        QStringList faults;
        QQuickItem* const root = popup != nullptr ? popup : mArea;
        const QRectF area = nPageChecks::SceneRect(popup != nullptr ? mScreen : mArea);
        nPageChecks::CheckTexts(root, area, faults);
        nPageChecks::CheckValueTexts(root, faults);
        nPageChecks::CheckContent(root, area, faults);
        CheckHostedForms(faults);
        // What stands around every page of a screen: its bars, titles and keys.
        const auto chrome = [](QQuickItem* item) {
            const QString name = item->objectName();
            if (IsTabButton(item) || name == QLatin1String("closeButton") || name.endsWith(QLatin1String("PageTitle"))
                || name == QLatin1String("channelOptionsButton") || name == QLatin1String("peqCompSwapMark"))
            {
                return true;
            }
            for (const sTopButton& top : kTopButtons)
            {
                if (name == QLatin1String(top.mName))
                {
                    return true;
                }
            }
            return false;
        };
        if (!path.isEmpty() && nPageChecks::ShowsOnlyItsName(root, path.back(), chrome))
        {
            faults << QStringLiteral("the page shows only its tab's name \"%1\"").arg(path.back());
        }
        for (const QString& warning : mWarnings.Take())
        {
            faults << QStringLiteral("QML warns: ") + warning;
        }
        std::string name = Path(path);
        for (int copy = 2; mShotNames.count(name) != 0; ++copy)
        {
            name = Path(path) + "-" + std::to_string(copy);
        }
        mShotNames.insert(name);
        if (!mShots.isEmpty())
        {
            // The screen's part of the window, written on the writer's thread. The tour at the
            // program's own scale names its pictures apart: run beside the tour at Qt's scale into
            // the same folder, it would write over that tour's pictures of the same pages.
            const QRect screen = nPageChecks::SceneRect(mScreen).toAlignedRect();
            const bool ownScale = qEnvironmentVariableIsSet("OSTRAND_TEST_OWN_SCALING");
            const QString unit = QString::fromStdString(mUnit) + (ownScale ? QStringLiteral("-own-scaling") : QString());
            mShotWriter.Write(frame.copy(screen), mShots + QStringLiteral("/%1-%2-%3.png")
                                                               .arg(unit,
                                                                    QString::fromStdString(mScreenName),
                                                                    QString::fromStdString(name)));
            ++mShotCount;
        }
        mVisits.push_back({name, faults});
    }

    // The top row's buttons of the main tab shown: each page they open, then that page closed.
    void VisitTopButtons(const QString& mainTab, const QStringList& path)
    {
        for (const sTopButton& top : kTopButtons)
        {
            if (mainTab != QLatin1String(top.mMainTab))
            {
                continue;
            }
            QQuickItem* const button = Named(mArea, QString::fromLatin1(top.mName));
            if (button == nullptr || !nPageChecks::Shown(button))
            {
                mVisits.push_back({Path(path) + "-" + top.mName, {QStringLiteral("%1 is not shown").arg(top.mName)}});
                continue;
            }
            const QString name = TabName(button);
            const std::set<QQuickItem*> bars;
            const ::testing::AssertionResult touched = Touch(button);
            if (!touched)
            {
                mVisits.push_back({Path(path + QStringList(name)), {QString::fromStdString(touched.message())}});
                continue;
            }
            Settle();
            Visit(path + QStringList(name), bars);
            // The screen's own Close, beside the row, goes back to the tabs.
            QQuickItem* close = nullptr;
            for (QQuickItem* child : button->parentItem()->parentItem()->childItems())
            {
                if (child->objectName() == QLatin1String("closeButton"))
                {
                    close = child;
                }
            }
            ASSERT_TRUE(Touch(close)) << "Close after " << top.mName;
            Settle();
        }
    }

    // The editor offline on that unit ("tarquel" or "tarquel-pocra") to that screen ("left" or
    // "right"), named so in the pictures.
    void RunOfflineTo(const char* runButton, const char* unit, const char* screen)
    {
        mUnit = unit;
        mScreenName = screen;
        RunOffline(runButton, screen == std::string("left") ? "leftScreenPage" : "rightScreenPage");
    }
    void RunOfflineTo(const sOfflineScreen& screen) { RunOfflineTo(screen.mRunButton, screen.mUnit, screen.mScreen); }

    // The whole tour of one screen, then the verdicts against the lists.
    void Tour(const char* runButton, const char* unit, const char* screen)
    {
        RunOfflineTo(runButton, unit, screen);
        if (HasFatalFailure())
        {
            return;
        }
        QQuickItem* const west = Named(mScreen, QStringLiteral("westPanel"));
        ASSERT_NE(west, nullptr);
        // The panels around the pages, once: inside the screen, their texts whole.
        {
            QStringList faults;
            const QRectF screenArea = nPageChecks::SceneRect(mScreen);
            for (const char* panel : {"westPanel", "eastPanel", "southPanel"})
            {
                QQuickItem* const item = Named(mScreen, QString::fromLatin1(panel));
                ASSERT_NE(item, nullptr) << panel;
                nPageChecks::CheckTexts(item, screenArea, faults);
                nPageChecks::CheckValueTexts(item, faults);
                nPageChecks::CheckContent(item, screenArea, faults);
            }
            mVisits.push_back({"panels", faults});
        }
        std::vector<QPointer<QQuickItem>> mainTabs = TabButtons(west);
        ASSERT_GE(mainTabs.size(), 10u);
        for (const QPointer<QQuickItem>& tab : mainTabs)
        {
            ASSERT_FALSE(tab.isNull());
            const QString name = TabName(tab.data());
            const QString objectName = tab->objectName();
            ASSERT_TRUE(Touch(tab.data())) << objectName.toStdString();
            Chosen(tab.data(), kMainTabChosenMilliseconds);
            std::set<QQuickItem*> none;
            Visit(QStringList(name), none);
            VisitTopButtons(objectName, QStringList(name));
            if (HasFatalFailure())
            {
                return;
            }
        }
        Verdicts();
    }

    void Verdicts()
    {
        std::set<size_t> listedSeen;
        for (const sPageVisit& visit : mVisits)
        {
            const QStringList& faults = visit.mFaults;
            const sListedPage* listed = nullptr;
            for (size_t index = 0; index < mListed.size(); ++index)
            {
                const sListedPage& page = mListed[index];
                if (*page.mPath != '\0' && Matches(page.mUnit, mUnit) && Matches(page.mScreen, mScreenName)
                    && visit.mPath == page.mPath)
                {
                    listed = &page;
                    listedSeen.insert(index);
                }
            }
            if (listed != nullptr)
            {
                if (faults.isEmpty())
                {
                    ADD_FAILURE() << mUnit << " " << mScreenName << " " << visit.mPath
                                  << " passes every check: remove it from the list of pages not built";
                }
                for (const QString& fault : faults)
                {
                    std::printf("[tour] %s %s %s: expected (%s): %s\n", mUnit.c_str(), mScreenName.c_str(),
                                visit.mPath.c_str(), listed->mReason, qPrintable(fault));
                }
                continue;
            }
            for (const QString& fault : faults)
            {
                ADD_FAILURE() << mUnit << " " << mScreenName << " " << visit.mPath << ": " << fault.toStdString();
            }
        }
        for (size_t index = 0; index < mListed.size(); ++index)
        {
            const sListedPage& page = mListed[index];
            if (*page.mPath != '\0' && Matches(page.mUnit, mUnit) && Matches(page.mScreen, mScreenName)
                && listedSeen.count(index) == 0)
            {
                ADD_FAILURE() << "the list of pages not built names " << page.mPath
                              << ", which the tour did not reach on " << mUnit << " " << mScreenName;
            }
        }
    }

    // The errors the program's own logger takes from here on, heard on this thread, in mErrors.
    void HearErrors()
    {
        cBaseEventLogger* const logger = cBaseEventLogger::BaseEventLoggerInstance();
        ASSERT_NE(logger, nullptr);
        QObject::connect(logger, &cBaseEventLogger::EventOccurred, &mListener, [this](const sTraceEvent& event) {
            if (event.mLevel == EventLogger::EVENT_LOG_ERROR || event.mLevel == EventLogger::EVENT_LOG_EXPLICIT_ERROR)
            {
                mErrors.emplace_back(event.mText);
            }
        });
    }

    // Long enough for a page's back end to bring its first values through the event loop.
    static constexpr int kSettleMilliseconds = 150;
    // Pauses that may each end with the page still being made in the background, before it is judged as it is.
    static constexpr int kSettleRounds = 20;
    // A tab that is not taken by then is judged as it shows.
    // Looks at a page's tabs until two in a row find as many.
    static constexpr int kTabLooks = 10;
    // The selection a start makes comes by then.
    static constexpr int kStartSelectionMilliseconds = 3000;
    // The main tabs go through the dialog's back end; a page's own tabs follow at once.
    static constexpr int kMainTabChosenMilliseconds = 5000;
    static constexpr int kTabChosenMilliseconds = 1000;

    // The pages known to fail, with their reasons: a listed page that passes fails the run.
    std::vector<sListedPage> mListed;
    nPageChecks::cQmlWarnings mWarnings;
    QElapsedTimer mClock;
    cEditorProgram mProgram;
    QQuickItem* mScreen = nullptr;
    QQuickItem* mArea = nullptr;
    QString mShots;
    // Whether the texts inside the hosted widget forms are judged too, label by label.
    bool mCheckHostedTexts = true;
    cShotWriter mShotWriter;
    qint64 mGrabMilliseconds = 0;
    int mShotCount = 0;
    std::string mUnit;
    std::string mScreenName;
    std::set<std::string> mShotNames;
    std::vector<sPageVisit> mVisits;
    QObject mListener;
    std::vector<std::string> mErrors;
};
} // namespace nPageTour
