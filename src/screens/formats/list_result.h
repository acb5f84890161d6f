#pragma once

namespace sumcraft {

// How an operation of the format menu ended, as the formats list takes it: Done rebuilds the
// list from page 1, Cancel shows it again as it was, Found shows the located format, NotFound
// says so on row 25.
enum class ListResult { Done, Cancel, Found, NotFound };

}  // namespace sumcraft
