// The I/O page's name-and-colour pop-up in the editor's window in a real X server: an offline run,
// the left screen's I/O tab (id 3), the pop-up opened for the first input as the page's channel
// press asks for it, then real clicks: a colour circle sets the input's colour, ">>" steps to the
// next input, the same circle sets that one's colour too, and the name in the field is stored cut
// to 8 characters as "<<" steps back. Checked on a screenshot.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

namespace
{
using nEditorWindowItems::Named;
using nEditorWindowItems::Object;

class cNameAndColourPopupGuiTest : public cSetupPagesTest
{
protected:
    // An item of the pop-up's content, in the visual tree below the pop-up's content item.
    QQuickItem* PopupItem(const char* name)
    {
        QObject* const popup = Object(Window(), "ioNameAndColourPopup");
        QQuickItem* const content = popup != nullptr ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return Named(content, QString::fromLatin1(name));
    }
    ::testing::AssertionResult PressInPopup(const char* name)
    {
        QQuickItem* item = nullptr;
        if (!WaitUntil([&] {
                item = PopupItem(name);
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
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
