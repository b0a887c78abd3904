// The scene-safes node on small real trees: a value goes down and over to
// twins at once and up one level per event-loop pass, each parent once for
// any number of children; existence follows the children up and is imposed
// downwards; the conversions to and from the records' booleans.
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SceneSafesTreeFixture.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

using namespace nSceneSafesTree;

namespace
{
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new cTreeEnvironment("SceneSafeNodeTest"));

typedef cSceneSafeNode::eSceneSafeOn eOn;
constexpr eOn On = cSceneSafeNode::On;
constexpr eOn Partial = cSceneSafeNode::Partial;
constexpr eOn Off = cSceneSafeNode::Off;

class cNode : public cSceneSafeNode
{
public:
    using cSceneSafeNode::cSceneSafeNode;
    bool isHeader() const override { return false; }
};

cNode* Leaf(const char* name, bool exists = true)
{
    return new cNode(QString::fromLatin1(name), exists, nullptr);
}

// top over mid1 (over l1, l2) and mid2 (over l3), made bottom up as the factories make them; top owns
// everything through the Column orientation.
struct sTree
{
    sTree()
    {
        l1 = Leaf("l1");
        l2 = Leaf("l2");
        l3 = Leaf("l3");
        mid1 = new cNode(QStringLiteral("mid1"), NodeList{l1, l2}, cSceneSafeNode::Column, true, nullptr);
        mid2 = new cNode(QStringLiteral("mid2"), NodeList{l3}, cSceneSafeNode::Column, true, nullptr);
        top.reset(new cNode(QStringLiteral("top"), NodeList{mid1, mid2}, cSceneSafeNode::Column, true, nullptr));
        Settle();
    }
    cNode* l1;
    cNode* l2;
    cNode* l3;
    cNode* mid1;
    cNode* mid2;
    std::unique_ptr<cNode> top;
};

// The five values, each through its named setter and getter.
struct sValue
{
    const char* mName;
    void (cSceneSafeNode::*mSet)(eOn);
    eOn (cSceneSafeNode::*mGet)() const;
    void (cSceneSafeNode::*mToggle)();
    void (cSceneSafeNode::*mChanged)(eOn);
    int mEvent;
};
const sValue kValues[] = {
    {"RF", &cSceneSafeNode::setOnRF, &cSceneSafeNode::onRF, &cSceneSafeNode::toggleOnRF,
     &cSceneSafeNode::onRFChanged, 1001},
    {"GS", &cSceneSafeNode::setOnGS, &cSceneSafeNode::onGS, &cSceneSafeNode::toggleOnGS,
     &cSceneSafeNode::onGSChanged, 1002},
    {"GSO", &cSceneSafeNode::setOnGSO, &cSceneSafeNode::onGSO, &cSceneSafeNode::toggleOnGSO,
     &cSceneSafeNode::onGSOChanged, 1004},
    {"UF", &cSceneSafeNode::setOnUF, &cSceneSafeNode::onUF, &cSceneSafeNode::toggleOnUF,
     &cSceneSafeNode::onUFChanged, 1008},
    {"RoF", &cSceneSafeNode::setOnRoF, &cSceneSafeNode::onRoF, &cSceneSafeNode::toggleOnRoF,
     &cSceneSafeNode::onRoFChanged, 1016},
};

class cSceneSafeNodeTest : public ::testing::TestWithParam<sValue>
{
protected:
    void Set(cSceneSafeNode* node, eOn value) const { (node->*GetParam().mSet)(value); }
    eOn Get(const cSceneSafeNode* node) const { return (node->*GetParam().mGet)(); }
};
} // namespace

TEST_P(cSceneSafeNodeTest, ParentsRecomputeOneLevelPerPassAndOnceForManyChildren)
{
    sTree tree;
    QSignalSpy mid1Changed(tree.mid1, GetParam().mChanged);
    QSignalSpy topChanged(tree.top.get(), GetParam().mChanged);
    cPostedEvents mid1Events(tree.mid1);
    Set(tree.l1, On);
    Set(tree.l2, On);
    EXPECT_EQ(Get(tree.l1), On);
    EXPECT_EQ(Get(tree.mid1), Off) << "the parents hear of it in the event loop";
    Pass();
    EXPECT_EQ(Get(tree.mid1), On);
    EXPECT_EQ(mid1Changed.count(), 1);
    EXPECT_EQ(mid1Events.mTypes, std::vector<int>{GetParam().mEvent}) << "two children, one recomputation";
    EXPECT_EQ(Get(tree.top.get()), Off);
    Pass();
    EXPECT_EQ(Get(tree.top.get()), Partial);
    EXPECT_EQ(topChanged.count(), 1);
    Pass();
    EXPECT_EQ(topChanged.count(), 1);
}

