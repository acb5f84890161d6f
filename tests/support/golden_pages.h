#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The printed lines of a printout, split at CR LF; text after the last one is marked.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Compares with a golden page file of tests/data/pages byte for byte;
// SUMCRAFT_REGENERATE_GOLDEN=1 rewrites it instead.
inline void expectGolden(const std::string& name, const std::string& actual) {
    const auto path = std::filesystem::path(SUMCRAFT_TEST_DATA_DIR) / "pages" / name;
    if (std::getenv("SUMCRAFT_REGENERATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "differs from " << path;
}
