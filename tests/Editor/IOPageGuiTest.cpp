// The I/O page in the editor's window in a real X server, reached as a user reaches it: an offline
// run, then the left screen's I/O tab (id 3). Its tabs switch by a click and by the dialog's screen
// states 7 (outputs), 8 (inputs) and 14 (virtual sound check), each told to the page's back end;
// the inputs tab shows the input patch matrix, drawn, with the back end's virtual sound-check mode
// driver; Shift held in the editor is patch mode.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/IO/DigitalOutputModeListBoxBackend.h"
#include "TouchScreen/Forms/IO/DigitalOutputSRCListBoxBackend.h"
#include "TouchScreen/Forms/IO/MicPreController.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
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
#include <QSignalSpy>

#include <memory>
#include <string>

namespace
{
using nEditorWindowItems::Named;

// IOPage does the whole way to the I/O page for tests that need no more than the page itself. It
// answers null when a step fails, so each caller has to check the result before going on.
class cIOPageTest : public cOfflineLeftScreenTest
{
protected:
    // The left screen's I/O page, shown.
    QQuickItem* IOPage(cUserInterfaceDialog*& left)
    {
        QQuickItem* screen = nullptr;
        RunOfflineToTheLeftScreen(left, screen);
        // The order of the conditions matters: after a fatal failure in the run, the screen may
        // still be null and must not be searched. The wait comes last because the page only
        // appears after the click.
        if (HasFatalFailure() || !Click(Named(screen, "tab3")) ||
            !WaitUntil([&] { return Named(screen, "ioScreen") != nullptr; }))
        {
            return nullptr;
        }
        return Named(screen, "ioScreen");
    }
};

// This test goes the way by hand instead of using IOPage, because it also needs the screen around
// the page to find the loader and to see that the page is kept.
TEST_F(cIOPageTest, TheIOTabShowsTheIOScreenWhoseTabsFollowClicksAndTheScreenStates)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Click(Named(screen, "tab3")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "ioScreen") != nullptr; }));
    QQuickItem* const page = Named(screen, "ioScreen");
    cIOFormBackend* const backend = left->GetIOFormBackend();
    ASSERT_NE(backend, nullptr);
    // The property is read as a QObject pointer and compared by identity, so the page must hold
    // this very back end and not another of the same class.
    EXPECT_EQ(page->property("ioFormBackend").value<QObject*>(), backend);
    for (int id = 0; id < 4; ++id)
    {
        EXPECT_NE(Named(page, QStringLiteral("ioTab%1").arg(id)), nullptr) << id;
    }
    // The spy is attached after the page has opened, so whatever the opening itself signalled is
    // not in the counts below.
    QSignalSpy tabs(backend, &cIOFormBackend::InputOutputTabChanged);

    // The page opens on "Inputs"; a click there tells the back end again. The input patch matrix
    // has the back end's mode driver.
    EXPECT_EQ(page->property("currentTab").toInt(), 1);
    ASSERT_TRUE(Click(Named(page, "ioTab1")));
    EXPECT_EQ(page->property("currentTab").toInt(), 1);
    ASSERT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.at(0).at(0).value<cIOFormBackend::eTabType>(), cIOFormBackend::INPUTS);
    ASSERT_TRUE(WaitUntil([&] { return Named(page, "inputPatchingMatrixPage") != nullptr; }));
    QQuickItem* const inputs = Named(page, "inputPatchingMatrixPage");
    // The page and the back end must share one driver object; with two, a mode switched in one
    // place would not show in the other.
    EXPECT_EQ(inputs->property("vsModeDriver").value<QObject*>(), backend->GetSoundCheckBackend()->GetModeDriver());
    EXPECT_EQ(inputs->property("ioFormBackend").value<QObject*>(), backend);
    // The matrix draws its cells once its regions have moved in.
    auto* const matrix = inputs->property("matrix").value<QQuickItem*>();
    ASSERT_NE(matrix, nullptr);
    QImage frame;
    ASSERT_TRUE(WaitUntil([&] {
        if (!Frame(frame))
        {
            return false;
        }
        // The item's area is in logical units and the frame in device pixels. With a ratio of 2,
        // an area at (100, 50) of 400 by 300 becomes (200, 100) of 800 by 600. Only this part is
        // counted, so colours elsewhere in the window can't make an empty matrix pass. A new frame
        // is taken at each try.
        const QRectF area = matrix->mapRectToScene(QRectF(0, 0, matrix->width(), matrix->height()));
        const qreal ratio = frame.devicePixelRatio();
        return nImageContent::DistinctColours(frame.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect())) > 4;
    }));
    frame.save(EditorTestFolder() + "/io-inputs.png");

    // The dialog's screen states switch the tabs through the back end.
    struct sRow
    {
        cScreen::eScreenState mState;
        int mTab;
    };
    // The page stands on tab 1 here, so the order 0, 3, 1 makes every row a real change and ends
    // on the inputs tab, which the checks after the loop rely on.
    for (const sRow& row : {sRow{cScreen::USB_OUTPUT_STATE, 0}, sRow{cScreen::VIRTUAL_SOUNDCHECK_IO_STATE, 3},
                            sRow{cScreen::USB_INPUT_STATE, 1}})
    {
        // Cleared before each state, so the count of one belongs to this switch alone.
        tabs.clear();
        left->setScreenState(row.mState);
        ASSERT_TRUE(WaitUntil([&] { return page->property("currentTab").toInt() == row.mTab; })) << int(row.mState);
        ASSERT_EQ(tabs.count(), 1) << int(row.mState);
        // The tab numbers of the page and the values of eTabType are the same, which is why the
        // enum can be compared as an int.
        EXPECT_EQ(int(tabs.at(0).at(0).value<cIOFormBackend::eTabType>()), row.mTab);
        EXPECT_EQ(Named(screen, "ioScreen"), page) << "the page stays";
    }
    // Back on the inputs tab, the matrix kept its page; Shift held is patch mode there.
    EXPECT_EQ(Named(page, "inputPatchingMatrixPage"), inputs);
    EXPECT_FALSE(inputs->property("assignMode").toBool());
    QQuickItem* const loader = Named(screen, "ioPage");
    ASSERT_NE(loader, nullptr);
    // The loader's property takes the place of the key press. From there the value runs through
    // the I/O page to the matrix page by bindings, which are updated at once, so no wait is
    // needed.
    loader->setProperty("shiftHeld", true);
    EXPECT_TRUE(page->property("assignMode").toBool());
    EXPECT_TRUE(inputs->property("assignMode").toBool());
    loader->setProperty("shiftHeld", false);
    EXPECT_FALSE(inputs->property("assignMode").toBool());
}
// An input and an output are shown one after the other, as they use different controllers: the
// input links the mic pre controller, the output the two digital output list boxes. Each half also
// checks that the other kind stays unlinked.
TEST_F(cIOPageTest, TheSocketPopUpLinksItsControllersToTheSocketShownAndUnlinksThemWhenItCloses)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* const page = IOPage(left);
    ASSERT_NE(page, nullptr);
    cIOFormBackend* const backend = left->GetIOFormBackend();
    cSocketManager* const sockets = cUIManagerHolder::Instance()->GetSocketManager();
    cSocket* const input = sockets->GetSocket(cSocket::LOC_LOCAL, cSocket::Input, 0);
    cSocket* const output = sockets->GetSocket(cSocket::LOC_PZ, cSocket::Output, 0);
    ASSERT_TRUE(input != nullptr && output != nullptr);
    auto* const popup = page->property("socketInfoPopup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    cMicPreController* const micPre = backend->GetMicPreController();

    // Functions written in QML take their parameters as QVariant, so the socket pointer has to be
    // wrapped for invokeMethod to find a match.
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "showSocketInfo", Q_ARG(QVariant, QVariant::fromValue(input))));
    ASSERT_TRUE(WaitUntil([&] { return micPre->IsLinked() && micPre->GetSocket() == input; }));
    EXPECT_FALSE(backend->GetDigitalOutputSRCListBoxBackend()->GetLink().IsLinked());
    ASSERT_TRUE(QMetaObject::invokeMethod(popup, "close"));
    // The link must be gone before the output is shown, or the later check that the mic pre is
    // unlinked could not tell an old link from a new one.
    ASSERT_TRUE(WaitUntil([&] { return !micPre->IsLinked(); }));

    ASSERT_TRUE(QMetaObject::invokeMethod(page, "showSocketInfo", Q_ARG(QVariant, QVariant::fromValue(output))));
    ASSERT_TRUE(WaitUntil([&] {
        return backend->GetDigitalOutputSRCListBoxBackend()->GetLink().IsLinked() &&
               backend->GetDigitalOutputModeListBoxBackend()->GetLink().IsLinked();
    }));
    // The names are compared as std::string, so the test looks at their text. The match shows that
    // the list box is linked to this output and not just to some output.
    EXPECT_EQ(std::string(backend->GetDigitalOutputSRCListBoxBackend()->GetLink().GetName()),
              std::string(output->GetDigitalOutputName()));
    EXPECT_FALSE(micPre->IsLinked());
    ASSERT_TRUE(QMetaObject::invokeMethod(popup, "close"));
    ASSERT_TRUE(WaitUntil([&] {
        return !backend->GetDigitalOutputSRCListBoxBackend()->GetLink().IsLinked() &&
               !backend->GetDigitalOutputModeListBoxBackend()->GetLink().IsLinked();
    }));
}

