// The three display texts of every send and receive point type, with and
// without names, the texts that join fed points, and lupdate over the tables'
// sources: every translated text in its point class's context with its
// comment, no plain text among them.
#include "Common/TouchScreen/UIManagers/AudioReceivePointDescriptions.h"
#include "Common/TouchScreen/UIManagers/AudioSendPointDescriptions.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "tests/Support/Lupdate.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace
{
// One row of the two case tables: the first five fields become the inputs of a text function, the
// last three are the texts expected back. The receive row {1, 3, ..., "Stage Left"} asks for type
// 1, number 3 under a named socket and expects "Local Output, 4", "Local Output 4" and "Stage
// Left". Rows are filled by position, so a new field in the middle shifts every row of both
// tables.
struct sCase
{
    // Wider than the field it feeds: Inputs narrows it to UBYTE, so a row's type has to stay
    // within 0 to 255 or it would test another type than the one written here.
    int mType;
    // Counted from zero, while most texts show one more: number 3 reads "Local Output, 4". The
    // texts for unhandled types show it unchanged, as in type 36, number 7, "Num: 7".
    int mNumber;
    // Decides whether an input channel's text names a side. With true an even number is the left
    // and an odd one the right, so type 5, number 1 gives "Kick Right"; with false the side stays
    // empty.
    bool mInputPairStereo;
    // The strip type the point's key carries. It supplies the ending of a parent based name, such
    // as "Grp" for MONO_GROUP_CHANNEL; for a bus type like receive type 20, NO_CHANNEL turns that
    // name into "Bus Unavailable" and leaves the other two texts as they are.
    eChannelStripType mKeyType;
    // Null means that the parent is not a socket. In the rows that set it, this name replaces the
    // parent based name alone; the description and the short description stay those of the point
    // itself.
    const char* mSocketName;
    // "{MA}" stands for the main's audio description, "{MT}" for the key main's type description.
    const char* mDescription;
    // Expected with and without names alike, so no channel name may appear in it.
    const char* mShortDescription;
    const char* mParentBasedName;
};

// The single channel name used by all rows. Wherever "Kick" stands in an expected text, the
// function must have taken it from the inputs.
const QString kName = QStringLiteral("Kick");

// Turns a table row into the inputs of the text functions. It is called twice for each row, and
// the two results differ in mHasNames alone, so a difference between the texts can come only from
// that flag.
sAudioPointTextInputs Inputs(const sCase& row, bool names)
{
    sAudioPointTextInputs inputs;
    inputs.mType = UBYTE(row.mType);
    inputs.mNumber = UWORD(row.mNumber);
    inputs.mHasNames = names;
    // Set even when names is false. An empty text in the nameless pass therefore shows that the
    // flag was obeyed, not merely that there was no name to print.
    inputs.mName = kName;
    inputs.mKey.mChannelStripType = row.mKeyType;
    // The strip number is 0 whatever the row's number is. Expected relies on this when it fills in
    // "{MT}", so the two must change together.
    inputs.mKey.mChannelStripTypeNumber = 0;
    inputs.mInputPairStereo = row.mInputPairStereo;
    // Taken from the pointer, not from the text, so a row with an empty but non-null socket name
    // would still count as having a socket for its parent.
    inputs.mParentIsSocket = row.mSocketName != nullptr;
    inputs.mSocketName = QString::fromUtf8(row.mSocketName != nullptr ? row.mSocketName : "");
    return inputs;
}

// Completes an expected text at run time, because the wording for the mains comes from
// cProjectUIUtility and is not fixed in the tables. For receive type 16, number 1, "{MA} Ins"
// becomes the audio description of main 1 followed by " Ins". It needs cProjectUIUtility to be
// initialised, which the fixture does.
QString Expected(const char* text, const sCase& row)
{
    QString expected = QString::fromUtf8(text);
    // The check comes first because the argument of replace is evaluated even if there is nothing
    // to replace. Without it, a row such as receive type 3, number 127 would ask for the
    // description of a main 127.
    if (expected.contains("{MA}"))
    {
        expected.replace("{MA}", cProjectUIUtility::GetMainChannelAudioDescription(UBYTE(row.mNumber)));
    }
    if (expected.contains("{MT}"))
    {
        // Main 0 and not the row's number: the parent based name follows the key, whose strip
        // number Inputs sets to 0.
        expected.replace("{MT}", cProjectUIUtility::GetMainChannelTypeDescription(0));
    }
    return expected;
}

// The shared signature of the six text functions, which lets one loop check both directions. As
// they all have the same type, the compiler cannot notice two of them passed in the wrong order.
typedef QString (*tCreate)(const sAudioPointTextInputs&);

// Runs every row twice, with names and without, through the three functions of one direction. The
// checks are EXPECTs, so a wrong row is reported and the remaining rows still run.
void CheckCases(const sCase* rows, size_t count, tCreate description, tCreate shortDescription, tCreate parentName)
{
    for (size_t index = 0; index < count; ++index)
    {
        const sCase& row = rows[index];
        // Names the row in a failure message. Some rows share type and number, such as the two for
        // receive type 26, number 0, which differ in the key type; there the printed texts tell
        // them apart.
        const std::string where = "type " + std::to_string(row.mType) + " number " + std::to_string(row.mNumber);
        const sAudioPointTextInputs named = Inputs(row, true);
        EXPECT_EQ(description(named), Expected(row.mDescription, row)) << where;
        EXPECT_EQ(shortDescription(named), Expected(row.mShortDescription, row)) << where;
        EXPECT_EQ(parentName(named), Expected(row.mParentBasedName, row)) << where;
        // Without the name and colour manager only the short description is made.
        const sAudioPointTextInputs nameless = Inputs(row, false);
        EXPECT_TRUE(description(nameless).isEmpty()) << where;
        // Compared with the same text as in the named pass: type 10, number 0 has to give "Grp Ins
        // 1" both times.
        EXPECT_EQ(shortDescription(nameless), Expected(row.mShortDescription, row)) << where;
        EXPECT_TRUE(parentName(nameless).isEmpty()) << where;
    }
}

// Keeps cProjectUIUtility initialised for the length of one test, since Expected reads the texts
// of the mains from it.
class AudioPointDescriptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cProjectUIUtility::Init();
        // An empty text would let the rows for the mains pass without showing any wording: "{MA}
        // Ins" would shrink to " Ins" on both sides. A failed ASSERT in SetUp makes GoogleTest
        // skip the test's body, while TearDown still runs.
        ASSERT_FALSE(cProjectUIUtility::GetMainChannelAudioDescription(0).isEmpty());
        ASSERT_FALSE(cProjectUIUtility::GetMainChannelTypeDescription(0).isEmpty());
    }
    void TearDown() override { cProjectUIUtility::CleanUp(); }
};

