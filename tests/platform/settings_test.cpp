#include "platform/settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scoped_environment.h"

namespace {

TEST(Settings, ThePaperSettingNamesA4OrLetterInAnyCase) {
    EXPECT_EQ(paperSettingOf(""), PaperSetting::SystemDefault);
    EXPECT_EQ(paperSettingOf("a4"), PaperSetting::A4);
    EXPECT_EQ(paperSettingOf("A4"), PaperSetting::A4);
    EXPECT_EQ(paperSettingOf("letter"), PaperSetting::Letter);
    EXPECT_EQ(paperSettingOf("Letter"), PaperSetting::Letter);
    for (const char* other : {"a5", "legal", "a4 ", "lettre", "4"})
        EXPECT_EQ(paperSettingOf(other), std::nullopt) << other;
}

TEST(Settings, AnUnknownPaperIsRefusedWithOneLine) {
    ScopedEnvironment environment;
    environment.set("SUMCRAFT_PAPER", "a5");
    try {
        Settings::fromEnvironment();
        ADD_FAILURE() << "a5 was taken";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_STREQ(refusal.what(), "SUMCRAFT_PAPER=a5 is not a paper it knows: use a4 or letter");
    }
    environment.set("SUMCRAFT_PAPER", "LETTER");
    EXPECT_EQ(Settings::fromEnvironment().paper, PaperSetting::Letter);
    environment.unset("SUMCRAFT_PAPER");
    EXPECT_EQ(Settings::fromEnvironment().paper, PaperSetting::SystemDefault);
}

TEST(Settings, AQueueSettingWithoutANameIsRefusedWithOneLine) {
    ScopedEnvironment environment;
    environment.set("SUMCRAFT_PRINTER", "queue:");
    try {
        Settings::fromEnvironment();
        ADD_FAILURE() << "queue: was taken";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_STREQ(refusal.what(), "SUMCRAFT_PRINTER=queue: names no queue: use queue:NAME");
    }
    environment.set("SUMCRAFT_PRINTER", "queue:office");
    EXPECT_EQ(Settings::fromEnvironment().printer, "queue:office");
}

}  // namespace
