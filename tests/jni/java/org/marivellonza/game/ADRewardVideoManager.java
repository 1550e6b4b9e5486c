package org.marivellonza.game;

public final class ADRewardVideoManager {
    public static native void onRewardVideoSuccess();
    public static native void onRewardVideoClose();
    public static native void onRewardVideoCloseComplete();

    /** Calls the named callback from a new Java thread and waits; what it threw as text, or "". */
    public static String fireFromThread(String method) throws InterruptedException {
        switch (method) {
            case "onRewardVideoSuccess": return CallbackThread.run(method, ADRewardVideoManager::onRewardVideoSuccess);
            case "onRewardVideoClose": return CallbackThread.run(method, ADRewardVideoManager::onRewardVideoClose);
            case "onRewardVideoCloseComplete":
                return CallbackThread.run(method, ADRewardVideoManager::onRewardVideoCloseComplete);
            default: throw new IllegalArgumentException(method);
        }
    }
}