// Stereo buses have separate receive types for left and right, and the number counts the buses:
// types 11 and 12 with number 1 read "St Grp Ins 2L" and "St Grp Ins 2R". FX returns and FX unit
// inputs pack both into the number instead. FX return 3 is 3 / 2 + 1 = 2 and odd, so "FXRet 2R";
// FX input 5 is unit 5 / 2 + 1 = 3, input 5 % 2 + 1 = 2. Types 36 and 200 reach the fallback text.
const sCase kReceiveCases[] = {
    {0, 0, false, NO_CHANNEL, nullptr, "Unassigned", "Unassigned", "Unassigned"},
    {1, 3, false, NO_CHANNEL, nullptr, "Local Output, 4", "Local Output 4", "Local Output, 4"},
    {1, 3, false, NO_CHANNEL, "Stage Left", "Local Output, 4", "Local Output 4", "Stage Left"},
    {2, 0, false, NO_CHANNEL, nullptr, "Ulvrin Output, 1", "Ulvrin 1", "Ulvrin Output, 1"},
    {3, 127, false, NO_CHANNEL, nullptr, "I/O Port 1, Output 128", "I/O Port 1 128", "I/O Port 1, Output 128"},
    {4, 5, false, NO_CHANNEL, "Wall 6", "I/O Port 2, Output 6", "I/O Port 2 6", "Wall 6"},
    // A mono pair leaves the side empty: the description ends in a blank.
    {5, 0, false, INPUT_CHANNEL, nullptr, "Input Channel Source, Kick ", "Ip 1", "Kick - Ip"},
    {5, 1, true, INPUT_CHANNEL, nullptr, "Input Channel Source, Kick Right", "St Ip 2 R", "Kick - Ip"},
    {6, 2, true, INPUT_CHANNEL, nullptr, "Input Channel Virtual Source, Kick Left", "St Ip Virtual 3 L",
     "Input Channel Virtual Source, Kick Left"},
    {6, 2, false, INPUT_CHANNEL, nullptr, "Input Channel Virtual Source, Kick ", "Ip 3 Virtual",
     "Input Channel Virtual Source, Kick "},
    {7, 4, false, INPUT_CHANNEL, nullptr, "Input Insert Return A, Kick ", "Ip InsA 5", "Kick - Ip"},
    {8, 4, true, INPUT_CHANNEL, nullptr, "Input Insert Return B, Kick Left", "Ip InsB 5", "Kick - Ip"},
    {9, 3, false, FX_RETURN_CHANNEL, nullptr, "FX Return, Kick Right", "FXRet 2R", "Kick - FXRet"},
    {10, 0, false, MONO_GROUP_CHANNEL, nullptr, "Group Insert Return, Kick", "Grp Ins 1", "Kick - Grp"},
    {11, 1, false, STEREO_GROUP_CHANNEL, nullptr, "St Group Insert Return, Kick Left", "St Grp Ins 2L",
     "Kick - StGrp"},
    {12, 1, false, STEREO_GROUP_CHANNEL, nullptr, "St Group Insert Return, Kick Right", "St Grp Ins 2R",
     "Kick - StGrp"},
    {13, 0, false, MONO_AUX_CHANNEL, nullptr, "Aux Insert Return, Kick", "Aux Ins 1", "Kick - Aux"},
    {14, 0, false, STEREO_AUX_CHANNEL, nullptr, "St Aux Insert Return, Kick Left", "St Aux Ins 1L", "Kick - StAux"},
    {15, 0, false, STEREO_AUX_CHANNEL, nullptr, "St Aux Insert Return, Kick Right", "St Aux Ins 1R", "Kick - StAux"},
    {16, 0, false, MAIN_CHANNEL, nullptr, "{MA} Insert Return, Kick", "{MA} Ins", "Kick - {MT}"},
    {16, 1, false, NO_CHANNEL, nullptr, "{MA} Insert Return, Kick", "{MA} Ins", "Bus Unavailable"},
    {17, 2, false, MONO_MATRIX_CHANNEL, nullptr, "Matrix Insert Return, Kick", "Mtx Ins 3", "Kick - Mtx"},
    {18, 0, false, STEREO_MATRIX_CHANNEL, nullptr, "St Matrix Insert Return, Kick Left", "St Mtx Ins 1L",
     "Kick - StMtx"},
    {19, 0, false, STEREO_MATRIX_CHANNEL, nullptr, "St Matrix Insert Return, Kick Right", "St Mtx Ins 1R",
     "Kick - StMtx"},
    {20, 0, false, MONO_GROUP_CHANNEL, nullptr, "Group Ext In, Kick", "Grp 1", "Kick - Grp"},
    // The bus is not in the mixer configuration: the description still names the type.
    {20, 0, false, NO_CHANNEL, nullptr, "Group Ext In, Kick", "Grp 1", "Bus Unavailable"},
    {21, 0, false, STEREO_GROUP_CHANNEL, nullptr, "St Group Ext In, Kick Left", "St Grp 1L", "Kick - StGrp"},
    {22, 0, false, STEREO_GROUP_CHANNEL, nullptr, "St Group Ext In, Kick Right", "St Grp 1R", "Kick - StGrp"},
    {23, 0, false, MONO_AUX_CHANNEL, nullptr, "Aux Ext In, Kick", "Aux 1", "Kick - Aux"},
    {24, 0, false, STEREO_AUX_CHANNEL, nullptr, "St Aux Ext In, Kick Left", "St Aux 1L", "Kick - StAux"},
    {25, 0, false, STEREO_AUX_CHANNEL, nullptr, "St Aux Ext In, Kick Right", "St Aux 1R", "Kick - StAux"},
    {26, 0, false, MAIN_CHANNEL, nullptr, "{MA} Ext In, Kick", "{MA}", "Kick - {MT}"},
    {26, 0, false, NO_CHANNEL, nullptr, "{MA} Ext In, Kick", "{MA}", "Bus Unavailable"},
    {27, 0, false, MONO_MATRIX_CHANNEL, nullptr, "Matrix Ext In, Kick", "Mtx 1", "Kick - Mtx"},
    {28, 0, false, STEREO_MATRIX_CHANNEL, nullptr, "St Matrix Ext In, Kick Left", "St Mtx 1L", "Kick - StMtx"},
    {29, 0, false, STEREO_MATRIX_CHANNEL, nullptr, "St Matrix Ext In, Kick Right", "St Mtx 1R", "Kick - StMtx"},
    {30, 5, false, NO_CHANNEL, nullptr, "FX Unit 3, Input 2", "FX 3 Ip 2", "FX - 3"},
    {31, 0, false, NO_CHANNEL, nullptr, "Talkback", "Talkback", "Talkback"},
    {32, 1, false, NO_CHANNEL, nullptr, "PAFL: 1, Right", "PAFL: 1, R", "PAFL: 1, Right"},
    {33, 39, false, NO_CHANNEL, nullptr, "ZY Output, 40", "ZY 40", "ZY Output, 40"},
    {34, 0, false, NO_CHANNEL, nullptr, "Wistro 1", "Wistro 1", "Dyn - 1"},
    {35, 0, false, NO_CHANNEL, nullptr, "USB Rec L", "USB Rec L", "USB Rec L"},
    {35, 1, false, NO_CHANNEL, nullptr, "USB Rec R", "USB Rec R", "USB Rec R"},
    {36, 7, false, NO_CHANNEL, nullptr, "Unhandled Receive Point. TargetType: 36  Num: 7",
     "Unhandled Receive Point. TargetType: 36  Num: 7", "Unhandled Receive Point. TargetType: 36  Num: 7"},
    {200, 3, false, NO_CHANNEL, nullptr, "Unhandled Receive Point. TargetType: 200  Num: 3",
     "Unhandled Receive Point. TargetType: 200  Num: 3", "Unhandled Receive Point. TargetType: 200  Num: 3"},
};

