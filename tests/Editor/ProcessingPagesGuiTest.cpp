// The processing screen's filters, gate, PEQ and compressor pages in the editor's window in a real
// X server, reached as a user reaches them: an offline run, an input channel selected, the left
// screen's Processing tab, then the "Filter", "Gate", "PEQ" and "Comp" tabs. Each page is bound to
// its back end and drawn; the gate's kinds and the compressor's models swap their panels as the
// engine's kind changes; an FX return's PEQ tab shows the FX-unit page.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

cChannel* Channel(eChannelStripType type, int number)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, UBYTE(number));
}

QImage Region(const QImage& frame, QQuickItem* item)
{
    const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal ratio = frame.devicePixelRatio();
    return frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
}

QString Text(QQuickItem* below, const char* name)
{
    QQuickItem* const item = below != nullptr ? Named(below, QString::fromLatin1(name)) : nullptr;
    return item != nullptr ? item->property("text").toString() : QStringLiteral("<none>");
}

class cProcessingPagesTest : public cOfflineLeftScreenTest
{
protected:
    // Items are found again by name at every look: the window's pages may be rebuilt meanwhile.
    QQuickItem* Form() const { return Named(mScreen, "processingForm"); }
    QQuickItem* Page(const char* name) const
    {
        QQuickItem* const form = Form();
        return form != nullptr ? Named(form, QString::fromLatin1(name)) : nullptr;
    }
    // The page drawn, and different from the frame before.
    bool Drawn(const char* pageName, QImage& region, const QImage& before)
    {
        QImage frame;
        return WaitUntil([&] {
            if (!Frame(frame))
            {
                return false;
            }
            QQuickItem* const page = Page(pageName);
            if (page == nullptr)
            {
                return false;
            }
            region = Region(frame, page);
            return nImageContent::DistinctColours(region) > 8 && region != before;
        });
    }
    // Clicks the tab of that id, which must read the text; true once the page shows.
    bool OpenTab(int tabId, const char* text, const char* pageName)
    {
        QQuickItem* const tab = Page(QStringLiteral("processingTab%1").arg(tabId).toLatin1().constData());
        if (tab == nullptr || tab->property("text").toString() != QLatin1String(text) || !Click(tab))
        {
            ADD_FAILURE() << "no tab " << text;
            return false;
        }
        return WaitUntil([&] {
            QQuickItem* const page = Page(pageName);
            return page != nullptr && page->isVisible();
        });
    }
    QQuickItem* mScreen = nullptr;
};

