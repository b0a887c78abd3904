/*
 * Holds the stereo flags of the input pairs and turns them into their message and text forms.
 * Packing and unpacking use one byte per pair in pair order, so the two must change together, and
 * so must the two stream operators. The message form carries no version, while the text form
 * starts with one that is checked before a flag is touched.
 */
#include "Common/StageBox/InputStereoConfiguration.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QString>
#include <QTextStream>

sIPStereoConfigurationData::sIPStereoConfigurationData()
    : mIsStereo{}
{
}

bool sIPStereoConfigurationData::operator!=(const sIPStereoConfigurationData& other) const
{
    for (int pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        if (mIsStereo[pair] != other.mIsStereo[pair])
        {
            return true;
        }
    }
    return false;
}

bool sInputConfigurationSettings::operator==(const sInputConfigurationSettings& other) const
{
    // The base operator has to be named: an unqualified != would pick this struct's own, which
    // calls == again and would recurse without end.
    return !sIPStereoConfigurationData::operator!=(other);
}

UWORD sInputConfigurationSettings::PackJVNetMessage(cJVNetMessage& message, UWORD offset) const
{
    for (int pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        message.SetDataBufferUBYTE(BoolToUBYTE(mIsStereo[pair]), offset + pair);
    }
    return static_cast<UWORD>(offset + kJVNetMessageLength);
}

UWORD sInputConfigurationSettings::UnpackJVNetMessage(const cJVNetMessage& message, UWORD offset)
{
    if (offset + kJVNetMessageLength > message.GetLength())
    {
        DEBUG_ERR_TRACE("Input stereo configuration needs %u bytes at offset %u, the message holds %u",
                        static_cast<unsigned>(kJVNetMessageLength), static_cast<unsigned>(offset),
                        static_cast<unsigned>(message.GetLength()));
        // The same offset comes back as after a full read, so a caller steps over the 48 bytes
        // either way and learns of the refusal only from the trace.
        return static_cast<UWORD>(offset + kJVNetMessageLength);
    }
    for (int pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        mIsStereo[pair] = UBYTEToBool(message.GetDataBufferUBYTE(offset + pair));
    }
    return static_cast<UWORD>(offset + kJVNetMessageLength);
}

QTextStream& operator<<(QTextStream& stream, const sInputConfigurationSettings& settings)
{
    stream << sInputConfigurationSettings::kTextVersion << Qt::endl;
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfInputPairs; ++pair)
    {
        stream << (settings.mIsStereo[pair] ? 1 : 0) << Qt::endl;
    }
    return stream;
}

QTextStream& operator>>(QTextStream& stream, sInputConfigurationSettings& settings)
{
    QString line;
    stream.readLineInto(&line);
    // An empty stream ends up here too, since an empty line converts to 0, which is not the
    // version 1.
    if (line.toInt() != sInputConfigurationSettings::kTextVersion)
    {
        DEBUG_ERR_TRACE("Invalid Version Number");
        // QTextStream keeps the first error set on it, so a failure from an earlier read is not
        // overwritten.
        stream.setStatus(QTextStream::ReadCorruptData);
        return stream;
    }
    for (int pair = 0; pair < sInputConfigurationSettings::kNumberOfInputPairs; ++pair)
    {
        if (!stream.readLineInto(&line))
        {
            DEBUG_ERR_TRACE("Input stereo configuration ends after %d of %d flags", pair,
                            sInputConfigurationSettings::kNumberOfInputPairs);
            stream.setStatus(QTextStream::ReadPastEnd);
            return stream;
        }
        // A line that is not a number reads as 0, a mono pair.
        settings.mIsStereo[pair] = line.toInt() != 0;
    }
    return stream;
}
