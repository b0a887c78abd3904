/*
 * Keeps the keyboard layouts as constant tables and checks text against them. A set value selects
 * a layout, then row, button and state select a character, where 0 means that the button gives
 * nothing in that state. The validator gathers a set's characters once, at construction, and its
 * checks then search only that string. A character is therefore allowed exactly when some button
 * of the set yields it or it is a space.
 */
#include "TouchScreen/Core/CharSetValidator.h"

#include "JVNet/Core/Trace.h"

namespace
{
using nCharSets::kNumberOfStates;

// A button's characters in the states 0, 1, 2, 3.
struct sButton
{
    char mStates[kNumberOfStates];
};

// An empty button, used both as padding and in place of a key that a set leaves out. In the second
// case it still counts as a button, and GetChar returns 0 for it without a trace.
constexpr sButton E{{0, 0, 0, 0}};
// A letter: none in state 0, lower case when typing plainly, capitals with either shift.
constexpr sButton L(char lower)
{
    // Works for 'a' to 'z' only: 'q' - 'a' + 'A' is 'Q'. The cast is needed because the sum is an
    // int, which the braces would refuse to narrow.
    return {{0, lower, char(lower - 'a' + 'A'), char(lower - 'a' + 'A')}};
}
// A digit or symbol with its shifted character.
constexpr sButton K(char plain, char shifted)
{
    // K('1', '!') gives '!', '1', '1', '!'. State 2 thus changes letters but leaves these buttons
    // plain.
    return {{shifted, plain, plain, shifted}};
}
// A digit or symbol without its shifted character.
constexpr sButton D(char plain)
{
    return {{0, plain, plain, 0}};
}
// A hexadecimal digit letter, in every state but 0.
constexpr sButton H(char upper)
{
    return {{0, upper, upper, upper}};
}

constexpr UBYTE kTextRows = 4;
constexpr UBYTE kTextRowWidth = 13;
// Shared by the four text sets, so a set with fewer characters fills the gaps with E and the other
// buttons keep their places.
constexpr UBYTE kTextButtonsInRow[kTextRows] = {13, 13, 11, 10};
constexpr UBYTE kDecimalButtonsInRow[] = {5, 5};
constexpr UBYTE kHexButtonsInRow[] = {4, 4, 4, 4};

// Rows 2 and 3 are padded to the table's row width with empty buttons.
constexpr sButton kAllChars[kTextRows][kTextRowWidth] = {
    {K('`', '~'), K('1', '!'), K('2', '@'), K('3', '#'), K('4', '$'), K('5', '%'), K('6', '^'), K('7', '&'),
     K('8', '*'), K('9', '('), K('0', ')'), K('-', '_'), K('=', '+')},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), K('[', '{'), K(']', '}'),
     K('/', '?')},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), K(';', ':'), K('\'', '"'), E, E},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), K(',', '<'), K('.', '>'), K('\\', '|'), E, E, E},
};

// Without the tilde, the at sign and the backslash.
constexpr sButton kNoBackslash[kTextRows][kTextRowWidth] = {
    {{{0, '`', 0, 0}}, K('1', '!'), D('2'), K('3', '#'), K('4', '$'), K('5', '%'), K('6', '^'), K('7', '&'),
     K('8', '*'), K('9', '('), K('0', ')'), K('-', '_'), K('=', '+')},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), K('[', '{'), K(']', '}'),
     K('/', '?')},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), K(';', ':'), K('\'', '"'), E, E},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), K(',', '<'), K('.', '>'), {{'|', 0, 0, '|'}}, E, E,
     E},
};

// Letters, digits, minus and underscore, equals and plus, and the brackets and braces.
constexpr sButton kPartialRestricted[kTextRows][kTextRowWidth] = {
    {E, D('1'), D('2'), D('3'), D('4'), D('5'), D('6'), D('7'), D('8'), D('9'), D('0'), K('-', '_'), K('=', '+')},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), K('[', '{'), K(']', '}'), E},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), E, E, E, E},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), E, E, E, E, E, E},
};

// Letters and digits only.
constexpr sButton kRestricted[kTextRows][kTextRowWidth] = {
    {E, D('1'), D('2'), D('3'), D('4'), D('5'), D('6'), D('7'), D('8'), D('9'), D('0'), E, E},
    {L('q'), L('w'), L('e'), L('r'), L('t'), L('y'), L('u'), L('i'), L('o'), L('p'), E, E, E},
    {L('a'), L('s'), L('d'), L('f'), L('g'), L('h'), L('j'), L('k'), L('l'), E, E, E, E},
    {L('z'), L('x'), L('c'), L('v'), L('b'), L('n'), L('m'), E, E, E, E, E, E},
};

constexpr sButton kDecimal[2][5] = {
    {D('0'), D('1'), D('2'), D('3'), D('4')},
    {D('5'), D('6'), D('7'), D('8'), D('9')},
};

constexpr sButton kHex[4][4] = {
    {D('0'), D('1'), D('2'), D('3')},
    {D('4'), D('5'), D('6'), D('7')},
    {D('8'), D('9'), H('A'), H('B')},
    {H('C'), H('D'), H('E'), H('F')},
};

// Each set's buttons, row after row of its table's row width; by set value.
struct sLayout
{
    // The first button of a table read as one flat run. The row width must equal the table's
    // second dimension, or lookups land in the wrong row.
    const sButton* mButtons;
    UBYTE mRowWidth;
};

