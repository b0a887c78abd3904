// The offline editor's FX units as another unit reaches them: the editor, run offline in a second
// process, serves its in-process engine, surface and touch screens on 127.0.0.1; a finder in this
// process seeks "127.0.0.1/FX Unit 01" to "12" over TCP 51321, each answers with its handle and
// gives a new subscriber of its short-return flag the one byte at once, and no thirteenth unit is
// found.
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <utility>

namespace
{
constexpr const char* kPrefix = "127.0.0.1/";

class cOfflineEditorFXUnitsTest : public cConsoleStandInHarness
{
protected:
    cOfflineEditorFXUnitsTest() : cConsoleStandInHarness("Editor FX Recorder", "Editor FX Finder") {}
    void TearDown() override
    {
        mEditor.Kill();
        cConsoleStandInHarness::TearDown();
    }

    static std::string UnitPath(int number)
    {
        char path[48];
        std::snprintf(path, sizeof(path), "%sFX Unit %02d", kPrefix, number);
        return path;
    }
    // The finder's answer for path, asked until one comes: the connection opens on the first seek.
    std::pair<UWORD, UWORD> Seek(const std::string& path)
    {
        std::pair<UWORD, UWORD> found{kNoConnection, kNoHandle};
        mFinder->Forget(path);
        {
            cSyscallMessagesPollLocker pollLock;
            mFinder->SeekObject(path.c_str());
        }
        EXPECT_TRUE(WaitUntil([&] { return mFinder->Answered(path, found); })) << path << "\n" << mEditor.Dump();
        return found;
    }

    cStandInProcess mEditor{QStringLiteral(OFFLINE_EDITOR_PATH)};
};

TEST_F(cOfflineEditorFXUnitsTest, TheOfflineEditorsTwelveUnitsAnswerAFinderByNameOverTCP)
{
    ASSERT_TRUE(mEditor.Start(DataFolder(), SettingsFolder())) << mEditor.Dump();
    StartTicks();
    for (int number = 1; number <= cFXRack::kNumberOfUnits; ++number)
    {
        const std::string path = UnitPath(number);
        const std::pair<UWORD, UWORD> found = Seek(path);
        ASSERT_NE(found.second, kNoHandle) << path << "\n" << mEditor.Dump();
        // A new subscriber to the short return gets its one byte at once.
        const QByteArray flag = Subscribe(sRemote{found.first, found.second}, cFXUnit::RETURN_IS_SHORT);
        EXPECT_EQ(flag.size(), 1) << path;
    }
    // The rack has twelve units: the name after the last is nobody's.
    EXPECT_EQ(Seek(UnitPath(cFXRack::kNumberOfUnits + 1)).second, kNoHandle);
    EXPECT_TRUE(mEditor.Finish()) << mEditor.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
