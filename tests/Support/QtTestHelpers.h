#pragma once

// For tests whose code runs Qt event loops (worker threads, timers, signal
// handlers): they want an application object, as in the program.
#include "JVNet/Core/EventLoggerInterface.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>

// Makes the process's application object, named name, unless there is one already.
inline void EnsureQtApplication(const char* name)
{
    if (QCoreApplication::instance() == nullptr)
    {
        static int argc = 1;
        static std::string applicationName = name;
        static char* argv[] = {&applicationName[0], nullptr};
        new QCoreApplication(argc, argv);
    }
}

// Makes the application object before the first test and, given a logger,
// installs it as the event logger for the whole run. Register one per test
// program with ::testing::AddGlobalTestEnvironment.
class cQtApplicationEnvironment : public ::testing::Environment
{
public:
    explicit cQtApplicationEnvironment(const char* name, cEventLoggerInterface* logger = nullptr)
        : mName(name), mLogger(logger)
    {
    }

    void SetUp() override
    {
        EnsureQtApplication(mName.c_str());
        if (mLogger != nullptr)
        {
            cEventLoggerInterface::SetInstance(mLogger);
        }
    }
    void TearDown() override
    {
        if (mLogger != nullptr)
        {
            cEventLoggerInterface::SetInstance(nullptr);
        }
    }

private:
    std::string mName;
    cEventLoggerInterface* mLogger;
};
