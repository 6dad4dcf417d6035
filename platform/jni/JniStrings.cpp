/*
 * Carries text between UTF-8 std::string and Java strings, going through UTF-16 both ways. JNI's
 * own UTF calls use a modified UTF-8 that writes characters above U+FFFF and the zero character
 * differently, so the conversion is done here and only UTF-16 units cross the border. Malformed
 * input does not fail: the bad parts become U+FFFD. A missing optional and a null jstring stand
 * for each other, apart from the empty string.
 */
#include "platform/jni/JniStrings.h"

#include <cstdint>
#include <vector>

namespace platform::jni {

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        // These defaults stand when no branch accepts the sequence: one U+FFFD is written and one
        // byte skipped, so the loop still advances. A cut-off E2 82 therefore gives two of them.
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        // Tests the bound before reading, so a sequence cut off by the end of the text is
        // rejected.
        auto cont = [&](size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
        if (c < 0x80) {
            // Lead bytes start at C2 because C0 and C1 could only begin an overlong form of an
            // ASCII character.
            cp = c;
        } else if (c >= 0xC2 && c <= 0xDF && cont(1)) {
            cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
            uint32_t v = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
            // Rejects overlong forms and encoded surrogates. E2 82 AC gives 0x2000 | 0x80 | 0x2C =
            // 0x20AC and passes; ED A0 80 gives 0xD800 and does not.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) {
                cp = v;
                len = 3;
            }
        } else if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
            uint32_t v = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) |
                         (s[i + 3] & 0x3Fu);
            if (v >= 0x10000 && v <= 0x10FFFF) {
                cp = v;
                len = 4;
            }
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D
            // and lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The reverse of that split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i consumes the second unit.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

jstring ToJava(JNIEnv* env, const std::optional<std::string>& text) {
    if (!text) return nullptr;
    std::u16string wide = Utf8ToUtf16(*text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed explicitly, so zero characters inside the text are kept. The result is
    // a local reference, or null with a Java exception pending when the string cannot be created.
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

std::optional<std::string> FromJava(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    jsize length = env->GetStringLength(text);
    std::vector<jchar> chars(static_cast<size_t>(length));
    // Copies the units into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, chars.data());
    return Utf16ToUtf8(reinterpret_cast<const char16_t*>(chars.data()), chars.size());
}

}  // namespace platform::jni
