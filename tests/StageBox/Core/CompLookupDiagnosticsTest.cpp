/*
 * Runs the lookup diagnosis with a recording logger installed as the shared instance and turns
 * each recorded error into a test failure.
 */
#include "StageBox/Core/CompLookupDiagnostics.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

namespace
{
TEST(CompLookupDiagnostics, FindsNothingWrongInTheSixCompressorLookups)
{
    cRecordingEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    cCompLookupDiagnostics().DiagnoseAll();
    // Must be cleared before the local logger dies.
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(logger.ErrorCount(), 0u);
    for (const std::string& error : logger.Errors())
    {
        ADD_FAILURE() << error;
    }
}
} // namespace
