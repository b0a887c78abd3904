// The words, default colours and strip keys of the strip types over a real stage-box discovery
// object fed by the syscall thread; the permission and soft-key names; the LED colours of the
// project theme, luminance and contrast; the password hash and the user profile that keeps it.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/UserProfile.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/StripKeys.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextCodec>
#include <QTranslator>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The error lines traced with exactly this message.
int CountErrors(const std::string& texts, const std::string& message)
{
    // The tab closes the message, so a longer message that merely begins with the same words is
    // not counted.
    const std::string start = "ERROR: " + message + "\t";
    int count = 0;
    // The search resumes one character after the last hit, so a hit that fails the line-start
    // check below does not end the count.
    for (size_t at = texts.find(start); at != std::string::npos; at = texts.find(start, at + 1))
    {
        // A hit counts only at the start of the text or just after a newline. The same words
        // quoted in the middle of another trace add 0.
        count += at == 0 || texts[at - 1] == '\n' ? 1 : 0;
    }
    return count;
}

// Counts newlines, so a last line without one would be missed. Paired with CountErrors it shows
// that the expected error is the only line traced: both must give 1.
int CountLines(const std::string& texts)
{
    return int(std::count(texts.begin(), texts.end(), '\n'));
}

// Turns Qt text into UTF-8 in a std::string, which compares by content with the plain literals in
// the tables and prints readably when a check fails.
std::string Text(const QString& text)
{
    return text.toStdString();
}

using nTestStripKeys::Key;

// Gives "type/number", so strip 4 of the mains, whose type is 8, reads "8/4". It labels failures,
// and the test of the main sources also compares whole rows of these texts.
std::string Describe(sChannelStripKey key)
{
    return std::to_string(int(key.mChannelStripType)) + "/" + std::to_string(int(key.mChannelStripTypeNumber));
}

sAudioTarget Target(UBYTE type, UWORD number)
{
    sAudioTarget target;
    target.mTargetType = type;
    target.mTargetNumber = number;
    return target;
}

// Records every look-up; answers "[source]", and the two name patterns with their arguments swapped,
// as a translation that puts the name first would.
class cMarkingTranslator : public QTranslator
{
public:
    // Joins context, source and disambiguation with bars. A null disambiguation becomes an empty
    // last part, which is why look-ups without one end in a bar, as in "Channel Types|Group|". The
    // plural count is ignored.
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        mLookups.push_back(std::string(context) + "|" + source + "|" + (disambiguation ? disambiguation : ""));
        const std::string text(source);
        // The two patterns are caught before the bracket rule because they must keep their %1 and
        // %2 for the caller to fill. With "Stereo" and "Group" as arguments, "%2, %1" ends up as
        // "[Group], [Stereo]", each word having been looked up by itself.
        if (text == "%1 %2")
        {
            return QStringLiteral("%2, %1");
        }
        if (text == "%1%2")
        {
            return QStringLiteral("%2-%1");
        }
        return QStringLiteral("[%1]").arg(QString::fromUtf8(source));
    }
    // Qt takes a translator that has loaded no file for empty, and installTranslator then returns
    // false. This one answers from code, so it has to say that it is not empty or Install would
    // fail.
    bool isEmpty() const override { return false; }

    // Finds only an exact match of all three parts, so a right word under a wrong context or with
    // a different disambiguation is not found.
    bool Looked(const std::string& lookup) const
    {
        return std::find(mLookups.begin(), mLookups.end(), lookup) != mLookups.end();
    }

    // Mutable because Qt declares translate const, while recording a look-up changes the list. The
    // look-ups stay in call order, which the permission test relies on.
    mutable std::vector<std::string> mLookups;
};

class cTranslatorFixture : public cErrorRecorderFixture
{
protected:
    // Installing a translator needs a running Qt application object, so one is ensured here before
    // a test can call Install.
    void SetUp() override
    {
        cErrorRecorderFixture::SetUp();
        nSyscallTest::EnsureQtApplication();
    }
    // Removing a translator that is not installed does no harm, so this also suits tests that
    // never called Install or have already removed it. It keeps the marked texts out of the tests
    // that follow.
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&mTranslator);
        cErrorRecorderFixture::TearDown();
    }
    // Kept out of SetUp so that a test can look at the untranslated words first. A failed
    // assertion here marks the test as failed but returns only from this helper, not from the test
    // body.
    void Install() { ASSERT_TRUE(QCoreApplication::installTranslator(&mTranslator)); }

    cMarkingTranslator mTranslator;
};

// ---------------------------------------------------------------- strip-type words

using ProjectUIUtilityStripTypeTest = cTranslatorFixture;

TEST_F(ProjectUIUtilityStripTypeTest, EveryTypeHasItsNamesAndDefaultColour)
{
    // The type is held as a plain int so that the table can also carry values that are no strip
    // type, such as -1 and 1000. They are cast at the call.
    struct sTypeCase
    {
        int mType;
        const char* mFull;
        const char* mFullWithPrefix;
        const char* mShort;
        const char* mShortWithPrefix;
        eRGBLEDColours mColour;
    };
    // Full names take a "Mono" or "Stereo" prefix, but short names mark stereo only: type 2 stays
    // "Grp" while type 3 becomes "StGrp". Wedge and IEM share the short word "PAFL" and take no
    // short prefix. Values from 16 upwards and negative ones fall back to the same words and
    // colour as type 0.
    const sTypeCase cases[] = {
        {0, "Unused", "Unused", "", "", RGB_LED_OFF},
        {1, "Input", "Input", "Ip", "Ip", RGB_LED_GREEN},
        {2, "Group", "Mono Group", "Grp", "Grp", RGB_LED_BLUE},
        {3, "Group", "Stereo Group", "Grp", "StGrp", RGB_LED_BLUE},
        {4, "Aux", "Mono Aux", "Aux", "Aux", RGB_LED_CYAN},
        {5, "Aux", "Stereo Aux", "Aux", "StAux", RGB_LED_CYAN},
        {6, "FX Send", "Mono FX Send", "FX", "FX", RGB_LED_CYAN},
        {7, "FX Send", "Stereo FX Send", "FX", "StFX", RGB_LED_CYAN},
        {8, "Main", "Main", "Main", "Main", RGB_LED_YELLOW},
        {9, "Matrix", "Mono Matrix", "Mtx", "Mtx", RGB_LED_MAGENTA},
        {10, "Matrix", "Stereo Matrix", "Mtx", "StMtx", RGB_LED_MAGENTA},
        {11, "FX Return", "FX Return", "FXRet", "FXRet", RGB_LED_GREEN},
        {12, "DCA", "DCA", "DCA", "DCA", RGB_LED_RED},
        {13, "Wedge", "Mono Wedge", "PAFL", "PAFL", RGB_LED_RED},
        {14, "IEM", "Stereo IEM", "PAFL", "PAFL", RGB_LED_RED},
        {15, "MIDI", "MIDI", "MIDI", "MIDI", RGB_LED_WHITE},
        {16, "Unused", "Unused", "", "", RGB_LED_OFF},
        {17, "Unused", "Unused", "", "", RGB_LED_OFF},
        {18, "Unused", "Unused", "", "", RGB_LED_OFF},
        {-1, "Unused", "Unused", "", "", RGB_LED_OFF},
        {1000, "Unused", "Unused", "", "", RGB_LED_OFF},
    };
    for (const sTypeCase& row : cases)
    {
        // The trace adds the type number to every failure in the loop, since the texts alone would
        // not tell rows with equal names apart.
        SCOPED_TRACE(row.mType);
        const eChannelStripType type = eChannelStripType(row.mType);
        EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeFullName(type, false)), row.mFull);
        EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeFullName(type, true)), row.mFullWithPrefix);
        EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeShortName(type, false)), row.mShort);
        EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeShortName(type, true)), row.mShortWithPrefix);
        EXPECT_EQ(cProjectUIUtility::GetChannelStripDefaultColour(type), row.mColour);
    }
    // No operation of these reports an error, whatever the type.
    EXPECT_EQ(mRecorder.Take(), "");
}

