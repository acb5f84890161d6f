#pragma once

#include <cstdint>
#include <vector>

namespace sumcraft {

// The problems already on a page, as the check for a repeat compares them: the top, the bottom
// and, for a three-number addition, the middle. Found in one step however full the page is, for
// a page whose draws mostly repeat its problems checks thousands of them.
class ProblemsOnPage {
  public:
    explicit ProblemsOnPage(bool withMiddle);

    // Forgets every problem, for a new page.
    void clear();
    void add(int top, int middle, int bottom);
    bool contains(int top, int middle, int bottom) const;

  private:
    std::uint64_t keyOf(int top, int middle, int bottom) const;
    std::size_t slotOf(std::uint64_t key) const;

    bool withMiddle_;
    std::vector<std::uint64_t> slots_;  // open addressing; 0 is a free slot
    std::size_t count_ = 0;
    int slotBits_ = 0;
};

}  // namespace sumcraft
