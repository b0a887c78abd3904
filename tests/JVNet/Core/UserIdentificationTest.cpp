/*
 * Tests three layers that build on one another: the password hash, the packed form of a user
 * profile, and the object that keeps the current user and answers permission questions from ten
 * stored profiles. Hashes are compared with a separate 64-bit calculation, profiles with
 * hand-written bytes and round trips. In the identification tests a source object sends its
 * profiles when they are subscribed to, a sender plays the log-in page, and a subscriber records
 * what it is told. Messages take effect in DeliverAll, so a test sends, delivers and then looks at
 * events, state and traces.
 */
#include "JVNet/Core/UserIdentification.h"

#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/UserProfile.h"
#include "tests/Support/JVNetFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace nPermissions;

constexpr UWORD kCurrent = cUserIdentification::CURRENT_USER_ID_METHOD;
constexpr UWORD kPrevious = cUserIdentification::PREVIOUS_USER_ID_METHOD;
constexpr UWORD kFirstProfile = cUserIdentification::FIRST_USER_PROFILE_METHOD;
constexpr UWORD kBlocked = cUserIdentification::PERMISSION_BLOCKED_METHOD;
constexpr UWORD kSubscriberMethod = 0x1234;

QByteArray WordData(UWORD value)
{
    QByteArray data;
    // High byte first, the order in which words travel in these messages: 0x1234 becomes 12 34.
    data.append(char(value >> 8));
    data.append(char(value & 0xFF));
    return data;
}

QByteArray ProfileData(const cUserProfile& profile)
{
    cJVNetMessage message;
    cUserProfile::PackJVNetMessage(profile, message);
    return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
}

cJVNetMessage MessageOf(const QByteArray& data)
{
    cJVNetMessage message;
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
    return message;
}

// ---------------------------------------------------------------- hashing

// The residue word worked out with 64-bit arithmetic straight from the
// definition, sharing nothing with the class but its moduli and field places.
unsigned IndependentResidueWord(const UBYTE bytes[16])
{
    uint64_t fields[cEncryption::kNumberOfFields];
    for (int f = 0; f < cEncryption::kNumberOfFields; ++f)
    {
        fields[f] = 1;
    }
    for (int pair = 0; pair < 4; ++pair)
    {
        // Four bytes make one pair of words: pair 0 takes bytes 0 to 3, pair 3 takes bytes 12 to
        // 15. The low byte comes first, so "ab" reads as 0x6261.
        const uint64_t first = uint64_t(bytes[4 * pair]) | (uint64_t(bytes[4 * pair + 1]) << 8);
        const uint64_t second = uint64_t(bytes[4 * pair + 2]) | (uint64_t(bytes[4 * pair + 3]) << 8);
        // The pair sits above sixteen zero bits. Four blanks give 0x2020 twice and so
        // 0x202020200000, the same value as the sextet {0x2020, 0x2020, 0} further down.
        const uint64_t value = (first << 32) | (second << 16);
        for (int f = 0; f < cEncryption::kNumberOfFields; ++f)
        {
            const uint64_t modulus = cEncryption::kFields[f].mModulus;
            // Both factors are already reduced, so with a 32-bit modulus their product cannot
            // overflow 64 bits.
            fields[f] = (fields[f] * (value % modulus)) % modulus;
        }
    }
    unsigned word = 0;
    for (int f = 0; f < cEncryption::kNumberOfFields; ++f)
    {
        // A plain OR joins the residues, which relies on the fields not overlapping and on a
        // residue fitting in its own field.
        word |= unsigned(fields[f]) << cEncryption::kFields[f].mShift;
    }
    return word;
}

TEST(EncryptionTest, HashIsTheEntangledProductOfTheResiduesOfTheFourWordPairs)
{
    // Every entry fills sixteen bytes, padded with blanks where the text is shorter. The row of
    // 0xFF bytes brings out sign extension: where plain char is signed, such a byte widened
    // without going through an unsigned type turns into -1 and spoils the word.
    const char* passwords[] = {
        "                ", "Admin           ", "password        ", "abcdefghijklmnop",
        "ponmlkjihgfedcba", "0123456789012345", "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10",
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
    };
    for (const char* password : passwords)
    {
        SCOPED_TRACE(password);
        const unsigned expected = IndependentResidueWord(reinterpret_cast<const UBYTE*>(password));
        const ULONG hash = cEncryption::EncryptPassword(password);
        EXPECT_EQ(expected, cEncryption::Disentangle(hash));
        EXPECT_EQ(ULONG(cEncryption::Entangle(expected)), hash);
    }
    // Each word is read little-endian: exchanging its two bytes is another password.
    EXPECT_NE(cEncryption::EncryptPassword("ba              "), cEncryption::EncryptPassword("ab              "));
}

