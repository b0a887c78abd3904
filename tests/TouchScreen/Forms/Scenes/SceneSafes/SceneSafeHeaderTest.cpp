// The scene-safes headers on real trees: the layout after the build order,
// unfolding and folding again with their offsets, spans and 200 ms
// animations, a leaf's folding, the keys of leaves, pairs and folding
// headers (also after a child is destroyed), and a folding header given
// more children than it can count.
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SceneSafesTreeFixture.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <memory>

using namespace nSceneSafesTree;

namespace
{
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new cTreeEnvironment("SceneSafeHeaderTest"));

// root over A (a folding header over a0, a1, a2), B and C (over c0, c1), laid out as a model does.
class cSceneSafeHeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (UBYTE i = 0; i < 3; ++i)
        {
            a[i] = Column(1, i, &mModel, QStringLiteral("a%1").arg(i));
        }
        c[0] = Column(3, 0, &mModel, QStringLiteral("c0"));
        c[1] = Column(3, 1, &mModel, QStringLiteral("c1"));
        A = Columns({a[0], a[1], a[2]}, &mModel, QStringLiteral("A"));
        B = Column(2, 0, &mModel, QStringLiteral("B"));
        C = Columns({c[0], c[1]}, &mModel, QStringLiteral("C"));
        root = Columns({A, B, C}, &mModel);
        root->SetupSiblings();
        root->UpdateAllUnfoldedOrRoot();
        root->RecalculateOffsets();
    }

    std::vector<UWORD> Offsets(std::initializer_list<cSceneSafeHeader*> headers) const
    {
        std::vector<UWORD> offsets;
        for (const cSceneSafeHeader* header : headers)
        {
            offsets.push_back(header->offset());
        }
        return offsets;
    }
    static bool Settled(std::initializer_list<cSceneSafeHeader*> headers)
    {
        for (const cSceneSafeHeader* header : headers)
        {
            if (header->animatedOffset() != float(header->offset()))
            {
                return false;
            }
        }
        return true;
    }

    QObject mModel;
    tColumnHeader* a[3];
    tColumnHeader* c[2];
    tColumnHeader* A;
    tColumnHeader* B;
    tColumnHeader* C;
    tColumnHeader* root;
};
} // namespace

TEST_F(cSceneSafeHeaderTest, AFreshTreeShowsTheRootsChildrenOnConsecutiveLines)
{
    EXPECT_EQ(root->rowCount(), 3);
    EXPECT_EQ(Offsets({A, B, C}), (std::vector<UWORD>{0, 1, 2}));
    EXPECT_EQ(Offsets({a[0], a[1], a[2], c[0], c[1]}), (std::vector<UWORD>{0, 0, 0, 2, 2}))
        << "hidden headers sit on their folded parent's line";
    EXPECT_TRUE(root->allUnfoldedOrRoot());
    EXPECT_TRUE(root->folded()) << "a root is open whatever its fold state says";
    EXPECT_FALSE(root->cellsVisible());
    EXPECT_TRUE(A->visible());
    EXPECT_TRUE(A->cellsVisible());
    EXPECT_FALSE(a[0]->visible());
    EXPECT_TRUE(WaitUntil([&] { return !a[0]->cellsVisible(); }, 5000)) << "dropped once its fade has ended";
    EXPECT_EQ(A->GetNextSibling(), B);
    EXPECT_EQ(B->GetNextSibling(), C);
    EXPECT_EQ(C->GetNextSibling(), nullptr);
    EXPECT_EQ(a[0]->ParentHeader(), A);
    EXPECT_EQ(root->ParentHeader(), nullptr);
    EXPECT_TRUE(A->hasChildren());
    EXPECT_FALSE(B->hasChildren());
    // The line after the header, its subtree and all its following siblings.
    EXPECT_EQ(A->setOffset(0), 3);
    EXPECT_EQ(C->setOffset(2), 3);
    EXPECT_EQ(root->setOffset(0), 3);
}

