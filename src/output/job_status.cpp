/*
 * Judges a print job from its state, reason keywords, page count and printer message, and words
 * the outcome for the user. One table serves both: progressOf reads its refusal flags through
 * findReason, failureReasonOf its wording through readableReason. Everything here works on the
 * report alone and keeps no state between calls.
 */
#include "output/job_status.h"

#include <algorithm>
#include <array>

namespace sumcraft {

namespace {

struct ReasonWords {
    std::string_view keyword;
    std::string_view words;  // empty: nothing the user needs to read
    bool refuses;            // the job will not print
};

// Routine keywords are listed with empty words on purpose: a keyword missing here is shown with
// its hyphens blanked, so "job-queued" would otherwise reach the user as "job queued".
constexpr std::array kReasons{
    ReasonWords{"document-format-error", "the printer cannot read the document", true},
    ReasonWords{"document-unprintable-error", "the document cannot be printed", true},
    ReasonWords{"document-access-error", "the document cannot be reached", true},
    ReasonWords{"job-completed-with-errors", "completed with errors", true},
    ReasonWords{"printer-stopped", "queue stopped", true},
    ReasonWords{"job-canceled-by-user", "canceled by a user", false},
    ReasonWords{"job-canceled-by-operator", "canceled by the operator", false},
    ReasonWords{"job-canceled-at-device", "canceled at the printer", false},
    ReasonWords{"aborted-by-system", "aborted by the print service", false},
    ReasonWords{"job-hold-until-specified", "held", false},
    ReasonWords{"cups-held-for-authentication", "waiting for a password", false},
    ReasonWords{"paused", "paused", false},
    ReasonWords{"none", "", false},
    ReasonWords{"processing-to-stop-point", "", false},
    ReasonWords{"job-printing", "", false},
    ReasonWords{"job-incoming", "", false},
    ReasonWords{"job-queued", "", false},
    ReasonWords{"job-data-insufficient", "", false},
    ReasonWords{"job-completed-successfully", "", false},
    ReasonWords{"job-completed-with-warnings", "", false},
    ReasonWords{"queued-in-device", "", false},
};

const ReasonWords* findReason(std::string_view keyword) {
    for (const ReasonWords& reason : kReasons)
        if (reason.keyword == keyword)
            return &reason;
    return nullptr;
}

// One refusing keyword is enough, whatever else is listed; a keyword unknown to the table never
// refuses.
bool refusedByAReason(const JobReport& job) {
    return std::any_of(job.reasons.begin(), job.reasons.end(), [](const std::string& keyword) {
        const ReasonWords* reason = findReason(keyword);
        return reason != nullptr && reason->refuses;
    });
}

// All three conditions count: a completed job with 0 impressions but no message is still taken as
// printed, since a printer may simply not count its pages.
bool completedWithoutPrinting(const JobReport& job) {
    return job.state == JobState::Completed && job.impressions == 0 && !job.printerMessage.empty();
}

std::string_view headOf(JobState state) {
    switch (state) {
        case JobState::Canceled:
            return "job canceled";
        case JobState::Aborted:
            return "job aborted";
        case JobState::Stopped:
            return "job stopped";
        case JobState::Completed:
            // progressOf fails a completed job only for a refusing reason or for an empty result
            // with a message, hence these words.
            return "document refused";
        default:
            // Reached by a pending, held or processing job that a reason such as "printer-stopped"
            // has already failed.
            return "job not printed";
    }
}

}  // namespace

std::string readableReason(std::string_view keyword) {
    if (const ReasonWords* reason = findReason(keyword))
        return std::string(reason->words);
    std::string words(keyword);
    std::replace(words.begin(), words.end(), '-', ' ');
    return words;
}

JobProgress progressOf(const JobReport& job) {
    switch (job.state) {
        case JobState::Canceled:
        case JobState::Aborted:
        case JobState::Stopped:
            return JobProgress::Failed;
        case JobState::Completed:
            return refusedByAReason(job) || completedWithoutPrinting(job) ? JobProgress::Failed
                                                                          : JobProgress::Taken;
        default:
            return refusedByAReason(job) ? JobProgress::Failed : JobProgress::Waiting;
    }
}

// A stopped job with the reasons "printer-stopped" and "job-printing" and the message "Tray empty"
// gives "job stopped (queue stopped): Tray empty". The second reason has no words, so it is
// skipped and leaves no stray comma; without any words the brackets go too.
std::string failureReasonOf(const JobReport& job) {
    std::string text(headOf(job.state));
    std::string reasons;
    for (const std::string& keyword : job.reasons) {
        const std::string words = readableReason(keyword);
        if (!words.empty())
            reasons += (reasons.empty() ? "" : ", ") + words;
    }
    if (!reasons.empty())
        text += " (" + reasons + ")";
    if (!job.printerMessage.empty())
        text += ": " + job.printerMessage;
    return text;
}

}  // namespace sumcraft
