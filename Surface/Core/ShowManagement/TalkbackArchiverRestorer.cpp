/*
 * Keeps the talkback values current from linked parameters and moves them to and from a text file.
 * Incoming messages update mValues and are passed on; a store writes those values along with
 * assignments fetched fresh from the discovery object; a recall reads the file, then sets the
 * assignments and informs the linked objects. The file has no labels, so Archive and ReadFile must
 * keep the same line order.
 */
#include "Surface/Core/ShowManagement/TalkbackArchiverRestorer.h"

#include "Common/StageBoxDiscoveryObjectBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QTextStream>

cTalkbackArchiverRestorer::cTalkbackArchiverRestorer(const QString& enginePrefix)
    : cLinkedArchiverRestorer(kName, 3)
{
    // The latching belongs to the surface: sought without the engine's prefix.
    Link("Talkback Settings", 4096, kLatchingMethod);
    // The second number is the parameter at the target, the third the one used here. Two targets
    // both use 4096, so the separate numbers on this side let EntrypointMessage tell them apart.
    Link(enginePrefix + "Monitor Mixer", 4102, kDimPAFLMethod);
    Link(enginePrefix + "Talkback Digital Attenuator", 4096, kGainMethod);
}

void cTalkbackArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kLatchingMethod:
    case kDimPAFLMethod:
        // A message too short for its value is dropped: it is neither kept nor passed on.
        if (!HasBytes(message, 1))
        {
            return;
        }
        (message.mMethod == kLatchingMethod ? mValues.mLatching : mValues.mDimPAFL) =
            UBYTEToBool(message.GetDataBufferUBYTE(0));
        InformOtherObjects(message);
        return;
    case kGainMethod:
        if (!HasBytes(message, 2))
        {
            return;
        }
        mValues.mGain = message.GetDataBufferUWORD(0);
        InformOtherObjects(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cTalkbackArchiverRestorer::Archive(QDir showFolder)
{
    nShowFileWriter::cPendingFile file;
    if (!nLinkedFile::OpenForWritingTraced(showFolder, TALKBACK_SUBDIRECTORY, TALKBACK_FILE_NAME, file))
    {
        return;
    }
    const cStageBoxDiscoveryObjectBase* const engine = StageBoxDiscoveryObject();
    // Declared after the file, so it is destroyed first and flushes its buffer while the file
    // still exists.
    QTextStream stream(&file);
    stream << 1 << "\n";
    for (int mix = 0; mix < kNumberOfAssignments; ++mix)
    {
        // With no discovery object the assignments are written, and kept here, as false.
        mValues.mAssignments[size_t(mix)] = engine != nullptr && engine->GetTalkBackAssign(UBYTE(mix));
        stream << nLinkedFile::FlagText(mValues.mAssignments[size_t(mix)]) << "\n";
    }
    stream << nLinkedFile::FlagText(mValues.mLatching) << "\n"
           << nLinkedFile::FlagText(mValues.mDimPAFL) << "\n"
           << unsigned(mValues.mGain) << "\n";
}

bool cTalkbackArchiverRestorer::ReadFile(QTextStream& stream, sValues& values)
{
    // The mask makes the version a byte: -1 becomes 255 and is refused.
    const int version = nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFF;
    if (version > 1)
    {
        DEBUG_ERR_TRACE("Invalid Talkback Version");
        return false;
    }
    for (bool& assigned : values.mAssignments)
    {
        assigned = nLinkedFile::Flag(nLinkedFile::NextLine(stream));
    }
    values.mLatching = nLinkedFile::Flag(nLinkedFile::NextLine(stream));
    values.mDimPAFL = nLinkedFile::Flag(nLinkedFile::NextLine(stream));
    values.mGain = UWORD(nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFFFF);
    return true;
}

void cTalkbackArchiverRestorer::Restore(QDir showFolder, UBYTE /*showVersion*/)
{
    cShowFolderFile file(nLinkedFile::FilePath(showFolder, TALKBACK_SUBDIRECTORY, TALKBACK_FILE_NAME));
    if (!file.exists())
    {
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", qPrintable(file.fileName()));
        return;
    }
    QTextStream stream(&file);
    // Filled apart from mValues, so a refused version changes neither the kept values nor the
    // targets.
    sValues values;
    if (!ReadFile(stream, values))
    {
        return;
    }
    mValues = values;
    // The assignments have no link of their own and go straight to the discovery object; without
    // one they stay in mValues only.
    if (cStageBoxDiscoveryObjectBase* const engine = StageBoxDiscoveryObject())
    {
        for (int mix = 0; mix < kNumberOfAssignments; ++mix)
        {
            engine->SetTalkBackAssign(UBYTE(mix), mValues.mAssignments[size_t(mix)]);
        }
    }
    // The type of the first argument picks the overload: the two flags go out as one byte and the
    // gain as a word, the sizes EntrypointMessage asks for. Passing a plain int would make the
    // call ambiguous.
    InformOtherObjectsOfNewTalbackSetting(BoolToUBYTE(mValues.mLatching), kLatchingMethod);
    InformOtherObjectsOfNewTalbackSetting(BoolToUBYTE(mValues.mDimPAFL), kDimPAFLMethod);
    InformOtherObjectsOfNewTalbackSetting(mValues.mGain, kGainMethod);
}

void cTalkbackArchiverRestorer::InformOtherObjectsOfNewTalbackSetting(UBYTE value, UWORD method)
{
    InformByte(method, value);
}

void cTalkbackArchiverRestorer::InformOtherObjectsOfNewTalbackSetting(UWORD value, UWORD method)
{
    InformWord(method, value);
}
