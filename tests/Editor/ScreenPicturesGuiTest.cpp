// The memory the editor's window draws with, in a real X server, reached as a user reaches it: an
// offline run and the left screen's tabs. The window holds no depth or stencil buffer and still draws
// its items in their order; the page area's picture holds no pixels while the Bank page lies beside
// it, and is drawn at the area's size, the same as before, when another page comes into it, no page
// being laid out at another size on the way; the main window paints nothing under the scene; the
// pages' files are read ahead, whole, once the pages show, and a page's visit makes its objects from
// them; the pages' first visits draw no letter the start did not draw; nothing is filled under the
// Bank page's strips.
#include "Editor/MainWidget.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Editor/PageChecks.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <qpa/qplatformbackingstore.h>

#include <QBackingStore>
#include <QColor>
#include <QImage>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QSignalSpy>
#include <QStringList>
#include <QSurfaceFormat>
#include <QUrl>
#include <QVariant>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

constexpr int kBankTab = 9;
constexpr int kGangingTab = 5;

class cScreenPicturesTest : public cOfflineLeftScreenTest
{
protected:
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        RunOfflineToTheLeftScreen(mLeft, mScreen);
    }
    // The tab touched until it is the screen's, and the page its loader then holds.
    QQuickItem* Show(int tab)
    {
        QQuickItem* const loader = Named(mScreen, "tabPage");
        QQuickItem* page = nullptr;
        const bool shown = WaitUntil([&] {
            const cTabInfo* const current = mLeft->GetMainTabModel()->currentTab();
            if (current == nullptr || current->tabId() != tab)
            {
                Click(Named(mScreen, QStringLiteral("tab%1").arg(tab)));
                return false;
            }
            page = loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
            return page != nullptr && page->isVisible();
        });
        EXPECT_TRUE(shown) << "tab " << tab;
        return shown ? page : nullptr;
    }
    // The pixels the item's layer holds now (its picture's size), empty while it holds none.
    static QSize PictureOf(QQuickItem* item)
    {
        for (QQuickItem* const sibling : item->parentItem()->childItems())
        {
            if (sibling->inherits("QQuickShaderEffectSource") &&
                sibling->property("sourceItem").value<QQuickItem*>() == item)
            {
                QSGTextureProvider* const provider = sibling->textureProvider();
                QSGTexture* const picture = provider != nullptr ? provider->texture() : nullptr;
                return picture != nullptr && picture->textureId() != 0 ? picture->textureSize() : QSize();
            }
        }
        return QSize();
    }
    // A frame of the window drawn after the condition held, or a null image.
    QImage FrameOnce(const std::function<bool()>& condition)
    {
        QImage frame;
        const bool held = WaitUntil([&] {
            if (!condition())
            {
                return false;
            }
            frame = Window().grabFramebuffer();
            return !frame.isNull() && condition();
        });
        return held ? frame : QImage();
    }

    cUserInterfaceDialog* mLeft = nullptr;
    QQuickItem* mScreen = nullptr;
};

TEST_F(cScreenPicturesTest, ThePagesFilesAreReadAheadWholeWithoutAPageAndAVisitShowsItsPageFromThem)
{
    ASSERT_NE(mScreen, nullptr);
    const QStringList files = mScreen->property("pageFiles").toStringList();
    ASSERT_GE(files.size(), 10);
    // Each file read and compiled, none failed; the screen still shows the page it started on.
    std::vector<QQmlComponent*> types;
    ASSERT_TRUE(WaitUntil([&] {
        types.clear();
        for (const QVariant& type : mScreen->property("pageTypes").toList())
        {
            types.push_back(type.value<QQmlComponent*>());
        }
        return int(types.size()) == files.size() &&
               std::all_of(types.begin(), types.end(), [](QQmlComponent* t) { return t != nullptr && !t->isLoading(); });
    }));
    for (size_t file = 0; file < types.size(); ++file)
    {
        EXPECT_TRUE(types[file]->isReady()) << files[int(file)].toStdString() << ": "
                                            << types[file]->errorString().toStdString();
        EXPECT_EQ(types[file]->url(), QUrl(files[int(file)]));
    }
    QQuickItem* const loader = Named(mScreen, "tabPage");
    ASSERT_NE(loader, nullptr);
    QQuickItem* const shown = loader->property("item").value<QQuickItem*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), QStringLiteral("bankPage"));
    // The Ganging page, read ahead, shows when its tab is touched, with its back end.
    QQuickItem* const ganging = Show(kGangingTab);
    ASSERT_NE(ganging, nullptr);
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const form = ganging->property("item").value<QQuickItem*>();
        return form != nullptr && form->property("backend").value<QObject*>() != nullptr;
    }));
}

