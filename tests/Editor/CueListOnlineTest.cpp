// Online against the console stand-in: the cue-list editor's back end over the
// editor's scene client, which after the show recall mirrors the console
// surface's intermediate. Cues copied in reach the console and come back as its
// cue list; a list saved under a name is listed, opened after a clear and
// deleted, each through the console's own files.
#include "Common/TouchScreen/UIManagers/CueListNamesModel.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Editor/Application.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/OnlineConsoleFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
class cCueListOnlineTest : public cOnlineTest
{
protected:
    // Connected, the interface released and the scene client linked to the console's intermediate.
    cSceneManagerIntermediateClient* Attach()
    {
        Connect(kConsoleAddress);
        EXPECT_TRUE(WaitUntil(
            [] { return cApplication::Instance() != nullptr && cApplication::Instance()->IsUIAllowed(); }, 60000))
            << mConsole.Dump();
        EXPECT_TRUE(WaitUntil([] { return gSystemBuilder == nullptr || !gSystemBuilder->IsBusy(); }, 60000));
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cSceneManagerIntermediateClient* const client = holder != nullptr ? holder->GetSceneManagerClient() : nullptr;
        EXPECT_TRUE(client != nullptr && WaitUntil([&] { return client->GetPeerHandle() != 0xFFFF; }, 30000));
        return client;
    }
    // The console's answer: the cue list it sent back.
    static std::vector<int> Answered(const cSceneManagerIntermediateClient& client)
    {
        std::vector<int> scenes;
        for (UWORD scene : client.GetCueArray())
        {
            if (scene != 0xFFFF)
            {
                scenes.push_back(scene);
            }
        }
        return scenes;
    }
};

TEST_F(cCueListOnlineTest, CueListsAreEditedSavedOpenedAndDeletedOnTheConsole)
{
    cSceneManagerIntermediateClient* const client = Attach();
    ASSERT_NE(client, nullptr);
    cCueListEditorBackend editor(client);
    if (!client->GetCueList()->toList().isEmpty())
    {
        ASSERT_TRUE(editor.clearCues());
        ASSERT_TRUE(WaitUntil([&] { return Answered(*client).empty(); }, 30000)) << mConsole.Dump();
    }
    ASSERT_TRUE(editor.addScene(3));
    ASSERT_TRUE(editor.addScene(9));
    ASSERT_TRUE(editor.addScene(3, 0));
    EXPECT_TRUE(WaitUntil([&] { return Answered(*client) == std::vector<int>({3, 3, 9}); }, 30000)) << mConsole.Dump();

    ASSERT_TRUE(editor.saveAs(QStringLiteral("Online Act")));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return client->cueListExists(QStringLiteral("Online Act")) &&
                   client->GetLastLoadedCueListName() == QStringLiteral("Online Act");
        },
        30000))
        << mConsole.Dump();
    // A taken name is refused here, before the console is asked.
    EXPECT_FALSE(editor.saveAs(QStringLiteral("Online Act")));
    EXPECT_EQ(editor.GetRefusal(), cCueListEditorBackend::NameTakenText(QStringLiteral("Online Act")));

    ASSERT_TRUE(editor.clearCues());
    ASSERT_TRUE(WaitUntil([&] { return Answered(*client).empty() && client->GetLastLoadedCueListIsDirty(); }, 30000));
    // The cleared list is unsaved: opening asks, and yes brings the saved one back from the console.
    ASSERT_TRUE(editor.open(QStringLiteral("Online Act")));
    EXPECT_FALSE(editor.GetQuestion().isEmpty());
    editor.answerQuestion(true);
    EXPECT_TRUE(WaitUntil(
        [&] { return Answered(*client) == std::vector<int>({3, 3, 9}) && client->GetCueList()->count() == 3; }, 30000))
        << mConsole.Dump();

    ASSERT_TRUE(editor.deleteList(QStringLiteral("Online Act")));
    EXPECT_TRUE(WaitUntil([&] { return !client->cueListExists(QStringLiteral("Online Act")); }, 30000)) << mConsole.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
