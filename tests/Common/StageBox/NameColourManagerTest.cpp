/*
 * Runs strip name and colour managers on storage files in a temporary folder and checks their
 * defaults, restarts, damaged blocks, setters, parameter messages, scene recall and scene update.
 * The fixture opens the storage and creates managers on it; closing both and opening them again
 * stands for a new run of the program. Tests act through a manager's methods or through delivered
 * messages, while recording objects subscribe to it and collect what it sends. Results are
 * compared as lists of names and colours, as the change flag and as exact message bytes. Managers
 * hold on to the storage, so they must go before it.
 */
#include "Common/StageBox/NameColourManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Given to the storage that maps and to the one that is meant to fail, so that those two cases
// differ in their path and not in their size.
constexpr qint64 kEngineStorageSize = 0x200000;

// A name as status and parameter messages carry it: 9 bytes, NUL padded.
QByteArray NameField(const std::string& name)
{
    // The field starts as all NULs and at most kNameMaximum bytes are copied over it, so a longer
    // name is cut and the last byte stays NUL. "Vox" becomes three letters and six NULs.
    QByteArray field(cNameColourManager::kNameFieldSize, '\0');
    memcpy(field.data(), name.data(), std::min<size_t>(name.size(), cNameColourManager::kNameMaximum));
    return field;
}

// Builds a status message: one version byte, then all the name fields, then one byte for each
// colour. Four strips give 1 + 4 * 9 + 4 = 41 bytes. The two lists are not checked against each
// other, so a caller must pass as many colours as names to get a valid message.
QByteArray Status(const std::vector<std::string>& names, const std::vector<UBYTE>& colours, UBYTE version = 1)
{
    QByteArray status(1, char(version));
    for (const std::string& name : names)
    {
        status += NameField(name);
    }
    for (UBYTE colour : colours)
    {
        status += char(colour);
    }
    return status;
}

// The bytes of a word in the machine's own order, which is how the guard tests look for a guard
// value in the storage file.
QByteArray WordBytes(UWORD value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Overwrites one byte in place. ReadWrite keeps the rest of the file, where opening it with
// WriteOnly alone would empty it first. Any step that fails gives false, which the tests assert on
// before they go on.
bool PatchFile(const QString& path, int offset, char byte)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(&byte, 1) == 1;
}

// A file that can't be opened reads as empty. A search in it then gives -1, which the callers
// catch with ASSERT_GE before they use the offset.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An engine's storage file in a temporary folder, and the managers on it.
class NameColourManagerTest : public cRegistryWithBuilderFixture
{
protected:
    // Several tests hold numbers that follow from this count. Names use methods 0x1000 to 0x1003
    // and colours 0x1004 to 0x1007, a status is 41 bytes long, and strip 4 is the first invalid
    // one. Changing the count means changing those literals too.
    static constexpr UBYTE kSmallCount = 4;

    void SetUp() override
    {
        // The base fixture comes up first and, in TearDown, goes down last, so the managers and
        // recording objects of a test exist only while its registry does.
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        OpenStorage();
    }
    void TearDown() override
    {
        CloseStorage();
        cRegistryWithBuilderFixture::TearDown();
    }

    QString StoragePath() const { return mFolder.filePath("NonVolatile/StageBoxNVRAM.bin"); }

    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), kEngineStorageSize, false, true);
        ASSERT_TRUE(mStorage->IsMapped());
    }
    // As the end of a run: the managers go, then their storage.
    void CloseStorage()
    {
        // The managers were given a reference to *mStorage, so they must be destroyed while it
        // still exists. Every reference or pointer that Create handed out is dangling after this
        // line.
        mManagers.clear();
        mStorage.reset();
    }
    // Uses the same file again, so what the managers stored is found by the next ones. In the
    // tests here the managers created afterwards are the first ones of the run before, in the same
    // order; no test covers another order.
    void Restart()
    {
        CloseStorage();
        OpenStorage();
    }

    // The returned reference stays valid while more managers are added, because the vector moves
    // the owning pointers and not the managers themselves. It ends with CloseStorage or with
    // clearing mManagers.
    cNameColourManager& Create(const sNameColourManagerDefinition& definition)
    {
        mManagers.push_back(std::make_unique<cNameColourManager>(definition.mName, definition.mNumberOfChannels,
                                                                 definition.mDefaultColour, kNameColourEmptyPrefix,
                                                                 *mStorage, kNameColourFirstNumber));
        return *mManagers.back();
    }
    // Every engine manager in the engine's order, the monitor strips named as its creator names them.
    std::vector<cNameColourManager*> CreateEngineManagers()
    {
        std::vector<cNameColourManager*> managers;
        for (const sNameColourManagerDefinition& definition : kEngineNameColourManagers)
        {
            managers.push_back(&Create(definition));
        }
        // Relies on the monitor strips being the last entry of the engine's table. A new entry
        // added after them would get the names "Wedge" and "IEM" instead.
        cNameColourManager& monitor = *managers.back();
        for (UBYTE channel = 0; channel < 2; ++channel)
        {
            monitor.SetChannelName(channel, kMonitorChannelNames[channel]);
        }
        return managers;
    }
    // Four strips, "1" to "4" in blue on fresh storage.
    cNameColourManager& CreateSmall() { return Create({"Test Name Colour Manager", kSmallCount, RGB_LED_BLUE}); }

    // Sends the tracking switch as a one-byte message from the registry. Switching it, on or off,
    // also clears the change marks, and several tests call this for that effect alone, to start
    // from a manager that is not dirty.
    static void SetTracking(const cNetObject& manager, bool on)
    {
        Deliver(kLocalConnection, kRegistryHandle, manager.GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES,
                Bytes({on ? 1 : 0}));
    }

    // Copies each name into a string of its own, so the list is a snapshot that later changes to
    // the manager don't touch.
    static std::vector<std::string> Names(const cNameColourManager& manager)
    {
        std::vector<std::string> names;
        for (UBYTE channel = 0; channel < manager.GetNumberOfChannels(); ++channel)
        {
            names.emplace_back(manager.GetChannelName(channel));
        }
        return names;
    }
    static std::vector<UBYTE> Colours(const cNameColourManager& manager)
    {
        std::vector<UBYTE> colours;
        for (UBYTE channel = 0; channel < manager.GetNumberOfChannels(); ++channel)
        {
            colours.push_back(manager.GetChannelColour(channel));
        }
        return colours;
    }

    // The order of these three matters when the fixture is destroyed: members go in reverse, so
    // managers go before their storage, and the storage before the folder that holds its file.
    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::vector<std::unique_ptr<cNameColourManager>> mManagers;
};

