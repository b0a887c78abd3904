// Control paths at the server: what a path stands for (259, answered by 257), the subscriptions it
// keeps, their change messages (258), their end (261) and the end of their connection.
#include "tests/CustomController/Global/ConfigManagerFixture.h"

using CustomController::cConfigManager;
using CustomController::sParamChangeInformItem;
using CustomController::tParamTargets;

namespace
{
// SetUp logs in two objects on kRunner and one on kOther. kStranger is never logged in, so a
// message from it shows what the server does for a sender it does not know.
constexpr UWORD kRunner = 1;
constexpr UWORD kOther = 2;
constexpr UWORD kStranger = 3;
constexpr UWORD kHandle = 40;

// The request ID travels as two words, high half first, so 0x01020304 becomes 0x0102 then 0x0304.
// The path follows with its NUL: "mute/ip/3" makes 4 + 9 + 1 = 14 bytes, which is the 14 in the
// "15 14" trace expected when one byte is added.
QByteArray Request(quint32 id, const QByteArray& path)
{
    return Word(UWORD(id >> 16)) + Word(UWORD(id & 0xFFFF)) + path + '\0';
}

// Builds the part that answers and change messages share: a result word, a count word, then each
// name with its NUL and its word. kNothing gives 7 bytes, because its empty name still costs a NUL
// and a word.
QByteArray Targets(UWORD result, const tParamTargets& targets)
{
    QByteArray bytes = Word(result) + Word(UWORD(targets.size()));
    for (const auto& target : targets)
    {
        bytes += QByteArray::fromStdString(target.first) + '\0' + Word(target.second);
    }
    return bytes;
}

const tParamTargets kMuteTargets{{"Input Channel 04", 0x1010}, {"Input Channel 05", 0x1010}};
// One entry with an empty name, not an empty list: a path that does not resolve is answered with a
// count of 1.
const tParamTargets kNothing{{std::string(), 0}};

class ConfigManagerParamTest : public cConfigManagerFixture
{
protected:
    void SetUp() override
    {
        cConfigManagerFixture::SetUp();
        WriteConfig("<Config>\n  <Layouts/>\n</Config>\n");
        MakeManager();
        // The one path seeded for every test. Any other path, such as "mute/ip/99", is answered
        // with result 1 unless the test adds it to mPaths itself.
        mManager->mPaths["mute/ip/3"] = kMuteTargets;
        ASSERT_TRUE(LogIn(kRunner, kHandle, "Bob", "secret"));
        // A second object on the same connection, while kOther below reuses kHandle. Neither the
        // connection nor the handle alone can therefore tell the subscribers apart, and code that
        // compared just one of them would fail the tests below.
        ASSERT_TRUE(LogIn(kRunner, kHandle + 1, "Bob", "secret"));
        ASSERT_TRUE(LogIn(kOther, kHandle, "Admin", ""));
    }
    // Copies the held subscriptions in the order in which the manager iterates them. The expected
    // strings below depend on that order.
    std::vector<sParamChangeInformItem> Subscriptions() const
    {
        const auto& held = mManager->GetParamChangeInformList();
        return std::vector<sParamChangeInformItem>(held.begin(), held.end());
    }
    // Writes each item as connection/handle:path followed by a space, so a failed comparison shows
    // the whole list in readable form. Expected strings must keep the trailing space, as in
    // "1/40:mute/ip/3 ".
    static std::string Describe(const std::vector<sParamChangeInformItem>& items)
    {
        std::string text;
        for (const sParamChangeInformItem& item : items)
        {
            text += std::to_string(item.mConnectionId) + "/" + std::to_string(item.mHandle) + ":" + item.mPath + " ";
        }
        return text;
    }
};

// Each case sends one request and compares the answer, the number of path resolutions and the
// logged error. A malformed request is logged and gets no answer, while a well-formed one is
// answered whether or not its sender is logged in or its path resolves. An empty path counts as
// malformed, although its 5 bytes hold a full ID and a NUL.
TEST_F(ConfigManagerParamTest, RequestsAreAnsweredOnlyAtTheirSizeAndResolvedOnlyForALoggedInSender)
{
    struct sCase
    {
        const char* mWhat;
        UWORD mConnection;
        QByteArray mData;
        // 0xFFFF: no answer at all.
        UWORD mAnswer;
        QByteArray mAnswerData;
        // Null where no error text is checked for the case.
        const char* mTrace;
    } cases[] = {
        {"nothing", kRunner, {}, 0xFFFF, {}, "Unexpected message size"},
        {"a request ID alone", kRunner, Word(0) + Word(7), 0xFFFF, {}, "Unexpected message size"},
        {"an empty path", kRunner, Request(7, ""), 0xFFFF, {}, "Unexpected message size"},
        {"a path without its NUL", kRunner, Word(0) + Word(7) + "mute/ip/3", 0xFFFF, {}, "without its NUL"},
        {"bytes after the path's NUL", kRunner, Request(7, "mute/ip/3") + 'x', 0xFFFF, {},
         "Unexpected message size 15 14"},
        {"a stranger's valid path", kStranger, Request(7, "mute/ip/3"), cConfigManager::N_NAME_PARAM_ANSWER,
         Word(0) + Word(7) + Targets(1, kNothing), nullptr},
        {"a path that resolves", kRunner, Request(0xFFFFFFFF, "mute/ip/3"), cConfigManager::N_NAME_PARAM_ANSWER,
         Word(0xFFFF) + Word(0xFFFF) + Targets(0, kMuteTargets), nullptr},
        {"a path that does not", kRunner, Request(0x01020304, "mute/ip/99"), cConfigManager::N_NAME_PARAM_ANSWER,
         Word(0x0102) + Word(0x0304) + Targets(1, kNothing), nullptr},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // The counter runs on through all cases, so each case compares against its value just
        // before sending.
        const int resolutions = mManager->mResolutions;
        Send(c.mConnection, kHandle, cConfigManager::M_REQUEST_NAME_PARAM, c.mData);
        const sReceivedMessage answer = Answer(c.mConnection, kHandle);
        EXPECT_EQ(c.mAnswer, answer.mMethod);
        EXPECT_EQ(c.mAnswerData.toHex().toStdString(), answer.mData.toHex().toStdString());
        // The condition covers both reasons for not resolving: no login, or a message dropped for
        // its form. The stranger's path is one that would resolve, so its result of 1 together
        // with an unchanged counter shows that the login is checked before the lookup.
        EXPECT_EQ(c.mConnection == kStranger || c.mAnswer == 0xFFFF ? resolutions : resolutions + 1,
                  mManager->mResolutions);
        if (c.mTrace != nullptr)
        {
            EXPECT_EQ(1, mErrors.Count(c.mTrace)) << mErrors.Take();
        }
        // Empties the log for the next case. The Take in the expectation above runs only when that
        // expectation fails, and several cases in a row look for exactly one "Unexpected message
        // size".
        mErrors.Take();
    }
    // The stranger is not subscribed; the resolved and the unresolved path are.
    EXPECT_EQ("1/40:mute/ip/3 1/40:mute/ip/99 ", Describe(Subscriptions()));
}

// A subscription is identified by connection, handle and path together. The first half builds four
// that differ in just one or two of these, and the second half removes them one way at a time.
TEST_F(ConfigManagerParamTest, SubscriptionsAreHeldOncePerObjectAndEndOnlyForTheirOwnSender)
{
    for (int i = 0; i < 2; ++i)
    {
        // The two asks differ in their request ID, 0 and then 1, yet leave one entry: the ID is
        // not part of what identifies a subscription.
        Send(kRunner, kHandle, cConfigManager::M_REQUEST_NAME_PARAM, Request(UWORD(i), "mute/ip/3"));
        EXPECT_EQ(cConfigManager::N_NAME_PARAM_ANSWER, Answer(kRunner, kHandle).mMethod) << "every ask is answered";
    }
    Send(kRunner, kHandle + 1, cConfigManager::M_REQUEST_NAME_PARAM, Request(1, "mute/ip/3"));
    Send(kOther, kHandle, cConfigManager::M_REQUEST_NAME_PARAM, Request(1, "mute/ip/3"));
    // This path begins with the whole of "mute/ip/3", so a comparison by prefix would mix the two
    // up. It is also not seeded, and is held all the same.
    Send(kOther, kHandle, cConfigManager::M_REQUEST_NAME_PARAM, Request(1, "mute/ip/30"));
    EXPECT_EQ("1/40:mute/ip/3 1/41:mute/ip/3 2/40:mute/ip/3 2/40:mute/ip/30 ", Describe(Subscriptions()));
    // Taking the answers here also clears them, so the loop below can expect a count of zero for
    // these clients.
    EXPECT_EQ(1u, mTransport.Take(kRunner, kHandle + 1).size());
    EXPECT_EQ(2u, mTransport.Take(kOther, kHandle).size());

    // The cases run in order on the same list, so mLeft is what remains after all cases up to that
    // one. The fourth removes 1/41, and the fifth already expects it gone.
    struct sForget
    {
        const char* mWhat;
        UWORD mConnection;
        UWORD mHandle;
        // Where the NUL belongs to the message, the array is built with an explicit length, 9
        // characters plus the NUL giving 10. A plain literal would stop before the NUL, which is
        // just what the first case wants.
        QByteArray mData;
        const char* mLeft;
    } forgets[] = {
        {"a path without its NUL", kRunner, kHandle, "mute/ip/3",
         "1/40:mute/ip/3 1/41:mute/ip/3 2/40:mute/ip/3 2/40:mute/ip/30 "},
        {"a path not held", kRunner, kHandle, QByteArray("mute/ip/30\0", 11),
         "1/40:mute/ip/3 1/41:mute/ip/3 2/40:mute/ip/3 2/40:mute/ip/30 "},
        {"a prefix of a held path", kOther, kHandle, QByteArray("mute/ip/\0", 9),
         "1/40:mute/ip/3 1/41:mute/ip/3 2/40:mute/ip/3 2/40:mute/ip/30 "},
        {"one object's own", kRunner, kHandle + 1, QByteArray("mute/ip/3\0", 10),
         "1/40:mute/ip/3 2/40:mute/ip/3 2/40:mute/ip/30 "},
        {"from a stranger, who needs no login but holds nothing", kStranger, kHandle, QByteArray("mute/ip/3\0", 10),
         "1/40:mute/ip/3 2/40:mute/ip/3 2/40:mute/ip/30 "},
    };
    for (const sForget& forget : forgets)
    {
        SCOPED_TRACE(forget.mWhat);
        Send(forget.mConnection, forget.mHandle, cConfigManager::M_FORGET_NAME_PARAM, forget.mData);
        EXPECT_EQ(forget.mLeft, Describe(Subscriptions()));
        EXPECT_EQ(0u, mTransport.CountTo(forget.mConnection, forget.mHandle)) << "a forget is not answered";
    }

    // An ended connection takes its subscriptions, and only its own, with it.
    {
        cSyscallMessagesPollLocker pollLock;
        // Both entries of connection 2 go. The one left has the same handle, 40, and a path that
        // connection 2 also held, so the removal goes by connection.
        mManager->ConnectionTerminated(kOther, false);
    }
    EXPECT_EQ("1/40:mute/ip/3 ", Describe(Subscriptions()));
}

TEST_F(ConfigManagerParamTest, ChangeMessagesCarryThePathAndItsNewAnswerAndNothingTooLongIsSent)
{
    // Nobody has asked for this path in this test, so the item is not a held subscription. The
    // message goes to the connection and handle that the item itself names.
    const sParamChangeInformItem item{kRunner, kHandle, "mute/ip/3"};
    mManager->SendNameParamChangeMessage(item, 0, kMuteTargets);
    sReceivedMessage change = Answer(kRunner, kHandle);
    EXPECT_EQ(cConfigManager::N_NAME_PARAM_CHANGED, change.mMethod);
    EXPECT_EQ(mManager->GetHandle(), change.mSource);
    // A change message starts with the path and its NUL where an answer has the request ID; the
    // receiver has to match it by path. Result, count and targets follow as in an answer.
    EXPECT_EQ((QByteArray("mute/ip/3\0", 10) + Targets(0, kMuteTargets)).toHex().toStdString(),
              change.mData.toHex().toStdString());

    mManager->SendNameParamChangeMessage(item, 1, kNothing);
    EXPECT_EQ((QByteArray("mute/ip/3\0", 10) + Targets(1, kNothing)).toHex().toStdString(),
              Answer(kRunner, kHandle).mData.toHex().toStdString());

    // Targets whose names fill more than a message can hold.
    tParamTargets many;
    // Each target takes 95 characters, a NUL and a word, so 700 of them come to 68,600 bytes, more
    // than a 16-bit length can express.
    for (int i = 0; i < 700; ++i)
    {
        many.emplace_back(std::string(95, char('A' + i % 26)), UWORD(i));
    }
    // The message is dropped whole and logged, not cut down to the targets that would fit.
    mManager->SendNameParamChangeMessage(item, 0, many);
    EXPECT_EQ(0u, mTransport.CountTo(kRunner, kHandle));
    EXPECT_EQ(1, mErrors.Count("Invalid length")) << mErrors.Take();

    // The same as an answer: none, and no subscription made.
    mManager->mPaths["sendlevel/ip/0/all"] = many;
    Send(kRunner, kHandle, cConfigManager::M_REQUEST_NAME_PARAM, Request(1, "sendlevel/ip/0/all"));
    EXPECT_EQ(0u, mTransport.CountTo(kRunner, kHandle));
    EXPECT_EQ(1, mErrors.Count("Message length error")) << mErrors.Take();
    // Unlike a path that does not resolve, which is answered and kept, a path whose answer cannot
    // be sent leaves no subscription behind.
    EXPECT_TRUE(Subscriptions().empty()) << Describe(Subscriptions());
}

// The limit applies to what is kept, not to what is answered. None of the "p/" paths is seeded, so
// paths that do not resolve use up the limit as well.
TEST_F(ConfigManagerParamTest, AConnectionHoldsABoundedNumberOfSubscriptions)
{
    // The loop runs up to and including the limit, so it asks for one path more than may be kept.
    for (size_t i = 0; i <= cConfigManager::kMaximumSubscriptionsPerConnection; ++i)
    {
        Send(kRunner, kHandle, cConfigManager::M_REQUEST_NAME_PARAM, Request(1, "p/" + QByteArray::number(int(i))));
    }
    const std::vector<sReceivedMessage> answers = mTransport.Take(kRunner, kHandle);
    EXPECT_EQ(cConfigManager::kMaximumSubscriptionsPerConnection + 1, answers.size()) << "every ask is answered";
    EXPECT_EQ(cConfigManager::kMaximumSubscriptionsPerConnection, Subscriptions().size());
    // Exactly one entry, because just the last request went over the limit.
    EXPECT_EQ(1, mErrors.Count("no more kept")) << mErrors.Take();

    // Another connection is not held back by this one's; a path too long to be one is answered, not kept.
    Send(kOther, kHandle, cConfigManager::M_REQUEST_NAME_PARAM, Request(1, "mute/ip/3"));
    Send(kOther, kHandle, cConfigManager::M_REQUEST_NAME_PARAM,
         Request(1, QByteArray(cConfigManager::kMaximumSubscribedPathLength + 1, 'p')));
    EXPECT_EQ(2u, mTransport.Take(kOther, kHandle).size());
    // Of kOther's two requests, the first adds the one extra entry and the overlong path adds
    // none.
    EXPECT_EQ(cConfigManager::kMaximumSubscriptionsPerConnection + 1, Subscriptions().size());
    EXPECT_EQ(1, mErrors.Count("answered, not kept")) << mErrors.Take();
}
} // namespace
