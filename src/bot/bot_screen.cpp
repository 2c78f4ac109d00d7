#include "bot/bot_screen.h"

#include <charconv>

#include "platform/core/game_object.h"
#include "platform/core/runtime.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_service.h"

namespace {

// A caption is the button's own label or one a level or two below it.
constexpr int kCaptionDepth = 3;

const engine::Button* ButtonOf(const engine::GameObject& label) {
    const engine::Transform* at = &label.transform();
    for (int i = 0; i < kCaptionDepth && at; ++i, at = at->parent()) {
        const auto* button = at->gameObject().GetComponent<engine::Button>();
        if (button) return button->interactable && button->enabled() ? button : nullptr;
    }
    return nullptr;
}

}  // namespace

void BotScreen::Refresh() { engine::UiService::Of(runtime_).Layout(); }

bool BotScreen::FindButton(std::string_view caption, engine::Vector2& centre) const {
    const engine::UiService& ui = engine::UiService::Of(runtime_);
    const auto& nodes = ui.nodes();
    for (size_t i = ui.worldNodeCount(); i < nodes.size(); ++i) {
        const engine::Text* text = nodes[i].object->GetComponent<engine::Text>();
        if (!text || text->text != caption) continue;
        const engine::Button* button = ButtonOf(*nodes[i].object);
        if (!button) continue;
        const engine::Rect* rect = ui.RectOf(button->gameObject());
        if (!rect) continue;
        centre = rect->center();
        return true;
    }
    return false;
}

bool BotScreen::Shows(std::string_view text) const {
    const engine::UiService& ui = engine::UiService::Of(runtime_);
    const auto& nodes = ui.nodes();
    for (size_t i = ui.worldNodeCount(); i < nodes.size(); ++i) {
        const engine::Text* label = nodes[i].object->GetComponent<engine::Text>();
        if (label && label->text == text) return true;
    }
    return false;
}

engine::Text* BotScreen::Label(std::string_view objectName) const {
    const engine::UiService& ui = engine::UiService::Of(runtime_);
    const auto& nodes = ui.nodes();
    for (size_t i = ui.worldNodeCount(); i < nodes.size(); ++i) {
        if (nodes[i].object->name() != objectName) continue;
        if (engine::Text* label = nodes[i].object->GetComponent<engine::Text>()) return label;
    }
    return nullptr;
}

bool BotScreen::ReadNumber(std::string_view text, int& out) {
    const size_t start = text.find_first_of("0123456789");
    if (start == std::string_view::npos) return false;
    const char* first = text.data() + start;
    const bool negative = start > 0 && text[start - 1] == '-';
    int value = 0;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc{}) return false;
    out = negative ? -value : value;
    return true;
}

bool BotScreen::ReadClock(std::string_view text, int& seconds) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return ReadNumber(text, seconds);
    int minutes = 0, rest = 0;
    if (!ReadNumber(text.substr(0, colon), minutes) || !ReadNumber(text.substr(colon + 1), rest)) return false;
    seconds = minutes * 60 + rest;
    return true;
}
