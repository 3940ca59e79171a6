// The harnesses without libFuzzer: runs every input of the folders and files named on the command
// line once through the harness, as an ordinary test. A failing check aborts, so the test fails.
// A harness leaves the working folder as it found it: libFuzzer writes its findings and logs there
// and starts the harness again from there, so a harness that moved it would lose them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<uint8_t> contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// False, with a message, when the working folder is no longer `start`.
bool stillIn(const std::filesystem::path& start, const char* when) {
    std::error_code error;
    const std::filesystem::path now = std::filesystem::current_path(error);
    if (!error && now == start) return true;
    std::fprintf(stderr, "the harness moved the working folder %s: from %s to %s\n", when, start.c_str(),
                 error ? error.message().c_str() : now.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path start = std::filesystem::current_path();
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    if (!stillIn(start, "while it started")) return 1;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        // libFuzzer's flags ("-runs=0") mean nothing here.
        if (argv[i][0] == '-') continue;
        const std::filesystem::path arg(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(arg, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(arg, error)) {
            inputs.push_back(arg);
        } else {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const auto& path : inputs) {
        const std::vector<uint8_t> data = contents(path);
        std::printf("%s (%zu bytes)\n", path.filename().c_str(), data.size());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(data.data(), data.size());
        if (!stillIn(start, "during this input")) return 1;
    }
    std::printf("%zu inputs ran\n", inputs.size());
    return 0;
}
