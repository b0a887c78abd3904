// The Setup screen's Talkback and SigGen tabs in the editor's window in a real X server, reached as
// a user reaches them: an offline run, the left screen's Setup tab, then "Talkback" and "SigGen",
// by real mouse clicks. The first talkback assign switch routes talkback to its mix on the
// in-process engine's channel mapper, read back through a second listener; switching a main on
// asks "Activate Mains?" and "Yes" routes it; the "Settings" tab shows the source, the filter's
// frequency as text and, once a local input feeds talkback, its preamp with the trim in the window;
// its four panels carry their titles, the gain reads 20 dB lower while the pad is in (the pad on
// the engine's preamp), and the filter's graph spans 20 Hz to 2 kHz with its band following the
// filter's in/out on the engine, covered while the user may not change audio;
// the generator's mute reaches the engine's "Signal Generator Manager", from the SigGen tab and from
// the Meters screen's RTA generator tab, which shows the same controls. Checked on screenshots.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ChannelStripAssignContainerWidget.h"
#include "QtGUIComponents/ChannelStripAssignWidget.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/JVCCFormat.h"
#include "QtGUIComponents/ValueUnitStrings.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "TouchScreen/Forms/Setup/SigGenFormBackend.h"
#include "TouchScreen/Forms/Setup/SigGenSettingsBackend.h"
#include "TouchScreen/Forms/Setup/Talkback/TalkbackSettingsBackend.h"
#include "TouchScreen/Forms/Setup/TalkbackFormBackend.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQmlError>
#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

class cSetupTalkbackSigGenTest : public cSetupPagesTest
{
protected:
    // Until the named item shows; the page's QML warnings otherwise.
    ::testing::AssertionResult Opens(const char* name)
    {
        QStringList warnings;
        const QMetaObject::Connection heard =
            QObject::connect(qmlEngine(mScreen), &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
                for (const QQmlError& error : errors)
                {
                    warnings.append(error.toString());
                }
            });
        const bool shown = Shown(name) != nullptr;
        QObject::disconnect(heard);
        if (shown)
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << name << " does not show: " << warnings.join('\n').toStdString();
    }
    // A real click on an item of a pop-up, which shows in the window's overlay: the pointer comes to
    // it first, as the overlay takes a press only then.
    ::testing::AssertionResult PressInPopup(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = Named(mScreen->window()->contentItem(), QString::fromLatin1(name));
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        nEditorWindowItems::ClickWithThePointerThere(Window(), item, 20);
        return ::testing::AssertionSuccess();
    }
    // A real click at the centre of an item, the pointer brought to it first.
    void ClickAt(QQuickItem* item)
    {
        nEditorWindowItems::ClickWithThePointerThere(Window(), item, 20);
    }
    // The source list's row of that text chosen by clicks: the list opened, then its row in the
    // pop-up's list (clicked again while the first click only brought the pointer in).
    ::testing::AssertionResult ChooseSource(const char* text, int row)
    {
        QQuickItem* const list = Shown("talkbackSourceList");
        if (list == nullptr)
        {
            return ::testing::AssertionFailure() << "no source list";
        }
        for (int attempt = 0; attempt < 4 && list->property("currentIndex").toInt() != row; ++attempt)
        {
            QQuickItem* entry = nullptr;
            const bool shown = WaitUntil(
                [&] {
                    std::vector<QQuickItem*> found;
                    nEditorWindowItems::Collect(
                        mScreen->window()->contentItem(),
                        [&](QQuickItem* item) {
                            return item->isVisible() && item->width() > 0 &&
                                   item->metaObject()->indexOfProperty("highlighted") >= 0 &&
                                   item->property("text").toString() == QLatin1String(text);
                        },
                        found);
                    entry = found.empty() ? nullptr : found.front();
                    return entry != nullptr;
                },
                1000);
            if (!shown)
            {
                ClickAt(list);
                continue;
            }
            ClickAt(entry);
            WaitUntil([&] { return list->property("currentIndex").toInt() == row; }, 1000);
        }
        if (list->property("currentIndex").toInt() == row)
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << text << " not chosen: row " << list->property("currentIndex").toInt();
    }
    // The first row of a kind in the grid, and its name.
    static int RowOf(cChannelStripAssignContainerWidget* container, bool main)
    {
        const QList<cChannelStripAssignWidget*> rows = container->assignObjects()->toList();
        for (int row = 0; row < rows.size(); ++row)
        {
            if (rows[row]->channel()->IsMain() == main)
            {
                return row;
            }
        }
        return -1;
    }
};

