// Effects loaded by touch from the factory libraries online, in the editor's window in a real X
// server, against the console stand-in behind a veth pair: the stand-in's library file manager reads
// the factory libraries its build lays out beside its program, the left screen's FX rack lists them,
// and a library recalled into a unit is run by the stand-in's FX manager (its program word comes
// back to the rack, and its FX DSP takes the program's image, as the stand-in's DSP log shows).
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/FXRackRecall.h"
#include "tests/Editor/OnlineEditorWindowFixture.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QQuickItem>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;
using namespace nFXRackRecall;

constexpr int kFactoryEffects = 21;

class cFXFactoryLibraryOnlineTest : public cOnlineEditorWindowTest
{
protected:
    cFXFactoryLibraryOnlineTest() : cOnlineEditorWindowTest("FX_ONLINE_SHOTS") {}

    void SetUp() override
    {
        // The stand-in logs its DSP words where the test reads them.
        qputenv("OSTRAND_DSP_LOG", DSPLog().toLocal8Bit());
        cOnlineEditorWindowTest::SetUp();
        qunsetenv("OSTRAND_DSP_LOG");
    }
    QString DSPLog() const { return mFolder.filePath("dsp.log"); }
    // How often the unit's FX DSP has taken a program image so far.
    int ProgramLoads(UBYTE unit) const
    {
        QFile log(DSPLog());
        if (!log.open(QIODevice::ReadOnly))
        {
            return 0;
        }
        return QString::fromLatin1(log.readAll())
            .split('\n')
            .count(QStringLiteral("fx %1 core 0 load").arg(int(unit)));
    }
    // Online on the left screen's FX tab, the rack shown.
    void ReachTheRack()
    {
        ASSERT_NO_FATAL_FAILURE(ConnectToTheConsole());
        cUserInterfaceDialog* const left = cApplication::Instance()->GetLeftUserInterfaceDialog();
        ASSERT_NE(left, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return left->IsReady(); }, kConnectTimeOutMilliseconds));
        QQuickItem* const screen = Item(Window(), "leftScreenPage");
        ASSERT_TRUE(WaitUntil([&] { return Named(screen, "tab7") != nullptr && Named(screen, "tab7")->isVisible(); }));
        ASSERT_NO_FATAL_FAILURE(nFXRackRecall::ReachTheRack(left, screen, mFX));
    }

    sRack mFX;
};

TEST_F(cFXFactoryLibraryOnlineTest, TheConsolesFactoryLibrariesAreListedAndAnEffectRecalledByTouchRunsOnTheConsole)
{
    ASSERT_NO_FATAL_FAILURE(ReachTheRack());
    // Read by the console's library file manager, beside the stand-in's program.
    ASSERT_TRUE(WaitUntil([] { return Keys(nLibrary::FACTORY_LIBRARIES).size() == kFactoryEffects; },
                          kConnectTimeOutMilliseconds))
        << Keys(nLibrary::FACTORY_LIBRARIES).size() << "\n"
        << mConsole.Dump();
    struct sCase
    {
        const char* mLibrary;
        UBYTE mUnit;
    };
    // An effect into one unit, another over it, and one into the last of the stand-in's twelve units.
    const sCase cases[] = {{"Echo", 0}, {"Flanger", 0}, {"De Esser", 11}};
    for (const sCase& item : cases)
    {
        SCOPED_TRACE(std::string(item.mLibrary) + " into unit " + std::to_string(item.mUnit + 1));
        const sLibraryKey key(item.mLibrary, nLibrary::FACTORY_LIBRARIES, nLibrary::TYPE_FX);
        ASSERT_TRUE(Keys(nLibrary::FACTORY_LIBRARIES).contains(key));
        const UWORD program = ProgramIn(key);
        ASSERT_NE(program, 0xFFFF);
        ASSERT_NE(cFXGUIIdentity::GetEffectTypeOfProgram(program), FX_UNIT_EMPTY_RACK);
        const int loads = ProgramLoads(item.mUnit);
        ASSERT_NO_FATAL_FAILURE(Recall(mFX, item.mUnit, key));
        EXPECT_TRUE(WaitUntil([&] { return ShowsTheEffect(mFX, item.mUnit, program, key.mName); },
                              kConnectTimeOutMilliseconds))
            << Shown(mFX, item.mUnit);
        EXPECT_TRUE(WaitUntil([&] { return ProgramLoads(item.mUnit) > loads; }, kConnectTimeOutMilliseconds))
            << "the console's FX DSP of unit " << int(item.mUnit) << " took no program image";
    }
    // The rack form as it draws itself, the unit last loaded picked.
    const QImage shot = mFX.mHolder->grab().toImage();
    EXPECT_GT(nImageContent::DistinctColours(shot), 8);
    shot.save(EditorTestFolder() + "/fx-online-de-esser.png");
    if (qEnvironmentVariableIsSet("FX_ONLINE_SHOTS"))
    {
        shot.save(qEnvironmentVariable("FX_ONLINE_SHOTS") + "/fx-online-de-esser.png");
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
