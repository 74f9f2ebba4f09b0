/*
 * Prices come from a table searched by kind, and the stock is checked, charged and refunded as
 * three separate amounts. A new game resets population and its cap from the stock given and the
 * huts already listed.
 */
#include "world/Economy.h"
#include "shell/Talvodraw.h"

namespace {

constexpr int32_t kStartingPopulation = 2;

struct TPrice {
  uint8_t Kind;
  TCost Cost;
};

constexpr TPrice kPrices[] = {
    {okHut, {0, 100, 0}},
    {okLumberHouse, {0, 100, 0}},
    {okTrainHouse, {50, 150, 0}},
    {okWorker, {0, 0, 20}},
    {okSwordSoldier, {0, 0, 25}},
};

}  // namespace

TCost CostOf(uint8_t kind) {
  for (const TPrice& price : kPrices)
    if (price.Kind == kind) return price.Cost;
  // Kinds missing from the table cost nothing, so Affords holds for them.
  return TCost{0, 0, 0};
}

bool Affords(const TFormMain& form, const TCost& cost) {
  return form.Gold >= cost.Gold && form.Lumber >= cost.Lumber && form.Food >= cost.Food;
}

void Charge(TFormMain& form, const TCost& cost) {
  form.Gold -= cost.Gold;
  form.Lumber -= cost.Lumber;
  form.Food -= cost.Food;
}

void GiveBack(TFormMain& form, const TCost& cost) {
  AddSaturated(form.Gold, cost.Gold);
  AddSaturated(form.Lumber, cost.Lumber);
  AddSaturated(form.Food, cost.Food);
}

void SetStartingStock(TFormMain& form, const TStartingStock& stock) {
  form.Population = kStartingPopulation;
  form.Lumber = stock.Lumber;
  form.Gold = stock.Gold;
  form.Food = stock.Food;
  // Every listed hut counts here, whatever its state or owner: two huts give a cap of 14.
  form.PopulationCap = kRoomPerHut * form.Huts->Count();
}
