// raw_session_peer.h -- a loopback TCP peer that speaks session frames by hand, for the
// tests and fuzz targets that send what no real endpoint would. Every wait is bounded.
#pragma once

#include <asio.hpp>

#include <vector>

#include "platform/session.h"
#include "platform/types.h"

struct RawSessionPeer {
  asio::io_context io;
  asio::ip::tcp::socket socket{io};

  bool Connect(u16 port);   // 127.0.0.1
  void Write(const std::vector<u8>& bytes);
  // No more bytes from here; the other side reads the end of the stream.
  void ShutdownSend();
  // Reads one whole frame within ms.
  bool ReadFrame(u8* kind, std::vector<u8>* body, int ms);
  // The player id the host gave this connection, skipping other frames.
  u32 AwaitPlayerId();
  // True when the other side closed the connection within ms (frames before it are skipped).
  bool ClosedWithin(int ms);
};

// A listening socket on 127.0.0.1, any free port: a host played by hand.
struct RawSessionListener {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor{io};

  bool Listen();
  u16 Port() const;
  // The next connection into peer within ms.
  bool Accept(RawSessionPeer* peer, int ms);
  // Closes every connection that waits to be accepted.
  void DropWaiting();
};

// The program identity of the endpoints these peers talk to: one made-up app, version and
// data fingerprint, so that a hello written by hand matches the endpoint opened with it.
plat::SessionIdentity RawPeerIdentity();
