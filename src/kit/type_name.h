#pragma once
// The full, namespace-qualified name of a C++ type as the kit prints it in its log
// lines ("Halberd::Utility::Foo", "InputController").

#include <string>
#include <typeinfo>

namespace Halberd::Utility {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
const std::string& FullTypeName() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

}  // namespace Halberd::Utility