// The default names of a strip type: a count of 4 gives "1", "2", "3", "4", so strip 0 is called
// "1".
std::vector<std::string> NumberedNames(int count)
{
    std::vector<std::string> names;
    for (int number = 1; number <= count; ++number)
    {
        names.push_back(std::to_string(number));
    }
    return names;
}

// ---------------------------------------------------------------------------
// Defaults of every strip type

struct sStripTypeCase
{
    // The label becomes part of the test's name, so it must be unique within its list and hold
    // just letters, digits or underscores. The count and colour are written out here rather than
    // taken from the definition, so a wrong edit of the engine's table shows up as a failure.
    const char* mLabel;
    const char* mName;
    UBYTE mCount;
    eRGBLEDColours mColour;
};

// GoogleTest finds this by the type of its argument, so it must stay in the same namespace as the
// struct. Without it a failure would print the bytes of the struct instead of the label.
void PrintTo(const sStripTypeCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class NameColourDefaultsTest : public NameColourManagerTest, public ::testing::WithParamInterface<sStripTypeCase>
{
};

// Looks a definition up by its full name. The loop variable is a reference, so the address
// returned is that of the table's own entry and stays valid after the return. An unknown name
// gives nullptr.
const sNameColourManagerDefinition* FindDefinition(const std::string& name)
{
    for (const sNameColourManagerDefinition& definition : kEngineNameColourManagers)
    {
        if (name == definition.mName)
        {
            return &definition;
        }
    }
    // The MIDI strips have a definition of their own outside the engine's table, so the loop above
    // can't find them.
    return name == kMidiStripNameColourManager.mName ? &kMidiStripNameColourManager : nullptr;
}
} // namespace

TEST_P(NameColourDefaultsTest, FreshStorageGivesNumberedNamesInTheDefaultColour)
{
    const sStripTypeCase& strip = GetParam();
    const sNameColourManagerDefinition* definition = FindDefinition(strip.mName);
    ASSERT_NE(nullptr, definition);
    EXPECT_EQ(strip.mCount, definition->mNumberOfChannels);
    EXPECT_EQ(strip.mColour, definition->mDefaultColour);

    cNameColourManager& manager = Create(*definition);
    EXPECT_STREQ(strip.mName, manager.GetName());
    // Each strip has two parameters, a name and a colour, with the colour methods following all
    // the name methods. For 96 inputs that is 192 parameters, a first colour method of 0x1060 and
    // a status of 96 * 10 + 1 = 961 bytes.
    EXPECT_EQ(2 * strip.mCount, manager.GetNumberOfParameters());
    EXPECT_EQ(0x1000 + strip.mCount, manager.GetColourMethod(0));
    EXPECT_EQ(strip.mCount * 10 + 1, manager.GetStatusLength());
    EXPECT_EQ(NumberedNames(strip.mCount), Names(manager));
    EXPECT_EQ(std::vector<UBYTE>(strip.mCount, strip.mColour), Colours(manager));
    // Filling fresh storage with defaults does not count as a change.
    EXPECT_FALSE(manager.GetDirty());
    EXPECT_FALSE(manager.GetTrackingChanges());
}

// The first thirteen cases stand in the order of the engine's table, whose entries other tests
// pick by index: 0 is the inputs, 3 the mono auxes, 7 the mains, 11 the DCAs and 12 the monitors.
// The last case is the MIDI strips, which are not in that table.
INSTANTIATE_TEST_SUITE_P(
    StripTypes, NameColourDefaultsTest,
    ::testing::Values(sStripTypeCase{"Input", "Input Channel Name Colour Manager", 96, RGB_LED_GREEN},
                      sStripTypeCase{"MonoGroup", "Mono Group Channel Name Colour Manager", 56, RGB_LED_BLUE},
                      sStripTypeCase{"StereoGroup", "Stereo Group Channel Name Colour Manager", 28, RGB_LED_BLUE},
                      sStripTypeCase{"MonoAux", "Mono Aux Channel Name Colour Manager", 56, RGB_LED_CYAN},
                      sStripTypeCase{"StereoAux", "Stereo Aux Channel Name Colour Manager", 28, RGB_LED_CYAN},
                      sStripTypeCase{"MonoFXSend", "Mono FX Send Channel Name Colour Manager", 16, RGB_LED_CYAN},
                      sStripTypeCase{"StereoFXSend", "Stereo FX Send Channel Name Colour Manager", 16, RGB_LED_CYAN},
                      sStripTypeCase{"Main", "Main Channel Name Colour Manager", 6, RGB_LED_YELLOW},
                      sStripTypeCase{"MonoMatrix", "Mono Matrix Channel Name Colour Manager", 56, RGB_LED_MAGENTA},
                      sStripTypeCase{"StereoMatrix", "Stereo Matrix Channel Name Colour Manager", 28,
                                     RGB_LED_MAGENTA},
                      sStripTypeCase{"FXReturn", "FX Return Channel Name Colour Manager", 16, RGB_LED_GREEN},
                      sStripTypeCase{"DCA", "DCA Channel Name Colour Manager", 16, RGB_LED_RED},
                      sStripTypeCase{"Monitor", "Monitor Channel Name Colour Manager", 2, RGB_LED_RED},
                      sStripTypeCase{"MIDIStrip", "MIDI Strip Name Colour Manager", 32, RGB_LED_WHITE}),
    [](const ::testing::TestParamInfo<sStripTypeCase>& info) { return std::string(info.param.mLabel); });

// The monitors are the exception to the numbered defaults: their names come from
// CreateEngineManagers, while their colour is still the default of their definition.
TEST_F(NameColourManagerTest, FreshEngineStorageGivesInputsOneToNinetySixAndMonitorsWedgeAndIEM)
{
    const std::vector<cNameColourManager*> managers = CreateEngineManagers();

    EXPECT_EQ(NumberedNames(96), Names(*managers.front()));
    EXPECT_EQ(std::vector<UBYTE>(96, RGB_LED_GREEN), Colours(*managers.front()));
    EXPECT_EQ((std::vector<std::string>{"Wedge", "IEM"}), Names(*managers.back()));
    EXPECT_EQ((std::vector<UBYTE>{RGB_LED_RED, RGB_LED_RED}), Colours(*managers.back()));
}

