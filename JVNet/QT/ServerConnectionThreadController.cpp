#include "JVNet/QT/ServerConnectionThreadController.h"

#include "JVNet/QT/ServerConnectionThreadWorker.h"

cServerConnectionThreadController::cServerConnectionThreadController(UWORD connectionId, qintptr socketDescriptor,
                                                                     UWORD udpBasePort)
    : cConnectionThreadControllerBase(QThread::NormalPriority,
                                      new cServerConnectionThreadWorker(connectionId, socketDescriptor, udpBasePort))
{
}
