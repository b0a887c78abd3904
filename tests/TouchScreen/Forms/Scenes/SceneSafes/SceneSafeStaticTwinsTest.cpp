// The fixed twin table on cells registered with a real scene-safe manager:
// every line of the table pairs its two cells (for the last destination of
// each kind that the configuration counts), a state of any of the five kinds
// set on either side reaches the other, destinations beyond the counts pair
// nothing, and a missing cell leaves its partner alone.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellImpl.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>
#include <vector>

using namespace nSafeTypes;

namespace
{
// Checks how a scene-safe manager pairs cells by comparing it with tables of addresses written out
// by hand, so a slip in the manager's own loops can't hide in the expected values. Each test has
// the fixture create cells and register them at those addresses, then calls SetStaticTwins, which
// works with the cells registered by then. The result is read back as twin pointers and as states
// set on one cell and read from the other. The configuration must reach the manager before the
// pairing, because its counts decide which addresses pair.
QCoreApplication* Application()
{
    // These three are static because QCoreApplication takes argc by reference and keeps using
    // argv; locals on the stack would be gone while the application still refers to them.
    static int argc = 1;
    // An array and not a pointer to a literal, since argv needs writable char pointers.
    static char name[] = "SceneSafeStaticTwinsTest";
    // Ends in a null pointer as main's argv does; argc counts just the name before it.
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so an existing one is reused. The static is
    // initialised on the first call, and an object created here is not deleted, so it outlives all
    // the fixtures.
    static QCoreApplication* application =
        QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return application;
}

// The address of one cell, in the order RegisterCell takes it. Columns and rows are plain ints so
// that one table can mix the enumerators of different families; Make narrows them to UBYTE, so
// they must stay within 0 to 255.
struct sAt
{
    eSafeFamily mFamily;
    // A column type of mFamily: the same number can stand for another column in another family, so
    // the two fields must be changed together.
    int mColumn;
    // Counts within the column type, from 0. With two mono groups the last INPUT_GROUP_ONS column
    // has index 1.
    int mColumnIndex;
    // A row type of mFamily. Input rows are split over several types: the table's values fit
    // twelve inputs to a type, as 13 / 12 = 1 and 95 / 12 = 7.
    int mRow;
    // For inputs this is the whole input number and not the place within the row type: input 13 is
    // type 1 with index 13, not index 1.
    int mRowIndex;
};
// Two addresses for one setting, seen from both ends. In kLines the indices swap over: input 13 to
// group 1 is column 1, row 13 in the input grid and column 13, row 1 in the mix grid. A new line
// there should keep that symmetry.
struct sTwinLine
{
    // Which end comes first makes no difference to the tests, as they check both directions.
    sAt mA;
    sAt mB;
};

// Short family names that keep most table entries on one line. The family has to stand in each
// address because column and row numbers mean something only within it.
constexpr eSafeFamily IN = INPUT_SAFES;
constexpr eSafeFamily MX = MIX_SAFES;
constexpr eSafeFamily FS = FX_SEND_SAFES;
constexpr eSafeFamily FR = FX_RETURN_SAFES;
constexpr eSafeFamily DC = DCA_SAFES;
constexpr eSafeFamily MG = MUTE_GROUP_SAFES;

// With 2 of each mono mix and 1 of each stereo one: input 13 (row type 1), FX return 11, group 1, stereo
// group 0, aux 1, stereo aux 0, DCA 15, mute group 7, each to the last destination of every kind.
const sTwinLine kLines[] = {
    // Input sends.
    {{IN, INPUT_GROUP_ONS, 1, 1, 13}, {MX, MIX_INPUT_ONS, 13, MIX_GROUP_CHANNEL, 1}},
    {{IN, INPUT_STEREO_GROUP_ONS, 0, 1, 13}, {MX, MIX_INPUT_ONS, 13, MIX_STEREO_GROUP_CHANNEL, 0}},
    {{IN, INPUT_AUX_ONS, 1, 1, 13}, {MX, MIX_INPUT_ONS, 13, MIX_AUX_CHANNEL, 1}},
    {{IN, INPUT_AUX_SENDS, 1, 1, 13}, {MX, MIX_INPUT_SENDS, 13, MIX_AUX_CHANNEL, 1}},
    {{IN, INPUT_STEREO_AUX_ONS, 0, 1, 13}, {MX, MIX_INPUT_ONS, 13, MIX_STEREO_AUX_CHANNEL, 0}},
    {{IN, INPUT_STEREO_AUX_SENDS, 0, 1, 13}, {MX, MIX_INPUT_SENDS, 13, MIX_STEREO_AUX_CHANNEL, 0}},
    {{IN, INPUT_STEREO_AUX_PANS, 0, 1, 13}, {MX, MIX_INPUT_PANS, 13, MIX_STEREO_AUX_CHANNEL, 0}},
    {{IN, INPUT_FX_ONS, 1, 1, 13}, {FS, FX_SEND_INPUT_ONS, 13, FX_SEND_CHANNEL, 1}},
    {{IN, INPUT_FX_SENDS, 1, 1, 13}, {FS, FX_SEND_INPUT_SENDS, 13, FX_SEND_CHANNEL, 1}},
    {{IN, INPUT_STEREO_FX_ONS, 0, 1, 13}, {FS, FX_SEND_INPUT_ONS, 13, FX_SEND_STEREO_CHANNEL, 0}},
    {{IN, INPUT_STEREO_FX_SENDS, 0, 1, 13}, {FS, FX_SEND_INPUT_SENDS, 13, FX_SEND_STEREO_CHANNEL, 0}},
    {{IN, INPUT_STEREO_FX_PANS, 0, 1, 13}, {FS, FX_SEND_INPUT_PANS, 13, FX_SEND_STEREO_CHANNEL, 0}},
    {{IN, INPUT_MATRIX_ONS, 1, 1, 13}, {MX, MIX_INPUT_ONS, 13, MIX_MATRIX_CHANNEL, 1}},
    {{IN, INPUT_MATRIX_SENDS, 1, 1, 13}, {MX, MIX_INPUT_SENDS, 13, MIX_MATRIX_CHANNEL, 1}},
    {{IN, INPUT_STEREO_MATRIX_ONS, 0, 1, 13}, {MX, MIX_INPUT_ONS, 13, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{IN, INPUT_STEREO_MATRIX_SENDS, 0, 1, 13}, {MX, MIX_INPUT_SENDS, 13, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{IN, INPUT_STEREO_MATRIX_PANS, 0, 1, 13}, {MX, MIX_INPUT_PANS, 13, MIX_STEREO_MATRIX_CHANNEL, 0}},
    // FX return sends.
    {{FR, FX_RETURN_GROUP_ONS, 1, 0, 11}, {MX, MIX_FX_RETURN_ONS, 11, MIX_GROUP_CHANNEL, 1}},
    {{FR, FX_RETURN_STEREO_GROUP_ONS, 0, 0, 11}, {MX, MIX_FX_RETURN_ONS, 11, MIX_STEREO_GROUP_CHANNEL, 0}},
    {{FR, FX_RETURN_AUX_ONS, 1, 0, 11}, {MX, MIX_FX_RETURN_ONS, 11, MIX_AUX_CHANNEL, 1}},
    {{FR, FX_RETURN_AUX_SENDS, 1, 0, 11}, {MX, MIX_FX_RETURN_SENDS, 11, MIX_AUX_CHANNEL, 1}},
    {{FR, FX_RETURN_STEREO_AUX_ONS, 0, 0, 11}, {MX, MIX_FX_RETURN_ONS, 11, MIX_STEREO_AUX_CHANNEL, 0}},
    {{FR, FX_RETURN_STEREO_AUX_SENDS, 0, 0, 11}, {MX, MIX_FX_RETURN_SENDS, 11, MIX_STEREO_AUX_CHANNEL, 0}},
    {{FR, FX_RETURN_STEREO_AUX_PANS, 0, 0, 11}, {MX, MIX_FX_RETURN_PANS, 11, MIX_STEREO_AUX_CHANNEL, 0}},
    {{FR, FX_RETURN_FX_ONS, 1, 0, 11}, {FS, FX_SEND_FX_RETURN_ONS, 11, FX_SEND_CHANNEL, 1}},
    {{FR, FX_RETURN_FX_SENDS, 1, 0, 11}, {FS, FX_SEND_FX_RETURN_SENDS, 11, FX_SEND_CHANNEL, 1}},
    {{FR, FX_RETURN_STEREO_FX_ONS, 0, 0, 11}, {FS, FX_SEND_FX_RETURN_ONS, 11, FX_SEND_STEREO_CHANNEL, 0}},
    {{FR, FX_RETURN_STEREO_FX_SENDS, 0, 0, 11}, {FS, FX_SEND_FX_RETURN_SENDS, 11, FX_SEND_STEREO_CHANNEL, 0}},
    {{FR, FX_RETURN_STEREO_FX_PANS, 0, 0, 11}, {FS, FX_SEND_FX_RETURN_PANS, 11, FX_SEND_STEREO_CHANNEL, 0}},
    {{FR, FX_RETURN_MATRIX_ONS, 1, 0, 11}, {MX, MIX_FX_RETURN_ONS, 11, MIX_MATRIX_CHANNEL, 1}},
    {{FR, FX_RETURN_MATRIX_SENDS, 1, 0, 11}, {MX, MIX_FX_RETURN_SENDS, 11, MIX_MATRIX_CHANNEL, 1}},
    {{FR, FX_RETURN_STEREO_MATRIX_ONS, 0, 0, 11}, {MX, MIX_FX_RETURN_ONS, 11, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{FR, FX_RETURN_STEREO_MATRIX_SENDS, 0, 0, 11}, {MX, MIX_FX_RETURN_SENDS, 11, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{FR, FX_RETURN_STEREO_MATRIX_PANS, 0, 0, 11}, {MX, MIX_FX_RETURN_PANS, 11, MIX_STEREO_MATRIX_CHANNEL, 0}},
    // Mono group 1's sends.
    {{MX, MIX_AUX_ONS, 1, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_ONS, 1, MIX_AUX_CHANNEL, 1}},
    {{MX, MIX_AUX_SENDS, 1, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_SENDS, 1, MIX_AUX_CHANNEL, 1}},
    {{MX, MIX_STEREO_AUX_ONS, 0, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_ONS, 1, MIX_STEREO_AUX_CHANNEL, 0}},
    {{MX, MIX_STEREO_AUX_SENDS, 0, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_SENDS, 1, MIX_STEREO_AUX_CHANNEL, 0}},
    {{MX, MIX_STEREO_AUX_PANS, 0, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_PANS, 1, MIX_STEREO_AUX_CHANNEL, 0}},
    {{MX, MIX_FX_ONS, 1, MIX_GROUP_CHANNEL, 1}, {FS, FX_SEND_GROUP_ONS, 1, FX_SEND_CHANNEL, 1}},
    {{MX, MIX_FX_SENDS, 1, MIX_GROUP_CHANNEL, 1}, {FS, FX_SEND_GROUP_SENDS, 1, FX_SEND_CHANNEL, 1}},
    {{MX, MIX_STEREO_FX_ONS, 0, MIX_GROUP_CHANNEL, 1}, {FS, FX_SEND_GROUP_ONS, 1, FX_SEND_STEREO_CHANNEL, 0}},
    {{MX, MIX_STEREO_FX_SENDS, 0, MIX_GROUP_CHANNEL, 1}, {FS, FX_SEND_GROUP_SENDS, 1, FX_SEND_STEREO_CHANNEL, 0}},
    {{MX, MIX_STEREO_FX_PANS, 0, MIX_GROUP_CHANNEL, 1}, {FS, FX_SEND_GROUP_PANS, 1, FX_SEND_STEREO_CHANNEL, 0}},
    {{MX, MIX_MATRIX_ONS, 1, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_ONS, 1, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_MATRIX_SENDS, 1, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_SENDS, 1, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_STEREO_MATRIX_ONS, 0, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_ONS, 1, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_SENDS, 0, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_SENDS, 1, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_PANS, 0, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_PANS, 1, MIX_STEREO_MATRIX_CHANNEL, 0}},
    // Stereo group 0's sends.
    {{MX, MIX_AUX_ONS, 1, MIX_STEREO_GROUP_CHANNEL, 0}, {MX, MIX_STEREO_GROUP_ONS, 0, MIX_AUX_CHANNEL, 1}},
    {{MX, MIX_AUX_SENDS, 1, MIX_STEREO_GROUP_CHANNEL, 0}, {MX, MIX_STEREO_GROUP_SENDS, 0, MIX_AUX_CHANNEL, 1}},
    {{MX, MIX_STEREO_AUX_ONS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {MX, MIX_STEREO_GROUP_ONS, 0, MIX_STEREO_AUX_CHANNEL, 0}},
    {{MX, MIX_STEREO_AUX_SENDS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {MX, MIX_STEREO_GROUP_SENDS, 0, MIX_STEREO_AUX_CHANNEL, 0}},
    {{MX, MIX_STEREO_AUX_PANS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {MX, MIX_STEREO_GROUP_PANS, 0, MIX_STEREO_AUX_CHANNEL, 0}},
    {{MX, MIX_FX_ONS, 1, MIX_STEREO_GROUP_CHANNEL, 0}, {FS, FX_SEND_STEREO_GROUP_ONS, 0, FX_SEND_CHANNEL, 1}},
    {{MX, MIX_FX_SENDS, 1, MIX_STEREO_GROUP_CHANNEL, 0}, {FS, FX_SEND_STEREO_GROUP_SENDS, 0, FX_SEND_CHANNEL, 1}},
    {{MX, MIX_STEREO_FX_ONS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {FS, FX_SEND_STEREO_GROUP_ONS, 0, FX_SEND_STEREO_CHANNEL, 0}},
    {{MX, MIX_STEREO_FX_SENDS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {FS, FX_SEND_STEREO_GROUP_SENDS, 0, FX_SEND_STEREO_CHANNEL, 0}},
    {{MX, MIX_STEREO_FX_PANS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {FS, FX_SEND_STEREO_GROUP_PANS, 0, FX_SEND_STEREO_CHANNEL, 0}},
    {{MX, MIX_MATRIX_ONS, 1, MIX_STEREO_GROUP_CHANNEL, 0}, {MX, MIX_STEREO_GROUP_ONS, 0, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_MATRIX_SENDS, 1, MIX_STEREO_GROUP_CHANNEL, 0}, {MX, MIX_STEREO_GROUP_SENDS, 0, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_STEREO_MATRIX_ONS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {MX, MIX_STEREO_GROUP_ONS, 0, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_SENDS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {MX, MIX_STEREO_GROUP_SENDS, 0, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_PANS, 0, MIX_STEREO_GROUP_CHANNEL, 0},
     {MX, MIX_STEREO_GROUP_PANS, 0, MIX_STEREO_MATRIX_CHANNEL, 0}},
    // Aux 1 and stereo aux 0 to the matrices.
    {{MX, MIX_MATRIX_ONS, 1, MIX_AUX_CHANNEL, 1}, {MX, MIX_AUX_ONS, 1, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_MATRIX_SENDS, 1, MIX_AUX_CHANNEL, 1}, {MX, MIX_AUX_SENDS, 1, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_STEREO_MATRIX_ONS, 0, MIX_AUX_CHANNEL, 1}, {MX, MIX_AUX_ONS, 1, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_SENDS, 0, MIX_AUX_CHANNEL, 1}, {MX, MIX_AUX_SENDS, 1, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_PANS, 0, MIX_AUX_CHANNEL, 1}, {MX, MIX_AUX_PANS, 1, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_MATRIX_ONS, 1, MIX_STEREO_AUX_CHANNEL, 0}, {MX, MIX_STEREO_AUX_ONS, 0, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_MATRIX_SENDS, 1, MIX_STEREO_AUX_CHANNEL, 0}, {MX, MIX_STEREO_AUX_SENDS, 0, MIX_MATRIX_CHANNEL, 1}},
    {{MX, MIX_STEREO_MATRIX_ONS, 0, MIX_STEREO_AUX_CHANNEL, 0},
     {MX, MIX_STEREO_AUX_ONS, 0, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_SENDS, 0, MIX_STEREO_AUX_CHANNEL, 0},
     {MX, MIX_STEREO_AUX_SENDS, 0, MIX_STEREO_MATRIX_CHANNEL, 0}},
    {{MX, MIX_STEREO_MATRIX_PANS, 0, MIX_STEREO_AUX_CHANNEL, 0},
     {MX, MIX_STEREO_AUX_PANS, 0, MIX_STEREO_MATRIX_CHANNEL, 0}},
    // DCA 15's members: input 95 is in row type 7.
    {{IN, INPUT_DCA, 15, 7, 95}, {DC, DCA_MEMBER_INPUT, 95, 0, 15}},
    {{FR, FX_RETURN_DCA, 15, 0, 15}, {DC, DCA_MEMBER_FX_RETURN, 15, 0, 15}},
    {{MX, MIX_DCA, 15, MIX_GROUP_CHANNEL, 1}, {DC, DCA_MEMBER_GROUP, 1, 0, 15}},
    {{MX, MIX_DCA, 15, MIX_STEREO_GROUP_CHANNEL, 0}, {DC, DCA_MEMBER_STEREO_GROUP, 0, 0, 15}},
    {{MX, MIX_DCA, 15, MIX_AUX_CHANNEL, 1}, {DC, DCA_MEMBER_AUX, 1, 0, 15}},
    {{MX, MIX_DCA, 15, MIX_STEREO_AUX_CHANNEL, 0}, {DC, DCA_MEMBER_STEREO_AUX, 0, 0, 15}},
    {{FS, FX_SEND_DCA, 15, FX_SEND_CHANNEL, 1}, {DC, DCA_MEMBER_FX_SEND, 1, 0, 15}},
    {{FS, FX_SEND_DCA, 15, FX_SEND_STEREO_CHANNEL, 0}, {DC, DCA_MEMBER_STEREO_FX_SEND, 0, 0, 15}},
    {{MX, MIX_DCA, 15, MIX_MAIN_CHANNEL, 0}, {DC, DCA_MEMBER_MAIN, 0, 0, 15}},
    {{MX, MIX_DCA, 15, MIX_MATRIX_CHANNEL, 1}, {DC, DCA_MEMBER_MATRIX, 1, 0, 15}},
    {{MX, MIX_DCA, 15, MIX_STEREO_MATRIX_CHANNEL, 0}, {DC, DCA_MEMBER_STEREO_MATRIX, 0, 0, 15}},
    // Mute group 7's members.
    {{IN, INPUT_MUTE_GROUP, 7, 7, 95}, {MG, MUTE_GROUP_MEMBER_INPUT, 95, 0, 7}},
    {{FR, FX_RETURN_MUTE_GROUP, 7, 0, 15}, {MG, MUTE_GROUP_MEMBER_FX_RETURN, 15, 0, 7}},
    {{MX, MIX_MUTE_GROUP, 7, MIX_GROUP_CHANNEL, 1}, {MG, MUTE_GROUP_MEMBER_GROUP, 1, 0, 7}},
    {{MX, MIX_MUTE_GROUP, 7, MIX_STEREO_GROUP_CHANNEL, 0}, {MG, MUTE_GROUP_MEMBER_STEREO_GROUP, 0, 0, 7}},
    {{MX, MIX_MUTE_GROUP, 7, MIX_AUX_CHANNEL, 1}, {MG, MUTE_GROUP_MEMBER_AUX, 1, 0, 7}},
    {{MX, MIX_MUTE_GROUP, 7, MIX_STEREO_AUX_CHANNEL, 0}, {MG, MUTE_GROUP_MEMBER_STEREO_AUX, 0, 0, 7}},
    {{FS, FX_SEND_MUTE_GROUP, 7, FX_SEND_CHANNEL, 1}, {MG, MUTE_GROUP_MEMBER_FX_SEND, 1, 0, 7}},
    {{FS, FX_SEND_MUTE_GROUP, 7, FX_SEND_STEREO_CHANNEL, 0}, {MG, MUTE_GROUP_MEMBER_STEREO_FX_SEND, 0, 0, 7}},
    {{MX, MIX_MUTE_GROUP, 7, MIX_MAIN_CHANNEL, 0}, {MG, MUTE_GROUP_MEMBER_MAIN, 0, 0, 7}},
    {{MX, MIX_MUTE_GROUP, 7, MIX_MATRIX_CHANNEL, 1}, {MG, MUTE_GROUP_MEMBER_MATRIX, 1, 0, 7}},
    {{MX, MIX_MUTE_GROUP, 7, MIX_STEREO_MATRIX_CHANNEL, 0}, {MG, MUTE_GROUP_MEMBER_STEREO_MATRIX, 0, 0, 7}},
    // The RTA control.
    {{OTHER_SAFES, OTHER_PLACEHOLDER_COLUMN, 0, OTHER_STAGEBOX_RTA_CONTROL, 0},
     {MISC_SAFES, MISC_COLUMN, 0, MISC_RTA_CONTROL, 0}},
};

// Lines one past the counts, and input and FX return senders past what the loops run over: none pairs.
const sTwinLine kBeyond[] = {
    {{IN, INPUT_GROUP_ONS, 2, 1, 13}, {MX, MIX_INPUT_ONS, 13, MIX_GROUP_CHANNEL, 2}},
    {{IN, INPUT_STEREO_FX_PANS, 1, 1, 13}, {FS, FX_SEND_INPUT_PANS, 13, FX_SEND_STEREO_CHANNEL, 1}},
    {{FR, FX_RETURN_MATRIX_SENDS, 2, 0, 11}, {MX, MIX_FX_RETURN_SENDS, 11, MIX_MATRIX_CHANNEL, 2}},
    {{MX, MIX_AUX_ONS, 2, MIX_GROUP_CHANNEL, 1}, {MX, MIX_GROUP_ONS, 1, MIX_AUX_CHANNEL, 2}},
    {{MX, MIX_AUX_ONS, 0, MIX_GROUP_CHANNEL, 2}, {MX, MIX_GROUP_ONS, 2, MIX_AUX_CHANNEL, 0}},
    {{MX, MIX_DCA, 15, MIX_MATRIX_CHANNEL, 2}, {DC, DCA_MEMBER_MATRIX, 2, 0, 15}},
    {{MX, MIX_DCA, 0, MIX_AUX_CHANNEL, 0}, {DC, DCA_MEMBER_AUX, 0, 0, 16}},
    {{IN, INPUT_MUTE_GROUP, 8, 0, 0}, {MG, MUTE_GROUP_MEMBER_INPUT, 0, 0, 8}},
    {{IN, INPUT_AUX_ONS, 0, 8, 96}, {MX, MIX_INPUT_ONS, 96, MIX_AUX_CHANNEL, 0}},
    {{FR, FX_RETURN_AUX_ONS, 0, 0, 16}, {MX, MIX_FX_RETURN_ONS, 16, MIX_AUX_CHANNEL, 0}},
};

// One kind of state as a setter and a getter, so the test can loop over the kinds without a branch
// for each.
struct sKind
{
    const char* mName;
    // std::function accepts a member function pointer and takes the object as its first argument,
    // so mSet(a, On) calls the setter on a.
    std::function<void(cSceneSafeNode*, cSceneSafeNode::eSceneSafeOn)> mSet;
    // Called on the cell that was not set, so what it returns has come across the pairing.
    std::function<cSceneSafeNode::eSceneSafeOn(const cSceneSafeNode*)> mGet;
};
// A kind is tested only if it is listed here; when a node gains another state that twins share,
// add its setter and getter.
const sKind kKinds[] = {
    {"global safe", &cSceneSafeNode::setOnGS, &cSceneSafeNode::onGS},
    {"overlay", &cSceneSafeNode::setOnGSO, &cSceneSafeNode::onGSO},
    {"recall filter", &cSceneSafeNode::setOnRF, &cSceneSafeNode::onRF},
    {"update filter", &cSceneSafeNode::setOnUF, &cSceneSafeNode::onUF},
    {"role filter", &cSceneSafeNode::setOnRoF, &cSceneSafeNode::onRoF},
};

// UBYTE stands in for the column and row enums of the single families, so one cell type, and one
// vector of owners, serves every family in the tables.
typedef cSceneSafeCellImpl<UBYTE, UBYTE> tCell;

// Googletest builds a new fixture for each test, so a test starts with an empty manager and no
// cells; only the application object carries over.
class cSceneSafeStaticTwinsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The event calls in TearDown need an application object. From the second test on this
        // just returns the existing one.
        Application();
        // Installs this fixture's own logger in a static slot, which is why TearDown has to empty
        // the slot again.
        cEventLoggerInterface::SetInstance(&mTraces);
        sMixerConfigurationSettings configuration;
        // Two of each mono kind make the last index 1, so a loop that handles only index 0 fails
        // on kLines, and one that runs a step too far reaches index 2, which kBeyond holds.
        configuration.mNumberOfMonoGroups = 2;
        // One of each stereo kind makes 0 the last index and 1 the first that must stay unpaired,
        // as in the INPUT_STEREO_FX_PANS line of kBeyond.
        configuration.mNumberOfStereoGroups = 1;
        configuration.mNumberOfMonoAuxes = 2;
        configuration.mNumberOfStereoAuxes = 1;
        configuration.mNumberOfMonoFXSends = 2;
        configuration.mNumberOfStereoFXSends = 1;
        configuration.mNumberOfMonoMatrices = 2;
        configuration.mNumberOfStereoMatrices = 1;
        // Together with the paired channels below this gives a single main strip, so the tables
        // need only index 0 of MIX_MAIN_CHANNEL.
        configuration.mMainMixMode = nMixerConfig::LR;
        configuration.mStereoLRChannels = true;
        // Comes after the last field is set, so that whatever is cached agrees with the counts; a
        // count changed below this call would need another one.
        configuration.UpdateCache();
        // The manager ignores an invalid configuration and keeps its previous one, so without this
        // stop the pairing tests would fail for a reason far from its cause. A fatal failure in
        // SetUp keeps the test body from running.
        ASSERT_TRUE(configuration.IsValid());
        // Has to come before any SetStaticTwins call, which pairs by these counts.
        mManager.MixerConfigChanged(configuration);
    }
    void TearDown() override
    {
        // The cells go first, while the manager they were registered with and the logger still
        // exist. Pointers returned by Make are dead from here on.
        mCells.clear();
        // No event loop runs in these tests, and processEvents alone does not carry out
        // deleteLater requests made outside one, so they are sent explicitly. A null receiver
        // means the requests of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Delivers what else is still posted, so nothing left by this test runs during the next
        // one.
        QCoreApplication::processEvents();
        // Last, so that traces written during the clean-up still find a logger. Leaving the
        // pointer set would make it dangle once mTraces is destroyed with the fixture.
        cEventLoggerInterface::SetInstance(nullptr);
    }
    // Creates a cell and registers it at the address, without pairing it. The returned pointer
    // stays good while the vector grows, because a reallocation moves the unique_ptrs and not the
    // cells; it ends with TearDown.
    tCell* Make(const sAt& at)
    {
        mCells.push_back(std::make_unique<tCell>(nullptr, nullptr, true, nullptr));
        // The manager gets a bare pointer while mCells keeps ownership. The casts would wrap
        // silently: a table value of 256 would register as 0.
        mManager.RegisterCell(at.mFamily, UBYTE(at.mColumn), UBYTE(at.mColumnIndex), UBYTE(at.mRow),
                              UBYTE(at.mRowIndex), mCells.back().get());
        return mCells.back().get();
    }

    // Members are destroyed in reverse order, so the logger declared first outlives the manager
    // and the cells.
    cRecordingEventLogger mTraces;
    cUISceneSafeManager mManager;
    // Held by pointer so that the addresses given to the manager and to the tests stay fixed.
    std::vector<std::unique_ptr<tCell>> mCells;
};
} // namespace

// All lines are registered together before one pairing run, so a cell joined to the wrong line's
// partner shows up as well as one left alone. As a cell has a single unique twin, an address
// should appear in one line only.
TEST_F(cSceneSafeStaticTwinsTest, EveryLineOfTheTablePairsItsCellsAndEveryKindCrossesBothWays)
{
    // Kept in table order, so an index here is also the index in kLines.
    std::vector<std::pair<tCell*, tCell*>> pairs;
    for (const sTwinLine& line : kLines)
    {
        // The compiler may call the two Make calls in either order, which is harmless because no
        // pairing happens until both cells are registered.
        pairs.emplace_back(Make(line.mA), Make(line.mB));
    }
    mManager.SetStaticTwins();
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "line " << i);
        tCell* const a = pairs[i].first;
        tCell* const b = pairs[i].second;
        // Checked from both ends, since a link set on one cell only would still satisfy one of
        // these two.
        EXPECT_EQ(a->GetUniqueTwin(), b);
        EXPECT_EQ(b->GetUniqueTwin(), a);
        for (const sKind& kind : kKinds)
        {
            SCOPED_TRACE(kind.mName);
            // On goes from a to b, then Off from b to a. The value changes on the way back, so a
            // cell that just kept its earlier On can't satisfy the last check.
            kind.mSet(a, cSceneSafeNode::On);
            EXPECT_EQ(kind.mGet(b), cSceneSafeNode::On);
            kind.mSet(b, cSceneSafeNode::Off);
            EXPECT_EQ(kind.mGet(a), cSceneSafeNode::Off);
        }
    }
}

// Both cells of each line exist here, so a missing partner can't be what keeps them apart; only
// the limits of the pairing can. With two mono groups the valid indices are 0 and 1, and the first
// line asks for 2.
TEST_F(cSceneSafeStaticTwinsTest, DestinationsAndSendersBeyondTheCountsPairNothing)
{
    std::vector<std::pair<tCell*, tCell*>> pairs;
    for (const sTwinLine& line : kBeyond)
    {
        pairs.emplace_back(Make(line.mA), Make(line.mB));
    }
    // Run after every line is registered, so each cell had its chance to be paired.
    mManager.SetStaticTwins();
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "line " << i);
        // Null also rules out a twin from another line, which comparing only with the other cell
        // of the pair would miss.
        EXPECT_EQ(pairs[i].first->GetUniqueTwin(), nullptr);
        EXPECT_EQ(pairs[i].second->GetUniqueTwin(), nullptr);
        // The pointers could be null while states still crossed by another way, so one kind is set
        // as a check on the behaviour itself.
        pairs[i].first->setOnGS(cSceneSafeNode::On);
        // A new cell reads Off, so Off here means the On did not arrive.
        EXPECT_EQ(pairs[i].second->onGS(), cSceneSafeNode::Off);
    }
}

// Goes through the life of a pair whose second half arrives late, calling SetStaticTwins twice on
// the same manager.
TEST_F(cSceneSafeStaticTwinsTest, AMissingTwinLeavesItsPartnerUnpairedAndARerunPairsAgain)
{
    // Input 13 to group 1 lies within the counts and pairs in the first test, so here only the
    // absent cell can leave it without a twin.
    tCell* const alone = Make(kLines[0].mA);
    mManager.SetStaticTwins();
    EXPECT_EQ(alone->GetUniqueTwin(), nullptr);
    // Puts the lone cell in a state of its own, so the Partial expected further down has to come
    // from the twin and can't be left over.
    alone->setOnRF(cSceneSafeNode::On);
    // The twin comes with a later rebuild; the next pairing joins them.
    tCell* const twin = Make(kLines[0].mB);
    // Pairing is not automatic on registration as far as callers should count on it: run it again
    // after cells are added.
    mManager.SetStaticTwins();
    EXPECT_EQ(alone->GetUniqueTwin(), twin);
    // Partial is the state the first test leaves out; it must cross unchanged and not be rounded
    // to On or Off.
    twin->setOnRF(cSceneSafeNode::Partial);
    EXPECT_EQ(alone->onRF(), cSceneSafeNode::Partial);
    twin->setOnRF(cSceneSafeNode::Off);
    EXPECT_EQ(alone->onRF(), cSceneSafeNode::Off);
}
