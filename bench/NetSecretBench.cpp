// Costs of joining a network game: the password stretched as a game stretches it (once on the
// host when it opens the session, once on every joiner for each join), and the rest of the join
// on either side (the challenge, the answer and its check), which a host pays for every answer.
#include <benchmark/benchmark.h>

#include "net/NetSecret.h"
#include "platform/NetAddress.h"

namespace {

void BM_StretchPassword(benchmark::State& state) {
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    for (auto _ : state) {
        NetSecret::Key stretched = NetSecret::Stretch("correct horse battery staple", salt);
        benchmark::DoNotOptimize(stretched);
        NetSecret::Wipe(stretched);
    }
}
BENCHMARK(BM_StretchPassword)->Unit(benchmark::kMillisecond);

// Everything of a join but the stretching: the host's challenge, the joiner's answer, the host's
// check of it.
void BM_JoinExchange(benchmark::State& state) {
    const NetSecret::Key hostKey = NetSecret::MakeKey();
    const NetSecret::Salt salt = NetSecret::MakeSalt();
    NetSecret::UseLightStretching(true);
    const NetSecret::Key stretched = NetSecret::Stretch("correct horse battery staple", salt);
    NetSecret::UseLightStretching(false);
    const platform::NetAddress joiner{0x7F000001, 18985};
    for (auto _ : state) {
        const NetSecret::Challenge challenge = NetSecret::MakeChallenge(hostKey, stretched, salt, joiner, 0);
        NetSecret::Answer answer;
        NetSecret::Keys joinerKeys;
        NetSecret::Keys hostKeys;
        const bool good = NetSecret::AnswerChallenge(stretched, challenge, answer, joinerKeys) &&
                          NetSecret::CheckAnswer(hostKey, stretched, salt, joiner, 0, answer, hostKeys);
        if (!good) state.SkipWithError("the join did not hold");
        benchmark::DoNotOptimize(hostKeys);
    }
}
BENCHMARK(BM_JoinExchange)->Unit(benchmark::kMicrosecond);

}  // namespace
