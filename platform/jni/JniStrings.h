#pragma once
#include <jni.h>

#include <optional>
#include <string>

namespace platform::jni {

// Java strings are UTF-16; ours are UTF-8. Converting by hand (not through the JVM's
// "modified UTF-8") keeps NUL, emoji and invalid bytes from confusing either side:
// invalid sequences become U+FFFD. A missing text maps to a Java null and back.
jstring ToJava(JNIEnv* env, const std::optional<std::string>& text);
std::optional<std::string> FromJava(JNIEnv* env, jstring text);

std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const char16_t* text, size_t length);

}  // namespace platform::jni
