#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Breaks text into lines: at every '\n', and (when maxWidth > 0) between words so that no line
// is wider than maxWidth, as long as a single word fits. Widths come from measure, in any unit.
class TextLayout final {
public:
    TextLayout() = delete;

    struct Line {
        std::string text;
        float width = 0;
    };
    using Measure = std::function<float(std::string_view)>;

    static std::vector<Line> Wrap(std::string_view text, float maxWidth, const Measure& measure);
};
