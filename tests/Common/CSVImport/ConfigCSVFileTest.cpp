// Reading, applying and writing configuration CSV files through a real import
// data manager on a fresh registry, with real files in a temporary folder;
// the round trip is checked with Python's csv module.
#include "Common/CSVImport/CSVDataLines.h"
#include "Common/CSVImport/ConfigCSVFile.h"
#include "Common/CSVImport/ImportDataManager.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace nCSVImportDefines;

namespace
{
// Records what the lines ask of the system, in place of the touch-screen models.
class cRecordingImportDataManager : public cImportDataManager
{
public:
    cRecordingImportDataManager() : cImportDataManager(kName) {}

    // Strip numbers are recorded as the key holds them, counted from 0, so a name for channel 1 of
    // the file starts with "name 0".
    void SendNameColourData(const sChannelStripKey& key, const QString& name, eRGBLEDColours colour) override
    {
        mCalls.push_back("name " + std::to_string(key.mChannelStripTypeNumber) + " '" + name.toStdString() + "' " +
                         std::to_string(int(colour)));
    }
    // The patch is reported as having overwritten nothing, so the calling line sees no conflict.
    // The source is recorded as type/number, with the number counted from 0.
    void SendChannelInputPatch(const sChannelStripKey& key, const sAudioSource& source, int,
                               bool& overwritten) override
    {
        mCalls.push_back("input " + std::to_string(key.mChannelStripTypeNumber) + " " +
                         std::to_string(source.mSourceType) + "/" + std::to_string(source.mSourceNumber));
        overwritten = false;
    }
    void SendOuputPatch(const sAudioTarget& target, const sAudioSource& source) override
    {
        mCalls.push_back("output " + std::to_string(target.mTargetType) + "/" + std::to_string(target.mTargetNumber) +
                         " " + std::to_string(source.mSourceType) + "/" + std::to_string(source.mSourceNumber));
    }
    void SendVirtualSoundCheckPatch(unsigned channel, unsigned socket) override
    {
        mCalls.push_back("vsc " + std::to_string(channel) + " " + std::to_string(socket));
    }

    // Calls are kept in the order they arrive, so comparing the whole vector checks order and
    // omissions as well as content.
    std::vector<std::string> mCalls;
};

// Gives a test a fresh registry with a recording manager on it. A test then builds mFile itself,
// mostly through Import or ImportSection, and reads the parsed rows through Row, Rows and Last,
// which need mFile to be set.
class cConfigCSVFileTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryFixture::SetUp();
        mManager = std::make_unique<cRecordingImportDataManager>();
    }
    void TearDown() override
    {
        // The file was given a bare pointer to the manager, so it goes first, and both must be
        // gone before the base class takes the registry down. Leaving this to the member
        // destructors would be too late, as they run after TearDown.
        mFile.reset();
        mManager.reset();
        cRegistryFixture::TearDown();
    }

    // The file is closed when the QFile goes out of scope, so the content is on disk before the
    // path is used. A failed open is reported with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QString Write(const QByteArray& content, const QString& name = QStringLiteral("in.csv"))
    {
        const QString path = mFolder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Parses the content in the constructor, so the rows are there on return. The old file is
    // dropped before the manager is reset, and the reset keeps preamp values of an earlier import
    // from counting as duplicates in this one. The last constructor argument selects import; false
    // would export.
    cConfigCSVFile& Import(const QByteArray& content)
    {
        mFile.reset();
        mManager->Reset();
        mFile = std::make_unique<cConfigCSVFile>(nullptr, Write(content), mManager.get(), true);
        return *mFile;
    }
    // The body of a file after a valid version line and a section header.
    cConfigCSVFile& ImportSection(const char* header, const QByteArray& body)
    {
        return Import(QByteArray("[Version],V1.0\n") + header + "\n" + body);
    }
    cCSVDataLineBase* Row(int row) { return mFile->GetParsedData()->at(row); }
    int Rows() { return mFile->GetParsedData()->size(); }
    // The status of the last row.
    int LastStatus() { return Row(Rows() - 1)->GetStatus(); }
    // The cast gives null when the last row belongs to another line class, so a result that is not
    // null also shows which section the line was parsed under.
    template <typename T>
    T* Last()
    {
        return qobject_cast<T*>(Row(Rows() - 1));
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cRecordingImportDataManager> mManager;
    std::unique_ptr<cConfigCSVFile> mFile;
};

// ---------------------------------------------------------------- reading

TEST_F(cConfigCSVFileTest, VersionHeaderAndChannelGiveTwoRows)
{
    Import("[Version],V1.0\n[Channels]\nInput,1,Vox,Red\n");
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Row(0)->summary(), QStringLiteral("Line: 1 Section: Version Version: v1.0 Status: OK"));
    EXPECT_EQ(Row(1)->summary(), QStringLiteral("Line: 3 Section: Channels Status: OK"));
    auto* channel = Last<cChannelLine>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->Key().mChannelStripType, INPUT_CHANNEL);
    // Numbers in the file count from 1 and are stored from 0.
    EXPECT_EQ(channel->Key().mChannelStripTypeNumber, 0);
    EXPECT_EQ(channel->Name(), QStringLiteral("Vox"));
    EXPECT_EQ(channel->Colour(), RGB_LED_RED);
    ASSERT_NE(mFile->GetFilteredData(), nullptr);
    // The filtered list holds the rows whose status is not OK; after a clean import it exists but
    // is empty.
    EXPECT_EQ(mFile->GetFilteredData()->count(), 0);
}

