/*
 * Reads and writes RGBA pictures through stb_image, reporting failure as false with a message in
 * `error`.
 */
#include "platform/render/png_writer.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error) {
    // The sizes are widened before multiplying, so a large picture cannot overflow int. A buffer
    // longer than needed is accepted.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "could not write " + file.string();
        return false;
    }
    return true;
}

bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string& error) {
    int channels = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds; `channels` gets the file's
    // own count and is not used.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        error = "could not read " + file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return false;
    }
    // Copied out first, because stb owns `data` until it is freed.
    rgba.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
