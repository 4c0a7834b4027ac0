#pragma once

// Arabic for a left-to-right text layout. The layout draws every text left to right and never reorders it, so an
// Arabic text is prepared once, before it is shown: each letter takes its contextual form (isolated, initial, medial
// or final, as the presentation forms of Unicode) and the line is put in visual order, so that drawn left to right
// it reads right to left. Latin words and numbers inside it keep their own order; brackets are mirrored.

#include <string>
#include <string_view>

namespace lk::text {

/// One logical line of Arabic as it is drawn left to right: shaped, in visual order, with its vowel marks
/// (tashkeel) left out and its digits kept Western. A line with no right-to-left letter comes back unchanged.
/// Warning: the result is for showing only; feeding it back in shapes and reverses it a second time.
std::string shapeArabicLine(std::string_view logicalLine);

/// `shapeArabicLine` for each line of a text split at line feeds; the lines keep their order and a carriage return
/// before a line feed stays where it is.
std::string shapeArabicText(std::string_view logicalText);

}  // namespace lk::text
