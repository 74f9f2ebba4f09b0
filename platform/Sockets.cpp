/*
 * Gives the address of the station that was current at construction, read again on each call.
 */
#include "platform/Sockets.h"

TPowersock::TPowersock() : station_(TStation::Current()) {}

std::string TPowersock::GetLocalIP() const {
  return station_ ? station_->LocalIP() : "127.0.0.1";
}
