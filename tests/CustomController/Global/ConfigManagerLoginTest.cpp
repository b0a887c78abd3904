// The server's doors: which requests it takes from whom, at which sizes, and its logins.
#include "CustomController/Global/SecondaryUnitAuthenticator.h"
#include "tests/CustomController/Global/ConfigManagerFixture.h"

using CustomController::cConfigManager;
using nCustomControllerClient::LoginProofs;

namespace
{
constexpr UWORD kAdmin = 1;
constexpr UWORD kBob = 2;
constexpr UWORD kStranger = 3;
// Clients on different connections share this handle, so the connection number has to tell them
// apart; logins and answers are looked up by the pair.
constexpr UWORD kHandle = 40;

class ConfigManagerLoginTest : public cConfigManagerFixture
{
protected:
    void SetUp() override
    {
        cConfigManagerFixture::SetUp();
        // The token requests below name these units: Other has a password to work with, Blank has
        // an empty one and is refused like a unit that is not listed.
        WriteConfig("<Config>\n  <Units>\n    <Unit nameOrIpAddress=\"Other\" password=\"c2VjcmV0\"/>\n"
                    "    <Unit nameOrIpAddress=\"Blank\" password=\"\"/>\n  </Units>\n  <Layouts/>\n</Config>\n");
        MakeManager();
        // Connections 1 and 2 start each test logged in and connection 3 does not. LogIn takes its
        // answers off the transport, so a test's first Answer sees nothing left over from here.
        ASSERT_TRUE(LogIn(kAdmin, kHandle, "Admin", ""));
        ASSERT_TRUE(LogIn(kBob, kHandle, "Bob", "secret"));
    }
    // The salt of a first step, as base64 text with its NUL.
    QByteArray Salt(UWORD connectionId)
    {
        Send(connectionId, kHandle, cConfigManager::M_AUTHENTICATE);
        // Answer gives empty data unless exactly one message came, so a refused salt shows up as
        // an empty array.
        return Answer(connectionId, kHandle).mData;
    }
};

struct sRequestCase
{
    const char* mWhat;
    UWORD mConnection;
    UWORD mMethod;
    QByteArray mData;
    // 0xFFFF: no reply at all.
    UWORD mAnswer;
    // Compared in full, so an empty value demands a reply that carries no data.
    QByteArray mAnswerData;
};

TEST_F(ConfigManagerLoginTest, EachRequestIsTakenOnlyAtItsSizeAndFromItsUsers)
{
    const QByteArray token(cConfigManager::kTokenLength, 'T');
    // The rows run in turn against one manager, so a row must not leave state that a later one
    // trips over: the proofs without a salt rely on the stranger's malformed salt request having
    // been refused. Data with inner NULs is given with its length, because QByteArray would
    // otherwise stop at the first one; Other, NUL, h, NUL makes 5 + 1 + 1 + 1 = 8 bytes. Upload
    // chunks are refused with method 256 and a word of 3 instead of M_REPLY_FAIL.
    const sRequestCase cases[] = {
        {"runner config, no ids, from a stranger", kStranger, 256, QByteArray(1, 0) + Word(0), M_REPLY_FAIL, {}},
        {"runner config of two bytes", kBob, 256, Word(0), M_REPLY_FAIL, {}},
        {"runner config naming two ids but carrying one", kBob, 256, QByteArray(1, 0) + Word(2) + Word(5),
         M_REPLY_FAIL, {}},
        {"full config with a byte", kAdmin, 257, QByteArray(1, 0), M_REPLY_FAIL, {}},
        {"full config from a user who is not the administrator", kBob, 257, {}, M_REPLY_FAIL, {}},
        {"full config from a stranger", kStranger, 257, {}, M_REPLY_FAIL, {}},
        {"salt request with a byte", kStranger, 260, QByteArray(1, 0), M_REPLY_FAIL, {}},
        {"login proofs without their NULs", kStranger, 263, "abc", 0xFFFF, {}},
        {"login proofs without a salt", kStranger, 263, QByteArray("a\0b\0", 4), M_REPLY_FAIL, {}},
        {"token request from a stranger", kStranger, 264, QByteArray("Other\0h\0", 8), M_REPLY_FAIL, Word(0)},
        {"token request for an unlisted unit", kBob, 264, QByteArray("Nowhere\0h\0", 10), M_REPLY_FAIL, Word(1)},
        {"token request for a unit without a password", kBob, 264, QByteArray("Blank\0h\0", 8), M_REPLY_FAIL,
         Word(1)},
        {"token request without its address", kBob, 264, QByteArray("Other"), 0xFFFF, {}},
        {"token placed by a user who is not the administrator", kBob, 265, token + QByteArray("1.2.3.4\0", 8),
         M_REPLY_FAIL, {}},
        {"token placed without its address's NUL", kAdmin, 265, token + "1.2.3.4", 0xFFFF, {}},
        {"token placed", kAdmin, 265, token + QByteArray("1.2.3.4\0", 8), M_REPLY_OK, {}},
        {"short token", kStranger, 266, QByteArray(63, 'T'), 0xFFFF, {}},
        {"token from a connection without an address", kStranger, 266, token, M_REPLY_FAIL, {}},
        {"sync client from a user who is not the administrator", kBob, 262, {}, 0xFFFF, {}},
        {"runner listing from a stranger", kStranger, 267, QByteArray(1, 0), 0xFFFF, {}},
        {"runner listing without its kind", kBob, 267, {}, 0xFFFF, {}},
        {"upload chunk from a stranger", kStranger, 258, Word(0) + Word(0) + "x", 256, Word(3)},
        {"upload chunk from a user who is not the administrator", kBob, 258, Word(0) + Word(0) + "x", 256,
         Word(3)},
        {"upload chunk without its sequence numbers", kAdmin, 258, Word(0), 0xFFFF, {}},
        {"scene number without its word", kStranger, 0x1000, QByteArray(1, 0), 0xFFFF, {}},
    };
    for (const sRequestCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Send(c.mConnection, kHandle, c.mMethod, c.mData);
        // Take is used instead of Answer because Answer reports no message and several messages
        // alike. It also empties the client's list, so a stray reply cannot leak into the next
        // row.
        const std::vector<sReceivedMessage> sent = mTransport.Take(c.mConnection, kHandle);
        if (c.mAnswer == 0xFFFF)
        {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(1u, sent.size());
        EXPECT_EQ(c.mAnswer, sent[0].mMethod);
        EXPECT_EQ(c.mAnswerData.toHex(), sent[0].mData.toHex());
        EXPECT_EQ(mManager->GetHandle(), sent[0].mSource);
    }
    // Both runner listings in the table were turned down, one for its sender and one for its
    // missing kind, so neither may have left an entry.
    EXPECT_TRUE(mManager->GetRunners().empty());
}

TEST_F(ConfigManagerLoginTest, SaltIsSixtyFourFreshBytesInBase64)
{
    const QByteArray first = Salt(kStranger);
    const QByteArray second = Salt(kStranger);
    // Base64 turns 64 bytes into 22 groups of four characters, 88 in all, and the closing NUL
    // makes 89.
    ASSERT_EQ(89, first.size());
    EXPECT_EQ('\0', first.at(88));
    EXPECT_EQ(64, QByteArray::fromBase64(first.left(88)).size());
    EXPECT_NE(first, second);
}

TEST_F(ConfigManagerLoginTest, SaltIsUsedUpByOneProofAndOnlyTheLatestCounts)
{
    const QByteArray first = Salt(kStranger);
    const QByteArray second = Salt(kStranger);
    // Asking again replaced the first salt, so this proof is checked against the second one and
    // fails, although name and password are right.
    Send(kStranger, kHandle, 263, LoginProofs("Bob", "secret", first));
    EXPECT_EQ(M_REPLY_FAIL, Answer(kStranger, kHandle).mMethod);
    Send(kStranger, kHandle, 263, LoginProofs("Bob", "secret", second));
    EXPECT_EQ(M_REPLY_FAIL, Answer(kStranger, kHandle).mMethod) << "the failed proof used up the second salt";

    const QByteArray third = Salt(kStranger);
    Send(kStranger, kHandle, 263, LoginProofs("Bob", "secret", third));
    EXPECT_EQ(M_REPLY_OK, Answer(kStranger, kHandle).mMethod);
    // The same proof that was just accepted fails when sent again, because its salt was spent on
    // the first use.
    Send(kStranger, kHandle, 263, LoginProofs("Bob", "secret", third));
    EXPECT_EQ(M_REPLY_FAIL, Answer(kStranger, kHandle).mMethod);
    EXPECT_TRUE(mManager->Authenticated(kStranger, kHandle)) << "a failed proof keeps the login it had";
}

TEST_F(ConfigManagerLoginTest, OnlyActiveProfilesWithTheirOwnPasswordLogIn)
{
    // Names and passwords are compared with their case, an inactive profile is refused even with
    // its right password, and an empty password is matched like another: Admin gets in with none
    // and not with x.
    struct sCase
    {
        const char* mName;
        const char* mPassword;
        bool mLoggedIn;
    } cases[] = {
        {"Bob", "secret", true}, {"Bob", "Secret", false}, {"Eve", "evil", false},
        {"Admin", "", true},     {"Admin", "x", false},    {"bob", "secret", false},
    };
    // A connection of its own for each row keeps failures from adding up towards the login bar,
    // and keeps an earlier row's login from making Authenticated true for a later one.
    UWORD connection = 10;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.mName) + "/" + c.mPassword);
        EXPECT_EQ(c.mLoggedIn, LogIn(connection, kHandle, c.mName, c.mPassword));
        EXPECT_EQ(c.mLoggedIn, mManager->Authenticated(connection, kHandle));
        ++connection;
    }
}

