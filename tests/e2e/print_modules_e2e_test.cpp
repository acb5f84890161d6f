#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/format_records.h"
#include "e2e/program_run.h"
#include "e2e/pty_screen.h"
#include "e2e/scratch_folder.h"
#include "support/file_bytes.h"

// The print libraries are loaded only by a printout that needs them, through the program's
// modules: what a running program maps, and what a copy of the program without its modules
// still does.

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::string_view kEnter = "\r";
constexpr std::string_view kEsc = "\033";
constexpr std::string_view kDown = "\033OB";
constexpr std::string_view kClearField = "\x15";  // Ctrl-U

const std::string kFormat = subtractionRecord("Fixed", 57, 57, 23, 23, 1);

// What the process maps, as /proc/PID/maps lists it.
std::string mapsOf(pid_t pid) {
    return fileBytes("/proc/" + std::to_string(pid) + "/maps");
}

bool mapsLibrary(const std::string& maps, std::string_view library) {
    return maps.find("/" + std::string(library)) != std::string::npos;
}

// The libraries a program that prints nothing must not map: the print libraries and the modules
// that bring them.
const std::vector<std::string_view> kPrintLibraries = {
    "libcairo.so", "libcups.so",       "libfontconfig.so", "libfreetype.so",
    "libpaper.so", "sumcraft1-pdf.so", "sumcraft1-cups.so"};

void expectNoPrintLibrary(const std::string& maps, std::string_view when) {
    // The maps are a running program's: its terminal library is there.
    ASSERT_TRUE(mapsLibrary(maps, "libncursesw.so")) << when << ":\n" << maps;
    for (const std::string_view library : kPrintLibraries)
        EXPECT_FALSE(mapsLibrary(maps, library)) << when << " maps " << library;
}

// The program in a pseudo-terminal, printing the saved format from the menus.
class Session {
  public:
    Session(const std::string& program, const fs::path& folder,
            const std::vector<std::pair<std::string, std::string>>& environment)
        : pty_(program, folder.string(), PtyOptions{25, 80, "xterm-256color", environment}) {}

    PtyScreen& pty() { return pty_; }
    bool waitFor(std::string_view text) {
        const bool shown = pty_.waitForTextAnywhere(text, 10s);
        pty_.settle(50ms, 200ms);
        return shown;
    }
    void press(std::string_view keys, std::string_view shows) {
        pty_.sendKeys(keys);
        ASSERT_TRUE(waitFor(shows)) << "waiting for \"" << shows << "\":\n" << screen();
    }
    std::string screen() const {
        std::string rows;
        for (int row = 1; row <= 25; ++row)
            rows += pty_.rowText(row) + "\n";
        return rows;
    }

    // From the main menu: the saved format viewed and printed, one page with answers, to the
    // printer, or into the file when a name is given (which is there already when `replacing`).
    void printTheFormat(std::string_view file = {}, bool replacing = false) {
        press(kEnter, "Recall");
        press(kDown, "Recall");
        press(kEnter, "View list");
        press(kEnter, "Fixed");
        press(kEnter, "View");
        press(kEnter, "<Enter> - print worksheets");
        press(kEnter, "Number of pages to print (1 to 5)");
        press("1", "DESTINATION");
        if (file.empty()) {
            press("P", " ANSWERS ");
        } else {
            press("F", "Input file name");
            pty_.sendKeys(std::string(kClearField) + std::string(file));
            if (replacing) {
                press(kEnter, "already exists - Overwrite Y/N");
                press("Y", " ANSWERS ");
            } else {
                press(kEnter, " ANSWERS ");
            }
        }
        pty_.sendKeys(kEnter);
    }
    // Waits until the print run's windows are gone.
    void waitUntilPrinted() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while ((screen().find("Prob horiz.") != std::string::npos ||
                screen().find(" ANSWERS ") != std::string::npos) &&
               std::chrono::steady_clock::now() < deadline)
            pty_.settle(100ms, 300ms);
        ASSERT_EQ(screen().find("Prob horiz."), std::string::npos) << screen();
    }
    // Back at the main menu, leaves the program, which must end by itself.
    void quit() {
        press(kEsc, "Arrow keys");
        press(kEsc, "Exit program: Y/N ? ");
        pty_.sendKeys("Y");
        const auto status = pty_.waitForExit(5s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(status->code, 0);
    }

  private:
    PtyScreen pty_;
};