// ---------------------------------------------------------------------------
// Storage across restarts

TEST_F(NameColourManagerTest, RestartKeepsWhatEachManagerStoredAndForgetsFiltersAndChangeMarks)
{
    {
        // The inner block ends the life of these pointers and of the console before Restart
        // destroys the managers, so nothing from the first run can be used in the second.
        std::vector<cNameColourManager*> managers = CreateEngineManagers();
        cRecordingObject console("Console");
        // Through a parameter message, as the touch screen sets them, and through the setters.
        Deliver(kLocalConnection, console.GetHandle(), managers[0]->GetHandle(), managers[0]->GetNameMethod(95),
                NameField("Vox"));
        Deliver(kLocalConnection, console.GetHandle(), managers[0]->GetHandle(), managers[0]->GetColourMethod(95),
                Bytes({RGB_LED_WHITE}));
        managers[7]->SetChannelName(0, "Main LR");
        managers[11]->SetChannelColour(15, RGB_LED_YELLOW);
        managers[12]->SetChannelName(1, "Ears");
        // The filters and tracking are set on a manager whose names and colours stay at their
        // defaults, so the checks after the restart see them apart from stored strip data.
        managers[3]->SetChannelRecallFilter(2, true);
        managers[3]->SetSceneUpdateFilter(2, true);
        SetTracking(*managers[3], true);
        // Without a change mark in the first run, finding none after the restart would prove
        // nothing.
        ASSERT_TRUE(managers[0]->GetDirty());
    }

    Restart();
    // Creates the managers directly and not through CreateEngineManagers, which would set the
    // monitor names again: "Ears" would turn back into "IEM" and mark that manager as changed.
    std::vector<cNameColourManager*> managers;
    for (const sNameColourManagerDefinition& definition : kEngineNameColourManagers)
    {
        managers.push_back(&Create(definition));
    }

    std::vector<std::string> inputNames = NumberedNames(96);
    inputNames[95] = "Vox";
    std::vector<UBYTE> inputColours(96, RGB_LED_GREEN);
    inputColours[95] = RGB_LED_WHITE;
    EXPECT_EQ(inputNames, Names(*managers[0]));
    EXPECT_EQ(inputColours, Colours(*managers[0]));
    EXPECT_STREQ("Main LR", managers[7]->GetChannelName(0));
    // The neighbours of changed strips are checked too, here and for DCA strip 14, so a value
    // stored at the wrong strip would be noticed.
    EXPECT_STREQ("2", managers[7]->GetChannelName(1));
    EXPECT_EQ(RGB_LED_YELLOW, managers[11]->GetChannelColour(15));
    EXPECT_EQ(RGB_LED_RED, managers[11]->GetChannelColour(14));
    // The monitor names stored before, not made again.
    EXPECT_EQ((std::vector<std::string>{"Wedge", "Ears"}), Names(*managers[12]));
    EXPECT_EQ(NumberedNames(56), Names(*managers[3]));

    for (cNameColourManager* manager : managers)
    {
        EXPECT_FALSE(manager->GetDirty()) << manager->GetName();
        EXPECT_FALSE(manager->GetTrackingChanges()) << manager->GetName();
    }
    // The first argument picks the filter: false is the recall filter and true the scene update
    // filter. Both were set for strip 2 in the first run.
    EXPECT_FALSE(managers[3]->GetChannelNameFilter(false, 2));
    EXPECT_FALSE(managers[3]->GetChannelNameFilter(true, 2));
}