TEST_F(cProcessingPagesTest, TheFiltersGateEQAndCompressorTabsShowTheirPagesOnTheirBackEnds)
{
    cUserInterfaceDialog* left = nullptr;
    RunOfflineToTheLeftScreen(left, mScreen);
    QQuickItem* const screen = mScreen;
    if (HasFatalFailure())
    {
        return;
    }
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    left->RequestChannelChange(input);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == input; }));
    ASSERT_TRUE(Click(Named(screen, "tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "processingForm") != nullptr; }));
    cProcessingFormBackend* const backend = left->GetProcessingFormBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == input; }));
    // Every page and panel compiles in the window's engine.
    QQmlEngine* const engine = qmlEngine(Form());
    ASSERT_NE(engine, nullptr);
    for (const char* file : {"FiltersForm", "GateForm", "GatePanel", "DuckerPanel", "DualThresholdExpander",
                             "SourceExpander", "PEQForm", "PEQOptionsPopup", "CompressorForm", "ManualCompressorPanel",
                             "Opto", "DynaComp", "BUS", "Comp16T", "Comp16VU", "Amplifier76", "LevelAmp",
                             "ParallelPath"})
    {
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Forms/Processing/%1.qml").arg(file)));
        EXPECT_EQ(component.status(), QQmlComponent::Ready) << file << ": " << component.errorString().toStdString();
    }

    // Each tab: its page, bound to the back end the processing screen holds for it, and drawn.
    const struct
    {
        int mTabId;
        const char* mText;
        const char* mPage;
        std::function<QObject*()> mBackend;
        bool mTakesChannel;
    } tabs[] = {
        {1, "Filter", "FiltersForm", [&] { return backend->GetFiltersFormBackend(); }, true},
        {3, "Gate", "GateForm", [&] { return backend->GetGateFormBackend(); }, true},
        {4, "PEQ", "PEQForm", [&] { return backend->GetPEQFormBackend(); }, false},
        {6, "Comp", "CompressorForm", [&] { return backend->GetCompressorFormBackend(); }, false},
    };
    QImage before;
    for (const auto& t : tabs)
    {
        SCOPED_TRACE(t.mText);
        ASSERT_TRUE(OpenTab(t.mTabId, t.mText, t.mPage));
        EXPECT_EQ(backend->GetTab(), t.mTabId);
        EXPECT_NE(t.mBackend(), nullptr);
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const page = Page(t.mPage);
            return page != nullptr && page->property("backend").value<QObject*>() == t.mBackend() &&
                   (!t.mTakesChannel || page->property("channel").value<QObject*>() == input);
        }));
        QImage drawn;
        ASSERT_TRUE(Drawn(t.mPage, drawn, before));
        drawn.save(EditorTestFolder() + "/processing-" + QString::fromLatin1(t.mText).toLower() + ".png");
        before = drawn;
    }

    // The gate page: each kind shows its panel and label; every kind's drivers were linked at once.
    ASSERT_TRUE(OpenTab(3, "Gate", "GateForm"));
    cGateFormBackend* const gate = backend->GetGateFormBackend();
    const struct
    {
        int mKind;
        const char* mPanel;
        const char* mLabel;
    } kinds[] = {{1, "DuckerPanel", "Ducker"},
                 {2, "DualThresholdExpander", "Expander"},
                 {3, "SourceExpander", "Expander"},
                 {0, "GatePanel", "Gate"}};
    for (const auto& k : kinds)
    {
        gate->GetGraphBackend()->GetTypeDriver()->setValue(k.mKind);
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const panel = Page(k.mPanel);
            return panel != nullptr && panel->isVisible() &&
                   Text(Page("GateForm"), "Gate Kind Label") == QLatin1String(k.mLabel);
        })) << k.mPanel;
    }
    // The in button follows the gate's in switch (true is in).
    gate->GetGraphBackend()->GetBypassDriver()->setValue(true);
    EXPECT_TRUE(WaitUntil([&] { return Text(Page("GateForm"), "Gate In Button") == QLatin1String("In"); }));

    // The compressor page: each model's panel, in the main or the rack panel.
    ASSERT_TRUE(OpenTab(6, "Comp", "CompressorForm"));
    cCompressorFormBackend* const comp = backend->GetCompressorFormBackend();
    const struct
    {
        int mModel;
        const char* mPanel;
        bool mRack;
    } models[] = {{1, "ManualCompressorPanel", false}, {2, "Opto", false},       {3, "Comp16T", true},
                  {4, "Comp16VU", true},               {5, "DuckerPanel", false}, {6, "Amplifier76", true},
                  {7, "DynaComp", false},              {8, "LevelAmp", true},     {9, "BUS", false},
                  {0, "ManualCompressorPanel", false}};
    for (const auto& m : models)
    {
        comp->GetTypeDriver()->setValue(m.mModel);
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const panel = Page(m.mPanel);
            return panel != nullptr && panel->isVisible() &&
                   Page(m.mRack ? "Comp Rack Panel" : "Comp Main Panel") != nullptr &&
                   Text(Page("CompressorForm"), "Comp Kind Label") == QLatin1String(m.mModel == 5 ? "Ducker" : "Comp");
        })) << m.mPanel;
    }
    // "Parallel Path": off shows both levels at 0 dB.
    comp->GetParallelSwitchDriver()->setValue(false);
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Page("CompressorForm");
        return Text(page, "Parallel Path Button") == QLatin1String("Off") &&
               Text(page, "Dry Value") == QLatin1String("0.0 dB") && Text(page, "Wet Value") == QLatin1String("0.0 dB");
    }));
    comp->GetParallelSwitchDriver()->setValue(true);
    EXPECT_TRUE(WaitUntil([&] { return Text(Page("CompressorForm"), "Parallel Path Button") == QLatin1String("On"); }));

    // An FX return's PEQ tab: the FX-unit page.
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 0);
    ASSERT_NE(fxReturn, nullptr);
    left->RequestChannelChange(fxReturn);
    ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == fxReturn; }));
    ASSERT_TRUE(OpenTab(4, "PEQ", "PEQForm"));
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Page("PEQForm");
        return page != nullptr && page->property("backend").value<QObject*>() == backend->GetFXUnitPEQFormBackend();
    }));
    EXPECT_EQ(backend->GetFXUnitPEQFormBackend()->objectName(), QStringLiteral("FXParametricForm"));
    QImage fxDrawn;
    ASSERT_TRUE(Drawn("PEQForm", fxDrawn, QImage()));
    fxDrawn.save(EditorTestFolder() + "/processing-fx-unit-peq.png");
}
} // namespace
