package org.truckgame.engine;

/** A Runnable whose run() calls a game-side callable, once. */
public final class NativeRunnable implements Runnable {
  private final long handle;

  public NativeRunnable(long handle) {
    this.handle = handle;
  }

  @Override
  public void run() {
    run0(handle);
  }

  private static native void run0(long handle);
}
