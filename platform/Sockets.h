// The socket components of the platform layer, and the station's own
// address as text.
#pragma once
#include <string>
#include "platform/SocketsNet.h"
#include "platform/SocketsTcp.h"
#include "platform/SocketsUdp.h"

class TPowersock {
 public:
  TPowersock();
  // The station's own IPv4 address as dotted text (127.0.0.1 with no station).
  std::string GetLocalIP() const;
  std::string LocalIP() const { return GetLocalIP(); }

 private:
  TStation* station_;
};
