#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A PDF read back with poppler's command-line tools (poppler-utils), as a reader would see it.

// What pdfinfo reports.
struct PdfInfo {
    int pages = 0;
    double width = 0;  // points, of the first page
    double height = 0;
    std::string title;
};

// One word of a page's text layer and its box, in points from the top left corner.
struct PdfWord {
    std::string text;  // UTF-8
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// A page rendered in shades of grey, 0 black to 255 white.
struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    // The shade at a pixel; white outside the image.
    std::uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 255;
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// pdfinfo's page count, first page size and title; pages 0 when it cannot read the file.
PdfInfo pdfInfo(const std::filesystem::path& pdf);
// pdffonts's table of the fonts.
std::string pdfFonts(const std::filesystem::path& pdf);
// pdftotext -layout of one page (pages count from 1).
std::string pdfLayoutText(const std::filesystem::path& pdf, int page);
// The words of one page with their boxes (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf, int page);
// The blank-separated words of a text, as a page's text compares with pdftotext's layout,
// whose spacing is its own.
std::vector<std::string> wordsOf(const std::string& text);
// One page rendered by pdftoppm at the resolution, in dots per inch.
GrayImage pdfPageImage(const std::filesystem::path& pdf, int page, int dpi);