TEST_F(cConfigCSVFileTest, NameKeepsItsSpacesAndIsCutToEightCharacters)
{
    // Blanks around the type, number and colour are dropped, but in the name they count. The name
    // field has 12 characters, and its first 8 are two blanks and "Lead V". The status reports the
    // cut, yet the colour after it is still read.
    ImportSection("[Channels]", " Input , 1 ,  Lead Vox  , RED \n");
    auto* channel = Last<cChannelLine>();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetStatus(), INVALID_CH_NAME);
    EXPECT_EQ(channel->Name(), QStringLiteral("  Lead V"));
    EXPECT_EQ(channel->Colour(), RGB_LED_RED);
}

TEST_F(cConfigCSVFileTest, MissingOrWrongVersionStopsWithOneFatalRow)
{
    // The version is missing, wrong, or given without a value. The valid channel line that follows
    // in each file must add no row, since reading stops at the fatal one.
    const char* files[] = {
        "[Channels]\nInput,1,Vox,Red\n",
        "[Version],V2.0\n[Channels]\nInput,1,Vox,Red\n",
        "[Version]\nInput,1,Vox,Red\n",
    };
    for (const char* content : files)
    {
        Import(content);
        ASSERT_EQ(Rows(), 1) << content;
        EXPECT_EQ(Row(0)->GetStatus(), FATAL) << content;
        EXPECT_EQ(mFile->GetFilteredData()->count(), 1);
    }
}

TEST_F(cConfigCSVFileTest, OverlongLineIsAGenericErrorEvenAsAHeader)
{
    // 28 commas make 29 fields, one more than the 28 a row may have. The count has to be checked
    // before the header word, or this line would switch the section to outputs.
    const QByteArray tooMany = QByteArray("[Outputs]") + QByteArray(28, ',') + "\n";
    ImportSection("[Channels]", tooMany + QByteArray("Input,2,Kick,Blue\n"));
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Row(1)->GetStatus(), UNKNOWN);
    EXPECT_EQ(Row(1)->summary(),
              QStringLiteral("Line: 3  Info: Line has too many fields (skipping...) Status: Unknown (Skipping...)"));
    // The header on the long line was not taken: the next line is still a channel.
    EXPECT_NE(Last<cChannelLine>(), nullptr);
    EXPECT_EQ(LastStatus(), OK);
}

