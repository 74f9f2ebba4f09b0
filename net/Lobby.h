// The lobby's stream messages, handled once they are whole, and the life of
// its connections: callers that must name a joiner in time, a joiner whose
// connection ends, and a lobby opened or left afresh.
#pragma once
#include <cstddef>
#include "platform/WinTypes.h"

class TFormMain;
class TCustomWinSocket;

// Milliseconds a welcomed connection has to send a valid name before it is
// closed; an honest joiner sends its name as soon as the welcome arrives.
constexpr DWORD CallerTimeout = 1000;
// Milliseconds in which a welcomed connection keeps its place whatever
// connects after it: a joiner that names itself in time is never pushed out.
constexpr DWORD CallerGrace = 250;
// Welcomed connections waiting for their name, at most, from one address and in all.
constexpr size_t MaxCallersPerAddress = 2;
constexpr size_t MaxCallers = 256;
// The line on the status line and in the log when a game loses its connection.
extern const char* const ConnectionLostText;
// The lines in the host's log when a joiner takes the lobby's place and when it leaves.
extern const char* const JoinerSeatedText;
extern const char* const JoinerLeftText;

// Host: the first whole message of the caller at this index of the lobby's
// callers: a name seats it as the joiner, anything else closes it.
void TakeCallerMessage(TFormMain& form, size_t caller);
// Host: every whole message waiting from the joiner, in order.
void TakeHostMessages(TFormMain& form);
// Joiner: every whole message waiting from the server, in order.
void TakeJoinerMessages(TFormMain& form);
// Host: closes the welcomed connections that sent no valid name in time.
void ExpireCallers(TFormMain& form);
// Host: a connection of the server has closed and is about to be freed.
void LobbyConnectionGone(TFormMain& form, TCustomWinSocket* socket);
// Joiner: the connection to the host ended without this station closing it.
void ServerConnectionLost(TFormMain& form);
// Closes every lobby connection of this station and forgets the lobby: a
// game opened or joined next starts from an empty lobby.
void ResetLobby(TFormMain& form);
