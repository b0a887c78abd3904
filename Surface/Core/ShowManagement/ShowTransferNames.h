#pragma once

// The names a show arriving from another unit comes with: the file name its
// first file-transfer message carries, and the show it may be listed as. Pure
// functions of their input, any thread.
#include "JVNet/Core/Types.h"

#include <QString>

// The name in a first file-transfer message; a null string when the header cannot hold one.
QString FileNameInFirstTransferMessage(const UBYTE* data, UWORD length);

// The show name a received file is listed under: a bare file name ending in ".tar.gz" whose
// show name is a plain one that fits a show key. Empty when the file may not be received.
QString ReceivedShowName(const QString& fileName);