TEST_F(ProjectUIUtilityStripTypeTest, PrefixesAndSideSuffixes)
{
    EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeFullMonoPrefix()), "Mono");
    EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeFullStereoPrefix()), "Stereo");
    EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeShortStereoPrefix()), "St");
    // The first argument says whether the strip is stereo and the second whether the left side is
    // meant. Without stereo the side makes no difference, and the suffix is empty both times.
    EXPECT_EQ(Text(cProjectUIUtility::GetStereoSideSuffix(false, true)), "");
    EXPECT_EQ(Text(cProjectUIUtility::GetStereoSideSuffix(false, false)), "");
    EXPECT_EQ(Text(cProjectUIUtility::GetStereoSideSuffix(true, true)), "Left");
    EXPECT_EQ(Text(cProjectUIUtility::GetStereoSideSuffix(true, false)), "Right");
}

TEST_F(ProjectUIUtilityStripTypeTest, WordsAreTranslatedInTheirContextsAndPatternsMayReorder)
{
    // From here on each word comes back in brackets, so a word that bypassed translation would
    // show up bare in the results below.
    Install();
    // The translation may put the name before the prefix.
    EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeFullName(STEREO_GROUP_CHANNEL, true)), "[Group], [Stereo]");
    // The wedge gets its prefix through the same pattern as the groups: prefix as %1, type as %2,
    // swapped here by the translator.
    EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeFullName(MONO_WEDGE_CHANNEL, true)), "[Wedge], [Mono]");
    // The short pattern has no blank between its arguments. The hyphen in the result comes from
    // the marked translation, which shows that the short name uses its own pattern and not the
    // full one.
    EXPECT_EQ(Text(cProjectUIUtility::GetChannelTypeShortName(STEREO_MATRIX_CHANNEL, true)), "[Mtx]-[St]");
    EXPECT_EQ(Text(cProjectUIUtility::GetStereoSideSuffix(true, false)), "[Right]");
    // A translation file is searched by exactly these parts, so changing a context or a
    // disambiguation in the code would lose the existing translation without any error. The
    // patterns carry a note on what each argument stands for.
    for (const char* lookup : {"Channel Types|Group|", "Channel Types|Stereo|", "Channel Types|Mono|",
                               "Channel Types|Mtx|", "Channel Types|St|",
                               "cUIArgumentOrderTr|%1 %2|%1:Stereo prefix, %2:Channel type",
                               "cUIArgumentOrderTr|%1%2|%1:Short stereo prefix, %2:Short channel type",
                               "cUICommonTr|Right|Channel name suffix"})
    {
        EXPECT_TRUE(mTranslator.Looked(lookup)) << lookup;
    }
}

// ---------------------------------------------------------------- strip keys over the discovery object

// Four mono and two stereo FX sends, two groups, auxes and matrices of each kind, the given main
// layout.
sMixerConfigurationSettings Layout(nMixerConfig::eMainMixMode mode, bool linkedMains)
{
    // The strip counts are small and the kinds partly differ, four mono against two stereo FX
    // sends, so that the tests can reach the last valid number and the first one beyond it.
    sMixerConfigurationSettings settings;
    settings.mNumberOfMonoGroups = 2;
    settings.mNumberOfStereoGroups = 2;
    settings.mNumberOfMonoFXSends = 4;
    settings.mNumberOfStereoFXSends = 2;
    settings.mNumberOfMonoAuxes = 2;
    settings.mNumberOfStereoAuxes = 2;
    settings.mNumberOfMonoMatrices = 2;
    settings.mNumberOfStereoMatrices = 2;
    settings.mNumberOfPAFLs = 0;
    settings.mMainMixMode = mode;
    settings.mStereoLRChannels = linkedMains;
    // Called once all fields are set. The tests that change a count afterwards call it again
    // before they use the settings.
    settings.UpdateCache();
    return settings;
}

// A stage-box discovery object in the discovery holder, which the syscall thread tells of new
// configurations as the engine would.
class ProjectUIUtilityStripKeyTest : public nSyscallTest::cSyscallThreadFixture
{
protected:
    // The order matters: the syscall thread is set up first, and the recorder is in place before
    // the discovery object is made, so that anything traced during its construction is recorded
    // too.
    void SetUp() override
    {
        nSyscallTest::cSyscallThreadFixture::SetUp();
        cEventLoggerInterface::SetInstance(&mRecorder);
        // The holder is given a function that makes the object, not the object itself. The holder
        // stays responsible for it, and nothing in this fixture deletes it directly.
        cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(
            []
            {
                return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION,
                                                    cStageBoxDiscoveryObject::kObjectName, "Console", false, 1,
                                                    false, nullptr);
            });
        mStageBox = dynamic_cast<cStageBoxDiscoveryObjectBase*>(cDiscovery::Instance()->GetStageBoxDiscoveryObject());
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a stage-box object. TearDown still runs.
        ASSERT_NE(mStageBox, nullptr);
        // The handle is the address that Send puts on its messages, so it must come from the
        // object made just above.
        mHandle = mStageBox->GetHandle();
    }
    // Undoes SetUp in reverse. The discovery object goes while the recorder and the syscall thread
    // are still there, and the logger is unhooked before mRecorder, a member of this fixture, is
    // destroyed.
    void TearDown() override
    {
        cDiscovery::DeleteInstance();
        cEventLoggerInterface::SetInstance(nullptr);
        nSyscallTest::cSyscallThreadFixture::TearDown();
    }

    // Queued for the syscall thread, as the engine's message arrives.
    void Send(const sMixerConfigurationSettings& settings)
    {
        // The buffer is created with the full length of a configuration message before the
        // settings are packed into it from offset 0.
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        settings.PackJVNetMessage(message, 0);
        // Written after the packing, which also starts at offset 0, so that the length is what the
        // first byte finally holds.
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        message.mConnectionId = kLocalConnection;
        // Destination and method together select the receiver: the handle names the stage-box
        // object and the method names its configuration parameter. No handle is given as the
        // source.
        message.mDestination = mHandle;
        message.mSource = kNoHandle;
        message.mMethod = cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER;
        // This only queues the message. The new configuration need not be in force when Send
        // returns, so a caller that depends on it has to flush first.
        SyscallSendMessage(message);
    }
    // Sends a configuration and waits until it is in force. The flush lets the syscall thread work
    // off its queue, and the read-back goes through the same call that the strip functions are
    // tested with. A failed assertion returns only from this helper, so the test goes on and its
    // later checks may fail as well.
    void EngineReports(const sMixerConfigurationSettings& settings)
    {
        Send(settings);
        ASSERT_TRUE(Flush());
        ASSERT_TRUE(cProjectUIUtility::GetCurrentMixerConfiguration() == settings);
    }

    cErrorRecorder mRecorder;
    // A borrowed pointer: the discovery holder owns the object and disposes of it in
    // DeleteInstance or when it is replaced.
    cStageBoxDiscoveryObjectBase* mStageBox = nullptr;
    UWORD mHandle = 0;
};

