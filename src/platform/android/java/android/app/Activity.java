package android.app;

import android.content.Context;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/** Stand-in for the running activity, with a UI thread of its own. */
public class Activity extends Context {
  private final Context application = new Context();
  private final ExecutorService ui =
      Executors.newSingleThreadExecutor(
          action -> {
            Thread thread = new Thread(action, "UI thread");
            thread.setDaemon(true);
            return thread;
          });

  public Context getApplicationContext() {
    return application;
  }

  public void runOnUiThread(Runnable action) {
    ui.execute(action);
  }

  /** Not part of the platform: waits until the UI thread has run everything handed to it so far. */
  public void awaitUiIdle() throws Exception {
    ui.submit(() -> {}).get();
  }
}
