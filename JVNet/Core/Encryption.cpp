#include "JVNet/Core/Encryption.h"

#include "JVNet/Core/Trace.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace
{
// The mixer's constants. Each step after the first is its own inverse: the
// parity selections are unchanged by the exchange they decide.
constexpr unsigned kSpareParitySelection = 0x9E3779B9u;
struct sGroupExchange
{
    unsigned mLow;
    unsigned mHigh;
    unsigned mWidth;
};
constexpr sGroupExchange kGroupExchanges[] = {{0, 24, 4}, {5, 17, 3}, {9, 29, 2}};
constexpr unsigned kHalvesParitySelection = 0x4C1B4C1Bu;
constexpr unsigned kNibbleParitySelection = 0x0B6D0A93u;

static_assert((kSpareParitySelection & (1u << cEncryption::kSpareBit)) == 0,
              "the spare bit cannot take part in its own parity");
static_assert((kHalvesParitySelection >> 16) == (kHalvesParitySelection & 0xFFFFu),
              "the halves' selection must look the same after the halves are exchanged");
static_assert((kNibbleParitySelection & 0xF000F000u) == 0,
              "the nibbles' selection must not include the nibbles it exchanges");

constexpr bool FieldsFillTheWord()
{
    unsigned next = 0;
    for (const cEncryption::sResidueField& field : cEncryption::kFields)
    {
        if (field.mShift != next || field.mModulus == 0 || field.mModulus > (1u << field.mWidth))
        {
            return false;
        }
        next += field.mWidth;
    }
    return next == 32;
}
static_assert(FieldsFillTheWord(), "the residue fields must fill the 32-bit word from bit 0, each fitting its modulus");
static_assert(cEncryption::kFields[3].mModulus <= (1u << (cEncryption::kSpareBit - cEncryption::kFields[3].mShift)),
              "the 10-bit field's residues must leave its top bit spare");

bool OddParity(unsigned word)
{
    return (__builtin_popcount(word) & 1) != 0;
}

unsigned FieldValue(unsigned word, const cEncryption::sResidueField& field)
{
    return (word >> field.mShift) & ((1u << field.mWidth) - 1u);
}

unsigned ExchangeGroups(unsigned word)
{
    for (const sGroupExchange& group : kGroupExchanges)
    {
        const unsigned mask = (1u << group.mWidth) - 1u;
        const unsigned low = (word >> group.mLow) & mask;
        const unsigned high = (word >> group.mHigh) & mask;
        word &= ~((mask << group.mLow) | (mask << group.mHigh));
        word |= (low << group.mHigh) | (high << group.mLow);
    }
    return word;
}

unsigned ExchangeNeighbours(unsigned word)
{
    return ((word & 0x55555555u) << 1) | ((word >> 1) & 0x55555555u);
}

unsigned ExchangeHalvesIfOdd(unsigned word)
{
    return OddParity(word & kHalvesParitySelection) ? ((word << 16) | (word >> 16)) : word;
}

unsigned ExchangeNibblesIfOdd(unsigned word)
{
    if (!OddParity(word & kNibbleParitySelection))
    {
        return word;
    }
    const unsigned top = (word >> 28) & 0xFu;
    const unsigned middle = (word >> 12) & 0xFu;
    return (word & ~0xF000F000u) | (middle << 28) | (top << 12);
}
} // namespace

constexpr cEncryption::sResidueField cEncryption::kFields[];

ULONG cEncryption::EncryptPassword(const char* password)
{
    if (password == nullptr)
    {
        DEBUG_ERR_TRACE("No password to hash");
        return 0;
    }
    const UBYTE* bytes = reinterpret_cast<const UBYTE*>(password);
    unsigned result = 0;
    for (int pair = 0; pair < kPasswordLength / 4; ++pair)
    {
        const UBYTE* at = bytes + pair * 4;
        const sSextet sextet{UWORD(at[0] | (at[1] << 8)), UWORD(at[2] | (at[3] << 8)), 0};
        const unsigned residues = Encryption(sextet);
        result = pair == 0 ? residues : Multiply(result, residues);
    }
    return ULONG(Entangle(result));
}

bool cEncryption::EncryptPassword(const QString& password, ULONG& hash)
{
    QByteArray bytes = password.toLocal8Bit();
    if (bytes.size() > kPasswordLength)
    {
        // Neither the text nor its length goes into the trace.
        DEBUG_ERR_TRACE("Password is too long!");
        return false;
    }
    // Blanks after the bytes, as after the characters of an ASCII password.
    bytes.append(kPasswordLength - bytes.size(), ' ');
    hash = EncryptPassword(bytes.constData());
    return true;
}

bool cEncryption::HashesMatch(ULONG first, ULONG second)
{
    // Every byte is looked at, whichever differs.
    ULONG difference = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        difference |= ((first >> shift) ^ (second >> shift)) & 0xFFu;
    }
    return difference == 0;
}

ULONG cEncryption::BlankPasswordHash()
{
    static const ULONG hash = EncryptPassword("                ");
    return hash;
}

unsigned cEncryption::Encryption(sSextet sextet)
{
    unsigned word = 0;
    for (const sResidueField& field : kFields)
    {
        word |= SingleEncryptionStage(sextet, field.mModulus) << field.mShift;
    }
    return word;
}

unsigned cEncryption::SingleEncryptionStage(sSextet sextet, unsigned modulus)
{
    if (modulus == 0)
    {
        DEBUG_ERR_TRACE("Residue asked modulo 0");
        return 0;
    }
    // Horner's rule in base 2^16; 64 bits keep any modulus a caller passes safe.
    const uint64_t base = uint64_t(0x10000u % modulus);
    uint64_t residue = sextet.mMostSignificant % modulus;
    residue = (residue * base + sextet.mMiddle % modulus) % modulus;
    residue = (residue * base + sextet.mLeastSignificant % modulus) % modulus;
    return unsigned(residue);
}

unsigned cEncryption::Multiply(unsigned first, unsigned second)
{
    unsigned word = 0;
    for (const sResidueField& field : kFields)
    {
        const unsigned product =
            (FieldValue(first, field) % field.mModulus) * (FieldValue(second, field) % field.mModulus);
        word |= (product % field.mModulus) << field.mShift;
    }
    return word;
}

unsigned cEncryption::Entangle(unsigned word)
{
    word &= ~(1u << kSpareBit);
    if (OddParity(word & kSpareParitySelection))
    {
        word |= 1u << kSpareBit;
    }
    word = ExchangeNeighbours(word);
    word = ExchangeGroups(word);
    word = ExchangeHalvesIfOdd(word);
    return ExchangeNibblesIfOdd(word);
}

unsigned cEncryption::Disentangle(unsigned word)
{
    word = ExchangeNibblesIfOdd(word);
    word = ExchangeHalvesIfOdd(word);
    word = ExchangeGroups(word);
    word = ExchangeNeighbours(word);
    return word & ~(1u << kSpareBit);
}
