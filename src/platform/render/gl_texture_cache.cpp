/*
 * Gives each material its GL texture, loading or making it on first use and again when the fields
 * that define it change. For looks the material up by address and compares its description with
 * the stored one; on a mismatch it drops the old texture, tries the file, falls back to the
 * pattern and uploads the result. The outcome is stored even when it is 0, so a failed file is
 * neither read nor logged again until the material changes.
 */
#include "platform/render/gl_texture_cache.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/png_writer.h"
#include "platform/render/texture_pattern.h"

namespace engine {

namespace {

constexpr int kLargestSide = 4096;

// Content names a texture by a relative path that stays inside the content folder.
bool InsideContent(const std::filesystem::path& file) {
    // Any ".." is refused, even in "walls/../stone.png", which would end up inside the folder.
    if (file.empty() || file.has_root_path()) return false;
    for (const auto& part : file)
        if (part == "..") return false;
    return true;
}

// On false `error` says why, but `image` may already hold pixels, as when the picture is too
// large.
bool LoadFile(const Material& m, const std::filesystem::path& contentDir, TextureImage& image, std::string& error) {
    const std::filesystem::path file(m.texture);
    if (!InsideContent(file)) {
        error = "it names a place outside the content folder";
        return false;
    }
    if (!ReadPng(contentDir / file, image.rgba, image.width, image.height, error)) return false;
    // Checked after decoding, when the size is known; 4096 passes and 4097 does not.
    if (image.width > kLargestSide || image.height > kLargestSide) {
        error = "it is larger than " + std::to_string(kLargestSide) + " pixels a side";
        return false;
    }
    return true;
}

unsigned Upload(const TextureImage& image) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows follow each other without padding. The setting is context state and stays in force for
    // later uploads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // One mip level, filtered: far walls stay calm and software GL samples 4 texels, not 8.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

}  // namespace

// Compares only what decides the pixels. Colour, textureScale and tileSize reach the shader as
// uniforms, so editing them needs no new texture.
bool GlTextureCache::Entry::Describes(const Material& m) const {
    return texture == m.texture && pattern == m.pattern && patternSeed == m.patternSeed &&
           patternColor == m.patternColor;
}

GlTextureCache::~GlTextureCache() {
    for (auto& [material, entry] : entries_)
        if (entry.id) glDeleteTextures(1, &entry.id);
}

unsigned GlTextureCache::For(const Material& m, const std::filesystem::path& contentDir, Log& log) {
    if (!m.textured()) return 0;
    auto it = entries_.find(&m);
    if (it != entries_.end() && it->second.Describes(m)) return it->second.id;
    if (it == entries_.end()) it = entries_.emplace(&m, Entry{}).first;
    Entry& e = it->second;
    if (e.id) glDeleteTextures(1, &e.id);
    // Stored with id 0 before loading, so a failure is remembered as well.
    e = Entry{m.texture, m.pattern, m.patternColor, m.patternSeed, 0};
    TextureImage image;
    if (!m.texture.empty()) {
        std::string error;
        if (!LoadFile(m, contentDir, image, error)) {
            log.Warning("material " + m.name + ", texture \"" + m.texture + "\": " + error +
                        (m.pattern != TexturePattern::None ? "; its pattern is drawn instead" : "; drawn untextured"));
            // Drops the pixels of a file that was read but refused; otherwise the check below
            // would take them for a good image and upload them.
            image = {};
        }
    }
    // Reached without a file name or after a failed load. If this is empty too, the id stays 0 and
    // the surface is drawn untextured.
    if (image.rgba.empty()) image = MakePatternTexture(m);
    if (!image.rgba.empty()) e.id = Upload(image);
    return e.id;
}

}  // namespace engine