TEST(EncryptionTest, ResidueOfASextetMatchesSixtyFourBitArithmetic)
{
    // A sextet is a 48-bit number in three words: {0x8000, 0x0001, 0x7FFF} is 0x800000017FFF.
    const cEncryption::sSextet sextets[] = {
        {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}, {0x2020, 0x2020, 0}, {1, 0, 0}, {0x8000, 0x0001, 0x7FFF},
    };
    // The moduli run to both ends of the range. Modulus 1 leaves 0, 65536 leaves the lowest word,
    // and 0xFFFFFFFF leaves no headroom in 32-bit arithmetic: {1, 0, 0} is 2^32, whose remainder
    // there is 1.
    const unsigned moduli[] = {1, 2, 3, 7, 31, 509, 4093, 65521, 65536, 1000003, 0xFFFFFFFFu};
    for (const cEncryption::sSextet& sextet : sextets)
    {
        const uint64_t value = (uint64_t(sextet.mMostSignificant) << 32) | (uint64_t(sextet.mMiddle) << 16) |
                               sextet.mLeastSignificant;
        for (unsigned modulus : moduli)
        {
            SCOPED_TRACE(modulus);
            EXPECT_EQ(unsigned(value % modulus), cEncryption::SingleEncryptionStage(sextet, modulus));
        }
    }
    std::string traces;
    traces = CaptureJVNetTraces([] { EXPECT_EQ(0u, cEncryption::SingleEncryptionStage({1, 2, 3}, 0)); });
    EXPECT_NE(std::string::npos, traces.find("modulo 0"));
}

TEST(EncryptionTest, DisentangleUndoesEntangleForResidueWordsAndTheMixerMovesBits)
{
    uint32_t state = 12345;
    int unchanged = 0;
    for (int i = 0; i < 20000; ++i)
    {
        state = state * 1664525u + 1013904223u;
        // The round trip is tested for residue words, which leave the spare bit clear, so that bit
        // is masked out of the random word.
        const unsigned word = state & ~(1u << cEncryption::kSpareBit);
        const unsigned mixed = cEncryption::Entangle(word);
        ASSERT_EQ(word, cEncryption::Disentangle(mixed)) << std::hex << word;
        unchanged += mixed == word ? 1 : 0;
    }
    // An Entangle that handed back its input would pass the round trip; this catches it, while
    // allowing a few words, under half a percent, that happen to map to themselves.
    EXPECT_LT(unchanged, 100);
}

TEST(EncryptionTest, ReadsExactlySixteenBytes)
{
    // Exactly sixteen bytes and no terminator: the sanitiser catches a read beyond them.
    std::unique_ptr<char[]> exact(new char[16]);
    memcpy(exact.get(), "secret          ", 16);
    char longer[32];
    memcpy(longer, "secret          and more after it", 32);
    const ULONG first = cEncryption::EncryptPassword(exact.get());
    // Both buffers start with the same sixteen bytes; the text that follows in the longer one must
    // not count.
    EXPECT_EQ(first, cEncryption::EncryptPassword(longer));
    EXPECT_EQ(first, cEncryption::EncryptPassword(exact.get()));

    std::string traces = CaptureJVNetTraces([] { EXPECT_EQ(0u, cEncryption::EncryptPassword(nullptr)); });
    EXPECT_NE(std::string::npos, traces.find("No password to hash"));
}

TEST(EncryptionTest, BlankPasswordHashIsTheHashOfSixteenBlanksAndEveryNewProfileCarriesIt)
{
    EXPECT_EQ(cEncryption::EncryptPassword("                "), cEncryption::BlankPasswordHash());
    EXPECT_EQ(cEncryption::BlankPasswordHash(), cUserProfile().GetPasswordHash());
    EXPECT_NE(cEncryption::BlankPasswordHash(), cEncryption::EncryptPassword("x               "));
}

// ---------------------------------------------------------------- profiles

cUserProfile MakeProfile(const char* name, bool active, ULONG hash, const char* comment, UWORD scene,
                         std::vector<eUserPermissions> withheld = {})
{
    cUserProfile profile;
    profile.SetUserName(name);
    profile.SetActive(active);
    profile.SetPasswordHash(hash);
    profile.SetComment(comment);
    profile.SetSceneRecallNumber(scene);
    // A default profile grants everything, so the permissions to take away are all that has to be
    // listed.
    for (eUserPermissions permission : withheld)
    {
        profile.SetPermission(false, permission);
    }
    return profile;
}

TEST(UserProfileTest, DefaultProfileGrantsEverythingAndIsInactive)
{
    const cUserProfile profile;
    for (int p = 0; p < NUMBER_OF_PERMISSIONS; ++p)
    {
        EXPECT_TRUE(profile.HasPermission(eUserPermissions(p))) << p;
    }
    EXPECT_FALSE(profile.IsActive());
    EXPECT_STREQ("", profile.GetUserName());
    EXPECT_STREQ("", profile.GetComment());
    EXPECT_EQ(cUserProfile::kNoSceneRecall, profile.GetSceneRecallNumber());

    cUserProfile changed;
    std::string traces = CaptureJVNetTraces([&] {
        // NUMBER_OF_PERMISSIONS is 51, one past the last valid index 50; asking for it is answered
        // with a refusal.
        EXPECT_FALSE(changed.HasPermission(NUMBER_OF_PERMISSIONS));
        changed.SetPermission(false, eUserPermissions(-1));
        changed.SetPermission(false, NUMBER_OF_PERMISSIONS);
    });
    EXPECT_NE(std::string::npos, traces.find("Unknown permission 51"));
    EXPECT_NE(std::string::npos, traces.find("Unknown permission -1"));
    // The two out-of-range writes, -1 and 51, must have left no mark.
    EXPECT_TRUE(changed == profile);
}

