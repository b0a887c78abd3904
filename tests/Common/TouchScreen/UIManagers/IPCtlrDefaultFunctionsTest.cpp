// The controller UI manager's three quick set-up defaults and their files in this test's own data
// folder: what a file holds is read when the GUI thread's loop first turns after the manager is
// made; a missing file is made from the default; an out-of-range number (a negative one too) is put
// back to its default and the file rewritten; a line that is no number reads as 0 with a trace; a
// file that cannot be opened leaves the default; and a property write stores, writes and announces
// the value kept.
#include "Common/Misc/FileLocations.h"
#include "Common/TouchScreen/UIManagers/IPCtlrDefaultFunctionFile.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/ControlData.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace
{
using namespace nSyscallTest;

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void Put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString Upper()
{
    return cFileLocations::IPControllerSurfaceUpperKeyFunctionFilePath();
}
QString Lower()
{
    return cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath();
}
QString Shift()
{
    return cFileLocations::IPControllerDefaultCCShiftFunctionFilePath();
}

class IPCtlrDefaultFunctionsTest : public cTracedSyscallThreadFixture
{
protected:
    void SetUp() override
    {
        cTracedSyscallThreadFixture::SetUp();
        for (const QString& path : {Upper(), Lower(), Shift()})
        {
            QFile::remove(path);
        }
    }
    void DestroyNetObjects() override
    {
        if (mManager)
        {
            mManager->DestroyDrivers();
            mManager.reset();
        }
    }
    // A manager as the Controllers tab makes it, its files read.
    cIPCtlrUIManager* Make()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<cIPCtlrUIManager>(false, mScreen, nullptr);
        }
        QCoreApplication::processEvents();
        return mManager.get();
    }
    void TearDown() override
    {
        cTracedSyscallThreadFixture::TearDown();
        mScreen.DestroyControlData();
    }

    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cIPCtlrUIManager> mManager;
};

