#include "data/GradeTable.h"

#include <QRegularExpression>

#include <unicode/uchar.h>

#include <array>
#include <unordered_map>

namespace quillet {
namespace {

// The allotment as the ministry lists it, grade by grade, each grade in the
// order of its readings. Kept as text so that a reader can check it against
// the printed table line by line.
constexpr std::array<const char16_t*, kLastGrade> kGrades = {
    // Grade 1: 80 kanji.
    u"一右雨円王音下火花貝学気九休玉金空月犬見五口校左三山子四糸字耳七車手十出女小上森"
    u"人水正生青夕石赤千川先早草足村大男竹中虫町天田土二日入年白八百文木本名目立力林六",
    // Grade 2: 160 kanji.
    u"引羽雲園遠何科夏家歌画回会海絵外角楽活間丸岩顔汽記帰弓牛魚京強教近兄形計元言原戸"
    u"古午後語工公広交光考行高黄合谷国黒今才細作算止市矢姉思紙寺自時室社弱首秋週春書少"
    u"場色食心新親図数西声星晴切雪船線前組走多太体台地池知茶昼長鳥朝直通弟店点電刀冬当"
    u"東答頭同道読内南肉馬売買麦半番父風分聞米歩母方北毎妹万明鳴毛門夜野友用曜来里理話",
    // Grade 3: 200 kanji.
    u"悪安暗医委意育員院飲運泳駅央横屋温化荷界開階寒感漢館岸起期客究急級宮球去橋業曲局"
    u"銀区苦具君係軽血決研県庫湖向幸港号根祭皿仕死使始指歯詩次事持式実写者主守取酒受州"
    u"拾終習集住重宿所暑助昭消商章勝乗植申身神真深進世整昔全相送想息速族他打対待代第題"
    u"炭短談着注柱丁帳調追定庭笛鉄転都度投豆島湯登等動童農波配倍箱畑発反坂板皮悲美鼻筆"
    u"氷表秒病品負部服福物平返勉放味命面問役薬由油有遊予羊洋葉陽様落流旅両緑礼列練路和",
    // Grade 4: 202 kanji.
    u"愛案以衣位茨印英栄媛塩岡億加果貨課芽賀改械害街各覚潟完官管関観願岐希季旗器機議求"
    u"泣給挙漁共協鏡競極熊訓軍郡群径景芸欠結建健験固功好香候康佐差菜最埼材崎昨札刷察参"
    u"産散残氏司試児治滋辞鹿失借種周祝順初松笑唱焼照城縄臣信井成省清静席積折節説浅戦選"
    u"然争倉巣束側続卒孫帯隊達単置仲沖兆低底的典伝徒努灯働特徳栃奈梨熱念敗梅博阪飯飛必"
    u"票標不夫付府阜富副兵別辺変便包法望牧末満未民無約勇要養浴利陸良料量輪類令冷例連老"
    u"労録",
    // Grade 5: 193 kanji.
    u"圧囲移因永営衛易益液演応往桜可仮価河過快解格確額刊幹慣眼紀基寄規喜技義逆久旧救居"
    u"許境均禁句型経潔件険検限現減故個護効厚耕航鉱構興講告混査再災妻採際在財罪殺雑酸賛"
    u"士支史志枝師資飼示似識質舎謝授修述術準序招証象賞条状常情織職制性政勢精製税責績接"
    u"設絶祖素総造像増則測属率損貸態団断築貯張停提程適統堂銅導得毒独任燃能破犯判版比肥"
    u"非費備評貧布婦武復複仏粉編弁保墓報豊防貿暴脈務夢迷綿輸余容略留領歴",
    // Grade 6: 191 kanji.
    u"胃異遺域宇映延沿恩我灰拡革閣割株干巻看簡危机揮貴疑吸供胸郷勤筋系敬警劇激穴券絹権"
    u"憲源厳己呼誤后孝皇紅降鋼刻穀骨困砂座済裁策冊蚕至私姿視詞誌磁射捨尺若樹収宗就衆従"
    u"縦縮熟純処署諸除承将傷障蒸針仁垂推寸盛聖誠舌宣専泉洗染銭善奏窓創装層操蔵臓存尊退"
    u"宅担探誕段暖値宙忠著庁頂腸潮賃痛敵展討党糖届難乳認納脳派拝背肺俳班晩否批秘俵腹奮"
    u"並陛閉片補暮宝訪亡忘棒枚幕密盟模訳郵優預幼欲翌乱卵覧裏律臨朗論",};

constexpr GradeMove kMoves2020[] = {
    // Added, for the prefecture names (茨城, 愛媛, 岡山, 新潟, …).
    {U'茨', 0, 4}, {U'媛', 0, 4}, {U'岡', 0, 4}, {U'潟', 0, 4}, {U'岐', 0, 4},
    {U'熊', 0, 4}, {U'香', 0, 4}, {U'佐', 0, 4}, {U'埼', 0, 4}, {U'崎', 0, 4},
    {U'滋', 0, 4}, {U'鹿', 0, 4}, {U'縄', 0, 4}, {U'井', 0, 4}, {U'沖', 0, 4},
    {U'栃', 0, 4}, {U'奈', 0, 4}, {U'梨', 0, 4}, {U'阪', 0, 4}, {U'阜', 0, 4},
    // Also prefecture names, brought down into grade 4.
    {U'賀', 5, 4}, {U'群', 5, 4}, {U'徒', 5, 4}, {U'富', 5, 4}, {U'城', 6, 4},
    // Moved up out of grade 4 to make room.
    {U'囲', 4, 5}, {U'紀', 4, 5}, {U'喜', 4, 5}, {U'救', 4, 5}, {U'型', 4, 5},
    {U'航', 4, 5}, {U'告', 4, 5}, {U'殺', 4, 5}, {U'士', 4, 5}, {U'史', 4, 5},
    {U'象', 4, 5}, {U'賞', 4, 5}, {U'貯', 4, 5}, {U'停', 4, 5}, {U'堂', 4, 5},
    {U'得', 4, 5}, {U'毒', 4, 5}, {U'費', 4, 5}, {U'粉', 4, 5}, {U'脈', 4, 5},
    {U'歴', 4, 5}, {U'胃', 4, 6}, {U'腸', 4, 6},
    // And out of grade 5 into grade 6.
    {U'恩', 5, 6}, {U'券', 5, 6}, {U'承', 5, 6}, {U'舌', 5, 6}, {U'銭', 5, 6},
    {U'退', 5, 6}, {U'敵', 5, 6}, {U'俵', 5, 6}, {U'預', 5, 6},
};

const std::unordered_map<char32_t, int>& gradeByKanji() {
  static const std::unordered_map<char32_t, int> table = [] {
    std::unordered_map<char32_t, int> byKanji;
    for (int grade = kFirstGrade; grade <= kLastGrade; ++grade)
      for (const char16_t* c = kGrades[grade - 1]; *c; ++c) byKanji.emplace(char32_t(*c), grade);
    return byKanji;
  }();
  return table;
}

}  // namespace

std::optional<int> gradeOf(char32_t c) {
  const auto& table = gradeByKanji();
  const auto found = table.find(c);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// 〆 and 〇 count as ideographs to Unicode but are marks a pupil reads
// without learning them.
bool isKanji(char32_t c) {
  return u_hasBinaryProperty(UChar32(c), UCHAR_IDEOGRAPHIC) && c != U'〆' && c != U'〇';
}

bool isUnlearned(char32_t c, int grade) {
  if (grade < kFirstGrade || !isKanji(c)) return false;
  return gradeOf(c).value_or(kBeyondTheTable) > grade;
}

QString kanjiOfGrade(int grade) {
  if (grade < kFirstGrade || grade > kLastGrade) return {};
  return QString::fromUtf16(kGrades[grade - 1]);
}

const GradeMove* gradeMoves2020(int* count) {
  *count = int(std::size(kMoves2020));
  return kMoves2020;
}

int gradeFromHeader(const QStringList& firstLines) {
  static const QRegularExpression gradeInText(QStringLiteral("([1-6１-６一二三四五六])年"));
  static const QString digits = QStringLiteral("123456１２３４５６一二三四五六");
  for (const QString& line : firstLines) {
    const QRegularExpressionMatch match = gradeInText.match(line);
    if (match.hasMatch()) return int(digits.indexOf(match.capturedView(1))) % kLastGrade + 1;
  }
  return 0;
}

}  // namespace quillet
