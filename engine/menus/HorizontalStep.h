#pragma once
// The paging of the picture pages: "left" steps back, else "right" steps on, each with the switch sound.

// -1, +1, or 0 when neither was pressed in this frame.
int ReadHorizontalStep();
