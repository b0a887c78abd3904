// The source-select form in the editor's window in a real X server on a 2560 x 1600 display, reached
// as a user reaches it, by touch: an offline run, the left screen's Setup tab, "Source Select", where
// the form is first made. The page is narrower than the form, which is drawn whole at the scale that
// fits it inside the page; a strip dragged onto a slot by a finger and another by the mouse, where
// the window draws them, keep the drag image under the finger, pick the slot under it and reach the
// engine's source selector. The name-and-level pop-up is made only at the first touch of a slot,
// and then shows the slot's source.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SourceSelectorManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/DragAndDropFramework.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "StageBox/Core/SourceSelectorController.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectChannelStripDragSource.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropReceiver.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectStripDragSourcesFrame.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectForm.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectNameLevelPopup.h"
#include "TouchScreen/Forms/KeyboardForm.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/TouchScreen/Forms/KeyboardFormKeys.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <QWindow>

#include <cstdio>

namespace
{
using nEditorWindowItems::Named;

class cSourceSelectScaledTest : public cOfflineLeftScreenTest
{
protected:
    // A press and release where the item is drawn, as the user's finger gives them.
    void Touch(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return item->isVisible() && item->width() > 0; }));
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::touchEvent(&Window(), Device()).press(0, at, &Window());
        QTest::touchEvent(&Window(), Device()).release(0, at, &Window());
        QCoreApplication::processEvents();
    }
    static QTouchDevice* Device()
    {
        static QTouchDevice* const device = QTest::createTouchDevice();
        return device;
    }
    // The sources of the engine's first source selector, read under the poll lock.
    static std::vector<sChannelStripKey> EngineSources()
    {
        char name[64];
        std::snprintf(name, sizeof(name), cSourceSelectorController::kNameFormat, 1);
        cSyscallMessagesPollLocker pollLock;
        const UWORD handle = gRegistryRouter->GetHandle(name);
        const auto* const controller = dynamic_cast<const cSourceSelectorController*>(
            handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
        if (controller == nullptr)
        {
            return {};
        }
        const sSourceSelectorControllerSettings& settings = controller->GetSettings();
        return std::vector<sChannelStripKey>(settings.mSources, settings.mSources + 20);
    }
    // Where the window draws the widget's centre.
    QPoint Drawn(QWidget* widget) { return nHostedFormPoints::InWindow(Window(), widget, widget->rect().center()); }
    // True when the widget is what the window shows at its own drawn centre.
    bool Topmost(QWidget* widget)
    {
        QWidget* const top = nHostedFormPoints::TopmostAt(Window(), Drawn(widget));
        return top != nullptr && (top == widget || widget->isAncestorOf(top));
    }
};

