// The value formats: every type's texts by the static formatter and by a format object, the
// types and places outside their enumerations, the translation keys of the units, and the
// rounding and frequency texts of the graph scales.
#include "QtGUIComponents/JVCCFormat.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaProperty>
#include <QTranslator>

#include <cmath>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
using eType = cJVCCFormat::eJVCCType;
using ePlaces = cJVCCFormat::eJVCCTypeDecimalPlaces;

// One row of the table: the formatter's arguments and the two texts expected back. The value means
// something different for each type. Gains count 1/256 dB from 32768, so 30080 is -2688 / 256 =
// -10.5 dB, while 0 is a special case, written -Inf by GAIN_OFFSET_DB and <-40 by
// GAIN_OFFSET_DB_SUB_40.
struct sCase
{
    eType mType;
    // Gains are cut to this many places, not rounded: 65535 is 127.996 dB and reads 127.9.
    // RAW_DIVIDED_100 does round, so 129 with 1 place reads 1.3. Times and frequencies choose
    // their places by size and ignore this: TIME_SEC gives 0.00 with 4 places and 1.00 with 0.
    int mPlaces;
    // Drops the space before the units, so " dB" becomes "dB". The per cent sign has no space in
    // either case.
    bool mCompress;
    // For PADDED_GAIN_OFFSET_DB this is an offset in raw steps: -5120 / 256 is -20 dB, so 32768
    // reads -20.0. The other rows pass 1.0.
    double mExponent;
    // Times and frequencies are logarithmic. In TIME_SEC about 5958 steps make a factor of ten, so
    // 5958 reads 10.0 microseconds and 17874, three times that, 1.00 ms; 0 is written as 0.00. In
    // FREQ_HZ 4608 steps double the frequency, starting at 4 Hz, so 23040 is 4 * 2^5 = 128 Hz.
    // Neighbouring rows such as 17873 and 17874 pin the exact value at which the unit changes.
    UWORD mValue;
    const char* mText;
    // Read as UTF-8 by the tests, because the micro and degree signs are not ASCII. A leading
    // space is part of the expected text.
    const char* mUnits;
};