TEST_F(cConfigCSVFileTest, IgnoredLinesCountAndEmptyLineIsValidated)
{
    // The file starts with a UTF-8 byte order mark and has CRLF line ends; neither may reach the
    // first or last field. The comma line and the note give no row but still count as lines.
    Import("\xEF\xBB\xBF[Version],V1.0\r\n,,,\r\n  # note\r\n[Channels]\r\n\r\nInput,3,Sn,Green\r\n");
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(Row(0)->GetStatus(), OK);
    // The empty line is parsed as a channel line with nothing in it, and the missing number is the
    // error that stands.
    EXPECT_EQ(Row(1)->GetStatus(), UNKNOWN_CHANNEL_NUMBER);
    // LineIndex counts from 0, so the empty fifth line has index 4; the summary text adds 1 to it.
    EXPECT_EQ(Row(1)->LineIndex(), 4);
    EXPECT_EQ(Row(2)->LineIndex(), 5);
    EXPECT_EQ(Last<cChannelLine>()->Name(), QStringLiteral("Sn"));
    EXPECT_EQ(mFile->GetFilteredData()->count(), 1);
}

TEST_F(cConfigCSVFileTest, ChannelLineStatuses)
{
    struct sCase
    {
        const char* mLine;
        int mStatus;
    };
    // The fields are type, number, name, colour, source, source number, leg, gain, pad and
    // phantom. Numbers such as 257 and 261 would look valid once cut to a byte (257 becomes 1, 261
    // becomes 5), so the range has to be checked before narrowing. Main has 6 strips and PAFL
    // none, so even PAFL 1 fails. Missing pad and phantom words are accepted, while a word other
    // than on or off is not.
    const sCase cases[] = {
        {"Input,0,A,Red", UNKNOWN_CHANNEL_NUMBER},
        {"Input,65,A,Red", UNKNOWN_CHANNEL_NUMBER},
        {"Input,257,A,Red", UNKNOWN_CHANNEL_NUMBER},
        {"Input,x,A,Red", UNKNOWN_CHANNEL_NUMBER},
        {"Main,6,A,Red", OK},
        {"Main,7,A,Red", UNKNOWN_CHANNEL_NUMBER},
        {"PAFL,1,A,Red", UNKNOWN_CHANNEL_NUMBER},
        {"Bus,1,A,Red", UNKNOWN_CHANNEL},
        {"Input,1,A,Purple", UNKNOWN_COLOUR},
        {"Input,1,A", UNKNOWN_COLOUR},
        {"Input,1,A\\B,Red", INVALID_CH_NAME},
        {"Input,1,A@B,Red", INVALID_CH_NAME},
        {"Input,1,A~B,Red", INVALID_CH_NAME},
        {"Input,1,A|B`C,Red", OK},
        {"Input,1,A,Red,Input,2", UNKNOWN_SOURCE},
        {"Input,1,A,Red,DCA,2", UNKNOWN_SOURCE},
        {"Input,1,A,Red,Mars,2", UNKNOWN_SOURCE},
        {"Input,1,A,Red,IO 1,129", UNKNOWN_SOURCE_NUMBER},
        {"Input,1,A,Red,IO 1,0", UNKNOWN_SOURCE_NUMBER},
        {"Input,1,A,Red,St Aux,57,Left", UNKNOWN_SOURCE_NUMBER},
        {"Input,1,A,Red,St Aux,28,Right", OK},
        {"Input,1,A,Red,St Aux,29,Left", UNKNOWN_SOURCE_NUMBER},  // 28 pairs, 56 legs
        {"Input,1,A,Red,St Aux,56,Right", UNKNOWN_SOURCE_NUMBER},
        {"Input,1,A,Red,Surface,1,,4", INVALID_PREAMP_DATA},
        {"Input,1,A,Red,Surface,1,,61", INVALID_PREAMP_DATA},
        {"Input,1,A,Red,Surface,1,,261", INVALID_PREAMP_DATA},
        {"Input,1,A,Red,Surface,1,,loud", INVALID_PREAMP_DATA},
        {"Input,1,A,Red,Surface,1,,20,maybe", INVALID_PREAMP_DATA},
        {"Input,1,A,Red,Surface,1,,20,on,off", OK},
    };
    for (const sCase& c : cases)
    {
        // A new import per case keeps the gain of one Surface line from clashing with that of the
        // next on the same socket.
        ImportSection("[Channels]", QByteArray(c.mLine) + "\n");
        EXPECT_EQ(LastStatus(), c.mStatus) << c.mLine;
    }
}

