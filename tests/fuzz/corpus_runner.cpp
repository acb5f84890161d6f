// Runs a fuzz target's function once on every file of the folders (or files) given: the seeds
// and the inputs a fuzzer found faults with stay checked by the ordinary suite, in every build.
// An input that runs for more than ten seconds (a reader waiting on a pipe for ever) ends the run
// with its name, as libFuzzer's -timeout does.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr unsigned kLongestInputSeconds = 10;

// The input that runs now, for the alarm's message: a signal handler may only write.
char running[4096];
std::size_t runningLength = 0;

extern "C" void onAlarm(int) {
    constexpr char kLead[] = "input ran past the time allowed: ";
    if (::write(STDERR_FILENO, kLead, sizeof kLead - 1) < 0 ||
        ::write(STDERR_FILENO, running, runningLength) < 0 || ::write(STDERR_FILENO, "\n", 1) < 0) {
        // the run fails all the same
    }
    ::_exit(1);
}

void nowRunning(const std::filesystem::path& input) {
    const std::string& name = input.native();
    runningLength = std::min(name.size(), sizeof running);
    std::copy_n(name.begin(), runningLength, running);
}

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& place) {
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_directory(place)) {
        for (const auto& entry : std::filesystem::directory_iterator(place))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
    } else {
        inputs.push_back(place);
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    ::signal(SIGALRM, onAlarm);
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i)
        for (const auto& input : inputsOf(argv[i])) {
            std::ifstream in(input, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", input.c_str());
                return 1;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
            nowRunning(input);
            ::alarm(kLongestInputSeconds);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
            ::alarm(0);
            ++count;
        }
    std::printf("%zu inputs, every promise kept\n", count);
    return count > 0 ? 0 : 1;
}
