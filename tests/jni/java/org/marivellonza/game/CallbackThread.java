package org.marivellonza.game;

/** Runs a native callback on a new Java thread, as the advert code of the app does. */
final class CallbackThread {
    private CallbackThread() {}

    /** Runs `callback` on a new thread and waits for it; what it threw as text, or "". */
    static String run(String name, Runnable callback) throws InterruptedException {
        final Throwable[] thrown = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                callback.run();
            } catch (Throwable t) {
                thrown[0] = t;
            }
        }, "advert-" + name);
        thread.start();
        thread.join();
        return thrown[0] == null ? "" : thrown[0].toString();
    }
}
