// What the FX library form reads of a library: the data records a library file or the surface
// gives for an FX library, through which the factory lists file it under an FX class, and the name
// a user types for a new library, which must pass the keyboard's restricted set and length.
//
// Input: a count byte (records = count % 4), then the records, the rest split evenly among them;
// the bytes after the count are also read as a name, as UTF-8 and as Latin-1.
//
// No input may crash, and: the class index is one of the fifteen classes, and the effect it comes
// from is an FX type; a name is acceptable exactly when it has 1 to 18 characters, each a letter, a
// digit or a space.
#include "Common/Surface/LibraryData.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "TouchScreen/Forms/FX/FXLibraryForm.h"
#include "tests/Support/SilentEventLogger.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
void Fail(const char* what, const QString& name)
{
    fprintf(stderr, "FXLibraryFuzz: %s for \"%s\"\n", what, qPrintable(name));
    abort();
}

bool Expected(const QString& name)
{
    if (name.isEmpty() || name.size() > cFXLibraryForm::kMaximumNameLength)
    {
        return false;
    }
    for (const QChar character : name)
    {
        const ushort code = character.unicode();
        const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
        if (!letter && !(code >= '0' && code <= '9') && code != ' ')
        {
            return false;
        }
    }
    return true;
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
    if (size < 1)
    {
        return 0;
    }
    const size_t records = data[0] % 4;
    const size_t body = size - 1;
    QList<QList<UBYTE>> list;
    for (size_t record = 0; record < records; ++record)
    {
        const size_t from = body * record / records;
        const size_t to = body * (record + 1) / records;
        list.append(QList<UBYTE>(data + 1 + from, data + 1 + to));
    }
    const sLibraryKey key(QStringLiteral("Fuzzed"), nLibrary::FACTORY_LIBRARIES, nLibrary::TYPE_FX);
    const UBYTE classIndex = cFXUnit::GetFXClassTypeIndex(key, list);
    if (classIndex >= cFXLibraryForm::kNumberOfClasses)
    {
        Fail("a class index past the classes", QString::number(classIndex));
    }
    const eFXUnitType type = cFXUnit::GetFXUnitTypeFromLibrary(key, list).mType;
    if (type < FX_UNIT_EMPTY_RACK || type > FX_UNIT_SDRAM_TEST)
    {
        Fail("an effect that is no FX type", QString::number(int(type)));
    }

    const char* const text = reinterpret_cast<const char*>(data + 1);
    for (const QString& name : {QString::fromUtf8(text, int(body)), QString::fromLatin1(text, int(body))})
    {
        if (cFXLibraryForm::IsAcceptableStoreName(name) != Expected(name))
        {
            Fail("the store-name check disagrees", name);
        }
    }
    return 0;
}