TEST_P(cSceneSafeNodeTest, ASetterGoesDownToExistingChildrenAtOnceAndAnEqualValueDoesNothing)
{
    sTree tree;
    tree.l2->setExists(false);
    Settle();
    Set(tree.l2, Off);
    QSignalSpy l1Changed(tree.l1, GetParam().mChanged);
    QSignalSpy l2Changed(tree.l2, GetParam().mChanged);
    Set(tree.top.get(), On);
    EXPECT_EQ(Get(tree.mid1), On);
    EXPECT_EQ(Get(tree.mid2), On);
    EXPECT_EQ(Get(tree.l1), On);
    EXPECT_EQ(Get(tree.l3), On);
    EXPECT_EQ(Get(tree.l2), Off) << "a child that does not exist keeps its value";
    EXPECT_EQ(l2Changed.count(), 0);
    tree.l2->setExists(true);
    EXPECT_EQ(Get(tree.l2), Off) << "and existing again does not restore the parent's";
    Settle();

    // Setting the same again touches nothing and posts nothing.
    cPostedEvents midEvents(tree.mid1);
    QSignalSpy topChanged(tree.top.get(), GetParam().mChanged);
    l1Changed.clear();
    Set(tree.l1, Get(tree.l1));
    Set(tree.top.get(), Get(tree.top.get()));
    Settle();
    EXPECT_EQ(l1Changed.count(), 0);
    EXPECT_EQ(topChanged.count(), 0);
    EXPECT_TRUE(midEvents.mTypes.empty());
}

TEST_P(cSceneSafeNodeTest, ToggleTurnsOnIntoOffAndEverythingElseIntoOn)
{
    cNode node(QStringLiteral("n"), true, nullptr);
    const struct
    {
        eOn mFrom;
        eOn mTo;
    } cases[] = {{On, Off}, {Partial, On}, {Off, On}};
    for (const auto& c : cases)
    {
        Set(&node, c.mFrom);
        (node.*GetParam().mToggle)();
        EXPECT_EQ(Get(&node), c.mTo) << int(c.mFrom);
    }
}

TEST_P(cSceneSafeNodeTest, TwinsFollowBothWaysAndSettleAfterOnePass)
{
    // Two cells of one safe, each the other's unique twin.
    sTree left;
    sTree right;
    left.l1->setUniqueTwin(right.l1);
    right.l1->setUniqueTwin(left.l1);
    QSignalSpy leftChanged(left.l1, GetParam().mChanged);
    QSignalSpy rightChanged(right.l1, GetParam().mChanged);
    Set(left.l1, On);
    EXPECT_EQ(Get(right.l1), On);
    Set(right.l1, Off);
    EXPECT_EQ(Get(left.l1), Off);
    EXPECT_EQ(leftChanged.count(), 2);
    EXPECT_EQ(rightChanged.count(), 2);

    // One preamp for two channels: the channels have it as unique twin, it has both in its set.
    cNode preamp(QStringLiteral("preamp"), true, nullptr);
    preamp.addTwin(left.l3);
    preamp.addTwin(right.l3);
    left.l3->setUniqueTwin(&preamp);
    right.l3->setUniqueTwin(&preamp);
    Set(left.l3, On);
    EXPECT_EQ(Get(&preamp), On);
    EXPECT_EQ(Get(right.l3), On);

    // A group's recomputed value reaches its twin, and through the twin's setter the twin's children.
    left.mid2->addTwin(right.mid1);
    Set(left.l3, Off);
    Settle();
    EXPECT_EQ(Get(left.mid2), Off);
    EXPECT_EQ(Get(right.mid1), Off);
    EXPECT_EQ(Get(right.l2), Off);
    Set(left.l3, On);
    Pass();
    EXPECT_EQ(Get(left.mid2), On);
    EXPECT_EQ(Get(right.mid1), On);
    EXPECT_EQ(Get(right.l1), On);
    EXPECT_EQ(Get(right.l2), On);

    // Taken over by a rebuild, a node leaves the sets that held it but keeps its own links.
    right.l3->SetMarked(true);
    right.l3->adopt();
    EXPECT_FALSE(right.l3->IsMarked());
    EXPECT_FALSE(preamp.GetTwins().contains(right.l3));
    EXPECT_EQ(right.l3->GetUniqueTwin(), &preamp);
    Set(left.l3, Off);
    EXPECT_EQ(Get(right.l3), On) << "no longer in the preamp's set";
    Set(right.l3, Off);
    Set(right.l3, Partial);
    EXPECT_EQ(Get(&preamp), Partial) << "its own unique twin still follows it";
}

