// The scene-safes matrix in a real X server through Mesa's OpenGL (GLX), over a real safes model
// rebuilt on a scene-safe manager: the grid's cells drawn by state at their centres over the
// checker for every node type, four draws a frame, folds, taps by mouse (the 9-pixel rule and the
// rounding of a release) and by touch, the header indicators and the All cell, the item's and the
// content object's setters, the tree instantiator's items, and the traces of missing shaders and
// images. Run once more with Mesa told to offer no instancing: the grid traces and draws nothing.
#include "QtGUIComponents/IOScreenCellSize.h"
#include "QtGUIComponents/qml/QuickPinchZoom.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/Material.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/OpenGLShaderProgram.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/Quad.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneHeaderIndicator.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeItem.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesContentObject.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafesScene.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/TreeInstantiator.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/QtGUIComponents/WidgetGraphicsTestRun.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesTreeText.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/QmlPageView.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QSGSimpleTextureNode>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTouchDevice>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace
{
// Shared by the whole program: main hands it to the runner and the tests search it for traces. The
// fixture empties it before and after a test, so a match comes from the test that asks.
cRecordingEventLogger gLogger;

// The side of a cell in pixels at zoom 1. SetUp() gives the same number to the components, and the
// literal 80 in the pages below must agree with it.
constexpr int kCell = 80;
// Drawn with linear filtering and a shaded disc: a centre pixel may differ by a few levels.
constexpr int kTolerance = 10;

// Indexed directly by eNodeType, so the order must follow the enumerators' values. The page's
// nodeType 2 is the recall filter, for example, whose On colour is the third entry, (157, 0, 0).
const QColor kOnColours[] = {QColor(0, 64, 157), QColor(196, 116, 0), QColor(157, 0, 0), QColor(0, 118, 0),
                             QColor(102, 31, 181)};
// One grey for the Off state of all five node types, unlike the On colours.
const QColor kOffColour(93, 94, 95);
// The checker's squares: upper left, upper right, lower left, lower right.
const int kChecker[] = {51, 30, 60, 42};

// Each channel must be within the tolerance by itself, bounds included; alpha is ignored. One
// channel would not do: the red of (102, 31, 181) is only 9 from that of the Off grey, but its
// green is 63 away.
bool Near(QColor actual, QColor expected, int tolerance = kTolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

std::string Text(QColor colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).toStdString();
}

// A one-cell item whose paint nodes the tests read: whether a node came and owned its texture.
// A node the probe has seen carries an empty child of its own: the cell deletes its old node before
// it makes the next, which may then come at the same address.
class cProbeSceneCell : public cSceneCell
{
public:
    using cSceneCell::cSceneCell;
    // Static because QML creates the probe, and atomic because the scene graph may call
    // updatePaintNode() on a render thread while the test reads the counts. They are not reset, so
    // tests compare them with each other or with a lower bound.
    static inline std::atomic<int> sNodes{0};
    static inline std::atomic<int> sOwnedTextures{0};

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override
    {
        // The base class may delete oldNode in this call, so oldNode must not be touched
        // afterwards; only the returned node is looked at.
        QSGNode* const node = cSceneCell::updatePaintNode(oldNode, data);
        if (node != nullptr && node->childCount() == 0)
        {
            // The empty child marks the node as counted. A node deletes its children with itself
            // by default, so the marker needs no clean-up and a fresh node comes without one.
            node->appendChildNode(new QSGNode());
            ++sNodes;
            // The cast holds only as long as the base class returns a QSGSimpleTextureNode. A node
            // that owns its texture deletes it when it goes, so replacing nodes leaves no texture
            // behind.
            if (static_cast<QSGSimpleTextureNode*>(node)->ownsTexture())
            {
                ++sOwnedTextures;
            }
        }
        return node;
    }
};

// An indicator whose paint step a test calls itself.
class cProbeIndicator : public cSceneHeaderIndicator
{
public:
    using cSceneHeaderIndicator::cSceneHeaderIndicator;
    using cSceneHeaderIndicator::updatePaintNode;
};

// The page most tests load. It needs the context property safesModel to be set first, and its size
// matches the 1100 by 860 of the view. The dark blue is the ground that shows where nothing is
// drawn.
const QByteArray kPage = R"(
import QtQuick 2.15
import Trelon 1.0
import "qrc:/Forms/Scenes/SceneSafes"
Rectangle {
    width: 1100
    height: 860
    color: "#000080"
    SceneSafesMatrix {
        objectName: "matrix"
        anchors.fill: parent
        model: safesModel
        nodeType: 2
    }
}
)";