// Unlike the receive side, a stereo bus has one send type here and the number holds bus and side:
// type 10, number 5 is bus 5 / 2 + 1 = 3 and odd, so "St Grp 3 R". PAFL follows the same count,
// number 3 giving "PAFL 2 - Right". The three texts of a type are chosen independently: types 28
// and 29 get the fallback as description and short description but the plain channel name as
// parent based name.
const sCase kSendCases[] = {
    {0, 11, false, NO_CHANNEL, nullptr, "Local Input, 12", "Local 12", "Local Input, 12"},
    // From number 12 the raw number, not one more.
    {0, 12, false, NO_CHANNEL, nullptr, "Local Input, Number: 12", "Local 13", "Local Input, Number: 12"},
    {0, 0, false, NO_CHANNEL, "Vocal Mic", "Local Input, 1", "Local 1", "Vocal Mic"},
    {1, 0, false, NO_CHANNEL, nullptr, "I/O Port 1, Input 1", "I/O Port1 1", "I/O Port 1, Input 1"},
    {2, 1, false, NO_CHANNEL, nullptr, "I/O Port 2, Input 2", "I/O Port2 2", "I/O Port 2, Input 2"},
    {3, 2, false, NO_CHANNEL, "Link 3", "Ulvrin Input, 3", "Ulvrin 3", "Link 3"},
    {4, 0, false, INPUT_CHANNEL, nullptr, "Ip Direct Output, Kick ", "Dir Out 1", "Direct Out - Kick"},
    {4, 1, true, INPUT_CHANNEL, nullptr, "Ip Direct Output, Kick Right", "Dir Out 2", "Direct Out - Kick"},
    {5, 2, true, INPUT_CHANNEL, nullptr, "Input Insert A Send, Kick Left", "Ip Ins A 3", "Kick - Ip A"},
    {6, 2, false, INPUT_CHANNEL, nullptr, "Input Insert B Send, Kick ", "Ip Ins B 3", "Kick - Ip B"},
    {7, 0, false, NO_CHANNEL, nullptr, "Mix Outs, 1", "Mix Outs 1", "Mix Outs, 1"},
    {8, 0, false, NO_CHANNEL, nullptr, "Mix Insert Send, 1", "Mix Ins 1", "Mix Insert Send, 1"},
    {9, 0, false, MONO_GROUP_CHANNEL, nullptr, "Group Out, Kick", "Grp 1", "Kick - Grp"},
    {9, 0, false, NO_CHANNEL, nullptr, "Group Out, Kick", "Grp 1", "Bus Unavailable"},
    // A stereo group output shows its pair and side.
    {10, 5, false, STEREO_GROUP_CHANNEL, nullptr, "St Group Out, Kick Right", "St Grp 3 R", "Kick - StGrp"},
    {11, 0, false, MONO_AUX_CHANNEL, nullptr, "Aux Out, Kick", "Aux 1", "Kick - Aux"},
    {12, 0, false, STEREO_AUX_CHANNEL, nullptr, "St Aux Out, Kick Left", "St Aux 1 L", "Kick - StAux"},
    {13, 0, false, MAIN_CHANNEL, nullptr, "{MA} Out, Kick", "{MA}", "Kick - {MT}"},
    {13, 0, false, NO_CHANNEL, nullptr, "{MA} Out, Kick", "{MA}", "Bus Unavailable"},
    {14, 0, false, MONO_MATRIX_CHANNEL, nullptr, "Matrix Out, Kick", "Mtx 1", "Kick - Mtx"},
    {15, 1, false, STEREO_MATRIX_CHANNEL, nullptr, "St Matrix Out, Kick Right", "St Mtx 1 R", "Kick - StMtx"},
    {16, 3, false, NO_CHANNEL, nullptr, "PAFL 2 - Right", "PAFL 2 - Right", "PAFL 2 - Right"},
    {17, 0, false, NO_CHANNEL, nullptr, "Unassigned", "Unassigned", "Unassigned"},
    {18, 0, false, MONO_GROUP_CHANNEL, nullptr, "Group Insert Send, Kick", "Grp Ins 1", "Kick - Grp"},
    // A stereo group insert send shows its number without a side.
    {19, 5, false, STEREO_GROUP_CHANNEL, nullptr, "St Group Insert Send, Kick Right", "St Grp Ins 6",
     "Kick - StGrp"},
    {20, 0, false, MONO_AUX_CHANNEL, nullptr, "Aux Insert Send, Kick", "Aux Ins 1", "Kick - Aux"},
    {21, 0, false, STEREO_AUX_CHANNEL, nullptr, "St Aux Insert Send, Kick Left", "St Aux Ins 1", "Kick - StAux"},
    {22, 0, false, MAIN_CHANNEL, nullptr, "{MA} Insert Send, Kick", "{MA} Ins", "Kick - {MT}"},
    {22, 0, false, NO_CHANNEL, nullptr, "{MA} Insert Send, Kick", "{MA} Ins", "Bus Unavailable"},
    {23, 0, false, MONO_MATRIX_CHANNEL, nullptr, "Matrix Insert Send, Kick", "Mtx Ins 1", "Kick - Mtx"},
    {24, 0, false, STEREO_MATRIX_CHANNEL, nullptr, "St Matrix Insert Send, Kick Left", "St Mtx Ins 1",
     "Kick - StMtx"},
    {25, 5, false, NO_CHANNEL, nullptr, "FX Unit 3, Output 2", "FX 3 Out 2", "FX - 3"},
    {26, 0, false, MONO_FX_SEND_CHANNEL, nullptr, "FX Send 1", "FX 1", "Kick - FX"},
    {26, 9, false, STEREO_FX_SEND_CHANNEL, nullptr, "FX Send 10", "FX 10", "Kick - StFX"},
    // Beyond the configured FX sends.
    {26, 15, false, NO_CHANNEL, nullptr, "FX Send 16", "FX 16", "Bus Unavailable"},
    {27, 0, false, MONO_WEDGE_CHANNEL, nullptr, "Wedge", "Wedge", "Kick"},
    {28, 0, false, NO_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 28  Num: 0",
     "Unhandled Send Point. SourceType: 28  Num: 0", "Kick"},
    {29, 0, false, NO_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 29  Num: 0",
     "Unhandled Send Point. SourceType: 29  Num: 0", "Kick"},
    {30, 0, false, STEREO_IEM_CHANNEL, nullptr, "IEM Left", "St IEM L", "Kick"},
    {30, 1, false, STEREO_IEM_CHANNEL, nullptr, "IEM Right", "St IEM R", "Kick"},
    {31, 0, false, NO_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 31  Num: 0",
     "Unhandled Send Point. SourceType: 31  Num: 0", "Unhandled Send Point. SourceType: 31  Num: 0"},
    {32, 55, false, NO_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 32  Num: 55",
     "Unhandled Send Point. SourceType: 32  Num: 55", "Unhandled Send Point. SourceType: 32  Num: 55"},
    {33, 1, false, NO_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 33  Num: 1",
     "Unhandled Send Point. SourceType: 33  Num: 1", "Unhandled Send Point. SourceType: 33  Num: 1"},
    {34, 0, false, NO_CHANNEL, nullptr, "Virtual SoundCheck Input 1", "Virtual SoundCheck Input 1",
     "Virtual SoundCheck Input 1"},
    {34, 0, false, NO_CHANNEL, "Track 1", "Virtual SoundCheck Input 1", "Virtual SoundCheck Input 1", "Track 1"},
    {35, 4, false, NO_CHANNEL, nullptr, "Wistro Output: 5", "Dyn Out: 5", "Wistro 5"},
    {36, 2, false, INPUT_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 36  Num: 2",
     "Unhandled Send Point. SourceType: 36  Num: 2", "Unhandled Send Point. SourceType: 36  Num: 2"},
    {37, 2, false, NO_CHANNEL, nullptr, "USB Play L", "USB Play L", "USB Play L"},
    {37, 3, false, NO_CHANNEL, nullptr, "USB Play R", "USB Play R", "USB Play R"},
    {38, 0, false, NO_CHANNEL, nullptr, "SigGen", "SigGen", "SigGen"},
    {39, 0, false, NO_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 39  Num: 0",
     "Unhandled Send Point. SourceType: 39  Num: 0", "Unhandled Send Point. SourceType: 39  Num: 0"},
    {41, 0, false, NO_CHANNEL, nullptr, "Unhandled Send Point. SourceType: 41  Num: 0",
     "Unhandled Send Point. SourceType: 41  Num: 0", "Unhandled Send Point. SourceType: 41  Num: 0"},
};