TEST(UserProfileTest, PacksTheAdministratorIntoItsSixtySixBytes)
{
    const cUserProfile admin = MakeProfile("Admin", true, 0x12345678, "", cUserProfile::kNoSceneRecall);
    QByteArray expected;
    // Layout: version, name with terminator, hash with its high byte first, active flag, comment
    // with terminator, scene number, one byte per permission. For this profile that is 1 + 6 + 4 +
    // 1 + 1 + 2 + 51 = 66.
    expected.append(char(1));
    expected.append("Admin", 6);
    expected.append("\x12\x34\x56\x78", 4);
    expected.append(char(1));
    expected.append(char(0));
    expected.append("\xFF\xFF", 2);
    expected.append(QByteArray(NUMBER_OF_PERMISSIONS, char(1)));
    ASSERT_EQ(66, expected.size());
    EXPECT_EQ(expected, ProfileData(admin));
}

TEST(UserProfileTest, PackingAndUnpackingGivesAnEqualProfile)
{
    const std::string longestName(cUserProfile::kUserNameMaximum, 'N');
    const std::string longestComment(cUserProfile::kCommentMaximum, 'c');
    const struct
    {
        cUserProfile mProfile;
        // Packed size: 61 bytes are fixed, namely version, hash, active flag, scene number, 51
        // permissions and two terminators; the texts come on top. "Front of house" adds 14 and "A
        // comment" 9, which makes 84.
        int mLength;
    } cases[] = {
        {cUserProfile(), 61},
        {MakeProfile(longestName.c_str(), true, 0xFFFFFFFF, longestComment.c_str(), 499, {AUDIO, ROLES}), 231},
        {MakeProfile("Front of house", true, 7, "A comment", 0, {GLOBAL_SCENE_SAFES_PERMISSION}), 61 + 14 + 9},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mLength);
        const QByteArray data = ProfileData(testCase.mProfile);
        EXPECT_EQ(testCase.mLength, data.size());
        // The target starts out with other values, so a field the unpacking forgot to write would
        // show up as a difference.
        cUserProfile read = MakeProfile("old", false, 1, "old", 3);
        EXPECT_TRUE(cUserProfile::UnpackJVNetMessage(MessageOf(data), read));
        EXPECT_TRUE(read == testCase.mProfile);
    }
    // The 100th comment character alone tells two profiles apart.
    std::string other = longestComment;
    other[99] = 'x';
    EXPECT_TRUE(MakeProfile("a", true, 0, longestComment.c_str(), 1) !=
                MakeProfile("a", true, 0, other.c_str(), 1));
}

TEST(UserProfileTest, AnotherVersionReadsAsTheDefaultProfile)
{
    QByteArray data = ProfileData(MakeProfile("Monitor", true, 99, "", 5, {CONFIG}));
    data[0] = char(2);
    cUserProfile read = MakeProfile("old", true, 1, "old", 3);
    std::string traces =
        CaptureJVNetTraces([&] { EXPECT_TRUE(cUserProfile::UnpackJVNetMessage(MessageOf(data), read)); });
    EXPECT_NE(std::string::npos, traces.find("Version mismatch 2"));
    // The call still succeeds, but nothing of the message or of the old contents survives: name,
    // hash and the withheld CONFIG give way to the defaults.
    EXPECT_TRUE(read == cUserProfile());
}

TEST(UserProfileTest, RefusesTruncatedOrOverlongDataAndKeepsThePreviousProfile)
{
    const QByteArray whole = ProfileData(MakeProfile("Monitor", true, 99, "wedges", 5, {CONFIG}));
    std::vector<QByteArray> bad;
    // Cuts the 74-byte message (61 plus 7 for Monitor and 6 for wedges) to each length from 0 to
    // 73, so the data breaks off at every possible place.
    for (int length = 0; length < whole.size(); ++length)
    {
        bad.push_back(whole.left(length));
    }
    QByteArray longName = whole;
    // Bytes 1 to 7 hold Monitor. Seventeen letters take their place and the terminator after them
    // stays, so the length of the name is the one thing wrong.
    longName.replace(1, 7, "SeventeenCharName");
    bad.push_back(longName);
    QByteArray longComment = ProfileData(MakeProfile("a", true, 0, "", 1));
    // With the one-letter name the comment begins at offset 8: version 1, name 2, hash 4, active
    // flag 1. Inserting before its terminator makes a comment one character over the limit.
    longComment.replace(8, 0, QByteArray(cUserProfile::kCommentMaximum + 1, 'c'));
    bad.push_back(longComment);

    const cUserProfile kept = MakeProfile("kept", true, 42, "kept", 7, {AUDIO});
    for (const QByteArray& data : bad)
    {
        SCOPED_TRACE(data.size());
        cUserProfile read = kept;
        std::string traces =
            CaptureJVNetTraces([&] { EXPECT_FALSE(cUserProfile::UnpackJVNetMessage(MessageOf(data), read)); });
        EXPECT_NE(std::string::npos, traces.find("user profile message")) << traces;
        // Many of the cut messages hold a good name and hash before they break off; none of that
        // may leak into the target.
        EXPECT_TRUE(read == kept);
    }
}