TEST_F(ConfigManagerLoginTest, ProofsMadeWithSha3InsteadOfKeccakFail)
{
    const QByteArray answer = Salt(kStranger);
    const QByteArray salt = QByteArray::fromBase64(answer.left(88));
    // Repeats the steps of a proof with the other hash: digest the text, XOR it with the salt,
    // digest again, then base64. SHA-3 and Keccak pad their input differently, so the same text
    // gives different digests and the server must not accept these.
    auto sha3 = [&](const std::string& text) {
        QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha3_512);
        for (int i = 0; i < digest.size(); ++i)
        {
            // A 512-bit digest has 64 bytes, as many as the decoded salt, so the index stays
            // inside both.
            digest[i] = char(digest.at(i) ^ salt.at(i));
        }
        return QCryptographicHash::hash(digest, QCryptographicHash::Sha3_512).toBase64();
    };
    Send(kStranger, kHandle, 263, sha3("Bob") + '\0' + sha3("secret") + '\0');
    EXPECT_EQ(M_REPLY_FAIL, Answer(kStranger, kHandle).mMethod);
}

TEST_F(ConfigManagerLoginTest, TwinProfilesLogInAsTheLowerAndALaterLoginReplacesTheProfile)
{
    // Only profile 0 may place a token: that tells the profile a login was recorded with.
    auto placeToken = [&] {
        Send(kStranger, kHandle, 265, QByteArray(cConfigManager::kTokenLength, 'T') + QByteArray("10.0.0.1\0", 9));
        return Answer(kStranger, kHandle).mMethod;
    };
    // This profile 3 is a twin of profile 0, so a proof made for one fits both. The token placed
    // next is accepted only if the login was recorded as 0.
    mManager->mUsers.push_back({"Admin", "", true});
    ASSERT_TRUE(LogIn(kStranger, kHandle, "Admin", ""));
    EXPECT_EQ(M_REPLY_OK, placeToken());
    // There is no logout in between: the new login on the same connection and handle has to take
    // the administrator's rights away by itself.
    ASSERT_TRUE(LogIn(kStranger, kHandle, "Bob", "secret"));
    EXPECT_EQ(M_REPLY_FAIL, placeToken());
    // A listing is recorded under the name of the login in force, which gives a second look at the
    // profile.
    Send(kStranger, kHandle, 267, QByteArray(1, 0));
    ASSERT_EQ(1u, mManager->GetRunners().size());
    EXPECT_EQ("Bob", mManager->GetRunners().front().mUserName);
}