class PrintModulesE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(folder.path() / "SUMCRFT1.DAT", std::ios::binary) << kFormat;
    }

    std::string readFile(const std::string& name) const { return fileBytes(folder.path() / name); }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // A copy of the program and its delivered files in a folder of their own, without its
    // modules: as an install whose modules are gone.
    std::string copyWithoutModules() const {
        const fs::path built = fs::path(SUMCRAFT_PROGRAM).parent_path();
        const fs::path bin = install.path() / "bin";
        fs::create_directory(bin);
        fs::copy_file(SUMCRAFT_PROGRAM, bin / "sumcraft1");
        for (const char* delivered : {"SUMCRFT1.PDB", "SUMCRFT1.HLP"})
            fs::copy_file(built / delivered, bin / delivered);
        return (bin / "sumcraft1").string();
    }

    ScratchFolder folder{"sumcraft-modules"};
    ScratchFolder install{"sumcraft-install"};
};

// At the main menu, and after a printout to a device, the program has mapped none of the print
// libraries; a PDF maps the PDF module and cairo, and still not libcups.
TEST_F(PrintModulesE2E, TheFullScreenProgramMapsThePrintLibrariesOnlyWhenAPrintoutNeedsThem) {
    const fs::path device = folder.path() / "device";
    std::ofstream{device};
    {
        Session session(SUMCRAFT_PROGRAM, folder.path(),
                        {{"SUMCRAFT_PRINTER", device.string()}, {"SUMCRAFT_PAPER", "a4"}});
        ASSERT_TRUE(session.waitFor(" SUM-CRAFT 1 v2.51 "));
        expectNoPrintLibrary(mapsOf(session.pty().pid()), "at the main menu");
        session.printTheFormat();
        session.waitUntilPrinted();
        expectNoPrintLibrary(mapsOf(session.pty().pid()), "after printing to a device");
        session.quit();
    }
    EXPECT_NE(fileBytes(device).find("57"), std::string::npos) << "the device got the pages";

    Session session(SUMCRAFT_PROGRAM, folder.path(), {{"SUMCRAFT_PAPER", "a4"}});
    ASSERT_TRUE(session.waitFor(" SUM-CRAFT 1 v2.51 "));
    session.printTheFormat("week1.pdf");
    session.waitUntilPrinted();
    const std::string maps = mapsOf(session.pty().pid());
    EXPECT_TRUE(mapsLibrary(maps, "sumcraft1-pdf.so")) << maps;
    EXPECT_TRUE(mapsLibrary(maps, "libcairo.so")) << maps;
    EXPECT_FALSE(mapsLibrary(maps, "libcups.so")) << "a PDF file needs no print service";
    EXPECT_FALSE(mapsLibrary(maps, "sumcraft1-cups.so"));
    session.quit();
    EXPECT_EQ(readFile("week1.pdf").substr(0, 5), "%PDF-");
}

// `list` with its standard output a pipe that is full already: it stops at its first write of
// the list, having done everything else, and its maps are read there.
TEST_F(PrintModulesE2E, ListMapsNoPrintLibrary) {
    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    ::fcntl(out[1], F_SETPIPE_SZ, 4096);
    ::fcntl(out[1], F_SETFL, O_NONBLOCK);
    const std::string filler(4096, 'x');
    std::size_t filled = 0;
    while (filled < filler.size()) {
        const ssize_t wrote = ::write(out[1], filler.data(), filler.size() - filled);
        if (wrote <= 0)
            break;
        filled += static_cast<std::size_t>(wrote);
    }
    ::fcntl(out[1], F_SETFL, 0);
    const std::string folderText = folder.path().string();
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::chdir(folderText.c_str()) != 0 || ::dup2(out[1], STDOUT_FILENO) < 0)
            ::_exit(126);
        ::execl(SUMCRAFT_PROGRAM, SUMCRAFT_PROGRAM, "list", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);

    // Waits until the program blocks writing to its standard output.
    const std::string writing = std::to_string(SYS_write) + " 0x1 ";
    bool blocked = false;
    for (int tries = 0; tries < 1000 && !blocked; ++tries) {
        blocked = fileBytes("/proc/" + std::to_string(pid) + "/syscall").starts_with(writing);
        if (!blocked)
            std::this_thread::sleep_for(5ms);
    }
    const std::string maps = mapsOf(pid);

    std::string output;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(blocked) << "list never wrote its list";
    expectNoPrintLibrary(maps, "list");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(output.find("Fixed"), std::string::npos) << output;
}