TEST_F(cSceneSafeHeaderTest, UnfoldingSpreadsTheChildrenAndFoldingGathersThemWithAnimations)
{
    QSignalSpy spans(A, &cSceneSafeHeader::rowCountChanged);
    QSignalSpy moves(C, &cSceneSafeHeader::offsetChanged);
    QSignalSpy repaints(a[2], &cSceneSafeHeader::updateGUI);
    A->toggleFolded();
    EXPECT_FALSE(A->folded());
    EXPECT_EQ(Offsets({a[0], a[1], a[2], B, C, c[0]}), (std::vector<UWORD>{0, 1, 2, 3, 4, 4}));
    EXPECT_EQ(A->rowCount(), 3);
    EXPECT_EQ(root->rowCount(), 5);
    EXPECT_EQ(spans.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_TRUE(a[1]->visible());
    EXPECT_EQ(a[2]->animatedOffset(), 0.0f) << "drawn from where it was";

    // The drawn offsets and opacities reach the laid-out ones within the animation's time.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(WaitUntil([&] { return Settled({a[0], a[1], a[2], B, C}) && a[2]->opacity() == 1.0f; }, 5000));
    EXPECT_GE(timer.elapsed(), cSceneSafeHeader::ANIMATION_DURATION - 20);
    EXPECT_GT(repaints.count(), 1);
    EXPECT_TRUE(a[2]->cellsVisible());

    // Folding again: everything back onto A's line, A one line, the fade ends with its cells dropped.
    A->toggleFolded();
    EXPECT_EQ(Offsets({a[0], a[1], a[2], B, C}), (std::vector<UWORD>{0, 0, 0, 1, 2}));
    EXPECT_EQ(A->rowCount(), 1);
    EXPECT_EQ(root->rowCount(), 3);
    EXPECT_TRUE(a[2]->cellsVisible()) << "drawn while it fades out";
    ASSERT_TRUE(WaitUntil([&] { return Settled({a[0], a[1], a[2], B, C}) && a[2]->opacity() == 0.0f; }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return !a[2]->cellsVisible(); }, 5000));
    EXPECT_FALSE(a[2]->visible());
}

// Thousands of headers are laid out: each holds an animation only while a change is being shown, one
// for its offset and one for its opacity however often it is changed meanwhile, and once they end it
// is drawn where they left it.
TEST_F(cSceneSafeHeaderTest, AHeaderHoldsItsAnimationsOnlyWhileAChangeIsShown)
{
    const auto animations = [](const cSceneSafeHeader* header) {
        return header->findChildren<QVariantAnimation*>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    // Until every header has ended its animations and they are gone.
    const auto settle = [&] {
        return WaitUntil(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                for (cSceneSafeHeader* header : {root, A, B, C, a[0], a[1], a[2], c[0], c[1]})
                {
                    if (animations(header) != 0)
                    {
                        return false;
                    }
                }
                return true;
            },
            5000);
    };
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Settled({root, A, B, C, a[0], a[1], a[2]}));

    A->toggleFolded();
    EXPECT_EQ(animations(a[2]), 2);
    EXPECT_EQ(a[2]->animatedOffset(), 0.0f);
    // Folded again before the unfolding has ended: the same two turn back.
    QTest::qWait(cSceneSafeHeader::ANIMATION_DURATION / 4);
    A->toggleFolded();
    EXPECT_EQ(animations(a[2]), 2);
    ASSERT_TRUE(settle());
    EXPECT_EQ(a[2]->animatedOffset(), 0.0f);
    EXPECT_EQ(a[2]->opacity(), 0.0f);
    EXPECT_FALSE(a[2]->cellsVisible());

    A->toggleFolded();
    ASSERT_TRUE(settle());
    EXPECT_EQ(a[2]->animatedOffset(), 2.0f);
    EXPECT_EQ(a[2]->opacity(), 1.0f);
    EXPECT_TRUE(a[2]->cellsVisible());
}

TEST_F(cSceneSafeHeaderTest, ALeafFoldsOnlyBySetFoldedAndOpenSpansNoLine)
{
    QSignalSpy folded(B, &cSceneSafeHeader::foldedChanged);
    B->toggleFolded();
    EXPECT_TRUE(B->folded());
    EXPECT_EQ(folded.count(), 0);
    B->setFolded(false);
    EXPECT_EQ(folded.count(), 1);
    EXPECT_TRUE(B->allUnfoldedOrRoot());
    EXPECT_EQ(B->rowCount(), 0);
    EXPECT_EQ(C->offset(), 1);
    EXPECT_EQ(root->rowCount(), 2);
    // The same state again emits nothing; so does the same display name.
    B->setFolded(false);
    EXPECT_EQ(folded.count(), 1);
    QSignalSpy renamed(B, &cSceneSafeHeader::displayNameChanged);
    B->setDisplayName(QStringLiteral("B"));
    EXPECT_EQ(renamed.count(), 0);
    B->setDisplayName(QStringLiteral("Vocals"));
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(B->displayName(), QStringLiteral("Vocals"));
    EXPECT_EQ(B->name(), QStringLiteral("B")) << "the name stays";
}

