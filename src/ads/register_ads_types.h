/*
 * Declares the single entry point that registers the ad components.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterAdsTypes(engine::TypeRegistry& registry);
