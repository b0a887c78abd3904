/*
 * Gives an audio receive point its display texts: a long description, a short one and a name based
 * on its parent. Each has its own constant table, wrapped by MakeTable, and the Create functions
 * hand that table with the point's inputs to Make, which uses the first row that fits. Each table
 * ends with a row for types 0 to 255, so a row is found for whatever type comes in. The
 * parent-based table can fall back on the long description, which is therefore built first. The
 * long and parent-based texts stay empty until names are available.
 */
#include "Common/TouchScreen/UIManagers/AudioReceivePointDescriptions.h"

#include <QCoreApplication>

namespace
{
using namespace nAudioPointTexts;

// Lets a row name an argument without a strip type. The type is read for ARG_FULL and ARG_SHORT
// alone, so those two need it given, as in A(ARG_FULL, INPUT_CHANNEL); for the others NO_CHANNEL
// has no effect. It must stay constexpr, because the constant tables below are built from it.
constexpr sArgument A(eArgument argument, eChannelStripType type = NO_CHANNEL)
{
    return sArgument{argument, type};
}
// For rows whose look-up does not read the text: unassigned, argument and description. A
// translated or plain row needs a text of its own, because Fill passes its source pointer on.
constexpr sText kNoText = {nullptr, nullptr};

// By target type; the last row takes every type without a text of its own.
constexpr sRow kDescriptions[] = {
    {0, 0, IF_ALWAYS, LOOK_UP_UNASSIGNED, kNoText, {}},
    {1, 1, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Local Output, %1", "%1:Output number"), {A(ARG_N)}},
    {2, 2, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Ulvrin Output, %1", "%1:Output number"), {A(ARG_N)}},
    {3, 3, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "I/O Port 1, Output %1", "%1:Output number"), {A(ARG_N)}},
    {4, 4, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "I/O Port 2, Output %1", "%1:Output number"), {A(ARG_N)}},
    {5, 5, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Channel Source, %2 %3",
                        "%1:Channel type, %2:Channel name, %3:Left/Right"),
     {A(ARG_FULL, INPUT_CHANNEL), A(ARG_NAME), A(ARG_SIDE_IN_PAIR)}},
    {6, 6, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Channel Virtual Source, %2 %3", ""),
     {A(ARG_FULL, INPUT_CHANNEL), A(ARG_NAME), A(ARG_SIDE_IN_PAIR)}},
    {7, 7, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Insert Return A, %2 %3",
                        "%1:Channel type, %2:Channel name, %3:Left/Right"),
     {A(ARG_FULL, INPUT_CHANNEL), A(ARG_NAME), A(ARG_SIDE_IN_PAIR)}},
    {8, 8, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Insert Return B, %2 %3",
                        "%1:Channel type, %2:Channel name, %3:Left/Right"),
     {A(ARG_FULL, INPUT_CHANNEL), A(ARG_NAME), A(ARG_SIDE_IN_PAIR)}},
    {9, 9, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1, %2 %3", "%1:St %2:Channel name, %3:Left/Right"),
     {A(ARG_FULL, FX_RETURN_CHANNEL), A(ARG_NAME), A(ARG_SIDE)}},
    {10, 10, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Insert Return, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_GROUP_CHANNEL), A(ARG_NAME)}},
    {13, 13, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Insert Return, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_AUX_CHANNEL), A(ARG_NAME)}},
    {16, 16, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Insert Return, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_MAIN_AUDIO), A(ARG_NAME)}},
    {17, 17, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Insert Return, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_MATRIX_CHANNEL), A(ARG_NAME)}},
    {11, 11, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Insert Return, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_GROUP_CHANNEL), A(ARG_NAME), A(ARG_LEFT)}},
    {12, 12, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Insert Return, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_GROUP_CHANNEL), A(ARG_NAME), A(ARG_RIGHT)}},
    {14, 14, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Insert Return, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_AUX_CHANNEL), A(ARG_NAME), A(ARG_LEFT)}},
    {15, 15, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Insert Return, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_AUX_CHANNEL), A(ARG_NAME), A(ARG_RIGHT)}},
    {18, 18, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Insert Return, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_MATRIX_CHANNEL), A(ARG_NAME), A(ARG_LEFT)}},
    {19, 19, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Insert Return, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_MATRIX_CHANNEL), A(ARG_NAME), A(ARG_RIGHT)}},
    {20, 20, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ext In, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_GROUP_CHANNEL), A(ARG_NAME)}},
    {23, 23, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ext In, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_AUX_CHANNEL), A(ARG_NAME)}},
    {26, 26, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ext In, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_MAIN_AUDIO), A(ARG_NAME)}},
    {27, 27, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ext In, %2", "%1:Channel type, %2:Channel name"),
     {A(ARG_FULL, MONO_MATRIX_CHANNEL), A(ARG_NAME)}},
    {21, 21, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ext In, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_GROUP_CHANNEL), A(ARG_NAME), A(ARG_LEFT)}},
    {22, 22, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ext In, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_GROUP_CHANNEL), A(ARG_NAME), A(ARG_RIGHT)}},
    {24, 24, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ext In, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_AUX_CHANNEL), A(ARG_NAME), A(ARG_LEFT)}},
    {25, 25, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ext In, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_AUX_CHANNEL), A(ARG_NAME), A(ARG_RIGHT)}},
    {28, 28, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ext In, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_MATRIX_CHANNEL), A(ARG_NAME), A(ARG_LEFT)}},
    {29, 29, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ext In, %3 %4",
                        "%1:St %2:Channel type, %3:Channel name, %4:Left/Right"),
     {A(ARG_ST), A(ARG_FULL, STEREO_MATRIX_CHANNEL), A(ARG_NAME), A(ARG_RIGHT)}},
    {30, 30, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "FX Unit %1, Input %2", ""),
     {A(ARG_P), A(ARG_Q)}},
    {31, 31, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Talkback", ""), {}},
    {32, 32, IF_ALWAYS, LOOK_UP_PLAIN, {"PAFL: %1, %2", nullptr}, {A(ARG_P), A(ARG_SIDE)}},
    {33, 33, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "ZY Output, %1", ""),
     {A(ARG_N)}},
    {34, 34, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Wistro %1", ""), {A(ARG_N)}},
    {35, 35, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_USB)}},
    {0, 255, IF_ALWAYS, LOOK_UP_PLAIN, {"Unhandled Receive Point. TargetType: %1  Num: %2", nullptr},
     {A(ARG_TYPE), A(ARG_RAW_NUMBER)}},
};