// What a user reads: the value text, then the units text as it is drawn beside it.
const sCase kCases[] = {
    {cJVCCFormat::NO_UNITS, 1, false, 1.0, 65535, "65535", ""},
    {cJVCCFormat::GAIN_OFFSET_DB, 1, false, 1.0, 0, "-Inf", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB, 1, false, 1.0, 32768, "0.0", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB, 1, false, 1.0, 32768 + 2560, "10.0", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB, 1, false, 1.0, 30080, "-10.5", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB, 0, false, 1.0, 30080, "-10", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB, 1, false, 1.0, 32767, "0.0", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB, 1, false, 1.0, 65535, "127.9", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB, 1, true, 1.0, 32768 + 2560, "10.0", "dB"},
    {cJVCCFormat::PADDED_GAIN_OFFSET_DB, 1, false, -5120.0, 32768, "-20.0", " dB"},
    {cJVCCFormat::PADDED_GAIN_OFFSET_DB, 1, false, -5120.0, 0, "-147.9", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 1.0, 32768 + 51, "0.00", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 1.0, 32768 + 52, "0.20", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 1.0, 32768 - 51, "0.00", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 1.0, 32768 - 52, "-0.20", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB_FORCE_ZERO, 2, false, 1.0, 0, "-Inf", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB_NO_UNITS, 1, false, 1.0, 0, "-Inf", ""},
    {cJVCCFormat::GAIN_OFFSET_DB_NO_UNITS, 1, false, 1.0, 32768 + 2560, "10.0", ""},
    {cJVCCFormat::GAIN_OFFSET_DB_SUB_40, 1, false, 1.0, 0, "<-40", " dB"},
    {cJVCCFormat::GAIN_OFFSET_DB_SUB_40, 1, false, 1.0, 30080, "-10.5", " dB"},
    {cJVCCFormat::TIME_SEC, 4, false, 1.0, 0, "0.00", " \u00B5s"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 1, "1.00", " \u00B5s"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 5957, "9.99", " \u00B5s"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 5958, "10.0", " \u00B5s"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 17873, "999", " \u00B5s"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 17874, "1.00", " ms"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 23831, "10.00", " ms"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 29789, "100.0", " ms"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 35746, "999", " ms"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 35747, "1.00", " s"},
    {cJVCCFormat::TIME_SEC, 0, false, 1.0, 65535, "99923", " s"},
    {cJVCCFormat::TIME_SEC, 0, true, 1.0, 17874, "1.00", "ms"},
    {cJVCCFormat::TIME_SEC_INVERTED, 0, false, 1.0, 65535, "0.00", " \u00B5s"},
    {cJVCCFormat::TIME_SEC_INVERTED, 0, false, 1.0, 65535 - 5958, "10.0", " \u00B5s"},
    {cJVCCFormat::TIME_SEC_INVERTED, 0, false, 1.0, 0, "99923", " s"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 1, "2.00", " \u00B5s"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 4164, "9.99", " \u00B5s"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 4165, "10.0", " \u00B5s"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 16079, "999", " \u00B5s"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 16080, "1.00", " ms"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 33953, "999", " ms"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 33954, "1.00", " s"},
    {cJVCCFormat::TIME_SEC_DOUBLED, 0, false, 1.0, 45870, "100", " s"},
    {cJVCCFormat::FREQ_HZ, 3, false, 1.0, 0, "4.0", " Hz"},
    {cJVCCFormat::FREQ_HZ, 3, false, 1.0, 23040, "128", " Hz"},
    {cJVCCFormat::FREQ_HZ, 3, false, 1.0, 36707, "1.00", " kHz"},
    {cJVCCFormat::FREQ_HZ, 3, false, 1.0, 46080, "4.10", " kHz"},
    {cJVCCFormat::FREQ_HZ, 3, false, 1.0, 65535, "76.44", " kHz"},
    {cJVCCFormat::FREQ_HZ, 3, true, 1.0, 36707, "1.00", "kHz"},
    {cJVCCFormat::FREQ_HZ_COMPACT, 0, false, 1.0, 36707, "1.0", " k"},
    {cJVCCFormat::FREQ_HZ_COMPACT, 0, false, 1.0, 0, "4.0", " Hz"},
    {cJVCCFormat::DELAY_TIME_SAMPLES, 2, false, 1.0, 480, "480", " S"},
    {cJVCCFormat::TEMP_C, 1, false, 1.0, 32768 + 5120, "20.0", " \u00B0C"},
    {cJVCCFormat::TEMP_C, 0, false, 1.0, 0, "-128", " \u00B0C"},
    {cJVCCFormat::TEMP_C, 1, true, 1.0, 32768 + 5120, "20.0", "\u00B0C"},
    {cJVCCFormat::TEMP_F, 1, false, 1.0, 32768 + 5120, "68.0", " \u00B0F"},
    // The single-precision result widens before it is truncated: 1 C is 33.79999924f, so 33.7.
    {cJVCCFormat::TEMP_F, 1, false, 1.0, 32768 + 256, "33.7", " \u00B0F"},
    {cJVCCFormat::TEMP_F, 1, false, 1.0, 0, "-198.3", " \u00B0F"},
    {cJVCCFormat::DOUBLED_VALUE, 1, false, 1.0, 65535, "131070", ""},
    {cJVCCFormat::DONT_INTERPRET, 1, false, 1.0, 1234, "1234", ""},
    {cJVCCFormat::TIME_8_DOT_8_SECONDS, 2, false, 1.0, 384, "1.50", " s"},
    {cJVCCFormat::TIME_8_DOT_8_SECONDS, 2, false, 1.0, 65535, "255.99", " s"},
    {cJVCCFormat::RAW_DIVIDED_10, 1, false, 1.0, 65535, "6553.5", ""},
    {cJVCCFormat::RAW_DIVIDED_100, 1, false, 1.0, 129, "1.3", ""},
    {cJVCCFormat::RAW_DIVIDED_1000, 3, false, 1.0, 65535, "65.535", ""},
    {cJVCCFormat::RAW_DIVIDED_10000, 4, false, 1.0, 65535, "6.5535", ""},
    {cJVCCFormat::RAW_PLUS_1, 1, false, 1.0, 65535, "65536", ""},
    {cJVCCFormat::RAW_OFFSET, 1, false, 1.0, 0, "-32768", ""},
    {cJVCCFormat::RAW_OFFSET_DIVIDED_10, 1, false, 1.0, 32768 - 25, "-2.5", ""},
    {cJVCCFormat::RAW_OFFSET_DIVIDED_100, 2, false, 1.0, 0, "-327.68", ""},
    {cJVCCFormat::RAW_HEX, 1, false, 1.0, 10, "0x000a", ""},
    {cJVCCFormat::RAW_HEX, 1, false, 1.0, 65535, "0xffff", ""},
    {cJVCCFormat::RAW_HEX_SHIFTED_1, 1, false, 1.0, 10, "0x000a0", ""},
    {cJVCCFormat::DERIVED_TYPE, 1, false, 1.0, 27, "27", ""},
    {cJVCCFormat::PERCENTAGE, 1, false, 1.0, 50, "50", "%"},
    {cJVCCFormat::PERCENTAGE, 1, true, 1.0, 50, "50", "%"},
};

