#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/random_source.h"
#include "model/formats_table.h"
#include "output/printer_choice.h"
#include "platform/settings.h"
#include "platform/virtual_terminal.h"
#include "screens/program.h"
#include "support/fake_printer.h"
#include "ui/console.h"

namespace sumcraft {

// A screen operation under test: a virtual terminal with a key script, a console over it and a
// whole program context whose printer is a fake device.
class ScreenTest : public ::testing::Test {
  protected:
    // Queues an extended key.
    void press(keys::Scan scan) { terminal.press(keys::extended(scan)); }
    // Queues an ordinary key.
    void press(char code) { terminal.press(keys::ordinary(code)); }
    // Queues every character of the text.
    void type(std::string_view text) { terminal.type(text); }

    // The characters of `length` cells from (row, col) of the console's screen.
    std::string textAt(int row, int col, int length) const {
        return console.screen().text(row, col, length);
    }
    // Checks that the screen shows `expected` from (row, col).
    void expectText(int row, int col, std::string_view expected) const {
        EXPECT_EQ(textAt(row, col, static_cast<int>(expected.size())), expected)
            << "at row " << row << ", column " << col;
    }
    // The colour pair of one cell.
    ColorPair colorsAt(int row, int col) const {
        const Cell& cell = console.screen().at(row, col);
        return ColorPair{cell.fg, cell.bg};
    }
    // Runs a screen until its key script runs out.
    template <typename Screen>
    void runUntilScriptEnds(Screen&& screen) {
        EXPECT_THROW(screen(), ScriptEnded);
    }

    VirtualTerminal terminal;
    UniformRandom random{1.0};
    Console console{terminal, random};
    Settings settings;
    FakePrinter printer;
    PrinterChoice printers{printer};
    FormatsTable formats;
    Program program{console, printers, settings, formats};
};

// Prints colour pairs readably in failure messages.
inline std::ostream& operator<<(std::ostream& out, const ColorPair& pair) {
    return out << int(pair.fg) << " on " << int(pair.bg);
}

}  // namespace sumcraft
