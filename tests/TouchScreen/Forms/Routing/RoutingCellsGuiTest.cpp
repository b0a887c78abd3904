// The routing cells' QML forms on a real page in a real X server, over cells linked on the
// in-process engine: which controls each form shows for a plain, a 5.1 and an LCR+ cell and for an
// assignment, a click that switches a send through the engine, a screenshot with the forms
// drawn, and the pans a follow of the main pan blocks, on the cells and in their pop-ups.
#include "QtGUIComponents/ProjectFontManager.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"
#include "TouchScreen/Forms/Routing/RoutingSendDataLCRPlus.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/QmlPageView.h"
#include "tests/TouchScreen/Forms/Routing/RoutingFixture.h"

#include <QApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Outside any namespace: the resource's initialiser is a global function.
static void InitSendLevelBars()
{
    // Qt registers a resource collection by itself only where the linker keeps its initialiser,
    // and from a static library it may be dropped. This call names the collection, so it is linked
    // in and registered.
    Q_INIT_RESOURCE(sendlevelbars);
}

namespace nEditorlessItems
{
// The item of that name in the visual tree below below.
QQuickItem* Named(QQuickItem* below, const char* name)
{
    // Callers may hand over the result of a property read, which is null when the property holds
    // no item. The search then finds nothing instead of dereferencing it.
    if (below == nullptr)
    {
        return nullptr;
    }
    // The walk follows childItems(), the visual parents, where findChild() follows QObject
    // ownership. An item shown inside another but owned elsewhere is reached only this way. It
    // goes depth first and returns the first match; the starting item itself is not compared.
    for (QQuickItem* const child : below->childItems())
    {
        if (child->objectName() == QLatin1String(name))
        {
            return child;
        }
        if (QQuickItem* const found = Named(child, name))
        {
            return found;
        }
    }
    return nullptr;
}
} // namespace nEditorlessItems

namespace
{
// Several forms share one cell: plainCell feeds "plain", "vertical", "bar" and "panBlocked", so a
// blocked and an open form act on the same pan back end. The positions matter to the screenshot
// test, which crops fixed rectangles: the three panels at x 10 and y 10, 120 and 230 fall into the
// first, the surround controls at 700, 10 into the second. Moving a form means moving its crop.
const QByteArray kPage = R"(import QtQuick 2.12
import "qrc:/Forms/Routing"
import "qrc:/qml/Trelon"
Rectangle {
    width: 1500; height: 900
    color: "#000000"
    RoutingPanel { objectName: "plain"; x: 10; y: 10; cell: plainCell }
    RoutingPanel { objectName: "surround"; x: 10; y: 120; cell: surroundCell }
    RoutingPanel { objectName: "lcrPlus"; x: 10; y: 230; cell: lcrPlusCell }
    VRoutingPanel { objectName: "vertical"; x: 460; y: 10; cell: plainCell }
    RoutingSwitch { objectName: "dca"; x: 580; y: 10; cell: dcaCell }
    SurroundControls { objectName: "surroundPopup"; x: 700; y: 10; cell: surroundCell }
    LCRPlusControls { objectName: "lcrPlusPopup"; x: 700; y: 360; cell: lcrPlusCell }
    SendLevelBar { objectName: "bar"; x: 10; y: 400; width: 300; height: 12; cell: plainCell }
    VSendLevelBar { objectName: "vbar"; x: 330; y: 400; width: 12; height: 200; cell: dcaCell }
    RoutingPanel { objectName: "panBlocked"; x: 460; y: 620; cell: plainCell; panBlocked: true }
    RoutingPanel { objectName: "surroundBlocked"; x: 10; y: 640; cell: surroundCell; panBlocked: true }
    RoutingPanel { objectName: "lcrPlusBlocked"; x: 10; y: 760; cell: lcrPlusCell; panBlocked: true }
}
)";

