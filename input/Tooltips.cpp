// The tooltip of each command key: its name and, for the nine commands that
// can be run, what they cost (30 lumber for a sale, 20 food for a worker, 100
// lumber for a hut or a lumber house, 150 lumber and 50 gold for a train
// house, 25 food for a sword soldier). The texts are written in UTF-8 here
// and handed out as the game's Windows-874 bytes, spaces and all.
#include "input/Tooltips.h"
#include "platform/Text.h"

namespace {

struct TTooltip {
  const char* Key;
  const char* Line1;
  const char* Line2;  // null: a tooltip of one line
};

constexpr TTooltip kTooltips[] = {
    {"Sell_Lumber", "ขายไม้ได้ทอง     ", "30 หน่วย  "},
    {"Sell_Lumber_get_food", "ขายไม้ได้อาหาร     ", "30 หน่วย  "},
    {"Create_Normal_Man", " สร้างคนงาน    ", "   อาหาร  20"},
    {"Stop_Walk", " หยุดเดิน ", nullptr},
    {"Attack_Someone", " โจมตี ", nullptr},
    {"Create_Hut", " สร้างกระต๊อบ  ", "   ไม้ 100"},
    {"Create_LumberHouse", " สร้างโรงเก็บไม้   ", " ไม้ 100"},
    {"Create_StrongMagicHouse", " สร้างโรงขมังเวทย์ ", " ยังสร้างไม่ได้"},
    {"Create_GoldHouse", " สร้างโรงเก็บทอง ", "    ยังสร้างไม่ได้    "},
    {"Create_ProduceHouse", "     สร้างโรงผลิต  ", " ยังสร้างไม่ได้"},
    {"Create_TrainHouse", "     สร้างโรงฝึก   ", " ไม้ 150  ทอง 50"},
    {"Create_HorseHouse", " สร้างโรงเลี้ยงม้า ", " ยังสร้างไม่ได้ "},
    {"Create_FoodHouse", " สร้างโรงเก็บอาหาร ", " [ยังสร้างไม่ได้"},
    {"Train_Sward_Soldier", " ฝึกทหารพลดาบ ", " อาหาร 25"},
    {"Train_Shotgun_Soldier", " ฝึกทหารพลปืนยาว ", " [ทอง 10 อาหาร 20] "},
    {"Train_Artilleryman", " ฝึกทหารพลปืนใหญ่ ", " [ทอง 50 อาหาร 50] "},
    {"Train_Cavalryman", " ฝึกทหารพลม้า ", " [ทอง 50 อาหาร 50] "},
};

}  // namespace

void CommandTooltipLines(const std::string& key, TStringList& lines) {
  for (const TTooltip& t : kTooltips) {
    if (key != t.Key) continue;
    lines.Add(Thai(t.Line1));
    if (t.Line2) lines.Add(Thai(t.Line2));
    return;
  }
}