namespace
{
// Damage to either guard of the first manager's block, found in the file by its value.
struct sGuardCase
{
    // Names the guard in the test's name; the value beside it is what the test searches the file
    // for.
    const char* mLabel;
    UWORD mGuard;
};

void PrintTo(const sGuardCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class NameColourGuardTest : public NameColourManagerTest, public ::testing::WithParamInterface<sGuardCase>
{
};
} // namespace

// Each case spoils one guard of the inputs' block between two runs. The inputs must then fall back
// to their defaults in full, even though the stored names themselves were not touched, while the
// DCA names stay as stored.
TEST_P(NameColourGuardTest, DamagedGuardGivesDefaultsAndLeavesTheNextManagerItsOwn)
{
    {
        cNameColourManager& inputs = Create(kEngineNameColourManagers[0]);
        cNameColourManager& dcas = Create(kEngineNameColourManagers[11]);
        inputs.SetChannelName(0, "Kick");
        inputs.SetChannelColour(0, RGB_LED_RED);
        dcas.SetChannelName(3, "Drums");
    }
    // The managers and the mapping are gone before the file is read and patched, so the damage is
    // done to what the first run left behind and is first seen by the managers of the next run.
    CloseStorage();
    // Takes the first match in the file, which is why the inputs are created before the DCAs. The
    // byte 0x55 written over it has to differ from the guard's first byte in memory, or the patch
    // would change nothing.
    const int at = ReadFile(StoragePath()).indexOf(WordBytes(GetParam().mGuard));
    ASSERT_GE(at, 0);
    ASSERT_TRUE(PatchFile(StoragePath(), at, 0x55));

    OpenStorage();
    cNameColourManager& inputs = Create(kEngineNameColourManagers[0]);
    cNameColourManager& dcas = Create(kEngineNameColourManagers[11]);

    EXPECT_EQ(NumberedNames(96), Names(inputs));
    EXPECT_EQ(std::vector<UBYTE>(96, RGB_LED_GREEN), Colours(inputs));
    EXPECT_STREQ("Drums", dcas.GetChannelName(3));

    // The defaults were stored with both guards: the next run finds them intact.
    inputs.SetChannelName(0, "Snare");
    // Had the defaults been stored without a valid guard, this run would reject the block again
    // and the first strip would read "1" instead of "Snare".
    Restart();
    // Creates a new manager here because the references above ended with the restart.
    EXPECT_STREQ("Snare", Create(kEngineNameColourManagers[0]).GetChannelName(0));
}

INSTANTIATE_TEST_SUITE_P(Guards, NameColourGuardTest,
                         ::testing::Values(sGuardCase{"Start", cNameColourManager::kStartSentinel},
                                           sGuardCase{"End", cNameColourManager::kEndSentinel}),
                         [](const ::testing::TestParamInfo<sGuardCase>& info) { return std::string(info.param.mLabel); });

// A name field relies on its ninth byte being NUL. This test overwrites that byte in the file and
// expects the next run to end the name after eight characters anyway, with the name of the next
// strip unharmed.
TEST_F(NameColourManagerTest, StoredNameThatLostItsNulReadsAsItsFirstEightCharacters)
{
    {
        cNameColourManager& manager = CreateSmall();
        manager.SetChannelName(0, "ABCDEFGH");
        manager.SetChannelName(1, "Snare");
    }
    CloseStorage();
    // The length is given because the search must include the NUL: a QByteArray made from the bare
    // literal would stop at the eight letters. The terminator is then at offset 8 from the match,
    // where the patch puts an "X".
    const int at = ReadFile(StoragePath()).indexOf(QByteArray("ABCDEFGH\0", 9));
    ASSERT_GE(at, 0);
    ASSERT_TRUE(PatchFile(StoragePath(), at + 8, 'X'));

    OpenStorage();
    cNameColourManager& manager = CreateSmall();
    EXPECT_STREQ("ABCDEFGH", manager.GetChannelName(0));
    EXPECT_STREQ("Snare", manager.GetChannelName(1));
}

// Without a mapped file a manager still works from its defaults and accepts changes, but a second
// manager of the same definition starts from the defaults again, since the first had nowhere to
// keep "Drums".
TEST_F(NameColourManagerTest, StorageThatCannotBeMappedLeavesDefaultsThatWorkButAreNotKept)
{
    // The storage opened by SetUp goes first, and with no managers left mStorage can be replaced
    // below.
    CloseStorage();
    // A folder where the file should be: the storage has no area.
    const QString path = mFolder.filePath("Taken");
    ASSERT_TRUE(QDir().mkpath(path));
    const std::string errors = CaptureErrors([&] {
        mStorage = std::make_unique<cNonVolatileStorageManager>(path, kEngineStorageSize, false, true);
        // A failed ASSERT returns from the lambda and not from the test, so the check on the
        // captured errors after it still runs.
        ASSERT_FALSE(mStorage->IsMapped());
        cNameColourManager& manager = Create(kEngineNameColourManagers[11]);
        EXPECT_EQ(NumberedNames(16), Names(manager));
        EXPECT_EQ(std::vector<UBYTE>(16, RGB_LED_RED), Colours(manager));
        EXPECT_TRUE(manager.SetChannelName(0, "Drums"));
        EXPECT_STREQ("Drums", manager.GetChannelName(0));
        // The first manager is destroyed before the second is made, as at the end of a run; the
        // reference to it must not be used after this.
        mManagers.clear();
        cNameColourManager& again = Create(kEngineNameColourManagers[11]);
        EXPECT_STREQ("1", again.GetChannelName(0));
    });
    EXPECT_TRUE(Contains(errors, "Could not create SRAM File")) << errors;
}

// ---------------------------------------------------------------------------
// Setters

namespace
{
struct sNameCase
{
    const char* mLabel;
    // The name the strip holds before the call. It is put there with StoreChannelName, which tells
    // nobody.
    const char* mBefore;
    const char* mGiven;
    const char* mStored;
    bool mChanged;
};

void PrintTo(const sNameCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class NameColourSetNameTest : public NameColourManagerTest, public ::testing::WithParamInterface<sNameCase>
{
};
} // namespace

// Checks that the new name is cut before it is compared with the stored one. "ABCDEFGHXYZ" over
// "ABCDEFGH" is therefore no change: no mark is set and no message sent.
TEST_P(NameColourSetNameTest, SetChannelNameKeepsEightCharactersAndTellsOnlyAChange)
{
    const sNameCase& name = GetParam();
    cNameColourManager& manager = CreateSmall();
    manager.StoreChannelName(2, name.mBefore);
    // Storing the starting name may have set a change mark. Switching tracking clears it, so
    // GetDirty below answers for SetChannelName alone.
    SetTracking(manager, false);
    cRecordingObject subscriber("Subscriber");
    // The subscriber asks to be called on its own method 0x1000, which is why the message arrives
    // with that number and not with the manager's own method for the name of strip 2, 0x1002.
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1000, manager.GetNameMethod(2));

    // True means that the strip number was valid, not that something changed, so this holds for
    // the cases without a change as well.
    EXPECT_TRUE(manager.SetChannelName(2, name.mGiven));
    // The setter's messages have to be delivered before the subscriber's list is read, or the
    // cases that expect silence would pass without proof.
    DeliverAll();

    EXPECT_STREQ(name.mStored, manager.GetChannelName(2));
    EXPECT_EQ(name.mChanged, manager.GetDirty());
    const std::vector<sReceivedMessage> heard = Parameters(subscriber);
    ASSERT_EQ(name.mChanged ? 1u : 0u, heard.size());
    if (name.mChanged)
    {
        EXPECT_EQ(0x1000, heard[0].mMethod);
        EXPECT_EQ(manager.GetHandle(), heard[0].mSource);
        EXPECT_EQ(NameField(name.mStored), heard[0].mData);
    }
}

// An empty name is kept as empty and is not replaced by the strip's number, so clearing "Vox" is a
// change like any other.
INSTANTIATE_TEST_SUITE_P(
    Names, NameColourSetNameTest,
    ::testing::Values(sNameCase{"TwelveCharactersAreCutToEight", "3", "ABCDEFGHIJKL", "ABCDEFGH", true},
                      sNameCase{"ShortNameIsPadded", "3", "Vox", "Vox", true},
                      sNameCase{"SameFirstEightDoNothing", "ABCDEFGH", "ABCDEFGHXYZ", "ABCDEFGH", false},
                      sNameCase{"SameNameDoesNothing", "Vox", "Vox", "Vox", false},
                      sNameCase{"EmptyNameIsAChange", "Vox", "", "", true}),
    [](const ::testing::TestParamInfo<sNameCase>& info) { return std::string(info.param.mLabel); });

TEST_F(NameColourManagerTest, SetChannelColourTellsOnlyAChange)
{
    cNameColourManager& manager = CreateSmall();
    cRecordingObject subscriber("Subscriber");
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1001, manager.GetColourMethod(1));

