#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/printer_device.h"

namespace sumcraft {

// A printer that keeps every byte it is sent and can be made to fail a number of writes, or to
// take only part of one (a device's short write).
class FakePrinter final : public PrinterDevice {
  public:
    // The next `count` writes fail with `number` (and send nothing).
    void failNextWrites(int count, ErrorNumber number) {
        failures_ = count;
        failure_ = number;
    }
    // The writes with these numbers (counted from 1, the failed ones included) fail once each.
    void failWriteNumbers(std::set<int> numbers, ErrorNumber number) {
        failingWrites_ = std::move(numbers);
        failure_ = number;
    }
    // The first write longer than `bytes` takes only that many and fails once with `number`.
    void failPartWay(std::size_t bytes, ErrorNumber number) {
        partLimit_ = bytes;
        failure_ = number;
    }
    ErrorNumber write(std::string_view bytes, std::size_t& sent) override {
        sent = 0;
        if (failingWrites_.erase(++writes_) > 0)
            return failure_;
        if (failures_ > 0) {
            --failures_;
            return failure_;
        }
        if (partLimit_ && bytes.size() > *partLimit_) {
            sent = *std::exchange(partLimit_, std::nullopt);
            printed += bytes.substr(0, sent);
            return failure_;
        }
        printed += bytes;
        sent = bytes.size();
        return errors::kNone;
    }
    ErrorNumber endJob() override {
        ++jobsEnded;
        return errors::kNone;
    }

    std::string printed;
    int jobsEnded = 0;

  private:
    int failures_ = 0;
    int writes_ = 0;
    std::set<int> failingWrites_;
    std::optional<std::size_t> partLimit_;
    ErrorNumber failure_ = errors::kNone;
};

}  // namespace sumcraft
