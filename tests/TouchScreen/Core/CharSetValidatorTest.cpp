// The keyboard's six character sets, read button by button, and the name
// validator built on them: what each set lets through, validation, stripping,
// and the traces of places outside a layout.
#include "TouchScreen/Core/CharSetValidator.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace nCharSets;

// Every printable ASCII character but the space.
QString Printable()
{
    // Runs from '!' (0x21) to '~' (0x7E), 94 characters. DEL at 0x7F is left out, and the cases
    // add the space themselves.
    QString characters;
    for (char c = 0x21; c < 0x7F; ++c)
    {
        characters.append(QLatin1Char(c));
    }
    return characters;
}

// Works on its own copy of the characters and removes every occurrence of each one given.
QString Without(QString characters, const QString& removed)
{
    for (const QChar c : removed)
    {
        characters.remove(c);
    }
    return characters;
}

QString Letters()
{
    return QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

QString Digits()
{
    return QStringLiteral("0123456789");
}

// The characters a validator lets through, of every Latin-1 character and a few beyond.
QString Accepted(const cCharSetValidator& validator)
{
    // Asks about one character at a time, so the validator needs a maximum length of at least 1.
    // The range starts at 0 and so covers NUL and the control characters too.
    QString accepted;
    for (int code = 0; code < 0x180; ++code)
    {
        const QString one{QChar(ushort(code))};
        if (validator.IsValid(one))
        {
            accepted.append(one);
        }
    }
    return accepted;
}

// Drops duplicates and orders by code, so "baa" becomes "ab". Two results are then equal exactly
// when they hold the same characters, whatever order the buttons or a case list them in.
QString Sorted(const QString& characters)
{
    QList<QChar> list;
    for (const QChar c : QSet<QChar>(characters.begin(), characters.end()))
    {
        list.append(c);
    }
    std::sort(list.begin(), list.end());
    QString sorted;
    for (const QChar c : list)
    {
        sorted.append(c);
    }
    return sorted;
}

class cCharSetTest : public ::testing::Test
{
protected:
    void SetUp() override { cEventLoggerInterface::SetInstance(&mLogger); }
    // The logger is a member of the fixture, so it must be taken out of the global place before it
    // is destroyed.
    void TearDown() override { cEventLoggerInterface::SetInstance(nullptr); }

    cRecordingEventLogger mLogger;
};

struct sSetCase
{
    eCharSet mSet;
    QString mAccepted;
};

TEST_F(cCharSetTest, EachSetLetsThroughTheSpaceAndItsButtonsCharactersOnly)
{
    // The space is in all six sets, the two numeric ones included. The hexadecimal set has
    // capitals only, so 'a' to 'f' are not let through.
    const std::vector<sSetCase> cases = {
        {ALL_CHARS, QStringLiteral(" ") + Printable()},
        {PARTIAL_RESTRICTED_CHARS, QStringLiteral(" -_=+[]{}") + Letters() + Digits()},
        {RESTRICTED_CHARS, QStringLiteral(" ") + Letters() + Digits()},
        {NO_BKWD_SLASH, QStringLiteral(" ") + Without(Printable(), QStringLiteral("\\~@"))},
        {NUMERIC_DEC, QStringLiteral(" ") + Digits()},
        {NUMERIC_HEX, QStringLiteral(" ABCDEF") + Digits()},
    };
    for (const sSetCase& c : cases)
    {
        const cCharSetValidator validator(c.mSet, 8);
        EXPECT_EQ(Sorted(Accepted(validator)), Sorted(c.mAccepted)) << "set " << c.mSet;
        // Built as the buttons give them: the space first, then row by row in state order.
        EXPECT_EQ(validator.GetAllowedCharacters().at(0), QLatin1Char(' '));
    }
    // Building and asking the validators must not have read a single place outside a layout, since
    // that would have left a trace.
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
}

TEST_F(cCharSetTest, EmptyButtonStatesAllowNoCharacter)
{
    // The sets are mostly empty buttons: their zero bytes are no character, so a NUL never passes.
    for (int set = 0; set < kNumberOfCharSets; ++set)
    {
        const cCharSetValidator validator(eCharSet(set), 8);
        EXPECT_FALSE(validator.GetAllowedCharacters().contains(QChar(0))) << "set " << set;
        // This is a string of length 1 that holds a NUL, not an empty string, so it is refused for
        // its character.
        EXPECT_FALSE(validator.IsValid(QString(QChar(0)))) << "set " << set;
        EXPECT_FALSE(validator.IsValid(QStringLiteral("AB") + QChar(0))) << "set " << set;
        bool unchanged = true;
        // Digits belong to all six sets, so one text serves them all: only the NUL is dropped, and
        // dropping it must clear the flag.
        EXPECT_EQ(validator.Strip(QStringLiteral("1") + QChar(0) + QStringLiteral("2"), unchanged),
                  QStringLiteral("12"))
            << "set " << set;
        EXPECT_FALSE(unchanged);
    }
}

struct sButtonCase
{
    eCharSet mSet;
    UBYTE mRow;
    UBYTE mButton;
    // Indexed by the keyboard state, 0 to 3, where 1 is plain typing. A zero means that the button
    // gives no character in that state.
    const char mStates[4];
};

TEST_F(cCharSetTest, ButtonsHoldTheirCharacterForEachKeyboardState)
{
    // A character missing from a set leaves its place empty and does not move its neighbours:
    // without '@', button 2 of the first row still gives '2' in states 1 and 2, and button 3 still
    // gives '3' and '#'. Letters have nothing in state 0, unlike the keys with two signs.
    const sButtonCase cases[] = {
        {ALL_CHARS, 0, 0, {'~', '`', '`', '~'}},
        {ALL_CHARS, 0, 2, {'@', '2', '2', '@'}},
        {ALL_CHARS, 0, 12, {'+', '=', '=', '+'}},
        {ALL_CHARS, 1, 0, {0, 'q', 'Q', 'Q'}},
        {ALL_CHARS, 1, 12, {'?', '/', '/', '?'}},
        {ALL_CHARS, 2, 10, {'"', '\'', '\'', '"'}},
        {ALL_CHARS, 3, 6, {0, 'm', 'M', 'M'}},
        {ALL_CHARS, 3, 9, {'|', '\\', '\\', '|'}},
        {NO_BKWD_SLASH, 0, 0, {0, '`', 0, 0}},
        {NO_BKWD_SLASH, 0, 2, {0, '2', '2', 0}},
        {NO_BKWD_SLASH, 0, 3, {'#', '3', '3', '#'}},
        {NO_BKWD_SLASH, 3, 9, {'|', 0, 0, '|'}},
        {PARTIAL_RESTRICTED_CHARS, 0, 0, {0, 0, 0, 0}},
        {PARTIAL_RESTRICTED_CHARS, 0, 1, {0, '1', '1', 0}},
        {PARTIAL_RESTRICTED_CHARS, 0, 11, {'_', '-', '-', '_'}},
        {PARTIAL_RESTRICTED_CHARS, 1, 11, {'}', ']', ']', '}'}},
        {PARTIAL_RESTRICTED_CHARS, 1, 12, {0, 0, 0, 0}},
        {PARTIAL_RESTRICTED_CHARS, 2, 9, {0, 0, 0, 0}},
        {PARTIAL_RESTRICTED_CHARS, 3, 0, {0, 'z', 'Z', 'Z'}},
        {RESTRICTED_CHARS, 0, 10, {0, '0', '0', 0}},
        {RESTRICTED_CHARS, 0, 11, {0, 0, 0, 0}},
        {RESTRICTED_CHARS, 1, 10, {0, 0, 0, 0}},
        {NUMERIC_DEC, 0, 0, {0, '0', '0', 0}},
        {NUMERIC_DEC, 1, 4, {0, '9', '9', 0}},
        {NUMERIC_HEX, 2, 1, {0, '9', '9', 0}},
        {NUMERIC_HEX, 2, 2, {0, 'A', 'A', 'A'}},
        {NUMERIC_HEX, 3, 3, {0, 'F', 'F', 'F'}},
    };
    for (const sButtonCase& c : cases)
    {
        for (UBYTE state = 0; state < 4; ++state)
        {
            EXPECT_EQ(cKeyCharSets::GetChar(c.mSet, c.mRow, c.mButton, state), c.mStates[state])
                << "set " << c.mSet << " row " << int(c.mRow) << " button " << int(c.mButton) << " state "
                << int(state);
        }
    }
    // An empty button is a proper answer and leaves no trace, unlike a place outside the layout,
    // which also gives 0.
    EXPECT_EQ(mLogger.ErrorCount(), 0u);
}

TEST_F(cCharSetTest, SetsHaveTheirRowsAndButtons)
{
    // Indexed by the set's enum value, so the order must follow the enum. The four text sets share
    // one shape; the decimal set has two rows of five for its ten digits and the hexadecimal set
    // four rows of four.
    const std::vector<std::vector<int>> rows = {{13, 13, 11, 10}, {13, 13, 11, 10}, {13, 13, 11, 10},
                                                {13, 13, 11, 10}, {5, 5},           {4, 4, 4, 4}};
    for (int set = 0; set < kNumberOfCharSets; ++set)
    {
        const sCharSet& layout = cKeyCharSets::GetCharSet(eCharSet(set));
        EXPECT_EQ(layout.meCharSet, set);
        // Fatal on purpose: the loop below indexes the expected rows by the layout's own row count
        // and would run past them if the two differed.
        ASSERT_EQ(size_t(layout.mNumberOfRows), rows[size_t(set)].size());
        for (UBYTE row = 0; row < layout.mNumberOfRows; ++row)
        {
            EXPECT_EQ(layout.mButtonsInRow[row], rows[size_t(set)][row]) << "set " << set << " row " << int(row);
        }
    }
}

struct sTraceCase
{
    int mSet;
    UBYTE mRow;
    UBYTE mButton;
    UBYTE mState;
    const char* mTrace;
};

TEST_F(cCharSetTest, PlacesOutsideALayoutGiveNoCharacterAndTheirTrace)
{
    // Each case puts one coordinate out of range, mostly by the smallest step. Button 10 is
    // outside the fourth row, which has ten buttons, although the third row with its eleven still
    // has it, so the limit has to come from the row asked for.
    const sTraceCase cases[] = {
        {ALL_CHARS, 4, 0, 1, "GetChar Row out of range: 4"},
        {NUMERIC_DEC, 2, 0, 1, "GetChar Row out of range: 2"},
        {ALL_CHARS, 2, 11, 1, "GetChar ButtonInRow out of range: 11"},
        {ALL_CHARS, 3, 10, 1, "GetChar ButtonInRow out of range: 10"},
        {NUMERIC_HEX, 0, 4, 1, "GetChar ButtonInRow out of range: 4"},
        {ALL_CHARS, 0, 0, 4, "GetChar CharPosition out of range: 4"},
        {RESTRICTED_CHARS, 1, 0, 255, "GetChar CharPosition out of range: 255"},
    };
    for (const sTraceCase& c : cases)
    {
        // Cleared for each case, so that the counts below mean one trace for this call and not the
        // sum of the earlier ones.
        mLogger.Clear();
        EXPECT_EQ(cKeyCharSets::GetChar(eCharSet(c.mSet), c.mRow, c.mButton, c.mState), 0) << c.mTrace;
        EXPECT_EQ(mLogger.ErrorCount(), 1u) << c.mTrace;
        EXPECT_EQ(mLogger.CountErrors(c.mTrace), 1) << c.mTrace;
    }

    // A record made elsewhere with a set value the layouts do not know.
    const UBYTE buttons[] = {13};
    // One row of 13 buttons, so place 0, 0 in state 1 lies inside it and only the set value can be
    // what is refused.
    const sCharSet foreign{eCharSet(9), 1, buttons};
    mLogger.Clear();
    EXPECT_EQ(foreign.GetChar(0, 0, 1), 0);
    EXPECT_EQ(mLogger.CountErrors("GetChar meCharSet out of range: 9"), 1);
}

TEST_F(cCharSetTest, AnUnknownSetIsTracedAndGivesTheRestrictedSet)
{
    // The known sets are 0 to 5, so 6 is the first value past them; -1 checks the other side.
    for (const int set : {6, 7, 255, -1})
    {
        mLogger.Clear();
        const std::string trace = "GetCharSet CharSet out of range: " + std::to_string(set);
        // Compares addresses: an unknown value must lead to the restricted layout itself, not to
        // an equal copy.
        EXPECT_EQ(&cKeyCharSets::GetCharSet(eCharSet(set)), &cKeyCharSets::GetCharSet(RESTRICTED_CHARS)) << set;
        EXPECT_EQ(mLogger.CountErrors(trace), 1) << set;
        // Reading a character goes the same way: the restricted set's 'a' in plain typing.
        EXPECT_EQ(cKeyCharSets::GetChar(eCharSet(set), 2, 0, 1), 'a') << set;
        // The log was not cleared in between, so the second count is the trace of the GetChar call
        // alone.
        EXPECT_EQ(mLogger.CountErrors(trace), 2) << set;
        // And a validator made for it allows what the restricted set does.
        const cCharSetValidator validator(eCharSet(set), 8);
        EXPECT_EQ(validator.GetAllowedCharacters(),
                  cCharSetValidator(RESTRICTED_CHARS, 8).GetAllowedCharacters());
    }
}

struct sValidateCase
{
    eCharSet mSet;
    int mMaxLength;
    QString mText;
    QValidator::State mState;
};

TEST_F(cCharSetTest, ValidationWeighsLengthEmptinessAndCharactersInThatOrder)
{
    // Nine characters against a maximum of eight are refused although each is allowed. Empty text
    // is Intermediate even with a maximum of 0, which lets an input field be cleared while typing,
    // and a lone space is Acceptable in a numeric set.
    const std::vector<sValidateCase> cases = {
        {RESTRICTED_CHARS, 8, QStringLiteral("abcd 1"), QValidator::Acceptable},
        {RESTRICTED_CHARS, 8, QStringLiteral("abcd_1"), QValidator::Invalid},
        {RESTRICTED_CHARS, 8, QString(), QValidator::Intermediate},
        {RESTRICTED_CHARS, 8, QStringLiteral("abcdefghi"), QValidator::Invalid},
        {RESTRICTED_CHARS, 8, QStringLiteral("abcdefgh"), QValidator::Acceptable},
        {RESTRICTED_CHARS, 8, QStringLiteral("ABcd"), QValidator::Acceptable},
        {RESTRICTED_CHARS, 0, QString(), QValidator::Intermediate},
        {RESTRICTED_CHARS, 0, QStringLiteral("a"), QValidator::Invalid},
        {NUMERIC_DEC, 8, QStringLiteral(" "), QValidator::Acceptable},
        {NUMERIC_DEC, 8, QStringLiteral("12 34"), QValidator::Acceptable},
        {NUMERIC_DEC, 8, QStringLiteral("1.5"), QValidator::Invalid},
        {NUMERIC_HEX, 8, QStringLiteral("00FF"), QValidator::Acceptable},
        {NUMERIC_HEX, 8, QStringLiteral("00ff"), QValidator::Invalid},
        {NO_BKWD_SLASH, 8, QStringLiteral("a|b`c"), QValidator::Acceptable},
        {NO_BKWD_SLASH, 8, QStringLiteral("a\\b"), QValidator::Invalid},
        {NO_BKWD_SLASH, 8, QStringLiteral("a~b"), QValidator::Invalid},
        {NO_BKWD_SLASH, 8, QStringLiteral("a@b"), QValidator::Invalid},
        {ALL_CHARS, 8, QStringLiteral("a\\~@"), QValidator::Acceptable},
        {ALL_CHARS, 8, QStringLiteral("caf\u00e9"), QValidator::Invalid},
        {ALL_CHARS, 8, QStringLiteral("a\tb"), QValidator::Invalid},
    };
    for (const sValidateCase& c : cases)
    {
        const cCharSetValidator validator(c.mSet, c.mMaxLength);
        QString text = c.mText;
        // validate takes both arguments by reference and could change them. A position of 99 lies
        // outside all of these texts, so an adjustment to the text's length would show.
        int position = 99;
        EXPECT_EQ(validator.validate(text, position), c.mState) << c.mText.toStdString();
        EXPECT_EQ(text, c.mText);
        EXPECT_EQ(position, 99);
        // Only Acceptable counts as valid here, so empty text is Intermediate for an input field
        // but not a valid name.
        EXPECT_EQ(validator.IsValid(c.mText), c.mState == QValidator::Acceptable) << c.mText.toStdString();
    }
}

TEST_F(cCharSetTest, ItAnswersAsAQValidatorAndFollowsANewMaximumLength)
{
    // Qt's inputs ask through the base.
    cCharSetValidator validator(RESTRICTED_CHARS, 4);
    // The call goes through the virtual function of the const base, as it does when an input field
    // holds the validator. Three characters fit the maximum of 4, so the refusal is due to the
    // '-'.
    const QValidator* const base = &validator;
    QString text = QStringLiteral("ab-");
    int position = 0;
    EXPECT_EQ(base->validate(text, position), QValidator::Invalid);
    // The new maximum counts at once for the existing validator: "abc" is refused for its length,
    // while its characters remain allowed.
    validator.SetMaxLength(2);
    EXPECT_EQ(validator.GetMaxLength(), 2);
    EXPECT_FALSE(validator.IsValid(QStringLiteral("abc")));
    EXPECT_TRUE(validator.IsValid(QStringLiteral("ab")));
}

struct sStripCase
{
    eCharSet mSet;
    int mMaxLength;
    QString mText;
    QString mStripped;
    bool mUnchanged;
};

TEST_F(cCharSetTest, StripKeepsTheAllowedCharactersOfTheFirstMaximumLength)
{
    // Cutting comes before filtering. With a maximum of 3, "a-bcd" is cut to "a-b" and loses the
    // '-', which leaves "ab". Cutting alone also clears the flag, as "abcdef" to "abc" shows,
    // while empty text counts as unchanged even though it would not validate.
    const std::vector<sStripCase> cases = {
        {RESTRICTED_CHARS, 16, QStringLiteral("abc-d/e"), QStringLiteral("abcde"), false},
        {RESTRICTED_CHARS, 3, QStringLiteral("abcdef"), QStringLiteral("abc"), false},
        {RESTRICTED_CHARS, 16, QStringLiteral("ab 12"), QStringLiteral("ab 12"), true},
        {RESTRICTED_CHARS, 16, QString(), QString(), true},
        // Only the first characters are looked at: what is cut is not made up from further on.
        {RESTRICTED_CHARS, 3, QStringLiteral("a-bcd"), QStringLiteral("ab"), false},
        {RESTRICTED_CHARS, 0, QStringLiteral("abc"), QString(), false},
        {NO_BKWD_SLASH, 8, QStringLiteral("A\\B~C@D"), QStringLiteral("ABCD"), false},
        {NO_BKWD_SLASH, 8, QStringLiteral("Lead Vox"), QStringLiteral("Lead Vox"), true},
        {NUMERIC_DEC, 8, QStringLiteral("1a2b3"), QStringLiteral("123"), false},
    };
    for (const sStripCase& c : cases)
    {
        const cCharSetValidator validator(c.mSet, c.mMaxLength);
        bool unchanged = true;
        EXPECT_EQ(validator.Strip(c.mText, unchanged), c.mStripped) << c.mText.toStdString();
        EXPECT_EQ(unchanged, c.mUnchanged) << c.mText.toStdString();
        // The flag is only ever cleared.
        bool cleared = false;
        // Because a cleared flag stays cleared even for text that needs no change, a caller can
        // pass one flag through several calls and learn at the end whether any text was altered.
        validator.Strip(c.mText, cleared);
        EXPECT_FALSE(cleared);
    }
}
} // namespace