// Labels a failure with the inputs of its row. The exponent and the expected texts are not read,
// so the translation test can pass a row with empty texts.
std::string Describe(const sCase& entry)
{
    return "type " + std::to_string(entry.mType) + ", places " + std::to_string(entry.mPlaces) +
           (entry.mCompress ? ", compressed" : "") + ", value " + std::to_string(entry.mValue);
}

// A format of another subsystem: its own texts for every value.
class cOwnTextFormat : public cJVCCFormat
{
public:
    using cJVCCFormat::cJVCCFormat;
    using cJVCCFormat::InterpretValue;
    // The calls without an explicit type arrive here through the virtual. The using declaration
    // above keeps the base's static InterpretValue visible, which an override of the same name
    // would otherwise hide.
    QPair<QString, QString> InterpretValue(UWORD value, double) const override
    {
        return qMakePair(QStringLiteral("own %1").arg(value), QStringLiteral("units"));
    }
};
} // namespace

// Takes each row through three routes that have to agree: the static formatter, an object with the
// row's settings, and an object of another type with the row's type passed in the call. The static
// result is compared with the table, the other two with the static result.
TEST(JVCCFormatTest, EveryTypeGivesItsTextsByTheStaticFormatterAndByAFormatObject)
{
    std::set<int> types;
    for (const sCase& entry : kCases)
    {
        SCOPED_TRACE(Describe(entry));
        types.insert(entry.mType);
        const ePlaces places = ePlaces(entry.mPlaces);
        const cValueUnitStrings texts =
            cJVCCFormat::InterpretValue(entry.mValue, entry.mExponent, entry.mType, places, entry.mCompress);
        EXPECT_EQ(texts.value(), QString::fromUtf8(entry.mText));
        EXPECT_EQ(texts.units(), QString::fromUtf8(entry.mUnits));

        const cJVCCFormat format(entry.mType, places, entry.mCompress);
        // This call gives both texts at once; interpretValue and interpretUnits each give one half
        // and must not differ from it.
        const QPair<QString, QString> pair = format.InterpretValue(entry.mValue, entry.mExponent);
        EXPECT_EQ(pair.first, texts.value());
        EXPECT_EQ(pair.second, texts.units());
        EXPECT_EQ(format.interpretValue(entry.mValue, entry.mExponent), texts.value());
        EXPECT_EQ(format.interpretUnits(entry.mValue, entry.mExponent), texts.units());
        // The explicit type overrides the object's own; places and compression stay the object's.
        const cJVCCFormat other(cJVCCFormat::RAW_HEX, places, entry.mCompress);
        // RAW_HEX as the object's own type makes a lost override show: 32768 reads 0.0 as a gain
        // but 0x8000 as RAW_HEX.
        EXPECT_EQ(other.interpretValue(entry.mValue, entry.mExponent, entry.mType), texts.value());
        EXPECT_EQ(other.interpretUnits(entry.mValue, entry.mExponent, entry.mType), texts.units());
    }
    // The set holds each type once, so its size is PERCENTAGE + 1 only when every number from 0 to
    // PERCENTAGE has a row. This relies on PERCENTAGE being the last type: a new type needs a row,
    // and if it comes after PERCENTAGE, its name belongs here.
    EXPECT_EQ(types.size(), size_t(cJVCCFormat::PERCENTAGE + 1));
}