// SetUp makes one cell of each kind and links them all to the same input. Show() then puts them on
// the page, so a test has to call it before Item() or Visible(), which read the view.
class cRoutingCellsGuiTest : public cRoutingFixture
{
protected:
    void SetUp() override
    {
        cRoutingFixture::SetUp();
        // The static initialiser runs once per process, at the first test's SetUp, and the comma
        // operator carries out both registrations in order before yielding true. Both have to be
        // done before a page is loaded that uses them.
        static const bool registered = (InitSendLevelBars(), RegisterTouchScreenMetaTypes(), true);
        Q_UNUSED(registered);
        // The main mix is 5.1 for every test here. The LCR+ cell is made on that same main
        // channel, since its class decides what kind of cell it is, not this mode.
        ChannelsFollow(Configuration(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::SURR_5P1));
        Links();
        cChannel* const input = Channel(INPUT_CHANNEL, 0);
        mPlain = Keep(new cRoutingSendData("Le Out", Channel(STEREO_AUX_CHANNEL, 0), cRoutingType::Input, nullptr));
        mSurround = Keep(new cRoutingSendData5P1("Le Out", Channel(MAIN_CHANNEL, 0), cRoutingType::Input, nullptr));
        // This text becomes part of the names of the cell's controls. The 5.1 and the LCR+ cell
        // sit on the same main channel, so they take different texts to keep their controls apart.
        mLCRPlus = Keep(new cRoutingSendDataLCRPlus("Ri Out", Channel(MAIN_CHANNEL, 0), cRoutingType::Input, nullptr));
        mDCA = Keep(new cRoutingSendData("Le DCA", Channel(DCA_CHANNEL, 0), cRoutingType::DCA, nullptr));
        for (cRoutingSendData* const cell : mCells)
        {
            cell->Link(input, 0);
        }
        // Linking is answered by the engine on its own thread. The tests read hasLevel(), hasPan()
        // and the like straight after SetUp, so the answers have to be in by then.
        Links();
    }
    void TearDown() override
    {
        // The page goes first, because its bindings read the cells through context properties.
        // Then each cell gives up its drivers before it is deleted, and what that leaves queued is
        // worked off before the base fixture takes the engine's surroundings down.
        mView.reset();
        for (cRoutingSendData* const cell : mCells)
        {
            cell->DestroyDrivers();
            delete cell;
        }
        Settle();
        cRoutingFixture::TearDown();
    }
    cRoutingSendData* Keep(cRoutingSendData* cell)
    {
        // Takes ownership: TearDown deletes what is listed here. Deleting through the base pointer
        // is right for the 5.1 and LCR+ cells too, as a QObject's destructor is virtual.
        mCells.push_back(cell);
        return cell;
    }
    ::testing::AssertionResult Show()
    {
        mView = std::make_unique<QQuickView>();
        // The context properties are set before the page is loaded, since the "cell:" bindings
        // look these names up as the forms are created.
        mView->rootContext()->setContextProperty("plainCell", mPlain);
        mView->rootContext()->setContextProperty("surroundCell", mSurround);
        mView->rootContext()->setContextProperty("lcrPlusCell", mLCRPlus);
        mView->rootContext()->setContextProperty("dcaCell", mDCA);
        return ShowQmlPage(*mView, mFolder, "RoutingCells.qml", kPage);
    }
    // Gives null for an unknown name and needs a page that Show() has loaded.
    QQuickItem* Item(const char* name) const { return mView->rootObject()->findChild<QQuickItem*>(name); }
    // The visible rotaries and buttons of a form, by type name.
    int Visible(QQuickItem* form, const char* type) const
    {
        int count = 0;
        for (QQuickItem* const item : form->findChildren<QQuickItem*>())
        {
            // A type defined in QML has a generated suffix on its class name, so only the start is
            // compared. A prefix also matches longer names: "SurroundControls" would count
            // "SurroundControlsSmall" as well. isVisible() takes the ancestors into account, so a
            // control within a hidden part is not counted.
            if (QString::fromLatin1(item->metaObject()->className()).startsWith(type) && item->isVisible())
            {
                ++count;
            }
        }
        return count;
    }

    QTemporaryDir mFolder;
    std::unique_ptr<QQuickView> mView;
    // The owning list. The four pointers below only name its entries for the tests and are not
    // deleted themselves.
    std::vector<cRoutingSendData*> mCells;
    cRoutingSendData* mPlain = nullptr;
    cRoutingSendData* mSurround = nullptr;
    cRoutingSendData* mLCRPlus = nullptr;
    cRoutingSendData* mDCA = nullptr;
};

