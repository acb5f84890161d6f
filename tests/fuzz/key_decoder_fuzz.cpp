// What ncurses may deliver from any terminal: characters and key codes of every value, with
// either erase character.

#include <cstdint>

#include "fuzz/fuzz_checks.h"
#include "platform/key_decoder.h"

namespace sumcraft {}  // namespace sumcraft

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sumcraft;
    fuzz::Input input(data, size);
    const int eraseChar = input.byte() % 2 == 0 ? 8 : 127;
    while (!input.empty()) {
        CursesInput delivered;
        delivered.kind =
            input.byte() % 2 == 0 ? CursesInput::Kind::Char : CursesInput::Kind::KeyCode;
        delivered.value = static_cast<std::uint32_t>(input.number()) |
                          static_cast<std::uint32_t>(input.number()) << 16;
        const Key key = decodeKey(delivered, eraseChar);
        fuzz::require(key.size() <= 2, "a key is at most two characters");
    }
    return 0;
}