TEST(JVCCFormatTest, TypesOutsideTheEnumerationFormatAsPlainNumbers)
{
    // 29 is the first number after PERCENTAGE; the negative ones would slip past a check of the
    // upper bound alone.
    for (const int type : {29, 30, 1000, -1, -32768})
    {
        SCOPED_TRACE(type);
        // Two places are asked for, yet the text is 40000 and not 40000.00: the fallback writes
        // the raw value, as NO_UNITS does.
        const cValueUnitStrings texts =
            cJVCCFormat::InterpretValue(40000, 1.0, eType(type), cJVCCFormat::TWO_DECIMAL_PLACES, false);
        EXPECT_EQ(texts.value(), QStringLiteral("40000"));
        EXPECT_EQ(texts.units(), QString());
        const cJVCCFormat format(eType(type), cJVCCFormat::TWO_DECIMAL_PLACES);
        EXPECT_EQ(format.interpretValue(40000), QStringLiteral("40000"));
        EXPECT_EQ(format.interpretUnits(40000), QString());
    }
}

TEST(JVCCFormatTest, PlacesOutsideTheEnumerationLeaveTheNumberWithABoundedText)
{
    struct sPlacesCase
    {
        // A plain int, so that numbers without an enumerator can be listed here and cast to
        // ePlaces at the call.
        int mPlaces;
        const char* mText;
    };
    // -10.5 dB is not truncated: the writer rounds it, with at most 17 decimals and never with its
    // own default of 6.
    const sPlacesCase cases[] = {
        {5, "-10.50000"},
        {1000000, "-10.50000000000000000"},
        {-1, "-11"},
    };
    for (const sPlacesCase& entry : cases)
    {
        SCOPED_TRACE(entry.mPlaces);
        // 30080 is (30080 - 32768) / 256 = -10.5. In the table 0 places cut this to -10, but -1
        // leaves it to the writer's rounding, which gives -11.
        const cValueUnitStrings texts =
            cJVCCFormat::InterpretValue(30080, 1.0, cJVCCFormat::GAIN_OFFSET_DB, ePlaces(entry.mPlaces), false);
        EXPECT_EQ(texts.value(), QString::fromLatin1(entry.mText));
        EXPECT_EQ(texts.units(), QStringLiteral(" dB"));
    }
}

