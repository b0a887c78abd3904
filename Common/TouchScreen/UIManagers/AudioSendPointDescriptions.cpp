/*
 * Turns a source's type, number, name and strip key into display texts by way of three constant
 * tables. A row gives a range of source types, a condition, a way to get the text and the
 * arguments for its place markers. Special rows stand before general ones that also match, and a
 * row for 0 to 255 ends each table. The Create functions pass a table and the inputs to Make; the
 * parent-based name hands over the full description, for rows that reuse it. The texts about fed
 * points are put together from strings the caller has made.
 */
#include "Common/TouchScreen/UIManagers/AudioSendPointDescriptions.h"

#include <QCoreApplication>

namespace
{
using namespace nAudioPointTexts;

// Builds one argument of a row. The strip type matters where the text names a kind of channel, as
// in A(ARG_FULL, INPUT_CHANNEL); others, such as A(ARG_N), leave it at NO_CHANNEL. The first
// argument of a row fills %1, the second %2.
constexpr sArgument A(eArgument argument, eChannelStripType type = NO_CHANNEL)
{
    return sArgument{argument, type};
}
// Stands in rows whose text comes from somewhere else: an argument taken whole, the description
// passed to Make, or the unassigned text. A row looked up as translated or plain needs a real
// source text, because both pointers here are null.
constexpr sText kNoText = {nullptr, nullptr};

// By source type; the last row takes every type without a text of its own.
constexpr sRow kDescriptions[] = {
    {0, 0, IF_NUMBER_UP_TO_11, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "Local Input, %1", "%1:Input number"), {A(ARG_N)}},
    {0, 0, IF_NUMBER_ABOVE_11, LOOK_UP_PLAIN, {"Local Input, Number: %1", nullptr}, {A(ARG_RAW_NUMBER)}},
    {1, 1, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "I/O Port 1, Input %1", "%1:Input number"), {A(ARG_N)}},
    {2, 2, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "I/O Port 2, Input %1", "%1:Input number"), {A(ARG_N)}},
    {3, 3, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Ulvrin Input, %1", "%1:Input number"),
     {A(ARG_N)}},
    {4, 4, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Direct Output, %2 %3",
                        "%1:Channel type, %2:Channel name, %3:Left/Right"),
     {A(ARG_SHORT, INPUT_CHANNEL), A(ARG_NAME), A(ARG_SIDE_IN_PAIR)}},
    {5, 5, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Insert A Send, %2 %3",
                        "%1:Channel type, %2:Channel name, %3:Left/Right"),
     {A(ARG_FULL, INPUT_CHANNEL), A(ARG_NAME), A(ARG_SIDE_IN_PAIR)}},
    {6, 6, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Insert B Send, %2 %3",
                        "%1:Channel type, %2:Channel name, %3:Left/Right"),
     {A(ARG_FULL, INPUT_CHANNEL), A(ARG_NAME), A(ARG_SIDE_IN_PAIR)}},
    {7, 7, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Mix Outs, %1", "%1:Mix number"),
     {A(ARG_N)}},
    {8, 8, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Mix Insert Send, %1", "%1:Mix number"),
     {A(ARG_N)}},
    {9, 9, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Out, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_GROUP_CHANNEL), A(ARG_NAME)}},
    {11, 11, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Out, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_AUX_CHANNEL), A(ARG_NAME)}},
    {13, 13, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Out, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_MAIN_AUDIO), A(ARG_NAME)}},
    {14, 14, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Out, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_MATRIX_CHANNEL), A(ARG_NAME)}},
    {10, 10, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Out, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_GROUP_CHANNEL), A(ARG_NAME), A(ARG_SIDE)}},
    {12, 12, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Out, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_AUX_CHANNEL), A(ARG_NAME), A(ARG_SIDE)}},
    {15, 15, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Out, %3 %4", "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_MATRIX_CHANNEL), A(ARG_NAME), A(ARG_SIDE)}},
    {16, 16, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "PAFL %1 - %2", "%1:Input number, %2:'L'/'R'"), {A(ARG_P), A(ARG_SIDE)}},
    {17, 17, IF_ALWAYS, LOOK_UP_UNASSIGNED, kNoText, {}},
    {18, 18, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Insert Send, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_GROUP_CHANNEL), A(ARG_NAME)}},
    {20, 20, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Insert Send, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_AUX_CHANNEL), A(ARG_NAME)}},
    {22, 22, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Insert Send, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_MAIN_AUDIO), A(ARG_NAME)}},
    {23, 23, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Insert Send, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_MATRIX_CHANNEL), A(ARG_NAME)}},
    {19, 19, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Insert Send, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_GROUP_CHANNEL), A(ARG_NAME), A(ARG_SIDE)}},
    {21, 21, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Insert Send, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_AUX_CHANNEL), A(ARG_NAME), A(ARG_SIDE)}},
    {24, 24, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Insert Send, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_MATRIX_CHANNEL), A(ARG_NAME), A(ARG_SIDE)}},
    {25, 25, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "FX Unit %1, Output %2", ""),
     {A(ARG_P), A(ARG_Q)}},
    // Mono and stereo FX sends alike.
    {26, 26, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_FULL, MONO_FX_SEND_CHANNEL), A(ARG_N)}},
    {27, 27, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1", "%1:Channel type"),
     {A(ARG_FULL, MONO_WEDGE_CHANNEL)}},
    {30, 30, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Left/Right"),
     {A(ARG_FULL, STEREO_IEM_CHANNEL), A(ARG_SIDE_FIRST)}},
    {34, 34, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Virtual SoundCheck Input %1", ""),
     {A(ARG_N)}},
    {35, 35, IF_ALWAYS, LOOK_UP_PLAIN, {"Wistro Output: %1", nullptr}, {A(ARG_N)}},
    {37, 37, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_USB)}},
    {38, 38, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "SigGen", ""), {}},
    {0, 255, IF_ALWAYS, LOOK_UP_PLAIN, {"Unhandled Send Point. SourceType: %1  Num: %2", nullptr},
     {A(ARG_TYPE), A(ARG_RAW_NUMBER)}},
};

