package org.truckgame.engine;

import android.app.Activity;

/** The engine's player class: where the game finds the running activity. */
public final class GamePlayer {
  public static Activity currentActivity = new Activity();

  private GamePlayer() {}
}
