#pragma once

#include <string>
#include <vector>

// The pieces of `text` between delimiters, in order. A carriage return directly before a line feed
// delimiter belongs to the line break. No piece follows a final delimiter; an empty text gives none; an
// empty piece between two delimiters is kept.
std::vector<std::string> split(const std::string& text, char delimiter);
