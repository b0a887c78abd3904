// The FX rack page and an FX channel's "FX Unit" tab in the editor's window in a real X server,
// reached as a user reaches them: an offline run, the left screen's FX tab (id 2), whose hosted FX
// rack form (widget 1) comes over the page, is drawn, shows a patched unit's bottom panels and PEQ
// popup and closes to "Bank"; then an FX send selected
// and the Processing tab's "FX Unit" tab, whose hosted FX unit form (widget 4) shows that unit.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXBottomPanel.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXPEQObject.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "TouchScreen/Forms/FX/FXUnitForm.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/HostedFormPoints.h"
#include "tests/Support/ImageContent.h"
#include "tests/Support/WidgetPress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QtMath>
#include <QImage>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QTest>
#include <QQmlEngine>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

cFormHolder* Hosted(cUserInterfaceDialog* dialog, cLegacyWidgetManager::eLegacyWidgetID id)
{
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    return manager != nullptr ? qobject_cast<cFormHolder*>(manager->GetWidget(dialog->GetPosition(), id)) : nullptr;
}

using nWidgetPress::Press;

class cFXPagesTest : public cOfflineLeftScreenTest
{
protected:
    // The offline run to the left screen and its hosted FX rack form, not yet shown.
    void ReachTheRackForm(cUserInterfaceDialog*& left, QQuickItem*& screen, cFormHolder*& holder, cFXForm*& form)
    {
        RunOfflineToTheLeftScreen(left, screen);
        if (HasFatalFailure())
        {
            return;
        }
        holder = Hosted(left, cLegacyWidgetManager::FXForm);
        ASSERT_NE(holder, nullptr);
        form = qobject_cast<cFXForm*>(holder->GetForm());
        ASSERT_NE(form, nullptr);
    }
};

TEST_F(cFXPagesTest, TheFXTabShowsTheScreensRackFormWhichClosesToBank)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    cFormHolder* holder = nullptr;
    cFXForm* form = nullptr;
    ReachTheRackForm(left, screen, holder, form);
    if (HasFatalFailure())
    {
        return;
    }
    EXPECT_FALSE(holder->isVisible());
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "fxPage") != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "fxFormPlaceHolder") != nullptr; }))
        << [&] {
               QQmlComponent component(qmlEngine(screen), QUrl(QStringLiteral("qrc:/FX/FXRackPage.qml")));
               return component.errorString().toStdString();
           }();
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    EXPECT_TRUE(form->IsShowing());
    // A unit picked on the row shows its panel.
    Press(form->GetUnitButton(4));
    EXPECT_EQ(form->GetSelectedUnit(), 4);
    ASSERT_NE(form->GetFrontPanel(4), nullptr);
    EXPECT_TRUE(form->GetFrontPanel(4)->isVisible());
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-rack.png");

    EXPECT_EQ(shot.pixelColor(1, 400), QColor(128, 128, 128));
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    // The bottom strip: a unit fed by a channel shows its four panels, whose PEQ button opens the
    // unit's PEQ popup and closes it again.
    // The bottom strip: unit 4, fed from a local input, shows its four panels, whose PEQ button opens
    // the unit's PEQ popup and closes it again.
    cFXBottomPanel* const shown = form->GetBottomPanel(4);
    ASSERT_NE(shown, nullptr);
    cAudioSendReceivePointManager* const patching = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
    cFXUnit* const unit = cUIManagerHolder::Instance()->GetFXRack()->GetFXUnit(4);
    QList<cAudioSendReceivePointManager::sASRPMTask> tasks;
    for (UBYTE input = 0; input < 2; ++input)
    {
        const sAudioTarget target = unit->GetAudioReceivePoint(input)->GetTarget();
        tasks.append(patching->CreateTaskSetTargetToHaveSource(target.mTargetType, target.mTargetNumber,
                                                               SOURCE_LOCAL_INPUT, 0));
    }
    patching->PerformTasks(tasks);
    ASSERT_TRUE(WaitUntil([&] { return shown->GetSendPanel()->isVisible(); }));
    EXPECT_TRUE(shown->GetPEQPanel()->isVisible());
    EXPECT_TRUE(shown->GetReturnPanel()->isVisible());
    EXPECT_TRUE(shown->GetCurrentMixPanel()->isVisible());
    const QImage strip = holder->grab().toImage();
    strip.save(EditorTestFolder() + "/fx-rack-bottom.png");
    const QRect sendArea(209, 629, 320, 251);
    EXPECT_GT(nImageContent::DistinctColours(strip.copy(sendArea)), 3);
    Press(shown->GetPEQButton());
    ASSERT_TRUE(WaitUntil([&] { return shown->IsPEQPopupOpen() && shown->GetPEQPopup()->isVisible(); }));
    Press(shown->GetPEQButton());
    ASSERT_TRUE(WaitUntil([&] { return !shown->IsPEQPopupOpen(); }));
    EXPECT_EQ(shown->GetPEQButton()->GetCurrentState(), 0);
    // Close goes to the bank page.
    Press(form->GetCloseSwitch());
    ASSERT_TRUE(WaitUntil([&] {
        return left->GetMainTabModel()->currentTab() != nullptr && left->GetMainTabModel()->currentTab()->tabId() == 9;
    }));
    ASSERT_TRUE(WaitUntil([&] { return !holder->isVisible(); }));
    // Back on the FX tab: the same unit.
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    EXPECT_EQ(form->GetSelectedUnit(), 4);
}

