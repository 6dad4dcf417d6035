/*
 * Runs the C++ side of the JNI host against a real JVM and a Java test host, in both directions:
 * calls out through VynBridge::Call, and messages that Java sends back. The suite creates the JVM
 * once, and each test installs a new host before it calls anything. Messages from Java wait in
 * VynMessageRouter until a test calls Pump on the main thread, so what the handlers record is
 * checked after the pump. What Java received is read back from static String fields of its Bridge
 * class.
 */
#include "platform/jni/VynJniHost.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/Scene.h"
#include "game/ads/AndroidToUnity.h"
#include "game/economy/GameData.h"
#include "game/save/PrefsStore.h"
#include "game/sdk/SdkTestSupport.h"
#include "game/sdk/callback/AdCallbackHandler.h"
#include "game/sdk/callback/VynCallbackManager.h"
#include "game/sdk/callback/VynCallbackReceiver.h"
#include "game/sdk/services/VynAdsService.h"
#include "game/sdk/services/VynUserService.h"
#include "platform/jni/JniStrings.h"

using namespace TarvoSDK;
using engine::log::Level;

namespace {

// One JVM per process (the invocation API allows no second one); ctest runs each case alone.
JavaVM* g_vm = nullptr;
// A JNIEnv belongs to one thread, here the one that created the JVM, so only code on the test's
// main thread may use it.
JNIEnv* g_env = nullptr;

class JniBridge : public sdktest::SdkTest {
protected:
    // A failed ASSERT only leaves this function, so SetUp checks g_vm again before it builds a
    // host on it.
    static void SetUpTestSuite() {
        if (g_vm) return;
        // The options hold bare pointers, so this string has to live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + CLEARWAY_JNI_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        // Must match the length of options: the JVM reads exactly this many entries.
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not know makes its creation fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
        ASSERT_TRUE(platform::jni::VynJniHost::RegisterNatives(g_env));
    }
    void SetUp() override {
        SdkTest::SetUp();
        ASSERT_TRUE(g_vm);
        VynBridge::SetHost(std::make_shared<platform::jni::VynJniHost>(g_vm));
        VynCallbackReceiver::AutoCreate();
    }
    // A static String field of the Java test host.
    static VynText JavaField(const char* name) {
        // With no Java caller on the stack, FindClass searches the system class loader, which is
        // where the class path given above applies.
        jclass cls = g_env->FindClass("com/android/game/VynSDK/Bridge");
        jfieldID field = g_env->GetStaticFieldID(cls, name, "Ljava/lang/String;");
        auto value = static_cast<jstring>(g_env->GetStaticObjectField(cls, field));
        VynText text = platform::jni::FromJava(g_env, value);
        // This thread never returns to Java, which would free its local references, so each read
        // drops the two it made.
        g_env->DeleteLocalRef(value);
        g_env->DeleteLocalRef(cls);
        return text;
    }
};

// An absent text and an empty one are different VynText values, so a null that arrived as "" would
// fail here, and so would the reverse.
TEST_F(JniBridge, CallsArriveWithTheirThreeArgumentsAndNullStaysNull) {
    struct Case {
        std::string method;
        VynText id, params;
    };
    // The emoji is four bytes in UTF-8 but a surrogate pair in Java, and the NUL would end a plain
    // C string. The case below therefore passes the length as well, sizeof minus the closing
    // terminator.
    static constexpr char kMixed[] = "caf\xc3\xa9 \xf0\x9f\x98\x80 nul\0end";  // accent, emoji, NUL
    const std::vector<Case> cases = {
        {"trackCustomEvent", std::nullopt, R"({"eventName":"e"})"},
        {"echo", "", std::nullopt},
        {"echo", std::nullopt, ""},
        {"echo", "5f0c7e4e-2d1b-4c57-9a43-0b2f6a1d8e90", std::string(kMixed, sizeof kMixed - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.id.value_or("<null>") + " " + c.params.value_or("<null>"));
        VynText result = VynBridge::Call(c.method, c.id, c.params);
        EXPECT_EQ(JavaField("lastMethod"), c.method);
        EXPECT_EQ(JavaField("lastRequestId"), c.id);
        EXPECT_EQ(JavaField("lastParams"), c.params);
        if (c.method == "echo") {
            EXPECT_EQ(result, c.params);  // and back through Java's return value
        }
    }
    // Invalid UTF-8 reaches Java as U+FFFD instead of breaking the call.
    EXPECT_EQ(VynBridge::Call("echo", std::nullopt, std::string("bad\xff")), std::string("bad\xef\xbf\xbd"));
}

// The profile is the return value of the call itself, so no Pump is needed.
TEST_F(JniBridge, GetUserInfoReturnsTheHostProfileSynchronously) {
    auto user = VynSDK::User().GetUserInfo();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->UserId, "java-7");
    EXPECT_EQ(user->Country, "br");
    EXPECT_TRUE(user->IsWhiteApp());
    EXPECT_EQ(JavaField("lastMethod"), "getUserInfo");
    // Tests for null, not for emptiness: an empty string would fail.
    EXPECT_FALSE(JavaField("lastRequestId"));
    EXPECT_FALSE(JavaField("lastParams"));
}

TEST_F(JniBridge, AnswersFromJavaThreadsReachTheRightHandlerOnTheMainThread) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> events;
    int offThread = 0;
    // Makes a callback that notes its label and scene. The label is copied, because record's
    // parameter is gone when the callback runs; the locals are held by reference and outlive both
    // pumps.
    auto record = [&](const char* what) {
        return [&, what](const std::string& scene) {
            if (std::this_thread::get_id() != mainThread) ++offThread;
            events.push_back(std::string(what) + ":" + scene);
        };
    };
    VynSDK::Ads().ShowRewardedVideo("revive", std::nullopt, record("show"), nullptr, record("reward"),
                                    nullptr, record("close"));
    EXPECT_TRUE(events.empty());  // queued, not run on the Java thread
    EXPECT_EQ(VynMessageRouter::Pending(), 3u);
    VynMessageRouter::Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"show:revive", "reward:revive", "close:revive"}));

    constexpr int kThreads = 4, kEach = 100;
    std::vector<std::vector<int>> got(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // Each handler copies its own t, so it fills only its own row. The rows need no lock as
        // long as the handlers run inside Pump on this thread.
        VynCallbackManager::Register("t" + std::to_string(t),
                                     std::make_shared<AdCallbackHandler>(
                                         "",
                                         [&, t](const std::string& s) {
                                             if (std::this_thread::get_id() != mainThread) ++offThread;
                                             got[t].push_back(std::stoi(s));
                                         },
                                         nullptr, nullptr, nullptr, nullptr));
    }
    // The text repeats kThreads and kEach and must change with them. All 4 * 100 = 400 answers
    // have to be queued when the call returns, since the next line expects one Pump to deliver
    // them.
    EXPECT_EQ(VynBridge::Call("answerFromThreads", std::nullopt, "4,100"), "done");
    EXPECT_EQ(VynMessageRouter::Pump(), static_cast<size_t>(kThreads * kEach));
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(got[t].size(), static_cast<size_t>(kEach));
        // Threads may interleave, but the answers of one thread must keep their order: row t reads
        // 0, 1, 2 up to 99.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(got[t][i], i);
    }
    EXPECT_EQ(offThread, 0);
}

