#pragma once

// The display texts of a patch point are built from constant rows: for a
// point type (and, where the text depends on it, a condition), the text, its
// translator comment, how it is looked up and which of the point's values
// fill its placeholders. This header holds the row type, what a point tells
// the rows about itself, and the one routine that turns a table of rows into
// a text; the tables themselves live with each point class. Constant data
// and a routine without state of its own; GUI thread, whose copies of the
// main buses' descriptions the main rows read.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <QString>

// What the texts of one point are made of; the point fills it on its own thread.
struct sAudioPointTextInputs
{
    UBYTE mType = 0;
    UWORD mNumber = 0;
    // False while there is no name and colour manager: the descriptions and the parent-based names
    // are then empty; the short descriptions need no names.
    bool mHasNames = false;
    // The name of the point's channel strip key.
    QString mName;
    // The point's channel strip key (type 0 when its bus is not in the current mixer configuration).
    sChannelStripKey mKey;
    // The input pair number / 2 is stereo in the current input configuration.
    bool mInputPairStereo = false;
    // The point's parent is a socket, whose name is then given.
    bool mParentIsSocket = false;
    QString mSocketName;
};

namespace nAudioPointTexts
{
constexpr int kMaximumArguments = 4;

enum eLookUp : UBYTE
{
    // Translated in the context of the table's point class with the row's comment.
    LOOK_UP_TRANSLATED,
    // "Unassigned" of the interface's common words.
    LOOK_UP_UNASSIGNED,
    // Used as written.
    LOOK_UP_PLAIN,
    // No text of its own: the first argument alone.
    LOOK_UP_ARGUMENT,
    // The point's description (its own table, asked by the caller).
    LOOK_UP_DESCRIPTION,
};

// Which rows apply to a point beside its type.
enum eCondition : UBYTE
{
    IF_ALWAYS,
    IF_INPUT_PAIR_STEREO,
    IF_INPUT_PAIR_MONO,
    IF_NUMBER_UP_TO_11,
    IF_NUMBER_ABOVE_11,
    IF_PARENT_IS_SOCKET,
    IF_NO_BUS,
};

// The point's values a placeholder can take, by the notation of the tables: n is the point's number.
enum eArgument : UBYTE
{
    ARG_NONE,
    // n + 1, n / 2 + 1, n mod 2 + 1, n itself and the point's type.
    ARG_N,
    ARG_P,
    ARG_Q,
    ARG_RAW_NUMBER,
    ARG_TYPE,
    ARG_NAME,
    // The full and the short display name of the row's strip type, without prefix.
    ARG_FULL,
    ARG_SHORT,
    // The short name of the key's own strip type, with its stereo prefix.
    ARG_KEY_SHORT,
    // The short stereo prefix "St".
    ARG_ST,
    // "Left"/"Right" by n's evenness: for a stereo input pair only (else empty), always, or by n == 0.
    ARG_SIDE_IN_PAIR,
    ARG_SIDE,
    ARG_SIDE_FIRST,
    ARG_LEFT,
    ARG_RIGHT,
    // "L"/"R" by n's evenness, or by n == 0.
    ARG_SHORT_SIDE,
    ARG_SHORT_SIDE_FIRST,
    ARG_SHORT_LEFT,
    ARG_SHORT_RIGHT,
    // The audio description of main n, and the type description of the key's main.
    ARG_MAIN_AUDIO,
    ARG_MAIN_TYPE,
    ARG_USB,
    ARG_SOCKET_NAME,
};

struct sArgument
{
    eArgument mArgument;
    eChannelStripType mStripType;
};

// The pair that QT_TRANSLATE_NOOP3 gives, so that lupdate finds the text with its comment.
struct sText
{
    const char* mSource;
    const char* mComment;
};

struct sRow
{
    UBYTE mFirstType;
    UBYTE mLastType;
    eCondition mCondition;
    eLookUp mLookUp;
    sText mText;
    sArgument mArguments[kMaximumArguments];
};

struct sTable
{
    // The translation context of the point class.
    const char* mContext;
    const sRow* mRows;
    int mNumberOfRows;
};

// The first row whose types hold the point's and whose condition holds; null when none does.
const sRow* FindRow(const sTable& table, const sAudioPointTextInputs& inputs);
// The row's text with its placeholders filled in one step; description is what LOOK_UP_DESCRIPTION gives.
QString Fill(const sTable& table, const sRow& row, const sAudioPointTextInputs& inputs,
             const QString& description = QString());
// FindRow then Fill; an empty text when no row applies.
QString Make(const sTable& table, const sAudioPointTextInputs& inputs, const QString& description = QString());

// The translated "Unassigned" of a point that has no source or target.
QString Unassigned();
} // namespace nAudioPointTexts