TEST_F(ProjectUIUtilityStripKeyTest, SourcesNameTheStripThatFeedsThem)
{
    EngineReports(Layout(nMixerConfig::SURR_5P1, true));
    struct sSourceCase
    {
        UBYTE mType;
        UWORD mNumber;
        sChannelStripKey mKey;
    };
    // Stereo groups, auxes and matrices count single buses as sources, two to a strip, so the
    // number is halved: buses 2 and 3 are both strip 1, and bus 7 is strip 3. Wedge and IEM give
    // strip 0 whatever the number. Physical inputs, taps, FX returns and unassigned values have no
    // strip and give the empty key.
    const sSourceCase cases[] = {
        {SOURCE_INPUT_DIRECT_OUT, 5, Key(INPUT_CHANNEL, 5)},
        {SOURCE_INPUT_INSERT_SEND_1, 63, Key(INPUT_CHANNEL, 63)},
        {SOURCE_INPUT_INSERT_SEND_2, 0, Key(INPUT_CHANNEL, 0)},
        // The key's number is the low byte of the source's.
        {SOURCE_INPUT_DIRECT_OUT, 0x0102, Key(INPUT_CHANNEL, 2)},
        {SOURCE_MONO_GROUP, 1, Key(MONO_GROUP_CHANNEL, 1)},
        {SOURCE_MONO_GROUP_INSERT_SEND, 1, Key(MONO_GROUP_CHANNEL, 1)},
        {SOURCE_STEREO_GROUP, 3, Key(STEREO_GROUP_CHANNEL, 1)},
        {SOURCE_STEREO_GROUP_INSERT_SEND, 2, Key(STEREO_GROUP_CHANNEL, 1)},
        {SOURCE_MONO_AUX, 7, Key(MONO_AUX_CHANNEL, 7)},
        {SOURCE_MONO_AUX_INSERT_SEND, 1, Key(MONO_AUX_CHANNEL, 1)},
        {SOURCE_STEREO_AUX, 7, Key(STEREO_AUX_CHANNEL, 3)},
        {SOURCE_STEREO_AUX_INSERT_SEND, 6, Key(STEREO_AUX_CHANNEL, 3)},
        {SOURCE_MONO_MATRIX, 1, Key(MONO_MATRIX_CHANNEL, 1)},
        {SOURCE_MONO_MATRIX_INSERT_SEND, 0, Key(MONO_MATRIX_CHANNEL, 0)},
        {SOURCE_STEREO_MATRIX, 1, Key(STEREO_MATRIX_CHANNEL, 0)},
        {SOURCE_STEREO_MATRIX_INSERT_SEND, 3, Key(STEREO_MATRIX_CHANNEL, 1)},
        {SOURCE_WEDGE, 9, Key(MONO_WEDGE_CHANNEL, 0)},
        {SOURCE_IEM, 3, Key(STEREO_IEM_CHANNEL, 0)},
        {SOURCE_LOCAL_INPUT, 3, Key(NO_CHANNEL, 0)},
        {SOURCE_IO_MODULE_1_INPUT, 3, Key(NO_CHANNEL, 0)},
        {SOURCE_IO_MODULE_2_INPUT, 3, Key(NO_CHANNEL, 0)},
        {SOURCE_PZ_INPUT, 3, Key(NO_CHANNEL, 0)},
        {SOURCE_INPUT_TAP, 3, Key(NO_CHANNEL, 0)},
        {8, 3, Key(NO_CHANNEL, 0)},
        {SOURCE_PAFL, 1, Key(NO_CHANNEL, 0)},
        {SOURCE_MUTED_CHANNEL, 0, Key(NO_CHANNEL, 0)},
        {SOURCE_FX_RETURN, 2, Key(NO_CHANNEL, 0)},
        {28, 0, Key(NO_CHANNEL, 0)},
        {SOURCE_PAFL_BUS, 0, Key(NO_CHANNEL, 0)},
        {255, 0, Key(NO_CHANNEL, 0)},
        // Mono FX sends first, then stereo ones, then none.
        {SOURCE_FX_SEND, 0, Key(MONO_FX_SEND_CHANNEL, 0)},
        {SOURCE_FX_SEND, 3, Key(MONO_FX_SEND_CHANNEL, 3)},
        {SOURCE_FX_SEND, 4, Key(STEREO_FX_SEND_CHANNEL, 0)},
        {SOURCE_FX_SEND, 5, Key(STEREO_FX_SEND_CHANNEL, 1)},
        {SOURCE_FX_SEND, 6, Key(NO_CHANNEL, 0)},
        {SOURCE_FX_SEND, 0x0104, Key(STEREO_FX_SEND_CHANNEL, 0)},
    };
    for (const sSourceCase& row : cases)
    {
        // Type and number together identify the row, as several rows share a type and differ only
        // in the number.
        SCOPED_TRACE(std::to_string(int(row.mType)) + ":" + std::to_string(row.mNumber));
        const sChannelStripKey key =
            cProjectUIUtility::GetChannelStripKeyForAudioSource(MakeAudioSource(row.mType, row.mNumber));
        EXPECT_TRUE(IsSameStripKey(key, row.mKey)) << Describe(key);
    }
    // Sources without a strip are ordinary input here: they give the empty key and trace nothing.
    EXPECT_EQ(mRecorder.Take(), "");
}

TEST_F(ProjectUIUtilityStripKeyTest, MainSourcesFollowTheLinkOfTheMainsAsTheEngineReportsIt)
{
    // Describes the keys of seven main buses in one text, so that each layout can be checked with
    // a single comparison. The type is 8 throughout and only the number after the slash changes.
    const auto mains = [] {
        std::string keys;
        for (UWORD n : {0, 1, 2, 3, 4, 5, 7})
        {
            keys += Describe(cProjectUIUtility::GetChannelStripKeyForAudioSource(MakeAudioSource(SOURCE_MAIN, n))) +
                    " ";
        }
        return keys;
    };
    // Linked 5.1 mains have two pairs: bus 1 folds into strip 0 and bus 5 into strip 4. Bus 7 is
    // beyond this layout but still keeps its own number, since a source is not checked against the
    // layout.
    EngineReports(Layout(nMixerConfig::SURR_5P1, true));
    EXPECT_EQ(mains(), "8/0 8/0 8/2 8/3 8/4 8/4 8/7 ");
    // The insert send of a main follows the same pairing as its output: bus 5 gives strip 4.
    EXPECT_TRUE(IsSameStripKey(
        cProjectUIUtility::GetChannelStripKeyForAudioSource(MakeAudioSource(SOURCE_MAIN_INSERT_SEND, 5)),
        Key(MAIN_CHANNEL, 4)));
    // The same layout without the link leaves every bus its own strip, so 1 stays 1 and 5 stays 5.
    // Only the reported configuration has changed between the two calls.
    EngineReports(Layout(nMixerConfig::SURR_5P1, false));
    EXPECT_EQ(mains(), "8/0 8/1 8/2 8/3 8/4 8/5 8/7 ");
    // With two mains, bus 5 is no bus of the pair.
    EngineReports(Layout(nMixerConfig::LR, true));
    EXPECT_EQ(mains(), "8/0 8/0 8/2 8/3 8/4 8/5 8/7 ");
}

