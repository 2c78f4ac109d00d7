#include "platform/core/application.h"

#include <algorithm>

namespace engine {

bool Application::OpenURL(std::string_view url) {
    const bool allowed = std::find(allowedLinks_.begin(), allowedLinks_.end(), url) != allowedLinks_.end();
    if (!allowed) return false;
    std::string link(url);
    openedLinks_.push_back(link);
    return opener_ ? opener_(link) : true;
}

}  // namespace engine