    // Blue is the default colour of these strips, so this call sets what is already there. Only
    // the magenta below is a change.
    manager.SetChannelColour(1, RGB_LED_BLUE);
    DeliverAll();
    EXPECT_TRUE(Parameters(subscriber).empty());
    EXPECT_FALSE(manager.GetDirty());

    manager.SetChannelColour(1, RGB_LED_MAGENTA);
    DeliverAll();
    EXPECT_EQ(RGB_LED_MAGENTA, manager.GetChannelColour(1));
    EXPECT_TRUE(manager.GetDirty());
    const std::vector<sReceivedMessage> heard = Parameters(subscriber);
    ASSERT_EQ(1u, heard.size());
    EXPECT_EQ(0x1001, heard[0].mMethod);
    EXPECT_EQ(Bytes({RGB_LED_MAGENTA}), heard[0].mData);
}

// Storing and informing are separate steps that the plain setter does in one. A caller that stores
// must inform afterwards, or subscribers keep showing the old value. What is sent is read back
// from the manager, so "Overheads" goes out as "Overhead".
TEST_F(NameColourManagerTest, StoreMarksChangedSilentlyAndInformSendsTheStoredValue)
{
    cNameColourManager& manager = CreateSmall();
    cRecordingObject subscriber("Subscriber");
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1000, manager.GetNameMethod(0));
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1001, manager.GetColourMethod(0));

    manager.StoreChannelName(0, "Overheads");
    manager.StoreChannelColour(0, RGB_LED_CYAN);
    DeliverAll();
    EXPECT_TRUE(Parameters(subscriber).empty());
    EXPECT_TRUE(manager.GetDirty());
    EXPECT_STREQ("Overhead", manager.GetChannelName(0));

    manager.InformOtherObjectsOfNewName(0);
    manager.InformOtherObjectsOfNewColour(0);
    DeliverAll();
    const std::vector<sReceivedMessage> heard = Parameters(subscriber);
    ASSERT_EQ(2u, heard.size());
    EXPECT_EQ(NameField("Overhead"), heard[0].mData);
    EXPECT_EQ(Bytes({RGB_LED_CYAN}), heard[1].mData);
}

// Valid strips are 0 to 3. The test tries 4, the first one beyond, and 255, the highest value a
// strip number can have.
TEST_F(NameColourManagerTest, StripNumberBeyondTheCountIsRefusedAndChangesNothing)
{
    cNameColourManager& manager = CreateSmall();
    const std::string errors = CaptureErrors([&] {
        EXPECT_FALSE(manager.SetChannelName(kSmallCount, "Bad"));
        EXPECT_FALSE(manager.SetChannelColour(kSmallCount, RGB_LED_RED));
        EXPECT_FALSE(manager.StoreChannelName(255, "Bad"));
        // The getters answer a bad number with an empty string and the colour off, and not with a
        // null pointer, so a caller can use the result directly.
        EXPECT_STREQ("", manager.GetChannelName(kSmallCount));
        EXPECT_EQ(RGB_LED_OFF, manager.GetChannelColour(kSmallCount));
    });
    EXPECT_TRUE(Contains(errors, "Invalid Channel Number 4")) << errors;
    EXPECT_TRUE(Contains(errors, "Invalid Channel Number 255")) << errors;
    EXPECT_EQ(NumberedNames(kSmallCount), Names(manager));
    EXPECT_FALSE(manager.GetDirty());
}

TEST_F(NameColourManagerTest, ResetGivesEveryStripItsDefaultWithoutInforming)
{
    cNameColourManager& manager = CreateSmall();
    // These changes come before the subscriptions, so their messages are not among those the
    // subscriber could hear. They also give Reset something to overwrite.
    manager.SetChannelName(0, "Kick");
    manager.SetChannelColour(3, RGB_LED_WHITE);
    cRecordingObject subscriber("Subscriber");
    for (UBYTE channel = 0; channel < kSmallCount; ++channel)
    {
        Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1000, manager.GetNameMethod(channel));
        Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1001, manager.GetColourMethod(channel));
    }

    // The number after the prefix rises by one with each strip, starting from the given one. 99
    // makes the run pass from two digits to three, with "Aux102" still fitting in eight
    // characters.
    manager.Reset(RGB_LED_YELLOW, "Aux", 99);
    DeliverAll();

    EXPECT_EQ((std::vector<std::string>{"Aux99", "Aux100", "Aux101", "Aux102"}), Names(manager));
    EXPECT_EQ(std::vector<UBYTE>(kSmallCount, RGB_LED_YELLOW), Colours(manager));
    EXPECT_TRUE(Parameters(subscriber).empty());

    // A long prefix leaves room for no number: names keep 8 characters.
    manager.Reset(RGB_LED_OFF, "Channel ", 1);
    EXPECT_STREQ("Channel ", manager.GetChannelName(0));
}

// ---------------------------------------------------------------------------
// Parameter messages