TEST_F(ProjectUIUtilityStripKeyTest, TargetsNameTheStripTheyFeed)
{
    EngineReports(Layout(nMixerConfig::SURR_5P1, true));
    struct sTargetCase
    {
        UBYTE mType;
        UWORD mNumber;
        sChannelStripKey mKey;
    };
    // Unlike sources, stereo targets carry the side in their type, so the number already is the
    // strip and is not halved: left and right of aux 3 both give 3. FX return inputs are the
    // exception and count by channel, so 4 and 5 both give strip 2. Strips beyond the layout, such
    // as mono aux 2 of two, still get a key.
    const sTargetCase cases[] = {
        {TARGET_INPUT_CHANNEL_SOURCE, 0, Key(INPUT_CHANNEL, 0)},
        {TARGET_INPUT_CHANNEL_VIRTUAL_SOURCE, 12, Key(INPUT_CHANNEL, 12)},
        {TARGET_INPUT_INSERT_A_RETURN, 40, Key(INPUT_CHANNEL, 40)},
        {TARGET_INPUT_INSERT_B_RETURN, 63, Key(INPUT_CHANNEL, 63)},
        {TARGET_INPUT_CHANNEL_SOURCE, 0x0203, Key(INPUT_CHANNEL, 3)},
        {TARGET_FX_RETURN_INPUT, 4, Key(FX_RETURN_CHANNEL, 2)},
        {TARGET_FX_RETURN_INPUT, 5, Key(FX_RETURN_CHANNEL, 2)},
        {TARGET_MONO_GROUP_INSERT_RETURN, 1, Key(MONO_GROUP_CHANNEL, 1)},
        {TARGET_MONO_GROUP_EXTERNAL_INPUT, 1, Key(MONO_GROUP_CHANNEL, 1)},
        {TARGET_STEREO_GROUP_INSERT_RETURN_LEFT, 1, Key(STEREO_GROUP_CHANNEL, 1)},
        {TARGET_STEREO_GROUP_INSERT_RETURN_RIGHT, 1, Key(STEREO_GROUP_CHANNEL, 1)},
        {TARGET_STEREO_GROUP_EXTERNAL_INPUT_LEFT, 0, Key(STEREO_GROUP_CHANNEL, 0)},
        {TARGET_STEREO_GROUP_EXTERNAL_INPUT_RIGHT, 0, Key(STEREO_GROUP_CHANNEL, 0)},
        {TARGET_MONO_AUX_INSERT_RETURN, 2, Key(MONO_AUX_CHANNEL, 2)},
        {TARGET_MONO_AUX_EXTERNAL_INPUT, 2, Key(MONO_AUX_CHANNEL, 2)},
        {TARGET_STEREO_AUX_INSERT_RETURN_LEFT, 3, Key(STEREO_AUX_CHANNEL, 3)},
        {TARGET_STEREO_AUX_INSERT_RETURN_RIGHT, 3, Key(STEREO_AUX_CHANNEL, 3)},
        {TARGET_STEREO_AUX_EXTERNAL_INPUT_LEFT, 3, Key(STEREO_AUX_CHANNEL, 3)},
        {TARGET_STEREO_AUX_EXTERNAL_INPUT_RIGHT, 3, Key(STEREO_AUX_CHANNEL, 3)},
        {TARGET_MONO_MATRIX_INSERT_RETURN, 1, Key(MONO_MATRIX_CHANNEL, 1)},
        {TARGET_MONO_MATRIX_EXTERNAL_INPUT, 1, Key(MONO_MATRIX_CHANNEL, 1)},
        {TARGET_STEREO_MATRIX_INSERT_RETURN_LEFT, 1, Key(STEREO_MATRIX_CHANNEL, 1)},
        {TARGET_STEREO_MATRIX_INSERT_RETURN_RIGHT, 1, Key(STEREO_MATRIX_CHANNEL, 1)},
        {TARGET_STEREO_MATRIX_EXTERNAL_INPUT_LEFT, 0, Key(STEREO_MATRIX_CHANNEL, 0)},
        {TARGET_STEREO_MATRIX_EXTERNAL_INPUT_RIGHT, 0, Key(STEREO_MATRIX_CHANNEL, 0)},
        // Both buses of a linked main give its strip; a main the layout lacks gives main 0.
        {TARGET_MAIN_INSERT_RETURN, 0, Key(MAIN_CHANNEL, 0)},
        {TARGET_MAIN_INSERT_RETURN, 1, Key(MAIN_CHANNEL, 0)},
        {TARGET_MAIN_EXTERNAL_INPUT, 3, Key(MAIN_CHANNEL, 3)},
        {TARGET_MAIN_EXTERNAL_INPUT, 5, Key(MAIN_CHANNEL, 4)},
        {TARGET_MAIN_INSERT_RETURN, 6, Key(MAIN_CHANNEL, 0)},
        {TARGET_MAIN_INSERT_RETURN, 200, Key(MAIN_CHANNEL, 0)},
        {TARGET_NONE, 0, Key(NO_CHANNEL, 0)},
        {TARGET_LOCAL_OUTPUT, 3, Key(NO_CHANNEL, 0)},
        {TARGET_IO_MODULE_2_OUTPUT, 3, Key(NO_CHANNEL, 0)},
        {30, 1, Key(NO_CHANNEL, 0)},
        {TARGET_SERIAL_IO_OUTPUT, 1, Key(NO_CHANNEL, 0)},
        {255, 1, Key(NO_CHANNEL, 0)},
    };
    for (const sTargetCase& row : cases)
    {
        SCOPED_TRACE(std::to_string(int(row.mType)) + ":" + std::to_string(row.mNumber));
        // Returns a key even for strips that the configuration does not have. Whether the strip
        // exists is a separate question, put to IsChannelStripKeyInCurrentConfig.
        const sChannelStripKey key = cProjectUIUtility::GetChannelStripKeyForAudioTarget(Target(row.mType, row.mNumber));
        EXPECT_TRUE(IsSameStripKey(key, row.mKey)) << Describe(key);
    }
    // The fallback to main 0 for numbers such as 6 and 200 happens without a trace, as does the
    // empty key for outputs.
    EXPECT_EQ(mRecorder.Take(), "");
}

