/*
 * Supplies a parentless worker base whose thread set-up does nothing unless overridden.
 */
#include "JVNet/QT/ThreadWorker.h"

cThreadWorker::cThreadWorker()
    : QObject(nullptr)
{
}

void cThreadWorker::InitOnThread()
{
}
