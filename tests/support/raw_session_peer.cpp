// raw_session_peer.cpp -- the hand-driven loopback peer and listener.
#include "tests/support/raw_session_peer.h"

#include <chrono>
#include <cstring>
#include <functional>

#include "platform/session_wire.h"

using asio::ip::tcp;

// Turns asynchronous asio operations into calls that wait for a bounded time. A call starts its
// operation and runs the io_context on the caller's thread, so nothing moves between calls. When
// time runs out, the operation is cancelled and the context polled once more, because the pending
// handler refers to locals or buffers that must still exist when it runs. RawSessionListener works
// the same way and hands an accepted connection to a RawSessionPeer.
bool RawSessionPeer::Connect(u16 port)
{
  // Asynchronous, so that a signal (a fuzzer's timer) cannot cut the connection short.
  bool ok = false;
  socket.async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), port),
                       [&](const std::error_code& error) { ok = !error; });
  // A context that ran out of work stays stopped, and run_for would return at once without this
  // restart.
  io.restart();
  io.run_for(std::chrono::milliseconds(2000));
  if (!ok) {
    std::error_code ignored;
    socket.close(ignored);
    io.restart();
    io.poll();
  }
  return ok;
}

void RawSessionPeer::Write(const std::vector<u8>& bytes)
{
  // asio::buffer only points at the caller's bytes, so the write has to be finished or cancelled
  // before this method returns.
  asio::async_write(socket, asio::buffer(bytes), [](const std::error_code&, size_t) {});
  io.restart();
  io.run_for(std::chrono::milliseconds(2000));
  // A stopped context means the write's handler has run, with success or error; otherwise the time
  // ran out with the write still pending.
  if (!io.stopped()) {
    std::error_code ignored;
    socket.cancel(ignored);
    io.restart();
    io.poll();
  }
}

void RawSessionPeer::ShutdownSend()
{
  std::error_code ignored;
  socket.shutdown(tcp::socket::shutdown_send, ignored);
}

bool RawSessionPeer::ReadFrame(u8* kind, std::vector<u8>* body, int ms)
{
  u8 header[4];
  bool ok = false;
  asio::async_read(socket, asio::buffer(header), [&](const std::error_code& error, size_t) {
    if (error)
      return;
    // The four-byte prefix counts the kind byte as well as the payload: length 5 is one kind byte
    // and four bytes of payload.
    u32 length = 0;
    std::memcpy(&length, header, 4);
    body->resize(length);
    asio::async_read(socket, asio::buffer(*body), [&](const std::error_code& error2, size_t) {
      // A frame of length 0 counts as a failure, which keeps the read of the first body byte below
      // within the vector.
      ok = !error2 && !body->empty();
    });
  });
  io.restart();
  // The header and the body share this one time limit, as the second read starts inside the first
  // one's handler.
  io.run_for(std::chrono::milliseconds(ms));
  if (!ok) {
    // A read cut off by the time goes no further.
    std::error_code ignored;
    socket.cancel(ignored);
    io.restart();
    io.poll();
    return false;
  }
  *kind = (*body)[0];
  // The caller gets the payload alone, without the kind byte.
  body->erase(body->begin());
  return true;
}

u32 RawSessionPeer::AwaitPlayerId()
{
  u8 kind = 0;
  std::vector<u8> body;
  // Gives up after ten frames or at the first failed read, and then returns 0.
  for (int i = 0; i < 10 && ReadFrame(&kind, &body, 2000); ++i)
    if (kind == plat::WIRE_PLAYER_ID && body.size() == 4)
      return plat::ReadWireU32(body.data(), 0);
  return 0;
}

bool RawSessionPeer::ClosedWithin(int ms)
{
  bool closed = false;
  std::vector<u8> buffer(4096);
  // Each successful read drops its bytes and starts the next one, so data sent before the close
  // does not end the wait.
  std::function<void()> readMore = [&] {
    socket.async_read_some(asio::buffer(buffer), [&](const std::error_code& error, size_t) {
      if (error)
        closed = true;
      else
        readMore();
    });
  };
  readMore();
  io.restart();
  io.run_for(std::chrono::milliseconds(ms));
  if (!closed) {
    std::error_code ignored;
    socket.cancel(ignored);
    io.restart();
    io.poll();
  }
  return closed;
}

bool RawSessionListener::Listen()
{
  std::error_code error;
  // Port 0 lets the system choose a free port, which Port() reads back after Listen.
  const tcp::endpoint where(asio::ip::address_v4::loopback(), 0);
  acceptor.open(where.protocol(), error);
  if (!error)
    acceptor.bind(where, error);
  if (!error)
    acceptor.listen(asio::socket_base::max_listen_connections, error);
  return !error;
}

u16 RawSessionListener::Port() const
{
  std::error_code error;
  const tcp::endpoint where = acceptor.local_endpoint(error);
  return error ? 0 : where.port();
}

bool RawSessionListener::Accept(RawSessionPeer* peer, int ms)
{
  bool ok = false;
  acceptor.async_accept(peer->socket, [&](const std::error_code& error) { ok = !error; });
  io.restart();
  io.run_for(std::chrono::milliseconds(ms));
  if (!ok) {
    std::error_code ignored;
    acceptor.cancel(ignored);
    io.restart();
    io.poll();
  }
  return ok;
}

void RawSessionListener::DropWaiting()
{
  std::error_code error;
  // Without blocking, accept fails as soon as no connection waits, and that error ends the loop.
  // Each accepted socket closes when it leaves the loop body.
  acceptor.non_blocking(true, error);
  for (int i = 0; i < 64 && !error; ++i) {
    tcp::socket waiting(io);
    acceptor.accept(waiting, error);
  }
  acceptor.non_blocking(false, error);
}

plat::SessionIdentity RawPeerIdentity()
{
  plat::SessionIdentity identity;
  for (int i = 0; i < 16; ++i)
    identity.app.bytes[i] = static_cast<u8>(0xA0 + i);
  identity.version = 3;
  std::memset(identity.fingerprint, 0x5C, sizeof identity.fingerprint);
  return identity;
}