TEST_F(cConfigCSVFileTest, InvalidGainPutsNothingInThePreampMap)
{
    // The pad word "on" is valid in these lines, so finding default values shows that a bad gain
    // discards the whole preamp entry and not just the gain.
    for (const char* gain : {"4", "61", "261", "x"})
    {
        ImportSection("[Channels]", QByteArray("Input,1,A,Red,Surface,2,,") + gain + ",on\n");
        EXPECT_EQ(LastStatus(), INVALID_PREAMP_DATA) << gain;
        EXPECT_EQ(mManager->PreampManager().FindPreampData({cSocket::LOCAL, 1}), sPreampValues()) << gain;
    }
    ImportSection("[Channels]", "Input,1,A,Red,Surface,2,,36,ON,\n");
    EXPECT_EQ(LastStatus(), OK);
    const sPreampValues values = mManager->PreampManager().FindPreampData({cSocket::LOCAL, 1});
    // 36 is 0x24, and 0x24 * 256 + 0x8000 gives 0xA400.
    EXPECT_EQ(values.mGain, 0xA400);
    EXPECT_EQ(values.mPad, TRI_ON);
    // An empty field is kept apart from "off", so a file that leaves out phantom power does not
    // ask for it to be switched off.
    EXPECT_EQ(values.mPhantom, TRI_NOT_GIVEN);
}

TEST_F(cConfigCSVFileTest, SecondDifferentValuesForASocketAreADuplicate)
{
    // The first values for a socket stay. The second line differs in gain and is refused; the
    // third repeats the first and is accepted, which also shows that the refused 40 did not
    // replace the 30.
    ImportSection("[Channels]", "Input,1,A,Red,IO 1,4,,30,off,on\n"
                                "Input,2,B,Red,IO 1,4,,40,off,on\n"
                                "Input,3,C,Red,IO 1,4,,30,off,on\n");
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Row(1)->GetStatus(), OK);
    EXPECT_EQ(Row(2)->GetStatus(), DUPLICATE_PREAMP_DATA);
    EXPECT_EQ(Row(3)->GetStatus(), OK);
    EXPECT_EQ(mManager->PreampManager().FindPreampData({cSocket::IO_PORT_1, 3}).mGain, 30 * 256 + 0x8000);
}

TEST_F(cConfigCSVFileTest, SourcesAreStoredAsTypeAndLeg)
{
    struct sCase
    {
        const char* mLine;
        int mStatus;
        UBYTE mType;
        UWORD mNumber;
    };
    // Pair 2 has legs 2 and 3 counted from 0, and a word that is neither left nor right falls back
    // to leg 2 with an error. Mono sources ignore the leg field. Unassigned and SigGen take no
    // number, so a missing one and 99 both end as 0.
    const sCase cases[] = {
        {"Input,1,A,Red,IO 1,3,nonsense", OK, SOURCE_IO_MODULE_1_INPUT, 2},
        {"Input,1,A,Red,St Aux,2,nonsense", INVALID_LR_SOURCE, SOURCE_STEREO_AUX, 2},
        {"Input,1,A,Red,St Aux,2,right", OK, SOURCE_STEREO_AUX, 3},
        {"Input,1,A,Red,Unassigned", OK, SOURCE_MUTED_CHANNEL, 0},
        {"Input,1,A,Red,SigGen,99", OK, SOURCE_SIGNAL_GENERATOR, 0},
        {"Input,1,A,Red,Group,56", OK, SOURCE_MONO_GROUP, 55},
    };
    for (const sCase& c : cases)
    {
        ImportSection("[Channels]", QByteArray(c.mLine) + "\n");
        auto* channel = Last<cChannelLine>();
        ASSERT_NE(channel, nullptr) << c.mLine;
        EXPECT_EQ(channel->GetStatus(), c.mStatus) << c.mLine;
        EXPECT_EQ(channel->Source().mSourceType, c.mType) << c.mLine;
        EXPECT_EQ(channel->Source().mSourceNumber, c.mNumber) << c.mLine;
    }
}

