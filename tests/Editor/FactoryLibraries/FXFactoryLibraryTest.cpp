// The factory FX libraries the build installs, read from the factory data folder by a real library
// file manager: one per effect type, named by it, in the manager's file format with this project's
// version file; and each library, recalled onto a real engine FX manager, is exactly the state that
// manager has once it has loaded the library's program.
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Editor/FactoryLibraries/FXFactoryLibraryMaker.h"
#include "Surface/Core/LibraryFileManager.h"
#include "tests/JVFXSystem/CPPHostCode/Manager/FXManagerFixture.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace nFXManagerTest;
using namespace nLibrary;

namespace
{
const QString kFolder = QStringLiteral(OSTRAND_FACTORY_LIBRARIES);

class cFXFactoryLibraryTest : public cFXManagerFixture
{
protected:
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mLibraries.reset();
        }
        cFXManagerFixture::TearDown();
    }
    const QList<cLibraryData*>& Factory()
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mLibraries = std::make_unique<cLibraryFileManager>(sLibraryFileLocations{
                kFolder + "/Library.dat", mFolder.filePath("User/Library.dat"), [] { return QString(); }});
        }
        DeliverAll();
        return *mLibraries->GetLibrariesList(FACTORY_LIBRARIES);
    }
    static QByteArray Bytes(const QList<UBYTE>& list)
    {
        return QByteArray(reinterpret_cast<const char*>(list.toVector().constData()), list.size());
    }

    std::unique_ptr<cLibraryFileManager> mLibraries;
};

TEST_F(cFXFactoryLibraryTest, TheInstalledFileHoldsOneFXLibraryForEachEffectTypeNamedByIt)
{
    const struct
    {
        const char* mName;
        UWORD mProgram;
        eFXUnitType mType;
    } expected[] = {
        {"Empty Rack", 0, FX_UNIT_EMPTY_RACK},
        {"SMR", 2, FX_UNIT_SMR},
        {"Flanger", 6, FX_UNIT_FLANGER},
        {"Chorus", 7, FX_UNIT_CHORUS},
        {"Doubler", 8, FX_UNIT_DOUBLER},
        {"Symphonic", 9, FX_UNIT_SYMPHONIC},
        {"Sub Harmonic Synth", 10, FX_UNIT_SUB_HARMONIC_SYNTH},
        {"Gated Verb", 11, FX_UNIT_GATED_VERB},
        {"Phaser", 12, FX_UNIT_PHASER},
        {"De Esser", 13, FX_UNIT_DE_ESSER},
        {"Vocal Shift", 14, FX_UNIT_VOCAL_SHIFT},
        {"Pitch Doubler", 15, FX_UNIT_PITCH_DOUBLER},
        {"Rotator", 16, FX_UNIT_ROTATOR},
        {"Dynamic EQ4", 17, FX_UNIT_DYNAMIC_EQ4},
        // The two type names longer than a library name may be give their classes' names.
        {"Multi Band Comp 4", 18, FX_UNIT_MULTI_BAND_COMP_FOUR},
        {"Multi Band Comp 3", 19, FX_UNIT_MULTI_BAND_COMP_THREE},
        {"Transient", 20, FX_UNIT_TRANSIENT},
        {"Bucket Brigade", 21, FX_UNIT_BUCKET_BRIGADE},
        {"Stereo Tap Delay", 22, FX_UNIT_STEREO_TAP_DELAY},
        {"Echo", 23, FX_UNIT_ECHO},
        {"Dimension", 24, FX_UNIT_DIMENSION},
    };
    // Read whole: no record refused, none skipped.
    const std::string errors = CaptureErrors([&] { Factory(); });
    for (const char* trace : {"factory libraries", "unsuported", "not unique", "skipped", "Could not open", "label"})
    {
        EXPECT_FALSE(Contains(errors, trace)) << errors;
    }
    const QList<cLibraryData*>& factory = *mLibraries->GetLibrariesList(FACTORY_LIBRARIES);
    ASSERT_EQ(factory.size(), int(std::size(expected)));
    for (int index = 0; index < factory.size(); ++index)
    {
        const sLibraryKey& key = factory[index]->GetKey();
        EXPECT_EQ(key, sLibraryKey(expected[index].mName, FACTORY_LIBRARIES, TYPE_FX)) << index;
        const QList<QList<UBYTE>> data = factory[index]->GetAllLibraryData();
        ASSERT_EQ(data.size(), 1) << expected[index].mName;
        const QByteArray status = Bytes(data[0]);
        ASSERT_EQ(status.size(), int(sFXManagerStatus::kLength)) << expected[index].mName;
        EXPECT_EQ(UBYTE(status[0]), sFXManagerStatus::kVersion);
        EXPECT_EQ(UBYTE(status[1]), sFXManagerStatus::kFXFormatVersion);
        EXPECT_EQ((UBYTE(status[2]) << 8) | UBYTE(status[3]), expected[index].mProgram) << expected[index].mName;
        EXPECT_EQ(status.mid(4, 19), QByteArray(expected[index].mName).leftJustified(19, '\0'));
        EXPECT_EQ(cFXUnit::GetFXUnitTypeFromLibrary(key, data).mType, expected[index].mType) << expected[index].mName;
    }
    // The user's own libraries are not touched by the factory set.
    EXPECT_TRUE(mLibraries->GetLibrariesList(LOCAL_LIBRARIES)->isEmpty());

    QFile version(kFolder + "/Version.txt");
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_EQ(version.readAll(), QByteArray(cFXFactoryLibraryMaker::kVersionText) + '\n');
}

