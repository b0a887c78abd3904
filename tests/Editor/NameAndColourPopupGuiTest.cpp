// The I/O page's name-and-colour pop-up in the editor's window in a real X server: an offline run,
// the left screen's I/O tab (id 3), the pop-up opened for the first input as the page's channel
// press asks for it, then real clicks: a colour circle sets the input's colour, ">>" steps to the
// next input, the same circle sets that one's colour too, and the name in the field is stored cut
// to 8 characters as "<<" steps back. Checked on a screenshot. "Channel Library" opens the input's
// library: a name typed on its keyboard is stored as a local input library, and the stored one,
// picked in the list, is recalled into the input's gate, with "Recall Preamp" into its preamp too,
// and deleted after its question.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "StageBox/Core/GateIntermediate.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

// The threshold the engine's gate intermediate of an input keeps, and the gain of a socket's preamp.
constexpr UWORD kGateThreshold = 0x1001;
constexpr UWORD kSocketPreampGain = 0x1001;
ULONG GateValue(cChannel* channel)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const gate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(channel->GetGateIntermediateName()));
    return gate != nullptr ? gate->GetValue(kGateThreshold) : 0xFFFFFFFF;
}

class cNameAndColourPopupGuiTest : public cSetupPagesTest
{
protected:
    // Laid out: a pop-up's rows and columns place their items when the window next synchronises its
    // scene, so a press computed before that lands where the items are not yet drawn.
    bool LaidOut()
    {
        QSignalSpy synchronised(Window().quickWindow(), &QQuickWindow::afterSynchronizing);
        Window().quickWindow()->update();
        return WaitUntil([&] { return synchronised.count() > 0; });
    }
    // Open and laid out centred over its parent, so that a press lands where its items are drawn.
    bool Placed(const char* popupName)
    {
        QObject* const popup = Object(Window(), popupName);
        auto* const parent = popup != nullptr ? popup->property("parent").value<QQuickItem*>() : nullptr;
        if (parent == nullptr || !popup->property("opened").toBool() || popup->property("width").toReal() <= 0)
        {
            return false;
        }
        const qreal x = (parent->width() - popup->property("width").toReal()) / 2;
        const qreal y = (parent->height() - popup->property("height").toReal()) / 2;
        return qAbs(popup->property("x").toReal() - x) < 1 && qAbs(popup->property("y").toReal() - y) < 1;
    }
    // An item of the pop-up's content, in the visual tree below the pop-up's content item.
    QQuickItem* PopupItem(const char* name, const char* popupName = "ioNameAndColourPopup")
    {
        QObject* const popup = Object(Window(), popupName);
        QQuickItem* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return Named(content, QString::fromLatin1(name));
    }
    ::testing::AssertionResult PressInPopup(const char* name, const char* popupName = "ioNameAndColourPopup")
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = PopupItem(name, popupName);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            }))
        {
            return ::testing::AssertionFailure() << name << " does not show enabled";
        }
        nEditorWindowItems::ClickWithThePointerThere(Window(), item, 20);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(cNameAndColourPopupGuiTest, ClicksColourTheInputStepToTheNextAndColourThatTooAndNameIt)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Press("tab3"));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ioScreen") != nullptr; }));
    cIOFormBackend* const io = mLeft->GetIOFormBackend();
    ASSERT_NE(io, nullptr);
    cNameAndColourPopup* const popup = io->GetNameAndColourPopupBackend();
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    cChannel* const first = *channels->GetAllInputChannels().begin();
    ASSERT_NE(first, nullptr);
    cChannel* const second = channels->GetNextChannel(first);
    ASSERT_NE(second, first);
    // As the page's channel press does.
    emit io->showNameAndColourPopup(first);
    ASSERT_TRUE(WaitUntil([&] { return Object(Window(), "ioNameAndColourPopup")->property("opened").toBool(); }));
    EXPECT_EQ(popup->GetChannel(), first);

    // The first press after the pop-up opens goes to the overlay; press the title, which does nothing.
    ASSERT_TRUE(PressInPopup("Name And Colour Title"));
    const eRGBLEDColours colour = first->GetColour() == RGB_LED_BLUE ? RGB_LED_CYAN : RGB_LED_BLUE;
    const QByteArray circle = "Colour " + QByteArray::number(int(colour));
    ASSERT_TRUE(PressInPopup(circle.constData()));
    ASSERT_TRUE(WaitUntil([&] { return first->GetColour() == colour; }));

    ASSERT_TRUE(PressInPopup("Next Channel"));
    ASSERT_TRUE(WaitUntil([&] { return popup->GetChannel() == second; }));
    ASSERT_NE(second->GetColour(), colour);
    ASSERT_TRUE(PressInPopup(circle.constData()));
    EXPECT_TRUE(WaitUntil([&] { return second->GetColour() == colour; })) << "the same colour on the next channel";

    // A name in the field is stored, cut to 8 characters, before "<<" steps back.
    QQuickItem* const field = PopupItem("Channel Name");
    ASSERT_NE(field, nullptr);
    field->setProperty("text", QStringLiteral("Overheads"));
    ASSERT_TRUE(PressInPopup("Previous Channel"));
    EXPECT_TRUE(WaitUntil([&] { return second->GetName() == QStringLiteral("Overhead"); }))
        << qPrintable(second->GetName());
    ASSERT_TRUE(WaitUntil([&] { return popup->GetChannel() == first; }));
    EXPECT_TRUE(PopupItem("Name And Colour Title")->property("text").toString().startsWith(first->GetName() + "\n"));
    Shot("name-and-colour-popup.png");
}
TEST_F(cNameAndColourPopupGuiTest, TheChannelLibraryStoresATypedNameAsTheInputsLibraryRecallsAndDeletesIt)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Press("tab3"));
    ASSERT_TRUE(WaitUntil([&] { return Named(mScreen, "ioScreen") != nullptr; }));
    cIOFormBackend* const io = mLeft->GetIOFormBackend();
    ASSERT_NE(io, nullptr);
    cChannel* const first = *cUIManagerHolder::Instance()->GetChannelManager()->GetAllInputChannels().begin();
    emit io->showNameAndColourPopup(first);
    ASSERT_TRUE(WaitUntil([&] { return Object(Window(), "ioNameAndColourPopup")->property("opened").toBool(); }));
    ASSERT_TRUE(PressInPopup("Name And Colour Title"));

    ASSERT_TRUE(PressInPopup("Channel Library"));
    const char* const library = "channelLibraryPopup";
    ASSERT_TRUE(WaitUntil([&] { return Placed(library); }));
    ASSERT_TRUE(PressInPopup("Channel Library Title", library));
    QQuickItem* const title = PopupItem("Channel Library Title", library);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), cLibraryPopupBackend::TitleForType(nLibrary::TYPE_INPUT));
    EXPECT_FALSE(PopupItem("Channel Library Recall Button", library)->isEnabled()) << "nothing picked yet";
    // An input fed by a socket with a preamp offers its preamp to the recall and the store.
    EXPECT_EQ(PopupItem("Channel Library Recall Preamp Button", library)->isVisible(), first->HasPreamp());

    // The engine's gate of the input, set by a driver of the test's own.
    cQtSignalSlotContinuousControllerDriver threshold("Watcher Channel Library Gate Threshold", 0x3800, 0x8000,
                                                      false, 1, nullptr);
    threshold.Link(first->GetGateIntermediateName(), kGateThreshold, 0, true);
    ASSERT_TRUE(BuilderSettled());
    constexpr UWORD kStored = 0x8000 - 10 * 256;
    constexpr UWORD kChanged = 0x8000 - 40 * 256;
    threshold.setNetworkValue(kStored);
    ASSERT_TRUE(WaitUntil([&] { return GateValue(first) == kStored; })) << GateValue(first);

    // The name typed on the pop-up's keyboard by its keys, then applied.
    ASSERT_TRUE(PressInPopup("Channel Library Store New Button", library));
    const char* const keyboard = "Channel Library Keyboard";
    ASSERT_TRUE(WaitUntil([&] { return Placed(keyboard); }));
    ASSERT_TRUE(LaidOut());
    for (const QChar character : QStringLiteral("lead vox"))
    {
        const QByteArray key = "Key_" + QByteArray::number(int(character.unicode()));
        ASSERT_TRUE(PressInPopup(key.constData(), keyboard));
    }
    ASSERT_TRUE(PressInPopup("Apply", keyboard));
    cLibraryManagerClient* const client = cUIManagerHolder::Instance()->libraryManager();
    ASSERT_NE(client, nullptr);
    const sLibraryKey stored("lead vox", nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_INPUT);
    ASSERT_TRUE(WaitUntil([&] { return client->GetLibraryData(stored) != nullptr; }));

    // Picked in the list and recalled into the input after its gate changed: the stored threshold
    // is the engine's gate's again.
    ASSERT_TRUE(PressInPopup("Channel Library lead vox", library));
    Shot("channel-library.png");
    threshold.setNetworkValue(kChanged);
    ASSERT_TRUE(WaitUntil([&] { return GateValue(first) == kChanged; }));
    ASSERT_TRUE(PressInPopup("Channel Library Recall Button", library));
    EXPECT_TRUE(WaitUntil([&] { return GateValue(first) == kStored; })) << GateValue(first);
    threshold.Link(first->GetGateIntermediateName(), kGateThreshold, 1, true);

    // "Recall Preamp" pressed: the recall brings the stored preamp gain back too, which one driver
    // of the test's own sets on the input's socket and another sees the engine hold.
    ASSERT_TRUE(first->HasPreamp());
    const cAudioSendPoint* const point = first->GetInputSource();
    ASSERT_NE(point, nullptr);
    auto* const socket = dynamic_cast<cSocket*>(point->GetParent());
    ASSERT_NE(socket, nullptr);
    cQtSignalSlotContinuousControllerDriver setter("Watcher Channel Library Gain Setter", 0, 0xFFFF, false, 1, nullptr);
    cQtSignalSlotContinuousControllerDriver seen("Watcher Channel Library Gain Seen", 0, 0xFFFF, false, 1, nullptr);
    setter.Link(socket->GetPreampName(), kSocketPreampGain, 0, true);
    seen.Link(socket->GetPreampName(), kSocketPreampGain, 0, true);
    ASSERT_TRUE(BuilderSettled());
    const int storedGain = seen.GetNetworkValue();
    const int changedGain = storedGain == 0xA000 ? 0x9000 : 0xA000;
    setter.setNetworkValue(changedGain);
    ASSERT_TRUE(WaitUntil([&] { return seen.GetNetworkValue() == changedGain; })) << seen.GetNetworkValue();
    ASSERT_TRUE(PressInPopup("Channel Library Recall Preamp Button", library));
    ASSERT_TRUE(WaitUntil([&] { return PopupItem("Channel Library Recall Preamp Button", library)->property("checked").toBool(); }));
    ASSERT_TRUE(PressInPopup("Channel Library Recall Button", library));
    EXPECT_TRUE(WaitUntil([&] { return seen.GetNetworkValue() == storedGain; }))
        << "the preamp gain stays " << seen.GetNetworkValue() << " over the stored " << storedGain;
    setter.Link(socket->GetPreampName(), kSocketPreampGain, 1, true);
    seen.Link(socket->GetPreampName(), kSocketPreampGain, 1, true);

    // Deleted after its question.
    ASSERT_TRUE(PressInPopup("Channel Library Delete Button", library));
    const char* const message = "Channel Library Message";
    ASSERT_TRUE(WaitUntil([&] { return Placed(message); }));
    ASSERT_TRUE(LaidOut());
    EXPECT_EQ(PopupItem("popupMessageTitle", message)->property("text").toString(), QStringLiteral("Delete Library?"));
    EXPECT_EQ(PopupItem("popupMessageText", message)->property("text").toString(),
              QStringLiteral("lead vox will be deleted.\nContinue?"));
    ASSERT_TRUE(PressInPopup("popupMessagePositive", message));
    EXPECT_TRUE(WaitUntil([&] { return client->GetLibraryData(stored) == nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return PopupItem("Channel Library lead vox", library) == nullptr; }));
    ASSERT_TRUE(PressInPopup("Channel Library Close Button", library));
    EXPECT_TRUE(WaitUntil([&] { return !Object(Window(), library)->property("opened").toBool(); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
