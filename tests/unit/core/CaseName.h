#pragma once
#include <string>

// A number as a parameterized-test name part: 0.05 -> "0_05", 2.0 -> "2".
inline std::string NumberForName(double v) {
    std::string t = std::to_string(v);
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    for (char& ch : t)
        if (ch == '.') ch = '_';
    return t;
}