// ---------------------------------------------------------------- identification

// Stands in for the engine's "User Profile Manager": ten profile parameters,
// each sent at once to a new subscriber.
class cProfileSource : public cRecordingObject
{
public:
    cProfileSource() : cRecordingObject("User Profile Manager", cUserIdentification::kNumberOfUserProfiles) {}
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override
    {
        cJVNetMessage message;
        // PARAMETER_BASE + 3 asks for profile 3, so the subtraction gives the index.
        cUserProfile::PackJVNetMessage(mProfiles[sourceMethod - PARAMETER_BASE], message);
        message.mConnectionId = connectionId;
        // Goes to the new subscriber alone, on the method that it named, whereas Change reaches
        // those already on the inform list.
        message.mDestination = handle;
        message.mSource = GetHandle();
        message.mMethod = destinationMethod;
        SyscallSendMessage(message);
    }
    // Changes one profile and tells its subscribers, as the manager does after an edit.
    void Change(UWORD index, const cUserProfile& profile)
    {
        mProfiles[index] = profile;
        cJVNetMessage message;
        cUserProfile::PackJVNetMessage(profile, message);
        message.mConnectionId = kNoConnection;
        message.mSource = GetHandle();
        message.mMethod = UWORD(PARAMETER_BASE + index);
        InformOtherObjects(message);
    }
    cUserProfile mProfiles[cUserIdentification::kNumberOfUserProfiles];
};

// Records what the subclass operations hear.
class cRecordingIdentification : public cUserIdentification
{
public:
    explicit cRecordingIdentification(UWORD savedID)
        : cUserIdentification("Surface User Identification", "User Profile Manager", kNumberOfParameters)
        , mSavedID(savedID)
    {
    }
    ~cRecordingIdentification() override
    {
        // Unregisters here, while the overrides and mEvents still exist; in the base destructor
        // they would be gone already.
        if (IsRegistered())
        {
            Unregister();
        }
    }
    // Plays the stored log-in of an earlier session; after StartIdentification it shows up as the
    // previous user ID.
    UWORD LoadSavedUserID() override { return mSavedID; }
    void SaveUserID(UWORD id) override { mEvents.push_back("save " + std::to_string(id)); }
    void UserIDChanged(UWORD id, bool sameUser) override
    {
        mEvents.push_back("changed " + std::to_string(id) + (sameUser ? " same" : " other"));
    }
    void UserValidityChanged(bool valid) override { mEvents.push_back(valid ? "valid" : "invalid"); }
    void UserProfileChanged(UWORD index) override { mEvents.push_back("profile " + std::to_string(index)); }
    void InitialInquiryComplete() override { mEvents.push_back("inquiry complete"); }

    // The events without the saves, which every accepted change makes.
    std::vector<std::string> Announcements() const
    {
        std::vector<std::string> result;
        for (const std::string& event : mEvents)
        {
            if (event.compare(0, 5, "save ") != 0)
            {
                result.push_back(event);
            }
        }
        return result;
    }

    UWORD mSavedID;
    std::vector<std::string> mEvents;
};

// The ten profiles the permission cases run over: each withholds something
// of its own, slot 9 is not active.
cUserProfile SlotProfile(UWORD slot)
{
    const ULONG hash = cEncryption::EncryptPassword("pass            ");
    switch (slot)
    {
    case 0:
        return MakeProfile("Admin", true, cEncryption::BlankPasswordHash(), "", cUserProfile::kNoSceneRecall);
    case 1:
        return MakeProfile("FOH", true, hash, "", 1, {CONFIG, UTILITY});
    case 2:
        return MakeProfile("Monitors", true, hash, "", 2, {SHOW_MANAGER, SCENE_STORE, SCENE_EDIT});
    case 3:
    {
        cUserProfile profile = MakeProfile("Guest", true, hash, "", 3);
        // Walks over the whole range so that SCENE_RECALL is the sole permission left granted.
        for (int p = 0; p < NUMBER_OF_PERMISSIONS; ++p)
        {
            profile.SetPermission(p == SCENE_RECALL, eUserPermissions(p));
        }
        return profile;
    }
    case 4:
        return MakeProfile("Broadcast", true, hash, "", 4, {AUDIO, GLOBAL_SCENE_SAFES_PERMISSION});
    // Inactive, so a log-in as 9 is refused, though the profile still counts as one of the ten.
    case 9:
        return MakeProfile("Retired", false, hash, "", 9);
    // Slots 5 to 8 withhold the permission whose number is their own: slot 6 lacks permission 6
    // and has permission 5.
    default:
        return MakeProfile("Crew", true, hash, "", slot, {eUserPermissions(slot)});
    }
}

class UserIdentificationTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        mBuilder.reset(new cSystemBuilder("JVNet System Builder", 0, 40,
                                          cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT,
                                          nullptr));
        gSystemBuilder = mBuilder.get();
        mSource.reset(new cProfileSource());
        for (UWORD slot = 0; slot < cUserIdentification::kNumberOfUserProfiles; ++slot)
        {
            // Filled before anything subscribes, because the source sends the stored profile at
            // the moment of subscription.
            mSource->mProfiles[slot] = SlotProfile(slot);
        }
        mSender.reset(new cRecordingObject("Login Page", 1));
        mSubscriber.reset(new cRecordingObject("Subscriber", 0));
        mSubscriber->mPassToBase = false;
    }
    void TearDown() override
    {
        // Taken down in the reverse order of creation: the identification goes while the objects
        // it is linked to still exist.
        mIdentification.reset();
        mSubscriber.reset();
        mSender.reset();
        mSource.reset();
        // Nulled before the builder is destroyed, so the global does not point at a dead object.
        gSystemBuilder = nullptr;
        mBuilder->Unregister();
        mBuilder.reset();
        cRegistryFixture::TearDown();
    }

    // Creates the identification, links it and lets every profile arrive.
    void StartIdentification(UWORD savedID = 0, bool subscribe = true)
    {
        mIdentification.reset(new cRecordingIdentification(savedID));
        mIdentification->Init();
        // Init starts the links, but the profiles come as messages and are not in before this
        // delivery, which also completes the inquiry.
        DeliverAll();
        if (subscribe)
        {
            // Subscribing this way sends nothing by itself, so the messages a test counts on
            // kSubscriberMethod stem from log-ins.
            ASSERT_TRUE(mIdentification->AddObjectToInformList(kLocalConnection, mSubscriber->GetHandle(),
                                                               kSubscriberMethod, kCurrent, 0, 0, false));
        }
    }
    // A log-in as the touch-screen side sends it, through the registry.
    void SendUserID(UWORD id)
    {
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), kCurrent, WordData(id));
        DeliverAll();
    }
    std::vector<sReceivedMessage> SubscriberMessages(UWORD method) const
    {
        std::vector<sReceivedMessage> result;
        for (const sReceivedMessage& message : mSubscriber->mReceived)
        {
            if (message.mMethod == method)
            {
                result.push_back(message);
            }
        }
        return result;
    }

    std::unique_ptr<cSystemBuilder> mBuilder;
    std::unique_ptr<cProfileSource> mSource;
    std::unique_ptr<cRecordingObject> mSender;
    std::unique_ptr<cRecordingObject> mSubscriber;
    std::unique_ptr<cRecordingIdentification> mIdentification;
};

TEST_F(UserIdentificationTest, InitLinksTheTenProfilesAndCompletesTheInquiryOnce)
{
    StartIdentification(4);
    // The ten arriving profiles raise no profile events of their own during the inquiry; the
    // single completion event takes their place.
    EXPECT_EQ(std::vector<std::string>{"inquiry complete"}, mIdentification->mEvents);
    EXPECT_TRUE(mIdentification->IsInitialInquiryComplete());
    EXPECT_EQ(4, mIdentification->GetPreviousUserID());
    // The saved ID becomes the previous user and does not log anyone in.
    EXPECT_EQ(cUserIdentification::kNoUser, mIdentification->GetCurrentUserID());
    for (UWORD slot = 0; slot < cUserIdentification::kNumberOfUserProfiles; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(1, mSource->GetNumberOfInformListItems(UWORD(PARAMETER_BASE + slot)));
    }
    EXPECT_EQ(10u, mBuilder->GetMade());

    // Nobody is logged in yet: nothing is granted and there is no profile.
    cUserProfile profile;
    EXPECT_FALSE(mIdentification->GetCurrentUserPermission(AUDIO));
    EXPECT_FALSE(mIdentification->GetCurrentUserProfile(profile));
}