TEST_F(NameColourManagerTest, ParameterMessagesAreKeptAndPassedOnToEveryoneButTheSender)
{
    cNameColourManager& manager = CreateSmall();
    cRecordingObject sender("Touch Screen Names");
    cRecordingObject other("Surface Names");
    for (const cRecordingObject* subscriber : {&sender, &other})
    {
        Subscribe(manager, kLocalConnection, subscriber->GetHandle(), 0x1003, manager.GetNameMethod(3));
        Subscribe(manager, kLocalConnection, subscriber->GetHandle(), 0x1007, manager.GetColourMethod(3));
    }

    Deliver(kLocalConnection, sender.GetHandle(), manager.GetHandle(), manager.GetNameMethod(3),
            QByteArray("Lead Vocal\0", 11));
    Deliver(kLocalConnection, sender.GetHandle(), manager.GetHandle(), manager.GetColourMethod(3),
            Bytes({RGB_LED_MAGENTA}));
    // No comparison first: the same name again is passed on again.
    Deliver(kLocalConnection, sender.GetHandle(), manager.GetHandle(), manager.GetNameMethod(3),
            QByteArray("Lead Voc\0", 9));

    EXPECT_STREQ("Lead Voc", manager.GetChannelName(3));
    EXPECT_EQ(RGB_LED_MAGENTA, manager.GetChannelColour(3));
    EXPECT_TRUE(manager.GetDirty());
    EXPECT_TRUE(Parameters(sender).empty());
    const std::vector<sReceivedMessage> heard = Parameters(other);
    ASSERT_EQ(3u, heard.size());
    EXPECT_EQ((std::vector<UWORD>{0x1003, 0x1007, 0x1003}), Methods(heard));
    // Ten letters and a NUL were sent, but the name is passed on as it was stored: cut to "Lead
    // Voc" and padded to the full nine bytes.
    EXPECT_EQ(NameField("Lead Voc"), heard[0].mData);
    EXPECT_EQ(Bytes({RGB_LED_MAGENTA}), heard[1].mData);
    EXPECT_EQ(NameField("Lead Voc"), heard[2].mData);

    // With tracking on, the strip's change marks show on the update filters.
    SetTracking(manager, true);
    Deliver(kLocalConnection, sender.GetHandle(), manager.GetHandle(), manager.GetNameMethod(1), NameField("Bass"));
    // Names and colours are marked separately, so a new name on strip 1 leaves that strip's colour
    // filter off. The earlier changes to strip 3 were cleared by switching tracking on.
    EXPECT_TRUE(manager.GetChannelNameFilter(true, 1));
    EXPECT_FALSE(manager.GetChannelColourFilter(true, 1));
}

namespace
{
struct sEmptyParameterCase
{
    const char* mLabel;
    bool mColour;
};

void PrintTo(const sEmptyParameterCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class NameColourEmptyParameterTest : public NameColourManagerTest,
                                     public ::testing::WithParamInterface<sEmptyParameterCase>
{
};
} // namespace

// A parameter message without data must not be taken as an empty name or as colour 0. It is
// reported as too short, nothing is stored and nothing is passed on.
TEST_P(NameColourEmptyParameterTest, EmptyParameterMessageIsRefusedAndChangesNothing)
{
    cNameColourManager& manager = CreateSmall();
    cRecordingObject subscriber("Subscriber");
    const UWORD method = GetParam().mColour ? manager.GetColourMethod(2) : manager.GetNameMethod(2);
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1000, method);

    const std::string errors =
        CaptureErrors([&] { Deliver(kLocalConnection, kRegistryHandle, manager.GetHandle(), method); });

    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    EXPECT_EQ(NumberedNames(kSmallCount), Names(manager));
    EXPECT_EQ(std::vector<UBYTE>(kSmallCount, RGB_LED_BLUE), Colours(manager));
    EXPECT_FALSE(manager.GetDirty());
    EXPECT_TRUE(Parameters(subscriber).empty());
}

INSTANTIATE_TEST_SUITE_P(Parameters, NameColourEmptyParameterTest,
                         ::testing::Values(sEmptyParameterCase{"Name", false}, sEmptyParameterCase{"Colour", true}),
                         [](const ::testing::TestParamInfo<sEmptyParameterCase>& info)
                         { return std::string(info.param.mLabel); });

// The last argument of Subscribe asks for the present value at once. Without it, as in the other
// tests, a subscriber hears nothing until the next change or inform.
TEST_F(NameColourManagerTest, NewSubscriberIsSentThePresentNameOrColour)
{
    cNameColourManager& manager = CreateSmall();
    // Set before the subscriber exists, so the two messages counted below can only be the answers
    // to the new subscriptions.
    manager.SetChannelName(1, "Guitar");
    manager.SetChannelColour(1, RGB_LED_CYAN);
    cRecordingObject subscriber("Subscriber");

    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1010, manager.GetNameMethod(1), true);
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1011, manager.GetColourMethod(1), true);

    const std::vector<sReceivedMessage> heard = Parameters(subscriber);
    ASSERT_EQ(2u, heard.size());
    EXPECT_EQ(0x1010, heard[0].mMethod);
    EXPECT_EQ(NameField("Guitar"), heard[0].mData);
    EXPECT_EQ(0x1011, heard[1].mMethod);
    EXPECT_EQ(Bytes({RGB_LED_CYAN}), heard[1].mData);
}

TEST_F(NameColourManagerTest, NewSubscriberOfAnotherMethodIsSentNothing)
{
    cNameColourManager& manager = CreateSmall();
    cRecordingObject subscriber("Subscriber");

    // With four strips the last valid method is 0x1007, the colour of strip 3. 0x1008 is the first
    // one past it, and 0x100 lies below the first name method.
    for (UWORD method : {UWORD(0x1000 + 2 * kSmallCount), UWORD(0x100)})
    {
        const std::string errors = CaptureErrors(
            [&] { manager.UpdateNewObject(kLocalConnection, subscriber.GetHandle(), 0x1000, method); });
        EXPECT_TRUE(Contains(errors, "Method undefined at this level")) << errors;
    }
    DeliverAll();
    // Looks at everything received and not just at parameter messages, so a reply of any other
    // kind would fail the test too.
    EXPECT_TRUE(subscriber.mReceived.empty());
}

// ---------------------------------------------------------------------------
// Status, scene recall and scene update

namespace
{
// The last reply that the requester received.
const sReceivedMessage* LastReply(const cRecordingObject& requester)
{
    for (auto it = requester.mReceived.rbegin(); it != requester.mReceived.rend(); ++it)
    {
        if (it->mMethod == M_REPLY_OK || it->mMethod == M_REPLY_FAIL)
        {
            return &*it;
        }
    }
    return nullptr;
}
} // namespace

TEST_F(NameColourManagerTest, StatusReplyCarriesVersionPaddedNamesAndColours)
{
    cNameColourManager& manager = CreateSmall();
    // A shorter name over a longer one leaves nothing of the old in the reply.
    manager.SetChannelName(0, "Overhead");
    // The rest of the field must be cleared when a shorter name is stored. If "OH" and its NUL
    // were merely written over "Overhead", the reply would still carry the letters "rhead" behind
    // them.
    manager.SetChannelName(0, "OH");
    manager.SetChannelColour(2, RGB_LED_RED);
    cRecordingObject requester("Scene Manager");

    Deliver(kLocalConnection, requester.GetHandle(), manager.GetHandle(), M_ALL_GET_CURRENT_STORE);

    const sReceivedMessage* reply = LastReply(requester);
    ASSERT_NE(nullptr, reply);
    EXPECT_EQ(M_REPLY_OK, reply->mMethod);
    EXPECT_EQ(manager.GetHandle(), reply->mSource);
    // The whole message is compared, 41 bytes with the padding included, so the layout of names
    // before colours is checked along with the values.
    EXPECT_EQ(Status({"OH", "2", "3", "4"}, {RGB_LED_BLUE, RGB_LED_BLUE, RGB_LED_RED, RGB_LED_BLUE}), reply->mData);
}