TEST_F(cSetupTalkbackSigGenTest, TalkbackAndGeneratorTabsMoveTheEngineFromTheirPages)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab3"));
    ASSERT_TRUE(Opens("talkbackForm"));
    cSetupFormBackend* const setup = mLeft->GetSetupFormBackend();
    ASSERT_NE(setup, nullptr);
    cTalkbackFormBackend* const talkback = setup->GetTalkbackFormBackend();
    cChannelStripAssignContainerWidget* const grid = talkback->GetAssignBackend();
    ASSERT_TRUE(WaitUntil([&] { return grid->assignObjects()->count() > 0; }));
    const int aux = RowOf(grid, false);
    const int main = RowOf(grid, true);
    ASSERT_GE(aux, 0);
    ASSERT_GE(main, 0);
    const std::string mapper = nDiscoveryPrefixes::StageBox() + "Channel Mapper";
    auto parameterOf = [&](int row) {
        const UBYTE mix = cUIManagerHolder::Instance()->GetChannelManager()->GetMixerConfiguration().GetNumberOfMixChannel(
            grid->assignObjects()->at(row)->channel()->GetKey());
        return UWORD(cTalkbackFormBackend::kAssignParameter + mix);
    };
    cQtBooleanSwitchDriver auxWatcher("Watcher Talkback Aux", 50, true, nullptr);
    auxWatcher.Link(mapper.c_str(), parameterOf(aux), 0, 1, true);
    cQtBooleanSwitchDriver mainWatcher("Watcher Talkback Main", 50, true, nullptr);
    mainWatcher.Link(mapper.c_str(), parameterOf(main), 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    ASSERT_FALSE(auxWatcher.GetValue());
    ASSERT_FALSE(mainWatcher.GetValue());

    const std::string auxName = "assignSwitch" + std::to_string(aux);
    ASSERT_TRUE(Press(auxName.c_str()));
    EXPECT_TRUE(WaitUntil([&] { return auxWatcher.GetValue(); }));
    // A main asks first; "Yes" routes it.
    const std::string mainName = "assignSwitch" + std::to_string(main);
    ASSERT_TRUE(Press(mainName.c_str()));
    ASSERT_TRUE(WaitUntil([&] {
        QObject* const popup = nEditorWindowItems::Object(Window(), "activateMainsPopup");
        return popup != nullptr && popup->property("opened").toBool();
    })) << "popup " << (nEditorWindowItems::Object(Window(), "activateMainsPopup") != nullptr) << " in overlay "
        << (Named(mScreen->window()->contentItem(), QStringLiteral("activateMainsYes")) != nullptr) << " main on "
        << mainWatcher.GetValue() << " driver " << grid->assignObjects()->at(main)->switchDriver()->GetValue()
        << " row " << main << " of " << grid->assignObjects()->count();
    Shot("setup-talkback-activate-mains.png");
    EXPECT_FALSE(mainWatcher.GetValue());
    // The first press after the pop-up opens goes to the overlay: the title, which does nothing.
    ASSERT_TRUE(PressInPopup("activateMainsTitle"));
    ASSERT_TRUE(PressInPopup("activateMainsYes"));
    EXPECT_TRUE(WaitUntil([&] { return mainWatcher.GetValue(); }));
    Shot("setup-talkback-assign.png");
    // Off again, without asking.
    ASSERT_TRUE(Press(mainName.c_str()));
    EXPECT_TRUE(WaitUntil([&] { return !mainWatcher.GetValue(); }));
    ASSERT_TRUE(Press(auxName.c_str()));
    EXPECT_TRUE(WaitUntil([&] { return !auxWatcher.GetValue(); }));
    auxWatcher.DestroyDriver();
    mainWatcher.DestroyDriver();

    // "Settings": the source of the talkback input, unassigned in a fresh show.
    ASSERT_TRUE(Press("talkbackTab1"));
    ASSERT_TRUE(Opens("talkbackSettingsForm"));
    QQuickItem* const list = Shown("talkbackSourceList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    // The filter's frequency shows its value; no preamp without a socket.
    cTalkbackSettingsBackend* const source = talkback->GetSettingsBackend();
    ASSERT_NE(source, nullptr);
    QQuickItem* const frequencyText = Shown("talkbackHPFFreq Value");
    ASSERT_NE(frequencyText, nullptr);
    const double hertz = 4 * std::pow(2.0, source->GetHPFFreqDriver()->GetNetworkValue() / 4608.0);
    EXPECT_TRUE(frequencyText->property("text").toString().endsWith(hertz >= 1000 ? "kHz" : " Hz"))
        << frequencyText->property("text").toString().toStdString();
    EXPECT_FALSE(Named(mScreen, "talkbackPreampPanel")->isVisible());
    Shot("setup-talkback-settings.png");

    // A local input feeds it: its preamp shows with the trim, inside the window, with their values.
    cSocket* const local =
        cUIManagerHolder::Instance()->GetSocketManager()->GetSocket(cSocket::LOC_LOCAL, cSocket::Input, 0);
    ASSERT_NE(local, nullptr);
    source->apply(local->GetSendPoint());
    ASSERT_TRUE(WaitUntil([&] { return source->GetCurrentSocket() == local; }));
    for (const char* name : {"talkbackPreampPanel", "talkbackGain", "talkbackTrim", "talkbackTrim Value",
                             "talkbackGain Value", "talkbackHPFFreq"})
    {
        QQuickItem* const item = Shown(name);
        ASSERT_NE(item, nullptr) << name;
        const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        EXPECT_TRUE(QRectF(0, 0, Window().width(), Window().height()).contains(shown)) << name;
    }
    const double trim = (source->GetTrimDriver()->GetNetworkValue() - 0x8000) / 256.0;
    EXPECT_EQ(Named(mScreen, "talkbackTrim Value")->property("text").toString(),
              QString::number(trim, 'f', 1) + QStringLiteral(" dB"));
    Shot("setup-talkback-settings-local.png");

    // Each panel under its title.
    const struct
    {
        const char* mName;
        const char* mText;
    } titles[] = {{"talkbackGeneralTitle", "General"},
                  {"talkbackSourceTitle", "Source Select"},
                  {"talkbackPreampTitle", "Talkback Source Preamp"},
                  {"talkbackHPFTitle", "HPF"}};
    for (const auto& title : titles)
    {
        QQuickItem* const item = Shown(title.mName);
        ASSERT_NE(item, nullptr) << title.mName;
        EXPECT_EQ(item->property("text").toString(), QLatin1String(title.mText));
    }

    // The gain in gain-offset dB; with the pad in (on the engine's preamp), in padded-gain dB, 20 dB
    // less; the pad out again, as before.
    auto gainText = [&](cJVCCFormat::eJVCCType type) {
        const cValueUnitStrings texts =
            cJVCCFormat::InterpretValue(UWORD(source->GetGainDriver()->GetNetworkValue()), -5120.0, type,
                                        cJVCCFormat::ONE_DECIMAL_PLACE, true);
        return texts.value() + QLatin1Char(' ') + texts.units();
    };
    auto shownGain = [&] { return Named(mScreen, "talkbackGain Value")->property("text").toString(); };
    cQtBooleanSwitchDriver padWatcher("Watcher Talkback Pad", 50, true, nullptr);
    padWatcher.Link(local->GetPreampName(), cTalkbackSettingsBackend::kPadParameter, 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    ASSERT_FALSE(source->GetPadDriver()->GetValue());
    const QString unpadded = gainText(cJVCCFormat::GAIN_OFFSET_DB);
    EXPECT_EQ(shownGain(), unpadded);
    ASSERT_TRUE(Press("talkbackPad"));
    EXPECT_TRUE(WaitUntil([&] { return padWatcher.GetValue(); }));
    EXPECT_TRUE(WaitUntil([&] { return shownGain() == gainText(cJVCCFormat::PADDED_GAIN_OFFSET_DB); }))
        << shownGain().toStdString();
    const double gain = (source->GetGainDriver()->GetNetworkValue() - 0x8000) / 256.0;
    EXPECT_EQ(shownGain(), QString::number(std::trunc(gain * 10) / 10 - 20, 'f', 1) + QStringLiteral(" dB"));
    Shot("setup-talkback-settings-padded.png");
    ASSERT_TRUE(Press("talkbackPad"));
    EXPECT_TRUE(WaitUntil([&] { return !padWatcher.GetValue(); }));
    EXPECT_TRUE(WaitUntil([&] { return shownGain() == unpadded; })) << shownGain().toStdString();
    padWatcher.DestroyDriver();

    // The filter's graph: drawn, its axis 20 Hz to 2 kHz, its one band where the filter's frequency
    // is on that axis, and bypassed when the filter is switched out from the page.
    QQuickItem* const graph = Shown("talkbackHPFGraph");
    ASSERT_NE(graph, nullptr);
    QObject* const graphBackEnd = graph->property("backEnd").value<QObject*>();
    ASSERT_NE(graphBackEnd, nullptr);
    EXPECT_EQ(graphBackEnd->property("frequencyRangeMin").toInt(), 10699);
    EXPECT_EQ(graphBackEnd->property("frequencyRangeMax").toInt(), 41314);
    QQuickItem* const handle = Named(graph, "Band 0");
    ASSERT_NE(handle, nullptr);
    QObject* const band = handle->property("band").value<QObject*>();
    ASSERT_NE(band, nullptr);
    const double along = (source->GetHPFFreqDriver()->GetNetworkValue() - 10699.0) / (41314.0 - 10699.0);
    EXPECT_TRUE(WaitUntil([&] {
        return std::abs(handle->x() + handle->width() / 2 - graph->width() * along) < 2.0;
    })) << handle->x() << " of " << graph->width() << " for " << along;
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    const QRect graphArea = graph->mapRectToScene(QRectF(0, 0, graph->width(), graph->height())).toRect();
    EXPECT_GT(nImageContent::DistinctColours(frame.copy(graphArea), 2), 3);
    const bool bypassed = source->GetHPFInDriver()->GetValue();
    EXPECT_TRUE(WaitUntil([&] { return band->property("bypassed").toBool() == bypassed; }));
    ASSERT_TRUE(Press("talkbackHPFIn"));
    EXPECT_TRUE(WaitUntil([&] { return band->property("bypassed").toBool() == !bypassed; }));
    EXPECT_EQ(Named(mScreen, "talkbackHPFIn")->property("text").toString(),
              bypassed ? QStringLiteral("In") : QStringLiteral("Out"));
    Shot("setup-talkback-settings-hpf.png");
    ASSERT_TRUE(Press("talkbackHPFIn"));
    EXPECT_TRUE(WaitUntil([&] { return band->property("bypassed").toBool() == bypassed; }));
    // Without the audio permission the graph is covered.
    EXPECT_FALSE(Named(mScreen, "talkbackHPFGraphBlocker")->isVisible());
    cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::AUDIO, false);
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "talkbackHPFGraphBlocker")->isVisible(); }));
    EXPECT_FALSE(Named(mScreen, "talkbackPad")->isEnabled());
    Shot("setup-talkback-settings-no-permission.png");
    cUIManagerHolder::Instance()->GetUserProfileManager()->SetCurrentUserPermission(nPermissions::AUDIO, true);
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "talkbackHPFGraphBlocker")->isVisible(); }));

    // "USB" chosen in the list by clicks: its socket marked "USB"; applied, talkback comes from it,
    // with no preamp to show or link. "Local Input" chosen again drops the mark, and "Cancel"
    // goes back to the USB socket that feeds it.
    cSocket* const usb =
        cUIManagerHolder::Instance()->GetSocketManager()->GetSocket(cSocket::LOC_USB, cSocket::Input, 0);
    ASSERT_NE(usb, nullptr);
    EXPECT_FALSE(Named(mScreen, "talkbackSourceUSB")->isVisible());
    ASSERT_TRUE(ChooseSource("USB", cTalkbackSettingsBackend::USB_SELECTION));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "talkbackSourceUSB")->isVisible(); }));
    EXPECT_FALSE(Named(mScreen, "talkbackSourceAES")->isVisible());
    EXPECT_EQ(Named(mScreen, "talkbackSourceMissing")->isVisible(), !usb->GetExists());
    Shot("setup-talkback-settings-usb-chosen.png");
    ASSERT_TRUE(Press("talkbackApply"));
    EXPECT_TRUE(WaitUntil([&] { return source->GetCurrentSocket() == usb; }));
    EXPECT_EQ(source->GetCurrentSourceType(), cTalkbackSettingsBackend::USB_SELECTION);
    EXPECT_EQ(source->GetCurrentSourceIndex(), 0);
    EXPECT_EQ(source->GetLinkedPreamp(), "");
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "talkbackPreampPanel")->isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "talkbackApply")->isEnabled(); }));
    ASSERT_TRUE(ChooseSource("Local Input", cTalkbackSettingsBackend::LOCAL_INPUT_SOCKET_SELECTION));
    EXPECT_TRUE(WaitUntil([&] { return !Named(mScreen, "talkbackSourceUSB")->isVisible(); }));
    ASSERT_TRUE(Press("talkbackCancel"));
    EXPECT_TRUE(WaitUntil([&] {
        return Named(mScreen, "talkbackSourceList")->property("currentIndex").toInt() ==
               cTalkbackSettingsBackend::USB_SELECTION;
    }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "talkbackSourceUSB")->isVisible(); }));

    source->apply(nullptr);
    ASSERT_TRUE(WaitUntil([&] { return source->GetCurrentSocket() == nullptr; }));

    // "SigGen": the generator's mute on the engine.
    ASSERT_TRUE(Press("setupTab5"));
    ASSERT_TRUE(Opens("sigGenForm"));
    auto* const settings = qobject_cast<cSigGenSettingsBackend*>(cUIManagerHolder::Instance()->sigGenSettingsBackend());
    ASSERT_NE(settings, nullptr);
    cQtBooleanSwitchDriver muteWatcher("Watcher SigGen Mute", 50, true, nullptr);
    muteWatcher.Link((nDiscoveryPrefixes::StageBox() + cSigGenSettingsBackend::kManagerName).c_str(),
                     cSigGenSettingsBackend::kMuteParameter, 0, 1, true);
    ASSERT_TRUE(BuilderSettled());
    const bool muted = settings->GetMuteSwitchDriver()->GetValue();
    ASSERT_TRUE(WaitUntil([&] { return muteWatcher.GetValue() == muted; }));
    ASSERT_TRUE(Press("sigGenMute"));
    EXPECT_TRUE(WaitUntil([&] { return muteWatcher.GetValue() == !muted; }));
    Shot("setup-siggen.png");

    // The Meters screen's RTA tab shows the same controls on its generator tab: the state just
    // set shows there, and its press moves the same engine parameter back.
    ASSERT_TRUE(Press("tab1"));
    ASSERT_TRUE(Press("meteringTab7"));
    ASSERT_TRUE(Press("rtaTabSigGen"));
    QQuickItem* const rtaControls = Shown("sigGenControls");
    ASSERT_NE(rtaControls, nullptr);
    QQuickItem* const rtaMute = Named(rtaControls, QStringLiteral("sigGenMute"));
    ASSERT_NE(rtaMute, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return rtaMute->property("checked").toBool() == !muted; }));
    Shot("meters-rta-siggen.png");
    ASSERT_TRUE(Press("sigGenMute"));
    EXPECT_TRUE(WaitUntil([&] { return muteWatcher.GetValue() == muted; }));
    EXPECT_EQ(settings->GetMuteSwitchDriver()->GetValue(), muted);
    muteWatcher.DestroyDriver();
    // The tab's back end was built once.
    EXPECT_EQ(setup->GetTalkbackFormBackend(), talkback);
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
