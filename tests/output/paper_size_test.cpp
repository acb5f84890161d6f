#include "output/paper_size.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace sumcraft {

namespace {

TEST(PaperSize, A4AndLetterAreExact) {
    EXPECT_DOUBLE_EQ(a4Paper().width, 210 / 25.4 * 72);
    EXPECT_DOUBLE_EQ(a4Paper().height, 297 / 25.4 * 72);
    EXPECT_EQ(letterPaper().width, 612);
    EXPECT_EQ(letterPaper().height, 792);
}

// libpaper reads the PAPERSIZE variable before /etc/papersize; A4 and Letter come out exact,
// other papers at libpaper's size, and a name it does not know falls back to A4.
TEST(PaperSize, TheSystemPaperIsLibpapersChoice) {
    struct Case {
        const char* papersize;
        const char* name;
        double width, height;
    };
    const Case cases[] = {
        {"letter", "letter", 612, 792},
        {"A4", "a4", a4Paper().width, a4Paper().height},
        {"a5", "a5", 148 / 25.4 * 72, 210 / 25.4 * 72},
        {"no such paper", "a4", a4Paper().width, a4Paper().height},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment;
        environment.set("PAPERSIZE", c.papersize);
        const PaperSize paper = systemPaper();
        EXPECT_EQ(paper.name, c.name) << c.papersize;
        EXPECT_NEAR(paper.width, c.width, 1e-5) << c.papersize;
        EXPECT_NEAR(paper.height, c.height, 1e-5) << c.papersize;
    }
}

TEST(PaperSize, ThePaperSizeFileNamesTheSystemPaper) {
    TempFolder folder;
    folder.writeFile("papersize", "letter\n");
    ScopedEnvironment environment;
    environment.unset("PAPERSIZE");
    environment.set("PAPERCONF", (folder.path() / "papersize").string());
    EXPECT_EQ(systemPaper().name, "letter");
    EXPECT_EQ(paperFor(PaperSetting::SystemDefault).name, "letter");
    // A paper the user named wins over the system's.
    EXPECT_EQ(paperFor(PaperSetting::A4).name, "a4");
    folder.writeFile("papersize", "a4\n");
    EXPECT_EQ(paperFor(PaperSetting::Letter).name, "letter");
}

}  // namespace

}  // namespace sumcraft