TEST_F(cRoutingCellsGuiTest, EachFormShowsTheControlsItsCellHas)
{
    ASSERT_TRUE(mPlain->hasLevel() && mPlain->hasPan() && mPlain->hasPrePost());
    ASSERT_TRUE(mDCA->hasAssign());
    ASSERT_TRUE(Show());
    // Plain: level and pan rotaries, pre/post and on.
    EXPECT_EQ(Visible(Item("plain"), "RoutingRotary"), 2);
    EXPECT_EQ(Visible(Item("plain"), "RoutingButton"), 2);
    EXPECT_EQ(Visible(Item("vertical"), "RoutingRotary"), 2);
    // 5.1: no level or pan rotary of the panel's own, the small surround controls instead.
    EXPECT_EQ(Visible(Item("surround"), "SurroundControlsSmall"), 1);
    EXPECT_EQ(Visible(Item("surround"), "LCRPlusControlsSmall"), 0);
    EXPECT_EQ(Visible(Item("lcrPlus"), "LCRPlusControlsSmall"), 1);
    // Divergence only in "L C R +".
    auto* const modes = static_cast<cRoutingSendData5P1*>(mSurround)->GetLCRModeList();
    modes->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // The count without divergence is taken as the baseline, so the test does not depend on how
    // many rotaries the pop-up has otherwise: with 4 here, it waits for 5.
    const int withoutDivergence = Visible(Item("surroundPopup"), "RoutingRotary");
    modes->setCurrentIndex(2);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return Visible(Item("surroundPopup"), "RoutingRotary") == withoutDivergence + 1;
    }));
}

TEST_F(cRoutingCellsGuiTest, ClickingTheSwitchAssignsThroughTheEngineAndTheFormsAreDrawn)
{
    ASSERT_TRUE(Show());
    QQuickItem* const dca = Item("dca");
    ASSERT_NE(dca, nullptr);
    // The state is read rather than assumed, so the test holds whether the assignment starts on or
    // off. The spy is connected before the click so that no change is missed.
    const bool before = mDCA->sendOn();
    QSignalSpy changed(mDCA, &cRoutingSendData::sendOnChanged);
    // mouseClick takes window coordinates, so the centre is mapped out of the form: at x 580 with
    // a width of 100 it would be 630.
    const QPointF centre = dca->mapToScene(QPointF(dca->width() / 2, dca->height() / 2));
    QTest::mouseClick(mView.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return changed.count() >= 1;
    }));
    EXPECT_EQ(mDCA->sendOn(), !before);

    const QImage shot = mView->grabWindow();
    ASSERT_FALSE(shot.isNull());
    // A crop in which nothing was drawn has only the background's colour, far from the five or
    // more asked for here.
    EXPECT_GT(nImageContent::DistinctColours(shot.copy(10, 10, 420, 320)), 4);
    EXPECT_GT(nImageContent::DistinctColours(shot.copy(700, 10, 520, 330)), 4);
    // Saves the picture for a look by eye, to the path the variable holds; without the variable
    // nothing is written.
    if (qEnvironmentVariableIsSet("ROUTING_CELLS_SHOT"))
    {
        shot.save(qEnvironmentVariable("ROUTING_CELLS_SHOT"));
    }
}

