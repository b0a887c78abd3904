// Names as the CSV import and the keyboards hand them to the character-set
// validator, and places on the keyboards' layouts.
//
// Input: a set byte (any value: those outside the six sets are refused and give
// the restricted set), a maximum-length byte (as a signed one, so negative
// lengths come too), then the name as UTF-8; the same bytes are also read as
// rows, buttons and states.
//
// No input may crash, and: a stripped name is never longer than the maximum,
// holds only allowed characters (never a NUL), is accepted (empty: intermediate;
// nothing is, below a length of 0) and strips to itself; the flag
// is cleared exactly when the name changed; an acceptable name strips to itself;
// a layout gives 0 or a printable ASCII character.
#include "TouchScreen/Core/CharSetValidator.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/SilentEventLogger.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what, const QString& name)
{
    fprintf(stderr, "CharSetValidatorFuzz: %s for \"%s\"\n", what, qPrintable(name));
    abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
    {
        return 0;
    }
    const nCharSets::eCharSet set = nCharSets::eCharSet(data[0]);
    const int maxLength = int(int8_t(data[1]));
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), int(size - 2));
    const cCharSetValidator validator(set, maxLength);

    bool unchanged = true;
    const QString stripped = validator.Strip(name, unchanged);
    if (stripped.size() > qMax(maxLength, 0))
    {
        Fail("longer than the maximum", name);
    }
    if (unchanged != (stripped == name))
    {
        Fail("flag and change disagree", name);
    }
    if (stripped.contains(QChar(0)))
    {
        Fail("a NUL kept", name);
    }
    QString copy = stripped;
    int position = 0;
    const QValidator::State state = validator.validate(copy, position);
    // Below a length of 0 nothing fits, not even an empty name.
    const QValidator::State expected = maxLength < 0          ? QValidator::Invalid
                                       : stripped.isEmpty() ? QValidator::Intermediate
                                                            : QValidator::Acceptable;
    if (state != expected)
    {
        Fail("a stripped name not accepted", name);
    }
    bool again = true;
    if (validator.Strip(stripped, again) != stripped || !again)
    {
        Fail("stripping twice changed it", name);
    }
    if (validator.IsValid(name))
    {
        bool valid = true;
        if (validator.Strip(name, valid) != name || !valid)
        {
            Fail("an acceptable name changed", name);
        }
    }

    for (size_t at = 2; at + 2 < size; at += 3)
    {
        const char character = cKeyCharSets::GetChar(set, data[at] % 8, data[at + 1] % 16, data[at + 2] % 6);
        if (character != 0 && (character < 0x21 || character > 0x7E))
        {
            Fail("a layout character outside printable ASCII", name);
        }
    }
    return 0;
}