TEST_F(ConfigManagerLoginTest, SaltExpiresAfterThirtySeconds)
{
    const QByteArray salt = Salt(kStranger);
    // The clock is the fixture's own, so nothing waits. It moves by exactly the salt's life, which
    // pins the limit: a salt of that age is already too old.
    mNow += cConfigManager::kSaltLifeMs;
    Send(kStranger, kHandle, 263, LoginProofs("Bob", "secret", salt));
    EXPECT_EQ(M_REPLY_FAIL, Answer(kStranger, kHandle).mMethod);
}

TEST_F(ConfigManagerLoginTest, FiveFailedProofsBarTheConnectionForThirtySeconds)
{
    for (int i = 0; i < cConfigManager::kFailedLoginsBeforeBar; ++i)
    {
        // LogIn fetches a new salt for each guess, so these failures come from the password and
        // not from a spent salt.
        EXPECT_FALSE(LogIn(kStranger, kHandle, "Bob", "guess"));
    }
    // The right password is refused as well while the bar lasts.
    EXPECT_FALSE(LogIn(kStranger, kHandle, "Bob", "secret"));
    EXPECT_TRUE(LogIn(kStranger + 1, kHandle, "Bob", "secret")) << "another connection is not barred";
    // At exactly the bar's length the connection may log in again.
    mNow += cConfigManager::kLoginBarMs;
    EXPECT_TRUE(LogIn(kStranger, kHandle, "Bob", "secret"));
}

