#include "Common/EventLogServer.h"

#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
// One link between the server and a client, on the same method number at both ends.
struct sClientLink
{
    UWORD mMethod;
    bool mFromServer;
    bool mBothWays;
};
constexpr sClientLink kClientLinks[] = {
    {cEventLogServer::PRIOR_EVENT_LIST, true, false},
    {cEventLogServer::NEW_EVENT, true, false},
    {cEventLogServer::REQUEST_PRIOR_EVENTS, true, true},
    {cEventLogServer::LOGS_CLEARED, true, false},
    {cEventLogServer::REMOVE_ALL_LOGS, true, true},
    {cEventLogServer::LOGS_COPIED, true, false},
    {cEventLogServer::COPY_LOGS, false, false},
};
// The server's own registered name always fits a link path.
static_assert(cRegistryRouter::kMaximumNameLength < sParameterLinkingCommand::kPathLength, "name fits a path");
} // namespace

cEventLogServer::cEventLogServer(const char* name)
    : cNetObject(name, kNumberOfParameters, true, false)
{
}

cEventLogServer::~cEventLogServer()
{
    Unregister();
}

void cEventLogServer::ActionTick()
{
    // New events are handed on here once the logger feeds the server.
}

void cEventLogServer::UpdateNewObject(UWORD, UWORD, UWORD, UWORD)
{
    // The prior-event list goes to a new subscriber once the logger feeds the server.
}

void cEventLogServer::LinkToClient(const char* clientPath)
{
    const char* serverPath = GetName();
    if (clientPath == nullptr || clientPath[0] == '\0' ||
        strlen(clientPath) >= size_t(sParameterLinkingCommand::kPathLength) || serverPath[0] == '\0')
    {
        DEBUG_ERR_TRACE("Event log client path must be 1 to %d characters: \"%.*s\"",
                        sParameterLinkingCommand::kPathLength - 1, sParameterLinkingCommand::kPathLength,
                        clientPath != nullptr ? clientPath : "");
        return;
    }
    if (gSystemBuilder == nullptr)
    {
        DEBUG_ERR_TRACE("Event log client %s not linked: there is no system builder", clientPath);
        return;
    }
    for (const sClientLink& link : kClientLinks)
    {
        sParameterLinkingCommand command;
        command.mSourceParameter = link.mMethod;
        command.mDestinationParameter = link.mMethod;
        strcpy(command.mSourcePath, link.mFromServer ? serverPath : clientPath);
        strcpy(command.mDestinationPath, link.mFromServer ? clientPath : serverPath);
        command.mBidirectional = link.mBothWays;
        gSystemBuilder->AddLinkCommandToList(command, link.mBothWays);
    }
}
