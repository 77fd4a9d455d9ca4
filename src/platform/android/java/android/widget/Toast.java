package android.widget;

import android.content.Context;
import org.truckgame.engine.Screen;

/** Stand-in for the platform's toast: makeText builds one, show puts it on the (native) screen. */
public class Toast {
  public static final int LENGTH_SHORT = 0;
  public static final int LENGTH_LONG = 1;

  private final CharSequence text;
  private final int duration;

  private Toast(CharSequence text, int duration) {
    this.text = text;
    this.duration = duration;
  }

  public static Toast makeText(Context context, CharSequence text, int duration) {
    if (context == null) throw new NullPointerException("makeText needs a context");
    return new Toast(text, duration);
  }

  public void show() {
    Screen.shown(text.toString(), duration);
  }
}
