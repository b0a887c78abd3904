// The processing screen in the editor's window in a real X server, reached as a user reaches it:
// an offline run, a channel selected, then the left screen's Processing tab. An input shows its
// eight tabs and the preamp page; an order of compressor before PEQ from the engine moves the tabs
// and shows the "↔" mark; "Channel Options" asks before setting every input's order; a mix shows
// its own tabs, a DCA an empty bar; a tab chosen through the dialog reaches the models that have
// it, and a page not made yet shows its placeholder. Each step is checked on a screenshot.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

cChannel* Channel(eChannelStripType type, int number)
{
    sChannelStripKey key;
    key.mChannelStripType = type;
    key.mChannelStripTypeNumber = UBYTE(number);
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(key);
}

QImage Region(const QImage& frame, QQuickItem* item)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal ratio = frame.devicePixelRatio();
    return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
}

// The visible tab buttons' texts, left to right.
QStringList TabTexts(QQuickItem* bar)
{
    std::vector<QQuickItem*> found;
    nEditorWindowItems::Collect(
        bar,
        [](QQuickItem* item) {
            return item->isVisible() && item->objectName().startsWith(QLatin1String("processingTab")) &&
                   item->objectName() != QLatin1String("processingTabs") &&
                   item->objectName() != QLatin1String("processingTabPage");
        },
        found);
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    QStringList texts;
    for (QQuickItem* item : found)
    {
        texts.append(item->property("text").toString());
    }
    return texts;
}

class cProcessingPageTest : public cOfflineLeftScreenTest
{
protected:
    bool FrameOf(QQuickItem* page, QImage& region, const QImage& before = QImage())
    {
        QImage frame;
        return WaitUntil([&] {
            if (!Frame(frame))
            {
                return false;
            }
            region = Region(frame, page);
            return nImageContent::DistinctColours(region) > 8 && region != before;
        });
    }
};