TEST_F(cConfigCSVFileTest, OutputLines)
{
    struct sCase
    {
        const char* mLine;
        int mStatus;
        UBYTE mTargetType;
        UWORD mTarget;
        UBYTE mSourceType;
        UWORD mSource;
    };
    // The target is read first; if its type or number fails, the source is left at type 42, number
    // 0, even when its own fields are valid. A source number out of range keeps the source type
    // but stores 0, and is reported as UNKNOWN_CHANNEL_NUMBER, where a channel line gives
    // UNKNOWN_SOURCE_NUMBER. St Aux 28 Right is the last leg: 2 * 28 - 1 = 55 counted from 0.
    const sCase cases[] = {
        {"IO 1,129,Group,1", UNKNOWN_TARGET_NUMBER, TARGET_IO_MODULE_1_OUTPUT, 0, 42, 0},
        {"Surface,3,Group,2", OK, TARGET_LOCAL_OUTPUT, 2, SOURCE_MONO_GROUP, 1},
        {"USB,2,SigGen", OK, TARGET_SERIAL_IO_OUTPUT, 1, SOURCE_SIGNAL_GENERATOR, 0},
        {"USB,3,SigGen", UNKNOWN_TARGET_NUMBER, TARGET_SERIAL_IO_OUTPUT, 0, 42, 0},
        {"Moon,1,Group,1", UNKNOWN_TARGET, NUMBER_OF_AUDIO_TARGET_TYPES, 0, 42, 0},
        {"IO 2,5,St Matrix,1,Sideways", INVALID_LR_SOURCE, TARGET_IO_MODULE_2_OUTPUT, 4, SOURCE_STEREO_MATRIX, 0},
        {"IO 2,5,Group,57", UNKNOWN_CHANNEL_NUMBER, TARGET_IO_MODULE_2_OUTPUT, 4, SOURCE_MONO_GROUP, 0},
        {"IO 2,5,St Aux,28,Right", OK, TARGET_IO_MODULE_2_OUTPUT, 4, SOURCE_STEREO_AUX, 55},
        {"IO 2,5,St Aux,29,Left", UNKNOWN_CHANNEL_NUMBER, TARGET_IO_MODULE_2_OUTPUT, 4, SOURCE_STEREO_AUX, 0},
        {"IO 2,5,Nowhere,1", UNKNOWN_SOURCE, TARGET_IO_MODULE_2_OUTPUT, 4, 42, 0},
    };
    for (const sCase& c : cases)
    {
        ImportSection("[Outputs]", QByteArray(c.mLine) + "\n");
        auto* output = Last<cOutputLine>();
        ASSERT_NE(output, nullptr) << c.mLine;
        EXPECT_EQ(output->GetStatus(), c.mStatus) << c.mLine;
        EXPECT_EQ(output->Target().mTargetType, c.mTargetType) << c.mLine;
        EXPECT_EQ(output->Target().mTargetNumber, c.mTarget) << c.mLine;
        EXPECT_EQ(output->Source().mSourceType, c.mSourceType) << c.mLine;
        EXPECT_EQ(output->Source().mSourceNumber, c.mSource) << c.mLine;
    }
}