// Checks one type against another instead of against fixed texts: inverted 0 must read as plain
// 65535, which is 99923 s.
TEST(JVCCFormatTest, InvertedTimeReadsAsTheTimeOfTheComplementEverywhere)
{
    // Takes every seventh value from 0 to 65534. The counter is an int because a 16-bit one is
    // never above 65535 and the loop would not end.
    for (int value = 0; value <= 65535; value += 7)
    {
        const ePlaces places = cJVCCFormat::NO_DECIMAL_PLACES;
        const cValueUnitStrings inverted =
            cJVCCFormat::InterpretValue(UWORD(value), 1.0, cJVCCFormat::TIME_SEC_INVERTED, places, false);
        const cValueUnitStrings plain =
            cJVCCFormat::InterpretValue(UWORD(65535 - value), 1.0, cJVCCFormat::TIME_SEC, places, false);
        // ASSERT stops at the first mismatch, so a broken formula gives one message and not
        // thousands.
        ASSERT_EQ(inverted.value(), plain.value()) << value;
        ASSERT_EQ(inverted.units(), plain.units()) << value;
    }
}

TEST(JVCCFormatTest, AFormatObjectKeepsItsSettingsAsPropertiesAndDerivedFormatsReplaceTheVirtual)
{
    cJVCCFormat format;
    EXPECT_EQ(format.GetType(), cJVCCFormat::NO_UNITS);
    EXPECT_EQ(format.GetFormatType(), cJVCCFormat::NO_UNITS);
    EXPECT_EQ(format.decimalPlaces(), cJVCCFormat::NO_DECIMAL_PLACES);
    EXPECT_FALSE(format.compressUnits());
    // As a gain this value would read 10; a default-made object leaves the raw 35328, so the texts
    // further down come from the properties set next.
    EXPECT_EQ(format.interpretValue(32768 + 2560), QStringLiteral("35328"));

    // As QML writes them: by name, through the meta-object.
    EXPECT_TRUE(format.setProperty("jvCCType", int(cJVCCFormat::GAIN_OFFSET_DB)));
    // setProperty answers true only for a property declared in the class. For an unknown name it
    // adds a dynamic property and answers false, so a renamed property fails here.
    EXPECT_TRUE(format.setProperty("decimalPlaces", int(cJVCCFormat::TWO_DECIMAL_PLACES)));
    EXPECT_TRUE(format.setProperty("compressUnits", true));
    EXPECT_EQ(format.GetType(), cJVCCFormat::GAIN_OFFSET_DB);
    EXPECT_EQ(format.property("decimalPlaces").toInt(), 2);
    // The type and the places act together here: -10.5 as a gain, written with two places. The
    // next line shows the compression, dB without its space.
    EXPECT_EQ(format.interpretValue(30080), QStringLiteral("-10.50"));
    EXPECT_EQ(format.interpretUnits(30080), QStringLiteral("dB"));
    const QMetaObject& meta = cJVCCFormat::staticMetaObject;
    for (const char* name : {"jvCCType", "decimalPlaces", "compressUnits"})
    {
        // indexOfProperty gives -1 for an unknown name, and the invalid property that results is
        // neither readable nor writable, so the check fails without a crash.
        const QMetaProperty property = meta.property(meta.indexOfProperty(name));
        EXPECT_TRUE(property.isReadable() && property.isWritable()) << name;
    }

    const cOwnTextFormat own(cJVCCFormat::DERIVED_TYPE, cJVCCFormat::ONE_DECIMAL_PLACE);
    // Called through the base, as by code that knows only cJVCCFormat: the derived texts appear
    // only if interpretValue and interpretUnits go through the virtual InterpretValue.
    const cJVCCFormat& base = own;
    EXPECT_EQ(base.interpretValue(12), QStringLiteral("own 12"));
    EXPECT_EQ(base.interpretUnits(12, 2.0), QStringLiteral("units"));
    // An explicit type is the base formatter's, with the derived object's places.
    EXPECT_EQ(base.interpretValue(32768 + 2560, 1.0, cJVCCFormat::GAIN_OFFSET_DB), QStringLiteral("10.0"));
    // The override would have answered "units"; the gain's own units show that it was passed by.
    EXPECT_EQ(base.interpretUnits(32768 + 2560, 1.0, cJVCCFormat::GAIN_OFFSET_DB), QStringLiteral(" dB"));
}

