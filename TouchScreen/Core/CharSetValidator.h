#pragma once

// The on-screen keyboard's six character sets, and the validator that keeps a
// name within one of them and a length.
//
// A set is a keyboard layout: rows of buttons, each button with one character
// for each of the four keyboard states (0: shifted symbols only, no letters;
// 1: plain typing; 2: capitals with the plain digits and symbols; 3: capitals
// with the shifted symbols), and a zero byte where a state has no character.
// The layouts are constant data, read from any thread. A validator is a
// QObject of the thread that made it; its methods only read.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>
#include <QValidator>

namespace nCharSets
{
Q_NAMESPACE

// The QML keyboards choose their set by the same numbers. 32 bits wide, and any value of them may
// come from outside (a page, a record): those outside the sets are refused with a trace.
enum eCharSet : int
{
    ALL_CHARS = 0,
    PARTIAL_RESTRICTED_CHARS = 1,
    RESTRICTED_CHARS = 2,
    NO_BKWD_SLASH = 3,
    NUMERIC_DEC = 4,
    NUMERIC_HEX = 5,
};
Q_ENUM_NS(eCharSet)

constexpr int kNumberOfCharSets = 6;
constexpr UBYTE kNumberOfStates = 4;
} // namespace nCharSets

// One set's layout: its rows and the buttons of each row.
struct sCharSet
{
    // The set's character at a button in a state, or 0 (with a trace for a place outside the layout).
    char GetChar(UBYTE row, UBYTE button, UBYTE state) const;

    nCharSets::eCharSet meCharSet;
    UBYTE mNumberOfRows;
    const UBYTE* mButtonsInRow;
};

class cKeyCharSets
{
public:
    cKeyCharSets() = delete;

    // A value outside the sets is traced and gives the restricted set.
    static const sCharSet& GetCharSet(nCharSets::eCharSet set);
    static char GetChar(nCharSets::eCharSet set, UBYTE row, UBYTE button, UBYTE state);
};

class cCharSetValidator : public QValidator
{
    Q_OBJECT

public:
    cCharSetValidator(nCharSets::eCharSet set, int maxLength, QObject* parent = nullptr);

    void SetMaxLength(int maxLength) { mMaxLength = maxLength; }
    int GetMaxLength() const { return mMaxLength; }
    // The space and every character of the set's buttons, in layout order.
    const QString& GetAllowedCharacters() const { return mAllowedCharacters; }

    // Too long or with a character outside the set: invalid; empty: intermediate. The position is not used.
    State validate(QString& text, int& pos) const override;
    bool IsValid(const QString& text) const;
    // Those of the first maximum-length characters that the set allows, in order. Clears unchanged
    // when that differs from the text, and never sets it.
    QString Strip(const QString& text, bool& unchanged) const;

private:
    int mMaxLength;
    QString mAllowedCharacters;
};
