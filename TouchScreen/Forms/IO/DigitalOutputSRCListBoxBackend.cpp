/*
 * Fills a list box with the converter's sample rates and hands linking to the shared link object,
 * which picks the sample-rate parameter by its kind.
 */
#include "TouchScreen/Forms/IO/DigitalOutputSRCListBoxBackend.h"

#include "Common/TouchScreen/UIManagers/Socket.h"

cDigitalOutputSRCListBoxBackend::cDigitalOutputSRCListBoxBackend(const char* name, QObject* parent)
    : cQtListBoxBackend<eDigitalOutputSampleRate>(name, Texts(), Values(), parent)
{
}

const QStringList& cDigitalOutputSRCListBoxBackend::Texts()
{
    static const QStringList texts{"96kHz", "88.2kHz", "48kHz", "44.1kHz"};
    return texts;
}

const QList<eDigitalOutputSampleRate>& cDigitalOutputSRCListBoxBackend::Values()
{
    // The values run downwards because the texts start at the highest rate: row 2, "48kHz", has
    // the value 1. Reordering one list without the other would make a row select the wrong rate.
    static const QList<eDigitalOutputSampleRate> values{eDigitalOutputSampleRate(3), eDigitalOutputSampleRate(2),
                                                        eDigitalOutputSampleRate(1), eDigitalOutputSampleRate(0)};
    return values;
}

void cDigitalOutputSRCListBoxBackend::link(cSocket* socket) { mLink.Link(*this, socket); }

void cDigitalOutputSRCListBoxBackend::unlink() { mLink.Unlink(*this); }