namespace
{
// Records every lookup and answers the units of one context with marked texts.
class cRecordingTranslator : public QTranslator
{
public:
    // Returns the source text in angle brackets, so a text that was looked up can be told from one
    // that was not. The space before the units is not part of the key and stays outside: " <dB>".
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        // A null disambiguation is recorded as an empty one, so the keys of -Inf and <-40 end with
        // a bar.
        mLookups.push_back(std::string(context) + "|" + source + "|" + (disambiguation ? disambiguation : ""));
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
    // A QTranslator with no file loaded counts as empty, and installTranslator answers false for
    // an empty one, so without this the installation in the test would fail.
    bool isEmpty() const override { return false; }

    // Mutable because translate is const. There is no lock, so lookups from two threads must not
    // overlap.
    mutable std::vector<std::string> mLookups;
};
} // namespace

TEST(JVCCFormatTest, UnitsAndOffTextsAreLookedUpByTheirTranslationKeys)
{
    // QCoreApplication keeps a reference to argc, so argc and argv are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "JVCCFormatTest";
    char* argv[] = {name, nullptr};
    // A translator can be installed only where an application exists. This is the one test here
    // that makes one; the others read the untranslated texts.
    QCoreApplication application(argc, argv);
    // Formats the same value anew at each call, so a units text kept from before the translator
    // was installed or removed would show.
    const auto units = [] {
        return cJVCCFormat::InterpretValue(0, 1.0, cJVCCFormat::GAIN_OFFSET_DB, cJVCCFormat::NO_DECIMAL_PLACES, false)
            .units();
    };
    EXPECT_EQ(units(), QStringLiteral(" dB"));
    cRecordingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    // A translator installed after texts were made counts at once, on every thread.
    EXPECT_EQ(units(), QStringLiteral(" <dB>"));
    QString otherThread;
    // The join completes otherThread before it is read, and keeps this lookup from overlapping
    // with one of the main thread, as the translator's unlocked list needs.
    std::thread([&] { otherThread = units(); }).join();
    EXPECT_EQ(otherThread, QStringLiteral(" <dB>"));

    struct sKeyCase
    {
        eType mType;
        UWORD mValue;
        // The off texts are looked up as well and come back in brackets, while numbers do not:
        // <-Inf> but 0.00. The doubled bracket in <<-40> is the source text's own.
        const char* mText;
        const char* mUnits;
    };
    const sKeyCase cases[] = {
        {cJVCCFormat::GAIN_OFFSET_DB, 0, "<-Inf>", " <dB>"},
        {cJVCCFormat::GAIN_OFFSET_DB_SUB_40, 0, "<<-40>", " <dB>"},
        {cJVCCFormat::TIME_SEC, 0, "0.00", " <\u00B5s>"},
        {cJVCCFormat::TIME_SEC, 17874, "1.00", " <ms>"},
        {cJVCCFormat::TIME_SEC, 35747, "1.00", " <s>"},
        {cJVCCFormat::DELAY_TIME_SAMPLES, 3, "3", " <S>"},
        {cJVCCFormat::TEMP_C, 32768, "0", " <\u00B0C>"},
        {cJVCCFormat::TEMP_F, 32768, "32", " <\u00B0F>"},
        {cJVCCFormat::FREQ_HZ, 0, "4.0", " <Hz>"},
        {cJVCCFormat::FREQ_HZ, 36707, "1.00", " <kHz>"},
        {cJVCCFormat::FREQ_HZ_COMPACT, 36707, "1.0", " <k>"},
        {cJVCCFormat::PERCENTAGE, 7, "7", "%"},
    };
    for (const sKeyCase& entry : cases)
    {
        SCOPED_TRACE(Describe({entry.mType, 0, false, 1.0, entry.mValue, "", ""}));
        // With no places asked for, TEMP_F at 32768, which is 0 C, reads 32. Times and frequencies
        // still choose their own places, as in 1.00 and 4.0.
        const cValueUnitStrings texts =
            cJVCCFormat::InterpretValue(entry.mValue, 1.0, entry.mType, cJVCCFormat::NO_DECIMAL_PLACES, false);
        EXPECT_EQ(texts.value(), QString::fromUtf8(entry.mText));
        EXPECT_EQ(texts.units(), QString::fromUtf8(entry.mUnits));
    }
    // Context, source text and disambiguation, exactly; the per cent sign is never looked up. The
    // units are looked up together, so the project's and the effects' units come too.
    const std::set<std::string> lookups(translator.mLookups.begin(), translator.mLookups.end());
    // As sets, repeated lookups count once and their order does not matter. All three parts make
    // the key, so dB and k each stand here twice with different disambiguations. Changing even a
    // capital letter makes another key, which translations made for the old one no longer match.
    const std::set<std::string> keys = {
        "cValueInterpreterUnitsTr|-Inf|",
        "cValueInterpreterUnitsTr|<-40|",
        "cValueInterpreterUnitsTr|dB|Units: Decibels",
        "cValueInterpreterUnitsTr|s|Units: seconds",
        "cValueInterpreterUnitsTr|ms|Units: milliseconds",
        "cValueInterpreterUnitsTr|\u00B5s|Units: microseconds",
        "cValueInterpreterUnitsTr|S|Units: samples",
        "cValueInterpreterUnitsTr|\u00B0C|Units: degrees Celsius",
        "cValueInterpreterUnitsTr|\u00B0F|Units: degrees Fahrenheit",
        "cValueInterpreterUnitsTr|kHz|Units: kilohertz",
        "cValueInterpreterUnitsTr|k|Units: kilohertz",
        "cValueInterpreterUnitsTr|Hz|Units: Hertz",
        "cValueInterpreterUnitsTr|ft|Units: feet",
        "cValueInterpreterUnitsTr|m|Units: meters",
        "cValueInterpreterUnitsTr|k|Units: kilo (Hertz)",
        "cValueInterpreterUnitsTr|BPM|Units: beats per minute",
        "cValueInterpreterUnitsTr|dB|Units: decibels",
    };
    // Equality works both ways: a key that is no longer looked up fails the test as much as a new
    // one.
    EXPECT_EQ(lookups, keys);
    QCoreApplication::removeTranslator(&translator);
    // With the translator gone the source text has to be back at once, so a translated text must
    // not be kept.
    EXPECT_EQ(units(), QStringLiteral(" dB"));
}

