// This station's stock: what buildings and men cost, whether the stock
// affords a cost, its paying and giving back, and the stock a new game
// starts with.
#pragma once
#include <cstdint>
#include <limits>

class TFormMain;
struct TStartingStock;

// The gold, lumber and food that making something takes.
struct TCost {
  int32_t Gold, Lumber, Food;
};

// What a kind costs: a building at its site, a man when his training starts;
// nothing for the kinds nobody makes.
TCost CostOf(uint8_t kind);
// Whether each stock holds at least its part of the cost.
bool Affords(const TFormMain& form, const TCost& cost);
// Takes the cost from the stock; gold may go below 0.
void Charge(TFormMain& form, const TCost& cost);
// Returns a cost taken for something that could not be made.
void GiveBack(TFormMain& form, const TCost& cost);

// Adds a non-negative amount to a stock, stopping at the largest value.
inline void AddSaturated(int32_t& stock, int32_t amount) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  stock = stock > kMax - amount ? kMax : stock + amount;
}

// What the status line says when something cannot be made (UTF-8; shown
// through Thai()): its kind's list holds all it can; a building cannot stand
// or be started on the site; no cell around a building is free for the man
// it trained.
inline constexpr char kListFullText[] = "สร้างเพิ่มไม่ได้แล้ว";
inline constexpr char kCannotBuildHereText[] = "ไม่สามารถสร้างสิ่งก่อสร้างตรงนี้ได้";
inline constexpr char kNoRoomBesideText[] = "ไม่มีที่ว่างรอบสิ่งก่อสร้าง";

constexpr int32_t kRoomPerHut = 7;  // men that one finished hut makes room for

// A sale at a lumber house: the lumber it takes, and the gold or the food it gives.
constexpr int32_t kLumberPerSale = 30;
constexpr int32_t kGoldPerSale = 10, kFoodPerSale = 15;

// A single-player game is won with this many men on the map, room for as
// many, and at least this stock.
constexpr int32_t kWinUnits = 200;
constexpr TCost kWinStock{1000, 2000, 1000};

// A new game's stock: its two men, the stock given and room for the huts
// made so far.
void SetStartingStock(TFormMain& form, const TStartingStock& stock);
