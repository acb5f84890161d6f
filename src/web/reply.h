#pragma once

#include <string>
#include <string_view>

#include "output/print_progress.h"
#include "web/json_fields.h"

namespace sumcraft {

// One answer of the browser's server: its status, and a JSON body, or a file to download.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::string fileName;  // not empty: the body is downloaded as this file
    // For a file: why its run is not in the journal, when it could not be written there. The
    // file still goes out, as every front end's printout does.
    std::string journalFailure;
};

// A JSON answer.
inline Reply jsonReply(const Json& body, int status = 200) {
    return {status, body.dump(), "application/json", {}, {}};
}

// A refusal or a failure in words: {"error": "..."} and whatever `more` adds.
inline Reply errorReply(int status, std::string_view message, Json more = Json::object()) {
    more["error"] = std::string(message);
    return jsonReply(more, status);
}

// The front end of a request's file and printer steps: nothing is shown and no step is tried
// again (the page asks the user), and the first failure is kept in words for the answer:
// "DISK IS FULL", with the reason where the step gave one.
class RequestFaults final : public PrintProgress {
  public:
    FaultAnswer answer(ErrorNumber number) override {
        keep(number, {});
        return FaultAnswer::Abandon;
    }
    FaultAnswer answerWithReason(ErrorNumber number, std::string_view reason) override {
        keep(number, reason);
        return FaultAnswer::Abandon;
    }
    void showDestination(Destination, int) override {}
    void showPage(int) override {}

    bool failed() const { return number_ != errors::kNone; }
    ErrorNumber number() const { return number_; }
    // The first failure in words; empty when none.
    const std::string& words() const { return words_; }

  private:
    void keep(ErrorNumber number, std::string_view reason) {
        if (failed())
            return;
        number_ = number;
        words_ =
            reason.empty() ? failureText(number) : failureText(number) + ": " + std::string(reason);
    }

    ErrorNumber number_ = errors::kNone;
    std::string words_;
};

}  // namespace sumcraft
