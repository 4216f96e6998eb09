// session_bench.cpp -- the session library's relay against a plain TCP echo, on loopback.
//
// The reference is a bare TCP connection between two threads of this program: 64-byte
// messages streamed one way (messages per second) and echoed back (round trip, two hops).
// The library's figures go through a host and two clients on 127.0.0.1: client A streams
// to everybody and client B counts what the host relayed; A's message to B and B's answer
// make four hops. Each benchmark reports ratio_to_tcp: its time per message (stream) or
// per hop (round trip) over the plain connection's, measured in the same program.
#include <benchmark/benchmark.h>

#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/session.h"

namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int MESSAGE_BYTES = 64;
constexpr int STREAM_COUNT = 2000;

// ---- The plain TCP reference ----

struct EchoPair {
  asio::io_context io;
  tcp::socket client{io};
  tcp::socket server{io};

  EchoPair()
  {
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    client.connect(acceptor.local_endpoint());
    acceptor.accept(server);
    client.set_option(tcp::no_delay(true));
    server.set_option(tcp::no_delay(true));
  }
};

// Nanoseconds per message of a one-way stream, and per round trip; best of a few batches.
struct Reference {
  double streamNs = 0;
  double roundTripNs = 0;
};

Reference MeasureTcpReference()
{
  static Reference measured;
  if (measured.streamNs > 0)
    return measured;
  EchoPair pair;
  std::thread echo([&] {
    u8 message[MESSAGE_BYTES];
    std::error_code error;
    // 1. The stream: read every message, answer one byte at the end.
    for (int batch = 0; batch < 5; ++batch) {
      for (int i = 0; i < STREAM_COUNT && !error; ++i)
        asio::read(pair.server, asio::buffer(message), error);
      asio::write(pair.server, asio::buffer(message, 1), error);
    }
    // 2. The echo.
    while (!error && asio::read(pair.server, asio::buffer(message), error) == MESSAGE_BYTES)
      asio::write(pair.server, asio::buffer(message), error);
  });
  u8 message[MESSAGE_BYTES] = {};
  measured.streamNs = 1e30;
  for (int batch = 0; batch < 5; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < STREAM_COUNT; ++i)
      asio::write(pair.client, asio::buffer(message));
    asio::read(pair.client, asio::buffer(message, 1));
    measured.streamNs = std::min(measured.streamNs,
                                 std::chrono::duration<double, std::nano>(Clock::now() - start).count() / STREAM_COUNT);
  }
  measured.roundTripNs = 1e30;
  for (int batch = 0; batch < 5; ++batch) {
    const int reps = 500;
    const auto start = Clock::now();
    for (int i = 0; i < reps; ++i) {
      asio::write(pair.client, asio::buffer(message));
      asio::read(pair.client, asio::buffer(message));
    }
    measured.roundTripNs = std::min(measured.roundTripNs,
                                    std::chrono::duration<double, std::nano>(Clock::now() - start).count() / reps);
  }
  pair.client.close();
  echo.join();
  return measured;
}

// ---- The session ----

struct BenchSession {
  int host = 0, clientA = 0, clientB = 0;
  u32 hostPlayer = 0, playerA = 0, playerB = 0;
};

BenchSession gSession;

plat::SessionMessage gMessage;

// Waits (spinning) for the next DATA at endpoint; false after a second without one.
bool NextData(int endpoint)
{
  const auto end = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < end)
    if (plat::ReceiveSessionMessage(endpoint, &gMessage) == plat::SESSION_OK && gMessage.kind == plat::SESSION_MSG_DATA)
      return true;
  return false;
}

int JoinBench(u16 port, u32* player)
{
  plat::SessionConnection connection;
  const std::string address = "127.0.0.1:" + std::to_string(port);
  plat::MakeSessionAddress(plat::SESSION_PROVIDER_TCP, address.c_str(), &connection);
  const int client = plat::OpenSessionEndpoint(plat::SessionIdentity{}, &connection);
  plat::SessionDesc found[4];
  int count = 0;
  plat::EnumSessions(client, 2000, found, 4, &count);
  if (count != 1 || plat::JoinSession(client, found[0].instance) != plat::SESSION_OK
      || plat::CreateSessionPlayer(client, "bench", player) != plat::SESSION_OK)
    return 0;
  return client;
}

