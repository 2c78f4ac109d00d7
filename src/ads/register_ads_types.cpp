#include "ads/register_ads_types.h"

#include "ads/my_app_start.h"

void RegisterAdsTypes(engine::TypeRegistry& registry) { MyAppStart::Register(registry); }
