// The Audio tab's "I/O Port" page in the editor's window in a real X server, reached as a user
// reaches it: cards named in the settings, an offline run, then Setup, Audio and "I/O Port" by real
// mouse clicks. Each slot's tab shows the page of its card; presses on a page change the
// in-process engine's card object byte for byte as a peer process over TCP sees it, and a change the
// peer makes at the card shows on the page and is not sent back to it. Checked on screenshots.
#include "Common/Misc/Settings.h"
#include "Common/PortBPlusAesXlr.h"
#include "Common/PortBPlusKQ.h"
#include "Common/PortBPlusMADIMk2.h"
#include "Common/RUVOptionCard.h"
#include "Common/TouchScreen/OptionCards/RUVOptionCard.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Audio/AudioFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/AESXLROptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/KQOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIMk2OptionCardLinkInfo.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/MADIOptionCardStatusNetObject.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/PortBPlusMADIMk2UIStatus.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardParentForm.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/RUVOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSettings>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

// The engine's object of this name as its class, read under the message-poll lock.
template <class tObject>
bool ReadEngineObject(const char* name, const std::function<void(const tObject&)>& read)
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(name);
    const auto* const object =
        dynamic_cast<const tObject*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    if (object == nullptr)
    {
        return false;
    }
    read(*object);
    return true;
}

// Parameter bytes sent to an engine object as a peer sends them.
void SendToEngine(const char* name, UWORD parameter, const QByteArray& data)
{
    UWORD handle = kNoHandle;
    {
        cSyscallMessagesPollLocker pollLock;
        handle = gRegistryRouter->GetHandle(name);
    }
    ASSERT_NE(handle, kNoHandle) << name;
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    message.mConnectionId = 0;
    message.mDestination = handle;
    message.mMethod = parameter;
    SyscallSendMessage(message);
}

// The net objects registered in this process now.
int LiveNetObjects()
{
    cSyscallMessagesPollLocker pollLock;
    int live = 0;
    for (ULONG handle = 0; handle < 0xFFFF; ++handle)
    {
        live += gRegistryRouter->GetObject(UWORD(handle)) != nullptr ? 1 : 0;
    }
    return live;
}

// What came after the first count of them.
std::vector<QByteArray> Since(const std::vector<QByteArray>& payloads, size_t count)
{
    return count < payloads.size() ? std::vector<QByteArray>(payloads.begin() + long(count), payloads.end())
                                   : std::vector<QByteArray>();
}

class cSetupIOPortPagesTest : public cSetupPagesTest
{
protected:
    // Fits these cards (hexadecimal card IDs) in the engine's two slots before the offline run.
    void RunOfflineWithCards(const QStringList& cards)
    {
        QSettings().setValue(nSettings::kPendrixOptionCardsKey, cards);
        RunOfflineToTheLeftScreen(mLeft, mScreen);
    }
    // Setup, Audio, "I/O Port": the form, once its page shows.
    cOptionCardParentForm* OpenIOPort()
    {
        if (!Press("tab6") || !Press("setupTab1") || !Press("audioTab2") || Shown("ioPortForm") == nullptr)
        {
            return nullptr;
        }
        return mLeft->GetSetupFormBackend()->GetAudioFormBackend()->GetIOPortFormBackend();
    }
    std::string Text(const char* name)
    {
        QQuickItem* const item = Named(mScreen, name);
        return item != nullptr ? item->property("text").toString().toStdString() : std::string();
    }
};