// Gives each test a model rebuilt from a small mixer configuration and a view to show it in. Tests
// call Show() first, then change the state, then Grab() a frame and read pixels through At() and
// CentreOf().
class cSceneSafesMatrixTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLogger.Clear();
        // Set before any page is loaded, so that items which read the cell size while they are
        // created already get 80.
        cIOScreenCellSize::mIOScreenCellSize = kCell;
        sMixerConfigurationSettings configuration;
        configuration.mNumberOfMonoGroups = 2;
        configuration.mMainMixMode = nMixerConfig::LR;
        configuration.UpdateCache();
        // The manager must have the configuration before the model on top of it is rebuilt, since
        // Rebuild() makes the header trees and the cells that the tests then count.
        mManager.MixerConfigChanged(configuration);
        mModel = std::make_unique<cIPControllerSafesModel>(&mManager, nullptr);
        mModel->Rebuild(nullptr, nullptr);
        // Lets work posted during the rebuild finish, so that the page starts on a settled model.
        Settle();
        mView.setResizeMode(QQuickView::SizeRootObjectToView);
        mView.setColor(QColor(0, 0, 128));
        mView.resize(1100, 860);
    }
    void TearDown() override
    {
        // The page goes before the model it shows.
        mView.setSource(QUrl());
        // The old page's deferred deletions run here, while the model its items point to is still
        // alive.
        Settle();
        gLogger.Clear();
    }
    // processEvents() can leave deleteLater() requests posted outside a running event loop
    // waiting, so they are sent explicitly. Without the second step, replaced items would still be
    // found by findChild() or counted.
    static void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Loads a page and returns once the grid is at rest at zoom 1. A failed ASSERT leaves only
    // this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE; otherwise they would go on
    // with null pointers.
    void Show(const QByteArray& page = kPage)
    {
        // Must come before the load: the page's bindings look the name up as soon as they are
        // evaluated.
        mView.rootContext()->setContextProperty(QStringLiteral("safesModel"), mModel.get());
        ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("Matrix.qml"), page));
        // The context is null until the scene graph has started, and stays null when it runs on
        // something other than OpenGL.
        ASSERT_TRUE(WaitUntil([&] { return mView.openglContext() != nullptr; })) << "not the OpenGL scene graph";
        mMatrix = mView.rootObject()->findChild<QQuickItem*>(QStringLiteral("matrix"));
        if (mMatrix == nullptr)
        {
            // A page without an object named matrix ends here without a failure; mPinch and mGrid
            // are then not set.
            return;
        }
        mPinch = mMatrix->findChild<cQuickPinchZoom*>(QStringLiteral("pinchZoom"));
        ASSERT_NE(mPinch, nullptr);
        // The pixel arithmetic in At() takes a cell to be 80 pixels wide, which holds at zoom 1
        // only.
        mPinch->setZoom(1.0);
        ASSERT_TRUE(WaitUntil([&] {
            // Looked up again at each poll, so a grid that appears late is still found. The zoom
            // must have reached the item too, as setting it on the pinch-zoom area is only the
            // first step.
            mGrid = mMatrix->findChild<cSceneSafeItem*>(QStringLiteral("sceneSafeItem"));
            return mGrid != nullptr && qFuzzyCompare(mGrid->zoom(), 1.0);
        }));
        ASSERT_NO_FATAL_FAILURE(Rest());
    }
    // The root of the column tree. Its rowCount() is the number of column lines now shown: it
    // grows when a group unfolds and shrinks when it folds.
    cSceneSafeHeader* Columns() const { return static_cast<cSceneSafeHeader*>(mModel->columns()); }
    cSceneSafeHeader* Rows() const { return static_cast<cSceneSafeHeader*>(mModel->rows()); }

    // Until the grid is laid out for the trees at zoom 1 and every header animation has ended.
    void Rest()
    {
        // The line counts are read again at each poll. The size alone is not enough: the grid may
        // already have its final size while headers still slide or fade, and a frame taken then
        // would show cells between their places.
        ASSERT_TRUE(WaitUntil([&] {
            return std::abs(mGrid->width() - Columns()->rowCount() * kCell) < 0.01 &&
                   std::abs(mGrid->height() - Rows()->rowCount() * kCell) < 0.01 && Still(Columns()) && Still(Rows());
        }));
    }
    // Walks the whole tree below the header; one moving descendant is enough to make it false. A
    // missing header counts as still, so that a gap in the tree cannot hold up the wait.
    static bool Still(const cSceneSafeHeader* header)
    {
        if (header == nullptr)
        {
            return true;
        }
        // Two signs of a running animation: the drawn offset is not yet at the target line, or the
        // opacity is between its ends. An opacity of 0 or 1 is at rest, 0.5 is still fading.
        if (std::abs(header->animatedOffset() - float(header->offset())) > 0.001f ||
            (header->opacity() > 0.001f && header->opacity() < 0.999f))
        {
            return false;
        }
        for (int i = 0; i < header->GetChildHeaderCount(); ++i)
        {
            if (!Still(header->GetChildHeaders()[i]))
            {
                return false;
            }
        }
        return true;
    }

    // A frame drawn after everything so far, as the window shows it.
    QImage Grab()
    {
        // Group cells recompute from the event loop, so pending events must run before the frame
        // is drawn.
        Settle();
        // Read before the update is asked for, to prove below that the grid drew a new frame and
        // the image and LastFrame() are not left from an earlier one.
        const int before = cSceneSafesScene::LastFrame().mFrames;
        // An item that is not marked dirty may be left out of the next synchronisation; this makes
        // the grid take in the current cell states.
        mGrid->update();
        // grabWindow() renders and reads back the window. RGB32 has no alpha, so the pixels
        // compare as plain opaque colours.
        QImage image = mView.grabWindow().convertToFormat(QImage::Format_RGB32);
        EXPECT_GT(cSceneSafesScene::LastFrame().mFrames.load(), before) << "no grid frame";
        return image;
    }
    // A point of the grid at grid coordinates (cells), in window pixels.
    QPoint At(double column, double row) const
    {
        // Asked anew each time, because the grid's place in the window depends on the page and on
        // panning. At column 1.5 the point lies 120 pixels right of the grid's left edge. The zoom
        // is not included, so this is for zoom 1.
        const QPointF origin = mGrid->mapToScene(QPointF(0, 0));
        return QPointF(origin.x() + column * kCell, origin.y() + row * kCell).toPoint();
    }
    QColor CentreOf(const QImage& image, const cSceneSafeCell* cell) const
    {
        // offset() is the line the header goes to, not where it is drawn on the way, so the pixel
        // is right only after Rest().
        return image.pixelColor(At(cell->columnHeader()->offset() + 0.5, cell->rowHeader()->offset() + 0.5));
    }
    // The visible cells whose squares lie wholly in the window.
    QList<cSceneSafeCell*> OnScreenCells() const
    {
        QList<cSceneSafeCell*> cells;
        for (cSceneSafeCell* cell : VisibleCells())
        {
            // The far corner of the square is one line on in both directions. In a window 1100
            // wide a square that ends exactly at 1100 is left out, which keeps the pixels read for
            // a cell inside the image.
            const QPoint far = At(cell->columnHeader()->offset() + 1, cell->rowHeader()->offset() + 1);
            if (far.x() < mView.width() && far.y() < mView.height())
            {
                cells << cell;
            }
        }
        return cells;
    }
    // A cell counts only when neither its row nor its column is folded away. Cells beyond the
    // window's edge are included, because the grid's instance counts are compared with this list.
    QList<cSceneSafeCell*> VisibleCells() const
    {
        QList<cSceneSafeCell*> cells;
        for (cSceneSafeCell* cell : mModel->cells())
        {
            if (cell->rowVisible() && cell->columnVisible())
            {
                cells << cell;
            }
        }
        return cells;
    }
    // The first folding header under a root.
    static cSceneSafeHeader* FirstGroup(const cSceneSafeHeader* root)
    {
        // Looks at direct children only and takes the first that has children of its own. The
        // result is null when there is none, which callers must check.
        for (int i = 0; i < root->GetChildHeaderCount(); ++i)
        {
            if (root->GetChildHeaders()[i] != nullptr && root->GetChildHeaders()[i]->hasChildren())
            {
                return root->GetChildHeaders()[i];
            }
        }
        return nullptr;
    }

    // The order of these members matters, as they are destroyed from the last to the first: the
    // view goes before the model it shows, and the model before the manager it was given.
    QTemporaryDir mFolder;
    cUISceneSafeManager mManager;
    std::unique_ptr<cSafesModel> mModel;
    QQuickView mView;
    // This and the next two point into the loaded page, which owns the objects. They dangle once
    // the view gets another source, so a test that loads a second page must look up what it goes
    // on using.
    QQuickItem* mMatrix = nullptr;
    cQuickPinchZoom* mPinch = nullptr;
    cSceneSafeItem* mGrid = nullptr;
};

struct sNodeTypeCase
{
    cSceneSafeNode::eNodeType mNodeType;
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* mName;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class cSceneSafesNodeTypeTest : public cSceneSafesMatrixTest, public ::testing::WithParamInterface<sNodeTypeCase>
{
};
} // namespace

