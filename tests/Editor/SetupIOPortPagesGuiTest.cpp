// The Audio tab's "I/O Port" page in the editor's window in a real X server, reached as a user
// reaches it: cards named in the settings, an offline run, then Setup, Audio and "I/O Port" by real
// mouse clicks. Each slot's tab shows the page of its card; presses on a page change the
// in-process engine's card object, and a change made at the card shows on the page. Checked on
// screenshots.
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
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/PortBPlusMADIMk2UIStatus.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardParentForm.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/RUVOptionCardFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSettings>
#include <QStringList>

#include <functional>
#include <string>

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

// A peer that follows some of an engine object's parameters: each lands on the recorder's parameter
// of the same number.
class cEnginePeer
{
public:
    cEnginePeer(const char* engineObject, std::initializer_list<UWORD> parameters)
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mRecorder = std::make_unique<cRecordingObject>("IOPort Test Peer", 6);
        }
        for (const UWORD parameter : parameters)
        {
            sParameterLinkingCommand command;
            snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", engineObject);
            snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", "IOPort Test Peer");
            command.mSourceParameter = parameter;
            command.mDestinationParameter = parameter;
            command.mSync = true;
            gSystemBuilder->AddLinkCommandToList(command, false);
        }
    }
    ~cEnginePeer()
    {
        cSyscallMessagesPollLocker pollLock;
        mRecorder.reset();
    }
    // What the engine object last told of a parameter, empty before it told anything.
    QByteArray Last(UWORD parameter) const
    {
        cSyscallMessagesPollLocker pollLock;
        for (auto message = mRecorder->mReceived.rbegin(); message != mRecorder->mReceived.rend(); ++message)
        {
            if (message->mMethod == parameter)
            {
                return message->mData;
            }
        }
        return QByteArray();
    }

private:
    std::unique_ptr<cRecordingObject> mRecorder;
};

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