TEST_F(cSetupIOPortPagesTest, TheKQAndAESXLRPagesSetAndFollowTheEnginesCards)
{
    // A KQ link card in slot 1, an AES/XLR card with three inputs in slot 2.
    RunOfflineWithCards({QStringLiteral("1B"), QStringLiteral("1F")});
    if (HasFatalFailure())
    {
        return;
    }
    cOptionCardParentForm* const form = OpenIOPort();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->GetIOPortBackends()->count(), 2);
    EXPECT_EQ(Text("ioPortTab0"), "I/O Port 1");
    EXPECT_EQ(Text("ioPortTab1"), "I/O Port 2");
    ASSERT_NE(Shown("kqOptionCardForm"), nullptr);
    EXPECT_EQ(Text("ioPortTitle0"), "KQ Link");
    auto* const kq = qobject_cast<cKQOptionCardFormBackend*>(form->GetIOPortBackends()->at(0)->GetBackend());
    ASSERT_NE(kq, nullptr);
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));

    const char* const kqName = "Port B Plus KQ Link Option Card, 01";
    const UWORD kqRedundant = cPortBPlusKQNetObject::PARAM_REDUNDANT;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(kqName, {kqRedundant})) << peer.Dump();
    bool redundant = false;
    ASSERT_TRUE(ReadEngineObject<cPortBPlusKQNetObject>(kqName, [&](const auto& card) { redundant = card.GetRedundant(); }));
    EXPECT_EQ(peer.Last(kqName, kqRedundant), Bytes({redundant ? 1 : 0}));
    // The button shows the engine's flag, and a press turns it over there, as the peer hears.
    ASSERT_TRUE(WaitUntil([&] { return Text("kqRedundancyButton") == (redundant ? "On" : "Off"); }));
    ASSERT_TRUE(Press("kqRedundancyButton"));
    EXPECT_TRUE(peer.WaitForLast(kqName, kqRedundant, Bytes({redundant ? 0 : 1}))) << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] {
        bool now = redundant;
        ReadEngineObject<cPortBPlusKQNetObject>(kqName, [&](const auto& card) { now = card.GetRedundant(); });
        return now != redundant;
    }));
    EXPECT_TRUE(WaitUntil([&] { return Text("kqRedundancyButton") == (!redundant ? "On" : "Off"); }));
    Shot("setup-audio-io-port-kq.png");
    // Set by the peer at the card, it shows on the page; the next press is the only word the peer
    // hears after its own, so the page sent nothing back.
    const size_t heard = peer.Got(kqName, kqRedundant).size();
    peer.SendBytes(kqName, kqRedundant, Bytes({redundant ? 1 : 0}));
    EXPECT_TRUE(WaitUntil([&] { return Text("kqRedundancyButton") == (redundant ? "On" : "Off"); })) << peer.Dump();
    ASSERT_TRUE(Press("kqRedundancyButton"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Got(kqName, kqRedundant).size() > heard; })) << peer.Dump();
    EXPECT_EQ(Since(peer.Got(kqName, kqRedundant), heard), std::vector<QByteArray>{Bytes({redundant ? 0 : 1})});

    // The second slot's AES/XLR page: 44.1kHz, Pro and the third input's SRC bypass.
    ASSERT_TRUE(Press("ioPortTab1"));
    ASSERT_NE(Shown("aesXLROptionCardForm"), nullptr);
    EXPECT_EQ(Text("ioPortTitle1"), "AES XLR 3 In 2 Out");
    auto* const aes = qobject_cast<cAESXLROptionCardFormBackend*>(form->GetIOPortBackends()->at(1)->GetBackend());
    ASSERT_NE(aes, nullptr);
    EXPECT_EQ(aes->GetSRCBypasses()->count(), 3);
    const char* const aesName = "Port B Plus AES Option Card, 02";
    const UWORD rateParameter = cPortBPlusAESXLRNetObject::PARAM_SAMPLE_RATE;
    const UWORD modeParameter = cPortBPlusAESXLRNetObject::PARAM_OUTPUT_MODE;
    const UWORD bypassParameter = cPortBPlusAESXLRNetObject::PARAM_SRC_BYPASS_3;
    ASSERT_TRUE(peer.Watch(aesName, {rateParameter, modeParameter, bypassParameter})) << peer.Dump();
    ASSERT_TRUE(Press("aesOutputSampleRateRow3"));
    ASSERT_TRUE(Press("aesOutputModeRow1"));
    ASSERT_TRUE(Press("aesSrcBypass2"));
    EXPECT_TRUE(peer.WaitForLast(aesName, rateParameter, Bytes({0}))) << peer.Dump();
    EXPECT_TRUE(peer.WaitForLast(aesName, modeParameter, Bytes({1}))) << peer.Dump();
    EXPECT_TRUE(peer.WaitForLast(aesName, bypassParameter, Bytes({1}))) << peer.Dump();
    SLONG rate = -1;
    ePortBPlusAESXlrMode mode = PORT_B_AES_XLR_MODE_0;
    bool bypass = false;
    EXPECT_TRUE(WaitUntil([&] {
        ReadEngineObject<cPortBPlusAESXLRNetObject>(aesName, [&](const auto& card) {
            rate = card.GetSampleRate();
            mode = card.GetDigiOutMode();
            bypass = card.GetSRCBypass(2);
        });
        return rate == 0 && mode == PORT_B_AES_XLR_MODE_1 && bypass;
    })) << rate << " " << mode << " " << bypass;
    Shot("setup-audio-io-port-aes-xlr.png");
    // "96kHz" set by the peer at the card lights its row and is not sent back: "48kHz" pressed next
    // is all the peer hears after.
    const size_t rates = peer.Got(aesName, rateParameter).size();
    peer.SendBytes(aesName, rateParameter, Bytes({3}));
    EXPECT_TRUE(WaitUntil([&] { return aes->GetSampleRateDriver()->GetCurrentIndex() == 0; })) << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "aesOutputSampleRateRow0")->property("lit").toBool(); }));
    ASSERT_TRUE(Press("aesOutputSampleRateRow2"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Got(aesName, rateParameter).size() > rates; })) << peer.Dump();
    EXPECT_EQ(Since(peer.Got(aesName, rateParameter), rates), std::vector<QByteArray>{Bytes({1})});
}

