#pragma once

#include <span>
#include <string_view>

namespace sumcraft {

// The browser's pages (src/web/pages: plain HTML, CSS and a little JavaScript), carried in the
// program itself: a build step writes them into a source file as they are.
struct EmbeddedPage {
    std::string_view path;  // where it is served: "/formats.html"
    std::string_view contentType;
    std::string_view body;
};

// Every page, in the order of their file names.
std::span<const EmbeddedPage> embeddedPages();

}  // namespace sumcraft