// These rows show numbers instead of names, and read just the point's type, number and pair state
// from the inputs. Types 5 and 6 have one row for a stereo pair and one for a mono one, which
// together cover both cases. Type 9 counts in pairs: number 3 gives 3 / 2 + 1 = 2 and, being odd,
// the right side. Types 11 and 12 carry the side in the type itself, so their number is not
// halved: type 12 with number 2 shows 3 and the right side.
constexpr sRow kShortDescriptions[] = {
    {0, 0, IF_ALWAYS, LOOK_UP_UNASSIGNED, kNoText, {}},
    {1, 1, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Local Output %1", "%1:Output number"), {A(ARG_N)}},
    {2, 2, IF_ALWAYS, LOOK_UP_PLAIN, {"Ulvrin %1", nullptr}, {A(ARG_N)}},
    {3, 3, IF_ALWAYS, LOOK_UP_PLAIN, {"I/O Port 1 %1", nullptr}, {A(ARG_N)}},
    {4, 4, IF_ALWAYS, LOOK_UP_PLAIN, {"I/O Port 2 %1", nullptr}, {A(ARG_N)}},
    {5, 5, IF_INPUT_PAIR_STEREO, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 %3 %4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N), A(ARG_SHORT_SIDE)}},
    {5, 5, IF_INPUT_PAIR_MONO, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N)}},
    {6, 6, IF_INPUT_PAIR_STEREO, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Virtual %3 %4",
                        "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N), A(ARG_SHORT_SIDE)}},
    {6, 6, IF_INPUT_PAIR_MONO, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Virtual", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N)}},
    {7, 7, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 InsA %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N)}},
    {8, 8, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 InsB %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, INPUT_CHANNEL), A(ARG_N)}},
    {9, 9, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2%3", "%1:Channel type, %2:Channel number, %3:L/R"),
     {A(ARG_SHORT, FX_RETURN_CHANNEL), A(ARG_P), A(ARG_SHORT_SIDE)}},
    {10, 10, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_GROUP_CHANNEL), A(ARG_N)}},
    {13, 13, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_AUX_CHANNEL), A(ARG_N)}},
    {17, 17, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ins %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_MATRIX_CHANNEL), A(ARG_N)}},
    {11, 11, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_GROUP_CHANNEL), A(ARG_N), A(ARG_SHORT_LEFT)}},
    {12, 12, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_GROUP_CHANNEL), A(ARG_N), A(ARG_SHORT_RIGHT)}},
    {14, 14, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_AUX_CHANNEL), A(ARG_N), A(ARG_SHORT_LEFT)}},
    {15, 15, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_AUX_CHANNEL), A(ARG_N), A(ARG_SHORT_RIGHT)}},
    {18, 18, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_MATRIX_CHANNEL), A(ARG_N), A(ARG_SHORT_LEFT)}},
    {19, 19, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 Ins %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_MATRIX_CHANNEL), A(ARG_N), A(ARG_SHORT_RIGHT)}},
    {16, 16, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 Ins", ""),
     {A(ARG_MAIN_AUDIO)}},
    {20, 20, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_GROUP_CHANNEL), A(ARG_N)}},
    {23, 23, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_AUX_CHANNEL), A(ARG_N)}},
    {27, 27, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2", "%1:Channel type, %2:Channel number"),
     {A(ARG_SHORT, MONO_MATRIX_CHANNEL), A(ARG_N)}},
    {21, 21, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_GROUP_CHANNEL), A(ARG_N), A(ARG_SHORT_LEFT)}},
    {22, 22, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_GROUP_CHANNEL), A(ARG_N), A(ARG_SHORT_RIGHT)}},
    {24, 24, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_AUX_CHANNEL), A(ARG_N), A(ARG_SHORT_LEFT)}},
    {25, 25, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_AUX_CHANNEL), A(ARG_N), A(ARG_SHORT_RIGHT)}},
    {28, 28, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_MATRIX_CHANNEL), A(ARG_N), A(ARG_SHORT_LEFT)}},
    {29, 29, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 %2 %3%4", "%1:St %2:Channel type, %3:Channel number, %4:L/R"),
     {A(ARG_ST), A(ARG_SHORT, STEREO_MATRIX_CHANNEL), A(ARG_N), A(ARG_SHORT_RIGHT)}},
    {26, 26, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_MAIN_AUDIO)}},
    {30, 30, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "FX %1 Ip %2", ""),
     {A(ARG_P), A(ARG_Q)}},
    {31, 31, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Talkback", ""), {}},
    {32, 32, IF_ALWAYS, LOOK_UP_PLAIN, {"PAFL: %1, %2", nullptr}, {A(ARG_P), A(ARG_SHORT_SIDE)}},
    {33, 33, IF_ALWAYS, LOOK_UP_PLAIN, {"ZY %1", nullptr}, {A(ARG_N)}},
    {34, 34, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Wistro %1", ""), {A(ARG_N)}},
    {35, 35, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_USB)}},
    {0, 255, IF_ALWAYS, LOOK_UP_PLAIN, {"Unhandled Receive Point. TargetType: %1  Num: %2", nullptr},
     {A(ARG_TYPE), A(ARG_RAW_NUMBER)}},
};