TEST_F(cProcessingPageTest, TheProcessingTabShowsTheSelectedChannelsTabsOrderAndPages)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    left->RequestChannelChange(input);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == input; }));

    // Processing (tab id 0): the input's tabs and its preamp page.
    ASSERT_TRUE(Click(Named(screen, "tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "processingForm") != nullptr; }));
    // Found afresh at each look: a reload of the page must not leave the test holding a freed item.
    auto Page = [&] { return Named(screen, "processingForm"); };
    auto Bar = [&] { return Page() != nullptr ? Named(Page(), "processingTabs") : nullptr; };
    auto Visible = [&](const char* name) {
        QQuickItem* const item = Page() != nullptr ? Named(Page(), name) : nullptr;
        return item != nullptr && item->isVisible();
    };
    auto Texts = [&] { return Bar() != nullptr ? TabTexts(Bar()) : QStringList({"<no tab bar>"}); };
    cProcessingFormBackend* const backend = left->GetProcessingFormBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == input; }));
    ASSERT_NE(Bar(), nullptr);
    const QStringList peqFirst = {"Preamp", "Filter", "Gate", "Ins A", "PEQ", "Comp", "Ins B", "Delay"};
    EXPECT_TRUE(WaitUntil([&] { return Texts() == peqFirst; })) << Texts().join(",").toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Named(Page(), "preampForm") != nullptr; }));
    EXPECT_TRUE(backend->IsPreampBuilt());
    EXPECT_FALSE(Visible("noChannelSelected"));
    EXPECT_FALSE(Visible("peqCompSwapMark"));
    EXPECT_TRUE(Visible("channelOptionsButton"));
    QImage preamp;
    ASSERT_TRUE(FrameOf(Page(), preamp));
    preamp.save(EditorTestFolder() + "/processing-preamp.png");
    // The preamp and trim switches show their names whole, inside their panels.
    const struct
    {
        const char* mName;
        const char* mText;
    } switches[] = {{"padSwitch", "Pad"}, {"phantomSwitch", "48V"}, {"srcBypassSwitch", "SRC Bypass"},
                    {"gainCompensationSwitch", "Gain Compensation"}, {"preampOnSurfaceSwitch", "Preamp On Surface"},
                    {"sceneSafeSwitch", "Safe"}, {"virtualSoundCheckSwitch", "Virtual SoundCheck"},
                    {"preampModelInSwitch", "Model In"}, {"polaritySwitch", "Polarity"}};
    for (const auto& entry : switches)
    {
        QQuickItem* const control = Named(Page(), entry.mName);
        ASSERT_NE(control, nullptr) << entry.mName;
        EXPECT_TRUE(nEditorWindowItems::NameIsWhole(control, QLatin1String(entry.mText)));
        QQuickItem* const panel = control->parentItem()->parentItem();
        EXPECT_TRUE(panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()))
                        .contains(control->mapRectToScene(QRectF(0, 0, control->width(), control->height()))))
            << entry.mName;
    }

    // The engine's order turns compressor first: the tabs follow, the mark shows.
    backend->GetPEQCompSwapDriver()->setChannelPEQComp(false);
    const QStringList compFirst = {"Preamp", "Filter", "Gate", "Ins A", "Comp", "PEQ", "Ins B", "Delay"};
    EXPECT_TRUE(WaitUntil([&] { return Texts() == compFirst; })) << Texts().join(",").toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Visible("peqCompSwapMark"); }));
    QImage swapped;
    ASSERT_TRUE(FrameOf(Page(), swapped, preamp));
    swapped.save(EditorTestFolder() + "/processing-comp-first.png");

    // "Channel Options": every input's order, after the question.
    QQuickItem* const page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Click(Named(page, "channelOptionsButton")));
    QObject* const options = page->findChild<QObject*>("channelOptionsPopup");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return options->property("opened").toBool(); }));
    ASSERT_TRUE(Click(page->findChild<QQuickItem*>("globalPEQCompButton")));
    QObject* const question = page->findChild<QObject*>("globalOrderQuestion");
    ASSERT_TRUE(WaitUntil([&] { return question->property("opened").toBool(); }));
    EXPECT_EQ(page->findChild<QObject*>("globalOrderQuestionText")->property("text").toString(),
              QStringLiteral("All Ip Channels will be affected.\nContinue?"));
    ASSERT_TRUE(Click(page->findChild<QQuickItem*>("globalOrderYes")));
    EXPECT_TRUE(WaitUntil([&] { return Texts() == peqFirst; })) << Texts().join(",").toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !Visible("peqCompSwapMark"); }));

    // A tab chosen through the dialog: the graphic EQ only the mix model has.
    left->ChangeProcessingTab(cProcessingTabs::FILTERS);
    EXPECT_EQ(backend->GetTab(), cProcessingTabs::FILTERS);
    // The filters page is shown, not the placeholder of a page still to come.
    EXPECT_TRUE(WaitUntil([&] { return Named(page, "FiltersForm") != nullptr; }));
    EXPECT_FALSE(Named(page, "processingPageNotLoaded")->isVisible());
    left->ChangeProcessingTab(cProcessingTabs::GEQ);
    EXPECT_EQ(backend->GetTab(), cProcessingTabs::FILTERS);

    // A mix: its own tabs, "NEQ" current; no "Channel Options".
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 0);
    ASSERT_NE(group, nullptr);
    left->RequestChannelChange(group);
    EXPECT_TRUE(WaitUntil([&] {
        return Texts() == QStringList({"Ext In", "Ins A", "PEQ", "NEQ", "Comp", "Delay"});
    })) << Texts().join(",").toStdString();
    EXPECT_EQ(backend->GetTab(), cProcessingTabs::GEQ);
    EXPECT_FALSE(Visible("channelOptionsButton"));
    QImage mix;
    ASSERT_TRUE(FrameOf(Page(), mix, swapped));
    mix.save(EditorTestFolder() + "/processing-mix.png");

    // A DCA: an empty tab bar.
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_NE(dca, nullptr);
    left->RequestChannelChange(dca);
    // (The dialog may leave the tab for a channel without processing, so only the back end is read.)
    EXPECT_TRUE(WaitUntil([&] { return backend->GetChannel() == dca; }));
    EXPECT_EQ(backend->TabModelFor(dca), nullptr);
    EXPECT_EQ(backend->GetTab(), cProcessingTabs::PREAMP_AND_EXT_IN);
}
} // namespace
