/*
 * Demangles a type's name, falling back to the raw name when that fails.
 */
#include "kit/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Halberd::Utility {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

}  // namespace Halberd::Utility
