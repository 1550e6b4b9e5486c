package org.marivellonza.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the app's platform helper: every void method records its name, the text methods
 * answer fixed texts, and a few extra methods give the shapes a bridge must survive.
 */
public final class PlatformHelper {
    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String name) {
        calls.add(name);
    }

    /** The void methods called since the last take, comma-separated in call order; forgets them. */
    public static synchronized String takeCalls() {
        String taken = String.join(",", calls);
        calls.clear();
        return taken;
    }

    public static void showBanner() { record("showBanner"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void showChartBoostInterstitial() { record("showChartBoostInterstitial"); }
    public static void showAdmobInterstitial() { record("showAdmobInterstitial"); }
    public static void showRewardVideo() { record("showRewardVideo"); }
    public static void showOpen() { record("showOpen"); }
    public static void showOpenBack() { record("showOpenBack"); }
    public static void showExit() { record("showExit"); }
    public static void showCommon() { record("showCommon"); }
    public static void onCommon() { record("onCommon"); }
    public static void onMore() { record("onMore"); }
    public static void onYinSiZhengCe() { record("onYinSiZhengCe"); }
    public static void savePrintScreen() { record("savePrintScreen"); }
    public static void sendEmailPrintScreen() { record("sendEmailPrintScreen"); }

    public static String getBannerHeight() { return "50"; }
    public static String getLanguage() { return "7"; }
    public static String getSDPictures() { return "/storage/Pictures/Zoë 😀.png"; }

    // ---- shapes a bridge must survive ----
    public static String getTextWithNul() { return "a\u0000b"; }
    public static String getNullText() { return null; }
    public static String getLoneSurrogate() { return "x\uD800y"; }
    public static String throwText() { throw new IllegalStateException("no text today"); }
    public static void throwVoid() { throw new IllegalStateException("no action today"); }
    public void instanceMethod() { record("instanceMethod"); }

    // ---- threads ----
    public static String currentThreadName() { return Thread.currentThread().getName(); }

    /** How many live threads have this name, in decimal. */
    public static String liveThreadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet())
            if (thread.isAlive() && thread.getName().equals(name)) count++;
        return String.valueOf(count);
    }
}
