// The command keys: the texts that a man's or a building's command slots
// hold, one for each button of the command panel. The panel compares these
// texts; input/Commands.cpp gives each its icon, its rule and its tooltip.
#pragma once

inline constexpr char kCmdSellLumber[] = "Sell_Lumber";
inline constexpr char kCmdSellLumberForFood[] = "Sell_Lumber_get_food";
inline constexpr char kCmdTrainWorker[] = "Create_Normal_Man";
inline constexpr char kCmdStopWalk[] = "Stop_Walk";
inline constexpr char kCmdAttack[] = "Attack_Someone";
inline constexpr char kCmdBuildHut[] = "Create_Hut";
inline constexpr char kCmdBuildLumberHouse[] = "Create_LumberHouse";
inline constexpr char kCmdBuildStrongMagicHouse[] = "Create_StrongMagicHouse";
inline constexpr char kCmdBuildGoldHouse[] = "Create_GoldHouse";
inline constexpr char kCmdBuildProduceHouse[] = "Create_ProduceHouse";
inline constexpr char kCmdBuildTrainHouse[] = "Create_TrainHouse";
inline constexpr char kCmdBuildHorseHouse[] = "Create_HorseHouse";
inline constexpr char kCmdBuildFoodHouse[] = "Create_FoodHouse";
inline constexpr char kCmdTrainSwordSoldier[] = "Train_Sward_Soldier";
inline constexpr char kCmdTrainShotgunSoldier[] = "Train_Shotgun_Soldier";
inline constexpr char kCmdTrainArtilleryman[] = "Train_Artilleryman";
inline constexpr char kCmdTrainCavalryman[] = "Train_Cavalryman";