TEST_F(cConfigCSVFileTest, FirstVirtualSoundCheckPortDecides)
{
    // The first line sets the port to IO 2, stored as 1. The second names IO 1, which changes
    // nothing and is no error. The other two go one past the last channel and the last socket.
    ImportSection("[Virtual SoundCheck]", "1,1,IO 2\n2,2,IO 1\n65,1,IO 1\n3,129\n");
    EXPECT_EQ(cVirtualSoundCheckLine::mIOPort, 1);
    ASSERT_EQ(Rows(), 5);
    EXPECT_EQ(Row(1)->GetStatus(), OK);
    EXPECT_EQ(Row(2)->GetStatus(), OK);
    EXPECT_EQ(Row(3)->GetStatus(), UNKNOWN_CHANNEL_NUMBER);
    EXPECT_EQ(Row(4)->GetStatus(), UNKNOWN_SOURCE_NUMBER);
    mFile.reset();
    // The port is static and shared by the lines, so it has to go back to 255, meaning not set,
    // when the file is destroyed; otherwise it would decide the port of the next import.
    EXPECT_EQ(cVirtualSoundCheckLine::mIOPort, 255);

    ImportSection("[Virtual SoundCheck]", "1,1,IO 9\n2,2,IO 1\n");
    EXPECT_EQ(Row(1)->GetStatus(), UNKNOWN_VSC_LOCATION);
    // An unknown port word does not count as the first one: the port stays unset and the next line
    // sets it to IO 1, stored as 0.
    EXPECT_EQ(cVirtualSoundCheckLine::mIOPort, 0);
}

TEST_F(cConfigCSVFileTest, UnreadableFileGivesNoRowsAndNoFilter)
{
    mFile = std::make_unique<cConfigCSVFile>(nullptr, mFolder.filePath("absent.csv"), mManager.get(), true);
    EXPECT_EQ(Rows(), 0);
    // Without a readable file the filtered list is null, not empty, so code using it has to check
    // the pointer.
    EXPECT_EQ(mFile->GetFilteredData(), nullptr);
}

TEST_F(cConfigCSVFileTest, StatusWrittenFromQmlChangesTheSummary)
{
    ImportSection("[Channels]", "Input,1,A,Red\n");
    cCSVDataLineBase* line = Row(1);
    QSignalSpy changed(line, &cCSVDataLineBase::dataStatusChanged);
    // Goes through the property system, the way QML writes it, and not through a C++ setter.
    ASSERT_TRUE(line->setProperty("status", int(UNKNOWN)));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(line->property("summary").toString().endsWith(QStringLiteral("Status: Unknown (Skipping...)")));
    // The filter follows the row's new status.
    EXPECT_EQ(mFile->GetFilteredData()->count(), 1);
    // The filter holds the row object itself, not a copy, so a change seen through one list shows
    // in the other.
    EXPECT_EQ(mFile->GetFilteredData()->get(0), line);
    line->setProperty("status", int(UNKNOWN));
    // Writing the value it already has must not signal again.
    EXPECT_EQ(changed.count(), 1);
}

// ---------------------------------------------------------------- applying

TEST_F(cConfigCSVFileTest, LinesApplyOnlyWhatTheirStatusAllows)
{
    // An unknown colour still sends the name, with colour 8, and the source. A bad source or
    // source number sends the name alone, and a bad channel number sends nothing. The output with
    // a bad leg word is patched to the left leg, St Matrix 1 giving 15/0, while one with an
    // unknown source is dropped.
    ImportSection("[Channels]", "Input,1,A,Purple,IO 1,2\n"
                                "Input,2,,Red,Mars,2\n"
                                "Input,3,C,Red,IO 1,200\n"
                                "Input,99,D,Red,IO 1,2\n"
                                "[Outputs]\n"
                                "IO 2,5,St Matrix,1,Sideways\n"
                                "IO 2,6,Nowhere,1\n"
                                "[Virtual SoundCheck]\n"
                                "4,7,IO 1\n");
    mFile->ApplyChanges();
    const std::vector<std::string> expected = {
        "name 0 'A' 8", "input 0 1/1", "name 1 '' 1", "name 2 'C' 1", "output 4/4 15/0", "vsc 3 6",
    };
    EXPECT_EQ(mManager->mCalls, expected);
    EXPECT_EQ(mManager->GetVirtualSoundCheckPort(), 0);
    // The spy is attached after ApplyChanges and still catches the signal, because it is sent
    // later from the event loop that WaitUntil runs.
    QSignalSpy complete(mFile.get(), &cConfigCSVFile::fileComplete);
    ASSERT_TRUE(WaitUntil([&] { return complete.count() == 1; }));
    EXPECT_TRUE(complete.at(0).at(0).toBool());
}

