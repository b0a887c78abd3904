// The cue-list editor's back end over the real scene client and the surface's
// real intermediate: each edit reaches the intermediate's working cue list and
// the surface's scene keys step through it; named lists saved, opened and
// deleted through the intermediate's files, with the question before unsaved
// edits are lost; every refused ask says why and changes nothing, also one the
// intermediate refuses because the cues the role hides would take the list past
// 500.
#include "tests/TouchScreen/Forms/Scenes/ScenesFormFixture.h"

#include "TouchScreen/Forms/Scenes/CueListEditorBackend.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <functional>
#include <vector>

using namespace nScenesFormTest;

namespace
{
class cCueListEditorTest : public cScenesFormFixture
{
public:
    // The scenes stored hold data on both halves, which the go keys step to.
    cCueListEditorBackend& MakeEditor(std::initializer_list<UWORD> stored = {})
    {
        StoreBoth(stored);
        BuildClient();
        mEditor = std::make_unique<cCueListEditorBackend>(mClient);
        return *mEditor;
    }
    // The cue list model's scene numbers.
    std::vector<int> Cues() const
    {
        std::vector<int> scenes;
        for (cSceneInfo* scene : *mClient->GetCueList())
        {
            scenes.push_back(scene->GetSceneNumber());
        }
        return scenes;
    }
    // The intermediate's working cue list, up to its first empty slot.
    std::vector<int> Working() const
    {
        std::vector<int> scenes;
        for (UWORD scene : mIntermediate->GetWorkingCueList())
        {
            if (scene == 0xFFFF)
            {
                break;
            }
            scenes.push_back(scene);
        }
        return scenes;
    }
    // Lets the intermediate take and answer what was sent, and its files be written.
    bool Answered(const std::function<bool()>& done)
    {
        return Settle([&] { return PendingFilesWritten() && done(); });
    }
    std::unique_ptr<cCueListEditorBackend> mEditor;
};

TEST_F(cCueListEditorTest, EachEditReachesTheIntermediateAndTheSurfaceKeysStepThroughIt)
{
    cCueListEditorBackend& editor = MakeEditor({3, 12, 40});
    struct sEdit
    {
        const char* mWhat;
        std::function<bool()> mEdit;
        std::vector<int> mAfter;
    };
    const sEdit edits[] = {
        {"scene 13 copied in", [&] { return editor.addScene(12); }, {12}},
        {"scene 41 at the end", [&] { return editor.addScene(40, -1); }, {12, 40}},
        {"scene 4 between", [&] { return editor.addScene(3, 1); }, {12, 3, 40}},
        {"scene 13 again, first", [&] { return editor.addScene(12, 0); }, {12, 12, 3, 40}},
        {"first cue to the end", [&] { return editor.moveCue(0, 3); }, {12, 3, 40, 12}},
        {"last cue to the front", [&] { return editor.moveCue(3, 1); }, {12, 12, 3, 40}},
        {"the second cue removed", [&] { return editor.removeCue(1); }, {12, 3, 40}},
    };
    for (const sEdit& edit : edits)
    {
        ASSERT_TRUE(edit.mEdit()) << edit.mWhat << ": " << editor.GetRefusal().toStdString();
        EXPECT_EQ(Cues(), edit.mAfter) << edit.mWhat;
        EXPECT_TRUE(Answered([&] { return Working() == edit.mAfter; })) << edit.mWhat;
        EXPECT_EQ(Cues(), edit.mAfter) << edit.mWhat << ": the intermediate's answer keeps the list";
        EXPECT_TRUE(editor.GetDirty()) << edit.mWhat;
        EXPECT_TRUE(editor.GetRefusal().isEmpty()) << edit.mWhat;
    }

    // With the cue list selected, Next steps the go scene through the cues, not the scene numbers.
    mClient->setCueListSelected(true);
    ASSERT_TRUE(Answered([&] { return mIntermediate->IsCueListSelected() && mClient->GetGoSceneIndex() == 0; }))
        << "go index " << mClient->GetGoSceneIndex();
    for (const int expected : {3, 40})
    {
        Key(cSceneManagerIntermediate::NEXT_KEY);
        Key(cSceneManagerIntermediate::NEXT_KEY, false);
        EXPECT_TRUE(Answered([&] { return mClient->SceneIndexToNumber(UWORD(mClient->GetGoSceneIndex())) == expected; }))
            << "go index " << mClient->GetGoSceneIndex() << ", intermediate's " << mIntermediate->GetGoSceneIndex();
    }

    ASSERT_TRUE(editor.clearCues());
    EXPECT_TRUE(Cues().empty());
    EXPECT_TRUE(Answered([&] { return Working().empty(); }));
}

TEST_F(cCueListEditorTest, RefusedAsksSayWhyAndLeaveTheListAsItWas)
{
    cCueListEditorBackend& editor = MakeEditor();
    ASSERT_TRUE(editor.addScene(7));
    ASSERT_TRUE(editor.addScene(9));
    ASSERT_TRUE(editor.saveAs(QStringLiteral("Act 1")));
    ASSERT_TRUE(Answered([&] { return mClient->cueListExists(QStringLiteral("Act 1")); }));
    TakeSent();
    const std::vector<int> before = Cues();
    const QString longName(21, QLatin1Char('A'));
    struct sAsk
    {
        const char* mWhat;
        std::function<bool()> mAsk;
        QString mText;
    };
    const sAsk asks[] = {
        {"save as an empty name", [&] { return editor.saveAs(QString()); }, cCueListEditorBackend::EmptyNameText()},
        {"save as 21 characters", [&] { return editor.saveAs(longName); }, cCueListEditorBackend::LongNameText()},
        {"save as a taken name", [&] { return editor.saveAs(QStringLiteral("Act 1")); },
         cCueListEditorBackend::NameTakenText(QStringLiteral("Act 1"))},
        {"save as a path", [&] { return editor.saveAs(QStringLiteral("../x")); }, cCueListEditorBackend::BadNameText()},
        {"open an unknown name", [&] { return editor.open(QStringLiteral("act 1")); },
         cCueListEditorBackend::NoSuchListText(QStringLiteral("act 1"))},
        {"open no name", [&] { return editor.open(QString()); }, cCueListEditorBackend::EmptyNameText()},
        {"delete an unknown name", [&] { return editor.deleteList(QStringLiteral("Act 2")); },
         cCueListEditorBackend::NoSuchListText(QStringLiteral("Act 2"))},
        {"scene 501", [&] { return editor.addScene(500); }, cCueListEditorBackend::NoSuchSceneText(501)},
        {"scene 0", [&] { return editor.addScene(-1); }, cCueListEditorBackend::NoSuchSceneText(0)},
        {"a scene past the end", [&] { return editor.addScene(3, 3); }, cCueListEditorBackend::NoSuchCueText(4)},
        {"a scene the role does not allow",
         [&] {
             mRoles.SetCurrentRole(2, 0, 99);
             const bool taken = editor.addScene(100);
             mRoles.SetCurrentRole(0, 0, 499);
             return taken;
         },
         cCueListEditorBackend::NotAllowedText(101)},
        {"a cue moved past the end", [&] { return editor.moveCue(0, 2); }, cCueListEditorBackend::NoSuchCueText(3)},
        {"a missing cue moved", [&] { return editor.moveCue(-1, 0); }, cCueListEditorBackend::NoSuchCueText(0)},
        {"a missing cue removed", [&] { return editor.removeCue(2); }, cCueListEditorBackend::NoSuchCueText(3)},
    };
    for (const sAsk& ask : asks)
    {
        QSignalSpy refused(&editor, &cCueListEditorBackend::refusalChanged);
        const std::string traces = CaptureJVNetTraces([&] { EXPECT_FALSE(ask.mAsk()) << ask.mWhat; });
        EXPECT_EQ(editor.GetRefusal(), ask.mText) << ask.mWhat;
        EXPECT_NE(traces.find(ask.mText.toStdString()), std::string::npos) << ask.mWhat << ": " << traces;
        EXPECT_EQ(Cues(), before) << ask.mWhat;
        EXPECT_TRUE(TakeSent().isEmpty()) << ask.mWhat;
        // An accepted ask clears the text.
        ASSERT_TRUE(editor.moveCue(0, 0));
        EXPECT_TRUE(editor.GetRefusal().isEmpty()) << ask.mWhat;
    }
    EXPECT_TRUE(Answered([&] { return Working() == before; }));

    // A full list takes no more cues, and says so.
    for (int scene = 2; scene < 500; ++scene)
    {
        mClient->GetCueList()->append(mClient->GetAllScenes()->at(scene));
    }
    ASSERT_EQ(mClient->GetCueList()->count(), 500);
    EXPECT_FALSE(editor.addScene(1, 0));
    EXPECT_EQ(editor.GetRefusal(), cCueListEditorBackend::ListFullText());
    EXPECT_EQ(mClient->GetCueList()->count(), 500);
    EXPECT_EQ(mClient->GetCueList()->at(0)->GetSceneNumber(), 7);
}

TEST_F(cCueListEditorTest, NamedListsAreSavedOpenedAndDeletedAndUnsavedEditsAreAskedFor)
{
    cCueListEditorBackend& editor = MakeEditor();
    // Nothing opened yet: Save asks for Save As.
    ASSERT_TRUE(editor.addScene(1));
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(editor.GetRefusal(), cCueListEditorBackend::NotSavedText());

    ASSERT_TRUE(editor.saveAs(QStringLiteral("Act 1")));
    ASSERT_TRUE(Answered([&] {
        return mClient->cueListExists(QStringLiteral("Act 1")) && editor.GetLoadedName() == QStringLiteral("Act 1") &&
               !editor.GetDirty();
    })) << editor.GetLoadedName().toStdString() << " " << editor.GetDirty();
    EXPECT_TRUE(ScenesFolder().exists(QStringLiteral("Act 1.cue"))) << "a real file";

    ASSERT_TRUE(editor.addScene(2));
    ASSERT_TRUE(editor.saveAs(QStringLiteral("Act 2")));
    ASSERT_TRUE(Answered([&] { return mClient->cueListExists(QStringLiteral("Act 2")) && !editor.GetDirty(); }));
    EXPECT_EQ(editor.GetLoadedName(), QStringLiteral("Act 2"));

    // An edit since the save: opening asks first; No keeps the list and sends nothing.
    ASSERT_TRUE(editor.addScene(3));
    ASSERT_TRUE(Answered([&] { return Working() == std::vector<int>({1, 2, 3}) && editor.GetDirty(); }));
    TakeSent();
    QSignalSpy asked(&editor, &cCueListEditorBackend::questionChanged);
    ASSERT_TRUE(editor.open(QStringLiteral("Act 1")));
    EXPECT_EQ(editor.GetQuestion(), cCueListEditorBackend::LoseChangesText("Act 2", "Act 1"));
    EXPECT_TRUE(TakeSent().isEmpty());
    editor.answerQuestion(false);
    EXPECT_TRUE(editor.GetQuestion().isEmpty());
    EXPECT_EQ(asked.count(), 2);
    EXPECT_TRUE(TakeSent().isEmpty());
    EXPECT_EQ(Cues(), std::vector<int>({1, 2, 3}));
    // Yes opens it: the list saved under the name, the name loaded, nothing changed since.
    ASSERT_TRUE(editor.open(QStringLiteral("Act 1")));
    editor.answerQuestion(true);
    EXPECT_TRUE(Answered([&] {
        return Cues() == std::vector<int>({1}) && editor.GetLoadedName() == QStringLiteral("Act 1") && !editor.GetDirty();
    })) << editor.GetLoadedName().toStdString();
    // Without edits there is no question.
    ASSERT_TRUE(editor.open(QStringLiteral("Act 2")));
    EXPECT_TRUE(editor.GetQuestion().isEmpty());
    EXPECT_TRUE(Answered([&] { return Cues() == std::vector<int>({1, 2}); }));

    // Save writes the opened list again under its name.
    ASSERT_TRUE(editor.removeCue(0));
    ASSERT_TRUE(editor.save());
    ASSERT_TRUE(Answered([&] { return !editor.GetDirty(); }));
    ASSERT_TRUE(editor.open(QStringLiteral("Act 1")));
    ASSERT_TRUE(Answered([&] { return Cues() == std::vector<int>({1}); }));
    ASSERT_TRUE(editor.open(QStringLiteral("Act 2")));
    EXPECT_TRUE(Answered([&] { return Cues() == std::vector<int>({2}); }));

    // Deleting the loaded list takes its name and file away.
    ASSERT_TRUE(editor.deleteList(QStringLiteral("Act 2")));
    EXPECT_TRUE(Answered([&] { return !mClient->cueListExists(QStringLiteral("Act 2")) && editor.GetLoadedName().isEmpty(); }));
    EXPECT_FALSE(ScenesFolder().exists(QStringLiteral("Act 2.cue")));
    EXPECT_TRUE(mClient->cueListExists(QStringLiteral("Act 1")));
}
// 450 cues the role of scenes 1 to 100 hides and one it shows: the editor takes cues up to the
// 500 the intermediate keeps; the next is refused there, and the editor shows the kept list and
// says why, until an edit is taken again.
TEST_F(cCueListEditorTest, AnEditTheHiddenCuesTakePastFiveHundredIsShownRefused)
{
    nCuelist::tList stored = nCuelist::EmptyList();
    for (size_t cue = 0; cue < 450; ++cue)
    {
        stored[cue] = UWORD(100 + cue % 400);
    }
    stored[450] = 5;
    {
        QFile file(ScenesFolder().filePath(QStringLiteral("Cuelist.dat")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(nCuelist::ToFileBytes(stored)), qint64(nCuelist::ToFileBytes(stored).size()));
    }
    mEnvironment.SetRange(0, 99);
    mRoles.SetCurrentRole(2, 0, 99);
    cCueListEditorBackend& editor = MakeEditor();
    ASSERT_TRUE(Answered([&] { return Cues() == std::vector<int>({5}); }));

    std::vector<int> kept{5};
    for (int scene = 10; scene < 59; ++scene)
    {
        ASSERT_TRUE(editor.addScene(scene)) << scene;
        kept.push_back(scene);
    }
    ASSERT_TRUE(Answered([&] { return Working().size() == 500; })) << Working().size();
    EXPECT_EQ(Cues(), kept);
    EXPECT_TRUE(editor.GetRefusal().isEmpty()) << editor.GetRefusal().toStdString();

    std::string traces;
    traces = CaptureJVNetTraces([&] {
        ASSERT_TRUE(editor.addScene(60, 0)) << "the editor itself takes it";
        EXPECT_TRUE(Answered([&] { return editor.GetRefusal() == cCueListEditorBackend::HiddenCuesFullText(); }))
            << editor.GetRefusal().toStdString();
    });
    EXPECT_EQ(Cues(), kept) << "the kept list shows again";
    EXPECT_EQ(Working().size(), 500u);
    EXPECT_NE(traces.find(cCueListEditorBackend::HiddenCuesFullText().toStdString()), std::string::npos) << traces;

    // An edit the intermediate takes clears the notice and says nothing more.
    ASSERT_TRUE(editor.removeCue(0));
    kept.erase(kept.begin());
    EXPECT_TRUE(editor.GetRefusal().isEmpty());
    EXPECT_TRUE(Answered([&] { return Working().size() == 499 && Cues() == kept; }));
    EXPECT_TRUE(editor.GetRefusal().isEmpty()) << editor.GetRefusal().toStdString();
}
} // namespace