// The scene graph's trace of letters it draws for the first time, counted while it is on.
class cNewLetters
{
public:
    cNewLetters()
    {
        sCount = 0;
        QLoggingCategory::setFilterRules(QStringLiteral("qt.scenegraph.time.glyph.debug=true"));
        sPrevious = qInstallMessageHandler(&cNewLetters::Heard);
    }
    ~cNewLetters()
    {
        qInstallMessageHandler(sPrevious);
        QLoggingCategory::setFilterRules(QString());
    }
    int Count() const { return sCount; }

private:
    static void Heard(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (context.category != nullptr && std::strcmp(context.category, "qt.scenegraph.time.glyph") == 0)
        {
            ++sCount;
            std::printf("new letters: %s\n", qPrintable(message));
            return;
        }
        if (sPrevious != nullptr)
        {
            sPrevious(type, context, message);
        }
    }
    static int sCount;
    static QtMessageHandler sPrevious;
};
int cNewLetters::sCount = 0;
QtMessageHandler cNewLetters::sPrevious = nullptr;

TEST_F(cScreenPicturesTest, ThePagesFirstVisitsDrawNoLetterTheStartDidNotDraw)
{
    ASSERT_NE(mScreen, nullptr);
    QQuickItem* const warmUp = Named(nEditorWindowItems::Item(Window(), "surfaceInterface"), QStringLiteral("drawingWarmUp"));
    ASSERT_NE(warmUp, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return warmUp->property("warmed").toBool(); }));
    const cNewLetters letters;
    // Pages whose first visits each drew a letter of their own before the start drew them all.
    for (const int tab : {3, 6, 7, 1, 4})
    {
        QQuickItem* const page = Show(tab);
        ASSERT_NE(page, nullptr) << "tab " << tab;
        EXPECT_FALSE(FrameOnce([&] { return page->isVisible(); }).isNull()) << "tab " << tab;
    }
    EXPECT_EQ(letters.Count(), 0);
}

