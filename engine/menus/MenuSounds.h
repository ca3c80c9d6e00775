#pragma once
// The two sounds of every page: a move of the highlight, and an entry entered (or a page opened).

void PlayMenuSwitch();
void PlayMenuSelect();