TEST_F(UserIdentificationTest, PermissionsFollowTheCurrentUserOverTheTenProfiles)
{
    StartIdentification();
    // The user changes from row to row while the profiles stay put, so a differing answer comes
    // from the current user: CONFIG is refused to 1 and granted to 4. The last row asks for an
    // index out of range, which is refused even to a user who has nearly everything.
    const struct
    {
        UWORD mUser;
        eUserPermissions mPermission;
        bool mGranted;
    } cases[] = {
        {0, AUDIO, true},
        {0, GLOBAL_SCENE_SAFES_PERMISSION, true},
        {1, CONFIG, false},
        {1, UTILITY, false},
        {1, AUDIO, true},
        {2, SHOW_MANAGER, false},
        {2, SCENE_STORE, false},
        {2, SCENE_RECALL, true},
        {3, SCENE_RECALL, true},
        {3, SCENE_STORE, false},
        {3, AUDIO, false},
        {4, AUDIO, false},
        {4, GLOBAL_SCENE_SAFES_PERMISSION, false},
        {4, CONFIG, true},
        {5, eUserPermissions(5), false},
        {5, eUserPermissions(6), true},
        {6, eUserPermissions(6), false},
        {7, eUserPermissions(7), false},
        {8, eUserPermissions(8), false},
        {8, ROLES, true},
        {8, NUMBER_OF_PERMISSIONS, false},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mUser);
        SCOPED_TRACE(int(testCase.mPermission));
        SendUserID(testCase.mUser);
        ASSERT_EQ(testCase.mUser, mIdentification->GetCurrentUserID());
        std::string traces;
        traces = CaptureJVNetTraces([&] {
            EXPECT_EQ(testCase.mGranted, mIdentification->GetCurrentUserPermission(testCase.mPermission));
        });
        cUserProfile profile;
        ASSERT_TRUE(mIdentification->GetCurrentUserProfile(profile));
        EXPECT_TRUE(profile == SlotProfile(testCase.mUser));
    }
}

TEST_F(UserIdentificationTest, GrantsNothingBeforeAllTenProfilesHaveArrived)
{
    // Init is not called, so the source sends nothing and the test itself decides when a profile
    // arrives.
    mIdentification.reset(new cRecordingIdentification(0));
    for (UWORD slot = 0; slot < 9; ++slot)
    {
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), UWORD(kFirstProfile + slot),
                      ProfileData(SlotProfile(slot)));
    }
    DeliverAll();
    SendUserID(0);
    // Profile 0 is in and active, so the log-in is accepted, yet nothing is granted while slot 9
    // is still empty.
    ASSERT_EQ(0, mIdentification->GetCurrentUserID());
    cUserProfile profile;
    EXPECT_FALSE(mIdentification->GetCurrentUserPermission(AUDIO));
    EXPECT_FALSE(mIdentification->GetCurrentUserProfile(profile));

    // The last profile is the inactive one: for completeness it matters that it has arrived, not
    // that it can be used.
    mSender->Send(kLocalConnection, mIdentification->GetHandle(), UWORD(kFirstProfile + 9),
                  ProfileData(SlotProfile(9)));
    DeliverAll();
    EXPECT_TRUE(mIdentification->GetCurrentUserPermission(AUDIO));
    EXPECT_TRUE(mIdentification->GetCurrentUserProfile(profile));
}

TEST_F(UserIdentificationTest, UserChangesAreAnnouncedAsTheFirstLoginRulesSay)
{
    // The first log-in is compared with the saved ID, later ones with the current user. With 1
    // saved, the log-ins 3, 1, 1 give: 3 is other, 1 is other because 3 was current, and the
    // second 1 is silent. Validity is announced once, at the first log-in.
    const struct
    {
        const char* mName;
        UWORD mSaved;
        std::vector<UWORD> mLogins;
        std::vector<std::string> mAnnouncements;
    } cases[] = {
        {"saved user first", 2, {2}, {"changed 2 same", "valid"}},
        {"another user first", 2, {5}, {"changed 5 other", "valid"}},
        {"same user twice", 2, {2, 2}, {"changed 2 same", "valid"}},
        {"then another", 2, {2, 6}, {"changed 2 same", "valid", "changed 6 other"}},
        {"other then back", 1, {3, 1, 1}, {"changed 3 other", "valid", "changed 1 other"}},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mName);
        StartIdentification(testCase.mSaved);
        mIdentification->mEvents.clear();
        for (UWORD id : testCase.mLogins)
        {
            SendUserID(id);
        }
        EXPECT_EQ(testCase.mAnnouncements, mIdentification->Announcements());
        // Every accepted log-in is saved, announced or not.
        std::vector<std::string> saves;
        for (const std::string& event : mIdentification->mEvents)
        {
            if (event.compare(0, 5, "save ") == 0)
            {
                saves.push_back(event);
            }
        }
        std::vector<std::string> expectedSaves;
        for (UWORD id : testCase.mLogins)
        {
            expectedSaves.push_back("save " + std::to_string(id));
        }
        EXPECT_EQ(expectedSaves, saves);
        // Each accepted change reaches the subscriber with the ID it carried.
        const std::vector<sReceivedMessage> told = SubscriberMessages(kSubscriberMethod);
        // Repeated log-ins count here too: for 2, 2 the subscriber gets two messages, though just
        // one change is announced.
        ASSERT_EQ(testCase.mLogins.size(), told.size());
        for (size_t i = 0; i < told.size(); ++i)
        {
            EXPECT_EQ(WordData(testCase.mLogins[i]), told[i].mData);
            EXPECT_EQ(mIdentification->GetHandle(), told[i].mSource);
        }
        // The old object and its messages must be gone before the next row builds a new one with
        // another saved ID.
        mIdentification.reset();
        mSubscriber->mReceived.clear();
        DeliverAll();
    }
}