TEST_F(ProjectUIUtilityStripKeyTest, StripsExistAsTheCurrentConfigurationHasThem)
{
    struct sExistCase
    {
        sChannelStripKey mKey;
        bool mExists;
    };
    // Numbers start at 0, so a count of two makes 1 the last strip that exists and 2 the first
    // that does not. Inputs end at 63. FX returns, DCAs, wedges, IEMs, MIDI and PAFL strips count
    // as existing whatever their number, and so does the unlisted type 99, while -1 does not.
    const sExistCase cases[] = {
        {Key(NO_CHANNEL, 0), false},
        {Key(INPUT_CHANNEL, 63), true},
        {Key(INPUT_CHANNEL, 64), false},
        {Key(MONO_GROUP_CHANNEL, 1), true},
        {Key(MONO_GROUP_CHANNEL, 2), false},
        {Key(STEREO_GROUP_CHANNEL, 1), true},
        {Key(STEREO_GROUP_CHANNEL, 2), false},
        {Key(MONO_AUX_CHANNEL, 2), false},
        {Key(STEREO_AUX_CHANNEL, 1), true},
        {Key(MONO_FX_SEND_CHANNEL, 3), true},
        {Key(MONO_FX_SEND_CHANNEL, 4), false},
        {Key(STEREO_FX_SEND_CHANNEL, 1), true},
        {Key(STEREO_FX_SEND_CHANNEL, 2), false},
        {Key(MONO_MATRIX_CHANNEL, 1), true},
        {Key(STEREO_MATRIX_CHANNEL, 2), false},
        // Linked 5.1 mains: 1 and 5 are the right-hand buses of strips 0 and 4.
        {Key(MAIN_CHANNEL, 0), true},
        {Key(MAIN_CHANNEL, 1), false},
        {Key(MAIN_CHANNEL, 4), true},
        {Key(MAIN_CHANNEL, 5), false},
        {Key(MAIN_CHANNEL, 6), false},
        {Key(FX_RETURN_CHANNEL, 200), true},
        {Key(DCA_CHANNEL, 0), true},
        {Key(DCA_CHANNEL, 255), true},
        {Key(MONO_WEDGE_CHANNEL, 7), true},
        {Key(STEREO_IEM_CHANNEL, 7), true},
        {Key(MIDI_CHANNEL, 7), true},
        {Key(STEREO_PAFL_CHANNEL, 7), true},
        {Key(eChannelStripType(99), 0), true},
        {Key(eChannelStripType(-1), 0), false},
    };
    // The expected answers in the table hold for this layout only, so it must be in force before
    // the loop starts.
    EngineReports(Layout(nMixerConfig::SURR_5P1, true));
    for (const sExistCase& row : cases)
    {
        EXPECT_EQ(cProjectUIUtility::IsChannelStripKeyInCurrentConfig(row.mKey), row.mExists) << Describe(row.mKey);
    }
    EXPECT_EQ(mRecorder.Take(), "");

    // A new configuration counts at the next question.
    sMixerConfigurationSettings fewer = Layout(nMixerConfig::LR, false);
    // The count is changed after Layout has filled the cache, so the cache is updated again before
    // the settings are sent.
    fewer.mNumberOfMonoGroups = 0;
    fewer.UpdateCache();
    EngineReports(fewer);
    EXPECT_FALSE(cProjectUIUtility::IsChannelStripKeyInCurrentConfig(Key(MONO_GROUP_CHANNEL, 0)));
    // The mains are now two and unlinked, so main 1 is a strip of its own, which it was not in the
    // linked layout before. Main 2 is beyond the layout.
    EXPECT_TRUE(cProjectUIUtility::IsChannelStripKeyInCurrentConfig(Key(MAIN_CHANNEL, 1)));
    EXPECT_FALSE(cProjectUIUtility::IsChannelStripKeyInCurrentConfig(Key(MAIN_CHANNEL, 2)));
}

TEST_F(ProjectUIUtilityStripKeyTest, WithoutADiscoveryObjectThereAreNoMixStrips)
{
    // With a null factory the holder has no stage-box object any more, so mStageBox must not be
    // used after this line.
    cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject(nullptr);
    // Default settings stand in for the missing configuration. The checks below follow from them:
    // no group exists and no FX send can be found, while inputs do not depend on the
    // configuration.
    EXPECT_TRUE(cProjectUIUtility::GetCurrentMixerConfiguration() == sMixerConfigurationSettings());
    EXPECT_FALSE(cProjectUIUtility::IsChannelStripKeyInCurrentConfig(Key(MONO_GROUP_CHANNEL, 0)));
    EXPECT_TRUE(cProjectUIUtility::IsChannelStripKeyInCurrentConfig(Key(INPUT_CHANNEL, 0)));
    EXPECT_TRUE(IsSameStripKey(cProjectUIUtility::GetChannelStripKeyForAudioSource(MakeAudioSource(SOURCE_FX_SEND, 0)),
                               Key(NO_CHANNEL, 0)));
    // Main targets fall back to main 0 when the layout lacks them, so a key still comes back here
    // although the FX send source above gives none.
    EXPECT_TRUE(IsSameStripKey(cProjectUIUtility::GetChannelStripKeyForAudioTarget(Target(TARGET_MAIN_INSERT_RETURN, 0)),
                               Key(MAIN_CHANNEL, 0)));
    EXPECT_EQ(mRecorder.Take(), "");
}

// The syscall thread replaces the configuration over and over while this thread reads: every copy
// is one whole configuration, never part of each.
TEST_F(ProjectUIUtilityStripKeyTest, ReadersSeeWholeConfigurationsWhileTheSyscallThreadReplacesThem)
{
    const sMixerConfigurationSettings first = Layout(nMixerConfig::SURR_5P1, true);
    // The two configurations differ in main layout, link, group counts and stereo FX sends, so
    // that a copy mixed from both would match neither.
    sMixerConfigurationSettings second = Layout(nMixerConfig::LCR, false);
    second.mNumberOfMonoGroups = 6;
    second.mNumberOfStereoGroups = 4;
    second.mNumberOfMonoFXSends = 4;
    second.mNumberOfStereoFXSends = 4;
    second.UpdateCache();
    // Checked before the threads start, so that a wrong read later cannot be put down to settings
    // that were invalid from the beginning.
    ASSERT_TRUE(first.IsValid() && second.IsValid());
    // One of the two must be in force before the first read. Otherwise the reader could meet some
    // earlier configuration, which matches neither and would be counted as torn.
    EngineReports(first);

    constexpr int kReplacements = 2000;
    std::atomic<bool> done{false};
    std::thread engine([&] {
        for (int i = 0; i < kReplacements; ++i)
        {
            // Even rounds send the second configuration and odd rounds the first. The last round
            // is 1999, which is odd, so the first one is in force at the end, as the final check
            // expects.
            Send(i % 2 == 0 ? second : first);
        }
        // Set when everything has been queued, which may be before the syscall thread has handled
        // it. The reader can leave its loop while replacements are still going on.
        done = true;
    });
    int reads = 0;
    int torn = 0;
    // The lower limit keeps the test meaningful when the sending thread finishes before the reader
    // has got going: at least 1000 copies are taken in any case.
    while (!done.load() || reads < 1000)
    {
        const sMixerConfigurationSettings copy = cProjectUIUtility::GetCurrentMixerConfiguration();
        // Compares the raw bytes of the whole structure, which leaves no field out, whatever
        // operator== looks at.
        const bool whole = std::memcmp(&copy, &first, sizeof(copy)) == 0 ||
                           std::memcmp(&copy, &second, sizeof(copy)) == 0;
        // Torn copies are only counted here and checked once after the loop, so one fault does not
        // flood the output with thousands of failures.
        torn += whole ? 0 : 1;
        ++reads;
    }
    // The join comes before the flush: only then are all messages in the queue, and the flush
    // covers the last of them. The join also has to come before engine leaves scope, since
    // destroying a joinable thread ends the program.
    engine.join();
    ASSERT_TRUE(Flush());
    EXPECT_EQ(torn, 0) << "of " << reads;
    EXPECT_TRUE(cProjectUIUtility::GetCurrentMixerConfiguration() == first);
}

