package org.truckgame.engine;

/** The device's screen as the stand-in toast sees it: the native side takes every toast shown. */
public final class Screen {
  private Screen() {}

  public static native void shown(String text, int duration);
}
