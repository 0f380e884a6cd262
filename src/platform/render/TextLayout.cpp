/*
 * Splits text at newlines, then fills lines greedily with words. Wrap passes the paragraphs in
 * order to WrapParagraph, which appends at least one line for each, so blank lines survive and
 * empty text gives one empty line.
 */
#include "platform/render/TextLayout.h"

namespace {
void WrapParagraph(std::string_view paragraph, float maxWidth, const TextLayout::Measure& measure,
                   std::vector<TextLayout::Line>& out) {
    if (maxWidth <= 0 || paragraph.empty()) {
        out.push_back({std::string(paragraph), measure(paragraph)});
        return;
    }
    std::string line;
    float lineWidth = 0;
    std::size_t at = 0;
    while (at < paragraph.size()) {
        // One word with the spaces in front of it.
        std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        // Only spaces are left: they are dropped from the end of the line.
        if (wordStart == std::string_view::npos) break;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        std::string candidate = line;
        candidate.append(paragraph.substr(at, wordEnd - at));
        float candidateWidth = measure(candidate);
        // A word too wide for an empty line is placed anyway, unbroken. With one unit per
        // character and maxWidth 5, "ab cd ef" gives "ab cd" (5 still fits) and "ef".
        if (!line.empty() && candidateWidth > maxWidth) {
            out.push_back({line, lineWidth});
            // Starts at the word itself, so the spaces at the break vanish.
            line = std::string(paragraph.substr(wordStart, wordEnd - wordStart));
            lineWidth = measure(line);
        } else {
            line = std::move(candidate);
            lineWidth = candidateWidth;
        }
        at = wordEnd;
    }
    out.push_back({line, lineWidth});
}
}  // namespace

std::vector<TextLayout::Line> TextLayout::Wrap(std::string_view text, float maxWidth,
                                               const Measure& measure) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        WrapParagraph(paragraph, maxWidth, measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}
