#include "TouchScreen/Core/CharSetValidator.h"

cCharSetValidator::cCharSetValidator(nCharSets::eCharSet set, int maximumLength)
    : mSet(set)
    , mMaximumLength(maximumLength)
{
}

bool cCharSetValidator::Accepts(QChar character) const
{
    const ushort code = character.unicode();
    switch (mSet)
    {
    case nCharSets::NO_BKWD_SLASH:
        return code >= 0x20 && code <= 0x7E && code != '\\';
    }
    return false;
}

QString cCharSetValidator::Fixup(const QString& text) const
{
    QString kept;
    for (int i = 0; i < text.size() && i < mMaximumLength; ++i)
    {
        if (Accepts(text.at(i)))
        {
            kept.append(text.at(i));
        }
    }
    return kept;
}
