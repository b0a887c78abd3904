// The Utility screen's "MIDI" page in the editor's window in a real X server, reached as a user
// reaches it: an offline run, then Utility and "MIDI" by real mouse clicks. The selector shows the
// five channels from the in-process engine's base channel; a channel dialled enables Apply and
// Cancel, Cancel goes back to the engine's, Apply reaches the engine's MIDI manager; play/pause
// alternates. Checked on a screenshot.
#include "Common/MIDI/MIDIManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Setup/Control/MIDI/MIDIFormBackend.h"
#include "TouchScreen/Forms/Setup/UtilityFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/SetupPagesFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>

namespace
{
using nEditorWindowItems::Named;

int EngineBaseChannel()
{
    cSyscallMessagesPollLocker pollLock;
    const UWORD handle = gRegistryRouter->GetHandle("MIDI Manager");
    const auto* const manager =
        dynamic_cast<const cMIDIManager*>(handle == kNoHandle ? nullptr : gRegistryRouter->GetObject(handle));
    return manager != nullptr ? manager->GetBaseChannel() : -1;
}

class cUtilityMIDITest : public cSetupPagesTest
{
protected:
    QString Text(const char* name) { return Named(mScreen, name)->property("text").toString(); }
    QQuickItem* KeyImage(const char* key)
    {
        QQuickItem* const button = Named(mScreen, key);
        return button != nullptr ? Named(button, QString::fromLatin1(key) + QStringLiteral(" Image")) : nullptr;
    }
    QString ImageSource(const char* key)
    {
        QQuickItem* const image = KeyImage(key);
        return image != nullptr ? image->property("source").toUrl().toString() : QStringLiteral("<no image>");
    }
    // "ready" once the icon is loaded; QQuickImageBase::Ready is 1.
    QString ImageStatus(const char* key)
    {
        QQuickItem* const image = KeyImage(key);
        if (image == nullptr)
        {
            return QStringLiteral("<no image>");
        }
        return image->property("status").toInt() == 1 ? QStringLiteral("ready") : ImageSource(key);
    }
    static QString Channels(int base) { return QStringLiteral("%1 to %2").arg(base + 1).arg(base + 5); }
};

TEST_F(cUtilityMIDITest, ADialledChannelIsAppliedToTheEngineOrCancelled)
{
    RunOfflineToTheLeftScreen(mLeft, mScreen);
    if (HasFatalFailure())
    {
        return;
    }
    ASSERT_TRUE(Press("tab7"));
    ASSERT_TRUE(Press("utilityTab3"));
    ASSERT_TRUE(WaitUntil([&] {
        QQuickItem* const page = Named(mScreen, "midiScreen");
        return page != nullptr && page->isVisible();
    }));
    cUtilityFormBackend* const utility = mLeft->GetUtilityFormBackend();
    ASSERT_NE(utility, nullptr);
    cMIDIFormBackend* const backend = utility->GetMIDIFormBackend();
    EXPECT_EQ(Named(mScreen, "midiScreen")->property("backend").value<QObject*>(), static_cast<QObject*>(backend));
    const int engine = EngineBaseChannel();
    ASSERT_GE(engine, 1) << "the engine's base channel leaves room to dial down";
    ASSERT_TRUE(WaitUntil([&] { return Text("MIDI Channel") == Channels(engine); })) << Text("MIDI Channel").toStdString();
    EXPECT_FALSE(Named(mScreen, "MIDI Apply Button")->isEnabled());
    EXPECT_FALSE(Named(mScreen, "MIDI Cancel Button")->isEnabled());
    // The transport keys draw loaded icons, no text the fonts might lack a glyph for.
    for (const char* key : {"MIDI Rewind Button", "MIDI Fast Forward Button", "MIDI Stop Button", "MIDI Play Button",
                            "MIDI Record Button"})
    {
        EXPECT_TRUE(Text(key).isEmpty()) << key << ": " << Text(key).toStdString();
        EXPECT_EQ(ImageStatus(key), QStringLiteral("ready")) << key;
    }

    // Down and cancelled: back to the engine's, which never changed.
    ASSERT_TRUE(Press("MIDI Channel Down"));
    EXPECT_EQ(Text("MIDI Channel"), Channels(engine - 1));
    ASSERT_TRUE(Press("MIDI Cancel Button"));
    EXPECT_TRUE(WaitUntil([&] { return Text("MIDI Channel") == Channels(engine); }));
    EXPECT_FALSE(backend->IsDirty());
    EXPECT_EQ(EngineBaseChannel(), engine);

    // Down and applied: the engine takes it.
    ASSERT_TRUE(Press("MIDI Channel Down"));
    ASSERT_TRUE(Press("MIDI Apply Button"));
    EXPECT_TRUE(WaitUntil([&] { return EngineBaseChannel() == engine - 1; })) << EngineBaseChannel();
    EXPECT_FALSE(Named(mScreen, "MIDI Apply Button")->isEnabled());

    // Play, then pause.
    ASSERT_TRUE(Press("MIDI Play Button"));
    EXPECT_TRUE(backend->GetPlayDriver()->GetValue());
    EXPECT_FALSE(backend->GetPauseDriver()->GetValue());
    EXPECT_TRUE(ImageSource("MIDI Play Button").endsWith(QLatin1String("/Play_pause_on.png")))
        << ImageSource("MIDI Play Button").toStdString();
    ASSERT_TRUE(Press("MIDI Play Button"));
    EXPECT_FALSE(backend->GetPlayDriver()->GetValue());
    EXPECT_TRUE(backend->GetPauseDriver()->GetValue());
    Shot("utility-midi-page.png");

    // The engine's channel as it was, applied from the page.
    ASSERT_TRUE(Press("MIDI Channel Up"));
    ASSERT_TRUE(Press("MIDI Apply Button"));
    EXPECT_TRUE(WaitUntil([&] { return EngineBaseChannel() == engine; }));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