TEST_F(cRoutingCellsGuiTest, ABlockedPanTakesNoTouchWhileTheSameCellsOpenPanDoes)
{
    ASSERT_TRUE(Show());
    // Both panels in the table work on this one back end. The open panel moving it proves that the
    // blocked one stood still because of its block, not because the pan was dead.
    QObject* const pan = mPlain->property("panBackend").value<QObject*>();
    ASSERT_NE(pan, nullptr);
    const struct
    {
        const char* mPanel;
        bool mMoves;
    } drags[] = {{"panBlocked", false}, {"plain", true}};
    for (const auto& drag : drags)
    {
        QQuickItem* const rotary = Item(drag.mPanel)->findChild<QQuickItem*>("panRotary");
        ASSERT_NE(rotary, nullptr) << drag.mPanel;
        ASSERT_TRUE(rotary->isVisible()) << drag.mPanel;
        EXPECT_EQ(rotary->isEnabled(), drag.mMoves) << drag.mPanel;
        const double before = pan->property("value").toDouble();
        const QPoint start = rotary->mapToScene(QPointF(rotary->width() / 2, 20)).toPoint();
        QTest::mousePress(mView.get(), Qt::LeftButton, Qt::NoModifier, start);
        // Six moves of 8 pixels take the pointer up to 48 above the start, which is where the
        // button is released: from y 100 it passes 92, 84 and so on to 52.
        for (int step = 1; step <= 6; ++step)
        {
            QTest::mouseMove(mView.get(), start - QPoint(0, 8 * step));
        }
        QTest::mouseRelease(mView.get(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 48));
        QCoreApplication::processEvents();
        if (drag.mMoves)
        {
            EXPECT_NE(pan->property("value").toDouble(), before) << drag.mPanel;
        }
        else
        {
            EXPECT_EQ(pan->property("value").toDouble(), before) << drag.mPanel;
        }
    }
}