TEST(JVCCFormatTest, FrequencyLabelsOfTheGraphScales)
{
    struct sLabelCase
    {
        double mHz;
        // Asks for a text without decimals: 1000 gives 1k instead of 1.00k, and 31.5 rounds to 32.
        bool mWhole;
        const char* mText;
    };
    // 99.94 and 99.96 lie on either side of the point where rounding to one place reaches 100. The
    // places have to suit the rounded number, so 99.96 reads 100 and not 100.0.
    const sLabelCase cases[] = {
        {1000.0, true, "1k"},  {1000.0, false, "1.00k"}, {20000.0, false, "20.00k"}, {99.96, false, "100"},
        {99.94, false, "99.9"}, {31.5, true, "32"},      {99.96, true, "100"},       {150.4, false, "150"},
    };
    for (const sLabelCase& entry : cases)
    {
        EXPECT_EQ(JVCCValueInterpreter::GetFrequencyString(entry.mHz, entry.mWhole), QString::fromLatin1(entry.mText))
            << entry.mHz << " " << entry.mWhole;
    }

    // Here the same 99.96 keeps its decimal and reads 100.0, unlike in GetFrequencyString; the two
    // are not interchangeable.
    const cValueUnitStrings full = JVCCValueInterpreter::GetFrequencyStrings(99.96, false);
    EXPECT_EQ(full.value(), QStringLiteral("100.0"));
    EXPECT_EQ(full.units(), QStringLiteral(" Hz"));
    // The compact form gives 20.0 where GetFrequencyString gives 20.00k, and with true passed here
    // there is no space before the k.
    const cValueUnitStrings compact = JVCCValueInterpreter::GetCompactFrequencyStrings(20000.0, true);
    EXPECT_EQ(compact.value(), QStringLiteral("20.0"));
    EXPECT_EQ(compact.units(), QStringLiteral("k"));
}

