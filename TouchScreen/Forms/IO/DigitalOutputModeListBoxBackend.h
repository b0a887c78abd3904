#pragma once

// The "Mode" list of the output-socket pop-up: consumer or professional
// framing of a digital output, linked to the socket's digital output while
// the pop-up is open. GUI thread; its owner destroys the driver first.
#include "Common/OutputDriverBase.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "TouchScreen/Forms/IO/DigitalOutputListBoxLink.h"

#include <QList>
#include <QStringList>

class cSocket;

class cDigitalOutputModeListBoxBackend : public cQtListBoxBackend<eDigitalOutputMode>
{
    Q_OBJECT
public:
    cDigitalOutputModeListBoxBackend(const char* name, QObject* parent);

    // "Consumer" 0, "Pro" 1. Built once.
    static const QStringList& Texts();
    static const QList<eDigitalOutputMode>& Values();

    const cDigitalOutputListBoxLink& GetLink() const { return mLink; }

    Q_INVOKABLE void link(cSocket* socket);
    Q_INVOKABLE void unlink();

private:
    cDigitalOutputListBoxLink mLink{cDigitalOutputListBoxLink::MODE};
};
