#pragma once
#include <jni.h>

#include <string>

#include "game/sdk/core/IVynHost.h"

namespace platform::jni {

// The phone's host: static String com.android.game.VynSDK.Bridge.call(String, String, String).
// The host answers through NativeBridge.sendMessage(objectName, methodName, payload), which may
// run on any Java thread and only queues the message for the main thread.
class VynJniHost final : public TarvoSDK::IVynHost {
public:
    explicit VynJniHost(JavaVM* vm) : _vm(vm) {}
    ~VynJniHost() override;
    VynJniHost(const VynJniHost&) = delete;
    VynJniHost& operator=(const VynJniHost&) = delete;

    TarvoSDK::VynHostResult Call(const std::string& method, const TarvoSDK::VynText& requestId,
                                 const TarvoSDK::VynText& jsonParams) override;

    // Binds NativeBridge.sendMessage to our entry point; false (with the Java error cleared)
    // when the class is missing. A phone build calls this from JNI_OnLoad.
    static bool RegisterNatives(JNIEnv* env);

private:
    JNIEnv* Env();
    // Describes and clears a pending Java exception.
    static std::string TakeException(JNIEnv* env);

    JavaVM* _vm;
    jclass _bridge = nullptr;  // global reference, created at first use
    jmethodID _call = nullptr;
};

}  // namespace platform::jni

extern "C" JNIEXPORT void JNICALL Java_com_android_game_VynSDK_NativeBridge_sendMessage(JNIEnv* env, jclass,
                                                                                        jstring objectName,
                                                                                        jstring methodName,
                                                                                        jstring payload);
