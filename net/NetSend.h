// Where a station's messages go: datagrams to the UDP peer, stream messages
// to the joiner (host) or the server (joiner). Nothing goes out without a
// network role, and nothing is sent on a connection that has closed.
#pragma once
#include <cstdint>

class TFormMain;

// Whether the station is host or joiner.
bool HasNetRole(const TFormMain& form);
// A stream message: the host writes it to each of its joiners' connections in
// the order they were accepted, the joiner to its connection to the server.
void SendTcp(TFormMain& form, const uint8_t* bytes, int count);