TEST_F(cSetupIOPortPagesTest, TheRUVPageSetsTheCardsModeAndAWavesCardShowsItsLogo)
{
    // An RUV card in slot 1, a Waves V3 card in slot 2.
    RunOfflineWithCards({QStringLiteral("03"), QStringLiteral("12")});
    if (HasFatalFailure())
    {
        return;
    }
    cOptionCardParentForm* const form = OpenIOPort();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Shown("ruvOptionCardForm"), nullptr);
    auto* const ruv = qobject_cast<cRUVOptionCardFormBackend*>(form->GetIOPortBackends()->at(0)->GetBackend());
    ASSERT_NE(ruv, nullptr);
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));
    const char* const statusName = "RUV Option Card Status. Option Card, 01";
    const UWORD redundantParameter = cRUVOptionCardStatus::PARAM_REDUNDANT;
    const UWORD routingParameter = cRUVOptionCardStatus::PARAM_INPUT_ROUTING_MODE;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(statusName, {redundantParameter, routingParameter})) << peer.Dump();
    // The third mode: redundancy off, inputs split over the links; its description shows.
    ASSERT_TRUE(Press("ruvModeRow2"));
    ASSERT_TRUE(WaitUntil([&] { return ruv->GetModeComboDriver()->GetCurrentIndex() == 2; }));
    // The card model applies it to the engine's card: redundancy off, input routing 1.
    EXPECT_TRUE(peer.WaitForLast(statusName, redundantParameter, Bytes({0}))) << peer.Dump();
    EXPECT_TRUE(peer.WaitForLast(statusName, routingParameter, Bytes({1}))) << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] {
        bool applied = false;
        ReadEngineObject<cRUVOptionCardStatus>(statusName, [&](const auto& card) {
            applied = !card.GetEnableRedundant() && card.GetInputRoutingMode() == 1;
        });
        return applied;
    }));
    EXPECT_EQ(Text("ruvModeDescription"), cRUVOptionCard::GetModeInfo(RUV_MODE_REDUNDANCY_OFF_SPLIT).mDescription);
    Shot("setup-audio-io-port-ruv.png");
    // Routing 0 set by the peer at the card: the second mode shows, and nothing goes back to the
    // card; the third mode pressed again is all the peer hears after.
    const size_t heard = peer.Got(statusName, routingParameter).size();
    peer.SendBytes(statusName, routingParameter, Bytes({0}));
    EXPECT_TRUE(WaitUntil([&] { return ruv->GetModeComboDriver()->GetCurrentIndex() == 1; })) << peer.Dump();
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "ruvModeRow1")->property("lit").toBool(); }));
    ASSERT_TRUE(Press("ruvModeRow2"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Got(statusName, routingParameter).size() > heard; })) << peer.Dump();
    EXPECT_EQ(Since(peer.Got(statusName, routingParameter), heard), std::vector<QByteArray>{Bytes({1})});

    // The Waves V3 card: its logo, no page back end.
    ASSERT_TRUE(Press("ioPortTab1"));
    ASSERT_NE(Shown("wavesOptionCardForm"), nullptr);
    EXPECT_EQ(form->GetIOPortBackends()->at(1)->GetBackend(), nullptr);
    Shot("setup-audio-io-port-waves.png");
}
TEST_F(cSetupIOPortPagesTest, TheMADIMk2PageRoutesAndSetsTheEnginesCard)
{
    RunOfflineWithCards({QStringLiteral("1A")});
    if (HasFatalFailure())
    {
        return;
    }
    cOptionCardParentForm* const form = OpenIOPort();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Shown("madiMk2OptionCardForm"), nullptr);
    auto* const page = qobject_cast<cMADIMk2OptionCardFormBackend*>(form->GetIOPortBackends()->at(0)->GetBackend());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));
    const char* const cardName = "Port B MADI Mk2 Status - Port 1";
    const UWORD syncParameter = cPortBPlusMADIMk2Status::PARAM_SYNC_SOURCE;
    const UWORD configParameter = cPortBPlusMADIMk2Status::PARAM_CONFIG;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(cardName, {syncParameter, configParameter})) << peer.Dump();
    const auto engine = [&](const std::function<bool(const cPortBPlusMADIMk2Status&)>& wanted) {
        return WaitUntil([&] {
            bool met = false;
            ReadEngineObject<cPortBPlusMADIMk2Status>(cardName, [&](const auto& card) { met = wanted(card); });
            return met;
        });
    };
    // The card's 56 configuration bytes: redundancy by pair, the link of each input block, each
    // link's first output block, then each link's ignore flags (parity, valid, active, symbol
    // errors) and rate mode.
    QByteArray config = peer.Last(cardName, configParameter);
    ASSERT_EQ(config.size(), 56) << peer.Dump();
    const auto expectConfig = [&](std::initializer_list<std::pair<int, int>> changes) {
        for (const auto& change : changes)
        {
            config[change.first] = char(change.second);
        }
        EXPECT_TRUE(peer.WaitForLast(cardName, configParameter, config))
            << "wanted " << config.toHex().constData() << "\n" << peer.Dump();
        config = peer.Last(cardName, configParameter);
    };
    const auto linkByte = [](int link, int field) { return 16 + 5 * link + field; };

    // The sync source: the fourth link.
    ASSERT_TRUE(Press("madiMk2SyncSourceRow3"));
    EXPECT_TRUE(peer.WaitForLast(cardName, syncParameter, Bytes({3}))) << peer.Dump();
    EXPECT_TRUE(engine([](const auto& card) { return card.GetStoredSyncSource() == 3; }));
    // Pair 2 (links 3 and 4) to "96k HiS", then redundancy off, which 96k allows.
    ASSERT_TRUE(Press("madiMk2Rate1Row2"));
    expectConfig({{linkByte(2, 4), RATE_MODE_96K_HIGH_SPEED}, {linkByte(3, 4), RATE_MODE_96K_HIGH_SPEED}});
    EXPECT_TRUE(engine([](const auto& card) { return card.GetStoredRxConfig(2).mRateMode == RATE_MODE_96K_HIGH_SPEED; }));
    ASSERT_TRUE(Press("madiMk2Redundancy1Row0"));
    expectConfig({{1, 0}});
    EXPECT_TRUE(engine([](const auto& card) { return !card.GetStoredRedundant(1); }));
    // Its input grid now has two columns and four rows: link 4 for the third block.
    ASSERT_TRUE(Press("madiMk2InputGrid1Radio5"));
    expectConfig({{4 + 2, 3}});
    const auto& mirror = page->GetMirror()->GetConfig();
    EXPECT_TRUE(engine([](const auto& card) { return card.GetStoredInputRouting()[2] == 3; }))
        << "mirror: redundant " << mirror.mRedundant[1] << ", sources " << int(mirror.mInputSource[0]) << " "
        << int(mirror.mInputSource[1]) << " " << int(mirror.mInputSource[2]) << " " << int(mirror.mInputSource[3])
        << ", rate " << mirror.mLinks[2].mRateMode;
    EXPECT_TRUE(WaitUntil([&] { return page->GetMirror()->GetInputBlockSource(2) == 3; }))
        << int(page->GetMirror()->GetInputBlockSource(2));
    Shot("setup-audio-io-port-madi-mk2-routing.png");
    // A pair at 48k keeps its redundancy: the selector is not offered.
    EXPECT_FALSE(Named(mScreen, "madiMk2Redundancy0Row0")->isEnabled());

    // The seventh link's "Ignore" of symbol errors on the Opto Status tab.
    ASSERT_TRUE(Press("madiMk2Tab2"));
    ASSERT_TRUE(Press("MADI Mk2 Symbol Error Ignore Button 2"));
    expectConfig({{linkByte(6, 3), 1}});
    EXPECT_TRUE(engine([](const auto& card) { return card.GetStoredRxConfig(6).mIgnoreSymbolErrors; }));
    Shot("setup-audio-io-port-madi-mk2-opto.png");

    // The peer takes the ignore back at the card: the page shows it and sends nothing back; the
    // press that sets it again is all the peer hears after.
    QByteArray unignored = config;
    unignored[linkByte(6, 3)] = 0;
    const size_t configs = peer.Got(cardName, configParameter).size();
    peer.SendBytes(cardName, configParameter, unignored);
    EXPECT_TRUE(WaitUntil([&] { return !page->GetMirror()->GetIgnoreSymbolErrors(6); })) << peer.Dump();
    ASSERT_TRUE(Press("MADI Mk2 Symbol Error Ignore Button 2"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Got(cardName, configParameter).size() > configs; })) << peer.Dump();
    EXPECT_EQ(Since(peer.Got(cardName, configParameter), configs), std::vector<QByteArray>{config});

    // A sync source set by the peer shows in the selector and is not sent back.
    const size_t syncs = peer.Got(cardName, syncParameter).size();
    peer.SendBytes(cardName, syncParameter, Bytes({5}));
    EXPECT_TRUE(WaitUntil([&] { return page->GetSyncSource()->GetCurrentIndex() == 5; })) << peer.Dump();
    ASSERT_TRUE(Press("madiMk2SyncSourceRow3"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Got(cardName, syncParameter).size() > syncs; })) << peer.Dump();
    EXPECT_EQ(Since(peer.Got(cardName, syncParameter), syncs), std::vector<QByteArray>{Bytes({3})});
}

