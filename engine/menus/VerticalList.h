#pragma once
// The navigation of a page whose entries stand in a column: "start" enters the highlighted entry, else
// "up" or "down" moves the highlight one place, wrapping at both ends. One of the three per frame, in that
// order; each plays its sound.

struct ListStep {
    bool enter = false; // "start" was pressed: enter the entry at `index`
    int index = 0;      // the entry highlighted after this frame
};

// `count` entries, `index` highlighted now.
ListStep ReadVerticalList(int index, int count);