namespace
{
struct sRecallCase
{
    const char* mLabel;
    UWORD mMethod;
    // Whether strip 1, the one with its recall filter set, should take its values from the scene.
    bool mFilteredStripRecalled;
};

void PrintTo(const sRecallCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class NameColourRecallTest : public NameColourManagerTest, public ::testing::WithParamInterface<sRecallCase>
{
};
} // namespace

TEST_P(NameColourRecallTest, RecallAppliesTheSceneAndTellsEachChangedStrip)
{
    const sRecallCase& recall = GetParam();
    cNameColourManager& manager = CreateSmall();
    manager.SetChannelRecallFilter(1, true);
    // Ignored: there is no strip 4.
    manager.SetChannelRecallFilter(kSmallCount, true);
    // Clears the change marks, so that GetDirty further down reports what the recall itself
    // changed.
    SetTracking(manager, false);
    cRecordingObject scenes("Scene Manager");
    cRecordingObject subscriber("Subscriber");
    for (UBYTE channel = 0; channel < kSmallCount; ++channel)
    {
        // Each subscription uses the manager's own method number as the subscriber's, so the
        // number of a message tells which strip it is about and whether it holds a name or a
        // colour.
        Subscribe(manager, kLocalConnection, subscriber.GetHandle(), manager.GetNameMethod(channel),
                  manager.GetNameMethod(channel));
        Subscribe(manager, kLocalConnection, subscriber.GetHandle(), manager.GetColourMethod(channel),
                  manager.GetColourMethod(channel));
    }

    // Strip 3 keeps its name and colour, so it is not told.
    Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), recall.mMethod,
            Status({"Kick", "Snare", "Hat Long", "4"}, {RGB_LED_RED, RGB_LED_GREEN, RGB_LED_WHITE, RGB_LED_BLUE}));

    const std::string second = recall.mFilteredStripRecalled ? "Snare" : "2";
    const UBYTE secondColour = recall.mFilteredStripRecalled ? RGB_LED_GREEN : RGB_LED_BLUE;
    EXPECT_EQ((std::vector<std::string>{"Kick", second, "Hat Long", "4"}), Names(manager));
    EXPECT_EQ((std::vector<UBYTE>{RGB_LED_RED, secondColour, RGB_LED_WHITE, RGB_LED_BLUE}), Colours(manager));
    EXPECT_TRUE(manager.GetDirty());

    // With strip 1 filtered, strips 0 and 2 change: 0x1000 and 0x1002 are their names, 0x1004 and
    // 0x1006 their colours. When strip 1 is recalled too, 0x1001 and 0x1005 join them. 0x1003 and
    // 0x1007 belong to the unchanged strip 3 and are in neither list.
    std::vector<UWORD> expected = {0x1000, 0x1002, 0x1004, 0x1006};
    if (recall.mFilteredStripRecalled)
    {
        expected = {0x1000, 0x1001, 0x1002, 0x1004, 0x1005, 0x1006};
    }
    const std::vector<sReceivedMessage> heard = Parameters(subscriber);
    EXPECT_EQ(expected, Methods(heard));
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(NameField("Kick"), heard[0].mData);
    // A recall is an answer to the scene manager, which stays untold.
    EXPECT_TRUE(Parameters(scenes).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Recalls, NameColourRecallTest,
    ::testing::Values(sRecallCase{"SetCurrentStoreIgnoresRecallFilters", M_ALL_SET_CURRENT_STORE, true},
                      sRecallCase{"IfNotSafedSkipsRecallFilteredStrips", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED,
                                  false}),
    [](const ::testing::TestParamInfo<sRecallCase>& info) { return std::string(info.param.mLabel); });

namespace
{
struct sBadStatusCase
{
    const char* mLabel;
    QByteArray mStatus;
    // Text that must appear in the captured errors, so a status refused for a different reason
    // still fails the test.
    const char* mError;
};

void PrintTo(const sBadStatusCase& testCase, std::ostream* out)
{
    *out << testCase.mLabel;
}

class NameColourBadStatusTest : public NameColourManagerTest, public ::testing::WithParamInterface<sBadStatusCase>
{
};
} // namespace

TEST_P(NameColourBadStatusTest, BadStatusIsReportedAndChangesNothing)
{
    const sBadStatusCase& bad = GetParam();
    cNameColourManager& manager = CreateSmall();
    cRecordingObject scenes("Scene Manager");
    cRecordingObject subscriber("Subscriber");
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1000, manager.GetNameMethod(0));

    // Both recall messages must check the status before they apply any of it. A refusal halfway
    // would leave some strips with new names, which the checks after the loop would show.
    for (UWORD method : {M_ALL_SET_CURRENT_STORE, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED})
    {
        const std::string errors = CaptureErrors(
            [&] { Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), method, bad.mStatus); });
        EXPECT_TRUE(Contains(errors, bad.mError)) << errors;
    }
    EXPECT_EQ(NumberedNames(kSmallCount), Names(manager));
    EXPECT_EQ(std::vector<UBYTE>(kSmallCount, RGB_LED_BLUE), Colours(manager));
    EXPECT_FALSE(manager.GetDirty());
    EXPECT_TRUE(Parameters(subscriber).empty());

    // Nor can a scene store be updated from it: answering with the present
    // names would overwrite the scene's own.
    const std::string errors = CaptureErrors([&] {
        Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE,
                bad.mStatus);
    });
    EXPECT_TRUE(Contains(errors, bad.mError)) << errors;
    const sReceivedMessage* reply = LastReply(scenes);
    ASSERT_NE(nullptr, reply);
    // The reply must be a fail without data, so the requester is answered but has nothing it could
    // store in the scene.
    EXPECT_EQ(M_REPLY_FAIL, reply->mMethod);
    EXPECT_TRUE(reply->mData.isEmpty());
}