TEST_F(cSceneSafeHeaderTest, AnUnfoldedHeaderInsideAFoldedOneStaysHidden)
{
    C->setFolded(false);
    c[0]->setFolded(false);
    EXPECT_TRUE(c[0]->allUnfoldedOrRoot());
    C->setFolded(true);
    EXPECT_FALSE(c[0]->allUnfoldedOrRoot()) << "its parent is closed";
    EXPECT_EQ(Offsets({c[0], c[1]}), (std::vector<UWORD>{2, 2}));
    // A node that stops existing makes its views look again.
    QSignalSpy looked(B, &cSceneSafeHeader::allUnfoldedOrRootChanged);
    B->setExists(false);
    EXPECT_EQ(looked.count(), 1);
    EXPECT_EQ(B->offset(), 1) << "existence plays no part in the layout";
}

TEST_F(cSceneSafeHeaderTest, KeysOfLeavesPairsAndFoldingHeaders)
{
    EXPECT_EQ(HashHeaderData(3, 12), QStringLiteral("3,12;"));
    EXPECT_EQ(HashHeaderData(255, 0), QStringLiteral("255,0;"));
    auto* const column = Column(3, 12, &mModel);
    auto* const row = Row(0, 5, &mModel);
    EXPECT_EQ(HashHeaderPair(column, row), QStringLiteral("3,12;|0,5;"));
    EXPECT_EQ(a[1]->Hash(), QStringLiteral("1,1;"));
    EXPECT_EQ(A->Hash(), QStringLiteral("_A"));
    EXPECT_EQ(root->Hash(), QStringLiteral("_All Columns"));
    EXPECT_EQ(Columns({}, &mModel, QStringLiteral("None"))->Hash(), QStringLiteral("_None"));

    // A name never splits a cell's key nor passes for another name's count.
    const struct
    {
        const char* mName;
        int mOccurrence;
        const char* mKey;
    } cases[] = {
        {"Routing", 1, "_Routing"},   {"Routing", 2, "_Routing#2"}, {"a|_b", 1, "_a\\p_b"},
        {"Grp#2", 1, "_Grp\\h2"},     {"x\\p", 1, "_x\\\\p"},     {"", 3, "_#3"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(HashHeaderGroup(QString::fromLatin1(c.mName), c.mOccurrence), QString::fromLatin1(c.mKey))
            << c.mName;
    }
    EXPECT_NE(HashHeaderGroup(QStringLiteral("a|_b")) + QStringLiteral("|_c"),
              HashHeaderGroup(QStringLiteral("a")) + QStringLiteral("|") + HashHeaderGroup(QStringLiteral("b|_c")));
}

TEST_F(cSceneSafeHeaderTest, AFoldingHeaderTakesNewChildrenInPlaceAndTheyFollowItsFoldState)
{
    C->setFolded(false);
    ASSERT_TRUE(C->allUnfoldedOrRoot());
    // C moves under A, which is folded; the root keeps A and B, as a rebuild asks for them.
    A->SetChildHeaders(NodeList{a[0], a[1], a[2], C}, cSceneSafeNode::Column);
    root->SetChildHeaders(NodeList{A, B}, cSceneSafeNode::Column);
    EXPECT_EQ(C->GetColumnParent(), A);
    EXPECT_EQ(C->parent(), A);
    EXPECT_FALSE(C->allUnfoldedOrRoot()) << "under a folded header now";
    ASSERT_EQ(A->GetChildHeaderCount(), 4);
    EXPECT_EQ(A->GetChildHeaders()[3], C);
    ASSERT_EQ(root->GetChildHeaderCount(), 2);
    EXPECT_EQ(root->GetChildren(), (NodeList{A, B}));
    root->SetupSiblings();
    root->RecalculateOffsets();
    EXPECT_EQ(root->rowCount(), 2);
    A->setFolded(false);
    EXPECT_TRUE(C->allUnfoldedOrRoot());
    EXPECT_EQ(root->rowCount(), 3 + 2 + 1);
    // A child dropped from a list it was given loses its parent; the same list again changes nothing.
    A->SetChildHeaders(NodeList{a[0], C}, cSceneSafeNode::Column);
    EXPECT_EQ(a[1]->GetColumnParent(), nullptr);
    const QString key = A->Hash();
    QSignalSpy looked(C, &cSceneSafeHeader::allUnfoldedOrRootChanged);
    A->SetChildHeaders(NodeList{a[0], C}, cSceneSafeNode::Column);
    EXPECT_EQ(looked.count(), 0);
    EXPECT_EQ(A->Hash(), key);
    // Its views hear through its parent now, once, and no longer from the root directly.
    emit A->allUnfoldedOrRootChanged();
    EXPECT_EQ(looked.count(), 1);
    emit root->allUnfoldedOrRootChanged();
    EXPECT_EQ(looked.count(), 2);

    // A header that goes marks the children it still holds, not one another header took over.
    auto* const r0 = Row(1, 0, &mModel);
    auto* const r1 = Row(1, 1, &mModel);
    auto* const before = Rows({r0, r1}, &mModel, QStringLiteral("Before"));
    auto* const after = Rows({r0}, &mModel, QStringLiteral("After"));
    ASSERT_EQ(r0->GetRowParent(), after);
    delete before;
    EXPECT_FALSE(r0->IsMarked()) << "taken by another header";
    EXPECT_TRUE(r1->IsMarked());
}

TEST_F(cSceneSafeHeaderTest, ADestroyedChildLeavesTheLayoutAndMarksNothingElse)
{
    // Row children are not owned by their folding header.
    auto* const r0 = Row(1, 0, &mModel);
    auto* const r1 = Row(1, 1, &mModel);
    auto* const r2 = Row(1, 2, &mModel);
    auto* const rows = Rows({r0, r1, r2}, &mModel);
    auto* const top = Rows({rows}, &mModel);
    top->SetupSiblings();
    top->UpdateAllUnfoldedOrRoot();
    rows->setFolded(false);
    ASSERT_EQ(top->rowCount(), 3);
    const QString key = top->Hash();

    delete r0;
    EXPECT_EQ(rows->GetChildHeaders()[0], nullptr);
    EXPECT_EQ(top->Hash(), key) << "a folding header's key is its own";
    rows->SetupSiblings();
    top->RecalculateOffsets();
    EXPECT_EQ(top->rowCount(), 2);
    EXPECT_EQ(Offsets({r1, r2}), (std::vector<UWORD>{0, 1}));

    // A folding header that goes marks the child headers it still lists.
    EXPECT_FALSE(r1->IsMarked());
    delete rows;
    EXPECT_TRUE(r1->IsMarked());
    EXPECT_TRUE(r2->IsMarked());
    EXPECT_EQ(top->Hash(), key);
}

TEST_F(cSceneSafeHeaderTest, TooManyChildrenAreTracedAndPastTheCountLeftOut)
{
    const struct
    {
        int mChildren;
        bool mTraced;
        int mKept;
    } cases[] = {{128, false, 128}, {129, true, 129}, {255, true, 255}, {300, true, 255}};
    for (const auto& c : cases)
    {
        Traces().Clear();
        NodeList children;
        for (int i = 0; i < c.mChildren; ++i)
        {
            children.append(Column(UBYTE(i / 256), UBYTE(i % 256), &mModel));
        }
        auto* const group = Columns(children, &mModel);
        EXPECT_EQ(Traces().CountErrors("Too many children"), c.mTraced ? 1 : 0) << c.mChildren;
        EXPECT_EQ(group->GetChildHeaderCount(), c.mKept) << c.mChildren;
        EXPECT_EQ(group->GetChildren().size(), c.mKept) << c.mChildren;
        if (c.mChildren > c.mKept)
        {
            EXPECT_EQ(children.last()->GetColumnParent(), nullptr);
        }
        // All of those kept are laid out.
        auto* const top = Columns({group}, &mModel);
        top->SetupSiblings();
        top->UpdateAllUnfoldedOrRoot();
        group->setFolded(false);
        EXPECT_EQ(top->rowCount(), c.mKept) << c.mChildren;
    }
}