// ---------------------------------------------------------------- writing

TEST_F(cConfigCSVFileTest, WrittenFileRoundTripsThroughPythonCsv)
{
    // Parent of the lines built below, so they are deleted when the test ends; WriteLines is
    // handed plain pointers.
    QObject owner;
    sChannelStripKey key;
    key.mChannelStripType = STEREO_AUX_CHANNEL;
    key.mChannelStripTypeNumber = 1;
    // Source leg 5 counted from 0 is the right leg of pair 3, so "St Aux|3|Right" is expected. The
    // comma in the name is left out on writing, which gives "MonL".
    auto* stereo = new cChannelLine(&owner, OK, 0, key, QStringLiteral("Mon,L"), RGB_LED_CYAN,
                                    MakeAudioSource(SOURCE_STEREO_AUX, 5));
    key.mChannelStripType = INPUT_CHANNEL;
    key.mChannelStripTypeNumber = 4;
    // Colour 8 has no word, so the field is written empty and reads back as UNKNOWN_COLOUR.
    auto* input = new cChannelLine(&owner, OK, 0, key, QStringLiteral(" Kick In"), 8,
                                   MakeAudioSource(SOURCE_LOCAL_INPUT, 2));
    input->Preamp().mLocation = cSocket::LOCAL;
    input->Preamp().mNumber = 2;
    // On the line the gain is the plain number, which is what the file shows; the preamp map holds
    // it as 36 * 256 + 0x8000 after reading.
    input->Preamp().mGain = 36;
    input->Preamp().mPad = TRI_ON;
    input->Preamp().mPhantom = TRI_OFF;
    sAudioTarget target;
    target.mTargetType = TARGET_SERIAL_IO_OUTPUT;
    target.mTargetNumber = 1;
    auto* output = new cOutputLine(&owner, OK, 0, target, MakeAudioSource(SOURCE_IEM, 1));
    auto* vsc = new cVirtualSoundCheckLine(&owner, OK, 0, 4, 9);
    // A sound check line carries no port of its own, so the shared one must be set before writing;
    // 1 is written as "IO 2".
    cVirtualSoundCheckLine::mIOPort = 1;

    const QString path = mFolder.filePath("out.csv");
    ASSERT_TRUE(cConfigCSVFile::WriteLines(path, {stereo, input, output, vsc}));

    // Python reads every row as 28 fields and hands back the non-empty ones.
    QProcess python;
    // Python checks the field count, prints the first ten fields joined by '|' without trailing
    // empty ones, and writes the rows out again. That second file has been through an independent
    // CSV reader and writer before it is imported below.
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,sys\n"
                                 "rows=list(csv.reader(open(sys.argv[1],newline='',encoding='utf-8')))\n"
                                 "assert all(len(r)==28 for r in rows), [len(r) for r in rows]\n"
                                 "for r in rows: print('|'.join(f for f in r[:10]).rstrip('|'))\n"
                                 "w=csv.writer(open(sys.argv[2],'w',newline=''),lineterminator='\\n')\n"
                                 "for r in rows: w.writerow(r)\n"),
                  path, mFolder.filePath("python.csv")});
    ASSERT_TRUE(python.waitForFinished(30000));
    // A failed Python assert ends with a nonzero exit code, and its text, with the field counts
    // found, appears in the message.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // A row of empty fields prints as a blank line, and skipping empty parts drops it from the
    // comparison.
    const QStringList printed = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        "[Version]|V1.0",           "[Channels]",          "St Aux|2|MonL|Cyan|St Aux|3|Right",
        "Input|5| Kick In||Surface|3||36|On|Off", "[Outputs]", "USB|2|IEM|1|Right",
        "[Virtual SoundCheck]",     "5|10|IO 2",
    };
    EXPECT_EQ(printed, expected);
    mFile.reset();

    // The file Python wrote reads back to the same lines.
    mFile = std::make_unique<cConfigCSVFile>(nullptr, mFolder.filePath("python.csv"), mManager.get(), true);
    // One row for the version and one for each of the four lines written; headers and rows of bare
    // commas give none.
    ASSERT_EQ(Rows(), 5);
    // A channel without a colour reads back with its colour left alone.
    const int statuses[] = {OK, OK, UNKNOWN_COLOUR, OK, OK};
    for (int row = 0; row < Rows(); ++row)
    {
        EXPECT_EQ(Row(row)->GetStatus(), statuses[row]) << row;
    }
    auto* readStereo = qobject_cast<cChannelLine*>(Row(1));
    ASSERT_NE(readStereo, nullptr);
    EXPECT_EQ(readStereo->Name(), QStringLiteral("MonL"));
    // The leg counted from 0 comes back as 5, so writing pair 3 with "Right" and reading it again
    // lose nothing.
    EXPECT_EQ(readStereo->Source().mSourceNumber, 5);
    auto* readInput = qobject_cast<cChannelLine*>(Row(2));
    EXPECT_EQ(readInput->Name(), QStringLiteral(" Kick In"));
    EXPECT_EQ(mManager->PreampManager().FindPreampData({cSocket::LOCAL, 2}).mGain, 36 * 256 + 0x8000);
    auto* readOutput = qobject_cast<cOutputLine*>(Row(3));
    EXPECT_EQ(readOutput->Source().mSourceNumber, 1);
    EXPECT_EQ(cVirtualSoundCheckLine::mIOPort, 1);
}