TEST_F(cSetupIOPortPagesTest, TheMADIPageSetsTheSetupObjectAndShowsItsLinks)
{
    RunOfflineWithCards({QStringLiteral("04")});
    if (HasFatalFailure())
    {
        return;
    }
    cOptionCardParentForm* const form = OpenIOPort();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(Shown("madiOptionCardForm"), nullptr);
    auto* const page = qobject_cast<cMADIOptionCardFormBackend*>(form->GetIOPortBackends()->at(0)->GetBackend());
    ASSERT_NE(page, nullptr);
    const char* const setupName = "MADI Set-up Option Card, 01";
    constexpr UWORD kRedundant = 0x1002;
    constexpr UWORD kAuxBNCMode = 0x1003;
    constexpr UWORD kRouting = 0x1004;
    constexpr UWORD kRxConfig = 0x1005;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(setupName, {kRedundant, kAuxBNCMode, kRouting, kRxConfig})) << peer.Dump();
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));

    // Redundancy off shows the routing grid; the second block's button sends routing byte 0x02.
    ASSERT_TRUE(WaitUntil([&] { return page->GetRedundantLinkDriver()->GetValue(); }));
    ASSERT_TRUE(Press("madiRedundantLinkButton"));
    EXPECT_TRUE(peer.WaitForLast(setupName, kRedundant, Bytes({0}))) << peer.Dump();
    ASSERT_TRUE(Press("madiInputRouting1"));
    EXPECT_TRUE(peer.WaitForLast(setupName, kRouting, Bytes({0x02}))) << peer.Dump();
    // "Word Clock Out" is mode 3.
    ASSERT_TRUE(Press("madiAuxBNCModeRow2"));
    EXPECT_TRUE(peer.WaitForLast(setupName, kAuxBNCMode, Bytes({3}))) << peer.Dump();

    // Routing 0x81 set by the peer at the card lights the first and last buttons and is not sent
    // back: the second block's press after it is all the peer hears.
    const size_t routings = peer.Got(setupName, kRouting).size();
    peer.SendBytes(setupName, kRouting, Bytes({0x81}));
    EXPECT_TRUE(WaitUntil([&] {
        return page->GetInputRoutingSwitches()->at(0)->GetValue() && page->GetInputRoutingSwitches()->at(7)->GetValue() &&
               !page->GetInputRoutingSwitches()->at(1)->GetValue();
    })) << peer.Dump();
    EXPECT_EQ(page->GetInputRoutingDriver()->GetIntegerValue(), 0x81);
    ASSERT_TRUE(Press("madiInputRouting1"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Got(setupName, kRouting).size() > routings; })) << peer.Dump();
    EXPECT_EQ(Since(peer.Got(setupName, kRouting), routings), std::vector<QByteArray>{Bytes({0x83})});

    // Link 2's status, sent by the peer and passed on by the set-up object, lights its LEDs.
    QByteArray status(25, '\0');
    status[1 + 12 + 0] = char(56);
    status[1 + 12 + 2] = 1;
    status[1 + 12 + 3] = 1;
    peer.SendBytes(setupName, 0x1000, status);
    cMADIMk2OptionCardLinkInfo* const link2 = page->GetLinkInfo()->at(1);
    EXPECT_TRUE(WaitUntil([&] { return link2->GetChannelCount() == 56 && link2->GetSignalOK() && link2->GetClockOK(); }))
        << peer.Dump();
    // Ignoring link 2's symbol errors sends the whole receiver configuration, byte 8 set: two
    // links of ignore flags (parity, valid, active, symbol errors) and rate mode.
    QByteArray config = peer.Last(setupName, kRxConfig);
    ASSERT_EQ(config.size(), 10) << peer.Dump();
    config[8] = 1;
    ASSERT_TRUE(Press("MADI Mk2 Symbol Error Ignore Button 1"));
    EXPECT_TRUE(peer.WaitForLast(setupName, kRxConfig, config)) << peer.Dump();
    Shot("setup-audio-io-port-madi.png");

    // Released twice (the form, then its holder) without harm; the page's net objects are gone.
    form->DestroyDrivers();
    form->DestroyDrivers();
    cSyscallMessagesPollLocker pollLock;
    EXPECT_EQ(gRegistryRouter->GetHandle("left MADI Redundancy Switch, Port 1"), kNoHandle);
    EXPECT_FALSE(page->GetStatusNetObject()->IsRegistered());
}

