#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sumcraft {

// A printout's text taken apart into its printed lines, as a PDF shows them: each line's bytes
// without its CR LF. Text may arrive in any pieces; a last line without CR LF still counts.
class PrintoutLines {
  public:
    // Adds text bytes to the printout.
    void add(std::string_view text);
    // Forgets every line, for a new printout.
    void clear();
    // The printed lines so far, the unfinished last one included.
    std::vector<std::string> lines() const;

  private:
    std::vector<std::string> finished_;
    std::string current_;
    bool pendingReturn_ = false;  // the last piece ended in a CR whose LF may come next
};

}  // namespace sumcraft