TEST_F(cSourceSelectScaledTest, ShrunkToItsPageTheFormTakesATouchDragOfAStripOntoASlotToTheEngine)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    // The form is made at its page's first showing, for its screen alone, and kept.
    EXPECT_EQ(Alive<cSourceSelectForm>(), 0) << "a source-select form made before its page showed";
    Touch(Named(screen, "tab6"));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "sourceSelectButton") != nullptr; }));
    EXPECT_EQ(Alive<cSourceSelectForm>(), 0);
    Touch(Named(screen, "sourceSelectButton"));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "sourceSelectPlaceholder") != nullptr; }));
    cLegacyWidgetManager* const legacy = cLegacyWidgetManager::Instance();
    auto* const holder = qobject_cast<cFormHolder*>(left->property("legacySourceSelectForm").value<QObject*>());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder, legacy->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::SourceSelectForm));
    EXPECT_EQ(holder->objectName(), QStringLiteral("SourceSelectFormHolder"));
    auto* const form = qobject_cast<cSourceSelectForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetPosition(), nTouchScreen::Left);
    EXPECT_EQ(Alive<cSourceSelectForm>(), 1);
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    const double scale = legacy->GetDrawnScale(nTouchScreen::Left, cLegacyWidgetManager::SourceSelectForm);
    EXPECT_LT(scale, 0.99) << "the page is narrower than the form";
    EXPECT_GT(scale, 0.3);
    // The whole form is drawn inside its page.
    QQuickItem* const page = Named(screen, "sourceSelectHost");
    ASSERT_NE(page, nullptr);
    const QRectF pageArea = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    const QRectF drawn(legacy->MapFromWidget(nTouchScreen::Left, cLegacyWidgetManager::SourceSelectForm, QPointF(0, 0)),
                       legacy->MapFromWidget(nTouchScreen::Left, cLegacyWidgetManager::SourceSelectForm,
                                             QPointF(holder->width(), holder->height())));
    EXPECT_TRUE(pageArea.adjusted(-1, -1, 1, 1).contains(drawn)) << "form drawn outside its page";

    QList<cChannelStripDragSource*> strips = form->GetInputPage(0)->GetStrips();
    ASSERT_GE(strips.size(), 6);
    auto* const strip = qobject_cast<cSourceSelectChannelStripDragSource*>(strips[4]);
    cSourceSelectDropReceiver* const slot = form->GetDropWidget()->GetReceiver(0);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(slot, nullptr);
    const sChannelStripKey key = strip->GetKey();
    ASSERT_TRUE(WaitUntil([&] { return strip->IsDraggable() && Topmost(strip) && Topmost(slot); }));
    EXPECT_EQ(EngineSources().at(0).mChannelStripType, NO_CHANNEL);

    const QPoint start = Drawn(strip);
    const QPoint end = Drawn(slot);
    cDragAndDropFramework* const framework = form->GetDragAndDropFramework();
    QTest::touchEvent(&Window(), Device()).press(0, start, &Window());
    QCoreApplication::processEvents();
    QPoint imageAtFirst;
    for (int step = 1; step <= 8; ++step)
    {
        const QPoint finger = start + (end - start) * step / 8;
        QTest::touchEvent(&Window(), Device()).move(0, finger, &Window());
        QCoreApplication::processEvents();
        QWidget* const image = framework->GetDraggable();
        if (image == nullptr)
        {
            continue;
        }
        // The image keeps its place under the finger: it moves on the screen as far as the finger does.
        const QPoint imageAt = nHostedFormPoints::InWindow(Window(), image, QPoint(0, 0));
        if (imageAtFirst.isNull())
        {
            imageAtFirst = imageAt - finger;
        }
        EXPECT_LE((imageAt - finger - imageAtFirst).manhattanLength(), 4) << "step " << step;
    }
    EXPECT_FALSE(imageAtFirst.isNull()) << "no drag began";
    EXPECT_EQ(framework->GetTarget(), slot) << "the slot under the finger is the drop's target";
    QTest::touchEvent(&Window(), Device()).release(0, end, &Window());
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] { return IsSameStripKey(EngineSources().at(0), key); }))
        << "the dragged input reaches the engine's selector";
    ASSERT_TRUE(WaitUntil([&] { return IsSameStripKey(slot->GetKey(), key); }));

    // The mouse, through the window as a real pointer drags: the next strip onto the next slot.
    auto* const second = qobject_cast<cSourceSelectChannelStripDragSource*>(strips[5]);
    cSourceSelectDropReceiver* const next = form->GetDropWidget()->GetReceiver(1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return second->IsDraggable() && Topmost(second); }));
    QWindow* const window = Window().windowHandle();
    const QPoint from = Drawn(second);
    const QPoint to = Drawn(next);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
    {
        QTest::mouseMove(window, from + (to - from) * step / 8);
        QCoreApplication::processEvents();
    }
    EXPECT_NE(framework->GetDraggable(), nullptr) << "no drag began";
    EXPECT_EQ(framework->GetTarget(), next) << "the slot under the pointer is the drop's target";
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] { return IsSameStripKey(EngineSources().at(1), second->GetKey()); }));
    EXPECT_TRUE(IsSameStripKey(EngineSources().at(0), key));
}
// The name-and-level pop-up, with its keyboard page, is made at the first touch of a slot, not with
// the form: the page opens without it, and the touched slot's pop-up then shows its source's name.
TEST_F(cSourceSelectScaledTest, TheNamePopupIsMadeAtTheFirstTouchOfASlotAndShowsItsSource)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    Touch(Named(screen, "tab6"));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "sourceSelectButton") != nullptr; }));
    Touch(Named(screen, "sourceSelectButton"));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "sourceSelectPlaceholder") != nullptr; }));
    auto* const holder = qobject_cast<cFormHolder*>(left->property("legacySourceSelectForm").value<QObject*>());
    ASSERT_NE(holder, nullptr);
    auto* const form = qobject_cast<cSourceSelectForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    cSourceSelectNameLevelPopup* const popup = form->GetNameLevelPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsUICreated()) << "the pop-up was made with its form";
    EXPECT_EQ(popup->GetKeyboard(), nullptr);

    // The first slot of the first selector holds the first input.
    cSourceSelectorManager* const manager = LinkedSourceSelectors();
    cChannel* const input = *cUIManagerHolder::Instance()->GetChannelManager()->GetAllInputChannels().begin();
    ASSERT_NE(input, nullptr);
    manager->SetSourceChannelStripKey(0, 0, input->GetKey(), true);
    ASSERT_TRUE(WaitUntil([&] { return IsSameStripKey(manager->GetSourceChannelStripKey(0, 0), input->GetKey()); }));
    const QString name = manager->GetSourceChannelName(0, 0);
    ASSERT_FALSE(name.isEmpty());
    cSourceSelectDropReceiver* const slot = form->GetDropWidget()->GetReceiver(0);
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Topmost(slot); }));
    const QPoint at = Drawn(slot);
    QTest::touchEvent(&Window(), Device()).press(0, at, &Window());
    QCoreApplication::processEvents();
    QTest::touchEvent(&Window(), Device()).release(0, at, &Window());
    QCoreApplication::processEvents();
    ASSERT_TRUE(WaitUntil([&] { return popup->isVisible(); }));
    EXPECT_TRUE(popup->IsUICreated());
    EXPECT_EQ(popup->GetSource(), 0);
    EXPECT_EQ(popup->GetNumberText()->GetText(), QStringLiteral("1"));
    cKeyboardForm* const keyboard = popup->GetKeyboard();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return keyboard->isVisible() && keyboard->isEnabled(); }));
    EXPECT_TRUE(WaitUntil([&] { return nKeyboardFormKeys::ShownText(keyboard) == name; }))
        << qPrintable(nKeyboardFormKeys::ShownText(keyboard)) << " shown, " << qPrintable(name) << " named";
    // Its level follows the slot's link, made with the pop-up.
    ASSERT_NE(popup->GetOnLevelDriver(), nullptr);
    EXPECT_TRUE(popup->GetOnLevel()->isEnabled());
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
