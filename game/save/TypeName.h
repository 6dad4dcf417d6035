#pragma once
#include <string>
#include <typeinfo>

namespace game {

// Readable name of a type for messages ("double", "std::vector<int>").
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangledName(typeid(T));
}

}  // namespace game