// Sets a known pattern of states for one node type, then checks it twice: by the colours in the
// picture for cells on screen, and by the instance counts of the frame for all visible cells.
TEST_P(cSceneSafesNodeTypeTest, CellsShowTheirStateAtTheirCentresOverTheChecker)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // Without instancing the grid draws nothing, so this is checked before any pixel is read.
    ASSERT_TRUE(cSceneSafesScene::SupportsInstancing(mView.openglContext()));
    const cSceneSafeNode::eNodeType type = GetParam().mNodeType;
    // Set on the matrix, not on the grid, so the next check also covers the way the matrix passes
    // it on.
    mMatrix->setProperty("nodeType", int(type));
    ASSERT_EQ(mGrid->nodeType(), type);
    // Every other leaf cell On, the rest Off; the group cells recompute from the event loop.
    QList<cSceneSafeCell*> cells;
    for (cSceneSafeCell* cell : mModel->cells())
    {
        // cells() also holds the cells of groups, whose state comes from their children. Only
        // cells without children are set here.
        if (cell->GetChildren().isEmpty())
        {
            cells << cell;
        }
    }
    ASSERT_GE(cells.size(), 4);
    for (int i = 0; i < cells.size(); ++i)
    {
        // Indexes 0, 2, 4 go On and 1, 3, 5 Off. With neighbours alternating, a folded group over
        // several leaves comes out as Partial.
        const cSceneSafeNode::eSceneSafeOn state = i % 2 == 0 ? cSceneSafeNode::On : cSceneSafeNode::Off;
        switch (type)
        {
        case cSceneSafeNode::GlobalSafe: cells[i]->setOnGS(state); break;
        case cSceneSafeNode::GlobalSafeOverlay: cells[i]->setOnGSO(state); break;
        case cSceneSafeNode::RecallFilter: cells[i]->setOnRF(state); break;
        case cSceneSafeNode::UpdateFilter: cells[i]->setOnUF(state); break;
        case cSceneSafeNode::RoleFilter: cells[i]->setOnRoF(state); break;
        }
    }
    // The groups must have recomputed before their states are read below, or the counts would not
    // fit the frame.
    Settle();
    const QImage image = Grab();
    int on = 0;
    int off = 0;
    int partial = 0;
    int partialOnScreen = 0;
    for (const cSceneSafeCell* cell : VisibleCells())
    {
        // Reads the property that belongs to the node type under test. The names must pair with
        // the setters above: a wrong one would read a state this test has not set.
        const cSceneSafeNode::eSceneSafeOn state = cSceneSafeNode::eSceneSafeOn(cell->property(
            type == cSceneSafeNode::GlobalSafe          ? "onGS"
            : type == cSceneSafeNode::GlobalSafeOverlay ? "onGSO"
            : type == cSceneSafeNode::RecallFilter      ? "onRF"
            : type == cSceneSafeNode::UpdateFilter      ? "onUF"
                                                        : "onRoF").toInt());
        (state == cSceneSafeNode::On ? on : state == cSceneSafeNode::Off ? off : partial)++;
        // Skipped only after it has been counted: the frame's instance counts include cells
        // outside the window, but their pixels cannot be read.
        if (!OnScreenCells().contains(const_cast<cSceneSafeCell*>(cell)))
        {
            continue;
        }
        const int column = cell->columnHeader()->offset();
        const int row = cell->rowHeader()->offset();
        const QColor centre = CentreOf(image, cell);
        if (state == cSceneSafeNode::On)
        {
            EXPECT_TRUE(Near(centre, kOnColours[type])) << Text(centre) << " at " << column << "," << row;
        }
        else if (state == cSceneSafeNode::Off)
        {
            EXPECT_TRUE(Near(centre, kOffColour)) << Text(centre) << " at " << column << "," << row;
        }
        else
        {
            // Grey above the diagonal, the On colour below it.
            const QColor lower = image.pixelColor(At(column + 0.6, row + 0.6));
            // Both points lie on the line from the upper left to the lower right corner, on either
            // side of the other diagonal: 0.4 + 0.4 is 0.8, short of 1, and 0.6 + 0.6 is 1.2, past
            // it.
            const QColor upper = image.pixelColor(At(column + 0.4, row + 0.4));
            // Compares channels with each other and not with a fixed colour, so shading does not
            // matter. In the Off grey red and blue differ by 2.
            EXPECT_LT(std::abs(upper.red() - upper.blue()), 30) << Text(upper);
            // The On colours are far from grey by this sum: the least is 118, for (0, 118, 0), and
            // (157, 0, 0) gives 157. The Off grey gives 3.
            EXPECT_GT(std::abs(lower.red() - lower.blue()) + std::abs(lower.green() - lower.blue()), 60)
                << Text(lower);
            ++partialOnScreen;
        }
        // The disc's transparent corner shows the checker square under the cell.
        const QColor corner = image.pixelColor(At(column + 0.04, row + 0.04));
        // The pattern repeats every two lines each way. Column 3, row 2 gives index 1 + 0, a grey
        // of 30; column 1, row 1 gives 1 + 2, a grey of 42.
        const int checker = kChecker[(column % 2) + 2 * (row % 2)];
        EXPECT_TRUE(Near(corner, QColor(checker, checker, checker), 2)) << Text(corner) << " at " << column << ","
                                                                        << row;
    }
    // The three counts below guard the loop itself: without a cell in each state its checks would
    // pass without having tested that state.
    EXPECT_GT(on, 0);
    EXPECT_GT(off, 0);
    EXPECT_GT(partialOnScreen, 0) << "the folded controller GPIO group mixes its cells";
    // The number of draws does not depend on the number of cells: cells that share a state are
    // instances of one draw, which is what the next three lines count.
    EXPECT_EQ(cSceneSafesScene::LastFrame().mDrawCalls.load(), 4);
    EXPECT_EQ(cSceneSafesScene::LastFrame().mInstances[cSceneSafeNode::On].load(), on);
    EXPECT_EQ(cSceneSafesScene::LastFrame().mInstances[cSceneSafeNode::Partial].load(), partial);
    EXPECT_EQ(cSceneSafesScene::LastFrame().mInstances[cSceneSafeNode::Off].load(), off);
    // Beyond the last column the matrix's own ground shows, not the grid's.
    const QColor beyond = image.pixelColor(At(Columns()->rowCount() + 0.5, 0.5));
    EXPECT_FALSE(Near(beyond, kOffColour)) << Text(beyond);
}

// The last argument names each run after its type, so a failure reads as .../RecallFilter instead
// of .../2.
INSTANTIATE_TEST_SUITE_P(NodeTypes, cSceneSafesNodeTypeTest,
                         ::testing::Values(sNodeTypeCase{cSceneSafeNode::GlobalSafe, "GlobalSafe"},
                                           sNodeTypeCase{cSceneSafeNode::GlobalSafeOverlay, "GlobalSafeOverlay"},
                                           sNodeTypeCase{cSceneSafeNode::RecallFilter, "RecallFilter"},
                                           sNodeTypeCase{cSceneSafeNode::UpdateFilter, "UpdateFilter"},
                                           sNodeTypeCase{cSceneSafeNode::RoleFilter, "RoleFilter"}),
                         [](const ::testing::TestParamInfo<sNodeTypeCase>& info) { return info.param.mName; });

