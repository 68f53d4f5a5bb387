#include "data/readings/Kana.h"

namespace quillet {

QString toHiragana(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= u'ァ' && u <= u'ヶ') || u == u'ヽ' || u == u'ヾ')
      out.append(QChar(char16_t(u - (u'ァ' - u'ぁ'))));
    else
      out.append(c);
  }
  return out;
}

bool isKana(char32_t c) { return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー'; }

}  // namespace quillet