TEST_F(AudioPointDescriptionsTest, EveryReceivePointTypeWithAndWithoutNames)
{
    // The functions go in the order of the row's last three fields. The division by the element
    // size gives the row count only while kReceiveCases is visible as an array; with a pointer it
    // would give a wrong count.
    CheckCases(kReceiveCases, sizeof(kReceiveCases) / sizeof(kReceiveCases[0]),
               &nAudioReceivePointDescriptions::CreateDescription,
               &nAudioReceivePointDescriptions::CreateShortDescription,
               &nAudioReceivePointDescriptions::CreateParentBasedName);
}

TEST_F(AudioPointDescriptionsTest, EverySendPointTypeWithAndWithoutNames)
{
    // The number of rows is worked out from the array, so a row added to kSendCases is checked
    // without a change here.
    CheckCases(kSendCases, sizeof(kSendCases) / sizeof(kSendCases[0]), &nAudioSendPointDescriptions::CreateDescription,
               &nAudioSendPointDescriptions::CreateShortDescription,
               &nAudioSendPointDescriptions::CreateParentBasedName);
}

// Shows that the row search has an answer for any type value, including those the case tables
// leave out. It proves only that some row matches; which text that row gives is the concern of the
// case tables.
TEST_F(AudioPointDescriptionsTest, EveryTypeHasARowInEveryTable)
{
    // One object serves all lookups and only its type changes, so a table whose rows depend on
    // other inputs is searched here with those left as constructed.
    sAudioPointTextInputs inputs;
    // Covers every value that fits in a UBYTE. The counter is an int because a UBYTE would wrap
    // from 255 to 0 and the loop would not end.
    for (int type = 0; type < 256; ++type)
    {
        inputs.mType = UBYTE(type);
        for (const nAudioPointTexts::sTable* table :
             {&nAudioReceivePointDescriptions::DescriptionTable(), &nAudioReceivePointDescriptions::ShortDescriptionTable(),
              &nAudioReceivePointDescriptions::ParentBasedNameTable(), &nAudioSendPointDescriptions::DescriptionTable(),
              &nAudioSendPointDescriptions::ShortDescriptionTable(), &nAudioSendPointDescriptions::ParentBasedNameTable()})
        {
            EXPECT_NE(nAudioPointTexts::FindRow(*table, inputs), nullptr) << table->mContext << " " << type;
        }
    }
}

