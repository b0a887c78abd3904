#pragma once

// Keeps a name within one of the on-screen keyboard's character sets and a
// length. Plain value; any thread.
#include <QString>

namespace nCharSets
{
enum eCharSet
{
    // Every printable ASCII character but the backslash.
    NO_BKWD_SLASH = 0,
};
} // namespace nCharSets

class cCharSetValidator
{
public:
    cCharSetValidator(nCharSets::eCharSet set, int maximumLength);

    bool Accepts(QChar character) const;
    // Those of the first maximum-length characters that belong to the set, in order.
    QString Fixup(const QString& text) const;

private:
    nCharSets::eCharSet mSet;
    int mMaximumLength;
};