// ---------------------------------------------------------------- permissions and soft keys

using ProjectUIUtilityPermissionTest = cTranslatorFixture;

TEST_F(ProjectUIUtilityPermissionTest, EveryPermissionAndFunctionHasANameAndSharedNamesAgree)
{
    // Runs over the enumeration up to its count, so a permission added without a name or a
    // description fails here at its own number.
    for (int permission = 0; permission < nPermissions::NUMBER_OF_PERMISSIONS; ++permission)
    {
        SCOPED_TRACE(permission);
        const auto value = nPermissions::eUserPermissions(permission);
        EXPECT_FALSE(cProjectUIUtility::GetUserPermissionName(value).isEmpty());
        EXPECT_FALSE(cProjectUIUtility::GetUserPermissionDescription(value).isEmpty());
    }
    for (int function = 0; function < nSoftKey::NUMBER_OF_SOFT_FUNCTIONS; ++function)
    {
        EXPECT_FALSE(cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::eFunction(function)).isEmpty()) << function;
    }
    // An unknown value would leave a trace, so an empty recorder confirms that each value up to
    // both counts was found in its table.
    EXPECT_EQ(mRecorder.Take(), "");

    // One name may belong to several values. The list keeps those together, so that rewording one
    // of them and not the others fails.
    struct sNameCase
    {
        std::vector<int> mValues;
        const char* mName;
    };
    // The values are the plain numbers of the enumeration, so inserting a permission in the
    // middle, which shifts the later ones, shows up here as a wrong name.
    const sNameCase permissions[] = {
        {{9, 16, 23, 25, 37}, "Name and Colour"},
        {{14, 21}, "Delay"},
        {{42, 45}, "Setup"},
        {{4, 46}, "Configuration"},
        {{0}, "Audio Settings"},
        {{40}, "Remote Setup"},
        {{50}, "Global Scene Safes"},
    };
    for (const sNameCase& row : permissions)
    {
        for (int value : row.mValues)
        {
            EXPECT_EQ(Text(cProjectUIUtility::GetUserPermissionName(nPermissions::eUserPermissions(value))), row.mName)
                << value;
        }
    }
    const sNameCase functions[] = {
        {{12, 15, 16, 17}, "Scene Controls"},
        {{0}, "Unused"},
        {{5}, "PAFL Mix Sel Scene"},
        {{31}, "PAFL - Surface Number"},
        {{37}, "Lock Master Section"},
    };
    for (const sNameCase& row : functions)
    {
        for (int value : row.mValues)
        {
            EXPECT_EQ(Text(cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::eFunction(value))), row.mName) << value;
        }
    }
}

TEST_F(ProjectUIUtilityPermissionTest, DescriptionsHoldTheirLines)
{
    EXPECT_EQ(Text(cProjectUIUtility::GetUserPermissionDescription(nPermissions::MIX_EXT_IN)), "Preamp settings");
    EXPECT_EQ(Text(cProjectUIUtility::GetUserPermissionDescription(nPermissions::INPUT_PREAMP)),
              "Gain, Pad, 48V settings\nStereo Imaging");
    // Splitting at newlines gives one part more than there are newlines, so eleven lines need ten
    // of them. A newline at the end would add an empty part and fail the check.
    EXPECT_EQ(cProjectUIUtility::GetUserPermissionDescription(nPermissions::CONTROL).split('\n').size(), 11);
    EXPECT_EQ(cProjectUIUtility::GetUserPermissionDescription(nPermissions::SCENE_EDIT).split('\n').size(), 8);
    EXPECT_EQ(Text(cProjectUIUtility::GetUserPermissionDescription(nPermissions::OSTRAND_PUSH)),
              "Push settings from Ostrand");
}

TEST_F(ProjectUIUtilityPermissionTest, ValuesOutsideTheTablesGiveAnEmptyTextAndOneTrace)
{
    // 51 is the first value past the table, whose last entry is 50. The other two lie below zero
    // and far beyond the end.
    for (int value : {51, -1, 1000})
    {
        SCOPED_TRACE(value);
        const std::string trace = "Unknown user permission " + std::to_string(value);
        EXPECT_TRUE(cProjectUIUtility::GetUserPermissionName(nPermissions::eUserPermissions(value)).isEmpty());
        // Take hands over the traces and empties the recorder, so the call for the name and the
        // one for the description are each held to exactly one line. Both use the same message
        // text.
        std::string errors = mRecorder.Take();
        EXPECT_EQ(CountErrors(errors, trace), 1) << errors;
        EXPECT_EQ(CountLines(errors), 1) << errors;
        EXPECT_TRUE(cProjectUIUtility::GetUserPermissionDescription(nPermissions::eUserPermissions(value)).isEmpty());
        errors = mRecorder.Take();
        EXPECT_EQ(CountErrors(errors, trace), 1) << errors;
        EXPECT_EQ(CountLines(errors), 1) << errors;
    }
    // The last named function is 37, so 38 is the first unknown one.
    for (int value : {38, -1, 255})
    {
        SCOPED_TRACE(value);
        EXPECT_TRUE(cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::eFunction(value)).isEmpty());
        const std::string errors = mRecorder.Take();
        EXPECT_EQ(CountErrors(errors, "Unknown Softkey Function " + std::to_string(value)), 1) << errors;
        EXPECT_EQ(CountLines(errors), 1) << errors;
    }
}