// Goes from folded to unfolded and back. The counts taken at the start must return at the end, and
// the state set on one leaf must show in the group's cell once the leaf is hidden.
TEST_F(cSceneSafesMatrixTest, UnfoldingAGroupSlidesItsCellsOutAndFoldingShowsItsGroupCell)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    cSceneSafeHeader* const group = FirstGroup(Columns());
    // On failure both trees are printed, to show which headers the configuration gave.
    ASSERT_NE(group, nullptr) << nSafesTreeText::Tree(Columns()).join('\n').toStdString() << "\n"
                              << nSafesTreeText::Tree(Rows()).join('\n').toStdString();
    const int folded = Columns()->rowCount();
    const int visibleFolded = VisibleCells().size();
    group->setFolded(false);
    // Both the new line count and the end of the slide are needed before cells are looked for and
    // pixels read.
    ASSERT_NO_FATAL_FAILURE(Rest());
    EXPECT_GT(Columns()->rowCount(), folded);
    EXPECT_GT(VisibleCells().size(), visibleFolded);
    // One leaf On, the others Off: the folded group's cell is Partial.
    cSceneSafeHeader* const leaf = group->GetChildHeaders()[0];
    ASSERT_NE(leaf, nullptr);
    cSceneSafeCell* target = nullptr;
    for (cSceneSafeCell* cell : VisibleCells())
    {
        // Takes the topmost visible cell in the leaf's column, which does not depend on the order
        // of the model's list.
        if (cell->columnHeader() == leaf && (target == nullptr || cell->rowHeader()->offset() < target->rowHeader()->offset()))
        {
            target = cell;
        }
    }
    ASSERT_NE(target, nullptr);
    QImage image = Grab();
    EXPECT_TRUE(Near(CentreOf(image, target), kOffColour)) << Text(CentreOf(image, target));
    // Calls the toggle directly; how a tap finds its cell is left to the mouse and touch tests.
    mGrid->ToggleCell(target);
    image = Grab();
    EXPECT_TRUE(Near(CentreOf(image, target), kOnColours[cSceneSafeNode::RecallFilter]))
        << Text(CentreOf(image, target));
    // Folding a column group does not move the rows, so the row stays good for the group's cell.
    // The column does change and is read from the group after the fold.
    const int row = target->rowHeader()->offset();
    group->setFolded(true);
    ASSERT_NO_FATAL_FAILURE(Rest());
    EXPECT_EQ(Columns()->rowCount(), folded);
    EXPECT_EQ(VisibleCells().size(), visibleFolded);
    image = Grab();
    const int column = group->offset();
    const QColor lower = image.pixelColor(At(column + 0.6, row + 0.6));
    const QColor upper = image.pixelColor(At(column + 0.4, row + 0.4));
    // A group with a single leaf would be wholly On, not Partial, so the two halves are compared
    // only when there are more.
    if (group->GetChildHeaderCount() > 1)
    {
        // 40 levels are allowed here instead of 10. That still tells the On colour from the Off
        // grey, whose red is 64 away from 157.
        EXPECT_TRUE(Near(lower, kOnColours[cSceneSafeNode::RecallFilter], 40)) << Text(lower);
        EXPECT_LT(std::abs(upper.red() - upper.blue()), 30) << Text(upper);
    }
    EXPECT_EQ(cSceneSafesScene::LastFrame().mDrawCalls.load(), 4);
}

// The cases fix how the distance is measured: the steps along x and y are added. (5, 4) makes 9
// and toggles; (5, 5) makes 10 and does not, though it is only about 7 pixels away in a straight
// line.
TEST_F(cSceneSafesMatrixTest, AMouseReleaseWithinNinePixelsTogglesTheCellUnderIt)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    const cSceneSafeCell* const first = mGrid->FindCell(QPoint(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->onRF(), cSceneSafeNode::Off);
    // 24 pixels into the first cell both ways. The moves below go at most 10 back and 9 forward,
    // so all releases stay inside that cell and only the distance decides.
    const QPoint press = At(0.3, 0.3);
    struct sCase
    {
        QPoint mMove;
        bool mToggles;
    };
    for (const sCase& tap : {sCase{QPoint(5, 4), true}, sCase{QPoint(5, 5), false}, sCase{QPoint(0, 9), true},
                             sCase{QPoint(-10, 0), false}})
    {
        // Read again for each case, since a tap that counts leaves the cell in the other state for
        // the next one.
        const cSceneSafeNode::eSceneSafeOn before = first->onRF();
        QTest::mousePress(&mView, Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseRelease(&mView, Qt::LeftButton, Qt::NoModifier, press + tap.mMove);
        Settle();
        EXPECT_EQ(first->onRF() != before, tap.mToggles) << tap.mMove.x() << "," << tap.mMove.y();
    }
    // The right button toggles nothing.
    const cSceneSafeNode::eSceneSafeOn before = first->onRF();
    QTest::mouseClick(&mView, Qt::RightButton, Qt::NoModifier, press);
    Settle();
    EXPECT_EQ(first->onRF(), before);
}

TEST_F(cSceneSafesMatrixTest, AReleaseIsRoundedToWholePixelsBeforeItIsMapped)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // Halves the cells to 40 pixels, so that a border falls at 40 and a point just before it can
    // be rounded across.
    mPinch->setZoom(0.5);
    ASSERT_TRUE(WaitUntil([&] { return qFuzzyCompare(mGrid->zoom(), 0.5); }));
    ASSERT_NO_FATAL_FAILURE(Rest());
    // 40 pixels a cell: 39.9 is column 0 as a point, column 1 once a release rounds it.
    EXPECT_EQ(mGrid->MapPointToCoord(QPointF(39.9, 0)), QPoint(0, 0));
    EXPECT_EQ(mGrid->MapPointToCoord(QPointF(40.0, 0)), QPoint(1, 0));
    // Coordinates round down, also below zero: -0.1 / 40 gives -1, where cutting off the fraction
    // would give 0 and hit the first column from outside. 79.9 / 40 is just under 2 and gives 1.
    EXPECT_EQ(mGrid->MapPointToCoord(QPointF(-0.1, 79.9)), QPoint(-1, 1));
    EXPECT_EQ(mGrid->FindCell(QPoint(-1, 0)), nullptr);
    // Columns count from 0, so rowCount() is the first one past the end and has no cell.
    EXPECT_EQ(mGrid->FindCell(QPoint(Columns()->rowCount(), 0)), nullptr);
    cSceneSafeCell* const second = mGrid->FindCell(QPoint(1, 0));
    cSceneSafeCell* const first = mGrid->FindCell(QPoint(0, 0));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, nullptr);
    const QPointF at = mGrid->mapToScene(QPointF(39.9, 10.0));
    // Built by hand because QTest's mouse functions take whole pixels and would lose the 39.9.
    QMouseEvent press(QEvent::MouseButtonPress, at, at, mView.mapToGlobal(at.toPoint()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&mView, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, mView.mapToGlobal(at.toPoint()), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&mView, &release);
    Settle();
    // The release at 39.9 became 40 and so fell in column 1. The first cell, under the exact
    // point, stays as it was.
    EXPECT_EQ(second->onRF(), cSceneSafeNode::On);
    EXPECT_EQ(first->onRF(), cSceneSafeNode::Off);
}