TEST_F(UserIdentificationTest, RefusedUserChangeChangesNothingAndIsNotPassedOn)
{
    StartIdentification(0);
    SendUserID(1);
    mIdentification->mEvents.clear();
    mSubscriber->mReceived.clear();

    // 10 is the first ID past the slots, 65535 is the marker for no user, 9 exists but is
    // inactive, and the last two rows are too short to hold a word.
    const struct
    {
        QByteArray mData;
        const char* mTrace;
    } cases[] = {
        {WordData(10), "User ID 10 is not valid"},
        {WordData(cUserIdentification::kNoUser), "User ID 65535 is not valid"},
        {WordData(9), "User ID 9 Profile is not active"},
        {QByteArray(1, char(0)), "Short user ID message of 1 bytes"},
        {QByteArray(), "Short user ID message of 0 bytes"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mTrace);
        std::string traces = CaptureJVNetTraces([&] {
            mSender->Send(kLocalConnection, mIdentification->GetHandle(), kCurrent, testCase.mData);
            DeliverAll();
        });
        EXPECT_NE(std::string::npos, traces.find(testCase.mTrace)) << traces;
        EXPECT_EQ(1, mIdentification->GetCurrentUserID());
        // The log-in of 1 pushed the former current ID, kNoUser, into the previous one, replacing
        // the saved 0. A refused change that still did this shift would show 1 here.
        EXPECT_EQ(cUserIdentification::kNoUser, mIdentification->GetPreviousUserID());
        EXPECT_TRUE(mIdentification->mEvents.empty());
        EXPECT_TRUE(mSubscriber->mReceived.empty());
    }
    // A direct call is refused alike.
    CaptureJVNetTraces([&] { EXPECT_FALSE(mIdentification->UpdateCurrentUserID(12)); });
    EXPECT_EQ(1, mIdentification->GetCurrentUserID());
}

TEST_F(UserIdentificationTest, ChangeIsNotEchoedToTheSubscriberThatSentIt)
{
    StartIdentification(0);
    // The sender joins the inform list on the very method it sends to, so an echo of its own
    // change would arrive as kCurrent.
    ASSERT_TRUE(mIdentification->AddObjectToInformList(kLocalConnection, mSender->GetHandle(), kCurrent, kCurrent,
                                                       0, 0, false));
    SendUserID(3);
    EXPECT_EQ(1u, SubscriberMessages(kSubscriberMethod).size());
    for (const sReceivedMessage& message : mSender->mReceived)
    {
        EXPECT_NE(kCurrent, message.mMethod);
    }
}

TEST_F(UserIdentificationTest, NewSubscriberGetsTheCurrentAndPreviousUserAtOnce)
{
    StartIdentification(0, false);
    // After 2 and then 5, the current user is 5 and the previous one 2, so the two answers cannot
    // be mixed up.
    SendUserID(2);
    SendUserID(5);
    const struct
    {
        UWORD mSourceMethod;
        UWORD mDestinationMethod;
        UWORD mValue;
    } cases[] = {{kCurrent, 0x1000, 5}, {kPrevious, 0x1001, 2}};
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.mSourceMethod);
        mSubscriber->mReceived.clear();
        // The request goes in as a message, not as a direct call: four words, for connection,
        // handle, receiving method and source method, and then two single bytes.
        QByteArray request = WordData(kLocalConnection) + WordData(mSubscriber->GetHandle()) +
                             WordData(testCase.mDestinationMethod) + WordData(testCase.mSourceMethod);
        request.append(char(0));
        request.append(char(1));
        mSubscriber->Send(kLocalConnection, mIdentification->GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST, request);
        DeliverAll();
        const std::vector<sReceivedMessage> told = SubscriberMessages(testCase.mDestinationMethod);
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ(WordData(testCase.mValue), told[0].mData);
    }
}

TEST_F(UserIdentificationTest, ProfileChangedAfterTheInquiryIsAnnouncedAndAppliesToTheCurrentUser)
{
    StartIdentification(0);
    SendUserID(1);
    ASSERT_TRUE(mIdentification->GetCurrentUserPermission(AUDIO));
    mIdentification->mEvents.clear();

    cUserProfile edited = SlotProfile(1);
    edited.SetPermission(false, AUDIO);
    mSource->Change(1, edited);
    DeliverAll();
    EXPECT_EQ(std::vector<std::string>{"profile 1"}, mIdentification->mEvents);
    // No new log-in is needed: the answer comes from the profile as it is stored now.
    EXPECT_FALSE(mIdentification->GetCurrentUserPermission(AUDIO));

    // Deactivating the current user's profile refuses a fresh log-in of it, no more.
    edited.SetActive(false);
    mSource->Change(1, edited);
    DeliverAll();
    CaptureJVNetTraces([&] { SendUserID(1); });
    EXPECT_EQ(1, mIdentification->GetCurrentUserID());
    // The second edit is announced, and the refused log-in adds neither a save nor an invalid
    // event.
    EXPECT_EQ(std::vector<std::string>({"profile 1", "profile 1"}), mIdentification->mEvents);
}

