/*
 * Runs poppler's command-line tools on a PDF and turns their text, or the image file they write,
 * into values a test can compare. The readers start a process of their own through runCommand, and
 * those for a single page pass its number as both first and last page. pdfInfo and pdfWords depend
 * on the tools' exact wording; where a pattern finds nothing, the field keeps its default or the
 * word is left out.
 */
#include "support/poppler.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "support/run_command.h"

namespace {

std::string pageArgument(int page) {
    return std::to_string(page);
}

// The text of an element of pdftotext's XHTML, with its entities resolved.
std::string unescape(const std::string& text) {
    // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and resolving "&amp;" first
    // would turn it into "<".
    static const std::pair<std::string, std::string> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string plain = text;
    for (const auto& [entity, character] : kEntities) {
        for (std::size_t at = plain.find(entity); at != std::string::npos;
             at = plain.find(entity, at + character.size()))
            plain.replace(at, entity.size(), character);
    }
    return plain;
}

}  // namespace

PdfInfo pdfInfo(const std::filesystem::path& pdf) {
    PdfInfo info;
    const CommandRun run = runCommand({"pdfinfo", pdf.string()});
    if (run.status != 0)
        return info;
    std::smatch match;
    if (std::regex_search(run.output, match, std::regex(R"(Pages:\s+(\d+))")))
        info.pages = std::stoi(match[1]);
    if (std::regex_search(run.output, match,
                          std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)"))) {
        info.width = std::stod(match[1]);
        info.height = std::stod(match[2]);
    }
    if (std::regex_search(run.output, match, std::regex(R"(Title:\s+([^\n]*))")))
        info.title = match[1];
    return info;
}

std::string pdfFonts(const std::filesystem::path& pdf) {
    return runCommand({"pdffonts", pdf.string()}).output;
}

std::string pdfLayoutText(const std::filesystem::path& pdf, int page) {
    return runCommand({"pdftotext", "-layout", "-f", pageArgument(page), "-l", pageArgument(page),
                       pdf.string(), "-"})
        .output;
}

std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf, int page) {
    // The result needs a name because the matches below point into its output.
    const CommandRun run = runCommand({"pdftotext", "-bbox", "-f", pageArgument(page), "-l",
                                       pageArgument(page), pdf.string(), "-"});
    std::vector<PdfWord> words;
    const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back(
            {unescape(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

GrayImage pdfPageImage(const std::filesystem::path& pdf, int page, int dpi) {
    GrayImage image;
    // pdftoppm adds ".pgm" to this stem itself, and -singlefile keeps the page number out of the
    // name. The image lands beside the PDF, and a later call for the same PDF overwrites it.
    const std::filesystem::path stem = pdf.parent_path() / (pdf.stem().string() + "-page");
    const CommandRun run =
        runCommand({"pdftoppm", "-gray", "-r", std::to_string(dpi), "-f", pageArgument(page), "-l",
                    pageArgument(page), "-singlefile", pdf.string(), stem.string()});
    std::ifstream in(stem.string() + ".pgm", std::ios::binary);
    // The status counts as well as the file, which may be left from an earlier call.
    if (run.status != 0 || !in)
        return image;
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.width >> image.height >> maxValue;
    // Taken with get and not with >>, which would also skip first pixels whose value is that of a
    // blank.
    in.get();  // the one blank before the pixels
    if (magic != "P5" || maxValue != 255)
        return {};
    image.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // GrayImage::at trusts width and height when it indexes, so a truncated file must give an
    // empty image, which also drops the sizes already read.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        return {};
    return image;
}
