/*
 * Checks how a print job's report is judged and worded. A table pairs job reports with the
 * expected progress and, for failed ones, the text shown to the user; one test runs progressOf and
 * failureReasonOf over it, another checks the wording of single reason keywords.
 */
#include "output/job_status.h"

#include <gtest/gtest.h>

namespace sumcraft {

namespace {

// The report holds the state, the reason keywords, the printer's message and a number that is
// above 0 in the rows that printed.
struct JobCase {
    const char* what;
    JobReport job;
    JobProgress progress;
    const char* reason;  // for a failed job
};

// State alone does not decide. Completed with message "Ready to print." and 3 is Taken, while
// Completed with a message and 0 is Failed. Pending waits, unless its keyword is
// "printer-stopped".
const JobCase kJobs[] = {
    {"a PDF printed",
     {JobState::Completed, {"processing-to-stop-point"}, "", 2},
     JobProgress::Taken,
     ""},
    {"raw bytes printed",
     {JobState::Completed, {"processing-to-stop-point"}, "", 1},
     JobProgress::Taken,
     ""},
    // How CUPS 2.4 ends a job whose driverless printer refused the document format.
    {"a refused document",
     {JobState::Completed, {"processing-to-stop-point"}, "Unable to add document to print job.", 0},
     JobProgress::Failed,
     "document refused: Unable to add document to print job."},
    {"a printer's last words on a printed job",
     {JobState::Completed, {"processing-to-stop-point"}, "Ready to print.", 3},
     JobProgress::Taken,
     ""},
    {"completed with errors",
     {JobState::Completed, {"job-completed-with-errors"}, "", 1},
     JobProgress::Failed,
     "document refused (completed with errors)"},
    {"still printing",
     {JobState::Processing, {"job-printing"}, "Connected to printer.", 0},
     JobProgress::Waiting,
     ""},
    {"waiting its turn", {JobState::Pending, {"none"}, "", 0}, JobProgress::Waiting, ""},
    {"held by the queue",
     {JobState::Held, {"job-hold-until-specified"}, "", 0},
     JobProgress::Waiting,
     ""},
    {"waiting on a stopped queue",
     {JobState::Pending, {"printer-stopped"}, "Out of paper", 0},
     JobProgress::Failed,
     "job not printed (queue stopped): Out of paper"},
    {"an unreadable document",
     {JobState::Processing, {"job-printing", "document-format-error"}, "", 0},
     JobProgress::Failed,
     "job not printed (the printer cannot read the document)"},
    {"aborted",
     {JobState::Aborted, {"aborted-by-system"}, "Filter failed", 0},
     JobProgress::Failed,
     "job aborted (aborted by the print service): Filter failed"},
    {"canceled",
     {JobState::Canceled, {"job-canceled-by-operator"}, "", 0},
     JobProgress::Failed,
     "job canceled (canceled by the operator)"},
    {"stopped",
     {JobState::Stopped, {"job-stopped-by-printer"}, "", 0},
     JobProgress::Failed,
     "job stopped (job stopped by printer)"},
};

// Expectations do not stop the loop, so one run reports all wrong rows, each by its label.
TEST(JobStatus, EachJobIsTakenWaitingOrFailedWithItsReason) {
    for (const JobCase& c : kJobs) {
        EXPECT_EQ(progressOf(c.job), c.progress) << c.what;
        if (c.progress == JobProgress::Failed) {
            EXPECT_EQ(failureReasonOf(c.job), c.reason) << c.what;
        }
    }
}

// Some keywords have a wording of their own; others have dashes turned into blanks. "none" gives
// an empty text, so it adds nothing to a message.
TEST(JobStatus, ReasonsReadAsWords) {
    EXPECT_EQ(readableReason("printer-stopped"), "queue stopped");
    EXPECT_EQ(readableReason("paused"), "paused");
    EXPECT_EQ(readableReason("none"), "");
    EXPECT_EQ(readableReason("media-empty-error"), "media empty error");
}

}  // namespace

}  // namespace sumcraft
