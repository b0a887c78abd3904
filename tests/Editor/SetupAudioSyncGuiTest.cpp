// The Audio tab's "Audio Sync" page in the editor's window in a real X server, reached as a user
// reaches it: an offline run, then Setup, Audio and "Audio Sync" by real mouse clicks. A list row
// pressed sends its value (not its row) to the in-process engine's clock objects, a value the
// engine takes elsewhere selects the row holding it, and the two latching buttons turn the AES
// input's converter bypass and the word clock BNC's direction. Checked on a screenshot.
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/AESConfigurator.h"
#include "StageBox/Core/ClockSourceSelector.h"
#include "StageBox/Core/WordClockBNCController.h"
#include "StageBox/Core/WordClockOutSelector.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Audio/AudioFormBackend.h"
#include "TouchScreen/Forms/Setup/Audio/AudioSync/AudioSyncForm.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>

namespace
{
using nEditorWindowItems::Named;

// Reads the in-process engine object of that name under the message-poll lock; -1 without it.
template <typename T>
int Engine(const char* name, const std::function<int(const T&)>& read)
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle(name);
    const auto* const object = dynamic_cast<const T*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    return object != nullptr ? read(*object) : -1;
}
int ClockSource()
{
    return Engine<cClockSourceSelector>(cClockSourceSelector::kName,
                                        [](const cClockSourceSelector& object) { return int(object.GetClockSource()); });
}
int WordClockOut()
{
    return Engine<cWordClockOutSelector>(cWordClockOutSelector::kName,
                                         [](const cWordClockOutSelector& object) { return int(object.GetWordClockOut()); });
}
int AESRate()
{
    return Engine<cAESConfigurator>(cAESConfigurator::kName,
                                    [](const cAESConfigurator& object) { return int(object.GetSampleRate()); });
}
int AESBypass()
{
    return Engine<cAESConfigurator>(cAESConfigurator::kName,
                                    [](const cAESConfigurator& object) { return int(object.GetInputSRCBypass()); });
}
int BNCIsInput()
{
    return Engine<cWordClockBNCController>(cWordClockBNCController::kStageBoxName,
                                           [](const cWordClockBNCController& object) { return int(object.IsInput()); });
}

class cSetupAudioSyncTest : public cSetupPagesTest
{
};

TEST_F(cSetupAudioSyncTest, ListRowsSendTheirValuesToTheEngineAndTheButtonsTurnItsSwitches)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab6"));
    ASSERT_TRUE(Press("setupTab1"));
    cAudioFormBackend* const audio = mLeft->GetSetupFormBackend()->GetAudioFormBackend();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->IsAudioSyncBuilt());
    ASSERT_TRUE(Press("audioTab3"));
    QQuickItem* const page = Shown("audioSyncScreen");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(audio->IsAudioSyncBuilt());
    cAudioSyncForm* const backend = audio->GetAudioSyncFormBackend();
    EXPECT_EQ(page->property("backend").value<QObject*>(), static_cast<QObject*>(backend));
    EXPECT_EQ(page->property("helpTag").toString(), QStringLiteral("AudioSync"));
    // The full-size unit names both AES output pairs; "Off" is not a word clock row.
    EXPECT_NE(Shown("AES Out Sample Rate 96kHz (SRC Bypass)"), nullptr);
    EXPECT_EQ(Named(mScreen, "BNC Word Clock (Mixer) Off"), nullptr);

    // The second row is the external word clock: value 3.
    ASSERT_TRUE(Press("Audio Clock Source Ext BNC (96kHz only)"));
    EXPECT_TRUE(WaitUntil([] { return ClockSource() == CLOCK_SOURCE_BNC; })) << ClockSource();
    ASSERT_TRUE(Press("Audio Clock Source I/O Port 1"));
    EXPECT_TRUE(WaitUntil([] { return ClockSource() == CLOCK_SOURCE_IO_PORT_1; })) << ClockSource();
    EXPECT_TRUE(WaitUntil([&] { return backend->GetAudioClockSourceBackEnd()->GetCurrentIndex() == 2; }));
    ASSERT_TRUE(Press("Audio Clock Source Internal (96kHz)"));
    EXPECT_TRUE(WaitUntil([] { return ClockSource() == CLOCK_SOURCE_INTERNAL; })) << ClockSource();

    ASSERT_TRUE(Press("BNC Word Clock (Mixer) 48kHz"));
    EXPECT_TRUE(WaitUntil([] { return WordClockOut() == WORD_CLOCK_OUT_48K; })) << WordClockOut();
    ASSERT_TRUE(Press("AES Out Sample Rate 44.1kHz (SRC Enabled)"));
    EXPECT_TRUE(WaitUntil([] { return AESRate() == AES_SAMPLE_RATE_44K1_SRC; })) << AESRate();

    // The latching buttons invert the engine's switches and show them.
    for (const auto& button : {std::make_pair("AES In 13 14 SRC Bypass Button", &AESBypass),
                               std::make_pair("BNC Word Clock In Button", &BNCIsInput)})
    {
        SCOPED_TRACE(button.first);
        const int before = button.second();
        ASSERT_GE(before, 0);
        ASSERT_TRUE(Press(button.first));
        EXPECT_TRUE(WaitUntil([&] { return button.second() == 1 - before; }));
        EXPECT_TRUE(WaitUntil([&] { return Named(mScreen, button.first)->property("checked").toBool() == (before == 0); }));
    }
    EXPECT_EQ(Named(mScreen, "BNC Word Clock In Button")->property("text").toString(),
              BNCIsInput() == 1 ? QStringLiteral("In") : QStringLiteral("Out"));
    Shot("setup-audio-sync.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