TEST_F(UserIdentificationTest, MalformedProfileIsDroppedAndTheStoredOneKept)
{
    StartIdentification(0);
    SendUserID(2);
    mIdentification->mEvents.clear();
    const QByteArray whole = ProfileData(SlotProfile(0));
    std::string traces = CaptureJVNetTraces([&] {
        // The 66 bytes of the administrator are cut five bytes into the permissions, which start
        // at offset 15. Name and hash arrive whole, and still slot 2 must keep its own profile.
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), UWORD(kFirstProfile + 2), whole.left(20));
        DeliverAll();
    });
    EXPECT_NE(std::string::npos, traces.find("User profile 2 from handle")) << traces;
    EXPECT_TRUE(mIdentification->mEvents.empty());
    cUserProfile profile;
    ASSERT_TRUE(mIdentification->GetCurrentUserProfile(profile));
    EXPECT_TRUE(profile == SlotProfile(2));

    // Another version is taken as the default profile, which is not active.
    QByteArray otherVersion = whole;
    otherVersion[0] = char(7);
    traces = CaptureJVNetTraces([&] {
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), UWORD(kFirstProfile + 3), otherVersion);
        DeliverAll();
        SendUserID(3);
    });
    EXPECT_NE(std::string::npos, traces.find("Version mismatch 7"));
    EXPECT_NE(std::string::npos, traces.find("User ID 3 Profile is not active"));
    // Unlike the cut message, one of another version does replace the stored profile, so it is
    // announced; the log-in as 3 then fails because the default is inactive.
    EXPECT_EQ(std::vector<std::string>{"profile 3"}, mIdentification->mEvents);
}

TEST_F(UserIdentificationTest, PasswordHashesNeverAppearInTraces)
{
    const ULONG hash = SlotProfile(1).GetPasswordHash();
    std::string traces = CaptureJVNetTraces([&] {
        StartIdentification(0);
        // Provokes traces on several paths: a refused log-in here, then a cut message and one of
        // another version that both carry the hash.
        SendUserID(9);
        SendUserID(1);
        QByteArray data = ProfileData(SlotProfile(1));
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), UWORD(kFirstProfile + 1), data.left(40));
        data[0] = char(3);
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), UWORD(kFirstProfile + 4), data);
        DeliverAll();
    });
    ASSERT_FALSE(traces.empty());
    // Unsigned decimal, hex in both cases and signed decimal; the longest, a negative number,
    // takes 11 characters and the terminator.
    char forms[4][16];
    snprintf(forms[0], sizeof(forms[0]), "%u", unsigned(hash));
    snprintf(forms[1], sizeof(forms[1]), "%x", unsigned(hash));
    snprintf(forms[2], sizeof(forms[2]), "%X", unsigned(hash));
    snprintf(forms[3], sizeof(forms[3]), "%d", int(hash));
    for (const char* form : forms)
    {
        EXPECT_EQ(std::string::npos, traces.find(form)) << form;
    }
}

TEST_F(UserIdentificationTest, PermissionBlockedTellsItsSubscribersWithoutData)
{
    StartIdentification(0);
    ASSERT_TRUE(mIdentification->AddObjectToInformList(kLocalConnection, mSubscriber->GetHandle(), 0x100C, kBlocked,
                                                       0, 0, false));
    // A direct call on the object; the subscriber is told on 0x100C, the method given when it was
    // put on the list.
    mIdentification->PermissionBlocked();
    DeliverAll();
    const std::vector<sReceivedMessage> told = SubscriberMessages(0x100C);
    ASSERT_EQ(1u, told.size());
    EXPECT_TRUE(told[0].mData.isEmpty());

    // The ignored parameter is taken silently.
    std::string traces = CaptureJVNetTraces([&] {
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), cUserIdentification::IGNORED_METHOD, WordData(1));
        DeliverAll();
    });
    EXPECT_TRUE(traces.empty()) << traces;
}

TEST_F(UserIdentificationTest, ReaderOnAnotherThreadSeesWholeProfilesOnly)
{
    StartIdentification(0);
    SendUserID(1);
    // Two versions of profile 1 that differ in every field.
    const cUserProfile first = SlotProfile(1);
    cUserProfile second = MakeProfile("Second version", true, 0xA5A5A5A5, "other", 200, {AUDIO, ROLES, LANGUAGE});
    const QByteArray forms[2] = {ProfileData(first), ProfileData(second)};

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!stop.load())
        {
            cUserProfile seen;
            // A copy taken halfway through an update would mix fields and so equal neither
            // version.
            if (mIdentification->GetCurrentUserProfile(seen) && seen != first && seen != second)
            {
                ++torn;
            }
            // Counted so that the check at the end shows the reader really ran beside the updates.
            ++reads;
        }
    });
    // At least 400 updates, and on until the reader has read at least once.
    for (int i = 0; (i < 400 || reads.load() == 0) && i < 1000000; ++i)
    {
        // Alternating makes the stored profile change from one message to the next; the bound of a
        // million ends the loop should the reader not get to run.
        mSender->Send(kLocalConnection, mIdentification->GetHandle(), UWORD(kFirstProfile + 1), forms[i % 2]);
        DeliverAll();
    }
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(0, torn.load());
}
} // namespace
