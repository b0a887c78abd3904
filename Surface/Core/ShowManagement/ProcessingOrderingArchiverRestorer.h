#pragma once

// "Processing Ordering Archiver Restorer": the processing-order selection of
// each of the 96 inputs, linked to parameter 4096 of each input's
// "Processing Ordering Select, Input Channel %02d", kept as
// "ProcessingOrdering/InputProcessingOrdering.dat". Made by the show file
// manager under the message-poll lock; syscall thread.
#include "Surface/Core/ShowManagement/InputFlagsArchiverRestorer.h"

class cProcessingOrderingArchiverRestorer : public cInputFlagsArchiverRestorer
{
public:
    static constexpr const char* PROCESSING_ORDERING_SUBDIRECTORY = "ProcessingOrdering";
    static constexpr const char* PROCESSING_ORDERING_FILE_NAME = "InputProcessingOrdering.dat";
    static constexpr sMember kMember{"Processing Ordering Archiver Restorer",
                                     "Processing Ordering Select, Input Channel %02d", true,
                                     PROCESSING_ORDERING_SUBDIRECTORY, PROCESSING_ORDERING_FILE_NAME,
                                     "Invalid Processing Ordering Version"};

    explicit cProcessingOrderingArchiverRestorer(const QString& enginePrefix)
        : cInputFlagsArchiverRestorer(kMember, enginePrefix)
    {
    }

    void InformOtherObjectsOfNewProcessingOrdering(UBYTE value, UWORD method) { InformOtherObjectsOfNewFlag(value, method); }
};
