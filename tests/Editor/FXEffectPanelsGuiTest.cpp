// The effect panels in the editor's window in a real X server, reached as a user reaches them: an
// offline run, the left screen's FX tab, a unit picked on the rack's row and a program loaded into
// that unit's "FX Manager %02d" by a peer's status message; each panel is the effect's own, drawn,
// and a press on it reaches the in-process engine.
#include "Common/TouchScreen/FXUnits/FXControlUnitBase.h"
#include "Common/TouchScreen/FXUnits/ModulatorFlangerControlUnit.h"
#include "Common/TouchScreen/FXUnits/RotarySpeakerControlUnit.h"
#include "Common/TouchScreen/FXUnits/UserControlSwitch.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QQuickItem>

#include <cstdio>

namespace
{
using nEditorWindowItems::Named;

constexpr UBYTE kUnit = 4;

void Press(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

UWORD EngineValue(UWORD slot)
{
    char name[16];
    std::snprintf(name, sizeof(name), "FX Manager %02d", int(kUnit) + 1);
    cSyscallMessagesPollLocker pollLock;
    auto* const manager = dynamic_cast<cFXManagerNetObject*>(nVXBoxTest::FindLocal(name));
    return manager != nullptr ? manager->GetStoredValue(UBYTE(slot)) : 0xFFFF;
}

class cFXEffectPanelsEditorTest : public cOfflineLeftScreenTest
{
};

TEST_F(cFXEffectPanelsEditorTest, EachProgramLoadedIntoAPickedUnitShowsItsOwnPanelOnTheFXTab)
{
    cUserInterfaceDialog* left = nullptr;
    QQuickItem* screen = nullptr;
    RunOfflineToTheLeftScreen(left, screen);
    if (HasFatalFailure())
    {
        return;
    }
    cLegacyWidgetManager* const manager = cLegacyWidgetManager::Instance();
    auto* const holder =
        qobject_cast<cFormHolder*>(manager->GetWidget(left->GetPosition(), cLegacyWidgetManager::FXForm));
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->objectName(), QStringLiteral("FXFormHolder"));
    auto* const form = qobject_cast<cFXForm*>(holder->GetForm());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(Click(Named(screen, "tab2")));
    ASSERT_TRUE(WaitUntil([&] { return holder->isVisible(); }));
    Press(form->GetUnitButton(kUnit));
    ASSERT_EQ(form->GetSelectedUnit(), kUnit);

    const struct
    {
        ULONG mProgram;
        const char* mClass;
    } cases[] = {
        {6, "cModulatorFlangerControlUnit"},     {12, "cModulatorPhaserControlUnit"},
        {9, "cModulatorSymphonicControlUnit"},   {10, "cSubHarmonicFXControlUnit"},
        {16, "cRotarySpeakerControlUnit"},       {27, "cSDRAMTestFXControlUnit"},
        {0, "cNullFXControlUnit"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mClass);
        ASSERT_NO_FATAL_FAILURE(nFXFormTest::SendProgram(kUnit, c.mProgram));
        ASSERT_TRUE(WaitUntil([&] {
            cFXControlUnitBase* const panel = form->GetFrontPanel(kUnit);
            return panel != nullptr && std::string(panel->metaObject()->className()) == c.mClass &&
                   panel->isVisible();
        }));
        cFXControlUnitBase* const panel = form->GetFrontPanel(kUnit);
        ASSERT_TRUE(WaitUntil([] { return !gSystemBuilder->IsBusy() && gSystemBuilder->GetQueued() == 0; }));
        const QImage shot = holder->grab().toImage();
        EXPECT_GT(nImageContent::DistinctColours(panel->grab().toImage()), 2);
        if (c.mProgram == 6)
        {
            shot.save(EditorTestFolder() + "/fx-flanger.png");
            // The third predelay button sends the predelay's third step to the engine.
            auto* const flanger = qobject_cast<cModulatorFlangerControlUnit*>(panel);
            Press(flanger->GetPredelayButton(2));
            EXPECT_TRUE(WaitUntil([] { return EngineValue(11) == 0x8030; }));
        }
        if (c.mProgram == 16)
        {
            shot.save(EditorTestFolder() + "/fx-rotary-speaker.png");
            auto* const rotary = qobject_cast<cRotarySpeakerControlUnit*>(panel);
            Press(rotary->GetSwitch(cRotarySpeakerControlUnit::DIFFUSER_PARAM));
            EXPECT_TRUE(WaitUntil([] { return EngineValue(cRotarySpeakerControlUnit::DIFFUSER_PARAM) == 0x8010; }));
        }
    }
}
} // namespace
