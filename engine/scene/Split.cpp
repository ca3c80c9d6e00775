/*
 * Cuts a text into pieces in one pass from left to right.
 */
#include "engine/scene/Split.h"

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(delimiter, start);
        const bool delimited = end != std::string::npos;
        if (!delimited) {
            end = text.size();
        }
        std::size_t pieceEnd = end;
        // With '\n', "a\r\nb\r" gives "a" and "b\r": no line feed follows the last piece, so its
        // carriage return stays.
        if (delimited && delimiter == '\n' && pieceEnd > start && text[pieceEnd - 1] == '\r') {
            --pieceEnd;
        }
        pieces.push_back(text.substr(start, pieceEnd - start));
        start = end + 1;
    }
    return pieces;
}