TEST_F(ConfigManagerLoginTest, AnEndedConnectionTakesItsLoginsSaltsAndListsWithIt)
{
    const QByteArray salt = Salt(kBob);
    // Sent before this handle has logged in, so it must not be listed; the same request after the
    // login is, which makes the count below 1 and not 2.
    Send(kBob, kHandle + 1, 267, QByteArray(1, 2));
    ASSERT_TRUE(LogIn(kBob, kHandle + 1, "Bob", "secret"));
    Send(kBob, kHandle + 1, 267, QByteArray(1, 2));
    ASSERT_EQ(1u, mManager->GetRunners().size());
    mManager->ConnectionTerminated(kBob, false);
    // Both handles on the connection lose their logins, not just the one that was listed as a
    // runner.
    EXPECT_FALSE(mManager->Authenticated(kBob, kHandle));
    EXPECT_FALSE(mManager->Authenticated(kBob, kHandle + 1));
    EXPECT_TRUE(mManager->GetRunners().empty());
    Send(kBob, kHandle, 263, LoginProofs("Bob", "secret", salt));
    EXPECT_EQ(M_REPLY_FAIL, Answer(kBob, kHandle).mMethod) << "the salt went with its connection";
    EXPECT_TRUE(mManager->Authenticated(kAdmin, kHandle));
}

TEST_F(ConfigManagerLoginTest, TokensAreCappedPerAddressAndInAll)
{
    auto place = [&](int i, const char* address) {
        // The fill byte makes the tokens for one address differ from each other.
        QByteArray data(cConfigManager::kTokenLength, char(i));
        data += address;
        data += '\0';
        Send(kAdmin, kHandle, 265, data);
        return Answer(kAdmin, kHandle).mMethod;
    };
    for (int i = 0; i < cConfigManager::kMaximumTokensPerAddress; ++i)
    {
        EXPECT_EQ(M_REPLY_OK, place(i, "10.0.0.1"));
    }
    EXPECT_EQ(M_REPLY_FAIL, place(99, "10.0.0.1"));
    int placed = cConfigManager::kMaximumTokensPerAddress;
    for (int i = 0; placed < cConfigManager::kMaximumTokens; ++i, ++placed)
    {
        // Four tokens go to each address, so the total is reached without meeting the cap per
        // address; that holds as long as that cap is not below four.
        ASSERT_EQ(M_REPLY_OK, place(i, ("10.1.0." + std::to_string(i / 4)).c_str()));
    }
    // This address has no token yet, so the refusal can come from the total alone.
    EXPECT_EQ(M_REPLY_FAIL, place(1, "10.2.0.1"));
    mNow += cConfigManager::kTokenLifeMs;
    EXPECT_EQ(M_REPLY_OK, place(1, "10.0.0.1")) << "expired tokens make room";
}

TEST_F(ConfigManagerLoginTest, NoTraceCarriesAPasswordOrProof)
{
    const QByteArray salt = Salt(kStranger);
    const QByteArray proofs = LoginProofs("Bob", "wrong", salt);
    Send(kStranger, kHandle, 263, proofs);
    Send(kStranger, kHandle, 264, QByteArray("Other\0h\0", 8));
    // Looks for the profile's password, the unit's password as the file holds it, and the start of
    // the proof, so that a trace cutting the proof short is still caught.
    for (const std::string& error : mErrors.mErrors)
    {
        EXPECT_FALSE(Contains(error, "secret"));
        EXPECT_FALSE(Contains(error, "c2VjcmV0"));
        EXPECT_FALSE(Contains(error, proofs.left(20).toStdString()));
    }
}
} // namespace

namespace
{
// A secondary unit is pinged at a dotted IPv4 address only: one given, or the one the unit finder
// found for a unit name; no name reaches a name server.
TEST(SecondaryUnitPingAddressTest, OnlyDottedAddressesAndFoundUnitNamesArePinged)
{
    // An address needs its four parts: 10.215.2 is refused although some parsers would fill it up,
    // and so are IPv6 and the empty text.
    struct sCase
    {
        const char* mUnitAddress;
        bool mPinged;
        const char* mAddress;
    } cases[] = {
        {"10.215.0.2", true, "10.215.0.2"},
        {"127.0.0.1", true, "127.0.0.1"},
        {"Stage Right", false, ""},
        {"localhost", false, ""},
        {"10.215.2", false, ""},
        {"::1", false, ""},
        {"", false, ""},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mUnitAddress);
        QString address;
        EXPECT_EQ(c.mPinged, CustomController::cSecondaryUnitAuthenticator::PingAddress(c.mUnitAddress, address));
        // The address is looked at after a success alone; what a refusal leaves in it is not
        // pinned.
        if (c.mPinged)
        {
            EXPECT_EQ(QString(c.mAddress), address);
        }
    }
}
} // namespace