TEST(JVCCFormatTest, RoundingTruncationAndOffsetGainTexts)
{
    using JVCCValueInterpreter::RoundAndTruncate;
    using JVCCValueInterpreter::Truncate;
    // Halves go away from zero on both sides: 2.5 to 3 and -2.5 to -3.
    EXPECT_EQ(RoundAndTruncate(cJVCCFormat::NO_DECIMAL_PLACES, 2.5), 3.0);
    EXPECT_EQ(RoundAndTruncate(cJVCCFormat::NO_DECIMAL_PLACES, -2.5), -3.0);
    // 1.005 has no exact double and is stored slightly below, where it could round to 1.00. The
    // added 1e-9 puts it clearly above the half.
    EXPECT_DOUBLE_EQ(RoundAndTruncate(cJVCCFormat::TWO_DECIMAL_PLACES, 1.005 + 1e-9), 1.01);
    EXPECT_DOUBLE_EQ(RoundAndTruncate(cJVCCFormat::ONE_DECIMAL_PLACE, -0.05), -0.1);
    // Cuts towards zero: -10.56 gives -10.5, where rounding would give -10.6.
    EXPECT_DOUBLE_EQ(Truncate(cJVCCFormat::ONE_DECIMAL_PLACE, -10.56), -10.5);
    const double zero = Truncate(cJVCCFormat::NO_DECIMAL_PLACES, -0.7);
    EXPECT_EQ(zero, 0.0);
    // -0.0 compares equal to 0.0, so the check above would pass it and the sign needs its own. A
    // negative zero could be written with a minus sign, yet raw 32767 in the table, about -0.004
    // dB, has to read 0.0.
    EXPECT_FALSE(std::signbit(zero));
    // Beyond the places, and beyond the integer the rounding passes through: unchanged, no overflow.
    EXPECT_EQ(RoundAndTruncate(ePlaces(5), 1.23456), 1.23456);
    EXPECT_EQ(Truncate(ePlaces(-1), 1.23456), 1.23456);
    // 1e300 times 10000 is still a finite double but fits no built-in integer, so the number has
    // to come back as it went in.
    EXPECT_EQ(RoundAndTruncate(cJVCCFormat::FOUR_DECIMAL_PLACES, 1e300), 1e300);
    EXPECT_EQ(Truncate(cJVCCFormat::FOUR_DECIMAL_PLACES, -1e300), -1e300);
    // NaN is unequal even to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(RoundAndTruncate(cJVCCFormat::ONE_DECIMAL_PLACE, std::nan(""))));

    using JVCCValueInterpreter::GetOffsetGainString;
    // 6 * 256 steps above 32768 are 6 dB. A gain above zero gets a plus sign, and zero gets none.
    EXPECT_EQ(GetOffsetGainString(32768 + 6 * 256, 1.0f), QStringLiteral("+6"));
    EXPECT_EQ(GetOffsetGainString(32768, 1.0f), QStringLiteral("0"));
    EXPECT_EQ(GetOffsetGainString(32768 - 6 * 256, 1.0f), QStringLiteral("-6"));
    // The second argument scales the gain: 6 dB times 0.5 reads +3.
    EXPECT_EQ(GetOffsetGainString(32768 + 6 * 256, 0.5f), QStringLiteral("+3"));
}
