package com.android.game.VynSDK;

import java.util.ArrayList;
import java.util.List;

// Test stand-in for the host application's bridge class. Records the last call and answers
// from its own threads; each call that answers joins its threads before returning, so the
// answers are queued on the game's side by the time call() returns.
public final class Bridge {
    public static String lastMethod;
    public static String lastRequestId;
    public static String lastParams;
    public static int callCount;

    private Bridge() {}

    private static String answer(String eventName, String requestId) {
        return "{\"eventName\":\"" + eventName + "\",\"requestId\":\"" + requestId + "\"}";
    }

    private static void runAll(List<Thread> threads) throws InterruptedException {
        for (Thread t : threads) t.start();
        for (Thread t : threads) t.join();
    }

    public static String call(String method, String requestId, String params) throws Exception {
        lastMethod = method;
        lastRequestId = requestId;
        lastParams = params;
        callCount++;
        switch (method) {
            case "getUserInfo":
                return "{\"userId\":\"java-7\",\"country\":\"br\",\"language\":\"pt\",\"currency\":\"BRL\",\"whiteApp\":1}";
            case "echo":
                return params;
            case "explode":
                throw new IllegalStateException("host exploded");
            case "showRewardedVideo": {
                List<Thread> threads = new ArrayList<>();
                threads.add(new Thread(() -> {
                    NativeBridge.sendMessage("VynSDKCallback", "OnEvent", answer("rewarded_video_show", requestId));
                    NativeBridge.sendMessage("VynSDKCallback", "OnEvent", answer("rewarded_video_reward", requestId));
                    NativeBridge.sendMessage("VynSDKCallback", "OnEvent", answer("rewarded_video_close", requestId));
                }));
                runAll(threads);
                return null;
            }
            case "answerFromThreads": {
                // params: "<threads>,<answers per thread>"; thread t answers request "t<t>" with adScene i.
                String[] parts = params.split(",");
                int count = Integer.parseInt(parts[0]);
                int each = Integer.parseInt(parts[1]);
                List<Thread> threads = new ArrayList<>();
                for (int t = 0; t < count; t++) {
                    final int id = t;
                    threads.add(new Thread(() -> {
                        for (int i = 0; i < each; i++) {
                            NativeBridge.sendMessage("VynSDKCallback", "OnEvent",
                                    "{\"eventName\":\"x_show\",\"requestId\":\"t" + id + "\",\"data\":{\"adScene\":\"" + i + "\"}}");
                        }
                    }));
                }
                runAll(threads);
                return "done";
            }
            case "sendDirectMessage": {
                // params: "<object>|<method>|<payload>", sent from a Java thread as the host does.
                String[] parts = params.split("\\|", 3);
                List<Thread> threads = new ArrayList<>();
                threads.add(new Thread(() -> NativeBridge.sendMessage(parts[0], parts[1], parts[2])));
                runAll(threads);
                return null;
            }
            case "sendOddMessages": {
                List<Thread> threads = new ArrayList<>();
                threads.add(new Thread(() -> {
                    NativeBridge.sendMessage("VynSDKCallback", "OnEvent", null);
                    NativeBridge.sendMessage("NoSuchObject", "OnEvent", "{}");
                    NativeBridge.sendMessage(null, null, null);
                }));
                runAll(threads);
                return null;
            }
            default:
                return null;
        }
    }
}
