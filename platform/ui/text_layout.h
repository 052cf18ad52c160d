#pragma once
// How a word-wrapping multi-line edit control of the forms' font ("MS Sans
// Serif", 8 points, on a 96-dpi screen) breaks a text into lines, measured by
// that font's advance widths, for a layout that must match what such a
// control would hold without a window system to ask.
#include <string>
#include <string_view>
#include <vector>

namespace korva::ui {

// The text width of a control of that font and border: its width less the
// client edge (2 pixels a side) and the text area's 1 pixel a side; a bitmap
// font gets no further margin.
constexpr int MemoTextWidth(int control_width) { return control_width - 4 - 2; }

// Advance width in pixels of a character, by its CP1252 byte (a character the
// code page lacks is written as "?" and measured so).
int CharWidth(char32_t c);
// Width in pixels of a UTF-8 text on one line.
int TextWidth(std::string_view text);

// The control's lines: every line break of the text (CR LF, CR or LF) starts
// a new line; a line wider than `width` pixels breaks at its last blank that
// keeps it within the width (the blank ends the line and is not kept); a word
// wider than a whole line breaks after the most characters that fit, at
// least one.
std::vector<std::string> WrapLines(std::string_view text, int width);

}  // namespace korva::ui
