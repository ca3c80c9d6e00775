#pragma once
// The picture of an entry named by its stem: plain, highlighted, or entered (while the page it opened is on
// top, until the highlight moves).

#include <string>

enum class EntryForm { Plain, Highlighted, Entered };

// "resume" gives "resume_un.png", "resume_hv.png", "resume_sl.png".
std::string EntryTexture(const std::string& stem, EntryForm form);