TEST_F(ProjectUIUtilityPermissionTest, EachCallTranslatesAfreshInItsTablesContext)
{
    // Asked once before the translator is installed. If the text were kept from the first call,
    // the second would return "Mute" again without brackets.
    EXPECT_EQ(Text(cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::MUTE_FUNCTION)), "Mute");
    Install();
    EXPECT_EQ(Text(cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::MUTE_FUNCTION)), "[Mute]");
    EXPECT_TRUE(mTranslator.Looked("Softkey function names|Mute|"));
    for (int permission = 0; permission < nPermissions::NUMBER_OF_PERMISSIONS; ++permission)
    {
        SCOPED_TRACE(permission);
        // Cleared in each round, so that the size and positions checked below belong to this
        // permission alone.
        mTranslator.mLookups.clear();
        const auto value = nPermissions::eUserPermissions(permission);
        const QString name = cProjectUIUtility::GetUserPermissionName(value);
        const QString description = cProjectUIUtility::GetUserPermissionDescription(value);
        // One look-up for the name and one for the description, in the order of the calls. An
        // assertion, because the two lines below index into the list.
        ASSERT_EQ(mTranslator.mLookups.size(), 2u);
        // Cuts the brackets off the result to get back the source text: "[Delay]" has seven
        // characters, and the five from position 1 are "Delay". The look-up must have been made
        // with just that text, in the context for names.
        EXPECT_EQ(mTranslator.mLookups[0], "User Permission Names|" + Text(name.mid(1, name.size() - 2)) + "|");
        EXPECT_EQ(mTranslator.mLookups[1],
                  "User Permission Descriptions|" + Text(description.mid(1, description.size() - 2)) + "|");
    }
    // Without the translator the next call returns the source text again, so the marked version
    // was not kept either.
    QCoreApplication::removeTranslator(&mTranslator);
    EXPECT_EQ(Text(cProjectUIUtility::GetUserPermissionName(nPermissions::LANGUAGE)), "Language");
}

// ---------------------------------------------------------------- colours

class ProjectUIUtilityColourTest : public cErrorRecorderFixture
{
protected:
    // The theme is a local of the test and is gone by now. Clearing the global pointer here also
    // covers a test that ended before doing so itself.
    void TearDown() override
    {
        gThemeColours = nullptr;
        cErrorRecorderFixture::TearDown();
    }
};

TEST_F(ProjectUIUtilityColourTest, LEDColoursAreTheThemesAndFollowIt)
{
    cProjectThemeColours theme;
    gThemeColours = &theme;
    struct sColourCase
    {
        int mColour;
        QColor mScreen;
    };
    // Values 8 and 255 name no LED colour and get the same grey as 0.
    const sColourCase cases[] = {
        {0, QColor(100, 100, 100)}, {1, QColor(200, 0, 0)},       {2, QColor(0, 200, 0)},
        {3, QColor(200, 200, 0)},   {4, QColor(0, 100, 200)},     {5, QColor(200, 0, 200)},
        {6, QColor(0, 200, 200)},   {7, QColor(220, 220, 220)},   {8, QColor(100, 100, 100)},
        {255, QColor(100, 100, 100)},
    };
    for (const sColourCase& row : cases)
    {
        EXPECT_EQ(cProjectUIUtility::GetQColour(eRGBLEDColours(row.mColour)), row.mScreen) << row.mColour;
    }
    // Held as a reference on purpose: changing the theme's field must show through it without
    // another call. This works only as long as the theme object lives.
    const QColor& red = cProjectUIUtility::GetQColour(RGB_LED_RED);
    theme.ledColours.red = QColor(1, 2, 3);
    EXPECT_EQ(red, QColor(1, 2, 3));
    EXPECT_EQ(mRecorder.Take(), "");

    // Without a theme the answer is black and one error is traced, rather than the null pointer
    // being followed. The theme itself still exists here, so the reference above stays valid.
    gThemeColours = nullptr;
    EXPECT_EQ(cProjectUIUtility::GetQColour(RGB_LED_RED), QColor(Qt::black));
    EXPECT_EQ(CountErrors(mRecorder.Take(), "gThemeColours is NULL"), 1);
}

TEST_F(ProjectUIUtilityColourTest, LuminanceAndContrastFollowTheRelativeLuminanceFormula)
{
    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminancePartial(0), 0.0);
    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminancePartial(255), 1.0);
    // 10 is below the threshold of 0.03928, 11 above it.
    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminancePartial(10), 10.0 / 255.0 / 12.92);
    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminancePartial(11), std::pow((11.0 / 255.0 + 0.055) / 1.055, 2.4));

    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminance(Qt::white), 1.0);
    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminance(Qt::black), 0.0);
    // Full red has a partial value of 1 and the other two channels have 0, so only the weight of
    // red is left.
    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminance(QColor(255, 0, 0)), 0.2126);
    // The same red, fully transparent, gives the same result, so alpha plays no part in the
    // luminance.
    EXPECT_DOUBLE_EQ(cProjectUIUtility::GetLuminance(QColor(255, 0, 0, 0)), 0.2126);

    struct sContrastCase
    {
        QColor mFirst;
        QColor mSecond;
        double mRatio;
    };
    // The ratio is first over second, each luminance raised by 0.05, and is not sorted by
    // brightness. White over black is 1.05 / 0.05 = 21, the other way round it is 0.05 / 1.05 =
    // 0.047619, and white over red is 1.05 / 0.2626 = 3.998.
    const sContrastCase cases[] = {
        {Qt::white, Qt::black, 21.0},
        {Qt::black, Qt::white, 0.047619},
        {Qt::white, QColor(255, 0, 0), 3.998},
        {QColor(0, 200, 0), QColor(0, 200, 0), 1.0},
    };
    for (const sContrastCase& row : cases)
    {
        // The tolerance is there because the expected ratios are rounded, 3.998 to three decimals.
        EXPECT_NEAR(cProjectUIUtility::GetContrastRatio(row.mFirst, row.mSecond), row.mRatio, 0.0005)
            << row.mFirst.name().toStdString() << " over " << row.mSecond.name().toStdString();
    }
}

TEST_F(ProjectUIUtilityColourTest, USBPointsAreNamedAndEveryOtherPointIsPlayRight)
{
    // Only 0, 1 and 2 have a case of their own. 3 shares its words with every value outside the
    // range, negative or large, and nothing is reported as unknown.
    const std::pair<int, const char*> cases[] = {
        {0, "USB Rec L"}, {1, "USB Rec R"}, {2, "USB Play L"}, {3, "USB Play R"}, {-1, "USB Play R"}, {4, "USB Play R"},
        {1 << 30, "USB Play R"},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(Text(cProjectUIUtility::GetUSBPlayRecDescription(row.first)), row.second) << row.first;
    }
}

// ---------------------------------------------------------------- the password hash

// Passwords are encoded as the program's locale would: UTF-8 here, so that bytes and characters differ.
class ProjectUIUtilityPasswordTest : public cErrorRecorderFixture
{
protected:
    void SetUp() override
    {
        cErrorRecorderFixture::SetUp();
        // The codec is global to the program, so the one in use is kept and put back in TearDown.
        // Without the switch to UTF-8 the byte lengths in these tests would depend on the
        // machine's locale.
        mLocale = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    }
    void TearDown() override
    {
        QTextCodec::setCodecForLocale(mLocale);
        cErrorRecorderFixture::TearDown();
    }

    QTextCodec* mLocale = nullptr;
};

// Put into the hash before each call, so that a test can tell a value that was written from one
// that was left alone.
constexpr ULONG kUntouched = 0xA5A5A5A5u;

// Hashes a password that is expected to fit. If it is refused, the check fails and the caller gets
// the untouched marker back.
ULONG HashOf(const QString& password)
{
    ULONG hash = kUntouched;
    EXPECT_TRUE(cProjectUIUtility::EncryptPassword(password, hash)) << password.toStdString();
    return hash;
}

