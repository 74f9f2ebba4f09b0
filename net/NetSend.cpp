/*
 * Sends stream messages by network role. The host writes to each of its connected joiner sockets,
 * the joiner to its one server socket, and with no role nothing goes out.
 */
#include "net/NetSend.h"
#include "platform/Sockets.h"
#include "shell/Talvodraw.h"

bool HasNetRole(const TFormMain& form) {
  return form.NetRole == nrHost || form.NetRole == nrJoiner;
}

void SendTcp(TFormMain& form, const uint8_t* bytes, int count) {
  // A host whose joiner list is null sends nothing, and neither does a joiner without
  // ClientSocket1.
  if (form.NetRole == nrHost && form.ClientSockets) {
    for (TCustomWinSocket* socket : *form.ClientSockets)
      if (socket->Connected()) socket->SendBuf(bytes, count);
  } else if (form.NetRole == nrJoiner && form.ClientSocket1) {
    if (form.ClientSocket1->Socket.Connected()) form.ClientSocket1->Socket.SendBuf(bytes, count);
  }
}
