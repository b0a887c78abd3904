#pragma once

// One value of an enumeration paired with its English description, for the
// setup and metering pages that offer engine settings as lists of texts. A
// page copies the values it wants, in its own order, into a list of its own.
// Every described value is a constant built at compile time, so a list that
// copies one while the program starts never sees it half built. Any thread.
#include <QLatin1String>
#include <QString>

#include <cstddef>

template <typename tEnum>
struct sDescribedValue
{
    // From a string literal: its length is known without counting, at compile time with every compiler.
    template <int tLength>
    constexpr sDescribedValue(tEnum value, const char (&description)[tLength])
        : mValue(value), mDescription(description, tLength - 1)
    {
    }

    QString Description() const { return QString(mDescription); }

    tEnum mValue;
    // Untranslated; the text of a string literal, so its data ends with a NUL.
    QLatin1String mDescription;
};

// The set's described value of a value, or null when it has none.
template <typename tEnum, size_t tCount>
constexpr const sDescribedValue<tEnum>* FindDescribedValue(const sDescribedValue<tEnum> (&set)[tCount], tEnum value)
{
    for (const sDescribedValue<tEnum>& described : set)
    {
        if (described.mValue == value)
        {
            return &described;
        }
    }
    return nullptr;
}