// A 5.1 and an LCR+ cell whose pan follows the main pan: their pop-ups open from the cell's mode, and
// there, as on the LCR+ cell itself, the pan takes no touch and says why; the same cells unblocked
// pan through the engine.
TEST_F(cRoutingCellsGuiTest, TheSurroundAndLCRPlusPansAreBlockedWhileTheirCellFollowsTheMainPan)
{
    ASSERT_TRUE(Show());
    // The point is given in the item's own coordinates and mapped to the window here.
    const auto press = [&](QQuickItem* item, QPointF at) {
        QTest::mouseClick(mView.get(), Qt::LeftButton, Qt::NoModifier, item->mapToScene(at).toPoint());
        QCoreApplication::processEvents();
    };
    const auto drag = [&](QQuickItem* rotary) {
        const QPoint start = rotary->mapToScene(QPointF(rotary->width() / 2, 20)).toPoint();
        QTest::mousePress(mView.get(), Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 6; ++step)
        {
            QTest::mouseMove(mView.get(), start - QPoint(0, 8 * step));
        }
        QTest::mouseRelease(mView.get(), Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 48));
        QCoreApplication::processEvents();
    };
    // The pop-up a cell's mode opens, once it has opened: its controls.
    const auto open = [&](const char* panel, const char* button, const char* name) -> QQuickItem* {
        QQuickItem* const mode = Item(panel)->findChild<QQuickItem*>(button);
        // The pop-up's name is derived from its button's: "surroundOpen" gives
        // "surroundPopupWindow". It is looked up as a QObject because a Qt Quick pop-up is not an
        // item.
        QObject* const window = Item(panel)->findChild<QObject*>(QString::fromLatin1(button).replace("Open", "PopupWindow"));
        if (mode == nullptr || !mode->isVisible() || window == nullptr)
        {
            // A lambda that returns a value cannot use ASSERT, so the failure is recorded and null
            // returned; the caller's ASSERT_NE ends the test.
            ADD_FAILURE() << panel << ": no " << button << (mode == nullptr ? "" : " shown") << (window == nullptr ? ", no pop-up" : "");
            return nullptr;
        }
        press(mode, QPointF(mode->width() / 2, mode->height() / 2));
        if (!WaitUntil([&] {
                QCoreApplication::processEvents();
                // "opened" turns true only after the opening transition, while "visible" does so
                // at its start. Clicks sent afterwards meet controls that have come to rest.
                return window->property("opened").toBool();
            }))
        {
            return nullptr;
        }
        auto* const content = window->property("contentItem").value<QQuickItem*>();
        // The visual tree is searched first, then the pop-up's QObject children, so the controls
        // are found whichever way they hang below it.
        QQuickItem* const controls = nEditorlessItems::Named(content, name);
        return controls != nullptr ? controls : window->findChild<QQuickItem*>(name);
    };
    const auto close = [&](QQuickItem* popup, const char* button) {
        QQuickItem* const item = popup->findChild<QQuickItem*>(button);
        ASSERT_NE(item, nullptr);
        press(item, QPointF(item->width() / 2, item->height() / 2));
        // Waits until the pop-up is gone, as the next round clicks on the page again, where an
        // open pop-up could take the click.
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            return !popup->isVisible();
        })) << button;
    };
    const auto blocker = [](QQuickItem* below) {
        QQuickItem* const item = below->findChild<QQuickItem*>("panBlocker");
        // A missing blocker and a hidden one count the same: not blocked.
        return item != nullptr && item->isVisible();
    };

    // LCR+: the cell's own pan, then the pop-up's, blocked and open.
    QObject* const pan = mLCRPlus->property("panBackend").value<QObject*>();
    ASSERT_NE(pan, nullptr);
    for (const auto& panel : {std::make_pair("lcrPlusBlocked", false), std::make_pair("lcrPlus", true)})
    {
        SCOPED_TRACE(panel.first);
        QQuickItem* const small = Item(panel.first)->findChild<QQuickItem*>("panRotary", Qt::FindChildrenRecursively);
        QQuickItem* rotary = nullptr;
        // Several items below the panel can bear this name, the pop-up's among them. The visible
        // one is picked while the pop-up is still closed, so the drag lands on the cell's own
        // rotary.
        for (QQuickItem* const item : Item(panel.first)->findChildren<QQuickItem*>("panRotary"))
        {
            if (item->isVisible())
            {
                rotary = item;
            }
        }
        ASSERT_NE(small, nullptr);
        ASSERT_NE(rotary, nullptr);
        EXPECT_EQ(rotary->isEnabled(), panel.second);
        double before = pan->property("value").toDouble();
        drag(rotary);
        // One comparison covers both cases: the blocked panel expects no change, the open one
        // expects a change.
        EXPECT_EQ(pan->property("value").toDouble() != before, panel.second);

        QQuickItem* const popup = open(panel.first, "lcrPlusOpen", "lcrPlusPopupControls");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(blocker(popup), !panel.second);
        QQuickItem* const popupPan = popup->findChild<QQuickItem*>("panRotary");
        ASSERT_NE(popupPan, nullptr);
        EXPECT_EQ(popupPan->isEnabled(), panel.second);
        // Read again, because the drag on the cell may have moved the pan already.
        before = pan->property("value").toDouble();
        drag(popupPan);
        EXPECT_EQ(pan->property("value").toDouble() != before, panel.second);
        close(popup, "lcrPlusClose");
    }

    // 5.1: the pop-up's pad.
    QObject* const x = mSurround->property("surroundPanXBackend").value<QObject*>();
    ASSERT_NE(x, nullptr);
    for (const auto& panel : {std::make_pair("surroundBlocked", false), std::make_pair("surround", true)})
    {
        SCOPED_TRACE(panel.first);
        QQuickItem* const popup = open(panel.first, "surroundOpen", "surroundPopupControls");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(blocker(popup), !panel.second);
        QQuickItem* const pad = popup->findChild<QQuickItem*>("surroundPad");
        ASSERT_NE(pad, nullptr);
        // A mouse area takes touches by its own enabled property.
        EXPECT_EQ(pad->property("enabled").toBool(), panel.second);
        const double before = x->property("value").toDouble();
        // Towards the pad's left edge, away from the centre where the pan starts.
        press(pad, QPointF(pad->width() * (before > 0.5 ? 0.1 : 0.9), pad->height() / 3));
        EXPECT_EQ(x->property("value").toDouble() != before, panel.second) << before;
        close(popup, "surroundClose");
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The application object comes before the fonts and colours, as Qt's font handling needs it,
    // and being a local it outlives their clean-up below.
    QApplication application(argc, argv);
    cProjectFontManager::Init(1.0f);
    gThemeColours = new cProjectThemeColours();
    ::testing::InitGoogleTest(&argc, argv);
    // The result is kept so that the globals can be released before main returns it.
    const int result = RUN_ALL_TESTS();
    delete gThemeColours;
    gThemeColours = nullptr;
    cProjectFontManager::Cleanup();
    return result;
}
