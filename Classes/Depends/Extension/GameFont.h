#pragma once

// The game's one font, shared by every label the game draws with its own font.
inline constexpr const char* kGameFontPath = "fonts/Chewy.ttf";