// Without its modules the program still lists, writes text files and starts; a PDF file and a
// queue fail with exit 1 and the reason, which names the module, and leave every file as it was.
TEST_F(PrintModulesE2E, ACommandWithoutItsModulesFailsNamingTheModuleAndLeavesTheFilesWhole) {
    RunOptions copy;
    copy.program = copyWithoutModules();
    std::ofstream(folder.path() / "week1.pdf", std::ios::binary) << "last week's sheets";
    const std::string missing = " module sumcraft1-";

    const ProgramRun pdf =
        runProgramIn(folder.path(), {"print", "Fixed", "--output", "week1.pdf"}, copy);
    EXPECT_EQ(pdf.status, 1);
    EXPECT_TRUE(
        pdf.err.starts_with("sumcraft1: PRINTER NOT READY writing week1.pdf: the PDF "
                            "module sumcraft1-pdf.so is missing from " +
                            install.path().string() + "/"))
        << pdf.err;
    EXPECT_EQ(readFile("week1.pdf"), "last week's sheets");
    EXPECT_EQ(readFile("SUMCRFT1.DAT"), kFormat);
    EXPECT_EQ(files(), (std::set<std::string>{"SUMCRFT1.DAT", "week1.pdf"}));

    RunOptions toQueue = copy;
    toQueue.environment = {{"SUMCRAFT_PRINTER", "queue:office"}};
    const ProgramRun queue = runProgramIn(folder.path(), {"print", "Fixed"}, toQueue);
    EXPECT_EQ(queue.status, 1);
    EXPECT_TRUE(
        queue.err.starts_with("sumcraft1: PRINTER NOT READY printing to queue:office: the "
                              "CUPS module sumcraft1-cups.so is missing from "))
        << queue.err;

    const ProgramRun text =
        runProgramIn(folder.path(), {"print", "Fixed", "--output", "week1.txt"}, copy);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(readFile("week1.txt").find("57"), std::string::npos);
    const ProgramRun list = runProgramIn(folder.path(), {"list"}, copy);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("Fixed"), std::string::npos);
    EXPECT_EQ(readFile("SUMCRFT1.DAT"), kFormat);
}

// From the menus, a PDF without the PDF module is " PRINTER NOT READY " with the reason on row
// 24; given up, it leaves the old file whole, and the program goes on.
TEST_F(PrintModulesE2E, TheMenusShowThePrinterNotReadyWithTheMissingModuleAndGoOn) {
    std::ofstream(folder.path() / "week1.pdf", std::ios::binary) << "last week's sheets";
    Session session(copyWithoutModules(), folder.path(), {{"SUMCRAFT_PAPER", "a4"}});
    ASSERT_TRUE(session.waitFor(" SUM-CRAFT 1 v2.51 "));
    session.printTheFormat("week1.pdf", true);
    ASSERT_TRUE(session.waitFor(" PRINTER NOT READY ")) << session.screen();
    EXPECT_NE(session.pty().rowText(24).find(" the PDF module sumcraft1-pdf.so is missing from"),
              std::string::npos)
        << session.screen();
    session.pty().sendKeys(kEsc);
    session.waitUntilPrinted();
    session.quit();
    EXPECT_EQ(readFile("week1.pdf"), "last week's sheets");
    EXPECT_EQ(readFile("SUMCRFT1.DAT"), kFormat);
    for (const std::string& name : files())
        EXPECT_EQ(name.find("scratch"), std::string::npos) << name << " was left behind";
}

}  // namespace
