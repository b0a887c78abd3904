// The processing screen's filters, gate, PEQ and compressor pages in the editor's window in a real
// X server, reached as a user reaches them: an offline run, an input channel selected, the left
// screen's Processing tab, then the "Filter", "Gate", "PEQ" and "Comp" tabs. Each page is bound to
// its back end and drawn; the gate's kinds and the compressor's models swap their panels as the
// engine's kind changes; an FX return's PEQ tab shows the FX-unit page. The pages' controls show
// the engine's words as values in their units, never as the bare words.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtNonLinearContinuousControllerDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompAmplifier76Backend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompBUSBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompDynaCompBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompLevelAmpBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/Filters/FiltersFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQBandDrivers.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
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
#include <QStringList>
#include <QTest>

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
        // Shown, with the links its back end asked for made: a value set before would be undone
        // when the link's value came.
        return WaitUntil([&] {
            QQuickItem* const page = Page(pageName);
            return page != nullptr && page->isVisible();
        }) && BuilderSettled();
    }
    // A shown part of a page by its path of names ("PEQForm/PEQ Bands/Band 1"): the channel's and
    // the FX return's PEQ pages both stand in the form, one of them hidden.
    QQuickItem* Part(const char* path) const
    {
        const QStringList names = QString::fromLatin1(path).split(QLatin1Char('/'));
        QQuickItem* item = Form();
        for (int i = 0; i < names.size() && item != nullptr; ++i)
        {
            std::vector<QQuickItem*> found;
            nEditorWindowItems::Collect(
                item, [&](QQuickItem* each) { return each->objectName() == names.at(i) && each->isVisible(); }, found);
            item = found.empty() ? nullptr : found.front();
        }
        return item;
    }
    // The value text a control of the page's part shows.
    QString ValueText(const char* part, const char* control) const
    {
        QQuickItem* const below = Part(part);
        QQuickItem* const item = below != nullptr ? Named(below, QString::fromLatin1(control)) : nullptr;
        return item != nullptr ? Text(item, (QByteArray(control) + " Value").constData()) : QStringLiteral("<none>");
    }
    // The engine's word reaches the driver; the part shows it as that text.
    struct sShownValue
    {
        const char* mPart;
        const char* mControl;
        // A linear or a stepped (non-linear) driver: the text is made of its position.
        QObject* mDriver;
        int mWord;
        const char* mText;
    };
    void ExpectShown(const std::vector<sShownValue>& values)
    {
        for (const auto& v : values)
        {
            SCOPED_TRACE(std::string(v.mPart) + " " + v.mControl);
            ASSERT_NE(v.mDriver, nullptr);
            v.mDriver->setProperty("networkValue", v.mWord);
            EXPECT_TRUE(WaitUntil([&] { return ValueText(v.mPart, v.mControl) == QString::fromUtf8(v.mText); }))
                << ValueText(v.mPart, v.mControl).toStdString() << " for " << v.mWord;
        }
    }
    // Presses the control's slider at its left end, as a finger does.
    bool PressSliderStart(const char* part, const char* control)
    {
        QQuickItem* const below = Part(part);
        QQuickItem* const slider =
            below != nullptr ? Named(below, QString::fromLatin1(control) + QStringLiteral(" Slider")) : nullptr;
        if (slider == nullptr || !slider->isVisible())
        {
            return false;
        }
        const QPoint at = slider->mapToScene(QPointF(1, slider->height() / 2)).toPoint();
        QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    // The left screen offline with input 2 selected, and the processing screen open on it.
    void OpenProcessingOnInputTwo(cUserInterfaceDialog*& left, cChannel*& input, cProcessingFormBackend*& backend)
    {
        RunOfflineToTheLeftScreen(left, mScreen);
        if (HasFatalFailure())
        {
            return;
        }
        input = Channel(INPUT_CHANNEL, 2);
        ASSERT_NE(input, nullptr);
        left->RequestChannelChange(input);
        ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == input; }));
        ASSERT_TRUE(Click(Named(mScreen, "tab0")));
        ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "processingForm") != nullptr; }));
        backend = left->GetProcessingFormBackend();
        ASSERT_NE(backend, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return backend->GetChannel() == input; }));
    }
    QQuickItem* mScreen = nullptr;
};