// The controls are built on their own and placed in the I/O page, using the real back end. The
// first half runs with nothing patched in the range, the second with one patch there, since that
// alone decides whether the question appears.
TEST_F(cIOPageTest, TheSoundCheckControlsSwitchTheModeAskingFirstWhenActivePatchesWouldBeOverridden)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* const page = IOPage(left);
    ASSERT_NE(page, nullptr);
    cVirtualSoundCheckBackend* const soundCheck = left->GetIOFormBackend()->GetSoundCheckBackend();
    QQmlEngine* const engine = qmlEngine(page);
    ASSERT_NE(engine, nullptr);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/Forms/IO/VirtualSoundCheckControls.qml")));
    // Creation is split so that soundCheckBackend is set before completeCreate finishes the
    // bindings and runs the completion handlers. Using the page's context gives the controls the
    // same names to look up as the page has.
    std::unique_ptr<QObject> made(component.beginCreate(qmlContext(page)));
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    auto* const controls = qobject_cast<QQuickItem*>(made.get());
    ASSERT_NE(controls, nullptr);
    controls->setProperty("soundCheckBackend", QVariant::fromValue(static_cast<QObject*>(soundCheck)));
    // This sets only the visual parent, so the controls are drawn in the page. The unique_ptr
    // still owns them and deletes them at the end of the test.
    controls->setParentItem(page);
    component.completeCreate();
    cQtIntegerSwitchDriver* const mode = soundCheck->GetModeDriver();
    // The range arrives after the back end exists. An end of 0 means that it is not there yet, and
    // the checks of the controls would be too early.
    ASSERT_TRUE(WaitUntil([&] { return soundCheck->GetEnd() != 0; }));
    QQuickItem* const portSelect = Named(controls, "Virtual SoundCheck Form Port Select");
    ASSERT_NE(portSelect, nullptr);
    EXPECT_TRUE(portSelect->isEnabled());
    EXPECT_TRUE(Named(controls, "portInvalidIcon")->isVisible()) << "no card in the port";

    // Nothing patched in the range: "Record Send" switches at once, and the range is locked.
    ASSERT_TRUE(Click(Named(controls, "Record Send Button")));
    // The driver's values as used in this test are 0 for off, 1 for "Record Send" and 2 for
    // "Virtual SoundCheck".
    ASSERT_TRUE(WaitUntil([&] { return mode->GetIntegerValue() == 1; }));
    EXPECT_FALSE(controls->findChild<QObject*>("overridePopup")->property("visible").toBool());
    // The port can't be chosen while a mode is on. Switching off below must free it again, which
    // the rest of the test needs.
    ASSERT_TRUE(WaitUntil([&] { return !portSelect->isEnabled() && Named(controls, "rangeLockIcon")->isVisible(); }));
    ASSERT_TRUE(Click(Named(controls, "Virtual SoundCheck Off Button")));
    ASSERT_TRUE(WaitUntil([&] { return mode->GetIntegerValue() == 0 && portSelect->isEnabled(); }));

    // An output of the selected port fed in the range: the question comes first.
    cSocketManager* const sockets = cUIManagerHolder::Instance()->GetSocketManager();
    cSocket* const output = sockets->GetSocket(cSocket::LOC_IO_PORT_1, cSocket::Output, 0);
    cSocket* const source = sockets->GetSocket(cSocket::LOC_LOCAL, cSocket::Input, 0);
    // The patch goes through the patching model as a task, and the output counts as assigned only
    // later, hence the wait that follows.
    cUIManagerHolder::Instance()->GetAudioSendReceivePointManager()->PerformTask(
        output->CreateSetOutputSourceTask(source->GetSendPoint()));
    ASSERT_TRUE(WaitUntil([&] { return output->Assigned(); }));
    // This checks the condition for the question itself. If the back end saw no patch in the
    // range, the click would switch at once and the wait for the popup would fail with no clue
    // why.
    ASSERT_FALSE(soundCheck->willOverrideActive(VirtualSoundCheckModes::VSSoundCheck).isEmpty());
    QObject* const question = controls->findChild<QObject*>("overridePopup");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(Click(Named(controls, "Virtual SoundCheck Button")));
    ASSERT_TRUE(WaitUntil([&] { return question->property("visible").toBool(); }));
    EXPECT_EQ(question->property("title").toString(), QStringLiteral("Enable Virtual SoundCheck"));
    // The question's icon beside its title, drawn.
    auto* const icon = question->findChild<QQuickItem*>("overrideIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->property("source").toUrl(), QUrl(QStringLiteral("image://graphicsfactory/ICON_QUESTION")));
    // The picture may load after the popup opens. Status 1 is the Ready value of a QML image, and
    // the width shows that it takes up room.
    EXPECT_TRUE(WaitUntil([&] { return icon->property("status").toInt() == 1 && icon->width() > 0; }))
        << "the icon is not drawn";
    const QString text = question->property("text").toString();
    // Only the fixed opening is compared. The list after it depends on what is patched, so the
    // output's name is looked for separately.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "The following active patches are within the range of channels allocated for Virtual SoundCheck.\n\n"
        "Enabling Virtual SoundCheck will temporarily override the existing patches with the Virtual SoundCheck "
        "returns.\n\nActive Patches:\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(output->GetName())) << text.toStdString();
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    frame.save(EditorTestFolder() + "/io-sound-check-question.png");
    // "Cancel" leaves the mode; "Continue" switches it.
    ASSERT_TRUE(Click(question->findChild<QQuickItem*>("overrideCancel")));
    ASSERT_TRUE(WaitUntil([&] { return !question->property("visible").toBool(); }));
    // Read once the popup is gone, so a switch made by closing it would show here.
    EXPECT_EQ(mode->GetIntegerValue(), 0);
    // The patch is still in the range after "Cancel", so the same click has to ask again.
    ASSERT_TRUE(Click(Named(controls, "Virtual SoundCheck Button")));
    ASSERT_TRUE(WaitUntil([&] { return question->property("visible").toBool(); }));
    ASSERT_TRUE(Click(question->findChild<QQuickItem*>("overrideContinue")));
    ASSERT_TRUE(WaitUntil([&] { return mode->GetIntegerValue() == 2; }));
    ASSERT_TRUE(Click(Named(controls, "Virtual SoundCheck Off Button")));
    ASSERT_TRUE(WaitUntil([&] { return mode->GetIntegerValue() == 0; }));
}
} // namespace