// Guards against filling the markers one after another with QString::arg, which replaces the
// lowest marker in the text so far, even one that came in with a name. From "%1 %2 Insert Return,
// %3 %4" the first three steps would give "St Group Insert Return, Vox %4 %1 %4", and the side
// would then land inside the name: "Vox %4 Left %4".
TEST_F(AudioPointDescriptionsTest, NamesAreFilledInOneStep)
{
    // A channel name that holds a placeholder stays as typed.
    sAudioPointTextInputs inputs;
    // This type's description has a marker after the name, the one for the side, so a name filled
    // in too early would do visible damage.
    inputs.mType = 11;
    inputs.mNumber = 0;
    inputs.mHasNames = true;
    inputs.mName = QStringLiteral("Vox %4 %1");
    inputs.mKey.mChannelStripType = STEREO_GROUP_CHANNEL;
    EXPECT_EQ(nAudioReceivePointDescriptions::CreateDescription(inputs),
              QStringLiteral("St Group Insert Return, Vox %4 %1 Left"));
    // The name comes first in "%1 - %2", so filling in steps would put "StGrp" over the "%1" that
    // belongs to the name.
    EXPECT_EQ(nAudioReceivePointDescriptions::CreateParentBasedName(inputs), QStringLiteral("Vox %4 %1 - StGrp"));
}

