/*
 * Fills a list box with the two output modes and hands linking to the shared link object, passing
 * itself as the box to link.
 */
#include "TouchScreen/Forms/IO/DigitalOutputModeListBoxBackend.h"

#include "Common/TouchScreen/UIManagers/Socket.h"

cDigitalOutputModeListBoxBackend::cDigitalOutputModeListBoxBackend(const char* name, QObject* parent)
    : cQtListBoxBackend<eDigitalOutputMode>(name, Texts(), Values(), parent)
{
}

const QStringList& cDigitalOutputModeListBoxBackend::Texts()
{
    // Paired with Values by position: row 0, "Consumer", selects DIGITAL_OUTPUT_MODE_0. Being a
    // function-local static, the list is ready when the constructor passes it to the base.
    static const QStringList texts{"Consumer", "Pro"};
    return texts;
}

const QList<eDigitalOutputMode>& cDigitalOutputModeListBoxBackend::Values()
{
    static const QList<eDigitalOutputMode> values{DIGITAL_OUTPUT_MODE_0, DIGITAL_OUTPUT_MODE_1};
    return values;
}

void cDigitalOutputModeListBoxBackend::link(cSocket* socket) { mLink.Link(*this, socket); }

void cDigitalOutputModeListBoxBackend::unlink() { mLink.Unlink(*this); }
