#include "JVNet/Core/EventLoggerInterface.h"

#include <QDebug>

#include <atomic>

namespace
{
std::atomic<cEventLoggerInterface*> gEventLogger{nullptr};
}

cEventLoggerInterface* cEventLoggerInterface::Instance()
{
    cEventLoggerInterface* logger = gEventLogger.load(std::memory_order_acquire);
    if (logger == nullptr)
    {
        qDebug("Event Logger has not been created yet!");
    }
    return logger;
}

void cEventLoggerInterface::SetInstance(cEventLoggerInterface* logger)
{
    gEventLogger.store(logger, std::memory_order_release);
}