// Covers the texts a point shows for whatever it is connected to, in both directions: a list of
// receive points for a send point, and at most one send point for a receive point.
TEST_F(AudioPointDescriptionsTest, JoinedTextsOfFedPoints)
{
    // One set of fed receive points with the two texts made from it. Muting affects the joined
    // text only: the first row reads "Muted" there, while the parent based name still gives "Local
    // Output, 1".
    struct sJoin
    {
        bool mMuted;
        // The order matters: the joined text keeps it, and the parent based name takes the first
        // entry alone, so A, B and C give "A;  B;  C" and "A".
        QStringList mFed;
        const char* mConcatenated;
        const char* mParentBased;
    };
    const sJoin rows[] = {
        {true, {"Local Output, 1"}, "Muted", "Local Output, 1"},
        {false, {}, "No Receive points set for Mix Outs, 1", "No Receive points set for Mix Outs, 1"},
        {false, {"Unassigned"}, "Unassigned", "Unassigned"},
        {false, {"Local Output, 1", "Talkback"}, "Local Output, 1;  Talkback", "Local Output, 1"},
        {false, {"A", "B", "C"}, "A;  B;  C", "A"},
    };
    for (const sJoin& row : rows)
    {
        // The last argument is the send point's own description. It shows up only when nothing is
        // fed and the point is not muted, as "No Receive points set for Mix Outs, 1".
        EXPECT_EQ(nAudioSendPointDescriptions::GetConcatenatedReceivePointDescriptions(row.mMuted, row.mFed,
                                                                                     "Mix Outs, 1"),
                  QString(row.mConcatenated));
        EXPECT_EQ(nAudioSendPointDescriptions::GetReceivePointsParentBasedName(row.mFed, "Mix Outs, 1"),
                  QString(row.mParentBased));
    }
    const QString own = QStringLiteral("Talkback");
    // A null pointer stands for having no send point, and only then is the receive point's own
    // text used. With a pointer, as in the check below, the fed text comes back unchanged.
    EXPECT_EQ(nAudioReceivePointDescriptions::GetSendPointsParentBasedName(nullptr, own),
              QStringLiteral("No SendPoint set for Talkback"));
    const QString fed = QStringLiteral("Kick - Ip");
    EXPECT_EQ(nAudioReceivePointDescriptions::GetSendPointsParentBasedName(&fed, own), fed);
}

using tMessage = nLupdate::tMessage;

