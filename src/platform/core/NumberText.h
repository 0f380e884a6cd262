#pragma once
#include <optional>
#include <string>
#include <string_view>

// Decimal numbers as text, read and written alike on every target: the browser build's C++
// library has no floating-point from_chars/to_chars, so it has its own NumberText.cpp.

// The whole of `text` as a finite number in from_chars' general format ("2", "-0.5", "1e3"; no
// leading blank, plus sign or hex); nothing otherwise.
std::optional<double> ParseFiniteNumber(std::string_view text);

// The shortest text that reads back as the same float: "50", "49.9998".
std::string ShortestText(float value);
