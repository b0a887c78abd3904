/*
 * Mirrors one byte of an engine object and moves it between that mirror and a two-line text file.
 * Messages on the linked method refresh the mirror, and a store writes whatever it holds at that
 * moment without asking the engine. A restore reads the file into the mirror and then sends the
 * value out on the same method. A restore that fails leaves the mirror as it was and sends
 * nothing.
 */
#include "Surface/Core/ShowManagement/AMMPAFLSourcePointArchiverRestorer.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/ShowManagement/ShowFolderFile.h"

#include <QTextStream>

cAMMPAFLSourcePointArchiverRestorer::cAMMPAFLSourcePointArchiverRestorer(const QString& enginePrefix)
    : cLinkedArchiverRestorer(kName, kNumberOfParameters)
{
    CreateAssignments(enginePrefix);
}

void cAMMPAFLSourcePointArchiverRestorer::CreateAssignments(const QString& enginePrefix)
{
    Link(enginePrefix + kEngineObjectName, kSourcePointMethod, kSourcePointMethod);
}

void cAMMPAFLSourcePointArchiverRestorer::EntrypointMessage(cJVNetMessage& message)
{
    if (message.mMethod != kSourcePointMethod)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (HasBytes(message, 1))
    {
        mSourcePoint = message.GetDataBufferUBYTE(0);
    }
}

void cAMMPAFLSourcePointArchiverRestorer::Archive(QDir showFolder)
{
    nShowFileWriter::cPendingFile file;
    switch (nLinkedFile::OpenForWriting(showFolder, kSubFolder, kFileName, file))
    {
    case nLinkedFile::FOLDER_NOT_CREATED:
        DEBUG_ERR_TRACE("Could Not create path %s", qPrintable(showFolder.absolutePath() + "/" + kSubFolder));
        return;
    case nLinkedFile::FILE_NOT_OPENED:
        DEBUG_ERR_TRACE("Could not write file %s", qPrintable(file.fileName()));
        return;
    case nLinkedFile::OPENED:
        break;
    }
    // Declared after file, so the stream is destroyed first and its buffered text reaches file
    // before file itself goes.
    QTextStream stream(&file);
    stream << 1 << "\n" << int(mSourcePoint) << "\n";
}

bool cAMMPAFLSourcePointArchiverRestorer::ReadFile(QTextStream& stream, UBYTE& sourcePoint)
{
    // The low 8 bits are compared, so 257 on this line counts as version 1.
    const int version = nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFF;
    if (version != 1)
    {
        DEBUG_ERR_TRACE("Unhandled Version %d", version);
        return false;
    }
    sourcePoint = UBYTE(nLinkedFile::Number(nLinkedFile::NextLine(stream)) & 0xFF);
    return true;
}

void cAMMPAFLSourcePointArchiverRestorer::Restore(QDir showFolder, UBYTE /*showVersion*/)
{
    cShowFolderFile file(nLinkedFile::FilePath(showFolder, kSubFolder, kFileName));
    // A show without this file is no error: the current source point stays, and nothing is traced.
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
    UBYTE sourcePoint = 0;
    if (!ReadFile(stream, sourcePoint))
    {
        return;
    }
    mSourcePoint = sourcePoint;
    InformOtherObjectsOfNewSourcePoint();
}

void cAMMPAFLSourcePointArchiverRestorer::InformOtherObjectsOfNewSourcePoint()
{
    InformByte(kSourcePointMethod, mSourcePoint);
}
