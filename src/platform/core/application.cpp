/*
 * Picks a default content folder and filters outgoing links: a URL must equal an allowed entry
 * exactly before it is recorded and passed to the opener.
 */
#include "platform/core/application.h"

#include <algorithm>

namespace engine {

std::filesystem::path Application::DefaultContentPath() {
#ifdef CRYPTSHOT_CONTENT_DIR
    std::error_code ec;
    const std::filesystem::path built(CRYPTSHOT_CONTENT_DIR);
    // With `ec` a failed lookup yields false instead of throwing.
    if (std::filesystem::is_directory(built, ec)) return built;
#endif
    return std::filesystem::path("content");
}

bool Application::OpenURL(std::string_view url) {
    const bool allowed = std::find(allowedLinks_.begin(), allowedLinks_.end(), url) != allowedLinks_.end();
    if (!allowed) return false;
    std::string link(url);
    openedLinks_.push_back(link);
    return opener_ ? opener_(link) : true;
}

}  // namespace engine
