#pragma once

#include <string>
#include <string_view>

#include "platform/printer_device.h"

// A printer that keeps every byte it is sent and can be made to fail a number of writes.
class FakePrinter final : public PrinterDevice {
  public:
    // The next `count` writes fail with `number` (and send nothing).
    void failNextWrites(int count, ErrorNumber number) {
        failures_ = count;
        failure_ = number;
    }
    ErrorNumber write(std::string_view bytes) override {
        if (failures_ > 0) {
            --failures_;
            return failure_;
        }
        printed += bytes;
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
    ErrorNumber failure_ = errors::kNone;
};
