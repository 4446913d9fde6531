// What a machine pays to make the system's filter of its session's port again, every 250 ms and
// whenever a machine's counters pass the middle of what the filter keeps of them: the program of
// one machine heard, and of fifteen (the host of a full session), each with its counters, given
// to the system.
#include <benchmark/benchmark.h>

#include <memory>

#include "net/NetOrv_WinUDPIPX.h"
#include "net/NetSecret.h"
#include "platform/posix/UdpSocket.h"

namespace {

void BM_FilterRenewal(benchmark::State& state) {
    NetOrv_WinUDPIPX host([] { return std::make_unique<platform::UdpSocket>(); });
    if (!host.OpenHost(0)) {
        state.SkipWithError("no socket");
        return;
    }
    const auto seats = static_cast<int32_t>(state.range(0));
    for (int32_t i = 1; i <= seats; ++i) {
        host.SetPeer(i, platform::NetAddress{0x7F000001, static_cast<uint16_t>(40000 + i)});
        NetSecret::Keys keys{NetSecret::MakeKey(), NetSecret::MakeKey()};
        host.SetKeys(i, keys);
        NetSecret::Wipe(keys);
    }
    host.SetPlayerCount(seats + 1);
    int64_t now = 0;
    for (auto _ : state) {
        now += NetOrv_WinUDPIPX::kFilterRenewMs;
        host.KeepFilter(now);
    }
}
BENCHMARK(BM_FilterRenewal)->Arg(1)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace
