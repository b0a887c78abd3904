/*
 * Builds a point's text from a table of constant rows. Make lets FindRow pick the first row whose
 * type range and condition fit, then Fill turns the row's arguments into strings through Value and
 * puts them into the looked-up text. All that is known about the point comes in through
 * sAudioPointTextInputs, while channel type names and side suffixes come from cProjectUIUtility.
 */
#include "Common/TouchScreen/UIManagers/AudioPointTexts.h"

#include "QtGUIComponents/ProjectUIUtility.h"

#include <QCoreApplication>

namespace
{
using namespace nAudioPointTexts;

// The macro keeps just the source and the comment, so Unassigned has to repeat the same context
// for the translation to be found.
constexpr sText kUnassigned = QT_TRANSLATE_NOOP3("cUICommonTr", "Unassigned", "Audio source/destination");

bool Holds(eCondition condition, const sAudioPointTextInputs& inputs)
{
    switch (condition)
    {
    case IF_ALWAYS:
        return true;
    case IF_INPUT_PAIR_STEREO:
        return inputs.mInputPairStereo;
    case IF_INPUT_PAIR_MONO:
        return !inputs.mInputPairStereo;
    case IF_NUMBER_UP_TO_11:
        return inputs.mNumber <= 11;
    case IF_NUMBER_ABOVE_11:
        return inputs.mNumber > 11;
    case IF_PARENT_IS_SOCKET:
        return inputs.mParentIsSocket;
    case IF_NO_BUS:
        return inputs.mKey.mChannelStripType == NO_CHANNEL;
    }
    // Reached by a value outside the enumeration; such a row applies to no point.
    return false;
}

QString Value(const sArgument& argument, const sAudioPointTextInputs& inputs)
{
    const int n = inputs.mNumber;
    // Numbers count from 0, so an even one is the left of its pair. For n = 5, ARG_N gives 6,
    // ARG_P gives 3, ARG_Q gives 2 and ARG_SIDE gives right.
    const bool even = n % 2 == 0;
    switch (argument.mArgument)
    {
    case ARG_NONE:
        return QString();
    case ARG_N:
        return QString::number(n + 1);
    case ARG_P:
        return QString::number(n / 2 + 1);
    case ARG_Q:
        return QString::number(n % 2 + 1);
    case ARG_RAW_NUMBER:
        return QString::number(n);
    case ARG_TYPE:
        return QString::number(inputs.mType);
    case ARG_NAME:
        return inputs.mName;
    case ARG_FULL:
        return cProjectUIUtility::GetChannelTypeFullName(argument.mStripType, false);
    case ARG_SHORT:
        return cProjectUIUtility::GetChannelTypeShortName(argument.mStripType, false);
    case ARG_KEY_SHORT:
        return cProjectUIUtility::GetChannelTypeShortName(inputs.mKey.mChannelStripType, true);
    case ARG_ST:
        return cProjectUIUtility::GetChannelTypeShortStereoPrefix();
    case ARG_SIDE_IN_PAIR:
        return cProjectUIUtility::GetStereoSideSuffix(inputs.mInputPairStereo, even);
    case ARG_SIDE:
        return cProjectUIUtility::GetStereoSideSuffix(true, even);
    case ARG_SIDE_FIRST:
        return cProjectUIUtility::GetStereoSideSuffix(true, n == 0);
    case ARG_LEFT:
        return cProjectUIUtility::GetStereoSideSuffix(true, true);
    case ARG_RIGHT:
        return cProjectUIUtility::GetStereoSideSuffix(true, false);
    case ARG_SHORT_SIDE:
        return cProjectUIUtility::GetStereoSideShortSuffix(true, even);
    case ARG_SHORT_SIDE_FIRST:
        return cProjectUIUtility::GetStereoSideShortSuffix(true, n == 0);
    case ARG_SHORT_LEFT:
        return cProjectUIUtility::GetStereoSideShortSuffix(true, true);
    case ARG_SHORT_RIGHT:
        return cProjectUIUtility::GetStereoSideShortSuffix(true, false);
    case ARG_MAIN_AUDIO:
        return cProjectUIUtility::GetMainChannelAudioDescription(UBYTE(n));
    case ARG_MAIN_TYPE:
        return cProjectUIUtility::GetMainChannelTypeDescription(inputs.mKey.mChannelStripTypeNumber);
    case ARG_USB:
        return cProjectUIUtility::GetUSBPlayRecDescription(n);
    case ARG_SOCKET_NAME:
        return inputs.mSocketName;
    }
    return QString();
}
} // namespace

const sRow* nAudioPointTexts::FindRow(const sTable& table, const sAudioPointTextInputs& inputs)
{
    // The order of rows is part of the table's meaning: a narrow or conditional row must stand
    // before a wider one that also holds its type, or it is not reached.
    for (int index = 0; index < table.mNumberOfRows; ++index)
    {
        const sRow& row = table.mRows[index];
        if (inputs.mType >= row.mFirstType && inputs.mType <= row.mLastType && Holds(row.mCondition, inputs))
        {
            return &row;
        }
    }
    return nullptr;
}

QString nAudioPointTexts::Fill(const sTable& table, const sRow& row, const sAudioPointTextInputs& inputs,
                               const QString& description)
{
    QString values[kMaximumArguments];
    int count = 0;
    // Arguments a row leaves out are zero, which is ARG_NONE, so the first of these ends the
    // count. An argument placed after a gap would be ignored.
    while (count < kMaximumArguments && row.mArguments[count].mArgument != ARG_NONE)
    {
        values[count] = Value(row.mArguments[count], inputs);
        ++count;
    }
    QString text;
    switch (row.mLookUp)
    {
    case LOOK_UP_TRANSLATED:
        text = QCoreApplication::translate(table.mContext, row.mText.mSource, row.mText.mComment);
        break;
    case LOOK_UP_UNASSIGNED:
        // Returns at once, since this text takes no arguments; the same holds for the description
        // below, which comes with its placeholders already filled.
        return Unassigned();
    case LOOK_UP_PLAIN:
        text = QString::fromUtf8(row.mText.mSource);
        break;
    case LOOK_UP_ARGUMENT:
        // A row that names no argument gives an empty text here.
        return values[0];
    case LOOK_UP_DESCRIPTION:
        return description;
    }
    // One multi-argument step, so that a name holding "%1" is never filled in turn.
    switch (count)
    {
    case 1:
        return text.arg(values[0]);
    case 2:
        return text.arg(values[0], values[1]);
    case 3:
        return text.arg(values[0], values[1], values[2]);
    case 4:
        return text.arg(values[0], values[1], values[2], values[3]);
    default:
        // With no arguments the text goes out as it is, as "Talkback" does.
        return text;
    }
}

QString nAudioPointTexts::Make(const sTable& table, const sAudioPointTextInputs& inputs, const QString& description)
{
    const sRow* const row = FindRow(table, inputs);
    // The description is read only by a LOOK_UP_DESCRIPTION row, so callers whose table has none
    // can leave it out.
    return row == nullptr ? QString() : Fill(table, *row, inputs, description);
}

QString nAudioPointTexts::Unassigned()
{
    return QCoreApplication::translate("cUICommonTr", kUnassigned.mSource, kUnassigned.mComment);
}
