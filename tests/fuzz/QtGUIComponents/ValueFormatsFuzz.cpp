// Arbitrary words, types, places, compress flags and exponents through the project and effects
// formats and the QML value interpreter, as an engine word and a page's type reach them.
//
// Input: records of 13 bytes, the last one cut short padded with zeros: the word (2 bytes), the
// type (a signed byte, so that types below 0 and past the tables come too), the places (a signed
// byte), the compress flag (bit 0 of a byte) and the exponent (8 bytes, any double, NaN and
// infinities among them).
//
// No input may crash, and no text may grow past what a display can hold: a value text of at most
// 400 characters (a huge exponent written to 17 places), a units text of at most 16; the
// interpreter's joined text is value, separator and units.
#include "Common/TouchScreen/FXUnits/FXCCFormat.h"
#include "QtGUIComponents/ProjectCCFormat.h"
#include "QtGUIComponents/QmlValueInterpreterSingleton.h"

#include <QCoreApplication>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr size_t kRecordSize = 13;
constexpr int kLongestValue = 400;
constexpr int kLongestUnits = 16;

void Fail(const char* what, int type, int value)
{
    fprintf(stderr, "ValueFormatsFuzz: %s (type %d, word %d)\n", what, type, value);
    abort();
}

void Check(const QString& text, const QString& units, int type, int value)
{
    if (text.size() > kLongestValue)
    {
        Fail("value text too long", type, value);
    }
    if (units.size() > kLongestUnits)
    {
        Fail("units text too long", type, value);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "ValueFormatsFuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const cQmlValueInterpreterSingleton interpreter;

    for (size_t offset = 0; offset < size; offset += kRecordSize)
    {
        uint8_t record[kRecordSize] = {};
        memcpy(record, data + offset, size - offset < kRecordSize ? size - offset : kRecordSize);
        const UWORD value = UWORD(record[0] | (record[1] << 8));
        const int type = int(int8_t(record[2]));
        const auto places = cJVCCFormat::eJVCCTypeDecimalPlaces(int8_t(record[3]));
        const bool compress = (record[4] & 1) != 0;
        double exponent = 0.0;
        memcpy(&exponent, record + 5, sizeof(exponent));

        const cValueUnitStrings project = cProjectCCFormat::InterpretValue(
            value, exponent, cProjectCCFormat::eProjectCCType(type), places, compress);
        Check(project.value(), project.units(), type, value);
        const cValueUnitStrings fx =
            cFXCCFormat::InterpretValue(value, cFXCCFormat::eFXCCType(type), places, compress);
        Check(fx.value(), fx.units(), type, value);

        // The type as QML may give it: a number, or a text that may not convert.
        const QVariant asText = QString::fromLatin1(reinterpret_cast<const char*>(record + 2), 3);
        for (const QVariant& given : {QVariant(type), asText})
        {
            const QString value1 = interpreter.interpretValue(value, given, places);
            const QString units = interpreter.interpretUnits(value, given, places);
            Check(value1, units, type, value);
            if (interpreter.interpretValueAndUnits(value, given, places, QStringLiteral("|")) != value1 + "|" + units)
            {
                Fail("joined text is not value, separator and units", type, value);
            }
            const QString withExponent =
                interpreter.interpretValueAndUnitsWithExponent(int(value) - 65536, exponent, given, places, "");
            if (withExponent.size() > kLongestValue + kLongestUnits)
            {
                Fail("text with exponent too long", type, value);
            }
            const QString fxJoined = interpreter.interpretValueAndUnitsFX(value, given, places, "");
            if (fxJoined.size() > kLongestValue + kLongestUnits)
            {
                Fail("effects text too long", type, value);
            }
        }
    }
    return 0;
}
