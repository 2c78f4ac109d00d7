#pragma once
// Materials' textures on the GPU: a PNG under the content folder or a made pattern,
// uploaded with mipmaps on first use and kept while the material keeps asking for the
// same one (a material edited at run time gets its new texture the next frame).

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/math/color.h"
#include "platform/render/material.h"

namespace engine {

class Log;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture of the material; 0 when it has none. A file that cannot be read (or
    // that names a place outside the content folder) is said once in the log, and the
    // material's pattern, if it has one, is used instead.
    unsigned For(const Material& material, const std::filesystem::path& contentDir, Log& log);

private:
    struct Entry {
        std::string texture;
        TexturePattern pattern = TexturePattern::None;
        Color patternColor;
        int patternSeed = 0;
        unsigned id = 0;
        bool Describes(const Material& m) const;
    };
    std::unordered_map<const Material*, Entry> entries_;
};

}  // namespace engine
