// The processing screens of the strips the right bank's default layers hold beside its auxes and
// mains, reached as a sound engineer reaches them: a fresh engine has no FX sends, so four mono ones
// are set on Setup's mixer configuration first; then the layer key of the on-screen surface clicked,
// the strip's LCD under the right screen touched to select it, Processing pressed, and every tab
// of the screen visited and judged as the main tour judges its pages (with OSTRAND_PAGE_SHOTS=<folder>
// each is saved there); and that start-up and the configuration change traced no link fault.
#include "Common/EventLogger.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXUnitForm.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

// A strip of the right bank: the layer key that shows it, its position and what it is.
struct sLayerStrip
{
    int mLayerKey;
    int mPosition;
    const char* mName;
    bool (*mIs)(const cChannel&);
    // The hosted form its processing screen shows and the FX unit that form must show, or none.
    cLegacyWidgetManager::eLegacyWidgetID mForm;
};
const sLayerStrip kLayerStrips[] = {
    {2, 5, "FX Send", [](const cChannel& channel) { return channel.IsFXSend(); }, cLegacyWidgetManager::FXUnitForm},
};

class cLayersTourTest : public nPageTour::cPageTour
{
protected:
    // The errors heard that hold the text, one a line.
    std::string ErrorsHolding(const char* text) const
    {
        std::string found;
        for (const std::string& error : mErrors)
        {
            if (error.find(text) != std::string::npos)
            {
                found += error + "\n";
            }
        }
        return found;
    }

    QQuickItem* Surface() { return nEditorWindowItems::Item(Window(), "embeddedSurface"); }

    // A button below the screen pressed by a real click, once it shows.
    ::testing::AssertionResult Press(const char* name) { return Touch(Await(mScreen, name)); }

    // The FX unit the screen's hosted FX unit form shows, or -1 without one.
    int ShownFXUnit()
    {
        cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
        auto* const holder = manager != nullptr ? qobject_cast<cFormHolder*>(manager->GetWidget(
                                                      Dialog()->GetPosition(), cLegacyWidgetManager::FXUnitForm))
                                                : nullptr;
        auto* const form = holder != nullptr ? qobject_cast<cFXUnitForm*>(holder->GetForm()) : nullptr;
        return form != nullptr ? int(form->GetShownUnit()) : -1;
    }

    // The channel the LCD at that position of the screen's south strip shows, or null.
    cChannel* ShownAt(int position)
    {
        QQuickItem* const lcd = Named(mScreen, QStringLiteral("southLCD%1").arg(position));
        return lcd != nullptr ? qobject_cast<cChannel*>(lcd->property("channel").value<QObject*>()) : nullptr;
    }

};

TEST_F(cLayersTourTest, TheProcessingScreensOfTheRightBanksLayers)
{
    mUnit = "tarquel";
    mScreenName = "right";
    HearErrors();
    ASSERT_FALSE(HasFatalFailure());
    RunOffline("runOfflineButton", "rightScreenPage");
    ASSERT_FALSE(HasFatalFailure());
    // Setup > Config: the mixer configuration with four mono FX sends, applied and confirmed.
    ASSERT_TRUE(Press("tab6"));
    Settle();
    ASSERT_TRUE(Press("setupTab2"));
    Settle();
    QQuickItem* const count = Await(mScreen, "Mixer Config Fx Mono Value");
    ASSERT_NE(count, nullptr);
    for (int press = 0; press < 4 && nPageChecks::TextOf(count) != QLatin1String("4"); ++press)
    {
        ASSERT_TRUE(Press("Mixer Config Fx Mono Up"));
        Settle();
    }
    ASSERT_EQ(nPageChecks::TextOf(count), QStringLiteral("4"));
    ASSERT_TRUE(Press("Mixer Config Apply Button"));
    // The question is a pop-up: its items hang below it in the object tree.
    QObject* const confirm = Named(mScreen, QStringLiteral("mixerConfigScreen"))->findChild<QObject*>("mixerConfigConfirm");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return confirm->property("opened").toBool(); }));
    ASSERT_TRUE(Touch(qobject_cast<QQuickItem*>(confirm->findChild<QObject*>("mixerConfigConfirmYes"))));
    for (const sLayerStrip& strip : kLayerStrips)
    {
        SCOPED_TRACE(strip.mName);
        QQuickItem* const key = Await(Surface(), QStringLiteral("rightLayer%1").arg(strip.mLayerKey).toLatin1().constData());
        ASSERT_TRUE(Touch(key));
        cChannel* channel = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            channel = ShownAt(strip.mPosition);
            return channel != nullptr && strip.mIs(*channel);
        }, nEditorWindowItems::kOfflineStartTimeOutMilliseconds)) << "layer " << strip.mLayerKey << " shows no " << strip.mName << " at position " << strip.mPosition;
        QQuickItem* const lcd = Named(mScreen, QStringLiteral("southLCD%1").arg(strip.mPosition));
        ASSERT_TRUE(Touch(Await(lcd, "touchArea")));
        ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetSelectedChannel() == channel; }));
        TouchProcessing();
        ASSERT_FALSE(HasFatalFailure());
        Visit(QStringList{QStringLiteral("Processing"), QString::fromLatin1(strip.mName)}, {});
        if (strip.mForm == cLegacyWidgetManager::FXUnitForm)
        {
            // The FX Unit page shows the unit of this FX send (the second: not the unit the form starts on).
            EXPECT_EQ(ShownFXUnit(), int(channel->GetFXUnitNumber()));
        }
        // The layer stays as it was asked while its screens are visited.
        EXPECT_EQ(ShownAt(strip.mPosition), channel);
    }
    // Start-up and the new configuration made every control once, linked none to an empty name, and
    // asked for nothing the configuration does not make (which would retry until given up).
    ASSERT_TRUE(BuilderSettled());
    for (const char* fault : {"not unique", "Link refused", "Can't find", "Giving up link"})
    {
        EXPECT_EQ(ErrorsHolding(fault), "") << fault;
    }
    Verdicts();
}
} // namespace
