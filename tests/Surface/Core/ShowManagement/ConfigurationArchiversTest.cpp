// The configuration and file-copy components on real files: the mixer and
// input configurations and the MIDI channel kept from a stand-in stage-box
// discovery object (over a real registry and syscall thread, its
// identification object a probe that sees what a recall sends the engine),
// and the surface files copied into a show and handed to their managers.
#include "Surface/Core/ShowManagement/CustomMeteringArchiverRestorer.h"
#include "Surface/Core/ShowManagement/InputConfigurationArchiverRestorer.h"
#include "Surface/Core/ShowManagement/LibraryArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MIDISettingsArchiverRestorer.h"
#include "Surface/Core/ShowManagement/MixConfigurationArchiverRestorer.h"
#include "Surface/Core/ShowManagement/PreferencesArchiverRestorer.h"
#include "Surface/Core/ShowManagement/QuickNameArchiverRestorer.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"
#include "tests/Surface/Core/ShowManagement/ArchiverTestSupport.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <gtest/gtest.h>

#include <QTextStream>

using namespace nArchiverTest;

namespace
{
constexpr const char* kMixFile = "MixConfig/MixConfig.dat";
constexpr const char* kInputFile = "InputConfig/InputConfig.dat";
constexpr const char* kMIDIFile = "MIDI/MIDISettings.dat";
constexpr UWORD kSetInputConfiguration = cStageBoxDiscoveryObjectBase::COMMAND_SET_INPUT_CONFIGURATION;

// 4 mono and 2 stereo groups, 4 mono and 2 stereo FX sends, 8 mono and 2 stereo auxes, 3 mono and
// 1 stereo matrix, main mode 2, the flag set, one PAFL bus.
sMixerConfigurationSettings Example()
{
    sMixerConfigurationSettings c;
    c.mNumberOfMonoGroups = 4;
    c.mNumberOfStereoGroups = 2;
    c.mNumberOfMonoFXSends = 4;
    c.mNumberOfStereoFXSends = 2;
    c.mNumberOfMonoAuxes = 8;
    c.mNumberOfStereoAuxes = 2;
    c.mNumberOfMonoMatrices = 3;
    c.mNumberOfStereoMatrices = 1;
    c.mMainMixMode = nMixerConfig::eMainMixMode(2);
    c.mStereoLRChannels = true;
    c.mNumberOfPAFLs = 1;
    c.UpdateCache();
    return c;
}

// Example() as the file holds it: the version comes first and the sentinel 0x17 last, with the
// counts, the mode and the flag as single bytes between them, thirteen in all.
const QByteArray kExampleFile = Bytes({1, 4, 2, 4, 2, 8, 2, 1, 2, 1, 3, 1, 0x17});

class cConfigurationArchiverTest : public cArchiverFixture
{
protected:
    void SetUp() override
    {
        cArchiverFixture::SetUp();
        // Must follow the base SetUp: Discovery() waits until the object has found its
        // identification probe, which needs the registry and the running deliveries.
        mDiscovery = Discovery();
    }
    // As the engine reports a configuration to the discovery object.
    void EngineReports(UWORD parameter, const QByteArray& data)
    {
        // The parameter travels as the message's method and the probe is named as the source, so
        // the report seems to come from the identification object the discovery object has found.
        // The handles are read under the message-poll lock, and the flush lets the report arrive
        // before the test goes on.
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        Locked([&] {
            message.mConnectionId = kLocalConnection;
            message.mDestination = mDiscovery->GetHandle();
            message.mSource = mIdentification->GetHandle();
            message.mMethod = parameter;
        });
        SyscallSendMessage(message);
        ASSERT_TRUE(Flush());
    }
    void EngineReportsMixer(const sMixerConfigurationSettings& settings)
    {
        // Packing returns a flag word that belongs in byte 0, so it can only be written once the
        // packing is done.
        cJVNetMessage wire(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        const UWORD flag = settings.PackJVNetMessage(wire, 0);
        wire.SetDataBufferUBYTE(0, flag);
        EngineReports(cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER,
                      QByteArray(reinterpret_cast<const char*>(wire.GetDataBuffer()), wire.GetLength()));
    }
    // What a recall sent the engine as its input configuration.
    std::vector<QByteArray> InputConfigurationsSent()
    {
        EXPECT_TRUE(Flush());
        return mIdentification->Sent(kSetInputConfiguration);
    }
    template <typename tArchiver> void Recall(tArchiver& archiver)
    {
        // The restore runs under the message-poll lock, as on the syscall thread; the flush comes
        // after the lock is released, so that what the restore sent is delivered before the caller
        // looks.
        Locked([&] { archiver.Restore(QDir(ShowFolder()), 4); });
        ASSERT_TRUE(Flush());
    }
    template <typename tArchiver> void Store(tArchiver& archiver)
    {
        // The archiver must report completion as soon as Archive returns, before the file is known
        // to be on disk. Waiting for the disk is therefore a separate step, taken outside the
        // lock.
        Locked([&] {
            archiver.Archive(QDir(ShowFolder()));
            EXPECT_TRUE(archiver.GetArchiveComplete());
        });
        ASSERT_TRUE(ShowFilesWritten());
    }

    cStandInDiscovery* mDiscovery = nullptr;
};

// Builds the message a recall sends: 48 bytes, one a pair with 1 for stereo, then the flag as byte
// 48. Pairs({5}, 1) has 1 at bytes 5 and 48 and 0 elsewhere. An engine report has no flag byte, so
// the tests cut it with left(48). Pair numbers must lie in 0 to 47.
QByteArray Pairs(const std::vector<int>& stereo, UBYTE flag)
{
    QByteArray data(48, '\0');
    for (int pair : stereo)
    {
        data[pair] = 1;
    }
    return data + QByteArray(1, char(flag));
}

// ---------------------------------------------------------------- mixer configuration

TEST_F(cConfigurationArchiverTest, MixerConfigurationIsStoredInItsThirteenByteForm)
{
    // A configuration the engine cannot mix is refused when read back, so the example has to be
    // valid for the round trip to mean anything.
    ASSERT_TRUE(Example().IsValid());
    EngineReportsMixer(Example());
    cMixConfigurationArchiverRestorer archiver;
    Store(archiver);
    EXPECT_EQ(kExampleFile, ReadShowFile(kMixFile));
    sMixerConfigurationSettings read;
    EXPECT_TRUE(cMixConfigurationArchiverRestorer::ReadMixerConfigurationSettings(QDir(ShowFolder()), read));
    EXPECT_EQ(Example(), read);
}

struct sMixFileCase
{
    const char* mLabel;
    QByteArray mFile; // "-" for no file
    // What ReadMixerConfigurationSettings must return for this file; a wrong sentinel alone still
    // counts as usable.
    bool mUsable;
    // A part of the trace text that reading the file must leave.
    const char* mTrace;
};

// GoogleTest finds this overload by argument type and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const sMixFileCase& c, std::ostream* out)
{
    *out << c.mLabel;
}

// Each row but the first makes the file unusable. The sentinel is only warned about, and the trace
// gives it in decimal: 0x18 is 24. The empty file is expected to be reported by its version, while
// four bytes with a good version are reported by their length.
const sMixFileCase kMixFiles[] = {
    {"WrongSentinelKeepsTheValues", Bytes({1, 4, 2, 4, 2, 8, 2, 1, 2, 1, 3, 1, 0x18}), true,
     "Unexpected Mixer Configuration Data sentinel: 24"},
    {"VersionTwo", Bytes({2, 4, 2, 4, 2, 8, 2, 1, 2, 1, 3, 1, 0x17}), false,
     "Invalid Mixer Configuration Settings Version: 2"},
    {"Missing", "-", false, "Could not open mixer configuration file"},
    {"Empty", "", false, "Invalid Mixer Configuration Settings Version"},
    {"Short", Bytes({1, 4, 2, 4}), false, "Mixer configuration of 4 bytes, 13 expected"},
    {"MoreBusesThanTheEngineMixes", Bytes({1, 60, 2, 4, 2, 8, 2, 1, 2, 1, 3, 1, 0x17}), false,
     "not one the engine can mix"},
};

class cMixFileTest : public cConfigurationArchiverTest, public ::testing::WithParamInterface<sMixFileCase>
{
};

TEST_P(cMixFileTest, ABadFileKeepsTheEnginesConfiguration)
{
    const sMixFileCase& c = GetParam();
    EngineReportsMixer(Example());
    // Drops what the set-up and the report traced, so the text found below comes from reading the
    // file.
    mTraces.Take();
    if (c.mFile != "-")
    {
        // For "-" nothing is written, and the show folder itself does not exist either.
        WriteShowFile(kMixFile, c.mFile);
    }
    sMixerConfigurationSettings read;
    EXPECT_EQ(c.mUsable, cMixConfigurationArchiverRestorer::ReadMixerConfigurationSettings(QDir(ShowFolder()), read));
    // Whatever the file, what the manager sends is either the show's or the engine's own.
    sMixerConfigurationSettings sent;
    Locked([&] { sent = cMixConfigurationArchiverRestorer::ExtractMixerConfigurationSettings(QDir(ShowFolder())); });
    // One expectation serves both outcomes: the file with the wrong sentinel holds the same values
    // as Example(), and for the unusable files the result falls back to what the engine reported,
    // which is Example() too.
    EXPECT_EQ(Example(), sent);
    EXPECT_TRUE(Contains(mTraces.Take(), c.mTrace));
}

// The label becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, cMixFileTest, ::testing::ValuesIn(kMixFiles),
                         [](const ::testing::TestParamInfo<sMixFileCase>& info) { return info.param.mLabel; });

// ---------------------------------------------------------------- input configuration

TEST_F(cConfigurationArchiverTest, InputConfigurationIsStoredAsOneFlagALineAndSentBackMarkedAsARecall)
{
    // The first and the last pair are the stereo ones, so a list shifted or cut by one would show
    // in the file.
    EngineReports(cStageBoxDiscoveryObjectBase::INPUT_CONFIGURATION_PARAMETER, Pairs({0, 47}, 0).left(48));
    cInputConfigurationArchiverRestorer archiver;
    Store(archiver);
    // The first line is the version; the 48 flags follow, which makes 49 lines.
    QByteArray expected = "1\n";
    for (int pair = 0; pair < 48; ++pair)
    {
        expected += (pair == 0 || pair == 47) ? "1\n" : "0\n";
    }
    EXPECT_EQ(expected, ReadShowFile(kInputFile));

    QByteArray show = "1\n";
    for (int pair = 0; pair < 48; ++pair)
    {
        show += pair == 5 ? "1\n" : "0\n";
    }
    // Replaces the stored file with one that has only pair 5 stereo, so the message below must
    // come from the file and not from the reported pairs 0 and 47.
    WriteShowFile(kInputFile, show);
    Recall(archiver);
    // Comparing the whole list also proves that the recall sent exactly one message, with 1 as its
    // closing flag.
    EXPECT_EQ((std::vector<QByteArray>{Pairs({5}, 1)}), InputConfigurationsSent());
}

TEST_F(cConfigurationArchiverTest, AnInputConfigurationOfAnotherVersionSendsEveryPairMono)
{
    EngineReports(cStageBoxDiscoveryObjectBase::INPUT_CONFIGURATION_PARAMETER, Pairs({3}, 0).left(48));
    // Neither the three flags in this file nor the reported stereo pair 3 may reach the engine. An
    // unknown version sends 48 zeros with the recall flag, unlike a missing file, which sends the
    // current configuration.
    WriteShowFile(kInputFile, "2\n1\n1\n1\n");
    cInputConfigurationArchiverRestorer archiver;
    Recall(archiver);
    EXPECT_EQ((std::vector<QByteArray>{Pairs({}, 1)}), InputConfigurationsSent());
    EXPECT_TRUE(Contains(mTraces.Take(), "Invalid Version Number"));
}

// The recall waits for the engine's report of an input configuration; without a file it still comes.
TEST_F(cConfigurationArchiverTest, AShowWithoutAnInputConfigurationSendsTheCurrentOneAgain)
{
    EngineReports(cStageBoxDiscoveryObjectBase::INPUT_CONFIGURATION_PARAMETER, Pairs({3, 9}, 0).left(48));
    cInputConfigurationArchiverRestorer archiver;
    Recall(archiver);
    // Pairs 3 and 9 come back unchanged, but now with the recall flag, which the engine's own
    // report did not carry.
    EXPECT_EQ((std::vector<QByteArray>{Pairs({3, 9}, 1)}), InputConfigurationsSent());
}

// ---------------------------------------------------------------- MIDI

TEST_F(cConfigurationArchiverTest, MIDIChannelIsStoredAndOnlyVersionOneRestoresIt)
{
    Locked([&] { mDiscovery->SetMIDIChannelNumber(7); });
    cMIDISettingsArchiverRestorer archiver;
    Store(archiver);
    EXPECT_EQ(QByteArray("1\n7\n"), ReadShowFile(kMIDIFile));

    // The channel is kept as one byte: 261 is 256 + 5, so 5 is restored. That also differs from
    // the 7 set above, which shows that the recall took effect.
    WriteShowFile(kMIDIFile, "1\n261\n");
    Recall(archiver);
    Locked([&] { EXPECT_EQ(5, mDiscovery->GetMIDIChannelNumber()); });

    mTraces.Take();
    // Another version leaves channel 5 in place and traces nothing, whereas the missing file
    // further down is traced.
    WriteShowFile(kMIDIFile, "2\n9\n");
    Recall(archiver);
    Locked([&] { EXPECT_EQ(5, mDiscovery->GetMIDIChannelNumber()); });
    EXPECT_EQ(std::string(), mTraces.Take());

    ASSERT_TRUE(QFile::remove(ShowFolder() + "/" + kMIDIFile));
    Recall(archiver);
    EXPECT_TRUE(Contains(mTraces.Take(), "Could not open file"));
}

// ---------------------------------------------------------------- file copies

class cFileCopyArchiverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        // Only the live folder is made here; the show folder comes into being when something is
        // written to it.
        ASSERT_TRUE(QDir().mkpath(Live()));
        cEventLoggerInterface::SetInstance(&mTraces);
    }
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }
    QString Live() const { return mFolder.filePath("Live"); }
    QString Show() const { return mFolder.filePath("Show"); }
    void WriteLive(const QString& name, const QByteArray& contents) const
    {
        QFile file(Live() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    QByteArray ReadShow(const QString& relative) const
    {
        QFile file(Show() + "/" + relative);
        // The marker keeps a missing file apart from an empty one, which would read as an empty
        // array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir mFolder;
    cTraceRecorder mTraces;
};

TEST_F(cFileCopyArchiverTest, LibraryIsCopiedByteForByteAndHandedOpenToItsManager)
{
    WriteLive("Library.dat", "libraries\r\nbytes\0as they are");
    QByteArray handed;
    cLibraryArchiverRestorer archiver([&](QIODevice& file) { handed = file.readAll(); }, Live() + "/Library.dat");
    archiver.Archive(QDir(Show()));
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_EQ(QByteArray("libraries\r\nbytes\0as they are"), ReadShow("Libraries/Library.dat"));
    archiver.Restore(QDir(Show()), 4);
    // The copy in the show keeps "\r\n", but the manager reads "\n": the line endings are
    // translated on reading, as Qt does for a device opened in text mode.
    EXPECT_EQ(QByteArray("libraries\nbytes\0as they are"), handed);

    // A copy never replaces what the show folder already holds.
    WriteLive("Library.dat", "newer");
    archiver.Archive(QDir(Show()));
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_EQ(QByteArray("libraries\r\nbytes\0as they are"), ReadShow("Libraries/Library.dat"));
}

// The disk held while the copies wait their turn, and the live files rewritten meanwhile, as their
// managers rewrite them in place: the show keeps what the files held when it was stored.
TEST_F(cFileCopyArchiverTest, ACopyHoldsTheLiveFileAsItWasAtTheStoreHoweverLateTheDisk)
{
    WriteLive("Library.dat", "at the store");
    WriteLive("Custom1.dat", "meters at the store");
    // Nothing is restored in this test, so empty loaders are enough.
    cLibraryArchiverRestorer library(cLibraryArchiverRestorer::tLoader(), Live() + "/Library.dat");
    cCustomMeteringArchiverRestorer metering(cCustomMeteringArchiverRestorer::tLoader(), Live());
    {
        // Holds the disk for the length of this scope. The rewrites below must wait until a write
        // is really being held; otherwise the copies might already be finished and the test would
        // prove nothing.
        cHeldShowDisk disk;
        library.Archive(QDir(Show()));
        metering.Archive(QDir(Show()));
        ASSERT_TRUE(disk.mFirst.WaitForHeld(1));
        // One file grows and the other becomes empty, so a copy that read the live file late would
        // differ in either case.
        WriteLive("Library.dat", "a later state, longer than the first");
        WriteLive("Custom1.dat", "");
    }
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_EQ(QByteArray("at the store"), ReadShow("Libraries/Library.dat"));
    EXPECT_EQ(QByteArray("meters at the store"), ReadShow("CustomMetering/Custom1.dat"));
}

TEST_F(cFileCopyArchiverTest, MissingLiveFilesLeaveNoCopyAndAShowWithoutThemRestoresNothing)
{
    // Only the second and fourth files exist, so the archiver has to pass over gaps and not stop
    // at the first missing file.
    WriteLive("Custom2.dat", "second");
    WriteLive("Custom4.dat", "fourth");
    std::vector<QString> handed;
    cCustomMeteringArchiverRestorer metering([&](QDir folder) { handed.push_back(folder.absolutePath()); }, Live());
    metering.Archive(QDir(Show()));
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_EQ((QStringList{"Custom2.dat", "Custom4.dat"}), QDir(Show() + "/CustomMetering").entryList(QDir::Files));
    metering.Restore(QDir(Show()), 4);
    // The metering loader gets the folder, not the files, and is called once however many files
    // are there.
    EXPECT_EQ((std::vector<QString>{QDir(Show() + "/CustomMetering").absolutePath()}), handed);

    int libraryLoads = 0;
    int preferenceLoads = 0;
    cLibraryArchiverRestorer library([&](QIODevice&) { ++libraryLoads; }, Live() + "/Library.dat");
    cPreferencesArchiverRestorer preferences([&](QTextStream&) { ++preferenceLoads; }, Live() + "/Preferences.dat");
    library.Archive(QDir(Show()));
    preferences.Archive(QDir(Show()));
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_EQ(QByteArray("<none>"), ReadShow("Libraries/Library.dat"));
    library.Restore(QDir(Show()), 4);
    preferences.Restore(QDir(Show()), 4);
    EXPECT_EQ(0, libraryLoads);
    EXPECT_EQ(0, preferenceLoads);
    // A live file or show copy that is not there is a normal state for these components: no loader
    // call and no trace.
    EXPECT_EQ(std::string(), mTraces.Take());
}

TEST_F(cFileCopyArchiverTest, PreferencesAndQuickNamesReachTheirManagersUnderTheirShowNames)
{
    // The preferences file is stored as Preferences.dat whatever its live name, while the quick
    // names keep theirs. On restore the first loader gets a text stream and the second a folder.
    WriteLive("UserPreferences.ini", "2\nbrightness=5\n");
    WriteLive("ChannelQuickName.dat", "names");
    QString text;
    QString quickNameFolder;
    cPreferencesArchiverRestorer preferences([&](QTextStream& stream) { text = stream.readAll(); },
                                             Live() + "/UserPreferences.ini");
    cQuickNameArchiverRestorer quickNames([&](QDir folder) { quickNameFolder = folder.absolutePath(); }, Live());
    preferences.Archive(QDir(Show()));
    quickNames.Archive(QDir(Show()));
    ASSERT_TRUE(ShowFilesWritten());
    EXPECT_EQ(QByteArray("2\nbrightness=5\n"), ReadShow("Preferences/Preferences.dat"));
    EXPECT_EQ(QByteArray("names"), ReadShow("QuickName/ChannelQuickName.dat"));
    preferences.Restore(QDir(Show()), 4);
    quickNames.Restore(QDir(Show()), 4);
    EXPECT_EQ(QString("2\nbrightness=5\n"), text);
    EXPECT_EQ(QDir(Show() + "/QuickName").absolutePath(), quickNameFolder);
}

// A recall's restorers read the files the disk worker held right after the unpack, not the disk:
// what happens on the disk after the unpack reaches no restorer, a file missing at the unpack stays
// missing, and a file too big to hold, or one outside the held folder, is read from the disk.
TEST_F(cFileCopyArchiverTest, ARecalledShowsFilesAreReadFromWhatWasHeldAtTheUnpack)
{
    const QString library = Show() + "/Libraries/Library.dat";
    const QString preferences = Show() + "/Preferences/Preferences.dat";
    const QString big = Show() + "/Big/Big.dat";
    const QString outside = Live() + "/Library.dat";
    // One byte over the limit, the smallest size that is not held.
    const QByteArray bigBytes(int(nShowFolderFiles::kMaxFileBytes) + 1, 'b');
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write(library, "held library\r\n");
    write(big, bigBytes);
    // Read takes the files into memory and Hold makes restorers use them from then on, until
    // Hold(nullptr). The file over the limit is traced here and left to the disk.
    nShowFolderFiles::Hold(nShowFolderFiles::Read(Show() + "/"));
    EXPECT_TRUE(Contains(mTraces.Take(), "too big to hold"));
    // Each change from here on happens after the hold and sets up one check: a held file
    // rewritten, a file that was missing, one too big to hold and one outside the show folder.
    write(library, "rewritten after the unpack");
    write(preferences, "made after the unpack");
    write(big, "big, rewritten");
    write(outside, "outside");

    QByteArray handed = "<none>";
    cLibraryArchiverRestorer libraries([&](QIODevice& file) { handed = file.readAll(); }, outside);
    libraries.Restore(QDir(Show()), 4);
    EXPECT_EQ(QByteArray("held library\n"), handed);
    // With the file gone from the disk, the second restore can only be served from the held bytes.
    QFile::remove(library);
    handed = "<none>";
    libraries.Restore(QDir(Show()), 4);
    EXPECT_EQ(QByteArray("held library\n"), handed);

    QString text = "<none>";
    cPreferencesArchiverRestorer preference([&](QTextStream& stream) { text = stream.readAll(); }, outside);
    preference.Restore(QDir(Show()), 4);
    // The marker is still there, so the loader was not called, even though the file now exists on
    // the disk.
    EXPECT_EQ(QString("<none>"), text);

    struct sCase
    {
        QString mPath;
        bool mExists;
        QByteArray mBytes;
    };
    // The last path reaches the held file through "..", so paths must be normalised before the
    // lookup; the disk copy is already deleted and cannot answer for it. Its "\r\n" survives
    // because these files are opened without text mode.
    const sCase cases[] = {
        {big, true, "big, rewritten"},
        {outside, true, "outside"},
        {preferences, false, QByteArray()},
        {Show() + "/Libraries/../Libraries/Library.dat", true, "held library\r\n"},
    };
    for (const sCase& c : cases)
    {
        cShowFolderFile file(c.mPath);
        EXPECT_EQ(c.mExists, file.exists()) << qPrintable(c.mPath);
        EXPECT_EQ(c.mExists, file.open(QIODevice::ReadOnly)) << qPrintable(c.mPath);
        // For the file that did not open, readAll gives an empty array, which is what its row
        // expects.
        EXPECT_EQ(c.mBytes, file.readAll()) << qPrintable(c.mPath);
    }

    // Once the recall lets them go, the disk is read again.
    nShowFolderFiles::Hold(nullptr);
    handed = "<none>";
    libraries.Restore(QDir(Show()), 4);
    // The library was deleted above, so reading from the disk again finds nothing and the loader
    // stays uncalled. The preferences, hidden while the files were held, now arrive.
    EXPECT_EQ(QByteArray("<none>"), handed);
    preference.Restore(QDir(Show()), 4);
    EXPECT_EQ(QString("made after the unpack"), text);
}

TEST_F(cFileCopyArchiverTest, WithoutItsManagerAShowsCopyIsLeftAsItIsTraced)
{
    WriteLive("Preferences.dat", "1\n");
    // An empty loader stands for a manager that does not exist yet; the restore must trace this
    // and not call it.
    cPreferencesArchiverRestorer preferences(cPreferencesArchiverRestorer::tLoader(), Live() + "/Preferences.dat");
    preferences.Archive(QDir(Show()));
    ASSERT_TRUE(ShowFilesWritten());
    preferences.Restore(QDir(Show()), 4);
    EXPECT_TRUE(Contains(mTraces.Take(), "no preferences manager yet"));
}
} // namespace
