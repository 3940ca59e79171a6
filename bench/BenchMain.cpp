// The main of every benchmark. Whatever the environment says, everything a benchmark's program
// broadcasts goes to the loopback and its servers listen there only, as in the tests: a
// benchmark never reaches the network.
#include <benchmark/benchmark.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QOR_BROADCAST_ADDRESS", "127.0.0.1", 1);
    setenv("QOR_LOCAL_ADDRESS", "127.0.0.1", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
