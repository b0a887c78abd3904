// The console stand-in's touch screen has its role manager, "UI Role Manager", reached by name over
// TCP 51321 from this process as a second unit: a new subscriber gets the current role and its
// range counted from 1; a role set on the stand-in's surface and a profile given to its engine
// reach the stand-in's copy, which passes the role on; a page's scene sent to the copy reaches the
// stand-in's engine; and a bad scene is refused there, changing nothing.
#include "tests/Platform/ConsoleStandInHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace
{
QByteArray Profile(UWORD first, UWORD last, const char* name)
{
    return Word(first) + Word(last) + QByteArray(name) + QByteArray(1, '\0');
}

class cConsoleStandInRoleManagerTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInRoleManagerTest() : cConsoleStandInHarness("Stand-in Role Page", "Stand-in Role Finder") {}
};

TEST_F(cConsoleStandInRoleManagerTest, TheStandInsCopyFollowsItsRoleOwnersAndSendsAPagesSceneToTheEngine)
{
    ASSERT_TRUE(StartStandIn());
    const sRemote copy = Find("127.0.0.1/UI Role Manager");
    const sRemote engine = Find("127.0.0.1/Role Manager");
    const sRemote surface = Find("127.0.0.1/Surface Role Manager");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Subscribe(copy, 0x1000), Bytes({0}));
    EXPECT_EQ(Subscribe(copy, 0x1001), Word(1));
    EXPECT_EQ(Subscribe(copy, 0x1002), Word(500));
    EXPECT_EQ(Subscribe(engine, 0x1002), Profile(0, 499, ""));

    // Role 2 allows scenes 10 to 20 (9 to 19 counted from 0) and becomes the surface's role.
    Send(engine, 0x1002, Profile(9, 19, "Drums"));
    Send(surface, 0x1000, Bytes({2}));
    EXPECT_EQ(Next(copy, 0x1000, 1), Bytes({2})) << "passed on";
    EXPECT_EQ(Next(copy, 0x1001, 1), Word(10));
    EXPECT_EQ(Next(copy, 0x1002, 1), Word(20));

    // A page's first scene, as a panel's driver sends it: the engine takes the new range.
    Send(copy, 0x1001, Word(16));
    EXPECT_EQ(Next(engine, 0x1002, 1), Profile(15, 19, "Drums"));
    // A scene of 501 is refused: nothing reaches the engine before the next good one.
    Send(copy, 0x1002, Word(501));
    Send(copy, 0x1002, Word(18));
    EXPECT_EQ(Next(engine, 0x1002, 2), Profile(15, 17, "Drums"));
}
} // namespace

int main(int argc, char** argv)
{
    // The connections' queued teardowns want the application object.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