// A complete status for four strips is 41 bytes, so keeping 40 drops just the last colour. The
// first case is complete but has version 2, where the valid messages in these tests carry 1.
INSTANTIATE_TEST_SUITE_P(
    Statuses, NameColourBadStatusTest,
    ::testing::Values(
        sBadStatusCase{"OtherVersion", Status({"A", "B", "C", "D"}, {1, 1, 1, 1}, 2),
                       "Bad version number in NameColourManager message, Version = 2"},
        sBadStatusCase{"OneByteShort", Status({"A", "B", "C", "D"}, {1, 1, 1, 1}).left(40), "Short message"},
        sBadStatusCase{"Empty", QByteArray(), "Short message"}),
    [](const ::testing::TestParamInfo<sBadStatusCase>& info) { return std::string(info.param.mLabel); });

// While tracking is on, the change marks decide what goes into a scene: marked values come from
// the live strips, and the rest stays as the scene sent it. With no marks there is nothing to
// update and the answer is a fail without data.
TEST_F(NameColourManagerTest, WhileTrackingUpdateAnswersFailUntilAStripChangesThenOnlyThatStripIsLive)
{
    cNameColourManager& manager = CreateSmall();
    cRecordingObject scenes("Scene Manager");
    cRecordingObject subscriber("Subscriber");
    Subscribe(manager, kLocalConnection, subscriber.GetHandle(), 0x1000, manager.GetNameMethod(0));
    // Changed before tracking is switched on, which clears its mark. That is why the updated scene
    // keeps "Kick" for strip 0 and does not take "Before".
    manager.SetChannelName(0, "Before");
    SetTracking(manager, true);
    ASSERT_FALSE(manager.GetDirty());
    const QByteArray scene =
        Status({"Kick", "Snare", "Hat", "Tom"}, {RGB_LED_RED, RGB_LED_RED, RGB_LED_RED, RGB_LED_RED});

    Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, scene);
    const sReceivedMessage* reply = LastReply(scenes);
    ASSERT_NE(nullptr, reply);
    EXPECT_EQ(M_REPLY_FAIL, reply->mMethod);
    EXPECT_TRUE(reply->mData.isEmpty());

    manager.SetChannelName(2, "Bass");
    // Drops the message about "Before", so the check for silence at the end covers the update
    // alone.
    subscriber.mReceived.clear();
    Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, scene);
    reply = LastReply(scenes);
    ASSERT_NE(nullptr, reply);
    EXPECT_EQ(M_REPLY_OK, reply->mMethod);
    // Just the name of strip 2 is taken from the live strip. Its colour stays the scene's red
    // although the live strip is blue, because the colour was not changed.
    EXPECT_EQ(Status({"Kick", "Snare", "Bass", "Tom"}, {RGB_LED_RED, RGB_LED_RED, RGB_LED_RED, RGB_LED_RED}),
              reply->mData);

    // The update works on a copy: the live strips stay and no one is told.
    EXPECT_EQ((std::vector<std::string>{"Before", "2", "Bass", "4"}), Names(manager));
    EXPECT_EQ(std::vector<UBYTE>(kSmallCount, RGB_LED_BLUE), Colours(manager));
    EXPECT_TRUE(Parameters(subscriber).empty());

    // Switching tracking again starts from no changes.
    SetTracking(manager, true);
    EXPECT_FALSE(manager.GetDirty());
    Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, scene);
    // Tracking was already on, yet sending the switch again cleared the mark of strip 2, so the
    // same request fails as it did at first.
    EXPECT_EQ(M_REPLY_FAIL, LastReply(scenes)->mMethod);
}

// With tracking off the update filters choose the strips instead of the change marks. A filtered
// strip gives both its name and its colour, so strip 1 puts "Live" and white into the scene.
TEST_F(NameColourManagerTest, WithoutTrackingUpdateKeepsThePresentValuesOfUpdateFilteredStrips)
{
    cNameColourManager& manager = CreateSmall();
    cRecordingObject scenes("Scene Manager");
    manager.SetChannelName(1, "Live");
    manager.SetChannelColour(1, RGB_LED_WHITE);
    manager.SetChannelName(3, "Changed");
    const QByteArray scene =
        Status({"Kick", "Snare", "Hat", "Tom"}, {RGB_LED_RED, RGB_LED_RED, RGB_LED_RED, RGB_LED_RED});

    manager.SetSceneUpdateFilter(1, true);
    // A strip number beyond the count is reported, and the filter of strip 1 set just before stays
    // in force, as the reply below shows.
    const std::string errors = CaptureErrors([&] { manager.SetSceneUpdateFilter(kSmallCount, true); });
    EXPECT_TRUE(Contains(errors, "Invalid Channel Number 4")) << errors;
    Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, scene);
    const sReceivedMessage* reply = LastReply(scenes);
    ASSERT_NE(nullptr, reply);
    EXPECT_EQ(M_REPLY_OK, reply->mMethod);
    // Strip 3 changed too, but without tracking only the update filters count.
    EXPECT_EQ(Status({"Kick", "Live", "Hat", "Tom"}, {RGB_LED_RED, RGB_LED_WHITE, RGB_LED_RED, RGB_LED_RED}),
              reply->mData);

    manager.ResetUpdateFilters();
    Deliver(kLocalConnection, scenes.GetHandle(), manager.GetHandle(), M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE, scene);
    // With no filter left the scene comes back byte for byte, and not as the empty fail that an
    // update without changes gets while tracking is on.
    EXPECT_EQ(scene, LastReply(scenes)->mData);
}

// Switching tracking clears the change marks, so the message's length has to be checked before
// anything is done. Otherwise an empty message would lose the mark of "Kick", and the next scene
// update would miss that change.
TEST_F(NameColourManagerTest, EmptyTrackingMessageIsRefusedAndKeepsTheChangeMarks)
{
    cNameColourManager& manager = CreateSmall();
    SetTracking(manager, true);
    manager.SetChannelName(0, "Kick");

    const std::string errors = CaptureErrors(
        [&] { Deliver(kLocalConnection, kRegistryHandle, manager.GetHandle(), M_CURRENT_STORE_TRACKING_CHANGES); });

    EXPECT_TRUE(Contains(errors, "Short message")) << errors;
    EXPECT_TRUE(manager.GetTrackingChanges());
    EXPECT_TRUE(manager.GetDirty());
}
