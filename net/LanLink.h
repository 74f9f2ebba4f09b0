// What LAN play keeps between two messages: probe answers waiting out their
// delay (sent from the station's polling, never by blocking), the lobby's
// progress and stream buffers, and the rate limits of the log lines that
// other stations' messages cause. Owned by the main form for the run.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>
#include "net/BuildingOrder.h"
#include "net/FallRetells.h"
#include "net/LanProtocol.h"
#include "net/LogSummary.h"
#include "net/PeerSync.h"
#include "net/ProbeAnswers.h"
#include "net/StreamFrames.h"
#include "platform/SocketsNet.h"

class TFormMain;
class TCustomWinSocket;

// The games list holds one row per address that announces a game (a
// station hosts one game), and rows for at most this many addresses: each
// address of the own /24 has room for its row, and the addresses beyond it
// share the rest.
constexpr int kMaxGameRows = 512;
constexpr int kMaxRowsBeyond = kMaxGameRows - int(NetworkAddresses);

// A connection the host welcomed that has not yet named a joiner: it holds
// no place in the game until its name message arrives.
struct TCaller {
  TCustomWinSocket* Socket = nullptr;
  DWORD Since = 0;  // when it was accepted
  TStreamFrames Frames;
};

// The lobby on this station: one joiner per game, and each message that
// moves the lobby on taken once, in the state it belongs to.
struct TLobby {
  TCustomWinSocket* Joiner = nullptr;  // host: the connection that named the joiner
  std::vector<TCaller> Callers;        // host: connections welcomed, not yet named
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
  // Sends every probe answer that is due, tells again the buildings' falls
  // that are due, closes callers that stayed silent too long and writes the
  // summarised log lines that are due.
  void Poll() override;
  // Logs a line that a message from a stranger or the peer caused, through
  // the rate limit of their texts: at most one line of a text a second, with
  // its count.
  void Note(const std::string& text);
  // Logs a line of the game's own events that happens once for each real
  // event, and that no stranger can repeat at will: written at once.
  void Record(const std::string& text);
  // Logs a line of the game's own events that a stranger could repeat (a
  // joiner seated or gone) through a rate limit of its own, which the texts
  // of other stations never crowd out, into a bounded room of the log's own
  // (TGameLog::kRepeatableRoomBytes).
  void RecordRepeatable(const std::string& text);
  // Writes every count still waiting (the run ends).
  void FlushLog();

  TProbeAnswers Answers;
  TLobby Lobby;
  std::map<std::string, int> RowsFrom;  // the row of the games list of each address that announced
  int RowsBeyond = 0;                   // rows of addresses beyond the own /24
  // The addresses beyond the own /24 listed unasked, the longest listed
  // first: their rows give way to the answer to a typed address.
  std::deque<std::string> Strangers;
  std::string TypedProbe;  // the address probed from the address dialog, until its answer is selected
  std::string Peer;        // the station's peer (ChoosePeer): only its game datagrams are taken
  TPeerSync Sync;  // the other station's newest men messages, and what they made here
  TFallRetells Falls;  // buildings this station felled, told the other station again
  TBuildingOrder Buildings;  // the buildings' lists in the host's order

 private:
  TFormMain& form_;
  TLogSummary summary_{TGameLog::TSource::Network};    // of Note
  TLogSummary events_{TGameLog::TSource::Repeatable};  // of RecordRepeatable: a few fixed texts
};
