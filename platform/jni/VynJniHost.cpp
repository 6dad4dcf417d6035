/*
 * Carries calls from C++ to a static Java method and messages from Java back to C++. Call gets an
 * environment for the current thread, looks up the Java class and method on first use, converts
 * the texts, and reports a Java exception as a failed result through TakeException. In the other
 * direction, RegisterNatives binds the extern function at the end, which posts its converted
 * arguments to VynMessageRouter. Calls share _bridge and _call, which are set together.
 */
#include "platform/jni/VynJniHost.h"

#include "game/sdk/core/VynMessageRouter.h"
#include "platform/jni/JniStrings.h"

namespace platform::jni {

namespace {
constexpr const char* kBridgeClass = "com/android/game/VynSDK/Bridge";
constexpr const char* kNativeBridgeClass = "com/android/game/VynSDK/NativeBridge";
// Three strings in, one out. CallStaticObjectMethod takes varargs the compiler cannot check, so
// this text, the Java method and the argument list in Call must change together.
constexpr const char* kCallSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";

// Deletes a local reference when the call returns, so repeated calls do not fill the frame.
struct LocalRef {
    JNIEnv* env;
    jobject ref;
    ~LocalRef() {
        if (ref) env->DeleteLocalRef(ref);
    }
};
}  // namespace

VynJniHost::~VynJniHost() {
    if (!_bridge) return;
    JNIEnv* env = nullptr;
    if (_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) env->DeleteGlobalRef(_bridge);
}

// Attaches the calling thread to the VM if needed. An environment is valid on its own thread only,
// so it is fetched per call and not stored; null means no Java call is possible.
JNIEnv* VynJniHost::Env() {
    JNIEnv* env = nullptr;
    jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return env;
}

std::string VynJniHost::TakeException(JNIEnv* env) {
    jthrowable error = env->ExceptionOccurred();
    if (!error) return "unknown Java failure";
    // Must come before the lookups below, because JNI forbids most calls while an exception is
    // pending. The local reference keeps the error object usable after clearing.
    env->ExceptionClear();
    LocalRef errorRef{env, error};
    std::string text = "Java exception";
    jclass throwable = env->FindClass("java/lang/Throwable");
    LocalRef throwableRef{env, throwable};
    if (throwable) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto described = static_cast<jstring>(env->CallObjectMethod(error, toString));
            LocalRef describedRef{env, described};
            // If toString throws or returns null, the generic text stays.
            if (!env->ExceptionCheck()) {
                if (auto t = FromJava(env, described)) text = *t;
            }
        }
    }
    env->ExceptionClear();  // anything thrown while describing the first failure
    return text;
}

TarvoSDK::VynHostResult VynJniHost::Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                         const TarvoSDK::VynText& jsonParams) {
    JNIEnv* env = Env();
    if (!env) return TarvoSDK::VynHostResult::Failed("no JNI environment on this thread");
    if (!_bridge) {
        jclass local = env->FindClass(kBridgeClass);
        if (!local) return TarvoSDK::VynHostResult::Failed(TakeException(env));
        LocalRef localRef{env, local};
        jmethodID call = env->GetStaticMethodID(local, "call", kCallSignature);
        if (!call) return TarvoSDK::VynHostResult::Failed(TakeException(env));
        // Stored after both lookups succeed, so a failed one is tried again on the next call. The
        // global reference keeps the class, and with it the method ID, valid once the local
        // reference is gone.
        _bridge = static_cast<jclass>(env->NewGlobalRef(local));
        _call = call;
    }
    jstring jMethod = ToJava(env, method);
    LocalRef methodRef{env, jMethod};
    jstring jId = ToJava(env, requestId);
    LocalRef idRef{env, jId};
    jstring jParams = ToJava(env, jsonParams);
    LocalRef paramsRef{env, jParams};
    // A missing text is a legitimate null, so failure is read from the pending exception, not from
    // a null string.
    if (env->ExceptionCheck()) return TarvoSDK::VynHostResult::Failed(TakeException(env));

    auto result = static_cast<jstring>(env->CallStaticObjectMethod(_bridge, _call, jMethod, jId, jParams));
    LocalRef resultRef{env, result};
    // The result means nothing before this check; past it, a null answer becomes Ok with a missing
    // text.
    if (env->ExceptionCheck()) return TarvoSDK::VynHostResult::Failed(TakeException(env));
    return TarvoSDK::VynHostResult::Ok(FromJava(env, result));
}

bool VynJniHost::RegisterNatives(JNIEnv* env) {
    jclass native = env->FindClass(kNativeBridgeClass);
    if (!native) {
        env->ExceptionClear();
        return false;
    }
    LocalRef nativeRef{env, native};
    JNINativeMethod methods[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_android_game_VynSDK_NativeBridge_sendMessage)},
    };
    if (env->RegisterNatives(native, methods, 1) != JNI_OK) {
        env->ExceptionClear();
        return false;
    }
    return true;
}

}  // namespace platform::jni

extern "C" JNIEXPORT void JNICALL Java_com_android_game_VynSDK_NativeBridge_sendMessage(JNIEnv* env, jclass,
                                                                                        jstring objectName,
                                                                                        jstring methodName,
                                                                                        jstring payload) {
    using platform::jni::FromJava;
    // Any Java thread: only queue. The main thread's per-frame pump delivers it.
    // No C++ exception may unwind into the JVM.
    try {
        // Null names become empty strings, while a null payload is passed on as missing.
        TarvoSDK::VynMessageRouter::Post(FromJava(env, objectName).value_or(""),
                                         FromJava(env, methodName).value_or(""), FromJava(env, payload));
    } catch (...) {
        env->ExceptionClear();
    }
}