TEST_F(cSetupIOPortPagesTest, OpeningAndReleasingThePageTwentyTimesLeavesNothingBehind)
{
    // A MADI Mk2 card and a MADI card, whose pages make the most drivers and net objects.
    RunOfflineWithCards({QStringLiteral("1A"), QStringLiteral("04")});
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    cAudioFormBackend* const audio = mLeft->GetSetupFormBackend()->GetAudioFormBackend();
    // The Audio Sync tab, left to each round, builds its page once and keeps it: built before the count.
    ASSERT_TRUE(Press("audioTab3"));
    ASSERT_TRUE(WaitUntil([&] { return audio->IsAudioSyncBuilt(); }));
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));
    const int before = LiveNetObjects();
    QByteArray status(25, '\0');
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Press("audioTab2"));
        ASSERT_NE(Shown("madiMk2OptionCardForm"), nullptr);
        ASSERT_TRUE(Press("ioPortTab1"));
        ASSERT_NE(Shown("madiOptionCardForm"), nullptr);
        // The card streams its links' status meanwhile.
        status[1] = char(round);
        SendToEngine("MADI Set-up Option Card, 02", 0x1000, status);
        ASSERT_TRUE(Press("audioTab3"));
        // As the holder lets the form go: drivers first, the objects later.
        audio->ReleaseIOPortForm();
        SendToEngine("MADI Set-up Option Card, 02", 0x1000, status);
        ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));
    }
    EXPECT_TRUE(WaitUntil([&] { return LiveNetObjects() == before; })) << LiveNetObjects() << " against " << before;
    EXPECT_FALSE(audio->IsIOPortFormBuilt());
}

} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
