#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// What the print service reports about a job it was sent, and what the program makes of it.

// The IPP job states.
enum class JobState {
    Pending = 3,
    Held = 4,
    Processing = 5,
    Stopped = 6,
    Canceled = 7,
    Aborted = 8,
    Completed = 9
};

// A job as the scheduler describes it.
struct JobReport {
    JobState state = JobState::Pending;
    std::vector<std::string> reasons;  // job-state-reasons keywords
    std::string printerMessage;        // job-printer-state-message
    int impressions = 0;               // job-impressions-completed
};

// How far a job has come.
enum class JobProgress {
    Waiting,  // pending, held or processing: the queue may still take or refuse it
    Taken,    // completed cleanly
    Failed,   // refused, canceled, aborted or stopped
};

// Taken once the job completed cleanly. Failed when it was canceled, aborted or stopped, when a
// reason refuses it (an unreadable or unprintable document, a stopped queue), or when it
// completed having printed nothing and with an error message left: that is how CUPS 2.4
// reports a document its driverless printer refused. Waiting otherwise.
JobProgress progressOf(const JobReport& job);

// The words for a failed job: what became of it, its reasons and the printer's message, as in
// "document refused: Unable to add document to print job.".
std::string failureReasonOf(const JobReport& job);

// A job or printer reason keyword in words ("printer-stopped" is "queue stopped"); a keyword
// without words of its own is shown with blanks for its hyphens; reasons that say nothing to
// the user ("none", "job-printing", ...) give an empty text.
std::string readableReason(std::string_view keyword);

}  // namespace sumcraft