// A parameter byte sent to an engine object as a peer sends it.
void SendToEngine(const char* name, UWORD parameter, UBYTE value)
{
    UWORD handle = kNoHandle;
    {
        cSyscallMessagesPollLocker pollLock;
        handle = gRegistryRouter->GetHandle(name);
    }
    ASSERT_NE(handle, kNoHandle) << name;
    cJVNetMessage message(1);
    message.SetDataBufferUBYTE(value, 0);
    message.mConnectionId = 0;
    message.mDestination = handle;
    message.mMethod = parameter;
    SyscallSendMessage(message);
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
    QQuickItem* Shown(const char* name)
    {
        QQuickItem* item = nullptr;
        WaitUntil([&] {
            item = Named(mScreen, name);
            return item != nullptr && item->isVisible() && item->width() > 0;
        });
        return item;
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
    bool redundant = false;
    ASSERT_TRUE(ReadEngineObject<cPortBPlusKQNetObject>(kqName, [&](const auto& card) { redundant = card.GetRedundant(); }));
    // The button shows the engine's flag, and a press turns it over there.
    ASSERT_TRUE(WaitUntil([&] { return Text("kqRedundancyButton") == (redundant ? "On" : "Off"); }));
    ASSERT_TRUE(Press("kqRedundancyButton"));
    EXPECT_TRUE(WaitUntil([&] {
        bool now = redundant;
        ReadEngineObject<cPortBPlusKQNetObject>(kqName, [&](const auto& card) { now = card.GetRedundant(); });
        return now != redundant;
    }));
    EXPECT_TRUE(WaitUntil([&] { return Text("kqRedundancyButton") == (!redundant ? "On" : "Off"); }));
    Shot("setup-audio-io-port-kq.png");
    // Set at the card, it shows on the page.
    SendToEngine(kqName, cPortBPlusKQNetObject::PARAM_REDUNDANT, redundant ? 1 : 0);
    EXPECT_TRUE(WaitUntil([&] { return Text("kqRedundancyButton") == (redundant ? "On" : "Off"); }));

    // The second slot's AES/XLR page: 44.1kHz, Pro and the third input's SRC bypass.
    ASSERT_TRUE(Press("ioPortTab1"));
    ASSERT_NE(Shown("aesXLROptionCardForm"), nullptr);
    EXPECT_EQ(Text("ioPortTitle1"), "AES XLR 3 In 2 Out");
    auto* const aes = qobject_cast<cAESXLROptionCardFormBackend*>(form->GetIOPortBackends()->at(1)->GetBackend());
    ASSERT_NE(aes, nullptr);
    EXPECT_EQ(aes->GetSRCBypasses()->count(), 3);
    const char* const aesName = "Port B Plus AES Option Card, 02";
    ASSERT_TRUE(Press("aesOutputSampleRateRow3"));
    ASSERT_TRUE(Press("aesOutputModeRow1"));
    ASSERT_TRUE(Press("aesSrcBypass2"));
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
    // "96kHz" set at the card lights its row.
    SendToEngine(aesName, cPortBPlusAESXLRNetObject::PARAM_SAMPLE_RATE, 3);
    EXPECT_TRUE(WaitUntil([&] { return aes->GetSampleRateDriver()->GetCurrentIndex() == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, "aesOutputSampleRateRow0")->property("lit").toBool(); }));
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
    // The third mode: redundancy off, inputs split over the links; its description shows.
    ASSERT_TRUE(Press("ruvModeRow2"));
    ASSERT_TRUE(WaitUntil([&] { return ruv->GetModeComboDriver()->GetCurrentIndex() == 2; }));
    // The card model applies it to the engine's card: redundancy off, input routing 1.
    EXPECT_TRUE(WaitUntil([&] {
        bool applied = false;
        ReadEngineObject<cRUVOptionCardStatus>("RUV Option Card Status. Option Card, 01", [&](const auto& card) {
            applied = !card.GetEnableRedundant() && card.GetInputRoutingMode() == 1;
        });
        return applied;
    }));
    EXPECT_EQ(Text("ruvModeDescription"), cRUVOptionCard::GetModeInfo(RUV_MODE_REDUNDANCY_OFF_SPLIT).mDescription);
    Shot("setup-audio-io-port-ruv.png");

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
    const auto engine = [&](const std::function<bool(const cPortBPlusMADIMk2Status&)>& wanted) {
        return WaitUntil([&] {
            bool met = false;
            ReadEngineObject<cPortBPlusMADIMk2Status>(cardName, [&](const auto& card) { met = wanted(card); });
            return met;
        });
    };

    // The sync source: the fourth link.
    ASSERT_TRUE(Press("madiMk2SyncSourceRow3"));
    EXPECT_TRUE(engine([](const auto& card) { return card.GetStoredSyncSource() == 3; }));
    // Pair 2 (links 3 and 4) to "96k HiS", then redundancy off, which 96k allows.
    ASSERT_TRUE(Press("madiMk2Rate1Row2"));
    EXPECT_TRUE(engine([](const auto& card) { return card.GetStoredRxConfig(2).mRateMode == RATE_MODE_96K_HIGH_SPEED; }));
    ASSERT_TRUE(Press("madiMk2Redundancy1Row0"));
    EXPECT_TRUE(engine([](const auto& card) { return !card.GetStoredRedundant(1); }));
    // Its input grid now has two columns and four rows: link 4 for the third block.
    ASSERT_TRUE(Press("madiMk2InputGrid1Radio5"));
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
    EXPECT_TRUE(engine([](const auto& card) { return card.GetStoredRxConfig(6).mIgnoreSymbolErrors; }));
    Shot("setup-audio-io-port-madi-mk2-opto.png");

    // A sync source set at the card shows in the selector.
    SendToEngine(cardName, cPortBPlusMADIMk2Status::PARAM_SYNC_SOURCE, 5);
    EXPECT_TRUE(WaitUntil([&] { return page->GetSyncSource()->GetCurrentIndex() == 5; }));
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
    cEnginePeer peer(setupName, {0x1002, 0x1003, 0x1004, 0x1005});
    ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy(); }));

    // Redundancy off shows the routing grid; the second block's button sends routing byte 0x02.
    ASSERT_TRUE(WaitUntil([&] { return page->GetRedundantLinkDriver()->GetValue(); }));
    ASSERT_TRUE(Press("madiRedundantLinkButton"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Last(0x1002) == Bytes({0}); })) << peer.Last(0x1002).toHex().constData();
    ASSERT_TRUE(Press("madiInputRouting1"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Last(0x1004) == Bytes({0x02}); })) << peer.Last(0x1004).toHex().constData();
    // "Word Clock Out" is mode 3.
    ASSERT_TRUE(Press("madiAuxBNCModeRow2"));
    EXPECT_TRUE(WaitUntil([&] { return peer.Last(0x1003) == Bytes({3}); })) << peer.Last(0x1003).toHex().constData();

    // Routing 0x81 set at the card lights the first and last buttons and is not sent back.
    SendToEngine(setupName, 0x1004, 0x81);
    EXPECT_TRUE(WaitUntil([&] {
        return page->GetInputRoutingSwitches()->at(0)->GetValue() && page->GetInputRoutingSwitches()->at(7)->GetValue() &&
               !page->GetInputRoutingSwitches()->at(1)->GetValue();
    }));
    EXPECT_EQ(page->GetInputRoutingDriver()->GetIntegerValue(), 0x81);
    EXPECT_EQ(peer.Last(0x1004), Bytes({0x81}));

    // Link 2's status, passed on by the set-up object, lights its LEDs.
    QByteArray status(25, '\0');
    status[1 + 12 + 0] = char(56);
    status[1 + 12 + 2] = 1;
    status[1 + 12 + 3] = 1;
    SendToEngine(setupName, 0x1000, status);
    cMADIMk2OptionCardLinkInfo* const link2 = page->GetLinkInfo()->at(1);
    EXPECT_TRUE(WaitUntil([&] { return link2->GetChannelCount() == 56 && link2->GetSignalOK() && link2->GetClockOK(); }));
    // Ignoring link 2's symbol errors sends the whole receiver configuration, byte 8 set.
    ASSERT_TRUE(Press("MADI Mk2 Symbol Error Ignore Button 1"));
    EXPECT_TRUE(WaitUntil([&] {
        const QByteArray config = peer.Last(0x1005);
        return config.size() == 10 && config[8] == 1;
    })) << peer.Last(0x1005).toHex().constData();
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