TEST_F(cFXFactoryLibraryTest, EachLibraryIsTheStateAnFXManagerHasRightAfterLoadingItsProgram)
{
    const QList<cLibraryData*>& factory = Factory();
    ASSERT_FALSE(factory.isEmpty());
    for (const cLibraryData* library : factory)
    {
        const QByteArray status = Bytes(library->GetAllLibraryData().value(0));
        const UWORD program = UWORD((UBYTE(status[2]) << 8) | UBYTE(status[3]));
        Deliver(0, 0x7000, Manager().GetHandle(), M_ALL_SET_CURRENT_STORE, status);
        ASSERT_GT(TickUntilLoaded(), 0) << qPrintable(library->GetKey().mName);
        EXPECT_EQ(Manager().GetProgType(), eJVFXProgramType(program));
        cJVNetMessage loaded;
        Manager().CreateStatusMessage(loaded);
        EXPECT_EQ(Record(loaded).mData, status) << qPrintable(library->GetKey().mName);
        for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
        {
            const sJVFXParameterType& range = cFXProgramDefine::GetParameterType(eJVFXProgramType(program), slot);
            const UWORD value = Manager().GetStoredValue(slot);
            EXPECT_TRUE(value >= range.mMinimum && value <= range.mMaximum)
                << qPrintable(library->GetKey().mName) << " slot " << int(slot) << ": " << value;
        }
    }
}

// The starting values: a program's own value where its definition gives one, else its range's floor.
TEST_F(cFXFactoryLibraryTest, ALibrarysValuesAreItsProgramsStartingValuesWithinTheirRanges)
{
    const struct
    {
        const char* mLibrary;
        UBYTE mSlot;
        UWORD mValue;
    } cases[] = {
        {"Flanger", 2, 0x8040},          // "ModLFOSpeed", its definition's value
        {"Flanger", 5, 0x8100},          // "Mod Regen"
        {"Chorus", 11, 0x8070},          // "ModPredelay", held fixed by the program
        {"Phaser", 15, 0x9000},          // "PhasrOffSet"
        {"SMR", 0, 0x29AA},              // "LF Cut": no value given, its range's floor
        {"SMR", 22, 0x5800},             // a "Level"
        {"Stereo Tap Delay", 0, 0x0005}, // "Delay", plain milliseconds
        {"Empty Rack", 0, 0x0000},
    };
    const QList<cLibraryData*>& factory = Factory();
    for (const auto& c : cases)
    {
        const cLibraryData* library = mLibraries->GetLibraryData(sLibraryKey(c.mLibrary, FACTORY_LIBRARIES, TYPE_FX));
        ASSERT_NE(library, nullptr) << c.mLibrary;
        const QByteArray status = Bytes(library->GetAllLibraryData().value(0));
        const int at = sFXManagerStatus::kValuesOffset + 2 * c.mSlot;
        EXPECT_EQ((UBYTE(status[at]) << 8) | UBYTE(status[at + 1]), c.mValue) << c.mLibrary << " " << int(c.mSlot);
    }
    EXPECT_FALSE(factory.isEmpty());
}
} // namespace
