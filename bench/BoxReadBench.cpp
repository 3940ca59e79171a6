// The cost of one report of the scoring box: read and unpacked, alone and as a whole poll.
#include "apps/qor2/Qor2Program.h"
#include "bench/BenchApp.h"
#include "platform/fake/FakeHidBox.h"
#include "platform/linux/LinuxHidBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using qor::platform::FakeHidBox;

// A program with the fake box open, as after the first poll.
struct OpenBox {
    explicit OpenBox(int pairs) : box(fake.clock, pairs), program(plugged(fake, box)) {
        program.main().box().PollInterface();
    }
    static qor::platform::Platform& plugged(qor::platform::FakePlatform& f, FakeHidBox& b) {
        f.setHidBox(&b);
        return f.platform();
    }
    // The program object holds pictures and windows: the application object comes first.
    QApplication& app = qor::bench::app();
    qor::platform::FakePlatform fake;
    FakeHidBox box;
    qor::Qor2Program program;
};

// Read through the box interface and unpacked: the share of a scoring tick that the box costs.
void BM_ReadAndUnpack(benchmark::State& state) {
    OpenBox rig(int(state.range(0)));
    qor::QorMain& m = rig.program.main();
    for (auto _ : state) {
        m.box().ReadHidReport();
        benchmark::DoNotOptimize(m.box().batch().LeftSamples.data());
    }
    state.SetLabel(std::to_string(m.box().state().InputReportByteLength) + "-byte reports");
}
BENCHMARK(BM_ReadAndUnpack)->Arg(2)->Arg(31);

// The unpack alone.
void BM_Unpack(benchmark::State& state) {
    OpenBox rig(int(state.range(0)));
    qor::QorMain& m = rig.program.main();
    m.box().ReadHidReport();
    const std::vector<uint8_t> report = m.box().report();
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.box().UnpackHidReport(report));
    }
}
BENCHMARK(BM_Unpack)->Arg(2)->Arg(31);

// A whole poll with the box open: read, unpack, watchdog, statistics, sequence check.
void BM_PollInterface(benchmark::State& state) {
    OpenBox rig(2);
    qor::QorMain& m = rig.program.main();
    for (auto _ : state) m.box().PollInterface();
    if (!m.box().state().BoxPresent || m.box().state().LostReports != 0)
        state.SkipWithError("the box did not stay open in sequence");
}
BENCHMARK(BM_PollInterface);

// The Linux box reading a report from its device node (a named pipe here): the device's write of
// the report, the wait, the read and the unpack.
void BM_LinuxReadAndUnpack(benchmark::State& state) {
    char folder[] = "/tmp/qor-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string node = std::string(folder) + "/hidraw0";
    const std::string sys = std::string(folder) + "/sys";
    mkfifo(node.c_str(), 0600);
    mkdir(sys.c_str(), 0700);
    mkdir((sys + "/hidraw0").c_str(), 0700);
    mkdir((sys + "/hidraw0/device").c_str(), 0700);
    const unsigned char descriptor[] = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75,
                                        0x08, 0x95, 0x06, 0x81, 0x02, 0xC0};
    std::ofstream(sys + "/hidraw0/device/report_descriptor", std::ios::binary)
        .write(reinterpret_cast<const char*>(descriptor), sizeof descriptor);

    qor::platform::LinuxHidBox box([node] { return std::vector<qor::platform::LinuxHidBox::Device>{{node, 0x04BC, 0xC001}}; },
                                   sys);
    qor::bench::app();
    qor::platform::FakePlatform fake;
    fake.setHidBox(&box);
    qor::Qor2Program program(fake.platform());
    qor::QorMain& m = program.main();
    if (!m.box().OpenScoringBox()) {
        state.SkipWithError("the pipe could not be opened as a box");
        return;
    }
    const int writer = ::open(node.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    unsigned char report[6] = {0, 1, 0x01, 0x02, 0x03, 0x04};
    for (auto _ : state) {
        ++report[1];
        if (::write(writer, report, sizeof report) != ssize_t(sizeof report)) break;
        m.box().ReadHidReport();
        benchmark::DoNotOptimize(m.box().batch().LeftSamples.data());
    }
    ::close(writer);
    box.close();
    std::remove((sys + "/hidraw0/device/report_descriptor").c_str());
    rmdir((sys + "/hidraw0/device").c_str());
    rmdir((sys + "/hidraw0").c_str());
    rmdir(sys.c_str());
    std::remove(node.c_str());
    rmdir(folder);
}
BENCHMARK(BM_LinuxReadAndUnpack);

}  // namespace