// The rack is wider than a screen's page: it is drawn whole at the page's width, and its close switch,
// which its own size would put past the page, is clicked through the window where it is drawn.
TEST_F(cFXPagesTest, ARackWiderThanThePageIsDrawnWholeAtThePagesScaleAndItsCloseIsReachedThere)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    cFormHolder* holder = nullptr;
    cFXForm* form = nullptr;
    ReachTheRackForm(left, screen, holder, form);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "fxFormPlaceHolder") != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    QQuickItem* const page = Named(screen, "FXRackPage");
    ASSERT_NE(page, nullptr);
    ASSERT_GT(form->width(), page->width()) << "the rack is wider than the page in this window";
    EXPECT_TRUE(holder->mask().isEmpty()) << "the whole rack shows";
    // The whole rack inside the page, as wide or as high as the page.
    const QRectF pageArea = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    const QRectF drawn(nHostedFormPoints::InWindow(Window(), holder, QPoint(0, 0)),
                       nHostedFormPoints::InWindow(Window(), holder, QPoint(holder->width(), holder->height())));
    EXPECT_TRUE(pageArea.adjusted(-1, -1, 1, 1).contains(drawn));
    EXPECT_TRUE(std::abs(drawn.width() - pageArea.width()) <= 2 || std::abs(drawn.height() - pageArea.height()) <= 2);
    // At the scale the whole page gives; and the placeholder, whose picture of the rack is made at its
    // own size, covers the drawn rack and not the empty rest of the page below or beside it.
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    const QSize design = manager->GetLaidOutSize(left->GetPosition(), cLegacyWidgetManager::FXForm);
    ASSERT_FALSE(design.isEmpty());
    EXPECT_NEAR(manager->GetDrawnScale(left->GetPosition(), cLegacyWidgetManager::FXForm),
                std::min(qRound(pageArea.width()) / double(design.width()), qRound(pageArea.height()) / double(design.height())),
                1e-3);
    QQuickItem* const placeholder = Named(screen, "fxFormPlaceHolder");
    ASSERT_NE(placeholder, nullptr);
    const QRectF covered = placeholder->mapRectToScene(QRectF(0, 0, placeholder->width(), placeholder->height()));
    EXPECT_TRUE(covered.adjusted(-1, -1, 1, 1).contains(drawn)) << "covered " << covered.width() << " x "
                                                               << covered.height();
    EXPECT_LE(covered.width(), drawn.width() + 4);
    EXPECT_LE(covered.height(), drawn.height() + 4);

    cSwitchWidget* const close = form->GetCloseSwitch();
    const QPoint centre = nHostedFormPoints::InWindow(Window(), close, close->rect().center());
    ASSERT_TRUE(pageArea.contains(centre));
    QWidget* top = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        top = nHostedFormPoints::TopmostAt(Window(), centre);
        return top == close || (top != nullptr && close->isAncestorOf(top));
    })) << (top != nullptr ? top->metaObject()->className() : "nothing") << " at " << centre.x() << ", " << centre.y();
    // Through the window, as the pointer would.
    QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, Qt::NoModifier, Window().mapTo(Window().window(), centre));
    ASSERT_TRUE(WaitUntil([&] {
        return left->GetMainTabModel()->currentTab() != nullptr && left->GetMainTabModel()->currentTab()->tabId() == 9;
    }));
}

TEST_F(cFXPagesTest, AnFXChannelsFXUnitTabShowsItsUnit)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    cFormHolder* const holder = Hosted(left, cLegacyWidgetManager::FXUnitForm);
    ASSERT_NE(holder, nullptr);
    auto* const form = qobject_cast<cFXUnitForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    // An FX send of the show, else an FX return, other than unit 0's.
    cChannel* send = nullptr;
    cChannelManager* const channels = cUIManagerHolder::Instance()->GetChannelManager();
    for (cChannel* const channel : channels->GetAllFXSendChannels())
    {
        if (send == nullptr && channel->IsVisible() && channel->GetFXUnitNumber() > 0)
        {
            send = channel;
        }
    }
    for (cChannel* const channel : channels->GetAllFXReturnChannels())
    {
        if (send == nullptr && channel->IsVisible() && channel->GetFXUnitNumber() > 0)
        {
            send = channel;
        }
    }
    ASSERT_NE(send, nullptr);
    left->RequestChannelChange(send);
    ASSERT_TRUE(WaitUntil([&] { return left->GetSelectedChannel() == send; }));
    EXPECT_EQ(form->GetShownUnit(), send->GetFXUnitNumber());
    ASSERT_TRUE(Click(Named(screen, "tab0")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "processingTab10") != nullptr; }));
    ASSERT_TRUE(Click(Named(screen, "processingTab10")));
    ASSERT_TRUE(WaitUntil([&] { return Named(screen, "fxUnitFormPlaceHolder") != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    EXPECT_TRUE(form->IsShowing());
    ASSERT_NE(form->GetFrontPanel(send->GetFXUnitNumber()), nullptr);
    EXPECT_TRUE(form->GetFrontPanel(send->GetFXUnitNumber())->isVisible());
    const QImage shot = holder->grab().toImage();
    shot.save(EditorTestFolder() + "/fx-unit.png");
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(127, 127, 127));
    EXPECT_GT(nImageContent::DistinctColours(shot), 4);
}
} // namespace
