#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"
#include "e2e/served_program.h"
#include "support/file_bytes.h"

// One SUMCRFT1.DAT for two front ends at once: the menus (in a pseudo-terminal) and the
// browser's server save into the same file at the same moments, many times over, while a reader
// watches the file. No change may be lost without a message ("The formats were changed
// elsewhere - reload" on the menus' row 25, a 409 from the server), and the file is whole at
// every moment.

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr std::string_view kEnter = "\r";
constexpr std::string_view kF10 = "\033[21~";
constexpr std::string_view kClearField = "\x15";  // Ctrl-U
constexpr std::string_view kRefused = " The formats were changed elsewhere - reload ";
const std::string kActionBar = "   <Esc> - exit        <F10> - save format";
constexpr int kRounds = 20;

// The names of a formats file of whole records, each a saved subtraction; none when it is not.
std::optional<std::set<std::string>> wholeFileNames(const std::string& bytes) {
    if (bytes.size() % 71 != 0)
        return std::nullopt;
    std::set<std::string> names;
    for (std::size_t at = 0; at < bytes.size(); at += 71) {
        if (bytes.compare(at + 20, 15, "Subtraction    ") != 0)
            return std::nullopt;
        std::string name = bytes.substr(at, 20);
        name.erase(name.find_last_not_of(' ') + 1);
        if (!names.insert(name).second)
            return std::nullopt;  // a name twice: a change was written over another
    }
    return names;
}

// The server's form of a saved subtraction.
const Json kForm = {
    {"type", "Subtraction"}, {"topDigits", 2},  {"bottomDigits", 2}, {"topMin", 0}, {"topMax", 99},
    {"bottomMin", 0},        {"bottomMax", 99}, {"regrouping", 0},   {"across", 4}, {"down", 5}};

class FormatsSharedE2E : public ::testing::Test {
  protected:
    void press(std::string_view keys, int row, int col, std::string_view text) {
        pty_->sendKeys(keys);
        ASSERT_TRUE(pty_->waitForText(row, col, text, 10s))
            << "no \"" << text << "\" at " << row << "," << col << ": " << pty_->rowText(row);
        pty_->settle(40ms);
    }
    void typeIntoField(std::string_view text, int row, int col) {
        for (std::size_t typed = 1; typed <= text.size(); ++typed) {
            pty_->sendKeys(text.substr(typed - 1, 1));
            ASSERT_TRUE(pty_->waitForText(row, col, text.substr(0, typed)));
            pty_->settle(40ms);
        }
    }
    // Worksheets > Create > Subtraction, 2 and 2 digits, the ranges as they start, any
    // regrouping, 4 across and 5 down: the action bar, from which F10 saves again and again.
    void openActionBar() {
        pty_ = std::make_unique<PtyScreen>(SUMCRAFT_PROGRAM, folder.path().string());
        ASSERT_TRUE(pty_->waitForText(1, 30, " SUM-CRAFT 1 v2.51 "));
        pty_->settle(80ms);
        press(kEnter, 4, 10, "Create");
        press(kEnter, 9, 6, "Addition");
        press("S", 21, 18, "Number of digits in top number ( 1 to 4 ) ");
        press("2", 21, 18, "Number of digits in bottom number ( 1 to 4 ) ");
        press("2", 6, 24, " Top:      00 - 99");
        press(kEnter, 12, 28, "Regrouping");
        press("A", 9, 34, " > 1000");
        press(kEnter, 23, 15, "Input number of problems across page ( 3 to 10 )");
        press("4\r", 23, 15, "Input number of problems down page ( 3 to 11 )");
        press("5\r", 19, 62, "( 20 )");
        press(kEnter, 25, 1, kActionBar);
    }

    std::string version() const {
        return Json::parse(server->send("GET", "/api/formats").body)["version"];
    }

    ScratchFolder folder{"sumcraft-shared"};
    std::unique_ptr<ServedProgram> server;
    std::unique_ptr<PtyScreen> pty_;
};

