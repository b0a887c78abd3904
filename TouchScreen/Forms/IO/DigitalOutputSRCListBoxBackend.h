#pragma once

// The "Sample Rate" list of the output-socket pop-up: the rates a digital
// output's sample-rate converter can be set to, highest first, linked to the
// socket's digital output while the pop-up is open. GUI thread; its owner
// destroys the driver (DestroyDriver) before it goes.
#include "Common/OutputDriverBase.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "TouchScreen/Forms/IO/DigitalOutputListBoxLink.h"

#include <QList>
#include <QStringList>

class cSocket;

class cDigitalOutputSRCListBoxBackend : public cQtListBoxBackend<eDigitalOutputSampleRate>
{
    Q_OBJECT
public:
    cDigitalOutputSRCListBoxBackend(const char* name, QObject* parent);

    // The rows: "96kHz", "88.2kHz", "48kHz", "44.1kHz" with the values 3, 2, 1, 0. Built once.
    static const QStringList& Texts();
    static const QList<eDigitalOutputSampleRate>& Values();

    const cDigitalOutputListBoxLink& GetLink() const { return mLink; }

    Q_INVOKABLE void link(cSocket* socket);
    Q_INVOKABLE void unlink();

private:
    cDigitalOutputListBoxLink mLink{cDigitalOutputListBoxLink::SAMPLE_RATE};
};