TEST_F(cSceneSafesMatrixTest, OnlyTheEndOfATouchTogglesTheCellUnderItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // Static, so the device is registered once even when the test runs repeatedly in one process.
    static QTouchDevice* const device = QTest::createTouchDevice();
    QWindow* const window = &mView;
    cSceneSafeCell* const first = mGrid->FindCell(QPoint(0, 0));
    ASSERT_NE(first, nullptr);
    // In the matrix a tap toggles; a drag pans the pinch-zoom area instead.
    QTest::touchEvent(window, device).press(0, At(0.5, 0.5), window);
    Settle();
    EXPECT_EQ(first->onRF(), cSceneSafeNode::Off);
    QTest::touchEvent(window, device).release(0, At(0.5, 0.5), window);
    Settle();
    EXPECT_EQ(first->onRF(), cSceneSafeNode::On);

    // The item alone: a touch that begins on one cell and ends on another toggles the second.
    const QByteArray page = R"(
import QtQuick 2.15
import Trelon 1.0
Rectangle {
    width: 1100
    height: 860
    color: "#000080"
    SceneSafeItem {
        objectName: "sceneSafeItem"
        width: safesModel.columns.rowCount * 80
        height: safesModel.rows.rowCount * 80
        zoom: 1
        model: safesModel
        nodeType: SceneSafeNode.RecallFilter
    }
}
)";
    mView.rootContext()->setContextProperty(QStringLiteral("safesModel"), mModel.get());
    // Replaces the first page, so the old mMatrix, mPinch and mGrid are gone and only mGrid is
    // looked up again. The cells belong to the model and keep their state: first is still On.
    ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("Item.qml"), page));
    mGrid = mView.rootObject()->findChild<cSceneSafeItem*>(QStringLiteral("sceneSafeItem"));
    ASSERT_NE(mGrid, nullptr);
    cSceneSafeCell* const next = mGrid->FindCell(QPoint(1, 0));
    ASSERT_NE(next, nullptr);
    QTest::touchEvent(window, device).press(0, At(0.5, 0.5), window);
    // A move of 80 pixels, far beyond the 9 allowed to the mouse. The item itself sets no such
    // limit for a touch and goes by where it ends.
    QTest::touchEvent(window, device).move(0, At(1.5, 0.5), window);
    Settle();
    EXPECT_EQ(next->onRF(), cSceneSafeNode::Off);
    QTest::touchEvent(window, device).release(0, At(1.5, 0.5), window);
    Settle();
    // Still On from the first part: the cell where the touch began was not toggled back.
    EXPECT_EQ(first->onRF(), cSceneSafeNode::On);
    EXPECT_EQ(next->onRF(), cSceneSafeNode::On);
}

TEST_F(cSceneSafesMatrixTest, ALockedMatrixTogglesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    cSceneSafeCell* const first = mGrid->FindCell(QPoint(0, 0));
    ASSERT_NE(first, nullptr);
    mMatrix->setProperty("locked", true);
    QTest::mouseClick(&mView, Qt::LeftButton, Qt::NoModifier, At(0.5, 0.5));
    Settle();
    EXPECT_EQ(first->onRF(), cSceneSafeNode::Off);
    static QTouchDevice* const device = QTest::createTouchDevice();
    QWindow* const window = &mView;
    QTest::touchEvent(window, device).press(0, At(0.5, 0.5), window);
    QTest::touchEvent(window, device).release(0, At(0.5, 0.5), window);
    Settle();
    EXPECT_EQ(first->onRF(), cSceneSafeNode::Off);
    // The same click at the same place now toggles. This shows that the taps above did reach the
    // cell and were stopped by the lock.
    mMatrix->setProperty("locked", false);
    QTest::mouseClick(&mView, Qt::LeftButton, Qt::NoModifier, At(0.5, 0.5));
    Settle();
    EXPECT_EQ(first->onRF(), cSceneSafeNode::On);
}

TEST_F(cSceneSafesMatrixTest, TheAllCellDrawsItsStateWithATextureItOwnsAndTogglesTheGrid)
{
    // The type must be registered before the page that imports it is loaded.
    qmlRegisterType<cProbeSceneCell>("SceneSafesMatrixTest", 1, 0, "ProbeSceneCell");
    const QByteArray page = R"(
import QtQuick 2.15
import Trelon 1.0
import SceneSafesMatrixTest 1.0
import "qrc:/Forms/Scenes/SceneSafes"
Rectangle {
    width: 1100
    height: 860
    color: "#000080"
    SceneSafesMatrix {
        objectName: "matrix"
        anchors.fill: parent
        model: safesModel
        nodeType: 2
    }
    ProbeSceneCell {
        objectName: "probe"
        x: 1000
        y: 760
        width: 80
        height: 80
        nodeType: SceneSafeNode.RecallFilter
        backend: safesModel.allNode
    }
}
)";
    ASSERT_NO_FATAL_FAILURE(Show(page));
    // The probe covers pixels 1000 to 1079 by 760 to 839, so its centre is at (1040, 800), the
    // point read in the rest of this test.
    auto* const probe = mView.rootObject()->findChild<cSceneCell*>(QStringLiteral("probe"));
    ASSERT_NE(probe, nullptr);
    QImage image = Grab();
    EXPECT_GT(cProbeSceneCell::sNodes.load(), 0);
    EXPECT_EQ(cProbeSceneCell::sOwnedTextures.load(), cProbeSceneCell::sNodes.load());
    EXPECT_TRUE(Near(image.pixelColor(1040, 800), kOffColour)) << Text(image.pixelColor(1040, 800));
    // A tap on the corner's All cell turns every cell On.
    auto* const all = mMatrix->findChild<QQuickItem*>(QStringLiteral("allCell"));
    // The matrix's own All cell is a different item from the probe, but both show the model's
    // allNode. A tap on one must therefore change the picture of the other.
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(&mView, Qt::LeftButton, Qt::NoModifier,
                      all->mapToScene(QPointF(all->width() / 2, all->height() / 2)).toPoint());
    ASSERT_TRUE(WaitUntil([&] { return mModel->allNode()->onRF() == cSceneSafeNode::On; }));
    Settle();
    image = Grab();
    EXPECT_TRUE(Near(image.pixelColor(1040, 800), kOnColours[cSceneSafeNode::RecallFilter]))
        << Text(image.pixelColor(1040, 800));
    for (const cSceneSafeCell* cell : VisibleCells())
    {
        EXPECT_EQ(cell->onRF(), cSceneSafeNode::On);
    }
    // All visible cells in the On draw means that the change reached the grid's instances and not
    // only the model.
    EXPECT_EQ(cSceneSafesScene::LastFrame().mInstances[cSceneSafeNode::On].load(), VisibleCells().size());
    // Each repaint made a node of its own, each owning its texture.
    EXPECT_GE(cProbeSceneCell::sNodes.load(), 2);
    EXPECT_EQ(cProbeSceneCell::sOwnedTextures.load(), cProbeSceneCell::sNodes.load());
    // Without a back end it draws nothing, and a null back end is no change then.
    QSignalSpy changed(probe, &cSceneCell::backendChanged);
    probe->setBackend(nullptr);
    probe->setBackend(nullptr);
    EXPECT_EQ(changed.count(), 1);
    image = Grab();
    // The page's own #000080 shows again, so the picture drawn before is gone too.
    EXPECT_TRUE(Near(image.pixelColor(1040, 800), QColor(0, 0, 128), 2)) << Text(image.pixelColor(1040, 800));
}

