package com.android.game.VynSDK;

// The game's side of the bridge: messages to a receiver object by name.
public final class NativeBridge {
    private NativeBridge() {}

    public static native void sendMessage(String objectName, String methodName, String payload);
}