bool StartBenchSession()
{
  if (gSession.host != 0)
    return gSession.clientA != 0 && gSession.clientB != 0;
  plat::SessionTestConfig config;
  config.port = 0;
  config.loopbackOnly = true;
  plat::SetSessionTestConfig(config);
  gSession.host = plat::OpenSessionEndpoint(plat::SessionIdentity{}, nullptr);
  if (plat::HostSession(gSession.host, "bench", 4, 0) != plat::SESSION_OK)
    return false;
  plat::CreateSessionPlayer(gSession.host, "host", &gSession.hostPlayer);
  const u16 port = plat::GetSessionPort(gSession.host);
  gSession.clientA = JoinBench(port, &gSession.playerA);
  gSession.clientB = JoinBench(port, &gSession.playerB);
  // The join notices are not what is measured.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int endpoint : {gSession.host, gSession.clientA, gSession.clientB})
    while (plat::ReceiveSessionMessage(endpoint, &gMessage) == plat::SESSION_OK) {
    }
  return gSession.clientA != 0 && gSession.clientB != 0;
}

void DrainHost()
{
  while (plat::ReceiveSessionMessage(gSession.host, &gMessage) == plat::SESSION_OK) {
  }
}

// ---- Benchmarks ----

void BM_TcpStream(benchmark::State& state)
{
  const Reference reference = MeasureTcpReference();
  for (auto _ : state)
    benchmark::DoNotOptimize(reference.streamNs);
  state.counters["msgs_per_s"] = 1e9 / reference.streamNs;
  state.counters["round_trip_us"] = reference.roundTripNs / 1000;
}
BENCHMARK(BM_TcpStream)->Iterations(1);

void BM_RelayStream(benchmark::State& state)
{
  if (!StartBenchSession()) {
    state.SkipWithError("no session on loopback");
    return;
  }
  const Reference reference = MeasureTcpReference();
  const u8 message[MESSAGE_BYTES] = {};
  double totalNs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int i = 0; i < STREAM_COUNT; ++i)
      plat::SendSessionData(gSession.clientA, gSession.playerA, 0, message, MESSAGE_BYTES);
    int received = 0;
    while (received < STREAM_COUNT && NextData(gSession.clientB))
      ++received;
    totalNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    if (received < STREAM_COUNT)
      state.SkipWithError("messages went missing");
    DrainHost();
  }
  const double perMessage = totalNs / (static_cast<double>(state.iterations()) * STREAM_COUNT);
  state.counters["msgs_per_s"] = 1e9 / perMessage;
  state.counters["ratio_to_tcp"] = perMessage / reference.streamNs;
}
BENCHMARK(BM_RelayStream)->Unit(benchmark::kMillisecond);

void BM_RelayRoundTrip(benchmark::State& state)
{
  if (!StartBenchSession()) {
    state.SkipWithError("no session on loopback");
    return;
  }
  const Reference reference = MeasureTcpReference();
  const u8 message[MESSAGE_BYTES] = {};
  double totalNs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    plat::SendSessionData(gSession.clientA, gSession.playerA, gSession.playerB, message, MESSAGE_BYTES);
    if (!NextData(gSession.clientB))
      state.SkipWithError("no message at B");
    plat::SendSessionData(gSession.clientB, gSession.playerB, gSession.playerA, message, MESSAGE_BYTES);
    if (!NextData(gSession.clientA))
      state.SkipWithError("no answer at A");
    totalNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  }
  const double perHop = totalNs / static_cast<double>(state.iterations()) / 4;
  const double tcpPerHop = reference.roundTripNs / 2;
  state.counters["hop_us"] = perHop / 1000;
  state.counters["added_us_per_hop"] = (perHop - tcpPerHop) / 1000;
  state.counters["ratio_to_tcp"] = perHop / tcpPerHop;
}
BENCHMARK(BM_RelayRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The I/O thread ends with the last endpoint.
  for (int endpoint : {gSession.clientB, gSession.clientA, gSession.host})
    plat::ReleaseSessionEndpoint(endpoint);
  return 0;
}
