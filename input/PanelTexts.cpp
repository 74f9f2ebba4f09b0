// The number lines that the selection panel shows for an object.
#include <string>
#include "platform/Text.h"
#include "world/Man.h"
#include "world/Struct.h"

namespace {

std::string Ratio(int32_t value, int32_t most) { return std::to_string(value) + "/" + std::to_string(most); }

}  // namespace

std::string TTalvoObject::GetHitPointsText() const { return Ratio(HitPoints, MaxHitPoints); }
std::string TOneMan::GetHitPointsText() const { return Ratio(HitPoints, MaxHitPoints); }
std::string TOneMan::GetAttackText() const { return Thai("พลังทำลาย : ") + std::to_string(Attack); }
std::string TTree::GetLumberText() const { return Ratio(Lumber, MaxLumber); }
