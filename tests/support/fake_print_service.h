#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output/print_service.h"

namespace sumcraft {

// A print service that keeps every job it is sent: its queues and what they take, its default
// queue (none, and no service answering, at first), and refusals for the next jobs.
class FakePrintService final : public PrintService {
  public:
    struct SentJob {
        std::string queue;
        std::string title;
        QueueFormat format = QueueFormat::Pdf;
        std::string document;
        PaperSize paper;
    };

    // Adds a queue that takes `format`.
    void addQueue(const std::string& queue, QueueFormat format) { queues_[queue] = format; }
    // Makes the service answer with `queue` as its default.
    void makeDefault(const std::string& queue) {
        // Field by field: GCC 12 takes the braced temporary's string for uninitialised.
        default_.outcome = ServiceOutcome{};
        default_.queue = queue;
    }
    // The next job is refused for the reason (one refusal per call, in order).
    void refuseNextJob(std::string reason) { refusals_.push_back(std::move(reason)); }

    DefaultQueueAnswer defaultQueue() override {
        ++questions;
        return default_;
    }
    QueueFormatAnswer queueFormat(std::string_view queue) override {
        ++questions;
        const auto found = queues_.find(std::string(queue));
        if (found == queues_.end())
            return {ServiceOutcome::notReady("queue " + std::string(queue) +
                                             ": The printer or class does not exist."),
                    QueueFormat::Pdf};
        return {{}, found->second};
    }
    ServiceOutcome print(const PrintJob& job) override {
        if (!refusals_.empty()) {
            std::string reason = std::move(refusals_.front());
            refusals_.pop_front();
            return ServiceOutcome::notReady(std::move(reason));
        }
        jobs.push_back({std::string(job.queue), std::string(job.title), job.format,
                        std::string(job.document), job.paper});
        return {};
    }

    std::vector<SentJob> jobs;
    int questions = 0;  // default-queue and queue-format questions asked

  private:
    std::map<std::string, QueueFormat> queues_;
    DefaultQueueAnswer default_{
        ServiceOutcome::notReady("no print service at localhost:631: Connection refused"), ""};
    std::deque<std::string> refusals_;
};

}  // namespace sumcraft