// The mains come before the other mix types, which share their rows.
constexpr sRow kParentBasedNames[] = {
    {1, 4, IF_PARENT_IS_SOCKET, LOOK_UP_ARGUMENT, kNoText, {A(ARG_SOCKET_NAME)}},
    {1, 4, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {5, 5, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 - %2", "%1:Channel name, %2:Channel type"),
     {A(ARG_NAME), A(ARG_KEY_SHORT)}},
    {7, 9, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 - %2", "%1:Channel name, %2:Channel type"),
     {A(ARG_NAME), A(ARG_KEY_SHORT)}},
    {6, 6, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {31, 33, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
    {16, 16, IF_NO_BUS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Bus Unavailable", ""), {}},
    {16, 16, IF_ALWAYS, LOOK_UP_PLAIN, {"%1 - %2", nullptr}, {A(ARG_NAME), A(ARG_MAIN_TYPE)}},
    {26, 26, IF_NO_BUS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Bus Unavailable", ""), {}},
    {26, 26, IF_ALWAYS, LOOK_UP_PLAIN, {"%1 - %2", nullptr}, {A(ARG_NAME), A(ARG_MAIN_TYPE)}},
    {30, 30, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "FX - %1", "%1:FX number"),
     {A(ARG_P)}},
    {34, 34, IF_ALWAYS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Dyn - %1", ""), {A(ARG_N)}},
    {35, 35, IF_ALWAYS, LOOK_UP_ARGUMENT, kNoText, {A(ARG_USB)}},
    {10, 29, IF_NO_BUS, LOOK_UP_TRANSLATED, QT_TRANSLATE_NOOP3("cAudioReceivePoint", "Bus Unavailable", ""), {}},
    {10, 29, IF_ALWAYS, LOOK_UP_TRANSLATED,
     QT_TRANSLATE_NOOP3("cAudioReceivePoint", "%1 - %2", "%1:Channel name, %2:Channel type"),
     {A(ARG_NAME), A(ARG_KEY_SHORT)}},
    {0, 255, IF_ALWAYS, LOOK_UP_DESCRIPTION, kNoText, {}},
};

// Kept apart from the tables because its placeholder takes a finished description, not one of the
// point's values. The macro drops the context given here, so kContext, which is used for the
// look-up, has to name the same one.
constexpr sText kNoSendPoint =
    QT_TRANSLATE_NOOP3("cAudioReceivePoint", "No SendPoint set for %1", "%1:Audio receive point description");

// Taking the array by reference lets the compiler deduce the number of rows, so adding or removing
// a row needs no count to be changed. A plain pointer would not compile here, which keeps a table
// from being made without its true length.
template <size_t N>
constexpr sTable MakeTable(const sRow (&rows)[N])
{
    // One context serves all the rows, so the context written in each row's macro must agree with
    // it, or the translation is not found. The table points at the rows without copying them; the
    // arrays have static storage, so the pointer stays good.
    return sTable{nAudioReceivePointDescriptions::kContext, rows, int(N)};
}
// Type 5 and its like show the channel's name here, which is why the texts of this table wait for
// mHasNames. Its rows do not overlap except for the last one, so their order matters only in that
// the catch-all stays at the end.
constexpr sTable kDescriptionTable = MakeTable(kDescriptions);
// Must keep to rows that need no name, because CreateShortDescription uses this table whether or
// not names are available.
constexpr sTable kShortDescriptionTable = MakeTable(kShortDescriptions);
// The one table here with LOOK_UP_DESCRIPTION rows, so the one whose Make call needs a
// description. Its ranges overlap: types 16 and 26 also lie within 10 to 29. For each of them the
// IF_NO_BUS row has to stay before the IF_ALWAYS row, or a point without a bus would get a name
// made from an empty key instead of "Bus Unavailable".
constexpr sTable kParentBasedNameTable = MakeTable(kParentBasedNames);
} // namespace

// Works from the type and number through the long table. Type 1 with number 0 gives "Local Output,
// 1" before translation. Type 30 with number 5 gives unit 5 / 2 + 1 = 3 and input 5 % 2 + 1 = 2,
// so "FX Unit 3, Input 2".
QString nAudioReceivePointDescriptions::CreateDescription(const sAudioPointTextInputs& inputs)
{
    // The test covers the whole table, so a text that holds no name, such as "Talkback", is empty
    // as well until names are available. A type without a row of its own shows its raw values:
    // type 40 with number 7 gives "Unhandled Receive Point. TargetType: 40  Num: 7", with no 1
    // added.
    return inputs.mHasNames ? Make(kDescriptionTable, inputs) : QString();
}

// Gives a text even while mHasNames is false, so a caller can show it before the other two are
// ready. Type 1 with number 11 gives "Local Output 12" and type 30 with number 5 gives "FX 3 Ip
// 2", both before translation.
QString nAudioReceivePointDescriptions::CreateShortDescription(const sAudioPointTextInputs& inputs)
{
    // No description is passed, as no row of this table asks for one. A LOOK_UP_DESCRIPTION row
    // added there would come out empty.
    return Make(kShortDescriptionTable, inputs);
}

// Names the point after what it belongs to. Type 2 with number 4 takes the socket's name when its
// parent is a socket, otherwise the long description "Ulvrin Output, 5". Type 30 drops the input,
// so numbers 4 and 5 both give "FX - 3".
QString nAudioReceivePointDescriptions::CreateParentBasedName(const sAudioPointTextInputs& inputs)
{
    // The long description is built before the row is known, even if that row then makes no use of
    // it. It comes from the same inputs, so the two texts agree, and the test on names has already
    // passed for both. Type 0 reaches the last row and so gets the "Unassigned" of the long table;
    // type 40 gets its "Unhandled" text in the same way.
    return inputs.mHasNames ? Make(kParentBasedNameTable, inputs, CreateDescription(inputs)) : QString();
}

// Takes the name of the send point that feeds this one, with null standing for no send point.
// ownDescription is used in that case alone, to say which receive point lacks one.
QString nAudioReceivePointDescriptions::GetSendPointsParentBasedName(const QString* sendPointParentBasedName,
                                                                     const QString& ownDescription)
{
    // The pointer decides, not the text: a send point whose name is empty gives an empty result
    // and not the message below.
    if (sendPointParentBasedName != nullptr)
    {
        // Returned by value, so the result does not depend on how long the caller's string lives.
        return *sendPointParentBasedName;
    }
    // The description goes in after the translation, so the translated text must keep its %1. A
    // point described as "Local Output, 1" gives "No SendPoint set for Local Output, 1". While
    // names are missing, CreateDescription gives an empty text, and with that the message ends
    // after "for".
    return QCoreApplication::translate(kContext, kNoSendPoint.mSource, kNoSendPoint.mComment).arg(ownDescription);
}

// The same table CreateDescription reads, so FindRow on it picks the same row. Calling Make on it
// directly skips the test on mHasNames, which the caller then has to do.
const sTable& nAudioReceivePointDescriptions::DescriptionTable()
{
    return kDescriptionTable;
}

// Make on this table gives the same text as CreateShortDescription, as that adds no test of its
// own. The reference stays valid for the whole run, since the table is a constant with static
// storage.
const sTable& nAudioReceivePointDescriptions::ShortDescriptionTable()
{
    return kShortDescriptionTable;
}

// A caller that runs Make on this table has to pass the long description too. Without it, the rows
// that fall back on it, such as those for types 6 and 31 to 33, give an empty text.
const sTable& nAudioReceivePointDescriptions::ParentBasedNameTable()
{
    return kParentBasedNameTable;
}