TEST_F(cConfigCSVFileTest, NothingToWriteWritesNothing)
{
    const QString path = mFolder.filePath("empty.csv");
    // An empty list counts as success, and not even the version line is written.
    ASSERT_TRUE(cConfigCSVFile::WriteLines(path, {}));
    EXPECT_EQ(QFile(path).size(), 0);
}

TEST_F(cConfigCSVFileTest, ExportThatCannotBeWrittenReportsFailure)
{
    // With false as the last argument the object exports to the path. The folder does not exist,
    // so the file cannot be opened; the constructor cannot return that, so it is reported through
    // the signal and Written().
    mFile = std::make_unique<cConfigCSVFile>(nullptr, mFolder.filePath("no/such/folder/out.csv"), mManager.get(),
                                             false);
    QSignalSpy complete(mFile.get(), &cConfigCSVFile::fileComplete);
    ASSERT_TRUE(WaitUntil([&] { return complete.count() == 1; }));
    EXPECT_FALSE(complete.at(0).at(0).toBool());
    EXPECT_FALSE(mFile->Written());
}

// A write that fails part-way (here: the process may not write files past 64 bytes, as a full disk
// would stop it) reports failure and leaves the file that was there whole.
TEST_F(cConfigCSVFileTest, AnExportFailingPartWayKeepsTheFileThatWasThere)
{
    const QString path = mFolder.filePath("out.csv");
    const QByteArray before = "[Version],V1.0\n";
    {
        // The inner scope closes the old file before the limit is set. Its 15 bytes are well under
        // 64, while four output rows of 28 fields need more than 100 bytes for the commas alone.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    QObject owner;
    sAudioTarget target;
    target.mTargetType = TARGET_SERIAL_IO_OUTPUT;
    QList<const cCSVDataLineBase*> lines;
    for (UWORD number = 0; number < 4; ++number)
    {
        target.mTargetNumber = number;
        lines << new cOutputLine(&owner, OK, 0, target, MakeAudioSource(SOURCE_MONO_GROUP, number));
    }
    // Passing the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write fails with an error that WriteLines can report.
    const sighandler_t oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit small = limit;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = cConfigCSVFile::WriteLines(path, lines);
    // The limit and the handler are put back before the results are checked, so a failed check
    // cannot leave them in force for later tests.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // The folder must hold nothing else, so a partly written temporary file left behind would fail
    // the test too.
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.csv")});
}
} // namespace