// The stereo outputs show their pair with a side letter, the stereo insert sends their number alone.
constexpr sRow kShortDescriptions[] = {
    {0, 0, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Local %1", "%1:Input number"),
     {A(ARG_N)}},
    {1, 1, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "I/O Port1 %1", "%1:Input number"),
     {A(ARG_N)}},
    {2, 2, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "I/O Port2 %1", "%1:Input number"),
     {A(ARG_N)}},
    {3, 3, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Ulvrin %1", "%1:Input number"),
     {A(ARG_N)}},
    {4, 4, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Dir Out %1", "%1:Ip number"),
     {A(ARG_N)}},
    {5, 5, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Ins A %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N)}},
    {6, 6, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Ins B %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N)}},
    {7, 7, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Mix Outs %1", "%1:Mix number"),
     {A(ARG_N)}},
    {8, 8, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Mix Ins %1", "%1:Mix number"),
     {A(ARG_N)}},
    {9, 9, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_GROUP_CHANNEL), A(ARG_N)}},
    {11, 11, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_AUX_CHANNEL), A(ARG_N)}},
    {14, 14, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_MATRIX_CHANNEL), A(ARG_N)}},
    {10, 10, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 %3 %4", "%1:'St', %2:Channel type, %3:Channel number, %4:'L'/'R'"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_GROUP_CHANNEL), A(ARG_P), A(ARG_SHORT_SIDE)}},
    {12, 12, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 %3 %4", "%1:'St', %2:Channel type, %3:Channel number, %4:'L'/'R'"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_AUX_CHANNEL), A(ARG_P), A(ARG_SHORT_SIDE)}},
    {15, 15, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 %3 %4", "%1:'St', %2:Channel type, %3:Channel number, %4:'L'/'R'"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_MATRIX_CHANNEL), A(ARG_P), A(ARG_SHORT_SIDE)}},
    {13, 13, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_MAIN_AUDIO)}},
    {16, 16, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "PAFL %1 - %2", "%1:Input number, %2:'L'/'R'"), {A(ARG_P), A(ARG_SIDE)}},
    {17, 17, IF_ALWAYS, LOOK_UP_UNASSIGNED, kNoText, {}},
    {18, 18, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_GROUP_CHANNEL), A(ARG_N)}},
    {20, 20, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_AUX_CHANNEL), A(ARG_N)}},
    {23, 23, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_MATRIX_CHANNEL), A(ARG_N)}},
    {19, 19, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Ins %3", "%1:'St', %2:Channel type, %3:Channel number"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_GROUP_CHANNEL), A(ARG_N)}},
    {21, 21, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Ins %3", "%1:'St', %2:Channel type, %3:Channel number"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_AUX_CHANNEL), A(ARG_N)}},
    {24, 24, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 Ins %3", "%1:'St', %2:Channel type, %3:Channel number"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_MATRIX_CHANNEL), A(ARG_N)}},
    {22, 22, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 Ins", ""), {A(ARG_MAIN_AUDIO)}},
    {25, 25, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "FX %1 Out %2", ""),
     {A(ARG_P), A(ARG_Q)}},
    {26, 26, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_FX_SEND_CHANNEL), A(ARG_N)}},
    {27, 27, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_FULL, MONO_WEDGE_CHANNEL)}},
    {30, 30, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 %2 %3", "%1:'St', %2:Channel type, %3:'L'/'R'"),
     {A(ARG_ST), A(ARG_FULL, STEREO_IEM_CHANNEL), A(ARG_SHORT_SIDE_FIRST)}},
    {34, 34, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Virtual SoundCheck Input %1", ""),
     {A(ARG_N)}},
    {35, 35, IF_ALWAYS, LOOK_UP_PLAIN, {"Dyn Out: %1", nullptr}, {A(ARG_N)}},
    {37, 37, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_USB)}},
    {38, 38, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "SigGen", ""), {}},
    {0, 255, IF_ALWAYS, LOOK_UP_PLAIN, {"Unhandled Send Point. SourceType: %1  Num: %2", nullptr},
     {A(ARG_TYPE), A(ARG_RAW_NUMBER)}},
};