TEST_F(IPCtlrDefaultFunctionsTest, MissingFilesAreMadeFromTheDefaults)
{
    cIPCtlrUIManager* const manager = Make();
    EXPECT_EQ(manager->GetDefaultUpperSoftKeyFunction(), nSoftKey::MUTE_FUNCTION);
    EXPECT_EQ(manager->GetDefaultLowerSoftKeyFunction(), nSoftKey::PAFL_FUNCTION);
    EXPECT_EQ(manager->GetDefaultCCShiftFunction(), nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN);
    EXPECT_EQ(Contents(Upper()), "2");
    EXPECT_EQ(Contents(Lower()), "4");
    EXPECT_EQ(Contents(Shift()), "1");
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

// What each file holds, what the default then is, and what the file holds afterwards.
struct sFileCase
{
    const char* mName;
    QByteArray mUpper;
    QByteArray mLower;
    QByteArray mShift;
    int mUpperRead;
    int mLowerRead;
    int mShiftRead;
    QByteArray mUpperAfter;
    QByteArray mLowerAfter;
    QByteArray mShiftAfter;
};

TEST_F(IPCtlrDefaultFunctionsTest, FilesAreReadAndWhatIsOutOfRangeIsRepaired)
{
    const std::vector<sFileCase> cases = {
        {"in range, a line end and blanks kept", "33", "7\n", " 0 ", 33, 7, 0, "33", "7\n", " 0 "},
        {"the last functions of each", "37", "0", "1", 37, 0, 1, "37", "0", "1"},
        {"past the last", "38", "40", "2", 2, 4, 1, "2", "4", "1"},
        {"negative numbers", "-1", "-4", "-1", 2, 4, 1, "2", "4", "1"},
        {"no numbers", "mute", "", "1x", 0, 0, 0, "mute", "", "1x"},
        {"a number too long for an int", "99999999999", "4", "1", 0, 4, 1, "99999999999", "4", "1"},
    };
    for (const sFileCase& test : cases)
    {
        SCOPED_TRACE(test.mName);
        Put(Upper(), test.mUpper);
        Put(Lower(), test.mLower);
        Put(Shift(), test.mShift);
        cIPCtlrUIManager* const manager = Make();
        EXPECT_EQ(int(manager->GetDefaultUpperSoftKeyFunction()), test.mUpperRead);
        EXPECT_EQ(int(manager->GetDefaultLowerSoftKeyFunction()), test.mLowerRead);
        EXPECT_EQ(int(manager->GetDefaultCCShiftFunction()), test.mShiftRead);
        EXPECT_EQ(Contents(Upper()), test.mUpperAfter);
        EXPECT_EQ(Contents(Lower()), test.mLowerAfter);
        EXPECT_EQ(Contents(Shift()), test.mShiftAfter);
        {
            cSyscallMessagesPollLocker pollLock;
            mManager->DestroyDrivers();
            mManager.reset();
        }
    }
    EXPECT_EQ(mTraces.CountErrors("Unknown Soft Function Type"), 4);
    EXPECT_EQ(mTraces.CountErrors("Unknown CC Shift Function Type"), 2);
    EXPECT_TRUE(mTraces.HasErrorContaining("IPControllerSurfaceUpperKeyFunction.dat holds no number"));
    EXPECT_TRUE(mTraces.HasErrorContaining("IPControllerDefaultCCShiftFunction.dat holds no number"));
}

// A folder where the file should be: it cannot be opened or made, and the default stays.
TEST_F(IPCtlrDefaultFunctionsTest, AFileThatCannotBeOpenedLeavesTheDefault)
{
    Put(Lower(), "9");
    ASSERT_TRUE(QDir().mkpath(Upper()));
    cIPCtlrUIManager* const manager = Make();
    EXPECT_EQ(manager->GetDefaultUpperSoftKeyFunction(), nSoftKey::MUTE_FUNCTION);
    EXPECT_EQ(manager->GetDefaultLowerSoftKeyFunction(), nSoftKey::SEND_LEVEL_DOWN_FUNCTION);
    EXPECT_EQ(mTraces.CountErrors(
                  "Tried to write IP controller surface upper key function file. Still can't open it"),
              1);
    // A write that cannot reach its file keeps the value and says so.
    manager->SetDefaultUpperSoftKeyFunction(nSoftKey::SEL_FUNCTION);
    EXPECT_EQ(manager->GetDefaultUpperSoftKeyFunction(), nSoftKey::SEL_FUNCTION);
    EXPECT_TRUE(mTraces.HasErrorContaining("Could not open file"));
    EXPECT_TRUE(QFileInfo(Upper()).isDir());
}

TEST_F(IPCtlrDefaultFunctionsTest, APropertyWriteStoresWritesAndAnnouncesTheValueKept)
{
    cIPCtlrUIManager* const manager = Make();
    std::vector<int> upper;
    std::vector<int> shift;
    QObject::connect(manager, &cIPCtlrUIManager::defaultUpperSoftKeyFunctionChanged,
                     [&](nSoftKey::eFunction function) { upper.push_back(int(function)); });
    QObject::connect(manager, &cIPCtlrUIManager::defaultCCShiftFunctionChanged,
                     [&](nIPCtlrCC::eShiftFunction function) { shift.push_back(int(function)); });

    ASSERT_TRUE(manager->setProperty("defaultUpperSoftKeyFunction", QVariant::fromValue(nSoftKey::SEL_FUNCTION)));
    EXPECT_EQ(Contents(Upper()), "33");
    manager->SetDefaultUpperSoftKeyFunction(nSoftKey::eFunction(40));
    EXPECT_EQ(manager->GetDefaultUpperSoftKeyFunction(), nSoftKey::MUTE_FUNCTION);
    EXPECT_EQ(Contents(Upper()), "2");
    EXPECT_EQ(upper, (std::vector<int>{33, 2}));

    manager->SetDefaultLowerSoftKeyFunction(nSoftKey::MIX_FUNCTION);
    EXPECT_EQ(Contents(Lower()), "3");
    manager->SetDefaultCCShiftFunction(nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION);
    manager->SetDefaultCCShiftFunction(nIPCtlrCC::eShiftFunction(-1));
    EXPECT_EQ(Contents(Shift()), "1");
    EXPECT_EQ(shift, (std::vector<int>{0, 1}));

    // A new manager reads back what was written.
    {
        cSyscallMessagesPollLocker pollLock;
        mManager->DestroyDrivers();
        mManager.reset();
    }
    cIPCtlrUIManager* const again = Make();
    EXPECT_EQ(again->GetDefaultUpperSoftKeyFunction(), nSoftKey::MUTE_FUNCTION);
    EXPECT_EQ(again->GetDefaultLowerSoftKeyFunction(), nSoftKey::MIX_FUNCTION);
    EXPECT_EQ(again->GetDefaultCCShiftFunction(), nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN);
}

TEST(IPCtlrDefaultFunctionFileTest, TheFirstLineIsTheNumber)
{
    struct
    {
        QByteArray mContent;
        bool mNumber;
        int mValue;
    } const cases[] = {
        {"12", true, 12},       {"12\n34", true, 12}, {"\t5\r\n", true, 5}, {"", false, 0},
        {"\n7", false, 0},      {"+3", true, 3},      {"0x10", false, 0},   {"1 2", false, 0},
        {QByteArray(100, '1'), false, 0},
    };
    for (const auto& test : cases)
    {
        int value = -99;
        EXPECT_EQ(nIPCtlrDefaultFunctionFile::Parse(test.mContent, value), test.mNumber) << test.mContent.constData();
        EXPECT_EQ(value, test.mValue) << test.mContent.constData();
    }
}
} // namespace