// Every translated text with its context and its translator comment, as the tables give them.
const std::set<tMessage>& TranslatedTexts()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The comment is part of each entry's identity: "%1 %2" stands twice under
    // cAudioSendPoint, once with a channel number and once with Left/Right as its second marker,
    // and translators get both. An empty third field means that the text has no comment.
    static const std::set<tMessage> kTexts = {
        {"cAudioReceivePoint", "Local Output, %1", "%1:Output number"},
        {"cAudioReceivePoint", "Ulvrin Output, %1", "%1:Output number"},
        {"cAudioReceivePoint", "I/O Port 1, Output %1", "%1:Output number"},
        {"cAudioReceivePoint", "I/O Port 2, Output %1", "%1:Output number"},
        {"cAudioReceivePoint", "%1 Channel Source, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right"},
        {"cAudioReceivePoint", "%1 Channel Virtual Source, %2 %3", ""},
        {"cAudioReceivePoint", "%1 Insert Return A, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right"},
        {"cAudioReceivePoint", "%1 Insert Return B, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right"},
        {"cAudioReceivePoint", "%1, %2 %3", "%1:St %2:Channel name, %3:Left/Right"},
        {"cAudioReceivePoint", "%1 Insert Return, %2", "%1:Channel type, %2:Channel name"},
        {"cAudioReceivePoint", "%1 %2 Insert Return, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"},
        {"cAudioReceivePoint", "%1 Ext In, %2", "%1:Channel type, %2:Channel name"},
        {"cAudioReceivePoint", "%1 %2 Ext In, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"},
        {"cAudioReceivePoint", "FX Unit %1, Input %2", ""},
        {"cAudioReceivePoint", "Talkback", ""},
        {"cAudioReceivePoint", "ZY Output, %1", ""},
        {"cAudioReceivePoint", "Wistro %1", ""},
        {"cAudioReceivePoint", "Local Output %1", "%1:Output number"},
        {"cAudioReceivePoint", "%1 %2 %3 %4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"},
        {"cAudioReceivePoint", "%1 %2", "%1:Channel type, %2:Channel number"},
        {"cAudioReceivePoint", "%1 %2 Virtual %3 %4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"},
        {"cAudioReceivePoint", "%1 %2 Virtual", "%1:Channel type, %2:Channel number"},
        {"cAudioReceivePoint", "%1 InsA %2", "%1:Channel type, %2:Channel number"},
        {"cAudioReceivePoint", "%1 InsB %2", "%1:Channel type, %2:Channel number"},
        {"cAudioReceivePoint", "%1 %2%3", "%1:Channel type, %2:Channel number, %3:L/R"},
        {"cAudioReceivePoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"},
        {"cAudioReceivePoint", "%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"},
        {"cAudioReceivePoint", "%1 Ins", ""},
        {"cAudioReceivePoint", "%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"},
        {"cAudioReceivePoint", "FX %1 Ip %2", ""},
        {"cAudioReceivePoint", "%1 - %2", "%1:Channel name, %2:Channel type"},
        {"cAudioReceivePoint", "Bus Unavailable", ""},
        {"cAudioReceivePoint", "FX - %1", "%1:FX number"},
        {"cAudioReceivePoint", "Dyn - %1", ""},
        {"cAudioReceivePoint", "No SendPoint set for %1", "%1:Audio receive point description"},
        {"cAudioSendPoint", "Local Input, %1", "%1:Input number"},
        {"cAudioSendPoint", "I/O Port 1, Input %1", "%1:Input number"},
        {"cAudioSendPoint", "I/O Port 2, Input %1", "%1:Input number"},
        {"cAudioSendPoint", "Ulvrin Input, %1", "%1:Input number"},
        {"cAudioSendPoint", "%1 Direct Output, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right"},
        {"cAudioSendPoint", "%1 Insert A Send, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right"},
        {"cAudioSendPoint", "%1 Insert B Send, %2 %3", "%1:Channel type, %2:Channel name, %3:Left/Right"},
        {"cAudioSendPoint", "Mix Outs, %1", "%1:Mix number"},
        {"cAudioSendPoint", "Mix Insert Send, %1", "%1:Mix number"},
        {"cAudioSendPoint", "%1 Out, %2", "%1:Channel type, %2:Channel name"},
        {"cAudioSendPoint", "%1 %2 Out, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"},
        {"cAudioSendPoint", "PAFL %1 - %2", "%1:Input number, %2:'L'/'R'"},
        {"cAudioSendPoint", "%1 Insert Send, %2", "%1:Channel type, %2:Channel name"},
        {"cAudioSendPoint", "%1 %2 Insert Send, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"},
        {"cAudioSendPoint", "FX Unit %1, Output %2", ""},
        {"cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Channel number"},
        {"cAudioSendPoint", "%1", "%1:Channel type"},
        {"cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Left/Right"},
        {"cAudioSendPoint", "Virtual SoundCheck Input %1", ""},
        {"cAudioSendPoint", "SigGen", ""},
        {"cAudioSendPoint", "Local %1", "%1:Input number"},
        {"cAudioSendPoint", "I/O Port1 %1", "%1:Input number"},
        {"cAudioSendPoint", "I/O Port2 %1", "%1:Input number"},
        {"cAudioSendPoint", "Ulvrin %1", "%1:Input number"},
        {"cAudioSendPoint", "Dir Out %1", "%1:Ip number"},
        {"cAudioSendPoint", "%1 Ins A %2", "%1:Channel type, %2:Channel number"},
        {"cAudioSendPoint", "%1 Ins B %2", "%1:Channel type, %2:Channel number"},
        {"cAudioSendPoint", "Mix Outs %1", "%1:Mix number"},
        {"cAudioSendPoint", "Mix Ins %1", "%1:Mix number"},
        {"cAudioSendPoint", "%1 %2 %3 %4", "%1:'St', %2:Channel type, %3:Channel number, %4:'L'/'R'"},
        {"cAudioSendPoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"},
        {"cAudioSendPoint", "%1 %2 Ins %3", "%1:'St', %2:Channel type, %3:Channel number"},
        {"cAudioSendPoint", "%1 Ins", ""},
        {"cAudioSendPoint", "FX %1 Out %2", ""},
        {"cAudioSendPoint", "%1 %2 %3", "%1:'St', %2:Channel type, %3:'L'/'R'"},
        {"cAudioSendPoint", "Direct Out - %1", "%1:Ip number"},
        {"cAudioSendPoint", "%1 - %2 A", "%1:Channel name, %2:Channel type"},
        {"cAudioSendPoint", "%1 - %2 B", "%1:Channel name, %2:Channel type"},
        {"cAudioSendPoint", "Bus Unavailable", ""},
        {"cAudioSendPoint", "FX - %1", "%1:FX number"},
        {"cAudioSendPoint", "%1 - %2", "%1:Channel name, %2:Channel type"},
        {"cAudioSendPoint", "Muted", ""},
        {"cAudioSendPoint", "No Receive points set for %1", "%1:Send point description"},
        {"cAudioSendPoint", ";  ", "Separator for multiple send points"},
        {"cUICommonTr", "Unassigned", "Audio source/destination"},
    };
    return kTexts;
}