TEST_P(cSceneSafeNodeTest, AChildDestroyedOrRemovedRecomputesItsParentInTheNextPass)
{
    sTree tree;
    Set(tree.l1, On);
    Settle();
    ASSERT_EQ(Get(tree.mid1), Partial);
    delete tree.l2;
    EXPECT_EQ(tree.mid1->GetChildren(), NodeList{tree.l1});
    EXPECT_EQ(Get(tree.mid1), Partial);
    Pass();
    EXPECT_EQ(Get(tree.mid1), On);

    // Removing a child that is not there still asks for all six recomputations, once each.
    cPostedEvents events(tree.mid2);
    tree.mid2->removeChild(tree.l1);
    tree.mid2->removeChild(tree.l1);
    Pass();
    EXPECT_EQ(events.mTypes, (std::vector<int>{1032, 1001, 1002, 1004, 1008, 1016}));
    // Adding one already there asks for none.
    events.mTypes.clear();
    tree.mid2->addChild(tree.l3);
    Pass();
    EXPECT_TRUE(events.mTypes.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryValue, cSceneSafeNodeTest, ::testing::ValuesIn(kValues),
                         [](const ::testing::TestParamInfo<sValue>& info) { return std::string(info.param.mName); });

TEST(cSceneSafeNodeExistsTest, AGroupExistsWhileAChildExistsAndSetExistsImposesDownwards)
{
    sTree tree;
    QSignalSpy midChanged(tree.mid1, &cSceneSafeNode::existsChanged);
    tree.l1->setOnGS(On);
    tree.l1->setExists(false);
    tree.l2->setExists(false);
    EXPECT_TRUE(tree.mid1->GetExists());
    Pass();
    EXPECT_FALSE(tree.mid1->GetExists()) << "no child exists";
    EXPECT_EQ(tree.mid1->onGS(), Off) << "and nothing takes part in its values";
    EXPECT_EQ(midChanged.count(), 1);
    EXPECT_TRUE(tree.top->GetExists());
    Pass();
    EXPECT_TRUE(tree.top->GetExists()) << "mid2 still exists";

    // Downwards: every child gets the flag at once, whether it existed or not.
    tree.top->setExists(false);
    for (cSceneSafeNode* node : {static_cast<cSceneSafeNode*>(tree.mid1), static_cast<cSceneSafeNode*>(tree.mid2),
                                 static_cast<cSceneSafeNode*>(tree.l1), static_cast<cSceneSafeNode*>(tree.l3)})
    {
        EXPECT_FALSE(node->GetExists()) << qPrintable(node->name());
    }
    tree.top->setExists(true);
    EXPECT_TRUE(tree.l2->GetExists());
    Settle();
    EXPECT_EQ(tree.mid1->onGS(), Partial) << "l1 kept its value while it was hidden";

    // setChildrenExist imposes the node's own flag and leaves the flag alone.
    tree.l3->setExists(false);
    tree.mid2->setChildrenExist();
    EXPECT_TRUE(tree.l3->GetExists());

    // A twin follows existence both ways as it does values.
    cNode twin(QStringLiteral("twin"), true, nullptr);
    tree.l3->setUniqueTwin(&twin);
    tree.l3->setExists(false);
    EXPECT_FALSE(twin.GetExists());
}

TEST(cSceneSafeNodeExistsTest, ALeafKeepsItsValueAndFlagWhenARecomputationReachesIt)
{
    cNode leaf(QStringLiteral("leaf"), false, nullptr);
    leaf.setOnRF(On);
    cSceneSafeNode::queuedInvoke<cSceneSafeNode::RFOn>(&leaf);
    cSceneSafeNode::queuedInvoke<cSceneSafeNode::Existance>(&leaf);
    // One not asked for is ignored.
    QCoreApplication::postEvent(&leaf, new QEvent(QEvent::Type(1002)));
    Settle();
    EXPECT_EQ(leaf.onRF(), On);
    EXPECT_FALSE(leaf.GetExists());
    EXPECT_FALSE(leaf.recalculateExists());
}

TEST(cSceneSafeNodeTwinsTest, ATwinThatGoesFirstLeavesEverySetThatHeldIt)
{
    // One-way links, as a group's twin or a preamp's channels: the target never learns of the holder.
    cNode holder(QStringLiteral("holder"), true, nullptr);
    auto* const target = Leaf("target");
    auto* const pair = Leaf("pair");
    holder.addTwin(target);
    holder.addTwin(pair);
    pair->setUniqueTwin(&holder);
    delete target;
    EXPECT_EQ(holder.GetTwins(), QSet<cSceneSafeNode*>{pair});
    holder.setOnGS(On);
    EXPECT_EQ(pair->onGS(), On);
    delete pair;
    EXPECT_TRUE(holder.GetTwins().isEmpty());
    holder.setOnGS(Off);

    // A holder that goes first leaves nothing behind in its twins either.
    auto* const first = Leaf("first");
    cNode second(QStringLiteral("second"), true, nullptr);
    first->addTwin(&second);
    second.addTwin(first);
    delete first;
    EXPECT_TRUE(second.GetTwins().isEmpty());
    second.setOnRF(On);
    second.removeTwin(&holder);
}

TEST(cSceneSafeNodeConversionTest, BooleansOfTheRecordsBothWays)
{
    const struct
    {
        int mOn;
        bool mBool;
        const char* mTrace;
    } cases[] = {
        {cSceneSafeNode::On, true, nullptr},
        {cSceneSafeNode::Off, false, nullptr},
        {cSceneSafeNode::Partial, true, "Bad conversion from eSceneSafeOn::Partial to Bool"},
        // The one value outside the three that the type can hold.
        {3, true, "Bad conversion from eSceneSafeOn to Bool"},
    };
    for (const auto& c : cases)
    {
        Traces().Clear();
        EXPECT_EQ(OnToBool(eOn(c.mOn)), c.mBool) << c.mOn;
        if (c.mTrace == nullptr)
        {
            EXPECT_EQ(Traces().ErrorCount(), 0u) << c.mOn;
        }
        else
        {
            EXPECT_EQ(Traces().CountErrors(c.mTrace), 1) << c.mOn;
        }
    }
    EXPECT_EQ(BoolToOn(true), On);
    EXPECT_EQ(BoolToOn(false), Off) << "never Partial";
}

TEST(cSceneSafeNodeDebugTest, NamesTheChildrenAndBothParents)
{
    sTree tree;
    tree.l1->setRowParentNode(tree.mid2);
    EXPECT_EQ(tree.mid1->debugInfo(), QStringLiteral("mid1:\n\tChildren:\n\t\tl1\n\t\tl2\n\tColumnParent: top\n\tRowParent: "));
    EXPECT_EQ(tree.l1->debugInfo(), QStringLiteral("l1:\n\tColumnParent: mid1\n\tRowParent: mid2"));
    EXPECT_EQ(cSceneSafeNode::Append(On, On), On);
    EXPECT_EQ(cSceneSafeNode::Append(Off, Off), Off);
    EXPECT_EQ(cSceneSafeNode::Append(Partial, Partial), Partial);
    EXPECT_EQ(cSceneSafeNode::Append(On, Off), Partial);
    EXPECT_EQ(cSceneSafeNode::Append(Off, Partial), Partial);
}

// The recomputations of one pass come from one posted event; a node that goes before its own comes
// gets none, whether it goes between passes or while the pass is under way.
TEST(cSceneSafeNodeDeliveryTest, ANodeThatGoesWithRecomputationsQueuedGetsNone)
{
    sTree tree;
    auto* const extra = new cNode(QStringLiteral("extra"), NodeList{Leaf("l4")}, cSceneSafeNode::Column, true,
                                  nullptr);
    QPointer<cSceneSafeNode> gone = extra;
    Settle();
    tree.l1->setOnGS(On);
    cNode* const l5 = Leaf("l5");
    l5->setParent(extra);
    extra->addChild(l5);
    delete extra;
    EXPECT_FALSE(gone);
    Settle();
    EXPECT_EQ(tree.mid1->onGS(), Partial);

    // mid1 and mid2 are both asked in one pass; the first to hear deletes the other.
    QObject receiver;
    QPointer<cSceneSafeNode> second = tree.mid2;
    bool deleted = false;
    QObject::connect(tree.mid1, &cSceneSafeNode::onRFChanged, &receiver, [&] {
        if (!deleted)
        {
            deleted = true;
            tree.top->removeChild(tree.mid2);
            delete tree.mid2;
        }
    });
    tree.l1->setOnRF(On);
    tree.l2->setOnRF(On);
    tree.l3->setOnRF(On);
    Pass();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(second);
    EXPECT_EQ(tree.mid1->onRF(), On);
    Settle();
    EXPECT_EQ(tree.top->onRF(), On) << "mid1 is its only child left";
}
