// The datagrams of LAN play, handed on by kind.
#pragma once
#include <cstdint>
#include <string>

class TFormMain;

// One datagram of `length` (at least 1) bytes from the address `fromIP`.
void TakeDatagram(TFormMain& form, const uint8_t* bytes, int length, const std::string& fromIP);
// Makes the address the station's peer: the one whose game datagrams are
// taken, and where this station's datagrams go.
void ChoosePeer(TFormMain& form, const std::string& address);
// Whether two texts are one IPv4 address; false when either is no address.
bool SameAddress(const std::string& a, const std::string& b);
// Whether the IPv4 address lies in the station's own /24; false when it is no address.
bool InOwnNetwork(const TFormMain& form, const std::string& address);
// Whether the station answers probes: only a host waiting in its lobby does.
bool AnswersProbes(const TFormMain& form);
// Lists a game announcement in the one row of its sender, a new row while
// the games list has room for it (each address of the own /24 has); selects
// it when it answers the typed address, which takes a row also when the
// rows beyond the /24 are full: a stranger's gives way.
void ListGame(TFormMain& form, const std::string& fromIP, const uint8_t* bytes, int length);
// Empties the games list and forgets whose its rows were.
void ClearGames(TFormMain& form);