// The types with a name of their own come before the mix types, which share their rows.
constexpr sRow kParentBasedNames[] = {
    {0, 3, IF_PARENT_IS_SOCKET, LOOK_UP_ARGUMENT, kNoText, {A(ARG_SOCKET_NAME)}},
    {34, 34, IF_PARENT_IS_SOCKET, LOOK_UP_ARGUMENT, kNoText, {A(ARG_SOCKET_NAME)}},
    {0, 3, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {34, 34, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {4, 4, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Direct Out - %1", "%1:Ip number"),
     {A(ARG_NAME)}},
    {5, 5, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 - %2 A", "%1:Channel name, %2:Channel type"),
     {A(ARG_NAME), A(ARG_KEY_SHORT)}},
    {6, 6, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 - %2 B", "%1:Channel name, %2:Channel type"),
     {A(ARG_NAME), A(ARG_KEY_SHORT)}},
    {7, 8, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {16, 16, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {31, 33, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {36, 36, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {13, 13, IF_NO_BUS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Bus Unavailable", ""), {}},
    {13, 13, IF_ALWAYS, LOOK_UP_PLAIN, {"%1 - %2", nullptr}, {A(ARG_NAME), A(ARG_MAIN_TYPE)}},
    {22, 22, IF_NO_BUS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Bus Unavailable", ""), {}},
    {22, 22, IF_ALWAYS, LOOK_UP_PLAIN, {"%1 - %2", nullptr}, {A(ARG_NAME), A(ARG_MAIN_TYPE)}},
    {17, 17, IF_ALWAYS, LOOK_UP_UNASSIGNED, kNoText, {}},
    {25, 25, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "FX - %1", "%1:FX number"),
     {A(ARG_P)}},
    {27, 30, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_NAME)}},
    {35, 35, IF_ALWAYS, LOOK_UP_PLAIN, {"Wistro %1", nullptr}, {A(ARG_N)}},
    {37, 37, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_USB)}},
    // For the FX sends no bus means beyond the configured sends.
    {9, 26, IF_NO_BUS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioSendPoint", "Bus Unavailable", ""), {}},
    {9, 26, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioSendPoint", "%1 - %2", "%1:Channel name, %2:Channel type"),
     {A(ARG_NAME), A(ARG_KEY_SHORT)}},
    {0, 255, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
};

// The macro expands to the pair of source text and comment that fills an sText, and marks both for
// Qt's translation tools. Its context literal is read by those tools alone, so it has to stay
// equal to kContext; otherwise the lookup at run time misses the entry and shows the source text.
constexpr sText kMuted = QT_TRANSLATE_NOOP3("cAudioSendPoint", "Muted", "");
constexpr sText kNoReceivePoints =
    QT_TRANSLATE_NOOP3("cAudioSendPoint", "No Receive points set for %1", "%1:Send point description");
// Goes between two descriptions and not after the last. The two blanks belong to the source text,
// which is part of the translation's key, so trimming one detaches the existing translations.
constexpr sText kSeparator = QT_TRANSLATE_NOOP3("cAudioSendPoint", ";  ", "Separator for multiple send points");

// Looks up one of the loose texts above; the tables carry the context for their own rows. The
// result is not kept, because translate() uses the translators installed at that moment and a
// stored string would stay in the old language.
QString Translated(const sText& text)
{
    // Context, source and comment together form the key, so changing the comment of a text
    // detaches it from its translation just as changing the text does. With no match Qt returns
    // the source text.
    return QCoreApplication::translate(nAudioSendPointDescriptions::kContext, text.mSource, text.mComment);
}

// Binds an array of rows to the translation context. The array is taken by reference so that N is
// deduced from it: adding or removing a row changes the count by itself, where a pointer parameter
// would lose the length.
template <size_t N>
constexpr sTable MakeTable(const sRow (&rows)[N])
{
    return sTable{nAudioSendPointDescriptions::kContext, rows, int(N)};
}
// Two rows share type 0 and divide it by number: low numbers get the translated "Local Input, %1",
// higher ones the plain text with the raw number. A type without a row of its own, such as 33,
// falls through to the last row and is shown by type and number.
constexpr sTable kDescriptionTable = MakeTable(kDescriptions);
// No row here uses ARG_NAME, which is why CreateShortDescription can do without the check of
// mHasNames that the other two texts have. A new row that shows a channel name would need that
// check.
constexpr sTable kShortDescriptionTable = MakeTable(kShortDescriptions);
// Row order carries meaning here. Types 13, 16, 17, 22 and 25 lie inside the shared range 9 to 26
// and are caught by their own rows first; moved below it, type 22 would show ARG_KEY_SHORT in
// place of ARG_MAIN_TYPE. Each row for a missing bus stands before its IF_ALWAYS partner, which
// would otherwise hide it.
constexpr sTable kParentBasedNameTable = MakeTable(kParentBasedNames);
} // namespace

// Without a name manager the table is not consulted and an empty string comes back. A manager that
// is there but has no strip for this source still gives a text, with an empty name.
QString nAudioSendPointDescriptions::CreateDescription(const sAudioPointTextInputs& inputs)
{
    return inputs.mHasNames ? Make(kDescriptionTable, inputs) : QString();
}

QString nAudioSendPointDescriptions::CreateShortDescription(const sAudioPointTextInputs& inputs)
{
    return Make(kShortDescriptionTable, inputs);
}

// Source type 2 shows the two ways to a name: with a socket as parent the socket's name is taken;
// with another parent or none the next matching row gives the description, "I/O Port 2, Input %1"
// filled in.
QString nAudioSendPointDescriptions::CreateParentBasedName(const sAudioPointTextInputs& inputs)
{
    // The description is made first, whether or not the row found reuses it. The inner call sees
    // the same inputs, so mHasNames holds there as well.
    return inputs.mHasNames ? Make(kParentBasedNameTable, inputs, CreateDescription(inputs)) : QString();
}

// The three cases are tested in order and read no more than they need: ownDescription counts when
// the list is empty, and neither it nor the list when muted. A caller may pass empty values for
// what its case leaves unread, as cAudioSendPoint does.
QString nAudioSendPointDescriptions::GetConcatenatedReceivePointDescriptions(bool muted,
                                                                             const QStringList& receivePointDescriptions,
                                                                             const QString& ownDescription)
{
    if (muted)
    {
        return Translated(kMuted);
    }
    if (receivePointDescriptions.isEmpty())
    {
        // arg() replaces %1 once and does not look for markers in the text it puts in, so a
        // channel name that contains %1 comes through unchanged.
        return Translated(kNoReceivePoints).arg(ownDescription);
    }
    // Joins in the order given and drops nothing: "A", "B" and "C" become "A;  B;  C" with the
    // untranslated separator, a single text comes back alone, and an empty text among others still
    // brings its separator.
    return receivePointDescriptions.join(Translated(kSeparator));
}

// The first name stands for the whole list. In the display order that cAudioSendPoint keeps, this
// is the fed point whose target type has the lowest rank; further names are ignored, so a caller
// need not collect them.
QString nAudioSendPointDescriptions::GetReceivePointsParentBasedName(const QStringList& receivePointParentBasedNames,
                                                                     const QString& ownDescription)
{
    if (receivePointParentBasedNames.isEmpty())
    {
        return Translated(kNoReceivePoints).arg(ownDescription);
    }
    return receivePointParentBasedNames.first();
}

// Gives out the constant table itself, not a copy. It has static storage, so the reference stays
// good for the whole run.
const sTable& nAudioSendPointDescriptions::DescriptionTable()
{
    return kDescriptionTable;
}

const sTable& nAudioSendPointDescriptions::ShortDescriptionTable()
{
    return kShortDescriptionTable;
}

// Rows looked up as LOOK_UP_DESCRIPTION, such as those for types 7 and 38, hold no text
// themselves: a caller that runs this table through Make has to supply the description, as
// CreateParentBasedName does.
const sTable& nAudioSendPointDescriptions::ParentBasedNameTable()
{
    return kParentBasedNameTable;
}
