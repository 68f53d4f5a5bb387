#pragma once
// Whether this machine can print Japanese at all. Without a Japanese font
// every sheet would come out as frames with no text; the job refuses
// instead and says what to install.

#include <QString>

namespace quillet {

// Whether the fonts a font name resolves to (fallbacks included) draw kana
// and kanji.
bool canSetJapanese(const QString& fontName);

// 「日本語のフォントがありません…」, naming the Debian packages to install.
QString noJapaneseFontMessage();

}  // namespace quillet
