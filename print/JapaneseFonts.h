#pragma once
// Whether this machine can print Japanese at all. Without a Japanese font
// every sheet would come out as frames with no text; the job refuses
// instead and says what to install.
//
// A font sets Japanese text when it covers the kana and the 1,026 kanji of
// the grade table, whatever languages fontconfig claims for it (Klee One
// covers them and is not counted as Japanese by fontconfig), and is neither
// a symbol font nor a stroke-order font: the stroke-order font covers them
// too, but draws every kanji with numbered strokes, for the models only.

#include <QString>

#include <string>

namespace quillet {

// The stroke-order font (Debian's fonts-kanjistrokeorders).
inline constexpr char kStrokeOrderFamily[] = "KanjiStrokeOrders";

// The characters a font must have to set Japanese text: hiragana, katakana,
// the long vowel mark and the kanji of grades 1 to 6.
std::u32string japaneseTextCharacters();

// Whether a family draws something other than plain text (numbered strokes),
// so that no text is set in it whatever it covers.
bool isStrokeOrderFamily(const QString& family);

// Whether the fonts a font name resolves to (fallbacks included) draw kana
// and kanji.
bool canSetJapanese(const QString& fontName);

// 「日本語のフォントがありません…」, naming the Debian packages to install.
QString noJapaneseFontMessage();

}  // namespace quillet
