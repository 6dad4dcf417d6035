#pragma once
#include <cstdint>

namespace engine {

// Where a log call was made. The compilers' builtins work in every standard library the game
// builds with, where std::source_location does not (the browser build's libc++ 13 lacks it).
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            uint_least32_t line = __builtin_LINE()) noexcept {
        SourceLocation s;
        s._file = file;
        s._function = function;
        s._line = line;
        return s;
    }
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }
    constexpr uint_least32_t line() const noexcept { return _line; }

private:
    const char* _file = "";
    const char* _function = "";
    uint_least32_t _line = 0;
};

}  // namespace engine
