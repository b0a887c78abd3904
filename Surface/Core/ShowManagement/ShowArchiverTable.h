#pragma once

// The components of a show, in the one order in which they are stored and
// recalled: 47 rows of the first list and the metering repeater's of the
// second, each a factory of its archiver/restorer or null while that
// component cannot be kept yet; and, held apart, the mixer and input
// configurations, which a recall sends to the engine before any other row.
// The show file manager builds from it under the message-poll lock.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "JVNet/Core/Types.h"

#include <QDir>
#include <QString>

class cArchiverRestorerBase;
class cShowFileManager;

struct sShowArchiverContext
{
    // The engine's object-name prefix: empty when the engine is in this process.
    QString mEnginePrefix;
    cShowFileManager* mManager = nullptr;
};

using tShowArchiverFactory = cArchiverRestorerBase* (*)(const sShowArchiverContext& context);
// Reads a show folder's mixer configuration; false when it holds none that can be read.
using tMixerConfigurationReader = bool (*)(const QDir& showFolder, sMixerConfigurationSettings& settings);

struct sShowArchiverRow
{
    const char* mClassName;
    tShowArchiverFactory mFactory;
};

struct sShowArchiverTable
{
    static constexpr int kNumberOfRows = 48;
    // Rows from here on form the second list.
    static constexpr int kFirstSecondListRow = 47;

    const sShowArchiverRow* mRows = nullptr;
    int mNumberOfRows = 0;
    tShowArchiverFactory mMixConfiguration = nullptr;
    tShowArchiverFactory mInputConfiguration = nullptr;
    tMixerConfigurationReader mReadMixerConfiguration = nullptr;
    // The input configuration's file below a show folder, for a recall that must know it is there.
    const char* mInputConfigurationFile = "InputConfig/InputConfig.dat";
};

// The system's table.
const sShowArchiverTable& ShowArchiverTable();