TEST_F(cProcessingPagesTest, TheFiltersGateEQAndCompressorTabsShowTheirPagesOnTheirBackEnds)
{
    cUserInterfaceDialog* left = nullptr;
    cChannel* input = nullptr;
    cProcessingFormBackend* backend = nullptr;
    OpenProcessingOnInputTwo(left, input, backend);
    if (HasFatalFailure())
    {
        return;
    }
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

TEST_F(cProcessingPagesTest, TheFiltersGateEQAndCompressorPagesShowTheirValuesInTheirUnits)
{
    cUserInterfaceDialog* left = nullptr;
    cChannel* input = nullptr;
    cProcessingFormBackend* backend = nullptr;
    OpenProcessingOnInputTwo(left, input, backend);
    if (HasFatalFailure())
    {
        return;
    }

    ASSERT_TRUE(OpenTab(1, "Filter", "FiltersForm"));
    cFiltersFormBackend* const filters = backend->GetFiltersFormBackend();
    ExpectShown({{"FiltersForm", "HPF Frequency", filters->GetHPFFreqDriver(), 36707, "1.00 kHz"},
                 {"FiltersForm", "LPF Frequency", filters->GetLPFFreqDriver(), 56622, "20.00 kHz"}});

    ASSERT_TRUE(OpenTab(3, "Gate", "GateForm"));
    cGateFormBackend* const gate = backend->GetGateFormBackend();
    gate->GetGraphBackend()->GetTypeDriver()->setValue(0);
    ASSERT_TRUE(WaitUntil([&] { return Page("GatePanel") != nullptr && Page("GatePanel")->isVisible(); }));
    ExpectShown({{"GatePanel", "Attack", gate->GetAttackDriver(), 10123, "50.0 \u00b5s"},
                 {"GatePanel", "Hold", gate->GetHoldDriver(), 39912, "5.00 s"},
                 {"GatePanel", "Release", gate->GetReleaseDriver(), 35747, "1.00 s"},
                 {"GatePanel", "Threshold", gate->GetGraphBackend()->GetThresholdDriver(), 0x8000 - 2560, "-10.0 dB"},
                 {"GatePanel", "Depth", gate->GetGraphBackend()->GetDepthDriver(), 0xBC00, "60.0 dB"}});
    // A finger at the threshold slider's start: the bottom of its range, in dB.
    ASSERT_TRUE(PressSliderStart("GatePanel", "Threshold"));
    EXPECT_TRUE(WaitUntil([&] { return gate->GetGraphBackend()->GetThresholdDriver()->GetNetworkValue() == 0x3800; }));
    EXPECT_TRUE(WaitUntil([&] { return ValueText("GatePanel", "Threshold") == QLatin1String("-72.0 dB"); }))
        << ValueText("GatePanel", "Threshold").toStdString();
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    Region(frame, Page("GateForm")).save(EditorTestFolder() + "/processing-gate-values.png");

    ASSERT_TRUE(OpenTab(4, "PEQ", "PEQForm"));
    cPEQBandDrivers* const lowMid = backend->GetPEQFormBackend()->GetBands()->at(1);
    ASSERT_NE(lowMid, nullptr);
    ExpectShown({{"PEQForm/PEQ Bands/Band 1", "Freq", lowMid->GetFrequencyDriver(), 36707, "1.00 kHz"},
                 {"PEQForm/PEQ Bands/Band 1", "Gain", lowMid->GetGainDriver(), 0x8000 + 768, "3.0 dB"},
                 {"PEQForm/PEQ Bands/Band 1", "Width", lowMid->GetWidthDriver(), 5 * 256, "1"}});
    ASSERT_TRUE(Frame(frame));
    Region(frame, Page("PEQForm")).save(EditorTestFolder() + "/processing-peq-values.png");

    ASSERT_TRUE(OpenTab(6, "Comp", "CompressorForm"));
    cCompressorFormBackend* const comp = backend->GetCompressorFormBackend();
    comp->GetTypeDriver()->setValue(0);
    ASSERT_TRUE(WaitUntil([&] {
        return Page("ManualCompressorPanel") != nullptr && Page("ManualCompressorPanel")->isVisible();
    }));
    ASSERT_TRUE(BuilderSettled());
    cCompManualBackend* const manual = comp->GetCompManualBackend();
    ExpectShown({{"ManualCompressorPanel", "Threshold", manual->GetThresholdDriver(), 0x8000 - 2560, "-10.0 dB"},
                 {"ManualCompressorPanel", "Ratio", manual->GetRatioDriver(), 24, "4 : 1"},
                 {"ManualCompressorPanel", "Attack", manual->GetAttackDriver(), 17874, "1.00 ms"},
                 {"ManualCompressorPanel", "Release", manual->GetReleaseDriver(), 35747, "1.00 s"},
                 {"ManualCompressorPanel", "Gain", manual->GetGainDriver(), 0x8000 + 6 * 256, "6.0 dB"}});
    // The parallel path's levels along the fader law: its last step is 0 dB, its first off.
    comp->GetParallelSwitchDriver()->setValue(true);
    comp->GetParallelDryDriver()->setNetworkValue(196);
    comp->GetParallelWetDriver()->setNetworkValue(0);
    EXPECT_TRUE(WaitUntil([&] { return ValueText("CompressorForm/Parallel Path", "Dry") == QLatin1String("0.0 dB"); }))
        << ValueText("CompressorForm/Parallel Path", "Dry").toStdString();
    EXPECT_TRUE(WaitUntil([&] { return ValueText("CompressorForm/Parallel Path", "Wet") == QLatin1String("-Inf dB"); }))
        << ValueText("CompressorForm/Parallel Path", "Wet").toStdString();
    ASSERT_TRUE(Frame(frame));
    Region(frame, Page("CompressorForm")).save(EditorTestFolder() + "/processing-comp-values.png");
    // The bus model's own scales.
    comp->GetTypeDriver()->setValue(9);
    ASSERT_TRUE(WaitUntil([&] { return Page("BUS") != nullptr && Page("BUS")->isVisible(); }));
    cCompBUSBackend* const bus = comp->GetCompBUSBackend();
    ExpectShown({{"BUS", "Ratio", bus->GetRatioDriver(), 2, "4 : 1"},
                 {"BUS", "Threshold", bus->GetThresholdDriver(), 0, "-15 dB"},
                 {"BUS", "Release", bus->GetReleaseDriver(), 4, "Auto"}});
    // The stepped models' dials, from their positions: the 76 model's marks, the dyna-comp's input
    // gain and release time, the level amplifier's emphasis numbered from 1.
    comp->GetTypeDriver()->setValue(6);
    ASSERT_TRUE(WaitUntil([&] { return Page("Amplifier76") != nullptr && Page("Amplifier76")->isVisible(); }));
    cCompAmplifier76Backend* const a76 = comp->GetCompAmplifier76Backend();
    ExpectShown({{"Amplifier76", "Input", a76->GetInputDriver(), 8, "48"},
                 {"Amplifier76", "Output", a76->GetOutputDriver(), 0, "\u221E"},
                 {"Amplifier76", "Attack", a76->GetAttackDriver(), 13, "2"},
                 {"Amplifier76", "Release", a76->GetReleaseDriver(), 126, "7"}});
    comp->GetTypeDriver()->setValue(7);
    ASSERT_TRUE(WaitUntil([&] { return Page("DynaComp") != nullptr && Page("DynaComp")->isVisible(); }));
    cCompDynaCompBackend* const dyna = comp->GetCompDynaCompBackend();
    ExpectShown({{"DynaComp", "Threshold", dyna->GetThresholdDriver(), 7, "-29 dB"},
                 {"DynaComp", "Release", dyna->GetReleaseDriver(), 15, ".1 s/20dB"}});
    comp->GetTypeDriver()->setValue(8);
    ASSERT_TRUE(WaitUntil([&] { return Page("LevelAmp") != nullptr && Page("LevelAmp")->isVisible(); }));
    ExpectShown({{"LevelAmp", "R37", comp->GetCompLevelAmpBackend()->GetR37Driver(), 22, "23"}});
    ASSERT_TRUE(Frame(frame));
    Region(frame, Page("CompressorForm")).save(EditorTestFolder() + "/processing-comp-levelamp-values.png");
}
} // namespace
