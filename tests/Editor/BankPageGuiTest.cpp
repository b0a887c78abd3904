// The Bank page in the editor's window in a real X server, reached as a user reaches it: an
// offline run and each screen's Bank tab. Each screen shows its bank's strips live, numbered from
// its own first strip, and draws them; a section touched with the mouse opens the processing
// screen on that strip's channel and the section's tab.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"
#include "TouchScreen/Forms/Processing/Overview/MainMultiChannelForm.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

constexpr int kBankTab = 9;

class cBankPageTest : public cOfflineLeftScreenTest
{
protected:
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        RunOfflineToTheLeftScreen(mLeft, mLeftScreen);
        if (HasFatalFailure())
        {
            return;
        }
        mRight = cApplication::Instance()->GetRightUserInterfaceDialog();
        ASSERT_NE(mRight, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mRight->IsReady(); }));
        mRightScreen = Item(Window(), "rightScreenPage");
        ASSERT_NE(mRightScreen, nullptr);
    }
    // The screen's Bank tab, and its page once strips show on it.
    QQuickItem* ShowBank(cUserInterfaceDialog* dialog, QQuickItem* screen)
    {
        QQuickItem* page = nullptr;
        const bool shown = WaitUntil([&] {
            if (dialog->GetMainTabModel()->currentTab() == nullptr ||
                dialog->GetMainTabModel()->currentTab()->tabId() != kBankTab)
            {
                Click(Named(screen, "tab9"));
                return false;
            }
            page = Named(screen, "mainMultiChannelWidget");
            return page != nullptr && page->isVisible() && !VisibleStrips(page).empty();
        });
        if (!shown)
        {
            const cTabInfo* const tab = dialog->GetMainTabModel()->currentTab();
            ADD_FAILURE() << "tab " << (tab != nullptr ? tab->tabId() : -1) << ", tab9 "
                          << (Named(screen, "tab9") != nullptr) << ", page " << (page != nullptr) << ", visible "
                          << (page != nullptr && page->isVisible()) << ", strips "
                          << (page != nullptr ? VisibleStrips(page).size() : 0U);
        }
        return shown ? page : nullptr;
    }
    // The grid's strip places on the current layer: each holds a strip's back end and number, and
    // the strip page of its kind.
    static std::vector<QQuickItem*> VisibleStrips(QQuickItem* page)
    {
        std::vector<QQuickItem*> strips;
        nEditorWindowItems::Collect(
            page, [](QQuickItem* item) { return item->objectName() == QLatin1String("overviewStrip"); }, strips);
        std::vector<QQuickItem*> visible;
        for (QQuickItem* const strip : strips)
        {
            if (strip->isVisible() && strip->width() > 0)
            {
                visible.push_back(strip);
            }
        }
        return visible;
    }
    QImage Grab(QQuickItem* item)
    {
        QImage frame;
        if (!Frame(frame))
        {
            return QImage();
        }
        return frame.copy(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect());
    }

    cUserInterfaceDialog* mLeft = nullptr;
    cUserInterfaceDialog* mRight = nullptr;
    QQuickItem* mLeftScreen = nullptr;
    QQuickItem* mRightScreen = nullptr;
};

TEST_F(cBankPageTest, EachScreensBankTabShowsItsBanksStripsNumberedFromItsFirst)
{
    const struct
    {
        const char* mName;
        cUserInterfaceDialog* mDialog;
        QQuickItem* mScreen;
        int mFirstNumber;
    } screens[] = {{"left", mLeft, mLeftScreen, 1}, {"right", mRight, mRightScreen, 13}};
    for (const auto& screen : screens)
    {
        QQuickItem* const page = ShowBank(screen.mDialog, screen.mScreen);
        ASSERT_NE(page, nullptr) << screen.mName;
        cMainMultiChannelForm* const form = screen.mDialog->GetBankViewBackend();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(page->property("backend").value<QObject*>(), form) << screen.mName;
        const std::vector<QQuickItem*> strips = VisibleStrips(page);
        EXPECT_LE(strips.size(), 8U) << screen.mName;
        std::vector<int> numbers;
        for (QQuickItem* const strip : strips)
        {
            numbers.push_back(strip->property("stripNumber").toInt());
            EXPECT_NE(strip->property("backEnd").value<QObject*>(), nullptr) << screen.mName;
        }
        ASSERT_FALSE(numbers.empty());
        EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), screen.mFirstNumber) << screen.mName;
        EXPECT_LE(*std::max_element(numbers.begin(), numbers.end()), screen.mFirstNumber + 7) << screen.mName;
        const QImage image = Grab(page);
        ASSERT_FALSE(image.isNull()) << screen.mName;
        EXPECT_GT(nImageContent::DistinctColours(image), 4) << screen.mName << ": strips drawn";
        image.save(EditorTestFolder() + "/bank-" + screen.mName + ".png");
        if (!qEnvironmentVariableIsEmpty("OSTRAND_KEEP_SCREENSHOTS"))
        {
            image.save(qEnvironmentVariable("OSTRAND_KEEP_SCREENSHOTS") + "/bank-" + screen.mName + ".png");
        }
    }
}

TEST_F(cBankPageTest, ATouchedSectionOpensThatChannelsProcessingTab)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* input = nullptr;
    for (QQuickItem* const place : VisibleStrips(page))
    {
        input = Named(place, "multiChannelInputStrip");
        if (input != nullptr)
        {
            break;
        }
    }
    ASSERT_NE(input, nullptr) << "an input strip on the first layer";
    auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    QQuickItem* const gate = Named(input, "gateSection");
    ASSERT_NE(gate, nullptr);
    const QPoint at = gate->mapToScene(QPointF(gate->width() / 2, gate->height() / 2)).toPoint();
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(WaitUntil([&] {
        return mLeft->GetSelectedChannel() == channel && mLeft->GetMainTabModel()->currentTab() != nullptr &&
               mLeft->GetMainTabModel()->currentTab()->tabId() == 0;
    })) << "selected " << (mLeft->GetSelectedChannel() != nullptr ? mLeft->GetSelectedChannel()->ShortName().toStdString() : "none");
    ASSERT_NE(mLeft->GetProcessingFormBackend(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return mLeft->GetProcessingFormBackend()->GetTab() == cProcessingTabs::GATE; }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
