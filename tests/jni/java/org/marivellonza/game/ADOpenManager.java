package org.marivellonza.game;

public final class ADOpenManager {
    public static native void onOpenSuccess();
    public static native void onOpenFail();
    public static native void onOpenEnd();

    /** Calls the named callback from a new Java thread and waits; what it threw as text, or "". */
    public static String fireFromThread(String method) throws InterruptedException {
        switch (method) {
            case "onOpenSuccess": return CallbackThread.run(method, ADOpenManager::onOpenSuccess);
            case "onOpenFail": return CallbackThread.run(method, ADOpenManager::onOpenFail);
            case "onOpenEnd": return CallbackThread.run(method, ADOpenManager::onOpenEnd);
            default: throw new IllegalArgumentException(method);
        }
    }
}