TEST_F(cScreenPicturesTest, TheWindowHasNoDepthOrStencilBufferAndDrawsItsItemsInTheirOrder)
{
    QQuickWindow* const window = Window().quickWindow();
    ASSERT_TRUE(WaitUntil([&] { return window->openglContext() != nullptr; }));
    const QSurfaceFormat format = window->openglContext()->format();
    EXPECT_EQ(format.depthBufferSize(), 0);
    EXPECT_EQ(format.stencilBufferSize(), 0);

    // Opaque items over one another, each later one and each child over what came before it, and a
    // child cut by its parent's upright clip, over the screen.
    QQmlComponent component(Window().engine());
    component.setData("import QtQuick 2.15\n"
                      "Item {\n"
                      "  z: 1000; width: 120; height: 120\n"
                      "  Rectangle { objectName: 'under'; width: 120; height: 120; color: '#ff0000'\n"
                      "    Rectangle { objectName: 'child'; x: 10; y: 10; width: 30; height: 30; color: '#0000ff' } }\n"
                      "  Rectangle { objectName: 'over'; x: 60; y: 60; width: 60; height: 60; color: '#00ff00' }\n"
                      "  Item { x: 0; y: 60; width: 40; height: 40; clip: true\n"
                      "    Rectangle { x: 20; width: 60; height: 60; rotation: 90; color: '#ffff00' } }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QQuickItem> shapes(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(shapes, nullptr) << qPrintable(component.errorString());
    shapes->setParentItem(Window().rootObject());
    const QImage frame = FrameOnce([] { return true; });
    ASSERT_FALSE(frame.isNull());
    const QPointF origin = shapes->mapToScene(QPointF(0, 0)) * frame.devicePixelRatio();
    const qreal ratio = frame.devicePixelRatio();
    const struct
    {
        QPointF mAt;
        QRgb mColour;
        const char* mWhat;
    } points[] = {
        {{5, 5}, 0xFFFF0000, "the item under the others"},
        {{25, 25}, 0xFF0000FF, "its child over it"},
        {{90, 90}, 0xFF00FF00, "the later item over the first"},
        {{100, 30}, 0xFFFF0000, "the first where the later one does not reach"},
        {{30, 80}, 0xFFFFFF00, "the clipped child inside its clip"},
        {{50, 80}, 0xFFFF0000, "the first beside the clip, which cuts the child"},
    };
    for (const auto& point : points)
    {
        const QPoint pixel = (origin + point.mAt * ratio).toPoint();
        EXPECT_EQ(frame.pixel(pixel) | 0xFF000000, point.mColour) << point.mWhat;
    }
}

// The scene's own window and the widgets' native windows cover the main window: nothing paints its
// background into the window's backing store, whose pixels under the scene then cost no memory.
TEST_F(cScreenPicturesTest, TheMainWindowPaintsNothingUnderTheScenesWindow)
{
    cMainWidget& window = Window();
    ASSERT_TRUE(WaitUntil([&] { return window.backingStore() != nullptr && window.backingStore()->handle() != nullptr; }));
    FrameOnce([] { return true; });
    window.repaint();
    const QImage store = window.backingStore()->handle()->toImage();
    ASSERT_FALSE(store.isNull());
    const QRgb background = window.palette().color(QPalette::Window).rgb();
    const qreal ratio = store.devicePixelRatio();
    for (const QPoint at : {window.rect().center(), QPoint(window.width() / 4, window.height() * 3 / 4)})
    {
        const QPoint pixel = (QPointF(at) * ratio).toPoint();
        ASSERT_TRUE(store.rect().contains(pixel));
        EXPECT_NE(store.pixel(pixel) | 0xFF000000, background | 0xFF000000) << at.x() << "," << at.y();
    }
}

TEST_F(cScreenPicturesTest, ThePageAreasPictureHoldsNoPixelsBesideTheBankPageAndIsDrawnAgainAsBefore)
{
    QQuickItem* const area = Named(mScreen, "mainArea");
    QQuickItem* const picture = Named(mScreen, "pagePicture");
    QQuickItem* const loader = Named(mScreen, "tabPage");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(loader, nullptr);
    // Where the program's own scaling is on, the pages are drawn straight into the window.
    const bool cached = mScreen->property("partsCached").toBool();
    const qreal ratio = Window().quickWindow()->effectiveDevicePixelRatio();
    const QSize areaPixels = QSize(qCeil(area->width()), qCeil(area->height())) * ratio;
    const QSizeF pageSize(loader->width(), loader->height());
    ASSERT_GT(pageSize.width(), 0);
    QSignalSpy loaderWidth(loader, SIGNAL(widthChanged()));
    QSignalSpy loaderHeight(loader, SIGNAL(heightChanged()));

    // The page as the window showed it the first time.
    QImage first;
    const int tabs[] = {kGangingTab, kBankTab, kGangingTab, kBankTab, kGangingTab};
    int visit = 0;
    for (const int tab : tabs)
    {
        SCOPED_TRACE(visit);
        QQuickItem* const page = Show(tab);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(QSizeF(page->width(), page->height()), pageSize);
        if (tab == kBankTab)
        {
            EXPECT_FALSE(picture->isAncestorOf(page));
            const QImage frame = FrameOnce([&] { return !picture->isVisible() && PictureOf(picture).isEmpty(); });
            EXPECT_FALSE(frame.isNull()) << "the picture still holds " << PictureOf(picture).width() << " x "
                                         << PictureOf(picture).height() << " pixels";
            EXPECT_GT(nImageContent::DistinctColours(nEditorWindowItems::Region(frame, page)), 4) << "strips drawn";
        }
        else
        {
            EXPECT_TRUE(picture->isAncestorOf(page));
            QImage frame = FrameOnce([&] { return picture->isVisible() && (!cached || PictureOf(picture) == areaPixels); });
            ASSERT_FALSE(frame.isNull()) << "the picture holds " << PictureOf(picture).width() << " x "
                                         << PictureOf(picture).height() << " pixels";
            // Settled, with no timed note over the page: two frames alike.
            QQuickItem* const note = Named(mScreen, "timedNotification");
            ASSERT_NE(note, nullptr);
            QImage shown;
            ASSERT_TRUE(WaitUntil([&] {
                const QImage again = FrameOnce([&] { return !note->isVisible(); });
                const QImage region = nEditorWindowItems::Region(again, area);
                const bool same = region == shown;
                shown = region;
                return same;
            }));
            EXPECT_GT(nImageContent::DistinctColours(shown), 4) << "page drawn";
            if (first.isNull())
            {
                first = shown;
            }
            else
            {
                EXPECT_TRUE(shown == first) << "tab " << tab << " drawn otherwise than the first time";
            }
        }
        EXPECT_EQ(loaderWidth.count(), 0) << "a page laid out at another width on the way";
        EXPECT_EQ(loaderHeight.count(), 0) << "a page laid out at another height on the way";
        ++visit;
    }
}
// The screen's parts are drawn into pictures that cover it whole: its own colour is drawn under the
// Bank page alone (which lies beside them), and shows round every page as before.
TEST_F(cScreenPicturesTest, TheScreensColourIsDrawnOnlyUnderTheBankPageAndShowsRoundEveryPage)
{
    QQuickItem* const area = Named(mScreen, "mainArea");
    ASSERT_NE(area, nullptr);
    const bool cached = mScreen->property("partsCached").toBool();
    const QColor backdrop = mScreen->property("backdrop").value<QColor>();
    ASSERT_TRUE(backdrop.isValid());
    for (const int tab : {kGangingTab, kBankTab})
    {
        SCOPED_TRACE(tab);
        ASSERT_NE(Show(tab), nullptr);
        const QImage frame = FrameOnce([] { return true; });
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(mScreen->property("color").value<QColor>().alpha(), cached ? 0 : 255);
        // Inside the page area, in the margin round the page.
        const QPoint margin = (area->mapToScene(QPointF(1.5, area->height() / 2)) * frame.devicePixelRatio()).toPoint();
        EXPECT_EQ(frame.pixel(margin) | 0xFF000000, backdrop.rgb() | 0xFF000000);
    }
}

// Without a depth buffer every fill is drawn at each frame, seen or not. The Bank page's strips are
// opaque over their places: nothing of the page or the screen is filled under them, and the page's
// colour still shows beside them.
TEST_F(cScreenPicturesTest, NothingIsFilledUnderTheBankPagesStripsAndThePagesColoursShowBesideThem)
{
    QQuickItem* const area = Named(mScreen, "mainArea");
    ASSERT_NE(area, nullptr);
    QQuickItem* const page = Show(kBankTab);
    ASSERT_NE(page, nullptr);
    const auto isStripPlace = [](QQuickItem* item) { return item->objectName() == QLatin1String("overviewStrip"); };
    std::vector<QQuickItem*> places;
    nEditorWindowItems::Collect(
        page, [&](QQuickItem* item) { return isStripPlace(item) && item->isVisible(); }, places);
    ASSERT_GE(places.size(), 1u);
    QRectF strips;
    for (QQuickItem* const place : places)
    {
        strips = strips.united(nPageChecks::SceneRect(place));
    }
    // Every filled rectangle of the screen's page area but the strips' own.
    std::vector<QQuickItem*> fills;
    nEditorWindowItems::Collect(area, [&](QQuickItem* item) {
        if (!item->isVisible() || !item->inherits("QQuickRectangle") ||
            item->property("color").value<QColor>().alpha() == 0)
        {
            return false;
        }
        for (QQuickItem* above = item; above != nullptr; above = above->parentItem())
        {
            if (isStripPlace(above))
            {
                return false;
            }
        }
        return true;
    }, fills);
    for (QQuickItem* const fill : fills)
    {
        const QRectF under = nPageChecks::SceneRect(fill).intersected(strips);
        EXPECT_LT(under.width() * under.height(), 1.0)
            << qPrintable(fill->objectName()) << " fills " << under.width() << " x " << under.height()
            << " under the strips";
    }
    // Beside the last strip, in the page's own colour (round the page the screen's, as above).
    QQuickItem* const grid = Named(page, "mainMultiChannelWidget");
    ASSERT_NE(grid, nullptr);
    const QColor colour = grid->property("colour").value<QColor>();
    ASSERT_TRUE(colour.isValid());
    const QRectF shown = nPageChecks::SceneRect(grid);
    ASSERT_GT(shown.right() - strips.right(), 2.0) << "the strips leave the page no room to their right";
    const QImage frame = FrameOnce([] { return true; });
    ASSERT_FALSE(frame.isNull());
    const QPointF beside((strips.right() + shown.right()) / 2, shown.center().y());
    EXPECT_EQ(frame.pixel((beside * frame.devicePixelRatio()).toPoint()) | 0xFF000000, colour.rgb() | 0xFF000000);
    EXPECT_GT(nImageContent::DistinctColours(nEditorWindowItems::Region(frame, page)), 4) << "strips drawn";
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