TEST_F(cSceneSafesMatrixTest, FoldedHeadersShowTheirStateInIndicatorsThatToggleTheirLine)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    auto* const rows = mMatrix->findChild<cTreeInstantiator*>(QStringLiteral("rowHeaders"));
    auto* const columns = mMatrix->findChild<cTreeInstantiator*>(QStringLiteral("columnHeaders"));
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(columns, nullptr);
    cSceneSafeHeader* const header = Columns()->GetChildHeaders()[0];
    ASSERT_NE(header, nullptr);
    // ItemOf() finds the item made for a header in the tree; there should be one for each header
    // but the root.
    QQuickItem* const item = columns->ItemOf(header);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("depth").toInt(), 0);
    // The height in the stack is the depth plus one, so a top-level header at depth 0 lies at 1
    // and its children above it.
    EXPECT_EQ(item->z(), 1);
    EXPECT_EQ(item->property("backend").value<QObject*>(), header);
    auto* const indicator = item->findChild<cSceneHeaderIndicator*>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_DOUBLE_EQ(indicator->opacity(), 1.0);
    // The indicator lies on the band's last line, just above the grid.
    const QPointF corner = indicator->mapToScene(QPointF(0, kCell));
    // y = kCell is the indicator's lower edge. It must meet the grid's upper edge to within half a
    // pixel.
    EXPECT_NEAR(corner.y(), mGrid->mapToScene(QPointF(0, 0)).y(), 0.5);
    QImage image = Grab();
    const QPoint middle = indicator->mapToScene(QPointF(kCell / 2.0, kCell / 2.0)).toPoint();
    EXPECT_TRUE(Near(image.pixelColor(middle), kOffColour)) << Text(image.pixelColor(middle));
    // One tap here sets a whole column: the header changes first, and the cells under it are
    // checked after the next frame.
    QTest::mouseClick(&mView, Qt::LeftButton, Qt::NoModifier, middle);
    ASSERT_TRUE(WaitUntil([&] { return header->onRF() == cSceneSafeNode::On; }));
    image = Grab();
    EXPECT_TRUE(Near(image.pixelColor(middle), kOnColours[cSceneSafeNode::RecallFilter]))
        << Text(image.pixelColor(middle));
    // The header's line of cells followed.
    for (const cSceneSafeCell* cell : VisibleCells())
    {
        if (cell->columnHeader() == header)
        {
            EXPECT_EQ(cell->onRF(), cSceneSafeNode::On);
        }
    }
    // A second load keeps every item and replaces the indicators.
    const int items = rows->ItemCount();
    rows->load();
    // Lets items that the load gave up for later deletion really go before they are counted.
    Settle();
    EXPECT_EQ(rows->ItemCount(), items);
}

TEST_F(cSceneSafesMatrixTest, AnIndicatorWithoutATextureGivesNoNode)
{
    cSceneSafeHeader* const header = Columns()->GetChildHeaders()[0];
    ASSERT_NE(header, nullptr);
    QQuickItem plain;
    // A plain item offers no texture without a layer. The three arguments stand for the three
    // state textures; plain is declared first and so outlives the indicator.
    cProbeIndicator indicator(&plain, &plain, &plain, header, 0, cSceneSafeNode::Column, cSceneSafeNode::RecallFilter,
                              nullptr, nullptr);
    EXPECT_EQ(indicator.updatePaintNode(nullptr, nullptr), nullptr);
    // The same with no texture items at all, and for a row.
    cProbeIndicator none(nullptr, nullptr, nullptr, header, 0, cSceneSafeNode::Row, cSceneSafeNode::RecallFilter,
                         nullptr, nullptr);
    EXPECT_EQ(none.updatePaintNode(nullptr, nullptr), nullptr);
}

TEST_F(cSceneSafesMatrixTest, TheInstantiatorKeepsOneItemPerHeaderAcrossLoads)
{
    QQmlEngine engine;
    QQmlComponent delegate(&engine);
    // The delegate declares the properties that an item gets from the instantiator. The depth
    // starts at -1, so an item that was not given one cannot pass for a top-level header at 0.
    delegate.setData("import QtQuick 2.15\nItem { property int depth: -1; property QtObject backend; "
                     "property QtObject zoomController }",
                     QUrl());
    ASSERT_TRUE(delegate.isReady()) << delegate.errorString().toStdString();
    cQuickPinchZoom pinch;
    QQuickItem band;
    QQuickItem on;
    // Declared after the engine, the delegate and the items it uses, so it is destroyed before
    // them.
    cTreeInstantiator instantiator;
    // The setters are called one by one to show that nothing is made while an input is missing:
    // the count is still 0 without the Off texture and without the component. Setting the
    // component, the last input, makes the items.
    instantiator.setOrientation(cSceneSafeNode::Row);
    instantiator.setRootNode(Rows());
    instantiator.setParentItem(&band);
    instantiator.setZoomController(&pinch);
    instantiator.setOnTextureItem(&on);
    instantiator.setPartialTextureItem(&on);
    EXPECT_EQ(instantiator.ItemCount(), 0);
    instantiator.setOffTextureItem(&on);
    EXPECT_EQ(instantiator.ItemCount(), 0);
    instantiator.setComponent(&delegate);
    // Every header but the root, depth first, each at its depth and one higher.
    int headers = 0;
    // A std::function, because the lambda calls itself. An ASSERT inside leaves only the current
    // call, so the comparison of the counts after the walk still runs.
    std::function<void(const cSceneSafeHeader*, int)> walk = [&](const cSceneSafeHeader* header, int depth) {
        for (int i = 0; i < header->GetChildHeaderCount(); ++i)
        {
            const cSceneSafeHeader* const child = header->GetChildHeaders()[i];
            QQuickItem* const item = instantiator.ItemOf(child);
            ASSERT_NE(item, nullptr) << child->displayName().toStdString();
            EXPECT_EQ(item->property("depth").toInt(), depth);
            EXPECT_EQ(item->z(), depth + 1);
            EXPECT_EQ(item->parentItem(), &band);
            EXPECT_EQ(item->findChildren<cSceneHeaderIndicator*>().size(), 1);
            ++headers;
            walk(child, depth + 1);
        }
    };
    walk(Rows(), 0);
    ASSERT_GT(headers, 0);
    // Equal counts rule out extra items, which the walk alone would not notice.
    EXPECT_EQ(instantiator.ItemCount(), headers);
    // Watched, not only compared: an item deleted and made again may come at the same address.
    const QPointer<QQuickItem> firstItem = instantiator.ItemOf(Rows()->GetChildHeaders()[0]);
    instantiator.load();
    EXPECT_EQ(instantiator.ItemCount(), headers);
    ASSERT_FALSE(firstItem.isNull()) << "the load deleted the item";
    EXPECT_EQ(instantiator.ItemOf(Rows()->GetChildHeaders()[0]), firstItem.data());
    // A load that used deleteLater() on the item would pass the checks above; running the deferred
    // deletions brings it out.
    Settle();
    ASSERT_FALSE(firstItem.isNull()) << "the item went after the load";
    // Still one after the second load: the old indicators were replaced, not added to.
    EXPECT_EQ(firstItem->findChildren<cSceneHeaderIndicator*>().size(), 1);

    // A component with errors: logged, no item, nothing else fails.
    QQmlComponent broken(&engine);
    broken.setData("import QtQuick 2.15\nItem { nosuchproperty: 1 }", QUrl());
    cTreeInstantiator failing;
    failing.setRootNode(Rows());
    failing.setParentItem(&band);
    failing.setZoomController(&pinch);
    failing.setOnTextureItem(&on);
    failing.setPartialTextureItem(&on);
    failing.setOffTextureItem(&on);
    // Set last, so all other inputs are in place and the missing items can only be due to the
    // component.
    failing.setComponent(&broken);
    EXPECT_EQ(failing.ItemCount(), 0);
}

