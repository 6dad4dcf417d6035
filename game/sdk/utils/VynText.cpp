#include "game/sdk/utils/VynText.h"

namespace TarvoSDK {

std::string_view FirstKilobyte(std::string_view text) {
    if (text.size() <= 1024) return text;
    size_t end = 1024;
    // Step back over UTF-8 continuation bytes so the quote does not end mid-character.
    for (int i = 0; i < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++i) --end;
    return text.substr(0, end);
}

}  // namespace TarvoSDK
