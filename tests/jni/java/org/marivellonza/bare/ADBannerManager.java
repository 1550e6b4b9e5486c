package org.marivellonza.bare;

/** A callback class that forgot to declare its native method. */
public final class ADBannerManager {
    public static void onBannerSuccess() {}
}
