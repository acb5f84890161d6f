#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/fault_handler.h"
#include "output/print_progress.h"

namespace sumcraft {

// A fault handler with no terminal: answers the failures from a script (Abandon once it runs
// out) and keeps the numbers it was asked about, and the reasons it was told. `beforeAnswer`
// runs at each failure, as the user would mend the fault before choosing to retry.
class ScriptedFaults : public FaultHandler {
  public:
    explicit ScriptedFaults(std::vector<FaultAnswer> answers = {},
                            std::function<void()> beforeAnswer = {})
        : answers_(std::move(answers)), beforeAnswer_(std::move(beforeAnswer)) {}

    FaultAnswer answer(ErrorNumber number) override {
        asked.push_back(number);
        if (beforeAnswer_)
            beforeAnswer_();
        return next_ < answers_.size() ? answers_[next_++] : FaultAnswer::Abandon;
    }
    FaultAnswer answerWithReason(ErrorNumber number, std::string_view reason) override {
        reasons.emplace_back(reason);
        return answer(number);
    }

    std::vector<ErrorNumber> asked;
    std::vector<std::string> reasons;

  private:
    std::vector<FaultAnswer> answers_;
    std::size_t next_ = 0;
    std::function<void()> beforeAnswer_;
};

// A front end with no terminal: keeps what the printout showed, in order ("printer 1" for the
// whole status of a destination, "page 2" for a page of a file, "fault 61"), and answers faults
// as ScriptedFaults does.
class RecordingProgress final : public PrintProgress {
  public:
    explicit RecordingProgress(std::vector<FaultAnswer> answers = {},
                               std::function<void()> beforeAnswer = {})
        : faults(std::move(answers), std::move(beforeAnswer)) {}

    void showDestination(Destination destination, int page) override {
        shown.push_back((destination == Destination::File ? "file " : "printer ") +
                        std::to_string(page));
    }
    void showPage(int page) override { shown.push_back("page " + std::to_string(page)); }
    FaultAnswer answer(ErrorNumber number) override {
        shown.push_back("fault " + std::to_string(number));
        return faults.answer(number);
    }

    std::vector<std::string> shown;
    ScriptedFaults faults;
};

}  // namespace sumcraft
