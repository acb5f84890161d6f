#include "model/problems_on_page.h"

#include <algorithm>

namespace sumcraft {

namespace {

// Room for a full page of 120 problems at under half full.
constexpr int kFirstSlotBits = 8;

// A number as it stands on the page, in 16 bits.
std::uint64_t bitsOf(int number) {
    return static_cast<std::uint16_t>(number);
}

}  // namespace

ProblemsOnPage::ProblemsOnPage(bool withMiddle)
    : withMiddle_(withMiddle),
      slots_(std::size_t{1} << kFirstSlotBits),
      slotBits_(kFirstSlotBits) {}

void ProblemsOnPage::clear() {
    std::fill(slots_.begin(), slots_.end(), 0);
    count_ = 0;
}

std::uint64_t ProblemsOnPage::keyOf(int top, int middle, int bottom) const {
    // One more than the numbers' bits, so that no problem's key is a free slot.
    return (bitsOf(top) << 32 | (withMiddle_ ? bitsOf(middle) : 0) << 16 | bitsOf(bottom)) + 1;
}

// The slot where the key is or would go: from its hash on to the first free one or the key.
std::size_t ProblemsOnPage::slotOf(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    auto slot = static_cast<std::size_t>((key * 0x9e3779b97f4a7c15u) >> (64 - slotBits_));
    while (slots_[slot] != 0 && slots_[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

void ProblemsOnPage::add(int top, int middle, int bottom) {
    const std::uint64_t key = keyOf(top, middle, bottom);
    std::size_t slot = slotOf(key);
    if (slots_[slot] == key)
        return;
    if (2 * (count_ + 1) > slots_.size()) {
        // Kept under half full, so that a search ends soon.
        std::vector<std::uint64_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        ++slotBits_;
        for (const std::uint64_t kept : old)
            if (kept != 0)
                slots_[slotOf(kept)] = kept;
        slot = slotOf(key);
    }
    slots_[slot] = key;
    ++count_;
}

bool ProblemsOnPage::contains(int top, int middle, int bottom) const {
    return slots_[slotOf(keyOf(top, middle, bottom))] != 0;
}

}  // namespace sumcraft
