#pragma once
// What the pages do to the game as a whole: go back to the title scene, end the program, and the functions
// through which the game library lets the pages change scenes by way of its loading screen.

#include <string>

using LoadingFunction = void (*)(std::string);

// Stops the title music and returns to the "MainMenu" scene (through the pause pages' loading function
// when one is installed).
void ChangeToMenu();
// Both end the program after the current frame.
void CloseTheGame();
void CloseGame();

// The function the title page starts scenes through; null loads them directly.
void SetLoadingFunction(LoadingFunction function);
// The same as SetLoadingFunction: the game library hands the title page its loading screen here.
void TitleScreenSetLoadingFunction(LoadingFunction function);
// The function through which "Main Menu" of the in-game pages returns to the title; null loads it directly.
void PauseScreenSetLoadingFunction(LoadingFunction function);

namespace MenuLoading {
// Loads the scene through the title page's function, or directly without one.
void FromTitle(const std::string& sceneName);
// The same with the pause pages' function.
void FromPause(const std::string& sceneName);
// Forgets both functions. For test fixtures only.
void ResetForTesting();
} // namespace MenuLoading
