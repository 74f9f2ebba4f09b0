// This station's stock: what buildings and men cost, whether the stock
// affords a cost and its paying, and the stock a new game starts with.
#pragma once
#include <cstdint>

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

constexpr int32_t kRoomPerHut = 7;  // men that one finished hut makes room for

// A new game's stock: its two men, the stock given and room for the huts
// made so far.
void SetStartingStock(TFormMain& form, const TStartingStock& stock);