TEST_F(cSceneSafesMatrixTest, WithoutAModelOrItsTreesTheGridDrawsItsBackgroundOnly)
{
    const QByteArray page = R"(
import QtQuick 2.15
import Trelon 1.0
Rectangle {
    width: 400
    height: 400
    color: "#000080"
    SceneSafeItem { objectName: "bare"; x: 0; y: 0; width: 160; height: 160; zoom: 1 }
    SceneSafeItem { objectName: "unbuilt"; x: 200; y: 0; width: 160; height: 160; zoom: 1; model: unbuiltModel; nodeType: SceneSafeNode.RecallFilter }
}
)";
    // Rebuild() is not called on this model, so it has no trees. It is a local, while the view
    // belongs to the fixture and lives longer.
    cIPControllerSafesModel unbuilt(&mManager, nullptr);
    ASSERT_EQ(unbuilt.columns(), nullptr);
    mView.rootContext()->setContextProperty(QStringLiteral("unbuiltModel"), &unbuilt);
    ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("Bare.qml"), page));
    ASSERT_TRUE(WaitUntil([&] { return mView.openglContext() != nullptr; }));
    mGrid = mView.rootObject()->findChild<cSceneSafeItem*>(QStringLiteral("bare"));
    ASSERT_NE(mGrid, nullptr);
    const QImage image = Grab();
    // The first three points lie in the item at x 0, the last two in the one at x 200: 205 and 350
    // are 5 and 150 pixels into it.
    for (const QPoint point : {QPoint(5, 5), QPoint(80, 80), QPoint(150, 150), QPoint(205, 5), QPoint(350, 150)})
    {
        // One square of the checker stretched over the item: neither the clear colour nor a cell.
        EXPECT_TRUE(Near(image.pixelColor(point), QColor(51, 51, 51), 2)) << Text(image.pixelColor(point));
    }
    EXPECT_EQ(cSceneSafesScene::LastFrame().mInstances[cSceneSafeNode::Off].load(), 0);
    EXPECT_EQ(cSceneSafesScene::LastFrame().mInstances[cSceneSafeNode::On].load(), 0);
    EXPECT_EQ(mGrid->FindCell(QPoint(0, 0)), nullptr);
    // Takes the page down while the local model still exists; at the end of the function the model
    // is destroyed, before TearDown() runs.
    mView.setSource(QUrl());
}

TEST_F(cSceneSafesMatrixTest, ItemSettersEmitOnlyOnRealChanges)
{
    cSceneSafeItem item;
    QSignalSpy zoom(&item, &cSceneSafeItem::zoomChanged);
    QSignalSpy model(&item, &cSceneSafeItem::modelChanged);
    QSignalSpy nodeType(&item, &cSceneSafeItem::nodeTypeChanged);
    // 1e-13 is below the one part in 10^12 that qFuzzyCompare() tells apart, so it counts as the
    // zoom the item has from the start.
    item.setZoom(1.0 + 1e-13);
    EXPECT_EQ(zoom.count(), 0);
    item.setZoom(0.5);
    EXPECT_EQ(zoom.count(), 1);
    // The first call takes effect even with the type it has.
    item.setNodeType(cSceneSafeNode::GlobalSafe);
    item.setNodeType(cSceneSafeNode::GlobalSafe);
    EXPECT_EQ(nodeType.count(), 1);
    item.setModel(mModel.get());
    item.setModel(mModel.get());
    EXPECT_EQ(model.count(), 1);
    item.setModel(nullptr);
    EXPECT_EQ(model.count(), 2);
    // The signal carries the new model. The spy can hold the pointer because its type is
    // registered before the tests start.
    EXPECT_EQ(model.last().at(0).value<cSafesModel*>(), nullptr);
    EXPECT_EQ(item.FindCell(QPoint(0, 0)), nullptr);
}

TEST_F(cSceneSafesMatrixTest, TheContentIsTheHeaderBandAndOneLineMoreThanTheGrid)
{
    cSceneSafesContentObject content;
    // The width is kCell * (4 + zoom * (lines + 1)): the band of 4 cells does not scale, the lines
    // do. Without a tree there is just the extra line, 80 * 4.5 = 360; with 10 lines it would be
    // 80 * (4 + 0.5 * 11) = 760.
    EXPECT_DOUBLE_EQ(content.contentWidth(0.5), kCell * (4 + 0.5));
    QSignalSpy width(&content, &cZoomedContentObject::contentWidthChanged);
    QSignalSpy root(&content, &cSceneSafesContentObject::rootColumnChanged);
    content.setRootColumn(Columns());
    content.setRootRow(Rows());
    EXPECT_EQ(root.count(), 1);
    // Giving the content its trees does not announce a new width; a later change in a tree does,
    // as the unfolding below shows.
    EXPECT_EQ(width.count(), 0);
    const int lines = Columns()->rowCount();
    EXPECT_DOUBLE_EQ(content.contentWidth(0.5), kCell * (4 + 0.5 * (lines + 1)));
    EXPECT_DOUBLE_EQ(content.contentHeight(1.0), kCell * (4 + 1.0 * (Rows()->rowCount() + 1)));
    content.setRootColumn(Columns());
    EXPECT_EQ(root.count(), 1);
    FirstGroup(Columns())->setFolded(false);
    // The signal may come from the event loop, so pending events run before the spy is read.
    Settle();
    EXPECT_GE(width.count(), 1);
    EXPECT_GT(content.contentWidth(0.5), kCell * (4 + 0.5 * (lines + 1)));
}

TEST(cSceneSafesShaderSourceTest, TheVersionAndPrecisionLinesSuitTheContext)
{
    QSurfaceFormat es;
    es.setRenderableType(QSurfaceFormat::OpenGLES);
    QSurfaceFormat desktop;
    desktop.setRenderableType(QSurfaceFormat::OpenGL);
    const QByteArray source("void main() {}\n");
    // GLSL wants the version before everything else, and in GLSL ES a fragment shader has no
    // default precision for floats while a vertex shader has one. So only the ES fragment source
    // gets a precision line, and it comes second.
    EXPECT_EQ(OpenGLShaderProgram::processShaderFromSourceCode(QOpenGLShader::Fragment, source, es),
              "#version 100\nprecision mediump float;\n" + source);
    EXPECT_EQ(OpenGLShaderProgram::processShaderFromSourceCode(QOpenGLShader::Vertex, source, es),
              "#version 100\n" + source);
    EXPECT_EQ(OpenGLShaderProgram::processShaderFromSourceCode(QOpenGLShader::Fragment, source, desktop),
              "#version 120\n" + source);
    EXPECT_EQ(OpenGLShaderProgram::processShaderFromSourceCode(QOpenGLShader::Vertex, source, desktop),
              "#version 120\n" + source);
    EXPECT_EQ(defaultPrecisionStringForFormat(QOpenGLShader::Vertex, es), QByteArray());
}