// Compares three sets: the texts listed above, those lupdate finds in the sources, and those the
// table rows look up. Listed and found must be equal, and looked up must lie within found. It uses
// no fixture, as it reads the tables' rows without making any text from them.
TEST(AudioPointDescriptionsLupdateTest, FindsEveryTranslatedTextInItsContextWithItsComment)
{
    const std::set<tMessage> found = nLupdate::Run({QStringLiteral(AUDIO_POINT_TEXTS_SOURCE),
                                                 QStringLiteral(AUDIO_RECEIVE_POINT_DESCRIPTIONS_SOURCE),
                                                 QStringLiteral(AUDIO_SEND_POINT_DESCRIPTIONS_SOURCE)});
    // Stops here if lupdate delivered nothing; otherwise each listed text would be reported as a
    // failure of its own and hide the common cause.
    ASSERT_FALSE(found.empty());
    const std::set<tMessage>& expected = TranslatedTexts();
    // What the rows look up at run time is what lupdate found.
    std::set<tMessage> looked;
    // Holds no comment, because the check that uses it concerns only messages found without one.
    // The context has to be in the pair: "Wistro %1" is plain for send points but translated for
    // receive points, and by its text alone the second would be taken for the first.
    std::set<std::pair<QString, QString>> plain; // context, source
    for (const nAudioPointTexts::sTable* table :
         {&nAudioReceivePointDescriptions::DescriptionTable(), &nAudioReceivePointDescriptions::ShortDescriptionTable(),
          &nAudioReceivePointDescriptions::ParentBasedNameTable(), &nAudioSendPointDescriptions::DescriptionTable(),
          &nAudioSendPointDescriptions::ShortDescriptionTable(), &nAudioSendPointDescriptions::ParentBasedNameTable()})
    {
        for (int index = 0; index < table->mNumberOfRows; ++index)
        {
            const nAudioPointTexts::sRow& row = table->mRows[index];
            // Only these two kinds of row are collected; a row with any other look-up value goes
            // into neither set.
            if (row.mLookUp == nAudioPointTexts::LOOK_UP_TRANSLATED)
            {
                // Context, source and comment together are the key by which Qt finds a
                // translation. A row whose comment differs from the marked one by a single
                // character would show the untranslated text, so the whole triple is compared.
                looked.insert(tMessage(table->mContext, row.mText.mSource, row.mText.mComment));
            }
            else if (row.mLookUp == nAudioPointTexts::LOOK_UP_PLAIN)
            {
                plain.insert({table->mContext, QString::fromUtf8(row.mText.mSource)});
            }
        }
    }
    // Catches a listed text that is no longer marked in the sources, or is marked under another
    // context or comment. In a set the count is either 0 or 1.
    for (const tMessage& message : expected)
    {
        EXPECT_EQ(found.count(message), 1u) << std::get<0>(message).toStdString() << ": \""
                                            << std::get<1>(message).toStdString() << "\" / \""
                                            << std::get<2>(message).toStdString() << "\"";
    }
    // Catches a row that asks for a translation lupdate would not offer to translators, which
    // would leave that text untranslated in every language.
    for (const tMessage& message : looked)
    {
        EXPECT_EQ(found.count(message), 1u) << "looked up but not marked: " << std::get<1>(message).toStdString();
    }
    // The opposite direction: a text newly marked in one of the three sources fails here until it
    // is added to TranslatedTexts.
    for (const tMessage& message : found)
    {
        EXPECT_EQ(expected.count(message), 1u) << "not a row's text: " << std::get<0>(message).toStdString() << ": \""
                                               << std::get<1>(message).toStdString() << "\"";
        // A plain text is never offered to translators without its own comment.
        if (std::get<2>(message).isEmpty())
        {
            EXPECT_EQ(plain.count({std::get<0>(message), std::get<1>(message)}), 0u)
                << std::get<1>(message).toStdString();
        }
    }
    // These two keep the check on plain texts from passing merely because nothing was collected.
    // They are the patterns behind "PAFL: 1, Right" and "Wistro 5" in the case tables.
    EXPECT_EQ(plain.count({"cAudioReceivePoint", "PAFL: %1, %2"}), 1u);
    EXPECT_EQ(plain.count({"cAudioSendPoint", "Wistro %1"}), 1u);
}
} // namespace
