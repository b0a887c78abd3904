// The I/O page's name-and-colour pop-up in the editor's window in a real X server: an offline run,
// the left screen's I/O tab (id 3), the pop-up opened for the first input as the page's channel
// press asks for it, then real clicks: a colour circle sets the input's colour, ">>" steps to the
// next input, the same circle sets that one's colour too, and the name in the field is stored cut
// to 8 characters as "<<" steps back. Checked on a screenshot. "Channel Library" opens the input's
// library: a name typed there is stored as a local input library, and the stored one, picked in
// the list, is deleted again.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/LibraryManagerClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "QtGUIComponents/qml/LibraryPopupBackend.h"
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

class cNameAndColourPopupGuiTest : public cSetupPagesTest
{
protected:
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
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // A pop-up's overlay takes a press only after the pointer has come to it.
        QTest::mouseMove(&Window(), centre - QPoint(2, 2));
        QCoreApplication::processEvents();
        QTest::mouseMove(&Window(), centre);
        QCoreApplication::processEvents();
        QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, centre, 20);
        QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, centre, 20);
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
TEST_F(cNameAndColourPopupGuiTest, TheChannelLibraryStoresATypedNameAsTheInputsLibraryAndDeletesIt)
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
    ASSERT_TRUE(WaitUntil([&] { return Object(Window(), library)->property("opened").toBool(); }));
    ASSERT_TRUE(PressInPopup("Channel Library Title", library));
    QQuickItem* const title = PopupItem("Channel Library Title", library);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), cLibraryPopupBackend::TitleForType(nLibrary::TYPE_INPUT));
    EXPECT_FALSE(PopupItem("Store New Library", library)->isEnabled()) << "no name yet";

    // The name typed with real keys, then stored.
    // The editor's widget takes the keyboard as a user's click on its window gives it.
    Window().activateWindow();
    Window().setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(PressInPopup("Library Name", library));
    ASSERT_TRUE(WaitUntil([&] { return PopupItem("Library Name", library)->hasActiveFocus(); }));
    // The keys go to the window the widget draws into, which hands them to the focused field.
    for (const QChar character : QStringLiteral("Lead Vox"))
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(Window().quickWindow(), &press);
        QCoreApplication::sendEvent(Window().quickWindow(), &release);
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return PopupItem("Library Name", library)->property("text").toString() == QStringLiteral("Lead Vox"); }));
    ASSERT_TRUE(PressInPopup("Store New Library", library));
    cLibraryManagerClient* const client = cUIManagerHolder::Instance()->libraryManager();
    ASSERT_NE(client, nullptr);
    const sLibraryKey stored("Lead Vox", nLibrary::LOCAL_LIBRARIES, nLibrary::TYPE_INPUT);
    ASSERT_TRUE(WaitUntil([&] { return client->GetLibraryData(stored) != nullptr; }));
    ASSERT_TRUE(PressInPopup("Library Lead Vox", library));
    Shot("channel-library.png");

    // Picked in the list and deleted.
    ASSERT_TRUE(PressInPopup("Delete Library", library));
    EXPECT_TRUE(WaitUntil([&] { return client->GetLibraryData(stored) == nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return PopupItem("Library Lead Vox", library) == nullptr; }));
    ASSERT_TRUE(PressInPopup("Close Channel Library", library));
    EXPECT_TRUE(WaitUntil([&] { return !Object(Window(), library)->property("opened").toBool(); }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