TEST_F(JniBridge, OddMessagesFromJavaAreReportedAndDropped) {
    // One call makes the Java host send several bad messages. Each kind has to leave its own log
    // line without stopping the pump.
    VynBridge::Call("sendOddMessages", std::nullopt, std::nullopt);
    VynMessageRouter::Pump();
    EXPECT_TRUE(log.Has(Level::Error, "[VynSDK] Failed to parse callback JSON"));  // null payload
    EXPECT_TRUE(log.Has(Level::Warning, "No receiver for host message: object=NoSuchObject, method=OnEvent"));
    EXPECT_TRUE(log.Has(Level::Warning, "No receiver for host message: object=, method="));
}

TEST_F(JniBridge, JavaExceptionIsLoggedAndGivesANullResult) {
    EXPECT_FALSE(VynBridge::Call("explode", "id", "{}"));
    EXPECT_TRUE(log.Has(
        Level::Error,
        "[VynSDK] JNI call failed: method=explode, error=java.lang.IllegalStateException: host exploded"));
    // A pending Java exception forbids most further JNI calls on this thread, so the host has to
    // clear it before it returns.
    EXPECT_FALSE(g_env->ExceptionCheck());
    // The bridge still works after the failure.
    EXPECT_EQ(VynBridge::Call("echo", std::nullopt, "ok"), "ok");
}

TEST_F(JniBridge, ADirectHostMessageReachesAndroidToUnityOnTheMainThread) {
    game::PrefsStore::OpenInMemory();
    game::GameData::Reset();
    {
        // The inner block destroys the scene and its component before the game data is reset and
        // the store closed.
        engine::Scene scene;
        // A host message finds its receiver by object name, the part before the first bar in the
        // text below.
        scene.Create(std::string(game::AndroidToUnity::ObjectName))->AddComponent<game::AndroidToUnity>();
        VynBridge::Call("sendDirectMessage", std::nullopt, "AndroidToUnity|BalanceCallBack|3.25");
        EXPECT_FLOAT_EQ(game::GameData::Get().CashCount.Value(), 0);  // queued, not run on the Java thread
        EXPECT_EQ(VynMessageRouter::Pump(), 1u);
        EXPECT_FLOAT_EQ(game::GameData::Get().CashCount.Value(),
                        game::GameData::CastMeiYuanToCashCount("3.25"));
        // The comparison above would also hold if both sides were 0; this shows that the balance
        // really arrived.
        EXPECT_GT(game::GameData::Get().CashCount.Value(), 0);
    }
    game::GameData::Reset();
    game::PrefsStore::Close();
}

}  // namespace
