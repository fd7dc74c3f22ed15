// The texts of the window's own items and windows (the menu table's items
// are in app/menu.cpp, the emulator's messages in app/texts.h).
#pragma once

constexpr const char* kTextZoomMenu = "&Zoom";
constexpr const char* kTextZoomIn = "&Agrandir";
constexpr const char* kTextZoomOut = "&Réduire";
constexpr const char* kTextZoomFit = "&Ajuster à l'écran";
constexpr const char* kTextHelpTitle = "Aide de l'émulateur";