TEST_F(ProjectUIUtilityPasswordTest, PasswordsArePaddedWithBlanksToSixteenBytes)
{
    // An empty password is hashed as sixteen blanks, so the two cannot be told apart, and both
    // match the stored blank password.
    EXPECT_EQ(HashOf(QString()), HashOf(QString(16, ' ')));
    EXPECT_EQ(HashOf(QString()), cEncryption::BlankPasswordHash());
    EXPECT_EQ(HashOf("abc"), HashOf(QStringLiteral("abc") + QString(13, ' ')));
    // Three letters and thirteen blanks make the sixteen bytes. The lower function gets the text
    // already padded, which shows that the padding happens before the hash is taken.
    EXPECT_EQ(HashOf("xyz"), cEncryption::EncryptPassword("xyz             "));
    EXPECT_EQ(HashOf("0123456789abcdef"), cEncryption::EncryptPassword("0123456789abcdef"));
    EXPECT_NE(HashOf("abc"), HashOf("abd"));
    // Blanks are added at the end only. A leading blank shifts the letters and gives a different
    // hash.
    EXPECT_NE(HashOf("abc"), HashOf(" abc"));
    // Eight two-byte letters fill the sixteen bytes; the hash is of their UTF-8 bytes.
    const QString eight = QString(8, QChar(0x00E9));
    EXPECT_EQ(HashOf(eight), cEncryption::EncryptPassword(eight.toUtf8().constData()));
    EXPECT_EQ(mRecorder.Take(), "");
}

TEST_F(ProjectUIUtilityPasswordTest, MoreThanSixteenBytesAreRefusedNeverCut)
{
    // The byte count is listed beside each password because it, and not the number of characters,
    // decides whether the password is accepted.
    struct sLengthCase
    {
        QString mPassword;
        int mBytes;
        bool mHashed;
    };
    const QString e = QString(QChar(0x00E9));
    const QString euro = QString(QChar(0x20AC));
    // The letters take two bytes and the euro signs three: fifteen ASCII letters and one accented
    // letter are 17 bytes, five euro signs and a letter are 16, and six euro signs are 18. The
    // last row has one blank too many and is refused, although cutting it would leave the blank
    // password.
    const sLengthCase cases[] = {
        {QString(16, 'a'), 16, true},
        {QString(17, 'a'), 17, false},
        {QString(40, 'a'), 40, false},
        {QString(15, 'a') + e, 17, false},
        {QString(14, 'a') + e, 16, true},
        {QString(8, QChar(0x00E9)), 16, true},
        {QString(8, QChar(0x00E9)) + "a", 17, false},
        {QString(5, QChar(0x20AC)) + "a", 16, true},
        {QString(6, QChar(0x20AC)), 18, false},
        {QString(16, ' ') + " ", 17, false},
    };
    for (const sLengthCase& row : cases)
    {
        SCOPED_TRACE(row.mPassword.toStdString());
        // Checks the table itself, and with it that the UTF-8 codec is active. With another
        // encoding the rows would test something else.
        ASSERT_EQ(row.mPassword.toLocal8Bit().size(), row.mBytes);
        ULONG hash = kUntouched;
        EXPECT_EQ(cProjectUIUtility::EncryptPassword(row.mPassword, hash), row.mHashed);
        const std::string errors = mRecorder.Take();
        if (row.mHashed)
        {
            EXPECT_NE(hash, kUntouched);
            EXPECT_EQ(errors, "");
        }
        else
        {
            // A refused password leaves the caller's variable as it was, so a caller has to go by
            // the return value and not by the hash.
            EXPECT_EQ(hash, kUntouched);
            EXPECT_EQ(CountErrors(errors, "Password is too long!"), 1) << errors;
            EXPECT_EQ(CountLines(errors), 1) << errors;
            // Neither the password nor any of its hash goes into the trace.
            EXPECT_EQ(errors.find(row.mPassword.left(8).toStdString()), std::string::npos) << errors;
        }
    }
}

TEST_F(ProjectUIUtilityPasswordTest, HashesMatchOnlyWhenEveryBitIsEqual)
{
    EXPECT_TRUE(cEncryption::HashesMatch(0, 0));
    EXPECT_TRUE(cEncryption::HashesMatch(0xDEADBEEFu, 0xDEADBEEFu));
    // Flips one bit at a time across all 32 positions, so a comparison that skipped or masked any
    // single bit would fail at that bit.
    for (int bit = 0; bit < 32; ++bit)
    {
        EXPECT_FALSE(cEncryption::HashesMatch(0x12345678u, 0x12345678u ^ (1u << bit))) << bit;
    }
}

// The user profile is what keeps a hash and checks a typed password against it.
TEST_F(ProjectUIUtilityPasswordTest, AUserProfileRefusesAPasswordTooLongToHash)
{
    cUserProfile profile;
    // A new profile has the blank password, which an empty one matches.
    EXPECT_TRUE(profile.IsPassword(QString()));
    EXPECT_TRUE(profile.IsPassword(QString(16, ' ')));

    const QString sixteen = QStringLiteral("0123456789abcdef");
    ASSERT_TRUE(profile.SetPassword(sixteen));
    // Kept to show that the refused passwords below leave the stored hash unchanged.
    const ULONG stored = profile.GetPasswordHash();
    EXPECT_TRUE(profile.IsPassword(sixteen));
    EXPECT_FALSE(profile.IsPassword(QString()));
    // Differs only in the case of its last letter, so the sixteenth byte counts too.
    EXPECT_FALSE(profile.IsPassword(QStringLiteral("0123456789abcdeF")));
    EXPECT_EQ(mRecorder.Take(), "");

    // Whatever follows the sixteen bytes, a longer password is neither stored nor matched.
    for (const QString& longer : {sixteen + "x", sixteen + QString(QChar(0x00E9)), sixteen + " "})
    {
        SCOPED_TRACE(longer.toStdString());
        EXPECT_FALSE(profile.SetPassword(longer));
        EXPECT_EQ(profile.GetPasswordHash(), stored);
        EXPECT_FALSE(profile.IsPassword(longer));
        // Setting and checking each try to hash the password and each trace the refusal, which
        // makes two. The recorder is emptied here for the next round.
        EXPECT_EQ(CountErrors(mRecorder.Take(), "Password is too long!"), 2);
    }
    // Fifteen ASCII bytes and a two-byte letter: seventeen bytes, though sixteen characters.
    const QString wide = QStringLiteral("0123456789abcde") + QChar(0x00E9);
    EXPECT_FALSE(profile.SetPassword(wide));
    EXPECT_EQ(profile.GetPasswordHash(), stored);
    // Discards the trace of the refusal just above.
    mRecorder.Take();

    // The hash travels in the profile's message, and the copy checks the same password.
    cJVNetMessage message;
    cUserProfile::PackJVNetMessage(profile, message);
    cUserProfile received;
    // An assertion, because the checks below mean nothing if the profile could not be read back
    // from the message.
    ASSERT_TRUE(cUserProfile::UnpackJVNetMessage(message, received));
    EXPECT_TRUE(received.IsPassword(sixteen));
    // The received profile applies the same length rule: the password with one letter more is not
    // matched by its first sixteen bytes.
    EXPECT_FALSE(received.IsPassword(sixteen + "x"));
}
} // namespace
