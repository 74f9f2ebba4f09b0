// What LAN play keeps between two messages: probe answers waiting out their
// delay (sent from the station's polling, never by blocking), and the
// lobby's progress and stream buffers. Owned by the main form for the run.
#pragma once
#include "ProbeAnswers.h"
#include "SocketsNet.h"
#include "StreamFrames.h"

class TFormMain;
class TCustomWinSocket;

// The lobby on this station: one joiner per game, and each message that
// moves the lobby on taken once, in the state it belongs to.
struct TLobby {
  TCustomWinSocket* Joiner = nullptr;  // host: the one joiner's connection
  bool NameTaken = false;              // host: the joiner's name is listed
  bool StartSent = false;              // host: the start went to the joiner
  bool Welcomed = false;               // joiner: the host welcomed it
  bool ReadySent = false;              // joiner: the start map is built and ready sent
  bool Begun = false;                  // the game began
  TStreamFrames FromJoiner;            // host
  TStreamFrames FromServer;            // joiner
};

class TLanLink : public TStationPollable {
 public:
  explicit TLanLink(TFormMain& form) : form_(form) {}
  // Sends every probe answer that is due.
  void Poll() override;

  TProbeAnswers Answers;
  TLobby Lobby;

 private:
  TFormMain& form_;
};
