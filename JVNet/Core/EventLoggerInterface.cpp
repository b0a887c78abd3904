#include "JVNet/Core/EventLoggerInterface.h"

#include <QDebug>

namespace
{
cGuardedInstance<cEventLoggerInterface>& Guard()
{
    static cGuardedInstance<cEventLoggerInterface> guard;
    return guard;
}

void ReportNoLogger()
{
    qDebug("Event Logger has not been created yet!");
}
} // namespace

cEventLoggerInterface::cUse::cUse() : cGuardedInstance<cEventLoggerInterface>::cUse(Guard())
{
    if (!*this)
    {
        ReportNoLogger();
    }
}

cEventLoggerInterface* cEventLoggerInterface::Instance()
{
    cEventLoggerInterface* logger = Guard().Current();
    if (logger == nullptr)
    {
        ReportNoLogger();
    }
    return logger;
}

void cEventLoggerInterface::SetInstance(cEventLoggerInterface* logger)
{
    Guard().Set(logger);
}
