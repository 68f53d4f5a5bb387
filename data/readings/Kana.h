#pragma once
// Kana conversions that readings need: the dictionaries write on-readings in
// katakana, ruby is written in hiragana.

#include <QString>

namespace quillet {

// Katakana (ァ–ヶ, and ヽ ヾ) turned into hiragana; everything else as it is.
QString toHiragana(QStringView text);

// Whether c is a kana letter or the prolonged sound mark ー.
bool isKana(char32_t c);

}  // namespace quillet