TEST_F(FormatsSharedE2E, TheMenusAndTheServerSavingAtOnceLoseNothingUnsaid) {
    server = std::make_unique<ServedProgram>(folder.path());
    openActionBar();
    const std::filesystem::path dat = folder.path() / "SUMCRFT1.DAT";

    // The reader: the file is whole whenever it is looked at.
    std::atomic<bool> reading{true};
    std::atomic<int> looks{0};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (reading) {
            if (std::filesystem::exists(dat) && !wholeFileNames(fileBytes(dat)))
                ++broken;
            ++looks;
        }
    });

    std::set<std::string> expected;  // every change that was not refused, as its actor knows it
    int menusRefused = 0;
    std::atomic<int> serverRefused{0};
    std::string last;  // the server's format of the round before, deleted in this one
    for (int round = 1; round <= kRounds; ++round) {
        const std::string mine = "M" + std::to_string(round);
        const std::string theirs = "W" + std::to_string(round);
        press(kF10, 20, 15, "Format name ?");
        press(kClearField, 20, 14, "<" + std::string(20, ' ') + ">");
        typeIntoField(mine, 20, 15);
        press(kEnter, 23, 40 - (static_cast<int>(mine.size()) + 28) / 2,
              "Format name will be <" + mine + "> Y/N ");

        // The server saves one format and deletes the one before as the menus save theirs; a
        // change refused as made on an old view is made again on the formats as they are now,
        // as a user does after the message.
        std::atomic<bool> go{false};
        std::vector<int> statuses;  // the last answer to each change
        std::thread browser([&] {
            while (!go)
                std::this_thread::yield();
            const auto change = [&](const std::function<Json(const Json&)>& request) {
                int status = 0;
                for (int attempt = 0; attempt < 5; ++attempt) {
                    const Json list = Json::parse(server->send("GET", "/api/formats").body);
                    const Json call = request(list);
                    status = server->send("POST", call["path"], call["body"].dump()).status;
                    if (status != 409)
                        break;
                    ++serverRefused;
                }
                statuses.push_back(status);
            };
            change([&](const Json& list) {
                return Json{
                    {"path", "/api/save"},
                    {"body", {{"version", list["version"]}, {"name", theirs}, {"entries", kForm}}}};
            });
            if (!last.empty()) {
                change([&](const Json& list) {
                    int slot = 0;
                    for (const Json& format : list["formats"])
                        if (format["name"] == last)
                            slot = format["slot"];
                    return Json{{"path", "/api/delete"},
                                {"body", {{"version", list["version"]}, {"slot", slot}}}};
                });
            }
        });
        go = true;
        pty_->sendKeys("y");
        ASSERT_TRUE(pty_->waitUntil(
            [&](const PtyScreen& screen) {
                return screen.text(25, 18, static_cast<int>(kRefused.size())) == kRefused ||
                       screen.text(25, 1, static_cast<int>(kActionBar.size())) == kActionBar;
            },
            10s));
        const bool refused = pty_->text(25, 18, static_cast<int>(kRefused.size())) == kRefused;
        if (refused) {
            ++menusRefused;
            pty_->sendKeys(" ");  // ends the message's two seconds
        } else {
            expected.insert(mine);
        }
        ASSERT_TRUE(pty_->waitForText(25, 1, kActionBar, 10s));
        browser.join();
        // Every change of the server was made, after its refusals (409) if any.
        for (const int status : statuses)
            ASSERT_EQ(status, 200);
        expected.insert(theirs);
        expected.erase(last);
        last = theirs;
        pty_->settle(40ms);
    }
    reading = false;
    reader.join();

    EXPECT_EQ(broken, 0) << "of " << looks << " looks at the file";
    EXPECT_GT(looks, 100);
    const std::optional<std::set<std::string>> names = wholeFileNames(fileBytes(dat));
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(*names, expected) << menusRefused << " menus saves and " << serverRefused.load()
                                << " server changes were refused with their message";
    // Most rounds let both save: the refusals are the collisions, not the rule.
    EXPECT_LT(menusRefused, kRounds / 2);
}

}  // namespace
