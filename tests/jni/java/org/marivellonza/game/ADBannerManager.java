package org.marivellonza.game;

public final class ADBannerManager {
    public static native void onBannerSuccess();

    /** Calls the named callback from a new Java thread and waits; what it threw as text, or "". */
    public static String fireFromThread(String method) throws InterruptedException {
        switch (method) {
            case "onBannerSuccess": return CallbackThread.run(method, ADBannerManager::onBannerSuccess);
            default: throw new IllegalArgumentException(method);
        }
    }
}
