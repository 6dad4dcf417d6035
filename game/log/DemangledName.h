#pragma once
#include <string>
#include <typeinfo>

namespace game {

// The full, readable name of a type for messages ("double", "std::vector<int>"); unlike
// engine::TypeName it keeps namespaces and works on a dynamic type.
std::string DemangledName(const std::type_info& type);

template <class T>
std::string FullTypeName() {
    return DemangledName(typeid(T));
}

}  // namespace game
