// The safes enumerations as the meta-object system knows them: every
// enumeration of a family by name, and enumerators whose names and values the
// keys, the lookups and QML depend on, read back at run time.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"

#include <gtest/gtest.h>

#include <QMetaEnum>

namespace
{
// Goes through the index because indexOfEnumerator gives -1 for an unknown name; that becomes a
// default QMetaEnum, so callers need only test isValid().
QMetaEnum EnumNamed(const char* name)
{
    const int index = nSafeTypes::staticMetaObject.indexOfEnumerator(name);
    return index < 0 ? QMetaEnum() : nSafeTypes::staticMetaObject.enumerator(index);
}
} // namespace

TEST(cSafeTypesTest, EnumeratorNamesAndValuesAreKnownAtRunTime)
{
    struct sCase
    {
        const char* mEnum;
        int mValue;
        const char* mName;
        // Number of keys in the whole enumeration, not the highest value plus one: eInputRow has 2
        // keys, yet one of them has the value 8.
        int mCount;
    };
    const sCase cases[] = {
        {"eInputColumn", 36, "INPUT_NAME_COLOUR", 37},
        {"eInputRow", 8, "MAX_INPUT_CHANNEL_ROW", 2},
        {"eMixColumn", 27, "MIX_STEREO_AUX_PANS", 45},
        {"eMixColumn", 44, "MIX_SOURCE_SELECT", 45},
        {"eMixRow", 8, "NUMBER_OF_MIX_ROW_TYPES", 9},
        {"eFXUnitColumn", 1, "FX_UNIT_PEQ", 2},
        {"eFXSendColumn", 18, "FX_SEND_SOURCE_SELECT", 19},
        {"eFXSendRow", 2, "FX_SEND_STEREO_CHANNEL", 3},
        {"eFXReturnColumn", 24, "FX_RETURN_NAME_AND_COLOUR", 25},
        {"eDCAColumn", 13, "DCA_NAME_AND_COLOUR", 14},
        {"eMuteGroupColumn", 11, "MUTE_GROUP_MUTE", 12},
        {"eSoftKeyColumn", 0, "SOFTKEY_SAFE", 1},
        {"eMIDIColumn", 1, "MIDI_NAME_AND_COLOUR", 2},
        {"eIPControllerColumn", 4, "IPC_SURFACE_GPIO_OUT", 5},
        {"eDynamicsRow", 0, "DYNAMICS_UNIT", 1},
        {"eSocketRow", 4, "SOCKET_SAFE_NUMBER_OF_ROWS", 5},
        {"eOtherRow", 24, "OTHER_STAGEBOX_RTA_CONTROL", 25},
        {"eMiscColumn", 0, "MISC_COLUMN", 1},
        {"eMiscRow", 0, "MISC_RTA_CONTROL", 1},
        {"eSceneSafeTab", 10, "Others", 11},
    };
    for (const sCase& c : cases)
    {
        // Traces the enumerator rather than the enumeration, since eMixColumn appears in two
        // cases.
        SCOPED_TRACE(c.mName);
        const QMetaEnum meta = EnumNamed(c.mEnum);
        // Ends the whole test at the first enumeration not found, so the cases after it do not
        // run.
        ASSERT_TRUE(meta.isValid());
        // Checked in both directions: valueToKey returns null for a value without a key, which
        // EXPECT_STREQ reports as a mismatch instead of crashing.
        EXPECT_STREQ(meta.valueToKey(c.mValue), c.mName);
        EXPECT_EQ(meta.keyToValue(c.mName), c.mValue);
        // Adding or removing an enumerator fails here even when the one named in the case keeps
        // its value.
        EXPECT_EQ(meta.keyCount(), c.mCount);
    }
}

TEST(cSafeTypesTest, EveryFamilyHasItsColumnAndRowEnumeration)
{
    const char* const families[] = {"Input",  "Mix",        "FXUnit",       "FXSend",   "FXReturn",
                                    "DCA",    "MuteGroup",  "SoftKey",      "MIDI",     "IPController",
                                    "Dynamics", "Socket",   "Other",        "Misc"};
    for (const char* family : families)
    {
        SCOPED_TRACE(family);
        // "Input" becomes "eInputColumn"; the temporary QByteArray lives until the end of the full
        // expression, so the pointer stays valid throughout the lookup.
        EXPECT_TRUE(EnumNamed(QByteArray("e").append(family).append("Column").constData()).isValid());
        EXPECT_TRUE(EnumNamed(QByteArray("e").append(family).append("Row").constData()).isValid());
    }
}
