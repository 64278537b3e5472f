// Small text steps shared across the engine and the designer data.
#pragma once

#include <string>

namespace engine {

// ASCII letters in lower case, whatever the locale; other bytes (UTF-8 included) unchanged.
inline std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

}  // namespace engine