// Looked up by set value, so the order matters: a misplaced entry would pair one set's row counts
// with another set's characters.
constexpr sLayout kLayouts[nCharSets::kNumberOfCharSets] = {
    {&kAllChars[0][0], kTextRowWidth},   {&kPartialRestricted[0][0], kTextRowWidth},
    {&kRestricted[0][0], kTextRowWidth}, {&kNoBackslash[0][0], kTextRowWidth},
    {&kDecimal[0][0], 5},                {&kHex[0][0], 4},
};

// GetCharSet also indexes this by set value, so the entries must stay in the same order as
// kLayouts.
constexpr sCharSet kCharSets[nCharSets::kNumberOfCharSets] = {
    {nCharSets::ALL_CHARS, kTextRows, kTextButtonsInRow},
    {nCharSets::PARTIAL_RESTRICTED_CHARS, kTextRows, kTextButtonsInRow},
    {nCharSets::RESTRICTED_CHARS, kTextRows, kTextButtonsInRow},
    {nCharSets::NO_BKWD_SLASH, kTextRows, kTextButtonsInRow},
    {nCharSets::NUMERIC_DEC, 2, kDecimalButtonsInRow},
    {nCharSets::NUMERIC_HEX, 4, kHexButtonsInRow},
};

constexpr bool InRange(int set)
{
    return set >= 0 && set < nCharSets::kNumberOfCharSets;
}
} // namespace

char sCharSet::GetChar(UBYTE row, UBYTE button, UBYTE state) const
{
    // Must come before the button check, which reads mButtonsInRow at this row.
    if (row >= mNumberOfRows)
    {
        DEBUG_ERR_TRACE("GetChar Row out of range: %d", int(row));
        return 0;
    }
    // This also keeps callers out of the padding: row 3 of a text set has 10 buttons, so button 10
    // is refused although the table is 13 wide.
    if (button >= mButtonsInRow[row])
    {
        DEBUG_ERR_TRACE("GetChar ButtonInRow out of range: %d", int(button));
        return 0;
    }
    if (state >= kNumberOfStates)
    {
        DEBUG_ERR_TRACE("GetChar CharPosition out of range: %d", int(state));
        return 0;
    }
    if (!InRange(meCharSet))
    {
        DEBUG_ERR_TRACE("GetChar meCharSet out of range: %d", int(meCharSet));
        return 0;
    }
    const sLayout& layout = kLayouts[meCharSet];
    // For ALL_CHARS, row 2, button 3, state 1, the index is 2 * 13 + 3 = 29, the button L('f'),
    // which gives 'f'.
    return layout.mButtons[row * layout.mRowWidth + button].mStates[state];
}

const sCharSet& cKeyCharSets::GetCharSet(nCharSets::eCharSet set)
{
    if (!InRange(set))
    {
        DEBUG_ERR_TRACE("GetCharSet CharSet out of range: %d", int(set));
        // An unknown set falls back to letters and digits, so the caller still gets a usable
        // reference.
        return kCharSets[nCharSets::RESTRICTED_CHARS];
    }
    return kCharSets[set];
}

char cKeyCharSets::GetChar(nCharSets::eCharSet set, UBYTE row, UBYTE button, UBYTE state)
{
    return GetCharSet(set).GetChar(row, button, state);
}

// None of the tables contains a space, so it is put in first, and every set allows it, the numeric
// ones included.
cCharSetValidator::cCharSetValidator(nCharSets::eCharSet set, int maxLength, QObject* parent)
    : QValidator(parent)
    , mMaxLength(maxLength)
    , mAllowedCharacters(QStringLiteral(" "))
{
    const sCharSet& layout = cKeyCharSets::GetCharSet(set);
    for (UBYTE row = 0; row < layout.mNumberOfRows; ++row)
    {
        for (UBYTE button = 0; button < layout.mButtonsInRow[row]; ++button)
        {
            for (UBYTE state = 0; state < kNumberOfStates; ++state)
            {
                // An empty state is no character: a NUL is never allowed.
                const char character = layout.GetChar(row, button, state);
                if (character != 0)
                {
                    // Repeats are kept, so K('1', '!') adds "!11!"; the string is only asked
                    // whether it contains a character.
                    mAllowedCharacters.append(QLatin1Char(character));
                }
            }
        }
    }
}

QValidator::State cCharSetValidator::validate(QString& text, int&) const
{
    if (text.size() > mMaxLength)
    {
        return Invalid;
    }
    if (text.isEmpty())
    {
        // Empty text is not refused while typing, but it is not Acceptable either, so IsValid
        // returns false for it.
        return Intermediate;
    }
    for (const QChar character : qAsConst(text))
    {
        if (!mAllowedCharacters.contains(character))
        {
            return Invalid;
        }
    }
    return Acceptable;
}

bool cCharSetValidator::IsValid(const QString& text) const
{
    // validate takes its text by non-const reference, so it gets a copy.
    QString copy = text;
    int position = 0;
    return validate(copy, position) == Acceptable;
}

// Cuts to the maximum length first and filters afterwards, so later characters do not move up into
// freed places. With RESTRICTED_CHARS and a maximum of 4, "a-b-cd" is cut to "a-b-" and becomes
// "ab".
QString cCharSetValidator::Strip(const QString& text, bool& unchanged) const
{
    const int length = qMin(mMaxLength, text.size());
    QString kept;
    kept.reserve(qMax(length, 0));
    for (int index = 0; index < length; ++index)
    {
        if (mAllowedCharacters.contains(text.at(index)))
        {
            kept.append(text.at(index));
        }
    }
    if (kept != text)
    {
        // The flag is only ever cleared, so the caller must set it to true beforehand; one flag
        // can then collect the result of several calls.
        unchanged = false;
    }
    return kept;
}
