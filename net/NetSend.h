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
// A blow's message (hit points below 0 go as 0), sent as it stands:
// TFormMain::SendDamage checks the station's network role first and has a
// building's fall told again.
void SendDamageDatagram(TFormMain& form, uint8_t kind, int32_t index, int32_t hitPoints);
