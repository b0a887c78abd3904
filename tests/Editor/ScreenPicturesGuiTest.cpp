// The page area's picture in the editor's window, in a real X server, reached as a user reaches it:
// an offline run and the left screen's tabs. The picture holds no pixels while the Bank page lies
// beside it, and is drawn at the area's size, the same as before, when another page comes into it,
// no page being laid out at another size on the way.
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QSignalSpy>
#include <QtMath>

#include <functional>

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
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
