// A colour of the face (workbench/art/face_colours.h) as a style sheet
// writes it, "#9da491".
#pragma once

#include <QString>

#include <cstdint>

inline QString Css(uint32_t rgb) { return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')); }
