/*
 * Keeps three raw smoothing words together with the coefficients derived from them, and moves the
 * words and the damping switch through an 8-byte message record. Each setter stores the word as
 * received and recomputes its coefficient, so the two stay in step as long as writes go through
 * the setters. Packing sends only the raw words, and unpacking passes changed ones back through
 * the same setters.
 */
#include "Common/RTAControlData.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Common/RTAMessageSpan.h"

#include <algorithm>

namespace
{
float Quotient(UWORD raw)
{
    return float(raw) / 65535.0f;
}

float ConvertInRange(UWORD raw, sRTAControlData::sAlphaRange range)
{
    return sRTAControlData::ConvertAlpha(raw, Quotient(range.mMinimum), Quotient(range.mMaximum));
}

} // namespace

void sRTAControlData::Reset()
{
    // The defaults lie inside their ranges, so clamping leaves them alone and the coefficients
    // equal the header's initial values.
    SetRMSAttackAlpha(kDefaultRMSAttackAlpha);
    SetRMSDecayAlpha(kDefaultRMSDecayAlpha);
    SetPeakAlpha(kDefaultPeakAlpha);
    mLFDamping = false;
}

void sRTAControlData::SetRMSAttackAlpha(UWORD raw)
{
    mRMSAttackAlpha = raw;
    mRMSAttackAlphaValue = ConvertRMSAttackAlpha(raw);
}

void sRTAControlData::SetRMSDecayAlpha(UWORD raw)
{
    // The word is kept unclamped: 4000 stays 4000 here, while its coefficient is held at 2048 /
    // 65535, about 0.031.
    mRMSDecayAlpha = raw;
    mRMSDecayAlphaValue = ConvertRMSDecayAlpha(raw);
}

void sRTAControlData::SetPeakAlpha(UWORD raw)
{
    mPeakAlpha = raw;
    mPeakAlphaValue = ConvertPeakAlpha(raw);
}

float sRTAControlData::ConvertRMSAttackAlpha(UWORD raw)
{
    return ConvertInRange(raw, kRMSAttackRange);
}

float sRTAControlData::ConvertRMSDecayAlpha(UWORD raw)
{
    return ConvertInRange(raw, kRMSDecayRange);
}

float sRTAControlData::ConvertPeakAlpha(UWORD raw)
{
    return ConvertInRange(raw, kPeakRange);
}

float sRTAControlData::ConvertAlpha(UWORD raw, float minimum, float maximum)
{
    return std::max(minimum, std::min(maximum, Quotient(raw)));
}

void sRTAControlData::PackMessage(cJVNetMessage& message, int& position) const
{
    if (!nRTAMessageSpan::MakeRoom(message, position, GetSizeofData()))
    {
        return;
    }
    // One version byte, three words at offsets 1, 3 and 5, and the switch at 7 fill the 8 bytes;
    // UnpackMessage reads them in this order.
    message.SetDataBufferUBYTE(CURRENT_MESSAGE_VERSION, position);
    message.SetDataBufferUWORD(mRMSAttackAlpha, position + 1);
    message.SetDataBufferUWORD(mRMSDecayAlpha, position + 3);
    message.SetDataBufferUWORD(mPeakAlpha, position + 5);
    message.SetDataBufferUBYTE(BoolToUBYTE(mLFDamping), position + 7);
    position += GetSizeofData();
}

bool sRTAControlData::UnpackMessage(const cJVNetMessage& message, int& position)
{
    // The whole record is checked before the first read, so a short message cannot leave some
    // settings updated and others not.
    if (!nRTAMessageSpan::Fits(message, position, GetSizeofData(), "RTAControlData"))
    {
        return false;
    }
    const UBYTE version = message.GetDataBufferUBYTE(position);
    ++position;
    if (version != CURRENT_MESSAGE_VERSION)
    {
        DEBUG_ERR_TRACE("Unhandled RTAControlData Version: %d", int(version));
        return false;
    }
    // Each word that changed brings its coefficient with it.
    struct sWord
    {
        UWORD sRTAControlData::*mRaw;
        void (sRTAControlData::*mSet)(UWORD);
    };
    // The table order is the order of the words in the message, so it must follow PackMessage.
    static constexpr sWord kWords[] = {{&sRTAControlData::mRMSAttackAlpha, &sRTAControlData::SetRMSAttackAlpha},
                                       {&sRTAControlData::mRMSDecayAlpha, &sRTAControlData::SetRMSDecayAlpha},
                                       {&sRTAControlData::mPeakAlpha, &sRTAControlData::SetPeakAlpha}};
    bool changed = false;
    for (const sWord& word : kWords)
    {
        const UWORD received = message.GetDataBufferUWORD(position);
        position += 2;
        if (received != this->*word.mRaw)
        {
            (this->*word.mSet)(received);
            changed = true;
        }
    }
    // Take stands left of the || so that it still runs when a word has already changed.
    changed = nRTAMessageSpan::Take(mLFDamping, UBYTEToBool(message.GetDataBufferUBYTE(position))) || changed;
    ++position;
    return changed;
}

bool sRTAControlData::operator==(const sRTAControlData& other) const
{
    // Decay words 3000 and 4000 clamp to the same coefficient yet compare unequal.
    return mRMSAttackAlpha == other.mRMSAttackAlpha && mRMSDecayAlpha == other.mRMSDecayAlpha &&
           mPeakAlpha == other.mPeakAlpha && mLFDamping == other.mLFDamping;
}
