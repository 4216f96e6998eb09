// session_tcp_link.cpp -- waiting for the I/O thread, connections and their frames.
//
// A connection reads into one buffer and takes every whole frame it holds, checking each
// length and body size before the frame's procedure sees it; writes go out in batches.
#include <cstring>

#include "platform/session_tcp_internal.h"
#include "platform/session_wire.h"

namespace plat::tcpio {

// Carries frames between the sockets and the host's or client's procedures, and lets another
// thread wait for the I/O thread's answers. Input goes from ReadNextFrame through TakeFrames to
// onFrame, and output from QueueFrame to WriteNext. Failures on both ways end in CloseConn, and
// the closed flag it sets makes handlers that run later leave at once. A waiter is settled under
// its lock by whichever comes first, an answer or the timeout, and that result stands.
void FinishWaiter(const WaiterPtr& waiter, int result)
{
  std::lock_guard<std::mutex> hold(waiter->lock);
  if (waiter->finished)
    return;
  waiter->finished = true;
  waiter->result = result;
  waiter->done.notify_all();
}

bool IsWaiterFinished(const WaiterPtr& waiter)
{
  std::lock_guard<std::mutex> hold(waiter->lock);
  return waiter->finished;
}

int WaitForWaiter(const WaiterPtr& waiter, u32 ms)
{
  std::unique_lock<std::mutex> hold(waiter->lock);
  waiter->done.wait_for(hold, std::chrono::milliseconds(ms), [&] { return waiter->finished; });
  if (!waiter->finished) {
    waiter->finished = true;
    waiter->result = SESSION_TIMED_OUT;
  }
  return waiter->result;
}

void CloseConn(const ConnPtr& conn)
{
  if (conn->closed)
    return;
  // Set before anything else, so a procedure that closes the connection again returns at the top.
  conn->closed = true;
  ErrorCode ignored;
  conn->socket.shutdown(tcp::socket::shutdown_both, ignored);
  conn->socket.close(ignored);
  conn->heartbeat.cancel();
  conn->writes.clear();
  conn->queuedBytes = 0;
  // Moved to a local so the procedure stays alive while it runs; clearing both members also lets
  // go of the endpoint or query they hold.
  CloseProc onClose = std::move(conn->onClose);
  conn->onClose = nullptr;
  conn->onFrame = nullptr;
  if (onClose)
    onClose(conn);
}

// Everything queued goes out in one gathering write.
static void WriteNext(const ConnPtr& conn)
{
  if (conn->closed)
    return;
  if (conn->writes.empty()) {
    conn->writing = false;
    if (conn->closeAfterFlush)
      CloseConn(conn);
    return;
  }
  conn->writing = true;
  std::vector<asio::const_buffer> batch;
  // The buffers point into conn->writes. Appending to a deque leaves its elements in place, so
  // frames queued during the write do not disturb it. With 100 waiting, 64 go now and 36 next.
  for (size_t i = 0; i < conn->writes.size() && i < WRITE_BATCH; ++i)
    batch.push_back(asio::buffer(conn->writes[i]));
  asio::async_write(conn->socket, batch, [conn, frames = batch.size()](const ErrorCode& error, size_t) {
    if (conn->closed)
      return;
    if (error) {
      CloseConn(conn);
      return;
    }
    for (size_t i = 0; i < frames; ++i) {
      conn->queuedBytes -= conn->writes.front().size();
      conn->writes.pop_front();
    }
    WriteNext(conn);
  });
}

void QueueFrame(const ConnPtr& conn, std::vector<u8> frame)
{
  if (conn->closed)
    return;
  // Bytes of the write under way still count, as queuedBytes falls only when it completes.
  if (conn->queuedBytes + frame.size() > CONN_WRITE_LIMIT) {
    SessionLog("ERROR : session peer reads nothing: %zu bytes wait, connection closed \n",
               conn->queuedBytes);
    CloseConn(conn);
    return;
  }
  conn->queuedBytes += frame.size();
  conn->writes.push_back(std::move(frame));
  // A second async_write on the socket could mix its bytes into the first, so only one runs at a
  // time.
  if (!conn->writing)
    WriteNext(conn);
}

void RefuseFrame(const ConnPtr& conn, u8 kind, u32 size, const char* why)
{
  SessionLog("ERROR : session frame of kind %u with %u bytes refused: %s \n", unsigned(kind),
             unsigned(size), why);
  CloseConn(conn);
}

// Takes every whole frame at the front of the input; false once the connection closed.
static bool TakeFrames(const ConnPtr& conn)
{
  size_t at = 0;
  // A frame is 4 length bytes, a kind byte and the body, and the length counts kind and body. A
  // length of 9 means a body of 8 and moves at by 13.
  while (conn->inputUsed - at >= 4) {
    u32 length = 0;
    std::memcpy(&length, conn->input.data() + at, 4);
    if (length < 1 || length > WIRE_FRAME_MAX) {
      SessionLog("ERROR : session frame length %u refused \n", unsigned(length));
      CloseConn(conn);
      return false;
    }
    if (conn->inputUsed - at - 4 < length)
      break;
    const u8 kind = conn->input[at + 4];
    const u8* body = conn->input.data() + at + 5;
    const u32 size = length - 1;
    at += 4 + length;
    conn->lastHeard = Clock::now();
    if (!CheckWireBody(kind, body, size)) {
      RefuseFrame(conn, kind, size, "unknown kind or wrong size");
      return false;
    }
    // A copy: the procedure may close the connection, which lets go of its own.
    const FrameProc proc = conn->onFrame;
    if (proc)
      proc(conn, kind, body, size);
    if (conn->closed)
      return false;
  }
  // The start of an unfinished frame moves to the front, which leaves room for its rest.
  std::memmove(conn->input.data(), conn->input.data() + at, conn->inputUsed - at);
  conn->inputUsed -= at;
  return true;
}

void ReadNextFrame(const ConnPtr& conn)
{
  // The buffer holds at least one whole frame of the largest size.
  static_assert(INPUT_BUFFER_SIZE >= 4 + WIRE_FRAME_MAX);
  conn->socket.async_read_some(
      asio::buffer(conn->input.data() + conn->inputUsed, conn->input.size() - conn->inputUsed),
      [conn](const ErrorCode& error, size_t got) {
        if (conn->closed)
          return;
        if (error) {
          CloseConn(conn);
          return;
        }
        conn->inputUsed += got;
        if (TakeFrames(conn))
          ReadNextFrame(conn);
      });
}

void StartHeartbeat(const ConnPtr& conn)
{
  const SessionTestConfig config = GetSessionTestConfig();
  conn->heartbeat.expires_after(std::chrono::milliseconds(config.heartbeatMs));
  // CloseConn cancels the timer, which arrives here as an error and ends the chain.
  conn->heartbeat.async_wait([conn, config](const ErrorCode& error) {
    if (error || conn->closed)
      return;
    const auto silent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - conn->lastHeard);
    if (silent.count() > static_cast<s64>(config.silenceMs)) {
      SessionLog("ERROR : session connection silent for %lld ms, closed \n",
                 static_cast<long long>(silent.count()));
      CloseConn(conn);
      return;
    }
    if (conn->joined)
      QueueFrame(conn, MakeWireFrame(WIRE_PING, nullptr, 0));
    StartHeartbeat(conn);
  });
}

}  // namespace plat::tcpio
