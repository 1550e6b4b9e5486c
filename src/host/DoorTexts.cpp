/*
 * Holds the words of the check, the quit question and the notices in thirteen languages and finds
 * them by the game's language number. of() and isoCode() share one rule: numbers 1 to 13 pick a
 * row of two parallel constant tables, and any other number gets English. fill() then puts a
 * number list or a folder name into the {} mark of a sentence, so each translation decides where
 * the value stands.
 */
#include "host/DoorTexts.h"

namespace {

// Chinese spells the numbers in the capital forms of cheques and banknotes: every grown-up reads
// them, a child learning to read does not yet.
const DoorTexts kTexts[13] = {
    {"家长专用", "请依次点击：{}", {"壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"}, "、", "要退出游戏吗？",
     "照片已保存到 {}", "照片没能保存", "没有找到邮件程序。照片在 {}。", "这台电脑无法打开它"},
    {"For grown-ups", "Tap the numbers: {}",
     {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"}, ", ", "Close the game?",
     "Photo saved in {}", "The photo could not be saved", "No mail program was found. The photo is in {}.",
     "This computer could not open it"},
    {"للكبار فقط", "اضغط على الأرقام: {}",
     {"واحد", "اثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"}, "، ", "هل تريد إغلاق اللعبة؟",
     "حُفظت الصورة في {}", "تعذّر حفظ الصورة", "لم يُعثر على برنامج بريد. الصورة في {}.", "تعذّر فتحه على هذا الحاسوب"},
    {"Para adultos", "Toque nos números: {}",
     {"um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"}, ", ", "Fechar o jogo?",
     "Foto guardada em {}", "Não foi possível guardar a foto",
     "Nenhum programa de e-mail encontrado. A foto está em {}.", "Este computador não conseguiu abrir isto"},
    {"Para adultos", "Toca los números: {}",
     {"uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"}, ", ", "¿Cerrar el juego?",
     "Foto guardada en {}", "No se pudo guardar la foto",
     "No se encontró ningún programa de correo. La foto está en {}.", "Este ordenador no pudo abrirlo"},
    {"Dành cho người lớn", "Chạm vào các số: {}",
     {"một", "hai", "ba", "bốn", "năm", "sáu", "bảy", "tám", "chín"}, ", ", "Đóng trò chơi?",
     "Đã lưu ảnh vào {}", "Không thể lưu ảnh", "Không tìm thấy chương trình thư. Ảnh ở trong {}.",
     "Máy tính này không mở được"},
    {"Untuk orang dewasa", "Ketuk angka: {}",
     {"satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan"}, ", ", "Tutup permainan?",
     "Foto disimpan di {}", "Foto tidak dapat disimpan", "Tidak ada program email. Foto ada di {}.",
     "Komputer ini tidak dapat membukanya"},
    {"Для взрослых", "Нажмите цифры: {}",
     {"один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять"}, ", ", "Закрыть игру?",
     "Фото сохранено в папке {}", "Не удалось сохранить фото", "Почтовая программа не найдена. Фото в папке {}.",
     "Этот компьютер не смог это открыть"},
    {"Pour les adultes", "Touchez les chiffres : {}",
     {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"}, ", ", "Fermer le jeu ?",
     "Photo enregistrée dans {}", "La photo n'a pas pu être enregistrée",
     "Aucun programme de messagerie trouvé. La photo est dans {}.", "Cet ordinateur n'a pas pu l'ouvrir"},
    {"보호자 전용", "숫자를 차례로 누르세요: {}", {"일", "이", "삼", "사", "오", "육", "칠", "팔", "구"}, ", ",
     "게임을 닫을까요?", "사진을 {}에 저장했습니다", "사진을 저장하지 못했습니다",
     "메일 프로그램이 없습니다. 사진은 {}에 있습니다.", "이 컴퓨터에서 열 수 없습니다"},
    {"保護者の方へ", "数字を順に押してください：{}", {"一", "二", "三", "四", "五", "六", "七", "八", "九"}, "、",
     "ゲームを終了しますか？", "写真を{}に保存しました", "写真を保存できませんでした",
     "メールソフトが見つかりません。写真は{}にあります。", "このコンピューターでは開けませんでした"},
    {"สำหรับผู้ใหญ่", "แตะตัวเลข: {}", {"หนึ่ง", "สอง", "สาม", "สี่", "ห้า", "หก", "เจ็ด", "แปด", "เก้า"}, " ",
     "ปิดเกมไหม", "บันทึกรูปไว้ใน {} แล้ว", "บันทึกรูปไม่ได้", "ไม่พบโปรแกรมอีเมล รูปอยู่ใน {}",
     "คอมพิวเตอร์เครื่องนี้เปิดไม่ได้"},
    {"Für Erwachsene", "Tippen Sie die Zahlen: {}",
     {"eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"}, ", ", "Spiel beenden?",
     "Foto gespeichert in {}", "Das Foto konnte nicht gespeichert werden",
     "Kein E-Mail-Programm gefunden. Das Foto liegt in {}.", "Dieser Computer konnte es nicht öffnen"},
};

// Row by row in the order of kTexts. The privacy page's file name is built from these codes, so a
// row added or moved in one table has to be added or moved in the other, or the words and the page
// would come in different languages.
const char* const kIso[13] = {"zh", "en", "ar", "pt", "es", "vi", "id", "ru", "fr", "ko", "ja", "th", "de"};

// Language numbers start at 1, so 0 and negative ones are unknown. The upper bound is the length
// of both tables and has to grow with them, since it is what keeps the index inside.
bool known(int language) { return language >= 1 && language <= 13; }

}  // namespace

// Number 1 reads row 0 (Chinese) and 9 reads row 8 (French), while 0 or 14 falls back to row 1
// (English). The reference points into a constant table, so callers may keep it.
const DoorTexts& DoorTexts::of(int language) { return kTexts[known(language) ? language - 1 : 1]; }

// Falls back just as of() does, so the language of the page matches that of the words.
const char* DoorTexts::isoCode(int language) { return kIso[known(language) ? language - 1 : 1]; }

// "Photo saved in {}" with "Pictures" gives "Photo saved in Pictures". Only the first mark is
// replaced and the value is not searched, so a folder whose own name holds {} is shown as it is.
std::string DoorTexts::fill(const std::string& text, const std::string& value) {
    std::string out = text;
    const auto at = out.find("{}");
    // A text without the mark comes back unchanged and the value is dropped.
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}