TEST(cSceneSafesQuadTest, TextureCoordinatesFollowTheVertexOrder)
{
    cQuad quad;
    // Four corners of two numbers each, and six indices for two triangles that share the diagonal
    // from corner 0 to corner 2. generateVertexData() fills the arrays without a size to check, so
    // they must be this large.
    float positions[8];
    float coords[8];
    unsigned int indices[6];
    quad.generateVertexData(positions, coords, indices);
    EXPECT_EQ(std::vector<float>(coords, coords + 8), (std::vector<float>{0, 0, 0, 1, 1, 1, 1, 0}));
    EXPECT_EQ(std::vector<float>(positions, positions + 8), (std::vector<float>{-0.5, -0.5, -0.5, 0.5, 0.5, 0.5, 0.5, -0.5}));
    EXPECT_EQ(std::vector<unsigned int>(indices, indices + 6), (std::vector<unsigned int>{0, 1, 2, 0, 2, 3}));
    // Before create() only the values change, to be uploaded then.
    quad.setTextureCoords(0, 5, 0, 3);
    // The quad is centred on the origin, so sides of 2 and 4 give corners at -1 and 1 by -2 and 2.
    quad.setSideLengths(QVector2D(2, 4));
    EXPECT_FALSE(quad.isCreated());
    quad.generateVertexData(positions, coords, indices);
    EXPECT_EQ(std::vector<float>(coords, coords + 8), (std::vector<float>{0, 0, 0, 3, 5, 3, 5, 0}));
    EXPECT_EQ(std::vector<float>(positions, positions + 8), (std::vector<float>{-1, -2, -1, 2, 1, 2, 1, -2}));
    EXPECT_EQ(quad.indexCount(), 6);
}

TEST(cSceneSafesMaterialTest, MissingShaderSourcesAreTracedAndTheMaterialGoesOn)
{
    // There is no fixture here to empty the log, and traces of earlier tests could satisfy the
    // searches below.
    gLogger.Clear();
    EXPECT_TRUE(OpenGLShaderProgram::processShaderFromSourceFile(QOpenGLShader::Vertex,
                                                                 QStringLiteral(":/shaders/none.vert"))
                    .isEmpty());
    EXPECT_TRUE(gLogger.HasErrorContaining("Could not open source file :/shaders/none.vert"));
    // Shaders can only be compiled with a current context, and this surface gives one without a
    // window.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    ASSERT_TRUE(context.create());
    ASSERT_TRUE(context.makeCurrent(&surface));
    {
        // The inner block ends before doneCurrent(), because the materials' programs must be
        // released while their context is current.
        cMaterial good;
        EXPECT_TRUE(good.setShaders(QStringLiteral(":/shaders/tiles.vert"), QStringLiteral(":/shaders/tiles.frag")));
        cMaterial missing;
        EXPECT_FALSE(missing.setShaders(QStringLiteral(":/shaders/none.vert"), QStringLiteral(":/shaders/none.frag")));
        EXPECT_TRUE(gLogger.HasErrorContaining("Could not compile vertex shader. Log:"));
        EXPECT_TRUE(gLogger.HasErrorContaining("Could not compile fragment shader. Log:"));
        // Binding a material without a working program must do no harm, as the grid goes on
        // drawing with it.
        missing.bind();
        missing.release();
    }
    context.doneCurrent();
}

TEST_F(cSceneSafesMatrixTest, AMissingCellImageIsTracedAndTheGridGoesOnDrawing)
{
    ASSERT_NO_FATAL_FAILURE(Show());
    // A node type outside the five names textures that do not exist.
    mGrid->setNodeType(cSceneSafeNode::eNodeType(7));
    const int before = cSceneSafesScene::LastFrame().mFrames;
    const QImage image = Grab();
    EXPECT_GT(cSceneSafesScene::LastFrame().mFrames.load(), before);
    EXPECT_TRUE(gLogger.HasErrorContaining("Could not open source file :/Textures/On.png"));
    EXPECT_TRUE(gLogger.HasErrorContaining("Could not open source file :/Textures/Partial.png"));
    // The Off cells keep their texture; nothing toggles under an unknown type.
    const cSceneSafeCell* const first = mGrid->FindCell(QPoint(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Near(CentreOf(image, first), kOffColour)) << Text(CentreOf(image, first));
    // The type picks the state to toggle, and 7 picks none; onRF must therefore stay Off.
    mGrid->ToggleCell(mGrid->FindCell(QPoint(0, 0)));
    EXPECT_EQ(first->onRF(), cSceneSafeNode::Off);
}

// Run alone, with Mesa told to offer neither instanced draws nor divisors.
TEST_F(cSceneSafesMatrixTest, WithoutInstancingTheGridTracesAndDrawsNothing)
{
    if (qEnvironmentVariableIsEmpty("OSTRAND_EXPECT_NO_INSTANCING"))
    {
        GTEST_SKIP() << "for the run without instancing";
    }
    // Loaded by hand from here on, since Grab() expects a new grid frame and would fail in this
    // run.
    const int frames = cSceneSafesScene::LastFrame().mFrames;
    mView.rootContext()->setContextProperty(QStringLiteral("safesModel"), mModel.get());
    ASSERT_TRUE(ShowQmlPage(mView, mFolder, QStringLiteral("Matrix.qml"), kPage));
    ASSERT_TRUE(WaitUntil([&] { return mView.openglContext() != nullptr; }));
    auto* const grid = mView.rootObject()->findChild<cSceneSafeItem*>(QStringLiteral("sceneSafeItem"));
    ASSERT_NE(grid, nullptr);
    grid->update();
    const QImage image = mView.grabWindow().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(cSceneSafesScene::SupportsInstancing(mView.openglContext()));
    EXPECT_TRUE(gLogger.HasErrorContaining("Could not obtain required OpenGL context version"));
    // The frame counter did not move: the grid gave up before drawing, not after a partial frame.
    EXPECT_EQ(cSceneSafesScene::LastFrame().mFrames.load(), frames);
    // The centre of the first cell, where a disc would show if the grid had been drawn.
    const QPoint centre = grid->mapToScene(QPointF(kCell / 2.0, kCell / 2.0)).toPoint();
    const QColor colour = image.pixelColor(centre);
    EXPECT_FALSE(Near(colour, kOffColour)) << Text(colour);
    EXPECT_FALSE(Near(colour, QColor(255, 128, 0))) << Text(colour);
}

namespace
{
// GoogleTest calls SetUp() once before the first test, so the types are known to all tests, with
// or without the fixture.
class cQmlTypes : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTouchScreenMetaTypes();
        qRegisterMetaType<cSceneSafeNode::eNodeType>("cSceneSafeNode::eNodeType");
        // Registered by name so that signals with these types can be recorded by QSignalSpy and
        // passed in queued connections.
        qRegisterMetaType<cSafesModel*>("cSafesModel*");
    }
};
} // namespace

// InitGoogleTest() comes first, to take its own options out of argv before the runner gets it.
// GoogleTest owns the environment and deletes it.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new cQmlTypes());
    return RunWithWidgetGraphics(argc, argv, gLogger, [] {
        KeepGLDriversLoaded();
    });
}
